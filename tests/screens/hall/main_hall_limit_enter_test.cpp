// The no-limit entry panel on its own small host template: keys, the dash confirm and the run
// start's bookings, the daily award, the agreement page and the rank preview.
#include "screens/hall/main_hall_limit_enter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/config/game_const_data.h"
#include "engine/core/prefs.h"
#include "framework/account/account_test_env.h"
#include "framework/account/login_data.h"
#include "framework/localization/localized_widgets.h"
#include "hall_test_env.h"
#include "screens/hall/hall_widgets.h"
#include "screens/hall/init_crystal.h"
#include "screens/hall/main_hall.h"

namespace {

// The run start is replaced by a recorder and ranking requests go to a local loopback service.
// Save values are set before Show, because the panel reads them when it is reset.
class LimitEnterTest : public qo_test::HallFormsTest {
 protected:
  LimitEnterTest() {
    std::ifstream in(std::filesystem::path(QO_SOURCE_DIR) / "tests/screens/hall/LimitEnterHost.prefab");
    std::stringstream text;
    text << in.rdbuf();
    tpl = engine::ObjectTemplate::Parse(text.str(), "LimitEnterHost");
    // The hook reads the save, the save counter and the dash wave at the moment the panel calls
    // it. A booking made after the start would therefore appear here with its old value, which is
    // how the tests check the order.
    MainHallGroupBaseLimitEnter::runStarter = [this](GameModeType mode, bool spurt) {
      starts.push_back({mode, spurt, Save().NoLimitModeKey(), Save().PlayerStartGameTimes(), store_.saves,
                        Data().spurtWave, Save().CatFood()});
    };
    GameConstData::Instance().names = {"Nova", "Raven"};
    Save().NickName("Ada");
    LoginData::Instance().SetUserData(42, 0, "", "2026-01-01 00:00:00");
    Rank::Instance()->hostUrl = service.host();
  }
  // The hook is static and its lambda holds this fixture's address, so it has to go before the
  // fixture does; a later start would otherwise call into a destroyed object.
  ~LimitEnterTest() override { MainHallGroupBaseLimitEnter::runStarter = nullptr; }

  // Builds the host and shows the panel as the hall's no-limit button does.
  MainHallGroupBaseLimitEnter* Show() {
    if (!panel) {
      engine::GameObject* host = tpl->Instantiate(UIRoot::Bottom());
      EXPECT_TRUE(UIBinding::BindTree(host, "LimitEnterHost").ok);
      panel = host->GetComponentInChildren<MainHallGroupBaseLimitEnter>(true);
      panel->InitUI(UIFormTag::UIForm_MainHall);
    }
    panel->gameObject()->SetActive(true);
    panel->ResetUI();
    Settle();
    return panel;
  }
  // Steps frames until the ranking request has ended, with a limit of ten seconds of real time.
  // Reaching the limit raises no failure here; the expectations that follow have to catch it.
  void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int frame = 1; std::chrono::steady_clock::now() < deadline; ++frame) {
      screen.Frames(1);
      // At least three frames run first, so that a request which has not begun yet is not mistaken
      // for one that has ended.
      if (frame > 2 && !Rank::Instance()->requestRunning()) break;
      if (frame % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::string RowText(int row, const char* child) {
    engine::Image* rows[] = {panel->m_RankBGItem_1Image, panel->m_RankBGItem_2Image, panel->m_RankBGItem_3Image,
                             panel->m_RankBGItem_4Image, panel->m_RankBGItem_5Image};
    return Text(HallWidgets::ChildText(rows[row - 1], child));
  }
  // rankData is a string that itself holds JSON, hence the two dump calls: the inner one turns the
  // rows into text, the outer one quotes that text.
  static std::string Reply(int rowNo, int score) {
    nlohmann::json datas = nlohmann::json::array({{{"rowNo", 1}, {"gameName", "Nova"}, {"score", 900}},
                                                  {{"rowNo", rowNo}, {"gameName", "Ada"}, {"score", score}}});
    return nlohmann::json{{"errorCode", 0}, {"rankData", nlohmann::json{{"datas", datas}}.dump()}}.dump();
  }

  // Filled by position in the runStarter hook. The five neighbouring ints would accept a swapped
  // order without a compile error, so the fields and that initialiser must change together.
  struct Start {
    GameModeType mode;
    bool spurt;
    int keys, startTimes, saves, spurtWave, catFood;
  };
  std::vector<Start> starts;
  std::shared_ptr<const engine::ObjectTemplate> tpl;
  MainHallGroupBaseLimitEnter* panel = nullptr;
  account_test::LoopbackService service;
};

TEST_F(LimitEnterTest, TheBestWaveDecidesTheDashConfirmAndItsWaves) {
  struct Case {
    int wave;
    bool confirm;
    std::string desc2, adText;
    int catDash, adDash;
  };
  // Below wave 3 the run starts at once. The two dashes fit a third and two thirds of the best
  // wave, rounded down: 10 gives 3 and 6. The texts show one more than the dash, so 4 and 7.
  const std::vector<Case> cases = {
      {0, false, "", "", 0, 0},
      {2, false, "", "", 0, 0},
      {3, true, "[Spurt2]|2", "[Spurt3]|3", 1, 2},
      {10, true, "[Spurt2]|4", "[Spurt3]|7", 3, 6},
  };
  // With this preference set, the agreement page does not open by itself over the panel.
  engine::Prefs::SetInt(MainHallGroupBaseLimitEnter::kFirstOpenKey, 1);
  for (const Case& c : cases) {
    starts.clear();
    Save().NoLimitHighestWave(c.wave);
    Save().NoLimitModeKey(5);
    Save().CatFood(100);
    Save().ADPropNum(1);
    Data().spurtWave = 0;
    Show();
    EXPECT_TRUE(screen.Click(panel->m_Image1EnterButton)) << c.wave;
    EXPECT_EQ(Shown(panel->m_LimitEnterSpurtImage), c.confirm) << c.wave;
    if (!c.confirm) {
      ASSERT_EQ(starts.size(), 1u);
      EXPECT_FALSE(starts[0].spurt);
      continue;
    }
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(Text(panel->m_ImageDesc2Text), c.desc2);
    EXPECT_EQ(Text(panel->m_ADTextText), c.adText);
    EXPECT_TRUE(Shown(panel->m_ADADPropLocalizedText));
    EXPECT_TRUE(screen.Click(panel->m_ImageYesButton));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].spurt);
    EXPECT_EQ(starts[0].spurtWave, c.catDash);
    // The dash costs 20 cat food: 100 becomes 80.
    EXPECT_EQ(Save().CatFood(), 80);
    // The advert dash: the held ticket pays.
    Show();
    EXPECT_TRUE(screen.Click(panel->m_Image1EnterButton));
    EXPECT_TRUE(screen.Click(panel->m_ImageADButton));
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].spurtWave, c.adDash);
    EXPECT_EQ(Save().ADPropNum(), 0);
    // Still 80 from the first dash: this route takes the ticket and leaves the cat food alone.
    EXPECT_EQ(Save().CatFood(), 80);
  }
}

TEST_F(LimitEnterTest, TheRunStartBooksTheKeyTheCountAndTheSaveBeforeStarting) {
  engine::Prefs::SetInt(MainHallGroupBaseLimitEnter::kFirstOpenKey, 1);
  Save().NoLimitHighestWave(10);
  Save().NoLimitModeKey(2);
  // Exactly the price of the dash, so the balance may reach zero and the run still starts.
  Save().CatFood(20);
  Save().PlayerStartGameTimes(4);
  Show();
  const int saves = store_.saves;
  EXPECT_TRUE(screen.Click(panel->m_Image1EnterButton));
  EXPECT_TRUE(screen.Click(panel->m_ImageYesButton));
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].mode, GameModeType::GameInfinite);
  EXPECT_EQ(starts[0].spurtWave, 3);
  // These are the values recorded inside the start hook: the key went from 2 to 1, the count from
  // 4 to 5 and the cat food from 20 to 0 before the run began.
  EXPECT_EQ(starts[0].keys, 1);
  EXPECT_EQ(starts[0].startTimes, 5);
  EXPECT_EQ(starts[0].catFood, 0);
  EXPECT_GT(starts[0].saves, saves);
  // One key is left, so the buttons are disabled because a run has started and not for lack of
  // keys.
  EXPECT_FALSE(screen.Interactable(panel->m_Image1EnterButton));
  EXPECT_FALSE(screen.Interactable(panel->m_ImageEnterButton));
}

// The key is checked again when the dash is confirmed, before payment. With 30 cat food the price
// of 20 is covered, so the missing key alone stops the run.
TEST_F(LimitEnterTest, ADashWithoutAKeyTakesNoCatFood) {
  engine::Prefs::SetInt(MainHallGroupBaseLimitEnter::kFirstOpenKey, 1);
  Save().NoLimitHighestWave(10);
  Save().NoLimitModeKey(1);
  Save().CatFood(30);
  Show();
  EXPECT_TRUE(screen.Click(panel->m_Image1EnterButton));
  Save().NoLimitModeKey(0);  // the key went elsewhere while the confirm was open
  EXPECT_TRUE(screen.Click(panel->m_ImageYesButton));
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(Save().CatFood(), 30);
  EXPECT_EQ(Save().NoLimitModeKey(), 0);
}

TEST_F(LimitEnterTest, ZeroKeysShowRedAndDisableBothEnterButtons) {
  engine::Prefs::SetInt(MainHallGroupBaseLimitEnter::kFirstOpenKey, 1);
  Save().NoLimitModeKey(0);
  Show();
  EXPECT_EQ(Text(panel->m_Keys1TextText), "<color=#FF3333>0</color>");
  EXPECT_EQ(Text(panel->m_KeysTextText), "<color=#FF3333>0</color>");
  EXPECT_FALSE(screen.Interactable(panel->m_Image1EnterButton));
  EXPECT_FALSE(screen.Interactable(panel->m_ImageEnterButton));
  EXPECT_FALSE(screen.Click(panel->m_Image1EnterButton));
  EXPECT_TRUE(starts.empty());
  Save().NoLimitModeKey(3);
  Show();
  EXPECT_EQ(Text(panel->m_Keys1TextText), "3");
  EXPECT_TRUE(screen.Interactable(panel->m_Image1EnterButton));
  EXPECT_TRUE(Shown(panel->m_ImageBG_InterImage));
  EXPECT_FALSE(Shown(panel->m_ImageBGImage));
}

// Three states follow from two saved values: a day count of 0 gives Cant, a run without a claimed
// award gives Can with the Point marker, and a claimed award gives Has.
TEST_F(LimitEnterTest, TheDailyAwardComesOnceAndOnlyAfterAnEndlessRun) {
  engine::Prefs::SetInt(MainHallGroupBaseLimitEnter::kFirstOpenKey, 1);
  Save().CatFood(5);
  Save().DayNoLimitTimes(0);
  Show();
  auto* award = panel->m_BG_InterAward1RectTransform;
  auto* button = HallWidgets::Child(award, "Button")->GetComponent<engine::Button>();
  EXPECT_TRUE(screen.Active(HallWidgets::Child(award, "Cant")));
  EXPECT_FALSE(screen.Click(button));
  EXPECT_EQ(Save().CatFood(), 5);
  EXPECT_EQ(Text(HallWidgets::ChildText(award, "Challenge")), "[DailyChanllenge]|0");
  Save().DayNoLimitTimes(1);
  Show();
  EXPECT_EQ(Text(HallWidgets::ChildText(award, "Challenge")), "[DailyChanllenge]|1");
  EXPECT_TRUE(screen.Active(HallWidgets::Child(award, "Can")));
  EXPECT_TRUE(screen.Active(HallWidgets::Child(award, "Point")));
  const int saves = store_.saves;
  EXPECT_TRUE(screen.Click(button));
  // The award is 20, so 5 becomes 25. The claim is also saved and announced by one MYINFO_DETAIL
  // message.
  EXPECT_EQ(Save().CatFood(), 25);
  EXPECT_TRUE(Save().DayNoLimitAward());
  EXPECT_GT(store_.saves, saves);
  EXPECT_EQ(Sent(UIMessageTag::MYINFO_DETAIL), 1);
  EXPECT_TRUE(screen.Active(HallWidgets::Child(award, "Has")));
  EXPECT_FALSE(screen.Active(HallWidgets::Child(award, "Point")));
  EXPECT_FALSE(screen.Click(button));
  Show();
  EXPECT_FALSE(screen.Click(button));
  EXPECT_EQ(Save().CatFood(), 25);
}

// Here the first-open preference is left unset, which is what makes the page open without a click.
TEST_F(LimitEnterTest, TheAgreementOpensByItselfOnceWithTheNameAndDate) {
  Save().NickName("<i>Ada</i>");
  Save().OpenInifityTime(*engine::DateTime::Make(2026, 3, 9, 12, 0, 0));
  Show();
  EXPECT_TRUE(Shown(panel->m_LimitEnterAgreementRectTransform));
  // The nickname contains markup, which must be escaped so that the tags are shown as characters
  // and not applied as italics.
  EXPECT_EQ(Text(panel->m_NameTextText), engine::RichText::Escape("<i>Ada</i>"));
  EXPECT_EQ(Text(panel->m_BGTImeText), "[OpenInifityTime]|2026|3|9");
  // The flag is already written while the page is still open; closing it is not what records it.
  EXPECT_EQ(engine::Prefs::GetInt(MainHallGroupBaseLimitEnter::kFirstOpenKey), 1);
  EXPECT_TRUE(screen.Click(panel->m_AgreementCloseButton));
  EXPECT_FALSE(Shown(panel->m_LimitEnterAgreementRectTransform));
  Show();
  EXPECT_FALSE(Shown(panel->m_LimitEnterAgreementRectTransform));
}

TEST_F(LimitEnterTest, TheRankPreviewAroundTheOwnRank) {
  engine::Prefs::SetInt(MainHallGroupBaseLimitEnter::kFirstOpenKey, 1);
  // No reply (the service answers 404): every number "500+".
  Show();
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(RowText(row, "Number"), "500+") << row;
  // The own rank sits in the middle row and the others count outwards: rank 7 gives 7 - 2 = 5 in
  // row 1 and 7 + 2 = 9 in row 5.
  service.Set("/rank", Reply(7, 300));
  Rank::Instance()->hostUrl = service.host();
  engine::Clock::SetNow(account_test::At(2026, 4, 1, 10, 0));
  Show();
  EXPECT_EQ(RowText(1, "Number"), "5");
  EXPECT_EQ(RowText(5, "Number"), "9");
  EXPECT_EQ(RowText(3, "Name"), "Ada");
  EXPECT_EQ(RowText(3, "Point"), "300");
  // The reply has no entries for the neighbouring ranks 6 and 8, so these rows show a word for
  // higher or lower in place of a score.
  EXPECT_EQ(RowText(2, "Point"), "[HigherScore]");
  EXPECT_EQ(RowText(4, "Point"), "[LowerScore]");
  EXPECT_EQ(screen.ColorOf(HallWidgets::ChildText(panel->m_RankBGItem_3Image, "Name")), MainHallGroupBaseLimitEnter::me);
  EXPECT_TRUE(Shown(panel->m_BGRankBGImage));
  EXPECT_FALSE(Shown(panel->m_BGFirstRankBGImage));
  engine::Clock::Reset();
}

TEST_F(LimitEnterTest, TheHallsButtonsOpenThePanelAndTheCrystalStore) {
  engine::Prefs::SetInt(MainHallGroupBaseLimitEnter::kFirstOpenKey, 1);
  Save().GuideEnd(true);
  Save().HasUnlockNolimtMode(true);
  Save().HasUnLockCrystalSys(true);
  Save().NoLimitModeKey(4);
  Data().mode = GameModeType::GameAll;
  screen.SetScreenSize(1080, 1920);
  auto* hall = Open<MainHall>(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal);
  ASSERT_NE(hall, nullptr);
  // The hall's entry popups (gifts, unlock banners) lie over it here: the buttons are pressed
  // directly.
  MainHallGroupBaseLimitEnter* entry = hall->m_LimitEnterMainHallGroupBaseLimitEnter;
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(Shown(entry));
  hall->m_GameStartBGNoLimitStartButton->onClick.Invoke();
  EXPECT_TRUE(Shown(entry));
  EXPECT_EQ(Text(entry->m_Keys1TextText), "4");
  entry->m_LimitEnterBackButton->onClick.Invoke();
  EXPECT_FALSE(Shown(entry));
  hall->m_GameStartBGStartCrystalButton->onClick.Invoke();
  screen.Frames(3);
  // The cast gives null both for a window that is not there and for one of another type; the
  // assertion stops the test in either case.
  auto* store = dynamic_cast<InitCrystal*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_InitCrystal));
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(screen.Active(store->gameObject()));
}

}  // namespace
