/*
 * Tests the base class for lists that fill themselves with copies of one item, using a small list
 * and form loaded from JSON written into the test's content. Showing the form binds the fields and
 * calls InitUI down to the list, which hands its content and item transforms to the base class.
 * Fill then makes the missing copies at once, while their layout runs as a routine over the
 * following frames, so the tests step the engine frame by frame and check what has happened by
 * then. The last test works below the forms, on the cached item templates from which copies are
 * made.
 */
#include "ui_test_env.h"

#include "engine/core/log.h"
#include "framework/ui/template_subtree.h"

namespace {

// Counts the calls the base class makes into it, so a test can tell on which frame a layout or a
// size change happened.
class TestList : public UIFormGroupDynamicContent {
  QO_COMPONENT(TestList, "TestList")
 public:
  // Paths start at the list's own object, unlike the `$path` entries in the JSON, which start at
  // the form's root.
  void BindFields(UIFieldBinder& b) override {
    QO_BIND(b, m_ContentTransform, "Content");
    QO_BIND(b, m_ContentItemTransform, "Content/Item");
  }
  void InitUI(UIFormTag tag) override {
    UIFormGroupDynamicContent::InitUI(tag);
    SetContentAndChild(m_ContentTransform, m_ContentItemTransform);
  }
  void Fill(int n) {
    // Set before InitLayout, which may start ShowLayout within the call; the layout would
    // otherwise show the number of items from the previous fill.
    shown = n;
    InitLayout(n);
  }
  engine::Routine ShowLayout() override {
    ++layouts;
    // Copies arrive hidden, and hiding surplus ones is left to the base class. The second bound
    // guards against asking for more items than there are copies.
    for (int i = 0; i < shown && i < static_cast<int>(items().size()); ++i) items()[i]->gameObject()->SetActive(true);
    // The base routine ends the running state and opens the relayout window, so an override has to
    // await it.
    co_await UIFormGroupDynamicContent::ShowLayout();
  }
  void ContentSizeChange() override { ++sizeChanges; }

  engine::Transform* m_ContentTransform = nullptr;
  engine::Transform* m_ContentItemTransform = nullptr;
  int shown = 0;
  int layouts = 0;
  int sizeChanges = 0;
};

class TestListForm : public UIFormBase {
  QO_COMPONENT(TestListForm, "TestListForm")
 public:
  void BindFields(UIFieldBinder& b) override { QO_BIND(b, m_ListTestList, "List"); }
  // The form passes its tag on to the panel; this call is also what gives the list its content and
  // item.
  void InitUI() override { m_ListTestList->InitUI(GetUIFormTag()); }
  TestList* m_ListTestList = nullptr;
};

// The item is active in this text, so finding it hidden later proves that the list hid it. The
// button points at an icon inside the same item, which lets a test check that copies are rewired
// to their own parts.
constexpr const char* kListForm = R"({
  "name": "MissionCenter",
  "components": [{"$type": "RectTransform"}, {"$type": "TestListForm"}],
  "children": [{"name": "List", "components": [{"$type": "RectTransform"}, {"$type": "TestList"}],
    "children": [{"name": "Content", "components": [{"$type": "RectTransform"}],
      "children": [{"name": "Item",
        "components": [{"$type": "RectTransform"}, {"$type": "Image"},
                       {"$type": "Button", "targetGraphic": {"$path": "List/Content/Item/Icon", "$component": "Image"}}],
        "children": [{"name": "Icon", "components": [{"$type": "RectTransform"}, {"$type": "Image"}]}]}]}]}]
})";

class ItemListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The template is written to the path the form tag maps to, and Rescan makes the new file
    // known before the form is asked for.
    Write(*UIFormConst::TryGetPath(UIFormTag::UIForm_MissionCenter), kListForm);
    Rescan();
    bool done = false;
    wm().ShowUIWindow(UIFormTag::UIForm_MissionCenter, UIFormShowMode::Normal, bottom_, [&] { done = true; });
    // Loading takes some frames; the bound turns a form that never appears into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 5 && !done; ++i) eng_->StepFrames(1);
    ASSERT_TRUE(done);
    list_ = dynamic_cast<TestListForm*>(wm().GetForm(UIFormTag::UIForm_MissionCenter))->m_ListTestList;
    ASSERT_NE(list_, nullptr);
  }
  std::vector<bool> Active() {
    std::vector<bool> out;
    for (engine::Transform* t : list_->items()) out.push_back(t->gameObject()->activeSelf());
    return out;
  }
  TestList* list_ = nullptr;
};

TEST_F(ItemListTest, PanelsGetTheFormTagAndTheItemTemplateIsHidden) {
  EXPECT_EQ(list_->GetUIFormTag(), UIFormTag::UIForm_MissionCenter);
  EXPECT_FALSE(list_->child()->gameObject()->activeSelf());
  EXPECT_TRUE(list_->items().empty());
}

// Follows one list through three fills: 3 items into an empty list, 2 into three copies, then 5
// into three copies. Copies are never removed, so the count goes 3, 3, 5.
TEST_F(ItemListTest, LayoutAcrossFrames) {
  list_->Fill(3);
  ASSERT_EQ(list_->items().size(), 3u) << "the copies are made at once";
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, false})) << "copies of the hidden template start hidden";
  EXPECT_EQ(list_->layouts, 0) << "the layout waits one frame";
  for (engine::Transform* t : list_->items()) EXPECT_EQ(t->parent(), list_->content());

  eng_->StepFrames(1);
  EXPECT_EQ(list_->layouts, 1);
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(list_->layoutRunning());
  eng_->StepFrames(1);
  EXPECT_FALSE(list_->layoutRunning()) << "init is cleared one frame into the base layout";
  // The window is still closed here: the running state ends one frame before the window opens.
  EXPECT_EQ(list_->relayoutLeft(), 0.0f);
  eng_->StepFrames(1);
  EXPECT_EQ(list_->relayoutLeft(), 10.0f) << "then the 10-second window opens";

  // Fewer than there are copies: all hidden, the layout restarts at once.
  list_->Fill(2);
  EXPECT_EQ(list_->items().size(), 3u);
  // Enough copies exist, so the layout starts inside Fill, with no frame in between. The third
  // copy is kept, hidden, for a later fill.
  EXPECT_EQ(list_->layouts, 2);
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, false}));

  // More: the missing copies are added, the others keep their state, the layout restarts a
  // frame later.
  list_->items()[0]->SetLocalPosition({5, 0, 0});
  list_->Fill(5);
  ASSERT_EQ(list_->items().size(), 5u);
  EXPECT_EQ(list_->layouts, 2);
  // Growing does not hide the items already shown; the three others, one old and two new, wait for
  // the layout on the next frame.
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(list_->items()[0]->localPosition().x, 5.0f);
  eng_->StepFrames(1);
  EXPECT_EQ(list_->layouts, 3);
  EXPECT_EQ(Active(), (std::vector<bool>(5, true)));
}

// The reference to the icon is a path from the form's root, yet each copy's button must end up
// with the icon below that same copy and not the one in the template's item.
TEST_F(ItemListTest, CopiesReferToTheirOwnParts) {
  list_->Fill(2);
  for (engine::Transform* item : list_->items()) {
    auto* button = item->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    engine::Transform* icon = item->Find("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(button->targetGraphic(), icon->gameObject()->GetComponent<engine::Image>());
  }
}

// The list is switched off before filling, so neither copies nor a layout may appear, even after
// further frames.
TEST_F(ItemListTest, InactiveListDoesNothing) {
  list_->gameObject()->SetActive(false);
  list_->Fill(4);
  eng_->StepFrames(2);
  EXPECT_TRUE(list_->items().empty());
  EXPECT_EQ(list_->layouts, 0);
}

TEST_F(ItemListTest, RelayoutWindowRunsOnlyWithAChangeCallback) {
  list_->Fill(1);
  // Three frames take the first layout to its end and open the 10-second window, as in
  // LayoutAcrossFrames.
  eng_->StepFrames(3);
  eng_->StepFrames(10);
  EXPECT_EQ(list_->sizeChanges, 0) << "no change callback: nothing";
  // Without a callback the time left does not run down either, so a callback set later still gets
  // the full window.
  EXPECT_EQ(list_->relayoutLeft(), 10.0f);

  int changes = 0;
  list_->changed = [&] { ++changes; };
  eng_->StepFrames(10);
  EXPECT_EQ(list_->sizeChanges, 5) << "every second frame";
  EXPECT_EQ(changes, 5);
  EXPECT_LT(list_->relayoutLeft(), 10.0f);
}

// Copies are made from the template a form came from. Objects built by hand have none, so Fill
// logs an error and leaves the list empty. The content and item are passed directly because no
// form calls InitUI here.
TEST_F(ItemListTest, ListOutsideAFormTemplateMakesNoCopies) {
  auto* go = engine::GameObject::Create("Loose");
  auto* list = go->AddComponent<TestList>();
  auto* content = engine::GameObject::Create("Content", go);
  auto* item = engine::GameObject::Create("Item", content);
  list->SetContentAndChild(content->transform(), item->transform());
  engine::LogCapture log;
  list->Fill(2);
  EXPECT_TRUE(list->items().empty());
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "has no template to copy items from"));
}

// A form whose first list's item refers only inside itself and whose second list's item refers
// outside it.
constexpr const char* kTwoListsForm = R"({
  "name": "Form",
  "components": [{"$type": "RectTransform"}, {"$type": "TestListForm"}],
  "children": [
    {"name": "List", "components": [{"$type": "RectTransform"}, {"$type": "TestList"}],
     "children": [{"name": "Content", "components": [{"$type": "RectTransform"}],
       "children": [{"name": "Item", "active": false,
         "components": [{"$type": "RectTransform"}, {"$type": "Image"},
                        {"$type": "Button", "targetGraphic": {"$path": "List/Content/Item/Icon", "$component": "Image"}}],
         "children": [{"name": "Icon", "components": [{"$type": "RectTransform"}, {"$type": "Image"}]}]}]}]},
    {"name": "Other", "components": [{"$type": "RectTransform"}, {"$type": "TestList"}],
     "children": [{"name": "Content", "components": [{"$type": "RectTransform"}, {"$type": "Image"}],
       "children": [{"name": "Item", "active": false,
         "components": [{"$type": "RectTransform"},
                        {"$type": "Button", "targetGraphic": {"$path": "Other/Content", "$component": "Image"}}]}]}]}]
})";

// Item templates are cached per source template. PreparedItemTemplate looks up what exists
// already, while ItemTemplate also creates what is missing.
TEST_F(ItemListTest, AFormsListItemsAreMadeAheadOnceAndQuietly) {
  auto source = engine::ObjectTemplate::Parse(kTwoListsForm, "Form.prefab");
  ASSERT_NE(source, nullptr);
  engine::GameObject* form = source->InstantiateInactive(nullptr);
  ASSERT_NE(form, nullptr);
  engine::LogCapture log;
  UIFormGroupDynamicContent::PrepareItems(source, *form);
  // The second list's item points outside itself, but preparing skips it without a message; the
  // error comes when that item is asked for.
  EXPECT_TRUE(log.records().empty());

  // The self-contained item is made ahead, hidden, and is the one every later ask gets.
  auto item = PreparedItemTemplate(source, "List/Content/Item");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->key(), "Form.prefab#List/Content/Item");
  EXPECT_FALSE(item->root().active);
  // The same object is returned, so asking again does not build a second template.
  EXPECT_EQ(ItemTemplate(source, "List/Content/Item"), item);
  // Instantiated on its own, without the form, to show that the button's reference no longer
  // depends on the form's root.
  engine::GameObject* copy = item->Instantiate(nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<engine::Button>()->targetGraphic(),
            static_cast<engine::Graphic*>(copy->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>()));

  // The item that refers outside itself is left to its first ask, which says why.
  EXPECT_EQ(PreparedItemTemplate(source, "Other/Content/Item"), nullptr);
  EXPECT_NE(ItemTemplate(source, "Other/Content/Item"), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "outside the item is dropped"));

  // Another template, even one parsed from the same text, gets its own items; a source's items
  // go with it.
  auto again = engine::ObjectTemplate::Parse(kTwoListsForm, "Form.prefab");
  EXPECT_EQ(PreparedItemTemplate(again, "List/Content/Item"), nullptr);
  // A weak pointer watches the item template without keeping it alive.
  std::weak_ptr<const engine::ObjectTemplate> kept = item;
  // The test's own reference has to go first; the item would otherwise outlive its source, and the
  // check below would say nothing about the cache.
  item.reset();
  source.reset();
  EXPECT_EQ(PreparedItemTemplate(again, "List/Content/Item"), nullptr);
  EXPECT_TRUE(kept.expired());
  engine::GameObject::Destroy(form);
  engine::GameObject::Destroy(copy);
}

}  // namespace
