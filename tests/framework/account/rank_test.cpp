// The ranking client against a loopback ranking service: the cache rule across hours and
// midnight, own positions, the request in flight, and bad replies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account_test_env.h"
#include "engine/core/log.h"
#include "framework/account/login_data.h"
#include "framework/account/rank.h"

namespace {

using account_test::AccountTest;
using account_test::At;
using account_test::LoopbackService;

// A rank reply: the rows as (rowNo, name, score), the last one the player's own.
std::string RankReply(const std::vector<std::tuple<int, std::string, int>>& rows, int errorCode = 0) {
  // The list travels as JSON text inside a JSON string, so it is dumped once for rankData and
  // again with the whole reply. A reader has to parse twice.
  nlohmann::json datas = nlohmann::json::array();
  for (const auto& [row, name, score] : rows) datas.push_back({{"rowNo", row}, {"gameName", name}, {"score", score}});
  return nlohmann::json{{"errorCode", errorCode}, {"rankData", nlohmann::json{{"datas", datas}}.dump()}}.dump();
}

TEST(RankCache, ServesWithinTheHourAfterTheFetchHour) {
  struct Case {
    int now, fetched;
    bool serves;
  };
  // Only the hours are compared. A list serves when the current hour is at most one past the fetch
  // hour, and also when it is smaller, as after midnight: 0 after 23 serves, 12 after 10 does not.
  // The day plays no part, so 9 after 10 serves too.
  const Case cases[] = {{10, 10, true}, {11, 10, true}, {12, 10, false}, {9, 10, true},  {23, 22, true},
                        {0, 23, true},  {5, 22, true},  {0, 10, true},   {13, 11, false}, {23, 21, false}};
  for (const Case& c : cases) EXPECT_EQ(Rank::CacheServes(c.now, c.fetched), c.serves) << c.now << " after " << c.fetched;
}

// Each test talks to its own loopback service as user 42, since the ranking client sends nothing
// without a user id. Request collects what the callback was given.
class RankTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    rank = Rank::Instance();
    rank->hostUrl = service.host();
    LoginData::Instance().SetUserData(42, 0, "", "2026-01-01 00:00:00");
  }
  // Requests the list of `type` and steps until the callback ran or `frames` passed.
  int Request(RankType type, bool force = false, int frames = 0) {
    rank->rankType = type;
    rank->RankRequest(
        [this](const RankDatas* list) {
          ++callbacks;
          // The list is copied, so the checks do not depend on how long the pointer stays valid.
          got = list ? std::optional<RankDatas>(*list) : std::nullopt;
          // An empty got can also mean that no callback ran; this flag marks a callback that was
          // given null.
          gotNull = list == nullptr;
        },
        force);
    // A fixed number of frames suits the cases where no request is expected to reach the service.
    if (frames > 0) eng->StepFrames(frames);
    else StepUntil([&] { return !rank->requestRunning(); });
    // This is the running total of the test, not the count for this one request.
    return callbacks;
  }

  LoopbackService service;
  Rank* rank = nullptr;
  int callbacks = 0;
  std::optional<RankDatas> got;
  bool gotNull = false;
};

TEST_F(RankTest, ARequestCarriesTheUserTheKindAndTheGame) {
  service.Set("/rank", RankReply({{1, "Ace", 900}, {7, "Me", 300}}));
  engine::Clock::SetNow(At(2026, 4, 1, 10, 5));
  EXPECT_EQ(Request(RankType::TotalScoreRank), 1);
  ASSERT_TRUE(got);
  ASSERT_EQ(got->datas.size(), 2u);
  EXPECT_EQ(got->datas[0].gameName, "Ace");
  // The own position is the rowNo of the last row, 7, and not its place in the list.
  EXPECT_EQ(rank->GetR1(), 7);
  EXPECT_EQ(rank->GetR2(), 500);
  const auto req = service.requests().front();
  EXPECT_EQ(req.target, "/rank?userId=42&rankType=1&gameType=quellorbits");
  // The hour of the fetch is stored under a key for this kind of list; the cache rule compares
  // against it.
  EXPECT_EQ(engine::Prefs::GetInt("TotalScoreRankRequest"), 10);
}

TEST_F(RankTest, CachedListsAcrossHoursAndMidnight) {
  service.Set("/rank", RankReply({{2, "Me", 5}}));
  engine::Clock::SetNow(At(2026, 4, 1, 10, 5));
  Request(RankType::TotalScoreRank);
  // Nearly two hours have passed, but the hours 11 and 10 differ by one, so the list still serves.
  engine::Clock::SetNow(At(2026, 4, 1, 11, 59));
  Request(RankType::TotalScoreRank);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(service.requestCount(), 1u) << "served from the cache within the hour";
  engine::Clock::SetNow(At(2026, 4, 1, 12, 0));
  Request(RankType::TotalScoreRank);
  EXPECT_EQ(service.requestCount(), 2u) << "two hours on, asked again";
  Request(RankType::TotalScoreRank, /*force=*/true);
  EXPECT_EQ(service.requestCount(), 3u) << "forced";

  engine::Clock::SetNow(At(2026, 4, 1, 23, 40));
  // Each kind has its own cache, so the lists fetched before do not answer this one.
  Request(RankType::PassCountWithTimeRank);
  EXPECT_EQ(service.requestCount(), 4u);
  engine::Clock::SetNow(At(2026, 4, 2, 0, 10));
  Request(RankType::PassCountWithTimeRank);
  EXPECT_EQ(service.requestCount(), 4u) << "after midnight the late list still serves";
  // Four callbacks for the score list and two for this one; an answer from the cache calls back
  // like a fetched one.
  EXPECT_EQ(callbacks, 6);

  // A new process has no list and asks, whatever hour is stored.
  Restart();
  rank = Rank::Instance();
  rank->hostUrl = service.host();
  // At 0:10 the stored hour 23 alone would let the cache serve, but the list itself was lost with
  // the restart.
  Request(RankType::PassCountWithTimeRank);
  EXPECT_EQ(service.requestCount(), 5u);
}

TEST_F(RankTest, OwnPositionsAndEmptyLists) {
  service.Set("/rank", RankReply({{1, "Ace", 30}, {500, "Me", 2}}));
  Request(RankType::TotalWaveRank);
  EXPECT_EQ(rank->GetR2(), 500);
  service.Set("/rank", RankReply({{3, "Me", 10}}));
  Request(RankType::TotalScoreRank);
  EXPECT_EQ(rank->GetR1(), 3);

  service.Set("/rank", RankReply({}));
  const int before = callbacks;
  // Forced, since the list fetched just before would otherwise answer.
  Request(RankType::TotalScoreRank, true);
  EXPECT_EQ(callbacks, before + 1);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->datas.empty());
  EXPECT_EQ(rank->GetR1(), 3) << "an empty list leaves the position";
  // An empty list is a valid answer: it is handed over as a list, not as null, and it is cached.
  EXPECT_NE(rank->Cached(RankType::TotalScoreRank), nullptr);
}

TEST_F(RankTest, ARequestInFlightBlocksTheNextAndATimeOutCallsBackWithNothing) {
  // The reply is held back, so only the limit of one second ends the request.
  service.Set("/rank", LoopbackService::Reply{200, RankReply({{1, "Me", 1}}), true});
  rank->timeoutSeconds = 1.0f;
  rank->rankType = RankType::TotalScoreRank;
  int first = 0, second = 0;
  bool firstNull = false;
  rank->RankRequest([&](const RankDatas* l) { ++first, firstNull = l == nullptr; }, false);
  // The second call is dropped and not queued: its callback never runs, even after the first
  // request has ended.
  rank->RankRequest([&](const RankDatas*) { ++second; }, false);
  EXPECT_TRUE(rank->requestRunning());
  ASSERT_TRUE(StepUntil([&] { return first > 0; }));
  EXPECT_TRUE(firstNull);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(rank->requestRunning());
  EXPECT_EQ(service.requestCount(), 1u);
  EXPECT_FALSE(engine::Prefs::HasKey("TotalScoreRankRequest")) << "only a fetched list stores its hour";
}

TEST_F(RankTest, BadRepliesAreLoggedAndLeaveTheScreenAsItWas) {
  struct Case {
    LoopbackService::Reply reply;
    int callbacks;
    bool nullList;
    const char* logged;
  };
  // A reply that arrives but cannot be used gives no callback, so the screen keeps what it shows.
  // A failed request, here the 404, calls back with null. In the first row the list itself is
  // fine, but the error code alone rejects it.
  const Case cases[] = {
      {{200, RankReply({{1, "Me", 1}}, 3)}, 0, false, "获取排行榜错误 3"},
      {{200, "definitely not json"}, 0, false, "ranking service"},
      {{200, R"({"errorCode":0,"rankData":"{\"datas\":{}}"})"}, 0, false, "datas is not an array"},
      {{200, R"({"errorCode":0,"rankData":"nope"})"}, 0, false, "rankData"},
      {{404, "no"}, 1, true, "获取排行榜失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.body);
    service.Set("/rank", c.reply);
    callbacks = 0;
    gotNull = false;
    // A new capture for each case keeps the message of one row from passing the next.
    engine::LogCapture log;
    Request(RankType::TotalWaveRank, true);
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(gotNull, c.nullList);
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, c.logged));
    EXPECT_EQ(rank->GetR2(), 500);
    EXPECT_EQ(rank->Cached(RankType::TotalWaveRank), nullptr);
  }
}

TEST_F(RankTest, NoUserIdNoRequestAndNoUpload) {
  LoginData::Instance().ClearUserData();
  // The id is cleared before the restart, so the new client starts with no user.
  Restart();
  rank = Rank::Instance();
  rank->hostUrl = service.host();
  service.Set("/rank", RankReply({{1, "Me", 1}}));
  // Five frames are stepped, as there should be no request whose end could be waited for.
  Request(RankType::TotalScoreRank, false, 5);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(service.requestCount(), 0u);

  engine::LogCapture log;
  RankInfo info{"Pilot \"One\"", 1200, 14, 3, 95};
  rank->RankUpload(info);
  // Without a user id the upload does not even write its log line.
  EXPECT_TRUE(log.records().empty());
  LoginData::Instance().SetUserData(42, 0, "", "2026-01-01 00:00:00");
  rank->RankUpload(info);
  ASSERT_EQ(log.records().size(), 1u);
  // The keys come in alphabetical order, as nlohmann::json sorts them, and not in the order of the
  // RankInfo fields. The quotes in the name are escaped.
  EXPECT_EQ(log.records()[0].message,
            "rank upload 42 {\"gameName\":\"Pilot \\\"One\\\"\",\"passCount\":3,\"passTime\":95,\"totalScore\":1200,"
            "\"totalWave\":14}");
  EXPECT_EQ(service.requestCount(), 0u) << "nothing is uploaded";
}

TEST_F(RankTest, WithoutAHostTheRequestFailsLikeAConnection) {
  rank->hostUrl = "";
  // One frame is enough: with no host there is nothing to wait for, and the callback gets null as
  // after a failed request.
  Request(RankType::TotalScoreRank, false, 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(gotNull);
}

}  // namespace
