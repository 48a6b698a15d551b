/*
 * Checks achievements with their queued tips, and the daily missions from the draw to the award
 * mark. Completing an achievement records it in the save and, once the mission system is unlocked,
 * queues a tip that is shown as the engine steps. Daily missions are drawn from the index into
 * Mission(), where -1 marks a taken award, and kill missions also keep their target in
 * MissionSupport(). Configs not loaded yet are requested, and the waiting count is applied when
 * they arrive.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/config/config_source.h"
#include "hall_fixture.h"

namespace rules_test {
namespace {

// ---- achievements and the tip queue ----

class Achievements : public HallTest {
 protected:
  // Registers three achievements that each need a count of 3. Listening starts after the base
  // setup, which also sets up the list that messages are recorded in.
  void SetUp() override {
    HallTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      cfgs[i].uniqueId = 10 + i;
      cfgs[i].needNum = 3;
      Manager_Config_Achievements::Instance().Achievements[10 + i] = &cfgs[i];
    }
    Listen<UIMessageTag::ACHIEVEMENT_TIP>("Achievement");
  }
  void Reach(int id) {
    Save().Achievements()[id] = 3;
    Rules().CheckAchievement(id);
  }
  // The cast throws unless the payload has exactly this pointer type, so the helper relies on tips
  // being the only messages the test listens to.
  std::vector<const AchievementConfig*> Tips() const {
    std::vector<const AchievementConfig*> out;
    for (const SentMessage& m : messages) out.push_back(std::any_cast<const AchievementConfig*>(m.value));
    return out;
  }
  // What the tip form's animation event does.
  void TipAnimationEnds() {
    // Finishes the current tip before the next one is started. With an empty queue this call alone
    // leaves acTip false.
    Rules().SetAcTipCortine();
    if (Rules().AchiCount() > 0) Rules().ShowAchievementA();
  }
  // Members rather than locals, because the manager holds their addresses for the whole test.
  AchievementConfig cfgs[3];
};

TEST_F(Achievements, CompleteAtTheirNeedOnce) {
  // One short of the need of 3, so the achievement must stay open.
  Save().Achievements()[10] = 2;
  Rules().CheckAchievement(10);
  Rules().CheckAchievement(11);  // no count yet: counts from 0
  EXPECT_TRUE(Save().NotGetAwardAcms().empty());
  Save().Achievements()[10] = 3;
  Rules().CheckAchievement(10);
  // The second check finds the achievement already recorded and must not add it twice.
  Rules().CheckAchievement(10);
  EXPECT_EQ(Save().NotGetAwardAcms(), std::vector<std::int32_t>{10});
  Save().HasGetAwardAcms().push_back(11);
  Reach(11);
  EXPECT_EQ(Save().NotGetAwardAcms(), std::vector<std::int32_t>{10}) << "an awarded achievement is not checked";
}

TEST_F(Achievements, AConfigStillLoadingIsCheckedWhenItArrivesOnce) {
  // A deferred source delivers nothing until CompleteAll, which lets the test look at the state
  // between request and arrival.
  auto source = std::make_shared<MemoryConfigSource>(ConfigSourceDelivery::Deferred);
  ConfigAssets::Instance().SetSource(source);
  ConfigAssets::Instance().SetDevelopment(true);
  source->Set("Assets/Resource/Configs/LocalizationData/Configs/AchievementDB/Achievement_30.asset",
              R"({"$type": "AchievementConfig", "uniqueId": 30, "needNum": 2})");
  // The count already meets the need of 2, so the config is the only thing still holding the
  // achievement back.
  Save().Achievements()[30] = 2;
  Rules().CheckAchievement(30);
  Rules().CheckAchievement(30);  // joins the load
  EXPECT_TRUE(Save().NotGetAwardAcms().empty());
  source->CompleteAll();
  EXPECT_EQ(Save().NotGetAwardAcms(), std::vector<std::int32_t>{30});
  Rules().CheckAchievement(31);  // no asset: never completes
  source->CompleteAll();
  EXPECT_EQ(Save().NotGetAwardAcms(), std::vector<std::int32_t>{30});
}

// Locked means hasUnlockDayMission is still false: the award can be claimed later, but no tip is
// queued, and unlocking does not make up for it.
TEST_F(Achievements, WhileLockedTheyAreRecordedWithoutTips) {
  Reach(10);
  eng->StepSeconds(4);
  EXPECT_EQ(Save().NotGetAwardAcms(), std::vector<std::int32_t>{10});
  EXPECT_EQ(Rules().AchiCount(), 0);
  EXPECT_FALSE(Rules().acTip);
  // Sets the record's field directly, since the HasUnlockDayMission setter would also draw the
  // day's missions.
  Save().record()->hasUnlockDayMission = true;
  eng->StepSeconds(4);
  EXPECT_TRUE(messages.empty()) << "no tip later either";
}

TEST_F(Achievements, ThreeTipsFollowEachAnimation) {
  Save().record()->hasUnlockDayMission = true;
  Reach(10);
  Reach(11);
  Reach(12);
  // All three still wait here: the first tip leaves the queue only when the engine steps.
  EXPECT_EQ(Rules().AchiCount(), 3);
  eng->StepFrames(5);
  ASSERT_EQ(Tips(), (std::vector<const AchievementConfig*>{&cfgs[0]}));
  EXPECT_EQ(Rules().AchiCount(), 2);
  eng->StepSeconds(5);
  // While the form is open, only the end of its animation moves the queue on, however much time
  // passes.
  EXPECT_EQ(Tips().size(), 1u) << "the routine's wait does not start the next tip";
  TipAnimationEnds();
  eng->StepFrames(2);
  EXPECT_EQ(Tips(), (std::vector<const AchievementConfig*>{&cfgs[0], &cfgs[1]}));
  TipAnimationEnds();
  eng->StepFrames(2);
  EXPECT_EQ(Tips(), (std::vector<const AchievementConfig*>{&cfgs[0], &cfgs[1], &cfgs[2]}));
  EXPECT_EQ(Rules().AchiCount(), 0);
  TipAnimationEnds();
  // acTip stays set until the last animation has ended. If it stayed true after that, the later
  // achievement could not start its own tip.
  EXPECT_FALSE(Rules().acTip);
  // A later completion starts at once again.
  AchievementConfig late;
  late.uniqueId = 20;
  late.needNum = 1;
  Manager_Config_Achievements::Instance().Achievements[20] = &late;
  Save().Achievements()[20] = 1;
  Rules().CheckAchievement(20);
  eng->StepFrames(2);
  EXPECT_EQ(Tips().back(), &late);
}

class AchievementsWithoutTipForm : public Achievements {
 protected:
  // Must happen in the constructor: GoogleTest runs SetUp afterwards, and the form files are
  // written there.
  AchievementsWithoutTipForm() { missingForms = {UIFormTag::UIForm_AchievementTip}; }
};

// Without the form no animation end is ever reported, so the routine's own wait has to drop the
// tip and start the next. After two waits both are gone, without a message but with both awards
// still recorded.
TEST_F(AchievementsWithoutTipForm, ATipThatCannotOpenMakesWayForTheNext) {
  Save().record()->hasUnlockDayMission = true;
  Reach(10);
  Reach(11);
  eng->StepSeconds(3.2f);
  EXPECT_EQ(Rules().AchiCount(), 1) << "the first tip is dropped";
  EXPECT_TRUE(Rules().acTip) << "the next one is started";
  eng->StepSeconds(3.2f);
  EXPECT_EQ(Rules().AchiCount(), 0);
  EXPECT_FALSE(Rules().acTip);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Save().NotGetAwardAcms(), (std::vector<std::int32_t>{10, 11}));
}

// ---- daily missions ----

class Missions : public HallTest {
 protected:
  // kTrash is in neither the boss nor the elite list, which is what makes it trash.
  static constexpr int kBoss = 9001, kBoss2 = 9002, kTrash = 100;
  void SetUp() override {
    HallTest::SetUp();
    index.allKills = {1001, 1002, 1003};
    index.allPoints = {201};
    index.allPlays = {301, 302};
    index.allSpecialWP = {401, 402};
    index.allGainWP = {501, 503};
    Manager_Config_Achievements::Instance().SetMissionIll(&index);
    boss.uniqueId = kBoss;
    boss2.uniqueId = kBoss2;
    elite.uniqueId = 7000;
    flights.allBoss = {&boss, &boss2};
    flights.allElites = {&elite};
    Manager_Config_Flight::Instance().SetFlightillustrated(&flights);
    // No elite appears among the enemies met although one is configured, so a kill mission for
    // elites has no possible target.
    Save().HasMeetEnemies() = IntIntMap{{kBoss, 1}, {kTrash, 4}, {kBoss2, 2}};
    // Only mission 401 is loaded; 402 is left to the tests that need it.
    red.uniqueID = 401;
    red.targetQuality = WeaponQuality::Red;
    red.needNum = 2;
    Manager_Config_Achievements::Instance().Missions[401] = &red;
  }
  Missionillustrated index;
  Flightillustrated flights;
  FlightConfig boss, boss2, elite;
  MissionConfig red;
};

TEST_F(Missions, TheDayHoldsFourDistinctUsableMissions) {
  // The draw is random, so many days are tried. From day 20 on the endless mode is open and score
  // mission 201 becomes possible.
  for (int day = 0; day < 40; ++day) {
    if (day == 20) Save().HasUnlockNolimtMode(true);
    Rules().InitDayMission();
    const IntIntMap& m = Save().Mission();
    ASSERT_EQ(m.size(), 4u) << "day " << day;
    std::size_t kills = 0;
    for (const auto& [key, progress] : m) {
      EXPECT_EQ(progress, 0);
      EXPECT_TRUE(day >= 20 || key != 201) << "no score mission before the endless mode";
      // Kill missions use keys built as kind x 100 + number: 100305 is kind 1003, number 5.
      // Smaller keys are plain mission ids.
      if (key < 100000) continue;
      ++kills;
      EXPECT_NE(key / 100, 1002) << "no elite was met";
      EXPECT_GE(key % 100, 1);
      EXPECT_LE(key % 100, 5);
      ASSERT_TRUE(Save().MissionSupport().contains(key));
      const int target = Save().MissionSupport().at(key);
      EXPECT_EQ(Rules().GetEnemyType(target), Manager_UIHelper::GetMissionType(key / 100)) << key;
      EXPECT_TRUE(Save().HasMeetEnemies().contains(target));
    }
    // One target per kill mission and no more, so the targets of earlier days must have been
    // removed.
    EXPECT_EQ(Save().MissionSupport().size(), kills);
  }
}

TEST_F(Missions, UnlockingTheSystemAndANewDayDrawThroughTheSavesHooks) {
  Save().HasUnlockDayMission(true);
  EXPECT_EQ(Save().Mission().size(), 4u);
  // Emptied so that the four missions found below can only come from the date change.
  Save().Mission().clear();
  Save().LastInGameDate(*engine::DateTime::Make(2026, 5, 2));
  EXPECT_EQ(Save().Mission().size(), 4u);
}

TEST_F(Missions, KillKeysComeFromThePoolAndGoBack) {
  std::vector<std::int32_t> taken;
  for (int i = 0; i < 5; ++i) taken.push_back(Rules().GetOneKillMissionID(1003));
  // Keys are handed out from the highest number down, five for each kind.
  EXPECT_EQ(taken, (std::vector<std::int32_t>{100305, 100304, 100303, 100302, 100301}));
  // With all five given out the answer is -1, which callers must not store as a mission.
  EXPECT_EQ(Rules().GetOneKillMissionID(1003), -1);
  Rules().ReleaseOneKillMissionID(100302);
  Save().Mission()[100302] = 0;
  EXPECT_EQ(Rules().GetOneKillMissionID(1003), -1) << "a key the day holds is not handed out";
  Save().Mission().clear();
  // Released again now that the day no longer holds it, and this time it is handed out.
  Rules().ReleaseOneKillMissionID(100302);
  EXPECT_EQ(Rules().GetOneKillMissionID(1003), 100302);
}

TEST_F(Missions, WithoutUsableDrawsTheDayKeepsFewer) {
  index.allKills.clear();
  index.allPoints.clear();
  index.allSpecialWP.clear();
  index.allGainWP.clear();
  index.allPlays = {301};
  // Just one mission can be drawn, so the draw has to give up with three places empty instead of
  // trying forever.
  Rules().InitDayMission();
  EXPECT_EQ(Save().Mission(), (IntIntMap{{301, 0}}));
  // A used-up kill pool is redrawn, not entered as key -1.
  index.allKills = {1003};
  index.allPlays.clear();
  // Uses up the five keys of the only kind left, so no draw can succeed and the day ends up empty.
  for (int i = 0; i < 5; ++i) Rules().GetOneKillMissionID(1003);
  Rules().InitDayMission();
  EXPECT_TRUE(Save().Mission().empty());
  EXPECT_FALSE(Save().Mission().contains(-1));
  // Without the index the day is kept.
  Save().Mission() = IntIntMap{{301, 1}};
  // Without an index nothing could be drawn, so the current missions and their progress have to
  // survive.
  Manager_Config_Achievements::Instance().SetMissionIll(nullptr);
  Rules().InitDayMission();
  EXPECT_EQ(Save().Mission(), (IntIntMap{{301, 1}}));
}

// Mission 501 counts each gain, while 401 and 402 count only their own quality. The -1 of 503
// marks a taken award and must not be raised to 0, and play mission 301 is untouched.
TEST_F(Missions, WeaponGainsCountByQuality) {
  MissionConfig purple;
  purple.uniqueID = 402;
  purple.targetQuality = WeaponQuality::Purple;
  Manager_Config_Achievements::Instance().Missions[402] = &purple;
  Save().Mission() = IntIntMap{{501, 0}, {503, -1}, {401, 0}, {402, 0}, {301, 0}};
  Rules().CheckGainWeaponMission(WeaponQuality::Red);
  EXPECT_EQ(Save().Mission(), (IntIntMap{{501, 1}, {503, -1}, {401, 1}, {402, 0}, {301, 0}}));
  Rules().CheckGainWeaponMission(WeaponQuality::Blue);
  EXPECT_EQ(Save().Mission(), (IntIntMap{{501, 2}, {503, -1}, {401, 1}, {402, 0}, {301, 0}}));
  Rules().CheckGainWeaponMission(WeaponQuality::Purple);
  EXPECT_EQ(Save().Mission(), (IntIntMap{{501, 3}, {503, -1}, {401, 1}, {402, 1}, {301, 0}}));
}

TEST_F(Missions, AnUnloadedSpecialMissionLoadsThenCounts) {
  auto source = std::make_shared<MemoryConfigSource>(ConfigSourceDelivery::Deferred);
  ConfigAssets::Instance().SetSource(source);
  ConfigAssets::Instance().SetDevelopment(true);
  source->Set("Assets/Resource/Configs/LocalizationData/Configs/MissionDB/Mission_402.asset",
              R"({"$type": "MissionConfig", "uniqueID": 402, "targetQuality": "Orange", "needNum": 1})");
  Save().Mission() = IntIntMap{{402, 0}};
  // The quality to match is still unknown, so the gain is remembered and counted when the config
  // arrives, not lost.
  Rules().CheckGainWeaponMission(WeaponQuality::Orange);
  EXPECT_EQ(Save().Mission()[402], 0);
  EXPECT_FALSE(Rules().CheckMissionAchievementCanGet()) << "locked";
  Save().record()->hasUnlockDayMission = true;
  EXPECT_FALSE(Rules().CheckMissionAchievementCanGet()) << "the red dot waits for the config";
  // Taken just before delivery, so the comparison below sees only the save caused by the late
  // count.
  const std::size_t saves = store.log.size();
  source->CompleteAll();
  EXPECT_EQ(Save().Mission()[402], 1);
  EXPECT_EQ(store.log.size(), saves + 1) << "the late count is saved";
  // The progress of 1 now meets the need of 1, which can be judged only once the config is there.
  EXPECT_TRUE(Rules().CheckMissionAchievementCanGet());
  Save().Mission()[402] = -1;
  EXPECT_FALSE(Rules().CheckMissionAchievementCanGet()) << "a taken award is skipped";
  // An achievement waiting for its award is enough on its own, even with the day's only mission
  // already taken.
  Save().NotGetAwardAcms().push_back(3);
  EXPECT_TRUE(Rules().CheckMissionAchievementCanGet());
}

}  // namespace
}  // namespace rules_test
