// The rewarded-advert contract over the local stand-in platform: loading, time scale while an
// advert plays, the reward callback, failures, queued adverts and an empty placement.
#include <gtest/gtest.h>

#include "account_test_env.h"
#include "engine/core/time.h"
#include "framework/account/ads_manager.h"
#include "framework/account/local_ads_platform.h"

namespace {

using account_test::AccountTest;

// Start has to run before a test uses ads or platform, since both are null until then. Play
// appends the id handed to the callback, so rewards shows how often a reward came and for which
// placement.
class AdsTest : public AccountTest {
 protected:
  // Creates the manager and lets the platform start (and its first load finish when `load`).
  void Start(bool load = true) {
    ads = AdsManager::Instance();
    // The cast gives null when the manager holds no LocalAdsPlatform. Start then returns before
    // stepping a frame, and the test has to check platform itself.
    platform = std::dynamic_pointer_cast<LocalAdsPlatform>(ads->adsPlatform);
    if (!platform) return;
    // The platform is set up before the first frame because Init runs in that frame. With holdOpen
    // an advert stays up until the test calls Finish.
    platform->loadSeconds = 0;
    platform->holdOpen = true;
    eng->StepFrames(1);  // Start: Init
    // A failed ASSERT here leaves only Start; the test body still goes on.
    if (load) ASSERT_TRUE(StepUntil([&] { return platform->IsRewardVideoReady(placeId()); }));
  }
  const std::string& placeId() const { return settings.Ads_REWORDVIDEO_ANDROID_INTER; }
  void Play() {
    ads->PlayRewordVideo([this](const std::string& id) { rewards.push_back(id); });
  }

  AdsManager* ads = nullptr;
  std::shared_ptr<LocalAdsPlatform> platform;
  std::vector<std::string> rewards;
};

TEST_F(AdsTest, TheServiceStartsAndOneVideoIsLoaded) {
  Start();
  ASSERT_TRUE(platform);
  EXPECT_EQ(platform->initCalls(), 1);
  EXPECT_EQ(platform->loadRequests(), 1);
  EXPECT_EQ(ads->delayAdCounts, 0);
}

TEST_F(AdsTest, NothingReadyMeansOneLoadAndNoReward) {
  Start(false);
  platform->failLoads = true;
  eng->StepFrames(3);
  // Counted after the frames, so the one extra request below can only come from Play.
  const int loads = platform->loadRequests();
  // A value other than 1 shows that the scale is left alone, not reset to the default.
  engine::Time::SetTimeScale(0.5f);
  Play();
  EXPECT_EQ(platform->loadRequests(), loads + 1);
  EXPECT_EQ(platform->showRequests(), 0);
  eng->StepFrames(5);
  EXPECT_TRUE(rewards.empty());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(AdsTest, APlayingAdvertStopsTimeAndItsCloseRestoresIt) {
  Start();
  // The close sets the scale to 1 and does not bring back the earlier value: 0.05 becomes 0 while
  // playing, then 1.
  engine::Time::SetTimeScale(0.05f);  // a paused battle
  Play();
  EXPECT_EQ(platform->showRequests(), 1);
  eng->StepFrames(1);
  EXPECT_TRUE(platform->playing());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  eng->StepFrames(10);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "time stands while the advert plays";
  EXPECT_TRUE(rewards.empty());
  const int loads = platform->loadRequests();
  // No frame is stepped after Finish, so the reward, the time scale and the next load request must
  // all happen inside this call.
  ASSERT_TRUE(platform->Finish(true));
  EXPECT_EQ(rewards, std::vector<std::string>{placeId()});
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(platform->loadRequests(), loads + 1) << "the next video loads at the close";

  // Closed without the reward: no callback, time runs again.
  ASSERT_TRUE(StepUntil([&] { return platform->IsRewardVideoReady(placeId()); }));
  Play();
  eng->StepFrames(1);
  ASSERT_TRUE(platform->Finish(false));
  EXPECT_EQ(rewards.size(), 1u);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsTest, TheStandInAdvertRewardsAndClosesByItself) {
  Start();
  platform->holdOpen = false;
  platform->playSeconds = 0.2f;
  Play();
  // The advert has to end while the time scale is 0, so a countdown on scaled time would never
  // finish.
  ASSERT_TRUE(StepUntil([&] { return !rewards.empty(); }));
  EXPECT_FALSE(platform->playing());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsTest, AFailedPlayLoadsAgainAndLeavesTheTimeScale) {
  Start();
  platform->failPlays = true;
  // 0.7 differs from both the 0 of a playing advert and the 1 set at a close, so either change
  // would show.
  engine::Time::SetTimeScale(0.7f);
  const int loads = platform->loadRequests();
  Play();
  ASSERT_TRUE(StepUntil([&] { return platform->loadRequests() > loads; }));
  EXPECT_TRUE(rewards.empty());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.7f);
}

TEST_F(AdsTest, QueuedAdvertsPlayOneAfterAnother) {
  Start();
  ads->AddDelayCount();
  ads->AddDelayCount();
  Play();
  eng->StepFrames(1);
  // The queued advert starts inside Finish, so its video must be ready beforehand. The count runs
  // 2, 1, 0 while the shows run 1, 2, 3; the third close finds nothing queued.
  platform->MakeReady(placeId());
  ASSERT_TRUE(platform->Finish(true));
  EXPECT_EQ(platform->showRequests(), 2) << "one further advert at once";
  EXPECT_EQ(ads->delayAdCounts, 1);
  eng->StepFrames(1);
  platform->MakeReady(placeId());
  ASSERT_TRUE(platform->Finish(true));
  EXPECT_EQ(platform->showRequests(), 3) << "and another at its close";
  EXPECT_EQ(ads->delayAdCounts, 0);
  eng->StepFrames(1);
  ASSERT_TRUE(platform->Finish(true));
  EXPECT_EQ(platform->showRequests(), 3);
  EXPECT_EQ(rewards.size(), 1u) << "queued adverts carry no callback";
}

TEST_F(AdsTest, AnEmptyPlacementTurnsEveryCallIntoNothing) {
  ServiceSettings s;
  s.Ads_REWORDVIDEO_ANDROID_INTER = "";
  UseSettings(s);
  Start(false);
  ASSERT_TRUE(platform);
  eng->StepFrames(3);
  // The platform is still initialised; only loads and shows are left out.
  EXPECT_EQ(platform->initCalls(), 1);
  EXPECT_EQ(platform->loadRequests(), 0);
  Play();
  ads->CheckRewardVideoReady();
  ads->AddDelayCount();
  ads->CheckDelayAdCount();
  eng->StepFrames(3);
  EXPECT_EQ(platform->loadRequests(), 0);
  EXPECT_EQ(platform->showRequests(), 0);
  EXPECT_TRUE(rewards.empty());
}

TEST_F(AdsTest, AdvertsCanBeSwitchedOff) {
  ServiceSettings s;
  s.adsPlatform = "none";
  UseSettings(s);
  Start(false);
  // With no platform Start returned early, so the frames below are the first ones stepped after
  // the manager was created.
  EXPECT_EQ(ads->adsPlatform, nullptr);
  Play();
  eng->StepFrames(2);
  EXPECT_TRUE(rewards.empty());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(AdsParam, MissingKeysGiveTheDefault) {
  Param p;
  p.Params["n"] = 3;
  // A bare literal would be held as const char* and the std::string read below would throw.
  p.Params["s"] = std::string("x");
  EXPECT_EQ(p.GetPara<int>("n"), 3);
  EXPECT_EQ(p.GetPara<std::string>("s"), "x");
  EXPECT_EQ(p.GetPara<int>("missing"), 0);
  EXPECT_FALSE(p.GetPara<bool>("missing"));
  // The stored type must match exactly: an int is not converted to float.
  EXPECT_THROW(p.GetPara<float>("n"), std::bad_any_cast);
}

}  // namespace
