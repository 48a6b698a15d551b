#include "data/save/save_data.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_new_year_activity.h"
#include "engine/core/log.h"
#include "save_fixtures.h"

namespace {

using save_test::At;
using save_test::Wired;
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Keeps the iteration order, so the comparisons below also check where a newly added key lands.
Pairs Entries(const IntIntMap& m) { return {m.begin(), m.end()}; }

// The clock is shared by the whole process. Resetting it in the destructor restores it even when a
// failed ASSERT leaves the test early.
class ClockGuard {
 public:
  explicit ClockGuard(const engine::DateTime& now) { engine::Clock::SetNow(now); }
  ~ClockGuard() { engine::Clock::Reset(); }
};

// ---- properties with behaviour ----

TEST(SaveDataPropertiesTest, NegativeCurrenciesReadAsZeroAndStayZero) {
  Wired w;
  // r refers to the record the helper holds. Writing through it skips the setters, which is how
  // values that a setter might change get into the record.
  PlayerData& r = w.HoldNew();
  r.agesGold = -5;
  r.catFood = -1;
  EXPECT_EQ(w.save.AgesGold(), 0);
  EXPECT_EQ(w.save.CatFood(), 0);
  // The getter also repairs the record: the zero it returned is written back, so the next save
  // does not store the negative amount.
  EXPECT_EQ(r.agesGold, 0);
  EXPECT_EQ(r.catFood, 0);
  r.agesGold = 70;
  EXPECT_EQ(w.save.AgesGold(), 70);
}

TEST(SaveDataPropertiesTest, TakeCrystalBelowZeroBecomesTheStoreCapacity) {
  Wired w;
  PlayerData& r = w.HoldNew();
  r.takeCrystal = 12;
  EXPECT_EQ(w.save.TakeCrystal(), 12);
  // The capacity is asked for only when the stored value is negative, so an ordinary read costs no
  // call into the rules.
  EXPECT_FALSE(w.rules.Called("TakeMax"));
  r.takeCrystal = -3;
  EXPECT_EQ(w.save.TakeCrystal(), 40);
  EXPECT_EQ(r.takeCrystal, 40);
}

TEST(SaveDataPropertiesTest, SystemLevelsReadZeroAsOne) {
  // The war-supply level also reads a value outside 1 ... 10 as the nearer bound (logged).
  struct Case {
    std::int32_t stored, read, supply;
  };
  // Zero reads as 1 in both getters. Stored -2 stays -2 as crystal level but becomes 1 as supply
  // level, and stored 11 stays 11 in the first and becomes 10 in the second. Whatever is read is
  // also written back.
  for (const Case c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{7, 7, 7}, Case{-2, -2, 1}, Case{11, 11, 10}}) {
    Wired w;
    PlayerData& r = w.HoldNew();
    r.crystalSysLevel = c.stored;
    r.BeforeSuppyLevel = c.stored;
    engine::LogCapture log;
    EXPECT_EQ(w.save.CrystalSysLevel(), c.read) << c.stored;
    EXPECT_EQ(w.save.WarSupplySysLevel(), c.supply) << c.stored;
    EXPECT_EQ(r.crystalSysLevel, c.read);
    EXPECT_EQ(r.BeforeSuppyLevel, c.supply);
    bool logged = false;
    for (const auto& record : log.records()) logged = logged || record.level == engine::LogLevel::Error;
    // An error is expected only when the supply level was forced to a bound. Turning 0 into 1 is
    // the normal first read and stays silent.
    EXPECT_EQ(logged, c.supply != c.stored && c.stored != 0) << c.stored;
  }
}

TEST(SaveDataPropertiesTest, PropStateGetsSixSlotsWhenEmpty) {
  Wired w;
  PlayerData& r = w.HoldNew();
  // Only an empty list is filled. The three-slot list below comes back as it is and is not padded
  // to six.
  EXPECT_EQ(w.save.PropState(), std::vector<bool>(6, false));
  r.propState = {true, false, true};
  EXPECT_EQ(w.save.PropState(), (std::vector<bool>{true, false, true}));
}

TEST(SaveDataPropertiesTest, ShopCountdownReadIsCapped) {
  Wired w;
  PlayerData& r = w.HoldNew();
  // 20000 is above the full countdown of 14400, so the read lowers it and stores the lowered
  // value. Smaller values pass through unchanged.
  r.refreshTime = 20000;
  EXPECT_EQ(w.save.OutAutoRefreshTime(), 14400);
  EXPECT_EQ(r.refreshTime, 14400);
  r.refreshTime = 3;
  EXPECT_EQ(w.save.OutAutoRefreshTime(), 3);
}

TEST(SaveDataPropertiesTest, ShopCountdownAtZeroOrBelowRefillsTheShopOnce) {
  struct Case {
    std::int32_t written, stored;
    bool refill;
  };
  // At zero or below, the time overdue is taken modulo 14400 and subtracted from a full countdown.
  // For -40000 the remainder is 11200, which leaves 3200. For INT32_MIN it is 11648, which leaves
  // 2752. The positive of INT32_MIN does not fit in 32 bits, so it must not be negated as a 32-bit
  // value.
  const Case cases[] = {
      {500, 500, false}, {1, 1, false},          {0, 14400, true},         {-1, 14399, true},
      {-14400, 14400, true}, {-14401, 14399, true}, {-40000, 3200, true}, {INT32_MIN, 2752, true},
  };
  for (const Case& c : cases) {
    Wired w;
    PlayerData& r = w.HoldNew();
    r.outProps = {1, 2, 3, 4, 5, 6};
    w.save.OutAutoRefreshTime(c.written);
    EXPECT_EQ(r.refreshTime, c.stored) << c.written;
    // One refill is made however many countdowns have passed: -40000 spans more than two of them
    // and still counts once.
    EXPECT_EQ(w.rules.Count("InitOutGameProps"), c.refill ? 1 : 0) << c.written;
    // A refill empties the old offer before the rules fill the shop anew.
    EXPECT_EQ(r.outProps, c.refill ? (std::vector<std::int32_t>{100, 101, 102, 103, 104, 105})
                                   : (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  }
}

TEST(SaveDataPropertiesTest, EveryThirdAdvertGivesATicket) {
  struct Case {
    std::int32_t written, storedTimes, tickets;
  };
  // The setter looks at the value written, not at the step from the old one. A multiple of three
  // gives one ticket and resets the count, so 6 gives one ticket and not two, and writing 0 gives
  // one as well. 4 is stored as it is.
  for (const Case c : {Case{1, 1, 0}, Case{2, 2, 0}, Case{3, 0, 1}, Case{0, 0, 1}, Case{6, 0, 1}, Case{4, 4, 0}}) {
    Wired w;
    PlayerData& r = w.HoldNew();
    w.save.WatchADTimes(c.written);
    EXPECT_EQ(r.watchADTimes, c.storedTimes) << c.written;
    EXPECT_EQ(r.adPropNum, c.tickets) << c.written;
  }
  Wired w;
  PlayerData& r = w.HoldNew();
  // Counting up by one stores 1, 2, 0, 1, 2, 0, 1: a ticket at the third and sixth advert, and one
  // advert left over.
  for (int i = 0; i < 7; ++i) w.save.WatchADTimes(w.save.WatchADTimes() + 1);
  EXPECT_EQ(r.adPropNum, 2);
  EXPECT_EQ(r.watchADTimes, 1);
}

TEST(SaveDataPropertiesTest, GamePassedUnlocksAndCountsPassAchievements) {
  // The afternoon time matters: the opening date checked below must be stored as midnight of this
  // day.
  ClockGuard clock(At(2024, 3, 9, 15, 30));
  Wired w;
  PlayerData& r = w.HoldNew();
  r.notGetAwardAcms = {602};  // finished, award waiting: not counted again

  // Two is enough for the driver room but not for the unlimited mode, which opens at three.
  w.save.GamePassed(2);
  EXPECT_TRUE(r.hasUnLockDriverRoom);
  EXPECT_FALSE(r.hasUnlockNolimitMode);
  EXPECT_TRUE(save_date::IsMin(r.openInfinityTime));
  EXPECT_EQ(r.achievements.at(601), 1);
  EXPECT_EQ(r.achievements.at(602), 0);

  w.save.GamePassed(3);
  EXPECT_TRUE(r.hasUnlockNolimitMode);
  EXPECT_EQ(save_date::ToIso(r.openInfinityTime), "2024-03-09T00:00:00");
  EXPECT_EQ(r.achievements.at(601), 2);
  // Each write makes one standings call and then one achievement call. There is none for 602,
  // because its award is already waiting.
  EXPECT_EQ(w.rules.calls, (std::vector<std::string>{"CheckOneStandings 8 1 0", "CheckAchievement 601=1",
                                                     "CheckOneStandings 8 1 0", "CheckAchievement 601=2"}));

  // Moving the clock on shows that the opening date is set once, by the first write that unlocks
  // the mode, and that later passes leave it alone.
  engine::Clock::SetNow(At(2024, 3, 20));
  w.save.GamePassed(4);
  EXPECT_EQ(save_date::ToIso(r.openInfinityTime), "2024-03-09T00:00:00");
  EXPECT_EQ(r.gamePassed, 4);
}

TEST(SaveDataPropertiesTest, GamePassedCountsAMissingAchievementFromZero) {
  Wired w;
  PlayerData& r = w.HoldNew();
  // A counter that is missing, as in a record without this achievement, is created and counted to
  // 1 where at() would throw. 602 is now in the list of awards already taken, which also stops it
  // from counting.
  r.achievements.erase(601);
  r.hasGetAwardAcms = {602};
  w.save.GamePassed(1);
  EXPECT_FALSE(r.hasUnLockDriverRoom);
  EXPECT_EQ(r.achievements.at(601), 1);
  EXPECT_EQ(r.achievements.at(602), 0);
}

TEST(SaveDataPropertiesTest, StartedRunsUnlockAndRerollTheWarSupply) {
  Wired w;
  PlayerData& r = w.HoldNew();
  // Four started runs are one short of the unlock, so only the standings are told.
  w.save.PlayerStartGameTimes(4);
  EXPECT_FALSE(r.hasUnLockWarSupplySys);
  EXPECT_EQ(w.rules.calls, (std::vector<std::string>{"CheckOneStandings 3 1 0"}));

  r.warSupplyWeapons.set(3, true);
  r.warSupplyWeapons.set(1, true);
  // Clears the log so that the next comparison covers the second write alone.
  w.rules.calls.clear();
  w.save.PlayerStartGameTimes(5);
  EXPECT_TRUE(r.hasUnLockWarSupplySys);
  // The new offer is drawn before the standings are told. The number in the first call matches the
  // two weapons held at that moment, and the three drawn ones then replace them.
  EXPECT_EQ(w.rules.calls, (std::vector<std::string>{"RandomForWarSupply 2", "CheckOneStandings 3 1 0"}));
  std::vector<std::pair<std::int32_t, bool>> offer(r.warSupplyWeapons.begin(), r.warSupplyWeapons.end());
  EXPECT_EQ(offer, (std::vector<std::pair<std::int32_t, bool>>{{905, false}, {901, false}, {903, false}}));
}

TEST(SaveDataPropertiesTest, UnlockingDayMissionsDrawsThem) {
  Wired w;
  w.HoldNew();
  w.save.HasUnlockDayMission(false);
  // Writing false must not draw missions. Only the write of true does.
  EXPECT_TRUE(w.rules.calls.empty());
  w.save.HasUnlockDayMission(true);
  EXPECT_EQ(w.rules.calls, (std::vector<std::string>{"InitDayMission"}));
}

TEST(SaveDataPropertiesTest, CrystalStoreUnlockStartsItsCountdownAndSaves) {
  // The countdown call and the save happen for both values, so neither may be made to depend on
  // the flag being true.
  for (bool value : {true, false}) {
    Wired w;
    w.HoldNew();
    w.save.SetCurrentUserId(4);
    w.save.HasUnLockCrystalSys(value);
    EXPECT_EQ(w.save.record()->hasUnLockCrystalSys, value);
    EXPECT_EQ(w.rules.calls, (std::vector<std::string>{"CrystalCountDown"}));
    EXPECT_EQ(w.store.log, (std::vector<std::string>{"save SaveData_PlayerData_4_1.rd"}));
  }
}

TEST(SaveDataPropertiesTest, PlainPropertiesReachTheirFields) {
  Wired w;
  PlayerData& r = w.HoldNew();
  // Several properties have other names than the fields behind them: this one stores
  // BeforeSuppyLevel, NY_EggPoint stores eggPoint, and SevenDaysState gives sevenDaysHasGet.
  w.save.WarSupplySysLevel(6);
  w.save.HasUnLockWarSupply(true);
  w.save.HasUnlockNolimtMode(true);
  w.save.NoLimitModeKey(4);
  w.save.TodaySignUp(true);
  w.save.NY_EggPoint(33);
  // Table properties return a reference into the record, so a change made through them needs no
  // setter call.
  w.save.Drivers().set(2, 5);
  w.save.SevenDaysState().push_back(1);
  w.save.outRefreshTimes(1);
  EXPECT_EQ(r.BeforeSuppyLevel, 6);
  EXPECT_TRUE(r.hasUnLockWarSupplySys);
  EXPECT_TRUE(r.hasUnlockNolimitMode);
  EXPECT_EQ(r.noLimitModeKeys, 4);
  EXPECT_TRUE(r.todaySignAward);
  EXPECT_EQ(r.eggPoint, 33);
  EXPECT_EQ(r.driver.at(2), 5);
  EXPECT_EQ(r.sevenDaysHasGet, std::vector<std::int32_t>{1});
  EXPECT_EQ(r.outRefreshTimes, 1);
}

TEST(SaveDataPropertiesTest, PropertiesWithoutARecordLogAndDoNotCrash) {
  Wired w;
  engine::LogCapture log;
  // No record is held, as HoldNew was not called. The getter then answers 1, the level of a new
  // player, and the setter below has nothing to write to.
  EXPECT_EQ(w.save.Level(), 1);
  w.save.AgesGold(5);
  EXPECT_FALSE(w.save.HasPlayerData());
  EXPECT_FALSE(w.save.SaveData());
  EXPECT_TRUE(w.store.log.empty());
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "no player record is loaded"));
}

// ---- the daily reset ----

TEST(SaveDataDailyResetTest, ResetsTheDayAndSaves) {
  Wired w;
  PlayerData& r = w.HoldNew();
  w.save.SetCurrentUserId(9);
  // The flags are set on the record itself, since their setters would draw missions or save and so
  // add entries to the logs compared at the end.
  r.hasUnLockWarSupplySys = true;
  r.hasUnlockDayMission = true;
  r.warSupplyWeapons.set(1, true);
  // Each daily field gets a used-up value first, as a field already at its reset value would pass
  // even if the reset skipped it.
  r.restReviveTimes = 0;
  r.hasGetDayAward = true;
  r.todaySignAward = true;
  r.outRefreshTimes = 0;
  r.dayNoLimitTimes = 4;
  r.dayNoLimitAward = true;
  r.dayLockProps.set(40, 2);
  r.dayLockProps.set(41, 1);
  r.ny_Missions.at(82) = 5;
  r.ny_Missions.at(83) = 6;
  r.ny_HasFinishMissions = {84, 83, 82};
  r.hasGetAwardAcms = {502};
  r.achievements.erase(503);
  r.sevenDaysHasGet = {1, 2, 3, 4, 5, 6, 7};

  w.save.LastInGameDate(At(2024, 5, 2));

  EXPECT_EQ(save_date::ToIso(r.lastInGameDate), "2024-05-02T00:00:00");
  EXPECT_EQ(r.lastInGameDate.kind, engine::nrbf::DateTimeKind::Local);
  std::vector<std::pair<std::int32_t, bool>> offer(r.warSupplyWeapons.begin(), r.warSupplyWeapons.end());
  EXPECT_EQ(offer, (std::vector<std::pair<std::int32_t, bool>>{{905, false}, {901, false}, {903, false}}));
  EXPECT_EQ(r.ny_Missions.at(82), 0);
  EXPECT_EQ(r.ny_Missions.at(83), 6);
  // Of the three finished missions, 82 and 84 are daily and lose their mark, while 83 is not and
  // keeps both its mark and its progress of 6.
  EXPECT_EQ(r.ny_HasFinishMissions, std::vector<std::int32_t>{83});
  // A new player has 3, and the reset sets 2. The tests below use this difference to tell whether
  // a reset ran.
  EXPECT_EQ(r.restReviveTimes, 2);
  EXPECT_FALSE(r.hasGetDayAward);
  EXPECT_EQ(r.achievements.at(501), 1);
  EXPECT_EQ(r.achievements.at(502), 0);  // award taken: not counted
  EXPECT_EQ(r.achievements.at(503), 1);  // missing: added, then counted
  EXPECT_FALSE(r.todaySignAward);
  EXPECT_EQ(r.outRefreshTimes, 3);
  // The counts go to zero but the keys stay.
  EXPECT_EQ(Entries(r.dayLockProps), (Pairs{{40, 0}, {41, 0}}));
  EXPECT_EQ(r.dayNoLimitTimes, 0);
  EXPECT_FALSE(r.dayNoLimitAward);
  // The week is cleared because all seven days were taken. With six entries, as in the next test,
  // the list is kept.
  EXPECT_TRUE(r.sevenDaysHasGet.empty());
  // The list fixes the order of the steps: the supply and the event missions come first, then the
  // achievements, then the props, and the ordinary day missions last. A reordered reset fails here
  // even if the record ends up the same.
  EXPECT_EQ(w.rules.calls, (std::vector<std::string>{
                               "RandomForWarSupply 1", "ResetNewYearDayMission", "CheckOneNewYearMission 0 1",
                               "SetEggPointImproveProp 0", "CheckAchievement 501=1", "CheckAchievement 503=1",
                               "ResetDayLockProp", "InitDayMission"}));
  // The whole reset is written once, not once per step.
  EXPECT_EQ(w.store.log, (std::vector<std::string>{"save SaveData_PlayerData_9_1.rd"}));
}

TEST(SaveDataDailyResetTest, LockedSystemsAreLeftAlone) {
  Wired w;
  PlayerData& r = w.HoldNew();
  r.warSupplyWeapons.set(1, true);
  r.sevenDaysHasGet = {1, 2, 3, 4, 5, 6};
  w.save.LastInGameDate(At(2024, 5, 2));
  // Both unlock flags still have a new player's false here, so the reset must not ask the rules
  // for a supply or for missions.
  EXPECT_FALSE(w.rules.Called("RandomForWarSupply 1"));
  EXPECT_FALSE(w.rules.Called("InitDayMission"));
  EXPECT_EQ(r.warSupplyWeapons.size(), 1u);
  EXPECT_EQ(r.sevenDaysHasGet.size(), 6u);
}

TEST(SaveDataDailyResetTest, EnteringTheGameTestsForANewDay) {
  struct Case {
    const char* what;
    bool lastIsMin;
    engine::DateTime last, login;
    bool resets;
  };
  // What counts is the calendar date and not the hours passed: from 23:00 to 1:00 is two hours and
  // still a new day. A full date is compared, so the same day number in another month or year also
  // resets. A last date later than the login, after the clock was set back, does not.
  const Case cases[] = {
      {"brand-new player", true, {}, At(2024, 5, 2, 9, 30), true},
      {"next day, a whole day later", false, At(2024, 5, 1), At(2024, 5, 2, 9, 30), true},
      {"weeks later", false, At(2024, 4, 1), At(2024, 5, 2, 0, 0, 1), true},
      {"same day", false, At(2024, 5, 2), At(2024, 5, 2, 23, 59), false},
      {"same day of another month", false, At(2024, 4, 2), At(2024, 5, 2, 8), true},
      {"next date, under a whole day later", false, At(2024, 5, 1, 23, 0), At(2024, 5, 2, 1, 0), true},
      {"same day of the month a year later", false, At(2023, 5, 2), At(2024, 5, 2, 8), true},
      {"clock set back", false, At(2024, 5, 9), At(2024, 5, 2, 12), false},
  };
  for (const Case& c : cases) {
    Wired w;
    PlayerData& r = w.HoldNew();
    if (!c.lastIsMin) r.lastInGameDate = save_date::FromLocal(c.last);
    // A copy of the old date, needed because a reset would change r.
    const SaveDate before = r.lastInGameDate;
    EXPECT_EQ(w.save.CheckNewDayOnEnter(c.login), c.resets) << c.what;
    if (c.resets) {
      // The date is stored without its time of day. With the login time kept, the stored value
      // would depend on the hour of the first login.
      EXPECT_EQ(r.lastInGameDate, save_date::FromLocal(save_date::DatePart(c.login))) << c.what;
      EXPECT_EQ(r.restReviveTimes, 2) << c.what;
      EXPECT_EQ(w.store.log.size(), 1u) << c.what;
    } else {
      EXPECT_EQ(r.lastInGameDate, before) << c.what;
      EXPECT_EQ(r.restReviveTimes, 3) << c.what;
      EXPECT_TRUE(w.store.log.empty()) << c.what;
    }
  }
}

// The hall's test is the entry's: a later local date, however many hours have passed.
TEST(SaveDataDailyResetTest, ShowingTheHallTestsForANewDay) {
  struct Case {
    const char* what;
    engine::DateTime last, now;
    bool resets;
  };
  const Case cases[] = {
      {"the next day", At(2024, 5, 1), At(2024, 5, 2, 22, 30), true},
      {"just past midnight", At(2024, 5, 1), At(2024, 5, 2, 0, 1), true},
      {"two days later", At(2024, 5, 1), At(2024, 5, 3, 23), true},
      {"same day of the next month", At(2024, 5, 2), At(2024, 6, 2, 9), true},
      {"same day as the last reset", At(2024, 5, 2), At(2024, 5, 2, 23, 59), false},
      {"clock set back", At(2024, 5, 9), At(2024, 5, 2, 12), false},
  };
  for (const Case& c : cases) {
    Wired w;
    PlayerData& r = w.HoldNew();
    r.lastInGameDate = save_date::FromLocal(c.last);
    EXPECT_EQ(w.save.CheckNewDayOnHall(c.now), c.resets) << c.what;
    // Without a reset the old date must stay. When the clock was set back from 9 May to 2 May, the
    // record keeps 9 May.
    const engine::DateTime expected = c.resets ? save_date::DatePart(c.now) : c.last;
    EXPECT_EQ(r.lastInGameDate.ticks, expected.ticks) << c.what;
  }
}

TEST(SaveDataDailyResetTest, ANewPlayersFirstEntryResetsOnce) {
  Wired w;
  ASSERT_EQ(w.save.LoadOrCreate(0), PlayerDataHelper::LoadOutcome::Created);
  EXPECT_TRUE(w.save.CheckNewDayOnEnter(At(2024, 6, 1, 8)));
  EXPECT_EQ(w.save.RestReviveTimes(), 2);
  // The first entry stored 1 June, so a second entry that evening finds the same date and leaves
  // the record alone.
  EXPECT_FALSE(w.save.CheckNewDayOnEnter(At(2024, 6, 1, 20)));
}

// ---- upgrades ----

// A record as an older build wrote it: the tables the upgrades renew hold marks.
PlayerData OldRecord(const save_test::Indexes& idx) {
  // Starts as a current record and then puts a recognisable value into the tables the upgrades
  // touch, so that renewed, extended and untouched tables can be told apart. The StepNRan helpers
  // below depend on these values and must change with them.
  PlayerData r(idx.Get());
  r.driverStandings.clear();
  r.driverStandings.set(1, IntIntMap{{11, 9}});
  r.driverStandingsAwardTimes = r.driverStandings;
  r.currSkin.clear();
  r.currSkin.set(1, 2);
  r.allSkins.clear();
  r.allSkins.set(1, {0, 2});
  r.killRecord.clear();
  r.killRecord.set(1005, 40);
  r.beKilledRecord.clear();
  r.monsterIllAwardTimes.clear();
  r.monsterIllAwardTimes.set(1001, 1);
  r.monsterIllAreaTimes.erase(7);
  r.openInfinityTime = save_date::FromLocal(At(2023, 1, 1));
  r.highestBigScore = 77;
  r.ny_InfiniteScore = 55;
  r.eggPoint = 12;
  r.ny_InfiniteFinishMission = {1};
  r.ny_ShopProps = IntIntMap{{71, 3}};
  r.ny_Missions = IntIntMap{{81, 2}};
  r.ny_HasFinishMissions = {81};
  r.skillFruits = IntIntMap{{2, 4}};
  return r;
}

// Each of these helpers looks at one field that OldRecord sets to something its step replaces,
// here one standings entry that becomes two. They mean nothing for a record built in another way.
bool Step3Ran(const PlayerData& r) { return r.driverStandings.size() == 2; }
bool Step4Ran(const PlayerData& r) { return save_date::IsMin(r.openInfinityTime); }
bool Step5Ran(const PlayerData& r) { return r.highestBigScore == 0; }
bool Step6Ran(const PlayerData& r) { return r.ny_InfiniteScore == 0; }
bool Step7Ran(const PlayerData& r) { return r.skillFruits.size() == 7; }

TEST(SaveDataUpgradeTest, EachSubVersionRunsTheStepsFromItUpToSeven) {
  // The range reaches below the first step and past the last, so sub versions that no step belongs
  // to are covered too.
  for (std::int32_t subVer = -1; subVer <= 9; ++subVer) {
    Wired w;
    PlayerData r = OldRecord(w.indexes);
    w.save.UpdateSaveData(r, subVer);
    const bool ran[] = {Step3Ran(r), Step4Ran(r), Step5Ran(r), Step6Ran(r), Step7Ran(r)};
    // A record of sub version 5 runs steps 5, 6 and 7. Versions up to 3 run all five steps, and 8
    // and 9 run none.
    for (std::int32_t step = 3; step <= 7; ++step) {
      EXPECT_EQ(ran[step - 3], step >= subVer) << "sub version " << subVer << ", step " << step;
    }
  }
}

TEST(SaveDataUpgradeTest, StepThreeRenewsStandingsAndAddsOnlyMissingKeys) {
  Wired w;
  PlayerData r = OldRecord(w.indexes);
  w.save.UpdateSaveData(r, 3);
  // The standings are rebuilt, so the old count of 9 under key 11 is gone. The tables checked from
  // currSkin on are only extended, and what the player had stays.
  EXPECT_EQ(Entries(r.driverStandings.at(1)), (Pairs{{11, 0}, {12, 0}}));
  EXPECT_EQ(Entries(r.driverStandings.at(3)), (Pairs{{31, 0}}));
  EXPECT_EQ(r.driverStandingsAwardTimes, r.driverStandings);
  EXPECT_EQ(Entries(r.currSkin), (Pairs{{1, 2}, {3, 0}}));
  EXPECT_EQ(r.allSkins.at(1), (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(r.allSkins.at(3), std::vector<std::int32_t>{0});
  // 1005 was there already and keeps its count and its place at the front. The missing keys follow
  // in index order, with zero.
  EXPECT_EQ(Entries(r.killRecord), (Pairs{{1005, 40}, {1001, 0}, {1003, 0}, {2001, 0}}));
  EXPECT_EQ(Entries(r.beKilledRecord), (Pairs{{1001, 0}, {1005, 0}, {1003, 0}, {2001, 0}}));
  EXPECT_EQ(Entries(r.monsterIllAwardTimes), (Pairs{{1001, 1}, {1005, 0}, {1003, 0}, {2001, 0}}));
  EXPECT_EQ(r.monsterIllAreaTimes.at(7), 0);
}

TEST(SaveDataUpgradeTest, LaterStepsRenewTheirTables) {
  Wired w;
  PlayerData r = OldRecord(w.indexes);
  // Starting at 6 runs steps 6 and 7, which should touch the event tables and the fruits only.
  w.save.UpdateSaveData(r, 6);
  EXPECT_EQ(r.highestBigScore, 77);  // step 5 not run
  EXPECT_EQ(r.ny_InfiniteScore, 0);
  EXPECT_EQ(r.eggPoint, 0);
  EXPECT_TRUE(r.ny_InfiniteFinishMission.empty());
  // Renewed from the index and not merged, so the 3 stored under 71 is lost.
  EXPECT_EQ(Entries(r.ny_ShopProps), (Pairs{{71, 0}, {72, 0}, {73, 0}}));
  EXPECT_EQ(Entries(r.ny_Missions), (Pairs{{81, 0}, {82, 0}, {83, 0}, {84, 0}}));
  EXPECT_TRUE(r.ny_HasFinishMissions.empty());
  EXPECT_EQ(Entries(r.skillFruits), (Pairs{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
}

TEST(SaveDataUpgradeTest, WithoutTheFlightIndexStepThreeKeepsTheTables) {
  Wired w;
  PlayerData r = OldRecord(w.indexes);
  // Taken away only after OldRecord has used the fixture's indexes. From here on the helper gets
  // no flight index.
  w.save.SetIndexSource(nullptr);
  engine::LogCapture log;
  w.save.UpdateSaveData(r, 3);
  // Without an index there is nothing to rebuild from, so the old standings must be left alone.
  // Clearing them first and then finding no index would lose the player's data.
  EXPECT_EQ(Entries(r.driverStandings.at(1)), (Pairs{{11, 9}}));
  EXPECT_EQ(Entries(r.killRecord), (Pairs{{1005, 40}}));
  // The area table has fixed keys, so its missing key 7 is added even without an index.
  EXPECT_EQ(r.monsterIllAreaTimes.at(7), 0);
  EXPECT_TRUE(log.Contains("Update SaveData: 3"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "flight index not loaded"));
}

TEST(SaveDataUpgradeTest, LoadingAnOlderFileUpgradesItInMemory) {
  Wired w;
  // The last argument is the sub version stored with the file. 5 needs upgrading and 8 does not.
  w.store.Put("SaveData_PlayerData_0_1.rd", OldRecord(w.indexes), 5);
  w.store.Put("SaveData_PlayerData_1_1.rd", OldRecord(w.indexes), 8);
  ASSERT_TRUE(w.save.LoadData(0));
  const PlayerData& r = *w.save.record();
  EXPECT_EQ(r.highestBigScore, 0);
  EXPECT_EQ(r.ny_ShopProps.size(), 3u);
  EXPECT_EQ(r.skillFruits.size(), 7u);
  // Step 4 lies below the file's sub version, so the opening date of 2023 must survive the load.
  EXPECT_FALSE(Step4Ran(r));
  EXPECT_TRUE(w.store.log.empty());  // the upgraded record reaches the file with the next save

  ASSERT_TRUE(w.save.LoadData(1));
  EXPECT_EQ(w.save.record()->highestBigScore, 77);
}

// ---- loading, creating and moving records ----

TEST(SaveDataLifecycleTest, FirstStartCreatesAndLaterStartsLoad) {
  Wired w;
  engine::LogCapture log;
  EXPECT_EQ(w.save.LoadOrCreate(0), PlayerDataHelper::LoadOutcome::Created);
  ASSERT_TRUE(w.store.Exists("SaveData_PlayerData_0_1.rd"));
  EXPECT_EQ(*w.save.record(), PlayerData(w.indexes.Get()));
  // The load is logged although no file exists yet, so the message marks the attempt and not a
  // success.
  EXPECT_TRUE(log.Contains("load record SaveData_PlayerData_0_1.rd"));
  EXPECT_TRUE(log.Contains("save record SaveData_PlayerData_0_1.rd"));

  w.save.record()->agesGold = 999;
  ASSERT_TRUE(w.save.SaveData());
  // A second helper on the same store plays the part of a later start of the game.
  PlayerDataHelper next;
  next.SetStore(&w.store);
  EXPECT_EQ(next.LoadOrCreate(0), PlayerDataHelper::LoadOutcome::Loaded);
  EXPECT_EQ(next.AgesGold(), 999);
}

TEST(SaveDataLifecycleTest, RecordOfUserZeroMovesToTheLoggedInId) {
  Wired w;
  PlayerData old(w.indexes.Get());
  old.level = 12;
  w.store.Put("SaveData_PlayerData_0_1.rd", old, 8);
  engine::LogCapture log;

  EXPECT_EQ(w.save.LoadOrCreate(7), PlayerDataHelper::LoadOutcome::MovedFromDefault);
  EXPECT_EQ(w.save.Level(), 12);
  // The copy under the new id is written before the old file is removed. In the reverse order, a
  // failed write would leave the player with no file at all.
  EXPECT_EQ(w.store.log, (std::vector<std::string>{"save SaveData_PlayerData_7_1.rd",
                                                   "remove SaveData_PlayerData_0_1.rd"}));
  EXPECT_FALSE(w.store.Exists("SaveData_PlayerData_0_1.rd"));
  EXPECT_TRUE(log.Contains("delete record SaveData_PlayerData_0_1.rd"));

  PlayerDataHelper next;
  next.SetStore(&w.store);
  EXPECT_EQ(next.LoadOrCreate(7), PlayerDataHelper::LoadOutcome::Loaded);
  EXPECT_EQ(next.Level(), 12);
}

TEST(SaveDataLifecycleTest, UserZeroKeepsItsFileWhenTheMoveCannotBeWritten) {
  Wired w;
  w.store.Put("SaveData_PlayerData_0_1.rd", PlayerData(w.indexes.Get()), 8);
  w.store.failSaves = true;
  // The outcome still says the record was moved, because the player continues with it in memory.
  // Only the removal of the old file depends on the write.
  EXPECT_EQ(w.save.LoadOrCreate(7), PlayerDataHelper::LoadOutcome::MovedFromDefault);
  EXPECT_TRUE(w.save.HasPlayerData());
  EXPECT_TRUE(w.store.Exists("SaveData_PlayerData_0_1.rd"));
  // The store logs the attempt even though it failed, and no remove follows.
  EXPECT_EQ(w.store.log, (std::vector<std::string>{"save SaveData_PlayerData_7_1.rd"}));
}

TEST(SaveDataLifecycleTest, UnreadableFileIsMovedAsideNotOverwritten) {
  Wired w;
  // Four bytes that do not form a record, stored with the current sub version, so the failure
  // comes from the content and not from an upgrade.
  w.store.files["SaveData_PlayerData_5_1.rd"] = save_test::MemoryStore::File{{1, 2, 3, 4}, 8};
  engine::LogCapture log;
  EXPECT_EQ(w.save.LoadOrCreate(5), PlayerDataHelper::LoadOutcome::Created);
  // The move has to come before the save, as both use the same file name.
  EXPECT_EQ(w.store.log, (std::vector<std::string>{"move SaveData_PlayerData_5_1.rd",
                                                   "save SaveData_PlayerData_5_1.rd"}));
  ASSERT_TRUE(w.store.Exists("SaveData_PlayerData_5_1.rd.damaged-1"));
  EXPECT_EQ(w.store.files["SaveData_PlayerData_5_1.rd.damaged-1"].bytes, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "kept as SaveData_PlayerData_5_1.rd.damaged-1"));
  EXPECT_NE(w.save.DamagedRecord().find("SaveData_PlayerData_5_1.rd.damaged-1"), std::string::npos);
}

TEST(SaveDataLifecycleTest, UnreadableFileOfTheUserIsKeptWhenUserZeroMovesIn) {
  Wired w;
  w.store.files["SaveData_PlayerData_7_1.rd"] = save_test::MemoryStore::File{{9, 9}, 8};
  w.store.Put("SaveData_PlayerData_0_1.rd", PlayerData(w.indexes.Get()), 8);
  EXPECT_EQ(w.save.LoadOrCreate(7), PlayerDataHelper::LoadOutcome::MovedFromDefault);
  // The user's own unreadable file is set aside first, and the record of user zero then takes its
  // name. Both files must exist afterwards.
  EXPECT_TRUE(w.store.Exists("SaveData_PlayerData_7_1.rd.damaged-1"));
  EXPECT_TRUE(w.store.Exists("SaveData_PlayerData_7_1.rd"));
}

TEST(SaveDataLifecycleTest, FailedCreationIsReported) {
  Wired w;
  w.store.failSaves = true;
  // Failed refers to the file alone. The new record is held all the same, so the game can run on
  // it.
  EXPECT_EQ(w.save.LoadOrCreate(3), PlayerDataHelper::LoadOutcome::Failed);
  EXPECT_TRUE(w.save.HasPlayerData());
}

TEST(SaveDataLifecycleTest, SavesGoUnderTheLoggedInUserId) {
  Wired w;
  w.HoldNew();
  std::int32_t account = 21;
  // The lambda reads account at each call, so the second save shows that the id is asked for anew
  // every time and not remembered from the first.
  w.save.SetUserIdSource([&account] { return account; });
  ASSERT_TRUE(w.save.SaveData());
  account = 22;
  ASSERT_TRUE(w.save.SaveData());
  EXPECT_EQ(w.store.log, (std::vector<std::string>{"save SaveData_PlayerData_21_1.rd",
                                                   "save SaveData_PlayerData_22_1.rd"}));
}

TEST(SaveDataLifecycleTest, CreatingOverAHeldRecordLogsAndReplacesIt) {
  Wired w;
  w.HoldNew().level = 30;
  engine::LogCapture log;
  // Creation still succeeds: the held record is reported in the log, but it does not stop the new
  // one from taking its place.
  EXPECT_TRUE(w.save.CreateData());
  EXPECT_EQ(w.save.Level(), 1);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "已有玩家数据存档"));
}

TEST(SaveDataLifecycleTest, AFailedLoadDropsTheHeldRecord) {
  Wired w;
  w.HoldNew();
  // User 44 has no file. If the earlier record stayed held, one player's data could later be saved
  // under another player's id.
  EXPECT_FALSE(w.save.LoadData(44));
  EXPECT_FALSE(w.save.HasPlayerData());
}

TEST(SaveDataLifecycleTest, IndexesComeFromTheRegistriesByDefault) {
  save_test::Indexes idx;
  // The registries are given the addresses of members of this local fixture. They are reset at the
  // end of the test, before idx goes out of scope, so that later tests do not follow those
  // pointers.
  Manager_Config_Flight::Instance().SetFlightillustrated(&idx.flights);
  Manager_Config_Achievements::Instance().SetAchievementIllustrated(&idx.achievements);
  Manager_Config_NewYearActivity::Instance().SetActivityIllustrated(&idx.activities);
  save_test::MemoryStore store;
  // No index source is set here, which leaves the helper with its default, the three registries.
  PlayerDataHelper save;
  save.SetStore(&store);
  ASSERT_TRUE(save.CreateData());
  EXPECT_EQ(*save.record(), PlayerData(idx.Get()));
  Manager_Config_Flight::ResetInstance();
  Manager_Config_Achievements::ResetInstance();
  Manager_Config_NewYearActivity::ResetInstance();
}

TEST(SaveDataLifecycleTest, TheSingletonHoldsOneHelper) {
  static_assert(std::is_same_v<SaveData::PlayerDataHelper, PlayerDataHelper>);
  SaveData::PlayerDataHelper& helper = SaveData::Instance().m_PlayerDataHelper;
  // Comparing addresses shows that the accessor returns the singleton's own member. A copy would
  // take changes that the held record never sees.
  EXPECT_EQ(&helper, &SaveData::Instance()._PlayerData());
}

}  // namespace
