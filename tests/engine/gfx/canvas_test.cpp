/*
 * Checks how a canvas turns reference units into screen pixels and how layout and text follow from
 * that. Most tests build a small tree under the fixture's root canvas, run
 * Canvas::ForceUpdateCanvases and then read sizes and positions. Sizes are in canvas units while
 * world positions are in screen pixels, so expected values may need the canvas scale between them.
 * The text tests go one step further and read the text commands from the draw list.
 */
#include <cmath>
#include <vector>

#include "engine/gfx/layout.h"
#include "ui_fixture.h"

using namespace engine;

// A screen size, the match weight between width (0) and height (1), and the scale expected from
// them.
struct ScaleCase {
  int w, h;
  float match;
  float scale;
};

// Test labels show the case, not its bytes.
[[maybe_unused]] void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.w << "x" << c.h << " match " << c.match; }

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

// The scaler keeps its default reference resolution, so changing that default changes the expected
// values below.
TEST_P(CanvasScale, ScalesFromTheReferenceResolution) {
  const auto& c = GetParam();
  CanvasScaler s;
  s.matchWidthOrHeight = c.match;
  EXPECT_NEAR(s.ComputeScale(c.w, c.h), c.scale, 1e-5);
}

// At 1440x1920 the width ratio is 1.3333 and the height ratio is 1. Halfway between them is
// sqrt(1.3333) = 1.1547, not the plain mean of 1.1667: the blend works on logarithms. On the
// 1080x2340 screen, match 0 looks at the width alone and gives 1, while match 1 gives 2340 / 1920
// = 1.21875.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1}, ScaleCase{540, 960, 0.5f, 0.5f},
                                           ScaleCase{1080, 2340, 0, 1}, ScaleCase{1080, 2340, 1, 2340.0f / 1920},
                                           ScaleCase{1440, 1920, 0.5f, 1.1547005f}));

TEST_F(UiTest, RootCanvasCoversTheScreenAndStretchedChildrenFollowIt) {
  screen.SetScreenSize(540, 960);
  auto* rt = RectTransform::Of(root);
  EXPECT_EQ(rt->size(), (Vector2{1080, 1920}));  // reference units at half scale
  GameObject* full = Box(root, "Full", {0, 0}, {0, 0});
  // With the anchors on opposite corners and a size of zero, the box has exactly its parent's
  // rectangle and follows every resize.
  RectTransform::Of(full)->SetAnchors({0, 0}, {1, 1});
  GameObject* corner = Box(full, "TopRight", {-50, -50}, {100, 100});
  RectTransform::Of(corner)->SetAnchors({1, 1}, {1, 1});
  Canvas::ForceUpdateCanvases();
  // The 50 unit offset from the corner shrinks to 25 pixels at half scale. At 1080x2340 the scale
  // is 1 and the same offset is 50 pixels.
  EXPECT_NEAR(corner->transform()->position().x, 540 - 25, 1e-3);  // screen pixels
  EXPECT_NEAR(corner->transform()->position().y, 960 - 25, 1e-3);
  // There is no explicit canvas update between this resize and the reads, so the new positions
  // must be visible without one.
  screen.SetScreenSize(1080, 2340);  // a taller phone
  EXPECT_NEAR(corner->transform()->position().x, 1080 - 50, 1e-3);
  EXPECT_NEAR(corner->transform()->position().y, 2340 - 50, 1e-3);
  // Moving the Transform moves the rectangle.
  corner->transform()->SetLocalPosition({0, 0, 0});
  // Local zero is the centre of the 1080x2340 parent, while the anchored position is measured from
  // the anchor in the top right corner. Hence half the size, negated.
  EXPECT_EQ(RectTransform::Of(corner)->anchoredPosition(), (Vector2{-540, -1170}));
}

TEST_F(UiTest, SafeAreaInsetsItsLayer) {
  screen.SetScreenSize(1080, 2340);
  // Leaves 60 pixels free at the bottom and 130 at the top, so the safe layer is 2150 high and its
  // upper edge lies at y 2210. The bar's centre is 50 below that, at 2160.
  Screen::SetSafeArea({0, 60, 1080, 2340 - 60 - 130});
  GameObject* safe = Box(root, "Safe", {0, 0}, {0, 0});
  safe->AddComponent<SafeArea>();
  GameObject* top = Box(safe, "TopBar", {0, -50}, {1080, 100});
  RectTransform::Of(top)->SetAnchors({0.5f, 1}, {0.5f, 1});
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(RectTransform::Of(safe)->size().y, 2150, 1e-2);
  EXPECT_NEAR(top->transform()->position().y, 2340 - 130 - 50, 1e-2);
  // The safe area is set on Screen rather than on the layer. Clearing it must move the bar back up
  // at the next canvas update.
  Screen::ClearSafeArea();
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(top->transform()->position().y, 2340 - 50, 1e-2);
}

TEST_F(UiTest, LayoutGroupsPlaceActiveChildrenAndFitTheContent) {
  GameObject* list = Box(root, "List", {0, 0}, {300, 0});
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  // The last two values are the top and bottom padding, which is where both 20s in the expected
  // height come from.
  v->padding = {5, 5, 20, 20};
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<GameObject*> items;
  for (int i = 0; i < 3; ++i) items.push_back(Box(list, "Item" + std::to_string(i), {0, 0}, {100, 50}));
  // An inactive child takes neither its height nor a gap: the list is 150 high, not 210.
  items[1]->SetActive(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(RectTransform::Of(list)->size().y, 20 + 50 + 10 + 50 + 20, 1e-3);
  Rect r0 = RectTransform::Of(items[0])->rect();
  (void)r0;
  // Adds half the height to the centre to get the upper edge. This mixes units with pixels and
  // holds only while the canvas scale is 1.
  float top = list->transform()->position().y + RectTransform::Of(list)->size().y / 2;
  EXPECT_NEAR(items[0]->transform()->position().y, top - 20 - 25, 1e-3);
  // The third item moves up into the second one's place, 20 + 50 + 10 + 25 = 105 below the edge.
  EXPECT_NEAR(items[2]->transform()->position().y, top - 20 - 50 - 10 - 25, 1e-3);

  GameObject* grid = Box(root, "Grid", {0, 0}, {330, 400});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 100};
  g->spacing = {10, 10};
  std::vector<GameObject*> cells;
  // The cells start at 1x1, so the size of 100x100 read later can only come from the grid.
  for (int i = 0; i < 5; ++i) cells.push_back(Box(grid, "C" + std::to_string(i), {0, 0}, {1, 1}));
  Canvas::ForceUpdateCanvases();
  // Three cells and two gaps need 320 of the 330 units; a fourth would need 430. Neighbours are
  // 100 + 10 = 110 apart in both directions.
  EXPECT_EQ(RectTransform::Of(cells[4])->size(), (Vector2{100, 100}));
  // Three columns fit in 330: the fourth cell starts the second row.
  EXPECT_NEAR(cells[3]->transform()->position().x, cells[0]->transform()->position().x, 1e-3);
  EXPECT_NEAR(cells[0]->transform()->position().y - cells[3]->transform()->position().y, 110, 1e-3);
  EXPECT_NEAR(cells[1]->transform()->position().x - cells[0]->transform()->position().x, 110, 1e-3);
}

TEST_F(UiTest, LayoutFollowsLayoutComponentsAddedAndDestroyedAfterTheFirstPass) {
  GameObject* list = Box(root, "List", {0, 0}, {300, 40});
  std::vector<GameObject*> items;
  for (int i = 0; i < 2; ++i) items.push_back(Box(list, "Item" + std::to_string(i), {0, 0}, {100, 50}));
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(RectTransform::Of(list)->size().y, 40, 1e-3);  // nothing arranges it yet

  list->AddComponent<VerticalLayoutGroup>()->spacing = 10;
  auto* fitter = list->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(RectTransform::Of(list)->size().y, 50 + 10 + 50, 1e-3);

  // Destruction is deferred, so the fitter still works until a frame has run.
  GameObject::Destroy(fitter);
  eng.StepFrames(1);  // the fitter goes at the frame's safe point
  // The fitted height stays behind when the fitter goes, so the test sets 40 itself. A fitter
  // still alive would turn it back into 110 at the next update.
  RectTransform::Of(list)->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(RectTransform::Of(list)->size().y, 40, 1e-3);  // no longer fitted
}

TEST_F(UiTest, TextPreferredSizeAndDrawCommands) {
  auto* t = Box(root, "Label", {0, 0}, {100, 50})->AddComponent<Text>();
  t->SetFontSize(20);
  t->SetText("ab 中文");
  // The two letters and the space take half the font size each, the Chinese characters the full
  // size: 30 + 40 = 70.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 20 * 0.5f * 3 + 20 * 2);
  t->SetText("中文中文中文");  // 120 wide: wraps to two lines in 100
  // Five wide characters fill the 100 units, so the sixth wraps. A line is 25 high at font size
  // 20.
  EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * 25);
  t->SetColor(Color::red());
  DrawList dl = BuildDrawList();
  int texts = 0;
  for (auto& c : dl.passes.back().cmds)
    if (c.kind == DrawCmd::Kind::Text) {
      ++texts;
      EXPECT_EQ(c.color, Color::red());
      EXPECT_FLOAT_EQ(c.size, 20);
    }
  EXPECT_EQ(texts, 2);  // one run per line
  t->gameObject()->SetActive(false);
  texts = 0;
  DrawList hidden = BuildDrawList();
  for (auto& c : hidden.passes.back().cmds) texts += c.kind == DrawCmd::Kind::Text;
  EXPECT_EQ(texts, 0);
}

// An outlined label draws its ring of eight copies first, in the outline colour faded with the
// text and its drawing alpha, then the glyphs on top.
TEST_F(UiTest, AnOutlinedTextDrawsItsRingUnderTheGlyphs) {
  auto* t = Box(root, "Label", {0, 0}, {200, 50})->AddComponent<Text>();
  t->SetFontSize(20);
  t->SetText("42");
  t->SetColor({1, 1, 1, 0.5f});
  t->SetOutline(3, {0, 0, 0, 0.8f});
  // This alpha multiplies both colours on top of the text's own alpha. The glyphs end at 0.5 * 0.5
  // = 0.25 and the ring at 0.8 * 0.5 * 0.5 = 0.2.
  t->SetCanvasAlpha(0.5f);
  DrawList dl = BuildDrawList();
  std::vector<DrawCmd> runs;
  for (auto& c : dl.passes.back().cmds)
    if (c.kind == DrawCmd::Kind::Text) runs.push_back(c);
  // Eight copies plus the glyphs. The check is fatal because runs.back() needs a non-empty list.
  ASSERT_EQ(runs.size(), 9u);
  const DrawCmd& glyphs = runs.back();
  EXPECT_EQ(glyphs.color, Color(1, 1, 1, 0.25f));
  for (size_t i = 0; i + 1 < runs.size(); ++i) {
    EXPECT_EQ(runs[i].color, Color(0, 0, 0, 0.8f * 0.5f * 0.5f)) << i;
    // Only the distance from the glyphs is checked, so the order in which the ring is walked does
    // not matter.
    const Vector2 d = runs[i].origin - glyphs.origin;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 3, 1e-3) << i;
  }
}
