// The layout pass lays out only the trees that changed: every kind of change reaches the next
// pass, a settled tree is not walked again, and a change stays within its own root canvas.
#include <functional>
#include <string>

#include "engine/gfx/layout.h"
#include "ui_fixture.h"

using namespace engine;

// Runs passes until one visits nothing; returns the passes that did work.
int Settle() {
  int passes = 0;
  for (; passes < 8; ++passes) {
    GfxWorld::Get().UpdateLayout();
    if (GfxWorld::Get().layoutNodesVisited() == 0) return passes;
  }
  ADD_FAILURE() << "the layout never settled";
  return passes;
}

class LayoutDirtyTest : public UiTest {
 protected:
  GfxWorld& world() { return GfxWorld::Get(); }

  // A column of `n` 100x50 items, 10 apart, whose height fits them.
  GameObject* Column(GameObject* parent, int n) {
    GameObject* list = Box(parent, "List", {0, 0}, {300, 0});
    list->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < n; ++i) Box(list, "Item" + std::to_string(i), {0, 0}, {100, 50});
    return list;
  }

  static float Height(GameObject* obj) { return RectTransform::Of(obj)->size().y; }
  static float Y(GameObject* obj) { return obj->transform()->localPosition().y; }
};

TEST_F(LayoutDirtyTest, ASettledTreeIsNotWalkedAgainUntilSomethingChanges) {
  Column(root, 3);
  EXPECT_GE(Settle(), 1);
  for (int i = 0; i < 3; ++i) {
    world().UpdateLayout();
    EXPECT_EQ(world().layoutNodesVisited(), 0u);
  }
  eng.StepFrames(3);  // frames lay out before input and hit tests: still nothing to do
  world().UpdateLayout();
  EXPECT_EQ(world().layoutNodesVisited(), 0u);

  // Objects outside every canvas (battle sprites) and rectangle-less objects inside one move
  // without marking anything.
  GameObject* sprite = GameObject::Create("Bullet");
  GameObject* marker = GameObject::Create("Marker", root);
  EXPECT_GE(Settle(), 1);  // the new child of the canvas
  sprite->transform()->SetLocalPosition({3, 4, 0});
  marker->transform()->SetLocalPosition({5, 6, 0});
  marker->transform()->SetLocalScale({2, 2, 1});
  world().UpdateLayout();
  EXPECT_EQ(world().layoutNodesVisited(), 0u);

  // Writing the same values is no change either.
  GameObject* list = root->transform()->Find("List")->gameObject();
  RectTransform::Of(list)->SetSizeDelta(RectTransform::Of(list)->sizeDelta());
  list->transform()->SetLocalPosition(list->transform()->localPosition());
  list->SetActive(true);
  world().UpdateLayout();
  EXPECT_EQ(world().layoutNodesVisited(), 0u);
}

struct ChangeCase {
  const char* name;
  // Makes the change on a settled column of three items (items 0 and 2 active, item 1 not)
  // and returns the height the column must have after the next pass.
  std::function<float(GameObject* list, Engine& eng)> change;
  bool arranged = true;  // the group still places the items
};


[[maybe_unused]] void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class LayoutChange : public LayoutDirtyTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LayoutChange, IsLaidOutOnTheNextPass) {
  GameObject* list = Column(root, 3);
  list->transform()->GetChild(1)->gameObject()->SetActive(false);
  Settle();
  ASSERT_FLOAT_EQ(Height(list), 50 + 10 + 50);
  const float want = GetParam().change(list, eng);
  world().UpdateLayout();
  EXPECT_FLOAT_EQ(Height(list), want);
  if (!GetParam().arranged) return;
  // The items stand one under the other from the top, whatever changed.
  float top = Height(list) / 2;
  for (int i = 0; i < list->transform()->childCount(); ++i) {
    GameObject* item = list->transform()->GetChild(i)->gameObject();
    if (!item->activeSelf() || item->destroyRequested()) continue;
    const float h = Height(item);
    EXPECT_FLOAT_EQ(Y(item), top - h / 2) << item->name();
    top -= h + 10;
  }
  Settle();
  EXPECT_FLOAT_EQ(Height(list), want);
}

GameObject* Item(GameObject* list, int i) { return list->transform()->GetChild(i)->gameObject(); }

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutChange,
    ::testing::Values(
        ChangeCase{"RectSetter",
                   [](GameObject* list, Engine&) {
                     RectTransform::Of(Item(list, 0))->SetSizeDelta({100, 80});
                     return 80.0f + 10 + 50;
                   }},
        ChangeCase{"TransformMoved",
                   [](GameObject* list, Engine&) {
                     Item(list, 2)->transform()->SetLocalPosition({0, 400, 0});  // the group puts it back
                     return 50.0f + 10 + 50;
                   }},
        ChangeCase{"ChildAdded",
                   [](GameObject* list, Engine&) {
                     auto* rt = RectTransform::Of(GameObject::Create("New", list));
                     rt->SetSizeDelta({100, 30});
                     return 50.0f + 10 + 50 + 10 + 30;
                   }},
        ChangeCase{"ChildActivated",
                   [](GameObject* list, Engine&) {
                     Item(list, 1)->SetActive(true);
                     return 50.0f * 3 + 10 * 2;
                   }},
        ChangeCase{"ChildDeactivated",
                   [](GameObject* list, Engine&) {
                     Item(list, 2)->SetActive(false);
                     return 50.0f;
                   }},
        ChangeCase{"ChildDestroyed",
                   [](GameObject* list, Engine& eng) {
                     GameObject::Destroy(Item(list, 0));
                     eng.StepFrames(1);
                     return 50.0f;
                   }},
        ChangeCase{"ChildMovedToAnotherParent",
                   [](GameObject* list, Engine&) {
                     Item(list, 0)->transform()->SetParent(list->transform()->parent(), false);
                     return 50.0f;
                   }},
        ChangeCase{"ChildAdopted",
                   [](GameObject* list, Engine&) {
                     GameObject* stray = GameObject::Create("Stray");  // under no canvas
                     RectTransform::Of(stray)->SetSizeDelta({100, 20});
                     stray->transform()->SetParent(list->transform(), false);
                     return 50.0f + 10 + 50 + 10 + 20;
                   }},
        ChangeCase{"SiblingOrder",
                   [](GameObject* list, Engine&) {
                     RectTransform::Of(Item(list, 2))->SetSizeDelta({100, 20});
                     Settle();
                     Item(list, 2)->transform()->SetAsFirstSibling();  // same height, new order
                     return 20.0f + 10 + 50;
                   }},
        ChangeCase{"FitterEnabled",
                   [](GameObject* list, Engine&) {
                     auto* fitter = list->GetComponent<ContentSizeFitter>();
                     fitter->SetEnabled(false);
                     RectTransform::Of(list)->SetSizeDelta({300, 70});
                     Settle();
                     fitter->SetEnabled(true);
                     return 50.0f + 10 + 50;
                   }},
        ChangeCase{"ListActivated",
                   [](GameObject* list, Engine&) {
                     list->SetActive(false);
                     RectTransform::Of(Item(list, 0))->SetSizeDelta({100, 80});  // while not laid out
                     Settle();
                     list->SetActive(true);
                     return 80.0f + 10 + 50;
                   }},
        ChangeCase{"GroupRemoved",
                   [](GameObject* list, Engine& eng) {
                     GameObject::Destroy(list->GetComponent<VerticalLayoutGroup>());
                     eng.StepFrames(1);
                     return 0.0f;  // the fitter fits nothing now
                   },
                   false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutDirtyTest, ALabelChangeRefitsItsRectangleAndTheColumnAround) {
  GameObject* list = Column(root, 1);
  GameObject* box = Box(list, "Label", {0, 0}, {100, 10});
  auto* label = box->AddComponent<Text>();
  label->SetFontSize(20);
  label->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  label->SetText("one");
  auto* fit = box->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Settle();
  EXPECT_FLOAT_EQ(RectTransform::Of(box)->size().x, 3 * 10);
  EXPECT_FLOAT_EQ(Height(list), 50 + 10 + 25);
  label->SetText("one\ntwo");  // two lines: the label grows, then the column around it
  EXPECT_GE(Settle(), 2);
  EXPECT_FLOAT_EQ(Height(box), 2 * 25);
  EXPECT_FLOAT_EQ(Height(list), 50 + 10 + 50);
  label->SetFontSize(40);
  Settle();
  EXPECT_FLOAT_EQ(RectTransform::Of(box)->size().x, 3 * 20);
  EXPECT_FLOAT_EQ(Height(list), 50 + 10 + 100);
}

TEST_F(LayoutDirtyTest, TheScreenSizeAndSafeAreaLayEveryCanvasOut) {
  GameObject* other = MakeCanvas("Overlay", 5);
  GameObject* safe = Box(other, "Safe", {0, 0}, {0, 0});
  safe->AddComponent<SafeArea>();
  GameObject* corner = Box(root, "Corner", {-50, -50}, {100, 100});
  RectTransform::Of(corner)->SetAnchors({1, 1}, {1, 1});
  Settle();
  Screen::SetSize(540, 960);
  world().UpdateLayout();
  EXPECT_NEAR(corner->transform()->position().x, 540 - 25, 1e-3);
  EXPECT_NEAR(RectTransform::Of(safe)->size().y, 1920, 1e-3);  // canvas units at half scale
  Settle();
  Screen::SetSafeArea({0, 30, 540, 960 - 30 - 60});
  world().UpdateLayout();
  EXPECT_NEAR(RectTransform::Of(safe)->size().y, 1920 - 180, 1e-2);
  Settle();
  Screen::ClearSafeArea();
  world().UpdateLayout();
  EXPECT_NEAR(RectTransform::Of(safe)->size().y, 1920, 1e-2);
}

TEST_F(LayoutDirtyTest, AChangeLaysOutOnlyItsOwnRootCanvas) {
  Column(root, 3);
  GameObject* other = MakeCanvas("Numbers", 5);
  GameObject* number = Box(other, "Number", {0, 0}, {40, 40});
  Settle();
  // A damage number flies: no layout reads where a rectangle outside every group stands, so
  // nothing is laid out; the rectangle takes up the position it was moved to.
  number->transform()->SetLocalPosition({10, 20, 0});
  world().UpdateLayout();
  EXPECT_EQ(world().layoutNodesVisited(), 0u);
  EXPECT_EQ(RectTransform::Of(number)->anchoredPosition(), (Vector2{10, 20}));
  number->transform()->SetPosition(other->transform()->TransformPoint({11, 21, 0}));
  world().UpdateLayout();
  EXPECT_EQ(world().layoutNodesVisited(), 0u);
  RectTransform::Of(number)->SetSizeDelta({50, 40});  // the number grows
  world().UpdateLayout();
  EXPECT_EQ(world().layoutNodesVisited(), 2u);  // the canvas and its number, not the column
  EXPECT_EQ(RectTransform::Of(number)->anchoredPosition(), (Vector2{11, 21}));

  // Moving a subtree between canvases lays out both; so does a canvas losing its root rank.
  number->transform()->SetParent(root->transform(), false);
  world().UpdateLayout();
  EXPECT_EQ(world().layoutNodesVisited(), 1u + 6u);  // Numbers; UIRoot, List, 3 items, Number
  Settle();
  other->transform()->SetParent(root->transform(), false);  // nested: laid out as part of UIRoot
  Settle();
  RectTransform::Of(other)->SetSizeDelta({10, 10});
  world().UpdateLayout();
  EXPECT_EQ(world().layoutNodesVisited(), 7u);
}

TEST_F(LayoutDirtyTest, ChangesAboveARootCanvasReachIt) {
  GameObject* holder = GameObject::Create("Holder");
  RectTransform::Of(holder)->SetSizeDelta({200, 200});
  GameObject* canvas = MakeCanvas("Inner");
  canvas->transform()->SetParent(holder->transform(), false);
  GameObject* box = Box(canvas, "Box", {0, 0}, {10, 10});
  Settle();
  const Vector3 before = box->transform()->position();
  RectTransform::Of(holder)->SetPivot({0, 0});  // the canvas sits at the holder's centre
  world().UpdateLayout();
  EXPECT_GT(world().layoutNodesVisited(), 0u);
  EXPECT_NEAR(box->transform()->position().x, before.x + 100, 1e-3);
  Settle();
  holder->SetActive(false);
  world().UpdateLayout();
  EXPECT_EQ(world().layoutNodesVisited(), 0u);  // nothing is laid out below an inactive object
  Screen::SetSize(540, 960);
  Settle();
  holder->SetActive(true);  // back: laid out for the screen it missed
  world().UpdateLayout();
  EXPECT_GT(world().layoutNodesVisited(), 0u);
  EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, 0.5f);
}
