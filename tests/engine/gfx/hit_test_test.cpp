/*
 * Checks which UI object receives a tap and what a press and release turn into. The fixture
 * supplies the root canvas and helpers that build buttons and images, and At turns canvas
 * coordinates measured from the centre into a screen point. A tap finds the topmost graphic under
 * it and then climbs the parents to a handler. Some tests drive this through the screen driver,
 * others call the EventSystem directly.
 */
#include "ui_fixture.h"

using namespace engine;

// Back spans x -100 to 100 and Front x -50 to 150. A tap at 25 is inside both, one at 140 inside
// Front alone.
TEST_F(UiTest, TopmostSiblingTakesTheTapAndSiblingOrderIsDrawOrder) {
  int back = 0, front = 0;
  Button* b1 = MakeButton(root, "Back", {0, 0}, {200, 200}, &back);
  Button* b2 = MakeButton(root, "Front", {50, 0}, {200, 200}, &front);
  screen.Tap(At({25, 0}));  // inside both: the later sibling is drawn on top
  EXPECT_EQ(back, 0);
  EXPECT_EQ(front, 1);
  // Reordering the siblings changes who is on top without moving anything, so the same tap now
  // goes to Back.
  b1->transform()->SetAsLastSibling();
  screen.Tap(At({25, 0}));
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 1);
  screen.Tap(At({140, 0}));  // only the front-most right part of b2
  EXPECT_EQ(front, 2);
  screen.Tap(At({400, 400}));  // nothing there
  EXPECT_EQ(back + front, 3);
  (void)b2;
}

TEST_F(UiTest, ChildrenDrawOverParentsAndTheirTapsClimbToTheHandler) {
  int clicks = 0;
  Button* b = MakeButton(root, "Button", {0, 0}, {300, 100}, &clicks);
  auto* label = Box(b->gameObject(), "Text", {0, 0}, {300, 100})->AddComponent<Text>();
  label->SetText("OK");
  // The ray ends at the label, not at the button, since the label covers it. The click below still
  // reaches the button because the label has no handler of its own.
  EXPECT_EQ(EventSystem::current().RaycastTop(At({0, 0})), label->gameObject());
  EXPECT_TRUE(screen.Click(b));
  EXPECT_EQ(clicks, 1);
}

// The canvas order is compared before anything within a canvas, so creating a button later does
// not lift it above a higher canvas.
TEST_F(UiTest, LaterCanvasSortingOrderIsOnTop) {
  int low = 0, high = 0;
  GameObject* top = MakeCanvas("Top", 5);
  MakeButton(top, "High", {0, 0}, {100, 100}, &high);
  MakeButton(root, "Low", {0, 0}, {100, 100}, &low);  // created later, but its canvas is below
  screen.Tap(At({0, 0}));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
}

TEST_F(UiTest, NonRaycastGraphicsAreTransparentToTaps) {
  int clicks = 0;
  MakeButton(root, "Button", {0, 0}, {200, 200}, &clicks);
  // The cover has no handler, yet it still stops the tap. It is a sibling of the button, so
  // climbing from it to its parents never reaches the button.
  Image* cover = MakeImage(root, "Cover", {0, 0}, {400, 400});
  screen.Tap(At({0, 0}));
  EXPECT_EQ(clicks, 0);  // the cover swallows it
  cover->SetRaycastTarget(false);
  screen.Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
}

// The viewport spans y -100 to 100, so only the strip from 50 to 100 of the item can be hit. 75
// lies in the strip; 200 lies in the item but outside the mask.
TEST_F(UiTest, RectMaskClipsHitsOutsideItsRectangle) {
  int clicks = 0;
  GameObject* view = Box(root, "Viewport", {0, 0}, {200, 200});
  view->AddComponent<RectMask2D>();
  MakeButton(view, "Item", {0, 150}, {200, 200}, &clicks);  // spans y 50..250 of the view's 100
  screen.Tap(At({0, 75}));
  EXPECT_EQ(clicks, 1);
  screen.Tap(At({0, 200}));  // drawn outside the mask: clipped
  EXPECT_EQ(clicks, 1);
}

// One combination of switches, and whether the button should react to it.
struct InteractableCase {
  const char* name;
  bool parentActive, selfActive, componentEnabled, interactable;
  bool clicked;
};

// Test labels show the case, not its bytes.
[[maybe_unused]] void PrintTo(const InteractableCase& c, std::ostream* os) { *os << c.name; }

class InteractableRules : public UiTest, public ::testing::WithParamInterface<InteractableCase> {};

// All four switches have to be on. Click must also report the outcome: it returns true only when
// the button really reacted.
TEST_P(InteractableRules, ClickActsOnlyOnActiveEnabledInteractableButtons) {
  const auto& c = GetParam();
  int clicks = 0;
  GameObject* panel = Box(root, "Panel", {0, 0}, {500, 500});
  Button* b = MakeButton(panel, "Button", {0, 0}, {200, 100}, &clicks);
  b->SetInteractable(c.interactable);
  b->SetEnabled(c.componentEnabled);
  b->gameObject()->SetActive(c.selfActive);
  panel->SetActive(c.parentActive);
  EXPECT_EQ(screen.Click(b), c.clicked);
  EXPECT_EQ(clicks, c.clicked ? 1 : 0);
  b->Press();  // code pressing it follows the same rule
  // The count is a running total: one from the click and one from Press, or none from either.
  EXPECT_EQ(clicks, c.clicked ? 2 : 0);
}

// Every case after the first turns exactly one switch off, so a failure names the rule that broke.
// The last argument builds test names from the case names, which must therefore stay unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Buttons, InteractableRules,
    ::testing::Values(InteractableCase{"Normal", true, true, true, true, true},
                      InteractableCase{"ParentInactive", false, true, true, true, false},
                      InteractableCase{"SelfInactive", true, false, true, true, false},
                      InteractableCase{"Disabled", true, true, false, true, false},
                      InteractableCase{"NotInteractable", true, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The two ways to turn a button off differ for whatever lies behind it. A button that is not
// interactable is still the handler and uses up the tap; a disabled one is skipped in the climb.
TEST_F(UiTest, NotInteractableButtonSwallowsTheTapButDisabledOnePassesItUp) {
  int outer = 0, inner = 0;
  Button* parent = MakeButton(root, "Outer", {0, 0}, {400, 400}, &outer);
  Button* child = MakeButton(parent->gameObject(), "Inner", {0, 0}, {100, 100}, &inner);
  child->SetInteractable(false);
  screen.Tap(At({0, 0}));
  EXPECT_EQ(outer, 0);
  EXPECT_EQ(inner, 0);
  child->SetInteractable(true);
  child->SetEnabled(false);  // no longer a handler: the parent takes it
  screen.Tap(At({0, 0}));
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 0);
}

// A click needs the press and the release on the same button. A cancelled release counts as no
// click even when it happens right on it.
TEST_F(UiTest, ReleaseOutsideThePressedButtonIsNoClick) {
  int clicks = 0;
  MakeButton(root, "Button", {0, 0}, {200, 200}, &clicks);
  EventSystem& es = EventSystem::current();
  es.PointerPress(1, At({0, 0}));
  es.PointerRelease(1, At({500, 500}));
  EXPECT_EQ(clicks, 0);
  es.PointerPress(1, At({0, 0}));
  es.PointerRelease(1, At({0, 0}), /*cancelled=*/true);
  EXPECT_EQ(clicks, 0);
}

// Only the listener added after the removal may run, so the old one leaves no trace and the list
// stays usable.
TEST_F(UiTest, ClickListReplacedByRemoveAllThenAdd) {
  std::vector<int> calls;
  Button* b = MakeButton(root, "Button", {0, 0}, {200, 200}, nullptr);
  b->onClick.AddListener([&] { calls.push_back(1); });
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener([&] { calls.push_back(2); });
  screen.Click(b);
  EXPECT_EQ(calls, std::vector<int>{2});
}

// Down and up arrive before any frame has run. The first frame delivers only the press, so pointer
// 0 is still over the button and no click has happened; the second delivers the release and with
// it the click.
TEST_F(UiTest, TouchesThroughTheFrameReachTheUi) {
  int clicks = 0;
  MakeButton(root, "Button", {0, 0}, {200, 200}, &clicks);
  screen.TouchDown(0, At({0, 0}));
  screen.TouchUp(0, At({0, 0}));  // same frame: released in the next one
  screen.Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(0));
  screen.Frames(1);
  EXPECT_EQ(clicks, 1);
}

// The trigger hears the press and the release separately. Checking after the press shows that the
// up event does not come early.
TEST_F(UiTest, PointerDownAndUpTriggers) {
  std::vector<std::string> seen;
  Image* img = MakeImage(root, "Hold", {0, 0}, {100, 100});
  auto* trig = img->gameObject()->AddComponent<EventTrigger>();
  trig->AddListener(EventTrigger::EventTriggerType::PointerDown, [&](PointerEventData&) { seen.push_back("down"); });
  trig->AddListener(EventTrigger::EventTriggerType::PointerUp, [&](PointerEventData&) { seen.push_back("up"); });
  EXPECT_TRUE(screen.PointerDown(img->gameObject()));
  EXPECT_EQ(seen, std::vector<std::string>{"down"});
  screen.PointerUp(img->gameObject());
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}
