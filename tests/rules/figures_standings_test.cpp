/*
 * Checks the figures the rules compute: weapon grades, shortened numbers and times, slot attack,
 * standings awards and progress, and fruit percentages. Apart from ScreenFigures, the tests first
 * put values into the save record, the pilot or a config table, and then call functions that read
 * that same state, so the writes have to come before the calls. Standings awards and progress also
 * depend on OpenCaDanPoint, because both count only while it is on. Reference outputs usually
 * start at -1, which makes an output the call leaves unwritten show up as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "rules_fixture.h"

namespace rules_test {
namespace {

using Figures = RulesTest;
using Standings = RulesTest;

// AllGrades is the sum over the slots, and a second grade for a slot replaces the first: 120 then
// 90 leaves 90, not 210. The flag picks the second wingman slot, so 90 + 40 + 25 = 155, and
// raising that 25 to 30 gives 160.
TEST_F(Figures, GradeTableKeepsOneGradePerSlotAndSendsTheUpdate) {
  Rules().SetWeaponGrade(WeaponType::MainWeapon, 120, false);
  Rules().SetWeaponGrade(WeaponType::MainWeapon, 90, false);
  EXPECT_EQ(Rules().AllGrades(), 90);
  Rules().SetWeaponGrade(WeaponType::Wingman, 40, false);
  Rules().SetWeaponGrade(WeaponType::Wingman, 25, true);  // slot 6 beside slot 3
  EXPECT_EQ(Rules().AllGrades(), 155);
  Rules().SetWeaponGrade(WeaponType::Wingman, 30, true);
  EXPECT_EQ(Rules().AllGrades(), 160);
  Rules().SetWeaponGrade(WeaponType::SecondWeapon, 10, true);
  Rules().SetWeaponGrade(WeaponType::Flank, 5, false);
  Rules().SetWeaponGrade(WeaponType::Engine, 1, false);
  EXPECT_EQ(Rules().AllGrades(), 176);
  // The cast makes a value that belongs to no weapon slot. It must leave the sum alone and also
  // send no update, which the message count below confirms.
  Rules().SetWeaponGrade(static_cast<WeaponType>(9), 1000, false);  // no slot: nothing
  EXPECT_EQ(Rules().AllGrades(), 176);
  // Eight messages for the eight accepted calls: overwriting a slot sends an update just like
  // filling it, and only the call with type 9 is silent.
  EXPECT_EQ(sent, std::vector<UIMessageTag>(8, UIMessageTag::WEAPONGRADE_UPDATE));
  Rules().ResetMyWeaponsGrade();
  EXPECT_EQ(Rules().AllGrades(), 0);
  // The reset sends one update of its own, not one per cleared slot.
  EXPECT_EQ(sent.size(), 9u);
  Rules().SetWeaponGrade(WeaponType::Wingman, 30, false);
  // Only the new 30 counts. The other wingman slot also held 30 before the reset, so a slot left
  // over would make this 60.
  EXPECT_EQ(Rules().AllGrades(), 30);
}

// The figures keep two decimals. GetFloatOfMillion divides by 1,000,000, while GetFloatOfBillion
// works in units of 100,000,000, so 250000000 becomes 2.5 and not 0.25.
TEST(ScreenFigures, MillionsBillionsAndTimes) {
  EXPECT_FLOAT_EQ(Manager_UIHelper::GetFloatOfMillion(std::int32_t{1234567}), 1.23f);
  // This value does not fit in 32 bits, so the braces name the type and thereby select the 64-bit
  // overload.
  EXPECT_FLOAT_EQ(Manager_UIHelper::GetFloatOfMillion(std::int64_t{9876543210}), 9876.54f);
  EXPECT_FLOAT_EQ(Manager_UIHelper::GetFloatOfBillion(250000000), 2.5f);
  EXPECT_FLOAT_EQ(Manager_UIHelper::GetFloatOfBillion(123456789), 1.23f);
  EXPECT_FLOAT_EQ(Manager_UIHelper::GetFloatOfMillion(std::int32_t{0}), 0.0f);

  struct Case {
    float time;
    std::int32_t hour, minute, second;
  };
  // Seconds are cut, not rounded: 3725.5 is 3600 + 2 x 60 + 5.5 and gives 1, 2, 5, and 59.99 stays
  // 59. Negative, NaN and infinite times give zeros; C++ leaves converting NaN or infinity to an
  // integer undefined, so they have to be caught before the conversion.
  const std::vector<Case> cases = {
      {3725.5f, 1, 2, 5},
      {59.99f, 0, 0, 59},
      {3600.0f, 1, 0, 0},
      {86399.0f, 23, 59, 59},
      {0.0f, 0, 0, 0},
      {-5.0f, 0, 0, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
      {std::numeric_limits<float>::infinity(), 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::int32_t h = -1, m = -1, s = -1;
    Manager_UIHelper::GetTime(c.time, h, m, s);
    EXPECT_EQ(h, c.hour) << c.time;
    EXPECT_EQ(m, c.minute) << c.time;
    EXPECT_EQ(s, c.second) << c.time;
  }
}

TEST_F(Figures, SlotAttackOfAWeaponConfigAsThePlayerFliesIt) {
  MakePlayer(100, 100, 0, 0);
  BulletConfig bullet;
  bullet.uniqueId = 7001;
  bullet.expectedtargetquantity = 1;
  bullet.multipleCutDamage = 1;
  bullet.bulletVerticalNum = 1;
  bullet.bulletHorizonNum = 2;
  WeaponConfig cfg;
  cfg.uniqueId = 601;
  FlightShot shot;
  shot.shotRate = 1.5f;
  shot.bulletDB = &bullet;
  cfg.shots = {shot};
  // The table stores the address of cfg, so clearing cfg.shots further down changes what the rules
  // see without registering it again.
  Manager_Config_Weapon::Instance().Weapons[601] = &cfg;
  std::vector<int> froms;
  // Checks the entity and weapon id of each query and records the slot it was asked for, so the
  // order of the queries can be compared at the end.
  Rules().queries.flightAttack = [&](GameEntity* e, int from, int id) {
    EXPECT_EQ(e, player);
    EXPECT_EQ(id, 601);
    froms.push_back(from);
    return 100.123f;
  };
  Rules().queries.flightFireElement = [](GameEntity*, int, int) { return 10.0f; };
  Rules().queries.flightIceElement = [](GameEntity*, int, int) { return 0.5f; };
  Rules().queries.flightThunderElement = [](GameEntity*, int, int) { return 0.004f; };
  // The base attack and the three elements add up to 110.627, which is cut to two decimals;
  // rounding would give 110.63. The slot comes first here, whereas GetAttack takes the weapon id
  // first.
  EXPECT_FLOAT_EQ(Rules().GetAttack2(1, 601), 110.62f);
  // floor(110.62 x 1 x 3) in each slot; the wingman slots double it.
  EXPECT_EQ(Rules().GetAttack(601, 1), 331);
  EXPECT_EQ(Rules().GetAttack(601, 2), 331);
  // The floor comes after the doubling: 110.62 x 3 x 2 = 663.72 gives 663, while doubling the
  // floored 331 would give 662. The factor 3 matches a shotRate of 1.5 times 1 x 2 bullets.
  EXPECT_EQ(Rules().GetAttack(601, 3), 663);
  EXPECT_EQ(Rules().GetAttack(601, 4), 663);
  // One attack query per call: the first 1 comes from GetAttack2, the rest from the four GetAttack
  // calls.
  EXPECT_EQ(froms, (std::vector<int>{1, 1, 2, 3, 4}));
  EXPECT_EQ(Rules().GetAttack(404, 1), 0);  // not loaded
  cfg.shots.clear();
  // A config that is loaded but has no shots gives 0, just like an unknown id.
  EXPECT_EQ(Rules().GetAttack(601, 1), 0);
}

// A pilot's standings of several award kinds.
struct PilotStandings {
  // With awardSame each claimed tier pays awardNum; without it tier n pays the n-th entry of
  // awards. The caller therefore fills one of the two and leaves the other at 0 or empty.
  static StandingsInfo Make(std::int32_t id, StandingsType type, StandingsAwardType award, std::int32_t tiers,
                            bool isPercent, bool awardSame, std::int32_t awardNum, std::vector<std::int32_t> awards) {
    StandingsInfo s;
    s.uniqueID = id;
    s.standingsType = type;
    s.standingsAwardType = award;
    // The length of requireNum is the number of tiers, which caps how many claims are paid. The
    // 10s only fill the list, as the award tests never compare progress with them.
    s.requireNum.assign(static_cast<std::size_t>(tiers), 10);
    s.isPercent = isPercent;
    s.awardSame = awardSame;
    s.awardNum = awardNum;
    s.awards = std::move(awards);
    return s;
  }
};

// Percent standings add up in the first output as fractions, flat ones in the second. For Shield,
// id 4 pays 15 + 25 percent = 0.4 and id 3 pays 10 + 20 = 30. RemoteSkill fills both outputs from
// one standing: two claims give 0.2 and 2 x 3 = 6.
TEST_F(Standings, AwardsByKindCappedAtTheTiers) {
  OpenCaDanPoint(true);
  using T = StandingsType;
  using A = StandingsAwardType;
  pilot.standings = {
      PilotStandings::Make(1, T::MainWeaponKill, A::Health, 2, true, true, 5, {}),          // 2 claimed: 0.1
      PilotStandings::Make(2, T::WingmanKill, A::Health, 3, false, true, 40, {}),           // 5 claimed, 3 count: 120
      PilotStandings::Make(3, T::GainDamage, A::Shield, 3, false, false, 0, {10, 20, 30}),  // 2 claimed: 30
      PilotStandings::Make(4, T::PlayGamesNum, A::Shield, 3, true, false, 0, {15, 25, 35}), // 2: 0.15 + 0.25
      PilotStandings::Make(5, T::ClearBullet, A::RemoteSkill, 4, false, true, 3, {}),       // 2: 0.2 and 6
      PilotStandings::Make(6, T::RecoverHealth, A::Dodge, 3, false, false, 0, {7}),         // 2 claimed, 1 listed
      PilotStandings::Make(7, T::UseDriverHours, A::Dodge, 2, false, true, 9, {}),          // unclaimed
  };
  // Claims are stored per pilot and then per standing id, as the number of tiers already claimed.
  // Id 7 is left out on purpose and has to count as 0.
  IntIntMap& claims = Save().DriverStandingsAwardTimes()[kPilot];
  claims[1] = 2;
  claims[2] = 5;
  claims[3] = 2;
  claims[4] = 2;
  claims[5] = 2;
  // Two claims against a list of one award: the sum stops at the end of the list and gives 7.
  claims[6] = 2;
  struct Case {
    A type;
    float award, award2;
  };
  const std::vector<Case> cases = {
      {A::Health, 0.1f, 120.0f}, {A::Shield, 0.4f, 30.0f}, {A::RemoteSkill, 0.2f, 6.0f},
      {A::Dodge, 0.0f, 7.0f},    {A::MainDamage, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    // MainDamage has no standing here, so both outputs must be set to 0 rather than left at -1.
    float award = -1, award2 = -1;
    Rules().GetDriverStandingsAward(&pilot, c.type, award, award2);
    EXPECT_FLOAT_EQ(award, c.award) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(award2, c.award2) << static_cast<int>(c.type);
  }
  // Lookups.
  EXPECT_EQ(Manager_UIHelper::GetStandingsInfo(&pilot, 4), &pilot.standings[3]);
  EXPECT_EQ(Manager_UIHelper::GetStandingsInfo(&pilot, 99), nullptr);
  EXPECT_EQ(Manager_UIHelper::GetStandingsInfo(&pilot, T::ClearBullet), &pilot.standings[4]);
  EXPECT_EQ(Manager_UIHelper::GetStandingsInfo(&pilot, T::CollectSkinNum), nullptr);
  // The result holds pointers into pilot.standings in the pilot's own order, including the
  // unclaimed id 7. Reassigning that vector would leave them dangling.
  const auto& dodge = Rules().GetStandingsInfo(&pilot, A::Dodge);
  ASSERT_EQ(dodge.size(), 2u);
  EXPECT_EQ(dodge[0], &pilot.standings[5]);
  EXPECT_EQ(dodge[1], &pilot.standings[6]);
  // No claims recorded for the pilot at all: counts from 0, and the record gains no keys.
  DriverConfig other;
  other.uniqueId = 99;
  other.standings = pilot.standings;
  float award = -1, award2 = -1;
  Rules().GetDriverStandingsAward(&other, A::Health, award, award2);
  EXPECT_EQ(award, 0.0f);
  EXPECT_EQ(award2, 0.0f);
  // A lookup with operator[] would insert the pilot's key, so reading awards has to go through a
  // lookup that does not insert.
  EXPECT_FALSE(Save().DriverStandingsAwardTimes().contains(99));

  // Switched off: no bonus despite the claims.
  OpenCaDanPoint(false);
  Rules().GetDriverStandingsAward(&pilot, A::Health, award, award2);
  EXPECT_EQ(award, 0.0f);
  EXPECT_EQ(award2, 0.0f);
}

TEST_F(Standings, ProgressSaturatesAndIsOnlyCountedWhileSwitchedOn) {
  pilot.standings = {
      PilotStandings::Make(21, StandingsType::CauseDamage, StandingsAwardType::Health, 3, false, true, 1, {}),
      PilotStandings::Make(22, StandingsType::CauseDamage, StandingsAwardType::Health, 3, false, true, 1, {}),
      PilotStandings::Make(23, StandingsType::InfiniteScore, StandingsAwardType::Health, 3, false, true, 1, {}),
  };
  // operator[] creates missing entries, so calling this also changes the save. The check that no
  // record exists while switched off therefore comes before its first use.
  const auto progress = [&](std::int32_t id) { return Save().DriverStandings()[kPilot][id]; };
  OpenCaDanPoint(false);
  Rules().CheckOneStandings(&pilot, StandingsType::CauseDamage, 5, 0);
  EXPECT_FALSE(Save().DriverStandings().contains(kPilot));

  OpenCaDanPoint(true);
  Rules().CheckOneStandings(&pilot, StandingsType::CauseDamage, 5, 0);  // a missing key counts from 0
  Rules().CheckOneStandings(&pilot, StandingsType::CauseDamage, 7, 0);
  EXPECT_EQ(progress(21), 12);
  EXPECT_EQ(progress(22), 0);  // only the first standing of the type
  Rules().CheckOneStandings(&pilot, StandingsType::CauseDamage, 3, 100);  // bigNum wins when set
  // 12 + 100 = 112: the 3 is ignored, not added to the big amount.
  EXPECT_EQ(progress(21), 112);

  const std::int32_t max = std::numeric_limits<std::int32_t>::max();
  Save().DriverStandings()[kPilot][23] = max - 1000;
  Rules().CheckOneStandings(&pilot, StandingsType::InfiniteScore, 0, 2000);
  EXPECT_EQ(progress(23), max);
  // The amount is the largest 64-bit value, so even a 64-bit sum with the progress would overflow.
  // The limit has to be applied before adding.
  Rules().CheckOneStandings(&pilot, StandingsType::InfiniteScore, 0, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(progress(23), max);
  Save().DriverStandings()[kPilot][21] = max - 10;
  // The 32-bit amount saturates in the same way: max - 10 plus max stays at max.
  Rules().CheckOneStandings(&pilot, StandingsType::CauseDamage, max, 0);
  EXPECT_EQ(progress(21), max);

  // Refused: negative amounts, no pilot, a type the pilot has no standing of.
  Save().DriverStandings()[kPilot][21] = 50;
  Rules().CheckOneStandings(&pilot, StandingsType::CauseDamage, -5, 0);
  Rules().CheckOneStandings(&pilot, StandingsType::CauseDamage, 0, -5);
  Rules().CheckOneStandings(nullptr, StandingsType::CauseDamage, 5, 0);
  Rules().CheckOneStandings(&pilot, StandingsType::MainWeaponKill, 5, 0);
  EXPECT_EQ(progress(21), 50);
  // The keys are 21, 22 and 23, where 22 exists only because progress(22) read it. The refused
  // MainWeaponKill call adds no key.
  EXPECT_EQ(Save().DriverStandings()[kPilot].size(), 3u);

  // The save's counters count for the pilot of the record's flight.
  Save().FlightID(kPlayerFlight);
  Rules().CheckOneStandingsOfSave(Save(), StandingsType::CauseDamage, 4, 0);
  EXPECT_EQ(progress(21), 54);
  Save().FlightID(404);  // not loaded: logged, not counted
  Rules().CheckOneStandingsOfSave(Save(), StandingsType::CauseDamage, 4, 0);
  EXPECT_EQ(progress(21), 54);
}

// The level indexes a table of percentages that grows by shrinking steps (5.0, then 4.3, then
// 4.0). The overload with a level returns the percentage; the one with a flag takes the level from
// the save and, when the flag is true, divides by 100.
TEST_F(Standings, FruitFiguresPerLevel) {
  const std::vector<float> figures = {0.0f, 5.0f, 9.3f, 13.3f, 16.8f, 19.9f, 22.8f, 25.5f, 27.9f, 30.2f, 32.3f};
  for (std::int32_t level = 0; level < static_cast<std::int32_t>(figures.size()); ++level) {
    SCOPED_TRACE(level);
    float improve = -1;
    Manager_UIHelper::GetFruitEffect(FruitEffectType::MainDamage, level, improve);
    EXPECT_FLOAT_EQ(improve, figures[static_cast<std::size_t>(level)]);
    Save().SkillFruits()[static_cast<std::int32_t>(FruitEffectType::WingmanDamage)] = level;
    Manager_UIHelper::GetFruitEffect(FruitEffectType::WingmanDamage, improve, true);
    EXPECT_FLOAT_EQ(improve, figures[static_cast<std::size_t>(level)] / 100.0f);
    Manager_UIHelper::GetFruitEffect(FruitEffectType::WingmanDamage, improve, false);
    EXPECT_FLOAT_EQ(improve, figures[static_cast<std::size_t>(level)]);
  }
  float improve = -1;
  Save().SkillFruits()[static_cast<std::int32_t>(FruitEffectType::ExpImprove)] = 1;
  Manager_UIHelper::GetFruitEffect(FruitEffectType::ExpImprove, improve, true);
  EXPECT_FLOAT_EQ(improve, 0.05f);
  Save().SkillFruits()[static_cast<std::int32_t>(FruitEffectType::ExpImprove)] = 2;
  Manager_UIHelper::GetFruitEffect(FruitEffectType::ExpImprove, improve, true);
  EXPECT_FLOAT_EQ(improve, 0.093f);
  // A level below the table gives 0 instead of reading before its start.
  Manager_UIHelper::GetFruitEffect(FruitEffectType::ElementTol, -3, improve);
  EXPECT_EQ(improve, 0.0f);
  // Removes the entry so that the lookup meets a missing key, which counts as level 0.
  Save().SkillFruits().erase(static_cast<std::int32_t>(FruitEffectType::AgesImprove));
  Manager_UIHelper::GetFruitEffect(FruitEffectType::AgesImprove, improve, true);
  EXPECT_EQ(improve, 0.0f);
}

}  // namespace
}  // namespace rules_test
