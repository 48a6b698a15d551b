// The widget demo template, instantiated headless and operated through the screen driver.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/audio.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/text_layout.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Reads a template below the content directory and parses it under its key. A file that cannot be
// opened yields empty text, so the problem shows up in what Parse returns rather than here.
std::shared_ptr<const ObjectTemplate> Load(const std::string& key) {
  std::ifstream in(std::string(QO_CONTENT_DIR) + "/" + key);
  std::stringstream ss;
  ss << in.rdbuf();
  return ObjectTemplate::Parse(ss.str(), key);
}

// Gives each test a fresh engine and its own instance of the demo. The engine is declared before
// the driver because members are built in that order and the driver is constructed from it.
class DemoTest : public ::testing::Test {
 protected:
  Engine eng;
  ScreenDriver screen{eng};
  GameObject* demo = nullptr;
  GameObject* ui = nullptr;
  // The screen size is set before the template is instantiated, so the widgets are laid out for
  // 540x960 from the start. A failed ASSERT here makes the framework skip the test body, so the
  // tests can use demo and ui without checking them.
  void SetUp() override {
    screen.SetScreenSize(540, 960);
    auto t = Load("Assets/Resource/Demo/WidgetDemo.prefab");
    ASSERT_TRUE(t);
    demo = t->Instantiate(nullptr);
    ASSERT_TRUE(demo);
    ui = screen.Find(demo, "UIRoot/Safe");
    ASSERT_TRUE(ui);
    // One frame runs before the test body, so the tests see widgets that have already been updated
    // once.
    screen.Frames(1);
  }
};

}  // namespace

// A bound name is "m_", then the object's name, then the component type: StartButton with a Button
// gives m_StartButtonButton. The parent's name may go in front, as in m_HpBarFillImage for
// HpBar/Fill, to tell objects of the same name apart.
TEST_F(DemoTest, FieldsAreFoundByTheirBoundNames) {
  auto* start = screen.Field<Button>(ui, "m_StartButtonButton");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->gameObject()->name(), "StartButton");
  EXPECT_EQ(screen.Field(ui, "m_HpBarFillImage")->gameObject()->path(), "WidgetDemo/UIRoot/Safe/HpBar/Fill");
  // Both the health bar and the charge ring have a child named Fill, so the short name is
  // ambiguous. It resolves to the health bar's.
  EXPECT_EQ(screen.Field(ui, "m_FillImage"), screen.Field(ui, "m_HpBarFillImage"));  // first in the tree
  EXPECT_EQ(screen.Field(ui, "m_ChargeFillImage")->gameObject()->parent()->name(), "Charge");
  EXPECT_EQ(screen.TextOf(screen.Field(ui, "m_StartButtonTextText")), "开始游戏 Start");
  // A name that matches nothing yields null and does not fail the test by itself. The next check
  // shows that the prefix is required: without it even an existing widget is not found.
  EXPECT_EQ(screen.Field(ui, "m_NoSuchThingButton"), nullptr);
  EXPECT_EQ(screen.Field(ui, "StartButtonButton"), nullptr);
}

// These expected values repeat what the template holds, so an edit to the demo template has to be
// matched here.
TEST_F(DemoTest, WidgetsReadTheirTemplateFields) {
  EXPECT_FLOAT_EQ(screen.Fill(screen.Field(ui, "m_HpBarFillImage")), 0.72f);
  EXPECT_FLOAT_EQ(screen.Fill(screen.Field(ui, "m_ChargeFillImage")), 0.65f);
  EXPECT_EQ(screen.SpriteKey(screen.Field(ui, "m_StartButtonImage")), "Assets/Resource/Demo/Sprites/button.svg");
  EXPECT_EQ(screen.ColorOf(screen.Field(ui, "m_HpBarFillImage")), Color::FromBytes(0x3B, 0xE0, 0x7A));
  auto* slider = screen.Field<Slider>(ui, "m_SensitivitySlider");
  ASSERT_TRUE(slider);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_TRUE(slider->fillRect());
  auto* sprite = screen.Find(demo, "World/Ship")->GetComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->sprite()->texture_width, 128);
  EXPECT_EQ(screen.Find(demo, "World/Ship")->GetComponent<Animator>()->currentStateName(), "Hover");
  EXPECT_TRUE(screen.Find(demo, "World/Trail")->GetComponent<ParticleSystem>()->isPlaying());
  auto* sound = screen.Find(demo, "World/Sound")->GetComponent<AudioSource>();
  ASSERT_TRUE(sound->clip());
  EXPECT_NEAR(sound->clip()->length, 0.25f, 1e-3);
  EXPECT_EQ(Camera::main()->gameObject()->name(), "Main Camera");
}

TEST_F(DemoTest, ButtonsTogglesAndInputsAnswerTheFinger) {
  int starts = 0;
  screen.Field<Button>(ui, "m_StartButtonButton")->onClick.AddListener([&] { ++starts; });
  // The bound name leads to the label, and its parent is the button object. The click is thus
  // aimed at an object rather than at a component.
  EXPECT_TRUE(screen.Click(screen.Field(ui, "m_StartButtonTextText")->gameObject()->parent()));
  EXPECT_EQ(starts, 1);
  auto* music = screen.Field<Toggle>(ui, "m_MusicToggle");
  auto* sound = screen.Field<Toggle>(ui, "m_SoundToggle");
  EXPECT_TRUE(music->isOn());
  // Switching the sound on also switches the music off, although nobody touched that toggle: the
  // two exclude each other.
  EXPECT_TRUE(screen.Click(sound));
  EXPECT_FALSE(music->isOn());
  EXPECT_TRUE(sound->isOn());
  auto* name = screen.Field<InputField>(ui, "m_NameInputInputField");
  EXPECT_TRUE(screen.SetInputText(name, "飞行员Ace_0123456789"));
  // The limit counts characters, not bytes: 3 Chinese characters, "Ace", "_" and five digits make
  // 12, while they take 18 bytes in UTF-8.
  EXPECT_EQ(name->text(), "飞行员Ace_01234");  // 12 characters at most
  // The visible label must show the shortened text, not the one that was typed.
  EXPECT_EQ(screen.TextOf(screen.Field(ui, "m_NameInputTextText")), name->text());
}

TEST_F(DemoTest, ScrollViewContentFitsItsItemsAndScrolls) {
  auto* scroll = screen.Field<ScrollRect>(ui, "m_ScrollViewScrollRect");
  ASSERT_TRUE(scroll);
  // Eight items of 70, seven gaps of 8 and 20 of padding: 560 + 56 + 20 = 636.
  EXPECT_NEAR(scroll->content()->size().y, 8 * 70 + 7 * 8 + 20, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
  // Normalized position 1 is the top of the content and 0 the bottom.
  scroll->SetVerticalNormalizedPosition(0);
  screen.Frames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);
  // Items below the viewport cannot be tapped through the mask.
  auto* item8 = screen.Find(ui, "ScrollView/Content/Item8");
  // Goes back to the top, which leaves the last item below the visible part. Without this the item
  // would be in view and could rightly be hit.
  scroll->SetVerticalNormalizedPosition(1);
  screen.Frames(1);
  EventSystem& es = EventSystem::current();
  Vector3 c[4];
  RectTransform::Of(item8)->GetWorldCorners(c);
  // Corners 0 and 2 are diagonal opposites, so their mean is the item's centre.
  GameObject* hit = es.RaycastTop({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  // Whatever else lies at that point may be hit, or nothing at all; only the masked item must not
  // be.
  EXPECT_NE(hit, item8);
}

TEST_F(DemoTest, DrawListHoldsChineseTextSpritesAndTheRenderTexturePass) {
  DrawList list = BuildDrawList();
  ASSERT_EQ(list.passes.size(), 2u);  // the preview camera's texture, then the screen
  // The screen's pass is the last one, after the textures it may sample.
  const DrawPass& screen_pass = list.passes.back();
  bool chinese = false, english = false, ship = false, preview = false;
  // Each flag is set by any command that matches, so the test does not depend on the order or
  // number of commands.
  for (auto& cmd : screen_pass.cmds) {
    if (cmd.kind == DrawCmd::Kind::Text) {
      for (char32_t ch : DecodeUtf8(cmd.text)) chinese |= IsWideChar(ch);
      english |= cmd.text.find("Quell Orbits") != std::string::npos;
    }
    ship |= cmd.texture.key == "Assets/Resource/Demo/Sprites/ship.svg";
    // Ties the two passes together: some screen command has to sample the very target that the
    // first pass draws into.
    preview |= cmd.texture.render_target == list.passes[0].target;
  }
  EXPECT_TRUE(chinese);
  EXPECT_TRUE(english);
  EXPECT_TRUE(ship);
  EXPECT_TRUE(preview);
}

// The text is well-formed JSON, so Parse accepts it. The unknown fill method is noticed only when
// the template is instantiated, which then returns null instead of a half-built object.
TEST(TemplateFields, BadWidgetFieldsFailTheTemplateWithAReason) {
  Engine eng;
  // Has to exist before Instantiate runs, so that it catches the message. The message must contain
  // the offending value.
  LogCapture logs;
  const char* text = R"({"name": "Bad", "components": [
      {"$type": "RectTransform"}, {"$type": "Image", "fillMethod": "Spiral"}]})";
  auto t = ObjectTemplate::Parse(text, "Test/Bad.prefab");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Instantiate(nullptr), nullptr);
  EXPECT_TRUE(logs.Contains("Spiral"));
}
