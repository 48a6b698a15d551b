// The ranking window against a loopback ranking service: each toggle asks its kind, the hourly
// cache, the medal rows and the own row, the pass texts, replies without rows and the answer
// of a kind no longer shown.
#include "screens/hall/rank_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/account/account_test_env.h"
#include "framework/account/login_data.h"
#include "hall_test_env.h"
#include "screens/hall/hall_widgets.h"

namespace {

using Row = std::tuple<int, std::string, int, int>;  // rowNo, name, score, score_

// rankData carries the rows as JSON text inside the JSON reply, so the inner object is dumped
// first. An empty list gives a well-formed reply with no rows.
std::string Reply(const std::vector<Row>& rows) {
  nlohmann::json datas = nlohmann::json::array();
  for (const auto& [row, name, score, time] : rows)
    datas.push_back({{"rowNo", row}, {"gameName", name}, {"score", score}, {"score_", time}});
  return nlohmann::json{{"errorCode", 0}, {"rankData", nlohmann::json{{"datas", datas}}.dump()}}.dump();
}

class RankListTest : public qo_test::HallFormsTest {
 protected:
  RankListTest() {
    // The clock is fixed because the cache goes by the hour; the destructor resets it, as later
    // tests share it.
    engine::Clock::SetNow(account_test::At(2026, 4, 1, 10, 5));
    Rank::Instance()->hostUrl = service.host();
    LoginData::Instance().SetUserData(42, 0, "", "2026-01-01 00:00:00");
    Save().NickName("Ada");
  }
  ~RankListTest() override { engine::Clock::Reset(); }

  // Steps until no request runs (bounded).
  void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int frame = 1; std::chrono::steady_clock::now() < deadline; ++frame) {
      screen.Frames(1);
      // Both conditions are needed. A kind chosen during a request stays pending until that
      // request ends, so waiting for the request alone could stop before the second one is sent.
      if (frame > 3 && !Rank::Instance()->requestRunning() && !form->askPending()) break;
      if (frame % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    screen.Frames(3);  // the list lays its rows out
  }
  // Opens the window as the no-limit panel does.
  void OpenFromPanel() {
    Rank::Instance()->rankType = RankType::TotalScoreRank;
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_Rank, UIFormShowMode::StackHideLast, UIRoot::Up(), [] {
      ManagerUIMessages::Instance().SendMessage_RankType(RankType::TotalScoreRank);
    });
    screen.Frames(2);
    form = dynamic_cast<RankList*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_Rank));
    // ASSERT leaves just this helper, which keeps Settle from using a null form; the calling test
    // goes on.
    ASSERT_NE(form, nullptr);
    Settle();
  }
  std::vector<std::string> KindsAsked() {
    std::vector<std::string> kinds;
    for (const auto& r : service.requests()) {
      auto it = r.params.find("rankType");
      // A request without the parameter is listed as an empty string, so the list keeps one entry
      // per request, in the service's order.
      kinds.push_back(it != r.params.end() ? it->second : "");
    }
    return kinds;
  }
  RankListGroupDynamicContentRankBGListScroll* List() { return form->m_ListScrollRankListGroupDynamicContentRankBGListScroll; }
  engine::Transform* Item(size_t i) { return List()->items().at(i); }
  std::string Cell(size_t i, const char* name) { return Text(HallWidgets::ChildText(Item(i), name)); }

  account_test::LoopbackService service;
  RankList* form = nullptr;
};

TEST_F(RankListTest, EachToggleAsksItsKindAndTheCacheServesWithinTheHour) {
  service.Set("/rank", Reply({{1, "Nova", 900, 0}, {7, "Ada", 300, 0}}));
  OpenFromPanel();
  // Kind 1 is the score, 2 the wave and 3 the pass ranking.
  EXPECT_EQ(KindsAsked(), std::vector<std::string>{"1"});
  EXPECT_EQ(Text(form->m_RankBGTitleText), "[NoLimitScore]");
  EXPECT_TRUE(screen.SetToggle(form->m_RankBGTotalWaveToggle, true));
  Settle();
  EXPECT_EQ(form->rankType(), RankType::TotalWaveRank);
  EXPECT_EQ(Text(form->m_RankBGTitleText), "[NoLimitWave]");
  EXPECT_TRUE(screen.SetToggle(form->m_RankBGPassCountWithTimeToggle, true));
  Settle();
  EXPECT_EQ(Text(form->m_RankBGTitleText), "[NormalModeSpeed]");
  EXPECT_EQ(KindsAsked(), (std::vector<std::string>{"1", "2", "3"}));
  // Back to the score within the hour: the cache answers, no request.
  engine::Clock::SetNow(account_test::At(2026, 4, 1, 11, 50));
  // The score was fetched at 10:05. At 11:50, 1 h 45 min later, the cache still answers, and at
  // 12:00 it no longer does, which fits a comparison of the hour numbers: 11 - 10 = 1 is served,
  // 12 - 10 = 2 asks again.
  EXPECT_TRUE(screen.SetToggle(form->m_RankBGTotalScoreToggle, true));
  Settle();
  EXPECT_EQ(service.requestCount(), 3u);
  EXPECT_EQ(Text(form->m_RankBGTitleText), "[NoLimitScore]");
  // Two hours after the fetch it asks again.
  engine::Clock::SetNow(account_test::At(2026, 4, 1, 12, 0));
  // The score is already shown, so another toggle has to be chosen before the score toggle can
  // change and ask.
  EXPECT_TRUE(screen.SetToggle(form->m_RankBGTotalWaveToggle, true));
  Settle();
  EXPECT_TRUE(screen.SetToggle(form->m_RankBGTotalScoreToggle, true));
  Settle();
  EXPECT_EQ(KindsAsked().back(), "1");
}

TEST_F(RankListTest, MedalRowsTheOwnRankAndTheOwnRowApart) {
  // The last entry is the player's own standing and repeats rank 4. The listed row of that rank
  // has a different name, so its highlight cannot come from comparing names.
  service.Set("/rank", Reply({{1, "Nova", 900, 0}, {2, "Raven", 800, 0}, {3, "Iron", 700, 0}, {4, "<b>Ada</b>", 600, 0},
                              {5, "Kes", 500, 0}, {4, "Ada", 600, 0}}));
  OpenFromPanel();
  ASSERT_GE(List()->items().size(), 5u);
  const char* medals[] = {"first", "second", "third"};
  for (size_t i = 0; i < 3; ++i) {
    // The first three ranks show a medal image in place of the number.
    EXPECT_EQ(Cell(i, "ranking"), "") << i;
    EXPECT_EQ(screen.SpriteKey(Item(i)->gameObject()),
              std::string("Assets/Resource/Textures/pics/RankUI/") + medals[i] + ".svg");
    EXPECT_EQ(screen.ColorOf(HallWidgets::ChildText(Item(i), "name")), engine::Color::white());
  }
  EXPECT_EQ(Cell(3, "ranking"), "4");
  EXPECT_EQ(Cell(3, "name"), engine::RichText::Escape("<b>Ada</b>"));
  EXPECT_EQ(screen.SpriteKey(Item(3)->gameObject()), "Assets/Resource/Textures/pics/RankUI/MyRank.svg");
  EXPECT_EQ(screen.ColorOf(HallWidgets::ChildText(Item(3), "name")), RankListGroupDynamicContentRankBGListScroll::me);
  EXPECT_EQ(screen.SpriteKey(Item(4)->gameObject()), "Assets/Resource/Textures/pics/RankUI/OtherRank.svg");
  EXPECT_EQ(screen.ColorOf(HallWidgets::ChildText(Item(4), "score")), RankListGroupDynamicContentRankBGListScroll::notMe);
  EXPECT_EQ(Cell(4, "score"), "500");
  EXPECT_EQ(Text(List()->m_MyInforankingText), "4");
  EXPECT_EQ(Text(List()->m_MyInfonameText), "Ada");
  EXPECT_EQ(Text(List()->m_MyInfoscoreText), "600");
}

TEST_F(RankListTest, AnOwnRowOutsideTheListShowsFiveHundredPlus) {
  // The last entry is the own row; its rank of 500 stands for a place outside the list.
  service.Set("/rank", Reply({{1, "Nova", 900, 0}, {500, "Ada", 0, 0}}));
  OpenFromPanel();
  EXPECT_EQ(Text(List()->m_MyInforankingText), "500+");
}

TEST_F(RankListTest, PassTextsOfTheNormalModeRanking) {
  struct Case {
    int passes, seconds;
    std::string text;
  };
  // 3725 s is 3600 + 120 + 5, so the text gets 1, 2 and 5 and then the 2 passes. 125 s drops the
  // hours and gives 2 and 5. A time of 0, below 0 or the largest int counts as no time: the level
  // is shown instead, held between 1 and 5, so 7 passes give 5 and 0 give 1.
  const std::vector<Case> cases = {
      {7, 0, "[GameLevel1]|5"},           {0, 2147483647, "[GameLevel1]|1"}, {3, -4, "[GameLevel1]|3"},
      {2, 3725, "[GameTimes4]|1|2|5|2"}, {4, 125, "[GameTimes3]|2|5|4"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RankListGroupDynamicContentRankBGListScroll::PassText({1, "x", c.passes, c.seconds}), c.text)
        << c.passes << " " << c.seconds;
}

TEST_F(RankListTest, AReplyWithoutRowsKeepsTheRows) {
  service.Set("/rank", Reply({{1, "Nova", 900, 0}, {9, "Ada", 10, 0}}));
  OpenFromPanel();
  ASSERT_TRUE(List()->datas);
  // The next request is answered without rows. The title follows the toggle, but the two rows of
  // the earlier reply stay.
  service.Set("/rank", Reply({}));
  engine::Clock::SetNow(account_test::At(2026, 4, 1, 14, 0));
  EXPECT_TRUE(screen.SetToggle(form->m_RankBGTotalWaveToggle, true));
  Settle();
  ASSERT_TRUE(List()->datas);
  EXPECT_EQ(List()->datas->datas.size(), 2u);
  EXPECT_EQ(Cell(0, "name"), "Nova");
  EXPECT_EQ(Text(form->m_RankBGTitleText), "[NoLimitWave]");
}

TEST_F(RankListTest, TheAnswerOfAKindNoLongerShownIsDroppedAndTheShownKindAskedAgain) {
  service.Set("/rank", Reply({{1, "Nova", 900, 0}, {9, "Ada", 10, 0}}));
  // The score request runs until released, however slow the frames are.
  service.HoldReplies();
  Rank::Instance()->rankType = RankType::TotalScoreRank;
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_Rank, UIFormShowMode::StackHideLast, UIRoot::Up());
  screen.Frames(2);
  form = dynamic_cast<RankList*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_Rank));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(Rank::Instance()->requestRunning());
  // Switched while the score request runs: the client drops the wave request.
  EXPECT_TRUE(screen.SetToggle(form->m_RankBGTotalWaveToggle, true));
  // The wave request was not sent, as one is already running. The form remembers the choice and
  // asks once the running request has ended.
  EXPECT_TRUE(form->askPending());
  screen.Frames(2);
  EXPECT_TRUE(Rank::Instance()->requestRunning());
  EXPECT_TRUE(form->askPending());
  service.ReleaseReplies();
  Settle();
  // Two requests in total: the score, and the wave sent once after it. The rows shown carry the
  // wave kind, so the late score answer was not taken for them.
  EXPECT_EQ(KindsAsked(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(form->rankType(), RankType::TotalWaveRank);
  EXPECT_EQ(List()->datasType, RankType::TotalWaveRank);
  EXPECT_EQ(Text(form->m_RankBGTitleText), "[NoLimitWave]");
}

}  // namespace
