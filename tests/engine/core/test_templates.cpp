/*
 * Checks how JSON templates become trees of game objects with their components. Parse checks the
 * structure and yields a shared template or null; Instantiate creates the objects, fills the
 * fields through each component's ReadFields, resolves paths to references and only then lets
 * components wake. The test components append their Awake and OnEnable calls to one shared event
 * list, which shows the order of waking or that nothing woke. Failures are checked through
 * captured log messages as well as the null result. A last test covers the registry that maps
 * "$type" names to component types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ObjectTemplate;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// The gap in the values shows that the field is read by number, not by position: 4 in the template
// gives Radial.
enum class Fill { None = 0, Horizontal = 1, Radial = 4 };

// The list outlives each test, so whoever compares it has to clear it first.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// Covers the plain value fields. The initializers matter, since a key absent from the template
// leaves its field untouched.
class TestImage : public engine::Component {
  QO_COMPONENT(TestImage, "TestImage")

 public:
  Color color = Color::white();
  Vector2 size{};
  int order = 0;
  float alpha = 1;
  bool raycast = true;
  Fill fill = Fill::None;
  std::string label;
  std::string sprite;
  std::vector<int> frames;

 private:
  // Private here but public in TestButton; fields are filled in both cases.
  void ReadFields(const engine::FieldReader& in) {
    in.Read("color", color);
    in.Read("size", size);
    in.Read("order", order);
    in.Read("alpha", alpha);
    in.Read("raycast", raycast);
    in.Read("fill", fill);
    in.Read("label", label);
    // Unlike a plain string, an asset key is normalized and checked: backslashes become slashes
    // and "." segments vanish, while a path that climbs out with ".." is an error.
    in.ReadAssetKey("sprite", sprite);
    in.Read("frames", frames);
  }
};

// Covers the ways to point at another part of the tree: a Ref to a component, a Ref to an object,
// a raw Transform pointer and a list of Refs.
class TestButton : public engine::Component {
  QO_COMPONENT(TestButton, "TestButton")

 public:
  Ref<TestImage> target;
  Ref<GameObject> panel;
  engine::Transform* icon = nullptr;
  std::vector<Ref<TestImage>> items;
  // Taken during Awake, because a look at target after Instantiate couldn't tell whether it was
  // bound before or after waking.
  bool targetBoundAtAwake = false;

  void ReadFields(const engine::FieldReader& in) {
    in.Read("target", target);
    in.Read("panel", panel);
    in.Read("icon", icon);
    in.Read("items", items);
  }

 protected:
  void Awake() override {
    targetBoundAtAwake = static_cast<bool>(target);
    Events().push_back("Awake " + gameObject()->path());
  }
  void OnEnable() override { Events().push_back("OnEnable " + gameObject()->path()); }
};

// Registered from outside the class.
class TestProbe : public engine::Component {
 public:
  // Starts at -1 so that an Awake that never ran differs from one that saw no children.
  int childCountAtAwake = -1;

 protected:
  void Awake() override {
    childCountAtAwake = transform()->childCount();
    Events().push_back("Awake " + gameObject()->path());
  }
  void OnEnable() override { Events().push_back("OnEnable " + gameObject()->path()); }
};
// This type has no ReadFields, so any field given to it in a template counts as unknown.
REGISTER_COMPONENT(TestProbe, "TestProbe");

// Stays unregistered, for the name conflict and for the fallback of typeName().
class TestOther : public engine::Component {};

class Templates : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture, and so a new engine, for each test, but the static event list
  // carries over.
  void SetUp() override { Events().clear(); }
  engine::Engine eng;
};

// Uses EXPECT because ASSERT macros need a function returning void; callers must check the result
// themselves before using it. The key appears in error messages and names a root that has no name
// of its own.
std::shared_ptr<const ObjectTemplate> ParseOk(const std::string& text, const std::string& key = "Test/Form.prefab") {
  auto t = ObjectTemplate::Parse(text, key);
  EXPECT_TRUE(t) << text;
  return t;
}

// Paths start at the template's root, not at the component's object: Button reaches its sibling's
// child as "Panel/Icon". Icon carries two TestImages, so references to it also show which one is
// chosen. Panel is inactive and the button component disabled, two different reasons for callbacks
// not to run.
const char* kForm = R"({
  "name": "Form", "layer": 5, "tag": "UI",
  "transform": {"position": [1, 2, 3], "euler": [0, 0, 90], "scale": [2, 2, 1]},
  "components": [{"$type": "TestProbe"}],
  "children": [
    {"name": "Panel", "active": false, "children": [
      {"name": "Icon", "components": [
        {"$type": "TestImage", "color": "#FF800040", "size": [64, 32], "order": -3, "alpha": 0.5,
         "raycast": false, "fill": 4, "label": "[Start]", "sprite": {"$ref": "Assets\\UI\\.\\icon.png"},
         "frames": [1, 2, 3]},
        {"$type": "TestImage", "label": "second"}
      ]}
    ]},
    {"name": "Button", "transform": {"position": {"x": 5, "y": -1}}, "components": [
      {"$type": "TestButton", "enabled": false,
       "target": {"$path": "Panel/Icon"},
       "panel": {"$path": "Panel"},
       "icon": {"$path": "Panel/Icon"},
       "items": [{"$path": "Panel/Icon"}, null, {"$path": "Panel/Icon", "$component": "TestImage"}]}
    ]}
  ]
})";

TEST_F(Templates, BuildsTheTreeWithObjectsTransformsAndFields) {
  auto t = ParseOk(kForm);
  ASSERT_TRUE(t);
  GameObject* parent = GameObject::Create("UIRoot");
  // The offset would show up in the form's local position if Instantiate kept world coordinates
  // when attaching to the parent.
  parent->transform()->SetLocalPosition({100, 0, 0});
  GameObject* form = t->Instantiate(parent->transform());
  ASSERT_TRUE(form);
  EXPECT_EQ(form->parent(), parent);
  EXPECT_EQ(form->name(), "Form");
  EXPECT_EQ(form->layer(), 5);
  EXPECT_EQ(form->tag(), "UI");
  EXPECT_TRUE(form->activeSelf());
  EXPECT_EQ(form->transform()->localPosition(), (Vector3{1, 2, 3}));  // local coordinates kept
  EXPECT_EQ(form->transform()->localEulerAngles(), (Vector3{0, 0, 90}));
  EXPECT_EQ(form->transform()->localScale(), (Vector3{2, 2, 1}));

  // Both lookups have to reach objects that are inactive or lie under an inactive one.
  GameObject* panel = GameObject::Find("UIRoot/Form/Panel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->activeSelf());
  GameObject* icon = form->transform()->Find("Panel/Icon")->gameObject();
  // Layer and tag are not inherited: the root has 5 and "UI", while Icon gets the defaults.
  EXPECT_EQ(icon->layer(), 0);
  EXPECT_EQ(icon->tag(), "Untagged");
  auto images = icon->GetComponents<TestImage>();
  ASSERT_EQ(images.size(), 2u);
  const TestImage* img = images[0];
  // The digits are read in pairs as red, green, blue and alpha: FF = 255, 80 = 128, 00 = 0, 40 =
  // 64.
  EXPECT_EQ(img->color, Color::FromBytes(255, 128, 0, 64));
  EXPECT_EQ(img->size, (Vector2{64, 32}));
  EXPECT_EQ(img->order, -3);
  EXPECT_EQ(img->alpha, 0.5f);
  EXPECT_FALSE(img->raycast);
  EXPECT_EQ(img->fill, Fill::Radial);
  EXPECT_EQ(img->label, "[Start]");
  EXPECT_EQ(img->sprite, "Assets/UI/icon.png");
  EXPECT_EQ(img->frames, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(images[1]->label, "second");
  EXPECT_EQ(images[1]->color, Color::white()) << "absent fields keep their defaults";

  GameObject* button = form->transform()->Find("Button")->gameObject();
  // The object form of a vector may leave out axes; z, not given, is 0.
  EXPECT_EQ(button->transform()->localPosition(), (Vector3{5, -1, 0}));
  auto* b = button->GetComponent<TestButton>();
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->enabled());
  // With two TestImages on Icon, the first one is bound, with or without a "$component" name.
  EXPECT_EQ(b->target.get(), img);
  EXPECT_EQ(b->panel.get(), panel);
  EXPECT_EQ(b->icon, icon->transform());
  ASSERT_EQ(b->items.size(), 3u);
  EXPECT_EQ(b->items[0].get(), img);
  // A null in the list keeps its place as an empty Ref, so the later items don't move up.
  EXPECT_FALSE(b->items[1]);
  EXPECT_EQ(b->items[2].get(), img);
}

// Instantiate can't wake components as it adds them: the root's probe must already see both
// children, and the button a target that lies in another branch.
TEST_F(Templates, AwakeRunsOnceTheWholeTreeIsBuiltAndBound) {
  auto t = ParseOk(kForm);
  ASSERT_TRUE(t);
  GameObject* form = t->Instantiate(nullptr);
  ASSERT_TRUE(form);
  auto* probe = form->GetComponent<TestProbe>();
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->childCountAtAwake, 2);
  auto* b = form->transform()->Find("Button")->gameObject()->GetComponent<TestButton>();
  EXPECT_TRUE(b->targetBoundAtAwake);
  // The disabled button wakes but is not enabled; the inactive panel's objects do not wake.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Form", "OnEnable Form", "Awake Form/Button"}));
}

// Waking is put off until the root is activated, not skipped. The root then gets both Awake and
// OnEnable before its child gets either.
TEST_F(Templates, InactiveRootWakesWhenActivated) {
  auto t = ParseOk(R"({"name": "Hidden", "active": false, "components": [{"$type": "TestProbe"}],
                        "children": [{"name": "Child", "components": [{"$type": "TestProbe"}]}]})");
  ASSERT_TRUE(t);
  GameObject* obj = t->Instantiate(nullptr);
  ASSERT_TRUE(obj);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_TRUE(Events().empty());
  obj->SetActive(true);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Hidden", "OnEnable Hidden", "Awake Hidden/Child",
                                                "OnEnable Hidden/Child"}));
}

// References are resolved anew for each instance; sharing them through the template would tie both
// buttons to one tree.
TEST_F(Templates, OneTemplateMakesIndependentInstances) {
  auto t = ParseOk(kForm);
  ASSERT_TRUE(t);
  GameObject* a = t->Instantiate(nullptr);
  GameObject* b = t->Instantiate(nullptr);
  ASSERT_TRUE(a && b);
  auto* ba = a->transform()->Find("Button")->gameObject()->GetComponent<TestButton>();
  auto* bb = b->transform()->Find("Button")->gameObject()->GetComponent<TestButton>();
  EXPECT_NE(ba->target.get(), bb->target.get());
  // Two parent steps lead from Icon through Panel to the root.
  EXPECT_EQ(ba->target->gameObject()->transform()->parent()->parent()->gameObject(), a);
  EXPECT_EQ(bb->target->gameObject()->transform()->parent()->parent()->gameObject(), b);
}

// A path of "." names the root itself. Without a "name", the root is called after the key's last
// part without its extension, here "MainHall".
TEST_F(Templates, RootPathAndUnnamedRoot) {
  auto t = ParseOk(R"({"components": [{"$type": "TestImage"}, {"$type": "TestButton", "target": {"$path": ""},
                        "panel": {"$path": "."}}]})",
                   "Assets/Resource/UIForm/MainHall.prefab");
  ASSERT_TRUE(t);
  GameObject* obj = t->Instantiate(nullptr);
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->name(), "MainHall");
  auto* b = obj->GetComponent<TestButton>();
  EXPECT_EQ(b->target.get(), obj->GetComponent<TestImage>());
  EXPECT_EQ(b->panel.get(), obj);
}

// A misspelled key costs only that field: the object is still built, and the warning quotes the
// key. The capture has to exist before the calls whose messages it checks.
TEST_F(Templates, UnknownFieldsOnlyWarn) {
  engine::LogCapture log;
  auto t = ParseOk(R"({"name": "W", "components": [{"$type": "TestImage", "colour": [1, 0, 0]}, {"$type": "TestProbe", "x": 1}]})");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->Instantiate(nullptr));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "\"colour\""));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "\"x\""));
  EXPECT_FALSE(log.ContainsAt(engine::LogLevel::Error, "Template"));
}

// Each template fails as a whole: a logged error naming the template and where, a null
// result, nothing left under the parent and no component woken.
TEST_F(Templates, ErrorsGiveNullAndLeaveNothingBehind) {
  struct Case {
    const char* text;
    const char* message;  // expected in the error
  };
  // These texts are well formed, so Parse accepts them and the error comes from Instantiate, when
  // types, paths and field values are looked at. Several put a valid TestProbe before the failing
  // button, to show that a component already added doesn't wake either. Item numbers start at 0,
  // so the "x" in [1, "x"] is item 1, and 1.5 is refused for an integer rather than rounded.
  const Case cases[] = {
      {R"({"name": "Bad", "children": [{"name": "Kid", "components": [{"$type": "NoSuchWidget"}]}]})",
       "node \"Bad/Kid\": unknown component type \"NoSuchWidget\""},
      {R"({"name": "Bad", "components": [{"$type": "TestProbe"}, {"$type": "TestButton", "target": {"$path": "Panel/Missing"}}]})",
       "no object at path \"Panel/Missing\""},
      {R"({"name": "Bad", "children": [{"name": "Panel"}], "components": [{"$type": "TestProbe"}, {"$type": "TestButton", "target": {"$path": "Panel"}}]})",
       "no component of the field's type"},
      {R"({"name": "Bad", "children": [{"name": "P", "components": [{"$type": "TestImage"}]}], "components": [{"$type": "TestButton", "target": {"$path": "P", "$component": "TestProbe"}}]})",
       "no component \"TestProbe\""},
      {R"({"name": "Bad", "components": [{"$type": "TestButton", "target": "Panel"}]})", "field \"target\""},
      {R"({"name": "Bad", "components": [{"$type": "TestButton", "target": {"$path": "", "$oops": 1}}]})", "\"$oops\""},
      {R"({"name": "Bad", "components": [{"$type": "TestImage", "order": "three"}]})", "field \"order\": expected an integer"},
      {R"({"name": "Bad", "components": [{"$type": "TestImage", "order": 1.5}]})", "expected an integer"},
      {R"({"name": "Bad", "components": [{"$type": "TestImage", "size": [1]}]})", "field \"size\""},
      {R"({"name": "Bad", "components": [{"$type": "TestImage", "color": "#12345"}]})", "field \"color\""},
      {R"({"name": "Bad", "components": [{"$type": "TestImage", "frames": [1, "x"]}]})", "item 1"},
      {R"({"name": "Bad", "components": [{"$type": "TestImage", "sprite": "../../etc/passwd"}]})", "field \"sprite\""},
      {R"({"name": "Bad", "components": [{"$type": "TestImage", "sprite": {"$ref": 5}}]})", "field \"sprite\""},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole test, so each case needs its own clearing.
    Events().clear();
    auto t = ParseOk(c.text, "Test/Bad.prefab");
    ASSERT_TRUE(t);
    GameObject* parent = GameObject::Create("Parent");
    // A new capture for each case, made after parsing, keeps an earlier case's message from
    // satisfying the checks below.
    engine::LogCapture log;
    EXPECT_EQ(t->Instantiate(parent->transform()), nullptr) << c.text;
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Template \"Test/Bad.prefab\"")) << c.text;
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, c.message)) << c.text;
    EXPECT_EQ(parent->transform()->childCount(), 0) << c.text;
    EXPECT_TRUE(Events().empty()) << c.text;
    GameObject::DestroyImmediate(parent);
  }
}

// Parse refuses what is wrong in the structure without looking up any component type. A missing
// "$type" therefore fails here, while an unknown one fails only in Instantiate.
TEST_F(Templates, MalformedTextIsRefusedAtParse) {
  struct Case {
    std::string text;
    const char* message;
  };
  std::string deep;
  // Brackets are balanced in both deep texts, so the depth limit alone can refuse them. One nests
  // 70 child lists, the other 400 arrays inside a field's value, which shows that the limit covers
  // field data as well as nodes.
  for (int i = 0; i < 70; ++i) deep += R"({"name": "n", "children": [)";
  deep += "{}";
  for (int i = 0; i < 70; ++i) deep += "]}";
  std::string deep_json = std::string(400, '[') + std::string(400, ']');
  // A child that isn't an object has no name to report, so its place in the node path is a "?", as
  // in "A/B/?".
  const Case cases[] = {
      {R"({"name": "Cut", "children": [)", "not valid JSON"},
      {"", "not valid JSON"},
      {"[1, 2]", "a node must be a JSON object"},
      {R"({"name": 5})", "\"name\" must be a string"},
      {R"({"name": "A", "active": "yes"})", "\"active\""},
      {R"({"name": "A", "layer": 40})", "\"layer\""},
      {R"({"name": "A", "components": {"$type": "TestProbe"}})", "\"components\" must be an array"},
      {R"({"name": "A", "components": [{"type": "TestProbe"}]})", "needs a \"$type\""},
      {R"({"name": "A", "components": [{"$type": "TestProbe", "enabled": 1}]})", "\"enabled\""},
      {R"({"name": "A", "children": [{"name": "B", "children": [7]}]})", "node \"A/B/?\""},
      {R"({"name": "A", "transform": {"position": [1]}})", "transform \"position\""},
      {R"({"name": "A", "transform": {"rotation": [1, 2, 3]}})", "unknown transform key \"rotation\""},
      {deep, "nested deeper"},
      {R"({"name": "A", "components": [{"$type": "TestImage", "frames": )" + deep_json + "}]}", "nested deeper"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    // The nested text is about 2000 characters long; 80 are enough to recognize a case.
    EXPECT_EQ(ObjectTemplate::Parse(c.text, "Test/Broken.prefab"), nullptr) << c.text.substr(0, 80);
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Template \"Test/Broken.prefab\"")) << c.text.substr(0, 80);
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, c.message)) << c.text.substr(0, 80);
  }
}

// The registry is global and keeps its entries between tests. One type may repeat its own name,
// but a second type can't take it, and the refused attempt must leave both types' names as they
// were.
TEST(ComponentRegistryTest, NamesTypesAndConflicts) {
  auto& reg = engine::ComponentRegistry::Global();
  ASSERT_TRUE(reg.Find("TestImage"));
  ASSERT_TRUE(reg.Find("TestProbe"));
  EXPECT_FALSE(reg.Find("TestOther"));
  EXPECT_TRUE(reg.Register<TestProbe>("TestProbe")) << "registering again is harmless";
  engine::LogCapture log;
  EXPECT_FALSE(reg.Register<TestOther>("TestProbe"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "already registered"));

  engine::Engine eng;
  GameObject* obj = GameObject::Create("o");
  auto* img = obj->AddComponent<TestImage>();
  auto* probe = obj->AddComponent<TestProbe>();
  auto* other = obj->AddComponent<TestOther>();
  EXPECT_STREQ(img->typeName(), "TestImage");
  EXPECT_EQ(reg.NameOf(*img), "TestImage");
  EXPECT_EQ(reg.NameOf(*probe), "TestProbe");
  EXPECT_EQ(reg.NameOf(*other), "");
  // Without an override the type name is the registered name, else the readable C++ name.
  EXPECT_STREQ(probe->typeName(), "TestProbe");
  EXPECT_STREQ(other->typeName(), "(anonymous namespace)::TestOther");
  // Compares the pointers, not the characters: both instances must return the same stored text.
  EXPECT_EQ(other->typeName(), obj->AddComponent<TestOther>()->typeName()) << "one text per type";
  auto names = reg.names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

}  // namespace
