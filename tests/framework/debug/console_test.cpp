// The debug overlay over its authored template: the frame-rate counter, the log capture and
// status light, the two console pages, the log rows and the stack trace cut into pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gfx/events.h"
#include "engine/gfx/gfx_components.h"
#include "engine/gfx/widgets.h"
#include "framework/debug/debug_component.h"
#include "support/screen_driver.h"

namespace {

TEST(FpsCounter, RateOverTheIntervalOfRealTime) {
  FpsCounter fps(0.5f);
  // The first argument is the scaled time and the second the real time. One frame in 0.125 s gives
  // 1 / 0.125 = 8.
  fps.Update(100.0f, 0.125f);
  EXPECT_FLOAT_EQ(fps.currentFps(), 8.0f) << "the first frame opens the count at once";
  fps.Update(100.0f, 0.25f);
  fps.Update(100.0f, 0.0625f);
  EXPECT_FLOAT_EQ(fps.currentFps(), 8.0f) << "not before the interval is over";
  // The 0.125 s of the first frame counts towards the interval: with 0.25 + 0.0625 + 0.0625 it
  // fills 0.5 s. The rate is then taken over the three new frames, 3 / 0.375 = 8. Had the first
  // frame started a full interval, it would close two frames later with 5 / 0.5 = 10, and the next
  // check would fail.
  fps.Update(100.0f, 0.0625f);
  EXPECT_FLOAT_EQ(fps.currentFps(), 3.0f / 0.375f);
  // Seven frames make 0.4375 s, still inside the interval. The eighth reaches 0.5 s and gives 8 /
  // 0.5 = 16. The steps are exact binary fractions, so no rounding moves the boundary.
  for (int i = 0; i < 7; ++i) fps.Update(0.0f, 0.0625f);
  EXPECT_FLOAT_EQ(fps.currentFps(), 8.0f);
  fps.Update(0.0f, 0.0625f);
  EXPECT_FLOAT_EQ(fps.currentFps(), 16.0f) << "the scaled time plays no part";
}

TEST(FpsCounter, AnIntervalOfZeroIsRefused) {
  // The capture must exist before the counter, because the constructor itself logs the error.
  engine::LogCapture log;
  FpsCounter fps(0.0f);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Update interval is invalid."));
  EXPECT_FLOAT_EQ(fps.updateInterval(), 0.0f);
  EXPECT_FLOAT_EQ(fps.currentFps(), 0.0f);
}

TEST(StackTracePieces, LongTextsAreCutEveryTenThousandCharacters) {
  struct Case {
    size_t length;
    std::vector<size_t> pieces;
  };
  // An exact multiple leaves no empty piece at the end: 10,000 characters give one piece. The
  // empty text still gives one piece, of length zero, and not an empty list.
  const Case cases[] = {{25000, {10000, 10000, 5000}}, {10000, {10000}}, {10001, {10000, 1}}, {0, {0}}, {7, {7}}};
  for (const Case& c : cases) {
    std::vector<size_t> sizes;
    for (const auto& p : Console::SplitStackTrace(std::string(c.length, 'x'))) sizes.push_back(p.size());
    EXPECT_EQ(sizes, c.pieces) << c.length;
  }
  // Characters, not bytes: a Chinese text is never cut inside a character.
  std::string han;
  // The character takes three bytes in UTF-8, so the first piece of 10,000 characters holds 30,000
  // bytes and the last character is left for the second.
  for (int i = 0; i < 10001; ++i) han += "栈";
  const auto pieces = Console::SplitStackTrace(han);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].size(), 30000u);
  EXPECT_EQ(pieces[1], "栈");
}

// Gives each test an engine with a data folder of its own. The list behind Console::initCall() is
// reached without an instance, so it is emptied before and after each test to keep registrations
// from carrying over. Open fills the overlay and console pointers, which the fixture does not own.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    data_ = std::filesystem::temp_directory_path() / ("qo_debug_" + std::to_string(rd()));
    // Set before the engine is created, so that it starts with this folder already in place.
    engine::Application::SetPersistentDataPath(data_.string());
    eng.emplace();
    engine::RegisterGfxComponents();
    Console::initCall().clear();
  }
  void TearDown() override {
    Console::initCall().clear();
    // The engine goes while its data path is still set, and the folder is deleted last. The
    // error_code overload reports a failed removal through ec instead of throwing.
    eng.reset();
    engine::Application::SetPersistentDataPath("");
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
  void Open() {
    ScreenDriver(*eng).SetScreenSize(1080, 1920);
    engine::AssetHandle h = engine::Assets::Get().Instantiate(DebugComponent::kTemplateKey, nullptr);
    // The template may need some frames to load. The limit of five turns a load that never ends
    // into a failed assertion instead of a hang.
    for (int i = 0; i < 5 && !h.IsDone(); ++i) eng->StepFrames(1);
    ASSERT_NE(h.instance(), nullptr);
    overlay = h.instance()->GetComponent<DebugComponent>();
    ASSERT_NE(overlay, nullptr);
    console = overlay->Console.get();
    ASSERT_NE(console, nullptr);
    eng->StepFrames(1);
    ASSERT_TRUE(ScreenDriver(*eng).Click(overlay->foldButton())) << "the console unfolds";
    eng->StepFrames(1);
  }
  // The settings button labelled `label`.
  engine::Button* SettingsButton(const std::string& label) {
    // The argument true takes in inactive buttons as well, so a button is found while the settings
    // page is still hidden.
    for (auto* b : console->SettingScrollRect->content()->gameObject()->GetComponentsInChildren<engine::Button>(true))
      if (ScreenDriver(*eng).TextOf(b) == label) return b;
    return nullptr;
  }
  // Collects the pieces of the shown stack trace in child order. Only direct children count, and
  // those without a Text are passed over.
  std::vector<engine::Text*> StackTexts() {
    std::vector<engine::Text*> out;
    engine::Transform* area = console->StackTraceScrollRect->content()->transform();
    for (int i = 0; i < area->childCount(); ++i)
      if (auto* t = area->GetChild(i)->gameObject()->GetComponent<engine::Text>()) out.push_back(t);
    return out;
  }

  std::filesystem::path data_;
  std::optional<engine::Engine> eng;
  DebugComponent* overlay = nullptr;
  Console* console = nullptr;
};

TEST_F(ConsoleTest, PagesAndSettingsButtonsAreBuiltAndTheLogPageOpens) {
  Open();
  // The order is fixed: entry 0 is the log page and entry 1 the settings page. Other tests open
  // the settings through navigation()[1].
  const auto& nav = console->navigation();
  ASSERT_EQ(nav.size(), 2u);
  ScreenDriver screen(*eng);
  EXPECT_EQ(screen.TextOf(nav[0]->transform()->Find("Label")->gameObject()), "日志");
  EXPECT_EQ(screen.TextOf(nav[1]->transform()->Find("Label")->gameObject()), "设置");
  EXPECT_TRUE(nav[0]->isOn());
  EXPECT_TRUE(screen.Active(console->LogScrollView.get()));
  EXPECT_FALSE(screen.Active(console->SettingScrollRect.get()));
  EXPECT_NE(SettingsButton("清除日志"), nullptr);
  EXPECT_NE(SettingsButton("显示UI提示"), nullptr);

  nav[1]->SetIsOn(true);
  EXPECT_TRUE(screen.Active(console->SettingScrollRect.get()));
  EXPECT_FALSE(screen.Active(console->LogScrollView.get())) << "the group switches the log page off";
}

// The console starts folded behind its button: taps elsewhere reach what lies below; the
// button unfolds it and folds it again.
TEST_F(ConsoleTest, StartsFoldedAndTakesNoTapOutsideItsButton) {
  // Open is not used here, since it would already unfold the console.
  ScreenDriver(*eng).SetScreenSize(1080, 1920);
  engine::AssetHandle h = engine::Assets::Get().Instantiate(DebugComponent::kTemplateKey, nullptr);
  for (int i = 0; i < 5 && !h.IsDone(); ++i) eng->StepFrames(1);
  ASSERT_NE(h.instance(), nullptr);
  auto* folded = h.instance()->GetComponent<DebugComponent>();
  eng->StepFrames(1);
  ASSERT_NE(folded->foldButton(), nullptr);
  EXPECT_TRUE(folded->folded());
  engine::EventSystem& es = engine::EventSystem::current();
  // Points spread over the 1080 by 1920 screen, away from the button in the corner near the
  // origin. A null result means that nothing takes the tap there.
  for (engine::Vector2 p : {engine::Vector2{540, 300}, engine::Vector2{540, 960}, engine::Vector2{1000, 1880},
                            engine::Vector2{60, 1880}})
    EXPECT_EQ(es.RaycastTop(p), nullptr) << p.x << ", " << p.y;
  EXPECT_EQ(es.RaycastTop({40, 40}), folded->foldButton()->gameObject());
  ScreenDriver screen(*eng);
  ASSERT_TRUE(screen.Click(folded->foldButton()));
  EXPECT_FALSE(folded->folded());
  EXPECT_NE(es.RaycastTop({540, 300}), nullptr) << "unfolded, the console takes its own rectangle";
  EXPECT_EQ(es.RaycastTop({540, 1500}), nullptr) << "and nothing above it";
  EXPECT_EQ(es.RaycastTop({40, 40}), folded->foldButton()->gameObject()) << "the button stays on top";
  ASSERT_TRUE(screen.Click(folded->foldButton()));
  EXPECT_TRUE(folded->folded());
}

TEST_F(ConsoleTest, CapturedMessagesAndTheStatusLight) {
  Open();
  ScreenDriver screen(*eng);
  // The console may already hold messages from the start of the engine, so the test compares with
  // the count before its own message.
  const size_t before = console->LogItems.size();
  // The message reaches the console within the call: the new item is checked before another frame
  // runs.
  engine::LogError("engine trouble");
  ASSERT_EQ(console->LogItems.size(), before + 1);
  EXPECT_EQ(console->LogItems.back()->Content, "engine trouble");
  EXPECT_EQ(console->LogItems.back()->Type, LogType::Error);
  EXPECT_EQ(overlay->ExecutionStatus->color(), DebugComponent::white) << "showUI is off: the light keeps its colour";
  eng->StepFrames(1);
  EXPECT_FALSE(screen.Active(overlay->m_Fps));
  EXPECT_FALSE(screen.Active(overlay->ExecutionStatus.get()));

  console->navigation()[1]->SetIsOn(true);
  SettingsButton("显示UI提示")->Press();
  EXPECT_TRUE(console->showUI);
  eng->StepFrames(1);
  EXPECT_TRUE(screen.Active(overlay->m_Fps));
  EXPECT_TRUE(screen.Active(overlay->ExecutionStatus.get()));
  engine::LogWarning("careful");
  EXPECT_EQ(overlay->ExecutionStatus->color(), DebugComponent::white);
  engine::LogError("broken");
  EXPECT_EQ(overlay->ExecutionStatus->color(), DebugComponent::red);
  engine::LogInfo("fine again");
  EXPECT_EQ(overlay->ExecutionStatus->color(), DebugComponent::white) << "a later plain message turns it white";
  EXPECT_EQ(console->LogItems.back()->Type, LogType::Log);
  screen.Seconds(1.0f);
  EXPECT_NE(screen.TextOf(overlay->m_Fps).find('.'), std::string::npos) << "one decimal";

  SettingsButton("清除日志")->Press();
  EXPECT_TRUE(console->LogItems.empty());
}

TEST_F(ConsoleTest, LogRowsShowTheTimeAndASelectedRowShowsItsStackTrace) {
  Open();
  // A fixed time makes the prefix of the rows predictable. The fixture does not restore the clock,
  // so the test resets it at its end.
  engine::Clock::SetNow(*engine::DateTime::Make(2026, 7, 1, 8, 9, 10));
  console->LogItems.clear();
  console->Log("first", engine::Clock::Now(), "at A", LogType::Warning);
  console->Log("second", engine::Clock::Now(), std::string(25000, 's'), LogType::Error);
  // Hands the replaced items to the list at once, so the cells can be read without running a
  // frame.
  console->LogScrollView->UpdateData(console->LogItems);
  auto cells = console->LogScrollView->cells();
  ASSERT_EQ(cells.size(), 2u);
  ScreenDriver screen(*eng);
  EXPECT_EQ(screen.TextOf(cells[0]), "[08:09:10] first");
  EXPECT_EQ(cells[0]->Text->color(), Console::ColorOf(LogType::Warning));
  EXPECT_EQ(cells[1]->Text->color(), engine::Color::red());

  cells[0]->Button->Press();
  EXPECT_TRUE(console->LogItems[0]->IsSelect);
  EXPECT_EQ(cells[0]->Text->fontStyle(), engine::Text::FontStyle::Bold);
  eng->StepFrames(1);
  auto texts = StackTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text(), "first\r\nat A");

  // Selecting the second row must clear the selection of the first, in the item's flag as well as
  // in the font style of its cell.
  cells[1]->Button->Press();
  EXPECT_FALSE(console->LogItems[0]->IsSelect);
  EXPECT_EQ(cells[0]->Text->fontStyle(), engine::Text::FontStyle::Normal);
  eng->StepFrames(1);
  texts = StackTexts();
  // Three texts and not four: the piece that belonged to the first row is gone.
  ASSERT_EQ(texts.size(), 3u) << "25,000 characters and the message make three pieces";
  EXPECT_EQ(texts[0]->text().size(), 10000u);
  EXPECT_EQ(texts[1]->text().size(), 10000u);
  // The message comes before the trace and is cut along with it. "second\r\n" has 8 characters,
  // which makes 25,008 in all, so the last piece holds 5,008.
  EXPECT_EQ(texts[2]->text().size(), std::string("second\r\n").size() + 25000 - 20000);
  EXPECT_EQ(texts[2]->color(), engine::Color::red());
  engine::Clock::Reset();
}

TEST_F(ConsoleTest, ManyRowsAreRecycled) {
  Open();
  console->LogItems.clear();
  for (int i = 0; i < 500; ++i) console->Log("row " + std::to_string(i), engine::Clock::Now(), "", LogType::Log);
  console->LogScrollView->UpdateData(console->LogItems);
  const auto cells = console->LogScrollView->cells();
  EXPECT_LT(cells.size(), 20u) << "only the rows in view exist";
  // The prefix "[hh:mm:ss] " is 11 characters long at any time of day, so the rest is the message.
  EXPECT_EQ(ScreenDriver(*eng).TextOf(cells[0]).substr(11), "row 0");
}

TEST_F(ConsoleTest, RegistrationsMadeBeforeTheConsoleAddTheirButtons) {
  int pressed = 0;
  // Must be registered after SetUp, which empties the list, and before Open, which builds the
  // console that runs these callbacks.
  Console::initCall().push_back([&](Console& c) { c.AddDebugButton("加技能点\n10", [&] { ++pressed; }); });
  Open();
  console->navigation()[1]->SetIsOn(true);
  engine::Button* b = SettingsButton("加技能点\n10");
  ASSERT_NE(b, nullptr);
  b->Press();
  EXPECT_EQ(pressed, 1);
  // A button without an action is still created.
  EXPECT_EQ(console->AddDebugButton("no action", nullptr) != nullptr, true);
}

}  // namespace
