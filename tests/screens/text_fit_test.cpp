// Every form of the game, opened over the hall of a veteran's save in each dictionary, with the
// glyph metrics of the window's font: no label shows a dictionary key raw (or the missing-key
// text), and no label's text is wider than its rectangle or wraps to more lines than it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/battle_wiring.h"
#include "app/game_components.h"
#include "battle/flow/game_manager.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/config_test_env.h"
#include "data/save/save_data.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/gfx/gfx_components.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/text_layout.h"
#include "engine/gfx/world.h"
#include "engine/sdl/sdl_backend.h"
#include "framework/account/account_components.h"
#include "framework/account/login_manager.h"
#include "framework/core/manager_messages.h"
#include "framework/localization/language.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_form_base.h"
#include "support/battle_reset.h"
#include "support/screen_driver.h"
#include "support/temp_folder.h"

namespace {

// Forms that only a run fills (opened over the hall they show an empty battle).
bool RunOnly(UIFormTag tag) {
  // A tag listed here is skipped by the parameterized test in both languages, so its labels are
  // never measured there.
  return tag == UIFormTag::UIForm_GameScene || tag == UIFormTag::UIForm_GameSettle ||
         tag == UIFormTag::UIForm_GameSettle2 || tag == UIFormTag::UIForm_GuideTalks;
}

// Climbs from the label to the form and puts each parent's name in front, stopping before root, so
// the form's own name is left out. A Text under Button under Panel gives "Panel/Button/Text"; a
// label on the root itself gives an empty path.
std::string PathOf(engine::Transform* t, engine::Transform* root) {
  std::string path;
  for (; t && t != root; t = t->parent()) path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
  return path;
}

// What is wrong with one label, or "".
std::string Fault(engine::Text* text, engine::FontMetrics& metrics) {
  // A raw key is a bracketed word that starts with a letter and holds only letters, digits, dots
  // and underscores. "[MainHall.Stage]" matches, while "[12]" or "[two words]" counts as ordinary
  // text. It is static because Fault runs once per label and the pattern needs compiling only
  // once.
  static const std::regex kRawKey(R"(\[[A-Za-z][A-Za-z0-9_.]*\])");
  const std::string shown = engine::RichText::Strip(text->text());
  // This comes before the size check, so a raw key is reported even when its label has a rectangle
  // of zero size. The marker is searched for in the stripped text, which relies on Strip leaving
  // "<NoKey>" in place.
  if (shown.find("<NoKey>") != std::string::npos || std::regex_search(shown, kRawKey))
    return "shows a key raw: \"" + shown + "\"";
  const engine::Vector2 size = text->rectTransform()->size();
  if (shown.empty() || size.x <= 0 || size.y <= 0) return {};
  const engine::TextLayout& layout = text->layout();
  std::ostringstream why;
  // Two units of tolerance absorb small measuring differences: in a rectangle 300 wide, a text of
  // 302 passes and one of 303 is reported.
  if (layout.width > size.x + 2) {
    why << "\"" << shown << "\" is " << std::lround(layout.width) << " wide in " << std::lround(size.x);
    return why.str();
  }
  // Lines below the rectangle are dropped (or drawn outside it); the first line always shows.
  const float line = metrics.LineHeight(static_cast<float>(text->fontSize())) * text->lineSpacing();
  // The line count is derived from the laid out height, so it includes wrapped lines as well as
  // explicit breaks. With a line of 48, a height of 144 gives 3; rounding keeps a float such as
  // 2.99 from losing a line.
  const int lines = static_cast<int>(std::lround(layout.height / line));
  // With a line of 48, a height of 60 gives floor(62 / 48) = 1. A height of 30 would give 0, and
  // the minimum of 1 raises it, so a single line is not reported however low its rectangle is.
  const int room = std::max(1, static_cast<int>(std::floor((size.y + 2) / line)));
  if (lines > room) {
    why << "\"" << shown << "\" takes " << lines << " lines where " << room << " fit";
    return why.str();
  }
  return {};
}

// Runs once per language. SetUp prepares the engine and the language, EnterAsVeteran must then
// bring the game to the hall, and only after that can FaultsOf open forms, since it needs
// manager_.
class TextFitTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    metrics_ = engine::CreateFontMetrics();
    // Skipping here leaves eng_ empty. The test body does not run then, but TearDown still does,
    // which is why it begins by checking eng_.
    if (!metrics_) GTEST_SKIP() << "no CJK font to measure with";
    // Set before the engine is created and the preferences are saved, so both start with the
    // temporary folder as their data path.
    engine::Application::SetPersistentDataPath(folder_.path().string());
    eng_.emplace();
    // The language under test reaches the game through this preference, so it has to be stored
    // before EnterAsVeteran starts the game.
    engine::Prefs::SetString(LocalizationComponent::kLanguagePrefKey, std::string(ToString(GetParam())));
    ASSERT_TRUE(engine::Prefs::Save());
    engine::RegisterGfxComponents();
    ScreenDriver(*eng_).SetScreenSize(1080, 1920);
    // The world gets a raw pointer while metrics_ keeps ownership, so TearDown takes the pointer
    // back before the metrics are destroyed.
    engine::GfxWorld::Get().SetFonts(metrics_.get());
  }
  void TearDown() override {
    if (!eng_) return;
    engine::GfxWorld::Get().SetFonts(nullptr);
    // The managers are reset while the engine still exists; the engine goes next, and the data
    // path and config state are cleared last. The next language then starts without this one's
    // state.
    ManagerWindows::ResetInstance();
    qo_test::ResetBattleManagers();
    GameEntityHelper::ResetInstance();
    eng_.reset();
    engine::Application::SetPersistentDataPath("");
    ResetConfigState();
  }

  // Starts the game and waits for the hall, then makes the player a veteran: tutorial done,
  // every system unlocked, the day's gifts taken.
  bool EnterAsVeteran() {
    // The registrations and battle rules come before the GameManager component is added, because
    // adding it is what starts the game.
    RegisterGameComponents();
    RegisterAccountComponents();
    WireBattleRules();
    LoginManager::SetAutoLogin(true);
    auto* root = engine::GameObject::Create("GameManager");
    engine::GameObject::DontDestroyOnLoad(root);
    manager_ = root->AddComponent<GameManager>();
    // Steps one frame at a time and stops as soon as the game is entered. After 900 frames without
    // that, the method returns false and the caller's assertion ends the test instead of letting
    // it hang.
    for (int i = 0; i < 900 && !manager_->entered(); ++i) eng_->StepFrames(1);
    if (!manager_->entered()) return false;
    PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
    save.GuideEnd(true);
    save.FirstGuideEnd(true);
    save.SecondGuideEnd(true);
    save.HasGetBuChang(true);
    save.TodaySignUp(true);
    save.HasUnLockIllSys(true);
    save.HasUnLockCrystalSys(true);
    save.HasUnLockDriverRoom(true);
    save.HasUnLockSkillTree(true);
    save.HasUnLockWarSupply(true);
    save.HasUnlockNolimtMode(true);
    save.HasUnlockDayMission(true);
    save.Level(12);
    save.AgesGold(12800);
    save.CatFood(365);
    // Gives the running game some frames with the changed save before the first form is opened.
    eng_->StepFrames(30);
    return true;
  }

  // The faults of every label the form shows once opened as --open opens it.
  std::vector<std::string> FaultsOf(UIFormTag tag) {
    ManagerWindows& windows = ManagerWindows::Instance();
    // The hall is opened as a normal window on the bottom root; every other form is stacked over
    // it on the upper root.
    const bool hall = tag == UIFormTag::UIForm_MainHall;
    windows.ShowUIWindow(tag, hall ? UIFormShowMode::Normal : UIFormShowMode::StackHideLast,
                         hall ? manager_->Bottom() : manager_->Up());
    // Loading may take up to 300 frames. The 60 frames after it let the form's opening settle
    // before its labels are measured.
    for (int i = 0; i < 300 && windows.IsLoading(tag); ++i) eng_->StepFrames(1);
    eng_->StepFrames(60);
    std::vector<std::string> faults;
    UIFormBase* form = windows.GetForm(tag);
    // A form that did not open counts as a fault; returning an empty list would make it look as if
    // its labels had passed.
    if (!form) return {std::string(ToString(tag)) + ": did not open"};
    auto walk = [&](const std::string& name) {
      for (engine::Text* text : form->gameObject()->GetComponentsInChildren<engine::Text>()) {
        // Labels hidden at this moment are neither measured nor counted, so a text that appears
        // only in another state of the form needs its own walk, as the verdicts below get.
        if (!text->gameObject()->activeInHierarchy()) continue;
        ++labels_;
        if (std::string why = Fault(text, *metrics_); !why.empty())
          faults.push_back(name + " " + PathOf(text->transform(), form->transform()) + ": " + why);
      }
    };
    walk(std::string(ToString(tag)));
    // The age gate's form shows what the gate sends: each verdict with its button.
    if (tag == UIFormTag::UIForm_Forbid)
      for (UIMessageTag verdict : {UIMessageTag::AUTH_FORBIDDEN, UIMessageTag::AUTH_CONGRATS, UIMessageTag::AUTH_WARNING}) {
        ManagerMessages::Instance().SendMessage(verdict);
        eng_->StepFrames(5);
        // The verdict's number is added to the name so that a fault tells which of the walks over
        // this one form found it.
        walk(std::string(ToString(tag)) + "(" + std::to_string(static_cast<int>(verdict)) + ")");
      }
    // The hall stays open as the base for the others. Each other form is closed before the next
    // one opens.
    if (!hall) windows.CloseUIWindow(tag);
    eng_->StepFrames(5);
    return faults;
  }

  qo_test::TempFolder folder_;
  std::unique_ptr<engine::FontMetrics> metrics_;
  std::optional<engine::Engine> eng_;
  // Not owned: the component belongs to the "GameManager" object created in EnterAsVeteran.
  GameManager* manager_ = nullptr;
  int labels_ = 0;
};

TEST_P(TextFitTest, EveryLabelOfEveryFormFitsAndIsLookedUp) {
  ASSERT_TRUE(EnterAsVeteran());
  std::vector<std::string> faults;
  // Goes through the tags by number, so a new form is covered without touching this test, provided
  // the enum values run from 0 without gaps.
  for (int i = 0; i < kUIFormTagCount; ++i) {
    const auto tag = static_cast<UIFormTag>(i);
    if (RunOnly(tag)) continue;
    for (std::string& f : FaultsOf(tag)) faults.push_back(std::move(f));
  }
  // Without this, a walk that found no labels would yield no faults and the test would pass having
  // checked nothing.
  EXPECT_GT(labels_, 100) << "the walk reached the forms' labels";
  std::ostringstream all;
  for (const std::string& f : faults) all << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << ToString(GetParam()) << ":" << all.str();
}

// The check itself, on one label in rectangles of known sizes.
TEST(TextFitCheck, ReportsRawKeysTextWiderThanItsRectAndLinesBelowIt) {
  // Declared before the engine so that it is destroyed after it; the world is also given a null
  // pointer at the end.
  std::unique_ptr<engine::FontMetrics> metrics = engine::CreateFontMetrics();
  if (!metrics) GTEST_SKIP() << "no CJK font to measure with";
  engine::Engine eng;
  engine::RegisterGfxComponents();
  engine::GfxWorld::Get().SetFonts(metrics.get());
  struct Case {
    std::string text;
    float width, height;
    bool wrap;
    std::string fault;  // the start of the report, "" for none
  };
  // The cases vary one thing at a time: unwrapped text in a narrow box is too wide, wrapped text
  // in the same box takes too many lines, and nearly the same text fits in 600 by 200.
  const std::vector<Case> cases = {
      {"Launch", 300, 60, true, ""},
      {"[MainHall.Stage]", 600, 60, true, "shows a key raw"},
      {"<NoKey>Title", 600, 60, true, "shows a key raw"},
      {"A label far too long for its box", 200, 60, false, "\"A label far too long for its box\" is "},
      {"Several words that wrap onto more lines than fit", 200, 60, true, "\"Several words that wrap onto more lines than fit\" takes "},
      {"Several words that wrap onto more lines", 600, 200, true, ""},
  };
  for (const Case& c : cases) {
    auto* obj = engine::GameObject::Create("Label");
    auto* rt = obj->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({c.width, c.height});
    auto* text = obj->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetHorizontalOverflow(c.wrap ? engine::Text::HorizontalWrapMode::Wrap : engine::Text::HorizontalWrapMode::Overflow);
    text->SetText(c.text);
    const std::string fault = Fault(text, *metrics);
    // Only the start is compared, because the rest of a report holds measured numbers that depend
    // on the font. An empty prefix matches any report, so the next expectation is what catches a
    // fault on a label that should have none.
    EXPECT_EQ(fault.substr(0, c.fault.size()), c.fault) << c.text << ": " << fault;
    EXPECT_EQ(fault.empty(), c.fault.empty()) << c.text << ": " << fault;
  }
  engine::GfxWorld::Get().SetFonts(nullptr);
}

// The language name becomes part of the test name, so ToString has to return only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(BothDictionaries, TextFitTest,
                         ::testing::Values(Language::ChineseSimplified, Language::English),
                         [](const auto& info) { return std::string(ToString(info.param)); });

}  // namespace
