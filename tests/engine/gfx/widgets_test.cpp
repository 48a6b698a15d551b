/*
 * Drives toggles, sliders, input fields and scroll views on the fixture's headless canvas, both
 * through their setters and through the screen driver's clicks, taps and drags. Listeners record
 * each notification, so the tests can tell a change of state from a handler call. Input queued by
 * hand is followed by screen.Frames before the widget is checked.
 */
#include "ui_fixture.h"

using namespace engine;

namespace {

// Keeps a group, its toggles and their recorded calls together; toggles[i] and calls[i] belong to
// the same toggle.
struct ToggleSet {
  ToggleGroup* group;
  std::vector<Toggle*> toggles;
  std::vector<std::vector<bool>> calls;  // per toggle, the values its handler saw
};

}  // namespace

class ToggleGroupTest : public UiTest {
 protected:
  // Builds n toggles in one group, all off, without running a frame. Centres are 200 apart
  // starting at -200 and images are 150 wide, so neighbours leave a gap of 50 and a click lands on
  // one toggle only.
  ToggleSet Make(int n, bool allowSwitchOff) {
    ToggleSet s;
    GameObject* g = Box(root, "Group", {0, 0}, {600, 200});
    s.group = g->AddComponent<ToggleGroup>();
    s.group->allowSwitchOff = allowSwitchOff;
    s.calls.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      Image* img = MakeImage(g, "T" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {150, 150});
      auto* t = img->gameObject()->AddComponent<Toggle>();
      t->SetGroup(s.group);
      t->onValueChanged.AddListener([&s, i](bool on) { s.calls[static_cast<size_t>(i)].push_back(on); });
      s.toggles.push_back(t);
    }
    return s;
  }
  static std::vector<bool> States(const ToggleSet& s) {
    std::vector<bool> out;
    for (auto* t : s.toggles) out.push_back(t->isOn());
    return out;
  }
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOffAndHandlersRunOnlyOnChange) {
  ToggleSet s = Make(3, false);
  s.toggles[0]->SetIsOn(true);
  EXPECT_EQ(States(s), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(s.calls[0], std::vector<bool>{true});
  // The click turns toggle 2 on, and the group turns toggle 0 off, whose handler then has seen
  // true and false. Toggle 1 was off throughout, so its handler must not run.
  screen.Click(s.toggles[2]);
  EXPECT_EQ(States(s), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(s.calls[0], (std::vector<bool>{true, false}));
  EXPECT_EQ(s.calls[2], std::vector<bool>{true});
  EXPECT_TRUE(s.calls[1].empty());
  s.toggles[2]->SetIsOn(true);  // no change: no handler
  EXPECT_EQ(s.calls[2], std::vector<bool>{true});
}

TEST_F(ToggleGroupTest, WithoutSwitchOffTheLastOneOnStaysOnSilently) {
  ToggleSet s = Make(2, false);
  s.toggles[1]->SetIsOn(true);
  // Drops the call from switching on, so the empty check below covers only the two attempts to
  // switch off, one by click and one by setter.
  s.calls.assign(2, {});
  screen.Click(s.toggles[1]);
  s.toggles[1]->SetIsOn(false);
  EXPECT_EQ(States(s), (std::vector<bool>{false, true}));
  EXPECT_TRUE(s.calls[1].empty());
}

TEST_F(ToggleGroupTest, WithSwitchOffAllMayBeOff) {
  ToggleSet s = Make(2, true);
  s.toggles[0]->SetIsOn(true);
  // Clicking the toggle that is on switches it off, and no other toggle takes its place.
  screen.Click(s.toggles[0]);
  EXPECT_EQ(States(s), (std::vector<bool>{false, false}));
  EXPECT_EQ(s.calls[0], (std::vector<bool>{true, false}));
}

TEST_F(ToggleGroupTest, WithoutNotifyAndNotInteractable) {
  ToggleSet s = Make(2, false);
  s.toggles[0]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(s.calls[0].empty());
  s.toggles[1]->SetInteractable(false);
  // The driver reports false for a toggle that can't be used, and the group's state stays as it
  // was.
  EXPECT_FALSE(screen.Click(s.toggles[1]));
  EXPECT_FALSE(screen.SetToggle(s.toggles[1], true));
  EXPECT_EQ(States(s), (std::vector<bool>{true, false}));
}

TEST_F(ToggleGroupTest, StartTurnsTheFirstOnWhenNoneIsAndCheckMarkFollows) {
  ToggleSet s = Make(2, false);
  Image* mark = MakeImage(s.toggles[1]->gameObject(), "Check", {0, 0}, {50, 50});
  // Attaching the mark applies the toggle's current state at once: toggle 1 is off, so the mark is
  // hidden before a frame has run.
  s.toggles[1]->SetGraphic(mark);
  EXPECT_EQ(mark->canvasAlpha(), 0.0f);
  screen.Frames(1);
  EXPECT_EQ(States(s), (std::vector<bool>{true, false}));
  screen.Click(s.toggles[1]);
  EXPECT_EQ(mark->canvasAlpha(), 1.0f);
}

TEST_F(UiTest, SliderClampsRoundsAndNotifiesOnChange) {
  GameObject* go = Box(root, "Slider", {0, 0}, {400, 40});
  auto* slider = go->AddComponent<Slider>();
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The range has to be widened first, or 4.4 would be clamped. Of the three calls after it, the
  // repeated 4.4 is silent and 25 is reported as the clamped 10.
  slider->SetMaxValue(10);
  slider->SetValue(4.4f);
  slider->SetValue(4.4f);
  slider->SetValue(25);
  EXPECT_EQ(seen, (std::vector<float>{4.4f, 10.0f}));
  slider->SetWholeNumbers(true);
  // 2.6 rounds to 3, and 3 of 10 is 0.3 normalized. The silent set to 5 below leaves 3 as the last
  // value the listener saw.
  slider->SetValue(2.6f);
  EXPECT_EQ(slider->value(), 3.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
  slider->SetValueWithoutNotify(5);
  EXPECT_EQ(seen.back(), 3.0f);
}

TEST_F(UiTest, SliderFollowsTheFingerAndMovesItsFill) {
  GameObject* go = Box(root, "Slider", {0, 0}, {400, 40});
  go->AddComponent<Image>();
  GameObject* area = Box(go, "Fill Area", {0, 0}, {400, 40});
  Image* fill = MakeImage(area, "Fill", {0, 0}, {0, 0});
  auto* slider = go->AddComponent<Slider>();
  // Both anchors start at the left edge, giving the fill no width; the slider then widens it by
  // moving anchorMax.x to the normalized value.
  RectTransform::Of(fill->gameObject())->SetAnchors({0, 0}, {0, 1});
  slider->SetFillRect(RectTransform::Of(fill->gameObject()));
  // The slider spans -200 to 200 around the centre, so x = 100 is (100 + 200) / 400 = 0.75.
  screen.Tap(At({100, 0}));  // three quarters along
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
  EXPECT_NEAR(RectTransform::Of(fill->gameObject())->anchorMax().x, 0.75f, 1e-4);
  EXPECT_TRUE(screen.SetSlider(slider, 0.25f));
  EXPECT_EQ(slider->value(), 0.25f);
  go->SetActive(false);
  EXPECT_FALSE(screen.SetSlider(slider, 1));
}

TEST_F(UiTest, InputFieldTakesTypedTextWhileFocusedWithinItsLimit) {
  Image* bg = MakeImage(root, "Name", {0, 0}, {400, 80});
  auto* label = Box(bg->gameObject(), "Text", {0, 0}, {400, 80})->AddComponent<Text>();
  auto* hint = Box(bg->gameObject(), "Placeholder", {0, 0}, {400, 80})->AddComponent<Text>();
  auto* field = bg->gameObject()->AddComponent<InputField>();
  field->SetTextComponent(label);
  field->SetPlaceholder(hint);
  // The limit counts characters, not bytes: "测试x" is three characters in seven bytes, so of "yz"
  // only the 'y' still fits.
  field->SetCharacterLimit(4);
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  EXPECT_TRUE(hint->enabled());

  auto& input = GfxWorld::Get().input;
  // Text typed without focus is dropped, not kept for later: "ab" doesn't appear once the field is
  // focused.
  input.TextInput("ab");
  screen.Frames(1);
  EXPECT_EQ(field->text(), "");  // not focused yet
  screen.Click(bg);
  EXPECT_TRUE(field->isFocused());
  input.TextInput("测试x");
  screen.Frames(1);
  input.TextInput("yz");
  screen.Frames(1);
  EXPECT_EQ(field->text(), "测试xy");
  input.KeyDown(KeyCode::Backspace);
  screen.Frames(1);
  EXPECT_EQ(field->text(), "测试x");
  EXPECT_EQ(label->text(), "测试x");
  EXPECT_FALSE(hint->enabled());
  screen.Tap(At({0, 500}));  // elsewhere: focus lost, editing ends
  EXPECT_FALSE(field->isFocused());
  // One call for each frame that changed the text: the first typing, the 'y' that fitted, and the
  // backspace. onEndEdit runs once, with the final text.
  EXPECT_EQ(changes, (std::vector<std::string>{"测试x", "测试xy", "测试x"}));
  EXPECT_EQ(ends, std::vector<std::string>{"测试x"});
  EXPECT_TRUE(screen.SetInputText(field, "name"));
  EXPECT_EQ(field->text(), "name");
}

TEST_F(UiTest, ScrollViewDragsClampsAndReportsNormalizedPosition) {
  GameObject* view = Box(root, "Scroll View", {0, 0}, {400, 400});
  view->AddComponent<Image>();
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Box(view, "Content", {0, 0}, {400, 1200});
  auto* crt = RectTransform::Of(content);
  // Anchored to the view's top edge with the pivot at its own top, the content has
  // anchoredPosition.y equal to the distance scrolled. With stretched anchors, a size delta of 0
  // in x means the view's width.
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, 1200});
  crt->SetAnchoredPosition({0, 0});
  scroll->SetContent(crt);
  int clicks = 0;
  MakeButton(content, "Item", {0, -100}, {400, 200}, &clicks);

  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);  // at the top
  // The scroll range is 1200 - 400 = 800. Normalized 1 is the top and 0 the bottom, so 0 gives y =
  // 800 and 0.5 gives 400.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(crt->anchoredPosition().y, 800.0f, 1e-3);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(crt->anchoredPosition().y, 400.0f, 1e-3);
  scroll->SetVerticalNormalizedPosition(1);

  screen.Drag(At({0, -100}), At({0, 100}));  // content follows the finger up
  EXPECT_NEAR(crt->anchoredPosition().y, 200.0f, 1e-3);
  EXPECT_EQ(clicks, 0);  // a drag is not a click
  // This drag of 1650 starts from 200 and would reach 1850, far past the end of the range.
  screen.Drag(At({0, -150}), At({0, 1500}));
  EXPECT_NEAR(crt->anchoredPosition().y, 800.0f, 1e-3);  // clamped at the bottom end
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);
}
