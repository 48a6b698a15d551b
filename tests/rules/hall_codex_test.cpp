/*
 * Checks what the hall offers the player: codex awards, skill and pilot upgrades, queued popups
 * and the New Year event. Each test fills the save record and the config managers, often with
 * addresses of its own locals or members, and then asks Rules() for a decision or lets it change
 * the save. Forms and banners appear only as the engine advances, so those tests step frames or
 * seconds between a call and its check. Setting a save field through its setter can run rules,
 * while writing the record directly does not.
 */
#include <gtest/gtest.h>

#include "data/config/skill_config.h"
#include "engine/core/prefs.h"
#include "hall_fixture.h"

namespace rules_test {
namespace {

// ---- weapon codex ----

using Codex = HallTest;

// Each gain adds 1 to the gathered count and 1 to the GainWeapons standing of the pilot flying the
// saved flight. The switch and the flight id must both be set first, or the standing would not
// move.
TEST_F(Codex, GainedWeaponsAreCountedForTheCodexAndThePilot) {
  OpenCaDanPoint(true);
  Save().FlightID(kPlayerFlight);
  StandingsInfo gain;
  gain.uniqueID = 3;
  gain.standingsType = StandingsType::GainWeapons;
  pilot.standings = {gain};
  Rules().CheckWeaponIll(44);
  // Raises the tier between the two gains, so a second call that created the entry anew would be
  // noticed.
  Save().WeaponAwardLevel()[44] = 2;
  Rules().CheckWeaponIll(44);
  EXPECT_EQ(Save().GatherWeapons(), (IntIntMap{{44, 2}}));
  EXPECT_EQ(Save().WeaponAwardLevel(), (IntIntMap{{44, 2}})) << "the tier is created once";
  EXPECT_EQ(Save().DriverStandings()[kPilot][3], 2);
}

// The tier to be claimed next and the number of weapons gathered so far.
struct TierCase {
  int tier, gathered;
  bool canGet;
};

class CodexTiers : public HallTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(CodexTiers, TheMarkerShowsExactlyWhenATierCanBeClaimed) {
  Save().WeaponAwardLevel()[44] = GetParam().tier;
  Save().GatherWeapons()[44] = GetParam().gathered;
  engine::GameObject* cell = engine::GameObject::Create("Cell");
  engine::GameObject* marker = engine::GameObject::Create("CanGet", cell);
  // Starts the marker in the wrong state, so the expectation holds only if the call really sets
  // it, both for showing and for hiding.
  marker->SetActive(!GetParam().canGet);
  Rules().OnReceive_GetAward(44, cell->transform());
  EXPECT_EQ(marker->activeSelf(), GetParam().canGet);
  // The check over the whole codex must agree with the marker of the single cell; weapon 44 is the
  // only entry, so both rest on the same numbers.
  EXPECT_EQ(Rules().CheckWeaponHasCanGet(), GetParam().canGet);
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  Rules().OnReceive_GetAward(44, bare->transform());  // logged, nothing else
}

// Tier 1 opens at 1 gathered, tier 2 at 5 and not at 4; 20 is enough for tier 3, 49 is short for
// tier 4, and 100 is enough for tier 5. Tiers 0, 6 and 7 lie outside the claimable range, so even
// 1000 gathered opens nothing.
INSTANTIATE_TEST_SUITE_P(Tiers, CodexTiers,
                         ::testing::Values(TierCase{1, 1, true}, TierCase{1, 0, false}, TierCase{2, 5, true},
                                           TierCase{2, 4, false}, TierCase{3, 20, true}, TierCase{4, 49, false},
                                           TierCase{5, 100, true}, TierCase{6, 1000, false},
                                           TierCase{0, 1000, false}, TierCase{7, 1000, false}));

// ---- monster codex ----

struct MonsterCase {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and underscores
  // and requires each name to be unique.
  const char* name;
  // The counts are meetings with the enemy, awards already taken and kills.
  int id, met, taken, kills;
  bool canGet;
};

// Enemy 20 is an elite, 30 a boss, and 10 and 40 are in neither list and so count as trash. Apart
// from the kind, twoDesc and threeDesc limit how many awards an enemy has.
class MonsterAwards : public HallTest, public ::testing::WithParamInterface<MonsterCase> {
 protected:
  void SetUp() override {
    HallTest::SetUp();
    elite.uniqueId = 20;
    boss.uniqueId = 30;
    flights.allElites = {&elite};
    flights.allBoss = {&boss};
    flights.twoDesc = {40};
    flights.threeDesc = {20};
    Manager_Config_Flight::Instance().SetFlightillustrated(&flights);
  }
  Flightillustrated flights;
  FlightConfig elite, boss;
};

TEST_P(MonsterAwards, ThresholdsByKind) {
  const MonsterCase& c = GetParam();
  Save().HasMeetEnemies()[c.id] = c.met;
  // Zero counts are not written, so these cases also cover a save that has no entry for the enemy.
  if (c.taken) Save().MonsterIllAwardTimes()[c.id] = c.taken;
  if (c.kills) Save().KillRecord()[c.id] = c.kills;
  EXPECT_EQ(Rules().CheckMonstersHasCanGet(), c.canGet);
}

// The first award depends on meetings, 10 for trash and 1 for an elite; later ones depend on
// kills. Trash needs 50 kills for its second award, an elite 2, and a boss with two taken needs 3.
// Once the limit is reached, 4 awards for enemy 20 and 3 for enemy 40, no number of kills opens
// another.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MonsterAwards,
    ::testing::Values(MonsterCase{"TrashMetNine", 10, 9, 0, 0, false}, MonsterCase{"TrashMetTen", 10, 10, 0, 0, true},
                      MonsterCase{"TrashSecondTier", 10, 10, 1, 50, true},
                      MonsterCase{"TrashSecondTierShort", 10, 10, 1, 49, false},
                      MonsterCase{"EliteMetOnce", 20, 1, 0, 0, true}, MonsterCase{"EliteOneTakenOneKill", 20, 1, 1, 1, false},
                      MonsterCase{"EliteOneTakenTwoKills", 20, 1, 1, 2, true},
                      MonsterCase{"EliteAtItsFourAwards", 20, 1, 4, 999, false},
                      MonsterCase{"BossTwoTakenTwoKills", 30, 1, 2, 2, false},
                      MonsterCase{"BossTwoTakenThreeKills", 30, 1, 2, 3, true},
                      MonsterCase{"TwoDescStopsAtThree", 40, 50, 3, 9999, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Codex, MonsterAwardCountsAndKinds) {
  Flightillustrated flights;
  FlightConfig boss;
  boss.uniqueId = 30;
  flights.allBoss = {&boss};
  flights.twoDesc = {1};
  flights.threeDesc = {2};
  // Has to run before the index is set below: without it each id reports 9999 awards and the
  // overall check finds nothing.
  EXPECT_EQ(Rules().GetMonsterIllTime(1), 9999) << "no index";
  EXPECT_FALSE(Rules().CheckMonstersHasCanGet());
  Manager_Config_Flight::Instance().SetFlightillustrated(&flights);
  EXPECT_EQ(Rules().GetMonsterIllTime(1), 3);
  EXPECT_EQ(Rules().GetMonsterIllTime(2), 4);
  // An id in neither description list also gets 9999, which in practice means no limit.
  EXPECT_EQ(Rules().GetMonsterIllTime(3), 9999);
  EXPECT_EQ(Rules().GetEnemyType(30), EnemyType::Boss);
  // Trash is the answer for any id that is in neither the elite nor the boss list.
  EXPECT_EQ(Rules().GetEnemyType(31), EnemyType::Trash);
}

// ---- skill tree and pilots ----

TEST_F(Codex, SkillNodesAreVisitedOnceAndNeedPointsAndRoom) {
  // The two nodes point at each other, so a walk that did not remember visited nodes would never
  // end. The root has no effect data and so only one level; the child has three, one per entry of
  // attriPerLevel.
  SkillStateConfig root, child;
  root.uniqueId = 10101;
  root.cost = {1};
  root.lowerNodes = {10102};
  child.uniqueId = 10102;
  child.EffectDatas.resize(1);
  child.EffectDatas[0].attriPerLevel = {1, 2, 3};
  child.cost = {5, 9};
  child.lowerNodes = {10101, 10103};  // back to the root, and a node that is not loaded
  Manager_Config_Skill::Instance().SkillTree[10101] = &root;
  Manager_Config_Skill::Instance().SkillTree[10102] = &child;
  Save().SkillTrees()[10101] = 1;  // the root is at its single level
  Save().SkillTrees()[10102] = 2;
  // One point short of the 5 that are enough for the child; the root cannot help, as it is already
  // full.
  Save().SkillPoint(4);
  EXPECT_FALSE(Rules().CheckSkillCanLevelUp());
  Save().SkillPoint(5);
  EXPECT_TRUE(Rules().CheckSkillCanLevelUp());
  // Level 3 is the child's last, so points no longer matter. The walk goes on to the root, must
  // not enter the child again, and has to pass over the node that is not loaded.
  Save().SkillTrees()[10102] = 3;
  EXPECT_FALSE(Rules().InitTree(10102)) << "at its top level, with a cycle below";
}

// At level 1 a pilot needs 700 experience and 250 gold. Each later step spoils one condition and
// restores the others, so a false result has a single cause.
TEST_F(Codex, PilotsLevelUpWithExperienceAndGold) {
  Flightillustrated flights;
  DriverConfig owned, other;
  owned.uniqueId = 1;
  owned.maxLevel = 5;
  other.uniqueId = 2;
  other.maxLevel = 5;
  flights.allDriver = {&other, &owned};
  Manager_Config_Flight::Instance().SetFlightillustrated(&flights);
  Save().Drivers() = IntIntMap{{1, 1}};
  // Pilot 2 has plenty of experience but no entry in Drivers, so it is not owned and must not
  // count, although it comes first in the list.
  Save().DriversExp() = IntIntMap{{1, 700}, {2, 100000}};
  Save().AgesGold(250);
  EXPECT_TRUE(Rules().CheckDriversCanLevelUp());
  Save().DriversExp()[1] = 699;
  EXPECT_FALSE(Rules().CheckDriversCanLevelUp());
  Save().DriversExp()[1] = 700;
  Save().AgesGold(249);
  EXPECT_FALSE(Rules().CheckDriversCanLevelUp());
  Save().AgesGold(100000);
  Save().Drivers()[1] = 5;
  Save().DriversExp()[1] = 100000;
  EXPECT_FALSE(Rules().CheckDriversCanLevelUp()) << "at its top level";
}

// ---- popup queues ----

TEST_F(Codex, HallFormsShowOneAfterAnother) {
  Rules().Enque(UIFormTag::UIForm_Compensate);
  Rules().Enque(UIFormTag::UIForm_SevenDays);
  // A form that is already waiting is not queued a second time.
  Rules().Enque(UIFormTag::UIForm_Compensate);
  EXPECT_EQ(Rules().uIFormTags, (std::deque<UIFormTag>{UIFormTag::UIForm_Compensate, UIFormTag::UIForm_SevenDays}));
  Rules().CheckUIFormTags();
  // The form is not there as soon as it is requested; the engine needs a few frames to bring it
  // up.
  eng->StepFrames(3);
  UIFormBase* compensate = ManagerWindows::Instance().GetForm(UIFormTag::UIForm_Compensate);
  ASSERT_NE(compensate, nullptr);
  EXPECT_TRUE(compensate->IsShowing());
  EXPECT_EQ(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_SevenDays), nullptr);
  // Each call opens only the form at the front, so the second one waits until the queue is checked
  // again.
  Rules().CheckUIFormTags();
  eng->StepFrames(3);
  EXPECT_NE(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_SevenDays), nullptr);
  EXPECT_TRUE(Rules().uIFormTags.empty());
  Rules().CheckUIFormTags();  // nothing left
}

TEST_F(Codex, UnlockBannersSkipAnnouncedKindsAndFollowEachOther) {
  Listen<UIMessageTag::SYSTEM_OPEN_TYPE>("System");
  // SkillTree was already announced and is dropped without a message, StartCrystal is sent, and
  // DayMission stays queued for the next round.
  Rules().openSystem = {SystemKind::SkillTree, SystemKind::StartCrystal, SystemKind::DayMission};
  Rules().hasShowSystem = {SystemKind::SkillTree};
  Rules().OpenSystem();
  eng->StepFrames(3);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(std::any_cast<SystemKind>(messages[0].value), SystemKind::StartCrystal);
  EXPECT_EQ(Rules().openSystem, std::deque<SystemKind>{SystemKind::DayMission});
  // The banner closes: its kind is shown, the next follows 0.1 s later.
  Rules().hasShowSystem.push_back(SystemKind::StartCrystal);
  RuntimeUtilities::Coroutine::Run("GameManager", Manager_UIHelper::CheckSystem());
  eng->StepSeconds(0.05f);
  EXPECT_EQ(messages.size(), 1u);
  // Together with the 0.05 s before, 0.15 s have passed, which is beyond the 0.1 s wait.
  eng->StepSeconds(0.1f);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(std::any_cast<SystemKind>(messages[1].value), SystemKind::DayMission);
  EXPECT_TRUE(Rules().openSystem.empty());
}

// ---- New Year event ----

class NewYear : public HallTest {
 protected:
  // The mission ids are grouped by the action that advances them, and allDayActivity names those
  // that start over each day. The date comes last because it is written into the save record that
  // the base setup prepares.
  void SetUp() override {
    HallTest::SetUp();
    OpenCaDanPoint(true);
    ill.allEggPointImproves = {{81, 0.5f}, {82, 0.5f}, {83, 1.0f}};
    ill.allGetEggMission = {31};
    ill.allPlayNomalMission = {41};
    ill.allPlayInfiniteMission = {42};
    ill.allPlayMission = {43};
    ill.allFinishMMission = {51};
    ill.allDayActivity = {41, 43};
    Manager_Config_NewYearActivity::Instance().SetActivityIllustrated(&ill);
    Date(12, 5);
  }
  void Date(int month, int day) {
    // Writes the field directly because the LastInGameDate setter would run the daily reset.
    // Make's result is dereferenced at once, so month and day must form a real date.
    Save().record()->lastInGameDate = save_date::FromLocal(*engine::DateTime::Make(2026, month, day));
  }
  ActivitiesIllustrated ill;
};

// The first flag is the event, December 1 to 21; the second is the exchange, which lasts one day
// longer. On the 22nd goods can still be exchanged but nothing is earned.
TEST_F(NewYear, EventAndExchangeWindows) {
  struct Row {
    int month, day;
    bool date, date_;
  };
  for (const Row& r : {Row{12, 1, true, true}, Row{12, 21, true, true}, Row{12, 22, false, true},
                       Row{12, 23, false, false}, Row{1, 5, false, false}, Row{11, 30, false, false}}) {
    Date(r.month, r.day);
    // Both start as the opposite of the expected value, so an output left unwritten fails.
    bool date = !r.date, date_ = !r.date_;
    Rules().CheckIsInNewYearTime(date, date_);
    EXPECT_EQ(date, r.date) << r.month << "/" << r.day;
    EXPECT_EQ(date_, r.date_) << r.month << "/" << r.day;
  }
  Date(12, 22);
  Rules().GatherEggPoint(5);
  Rules().CheckOneNewYearMission(NYMissionType::LoginGame, 1);
  EXPECT_EQ(Save().NY_EggPoint(), 0) << "outside the event window nothing is counted";
  EXPECT_TRUE(Save().NY_Missions().empty());
}

// Owned props add their bonus once, however many there are: 0.5 + 0.5 = 1, so 3 points become 3 x
// 2 = 6. Prop 83 has a count of 0 and adds nothing. The egg mission advances by the same raised
// amount.
TEST_F(NewYear, EggPointsCarryTheBonusOfOwnedProps) {
  Save().NY_ShopProps() = IntIntMap{{81, 1}, {82, 2}, {83, 0}};
  Rules().GatherEggPoint(3);
  EXPECT_EQ(Save().NY_EggPoint(), 6);
  EXPECT_EQ(Save().NY_Missions()[31], 6);
  Rules().GatherEggPoint(-4);
  EXPECT_EQ(Save().NY_EggPoint(), 6) << "a negative amount is refused";
  // Only 2 and 1 below the 32-bit limit, so adding 6 has to stop at the limit instead of wrapping
  // to a negative number.
  Save().NY_EggPoint(2147483647 - 2);
  Save().NY_Missions()[31] = 2147483647 - 1;
  Rules().GatherEggPoint(3);
  EXPECT_EQ(Save().NY_EggPoint(), 2147483647);
  EXPECT_EQ(Save().NY_Missions()[31], 2147483647);
  OpenCaDanPoint(false);
  Save().NY_EggPoint(0);
  Rules().GatherEggPoint(3);
  EXPECT_EQ(Save().NY_EggPoint(), 0) << "the event switch is off";
}

TEST_F(NewYear, MissionsByKind) {
  Save().NY_HasFinfishMissions() = {42};
  Rules().CheckOneNewYearMission(NYMissionType::LoginGame, 1);
  Rules().CheckOneNewYearMission(NYMissionType::PlayNormal, 2);
  Rules().CheckOneNewYearMission(NYMissionType::PlayInfinite, 1);
  Rules().CheckOneNewYearMission(NYMissionType::FinishMission, 1);
  Rules().CheckOneNewYearMission(NYMissionType::BuyNYProp, 4);
  Rules().CheckOneNewYearMission(NYMissionType::PlayAnyMode, 9);
  // PlayNormal adds 2 to missions 41 and 43, and PlayInfinite adds 1 to 43, making 3, while the
  // finished 42 is skipped. PlayAnyMode passed directly counts nothing, or 43 would show 12. Login
  // and purchases use the fixed keys 1 and 7.
  EXPECT_EQ(Save().NY_Missions(), (IntIntMap{{1, 1}, {41, 2}, {43, 3}, {51, 1}, {7, 4}}));
  NYShopPropsConfig prop;
  prop.uniqueID = 81;
  prop.price = 100;
  prop.discountPirce = 60;
  EXPECT_EQ(Rules().GetPropPrice(&prop), 100);
  // Owning one copy switches the price from 100 to the discounted 60.
  Save().NY_ShopProps()[81] = 1;
  EXPECT_EQ(Rules().GetPropPrice(&prop), 60);
}

TEST_F(NewYear, TheDailyResetClearsTheDayMissions) {
  Save().NY_Missions() = IntIntMap{{41, 5}, {43, 3}, {51, 4}};
  Save().NY_HasFinfishMissions() = {41, 51};
  Save().DayLockPropsState() = IntIntMap{{6, 2}};
  engine::Prefs::SetInt("EggPointImprove", 1);
  // Moving from December 5 to 6 through the setter triggers the reset. Daily missions 41 and 43
  // return to 0 while 51 keeps its 4.
  Save().LastInGameDate(*engine::DateTime::Make(2026, 12, 6));
  EXPECT_EQ(Save().NY_Missions(), (IntIntMap{{41, 0}, {43, 0}, {51, 4}, {1, 1}})) << "and the login counts";
  // Only the daily mission leaves the finished list; had 41 stayed there, the PlayNormal call
  // below would be skipped.
  EXPECT_EQ(Save().NY_HasFinfishMissions(), std::vector<std::int32_t>{51});
  // The default of -1 tells a key that was set to 0 from one that was deleted.
  EXPECT_EQ(engine::Prefs::GetInt("EggPointImprove", -1), 0);
  EXPECT_EQ(Save().DayLockPropsState(), (IntIntMap{{6, 0}}));
  Save().NY_Missions()[41] = 2;
  Rules().CheckOneNewYearMission(NYMissionType::PlayNormal, 1);
  EXPECT_EQ(Save().NY_Missions()[41], 3) << "a taken daily mission counts again";
}

}  // namespace
}  // namespace rules_test
