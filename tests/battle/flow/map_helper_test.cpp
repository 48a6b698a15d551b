/*
 * Builds small sets of flights, waves and maps in memory and checks what ManagerMapHelper makes of
 * them. SetBattleChoose draws the sequence of maps, SetMapData sorts a map's waves into pools, and
 * GameStart assembles the next wave from those pools into a creator entity that
 * GetCurrentWaveRandom finds. Data() holds the shared run state, and its waveCount is one less
 * than the number of the wave that starts next. Choices are random, so tests either repeat over
 * many seeds or set up a case with one possible result; loops mark each creator invalid before
 * starting another wave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "battle/flow/wave_fixture.h"

namespace qo_test {
namespace {

class MapHelperTest : public WaveTest {};

// ---- map sequence ----

struct SequenceCase {
  int gamePassed;
  bool content;
  // Left empty where the sequence is fixed, since no draw is checked against it then.
  std::set<int> middle;  // the maps that may stand second and third
  int allCircle;
};

class MapSequenceTest : public WaveTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(MapSequenceTest, FollowsGamePassedAndTheContentSwitch) {
  const SequenceCase& c = GetParam();
  Save().GamePassed(c.gamePassed);
  AddBattle(1, {});  // loaded, so that the choice loads nothing
  // OpenCaDanPoint is on without a battle controller in the scene; the off case is told by
  // the candidate set below.
  for (int seed = 1; seed <= 40; ++seed) {
    // A fixed range of seeds covers many draws and still gives the same result on each run.
    RuntimeUtilities::Random::SetSeed(seed);
    Map().SetBattleChoose();
    const std::vector<int>& seq = Data().battleRecord;
    // Up to GamePassed 1 the sequence is always 1, 2, 3. Above that it has four maps, with 1 and 4
    // at the ends and two different maps drawn for the middle.
    if (c.gamePassed <= 1) {
      EXPECT_EQ(seq, (std::vector<int>{1, 2, 3}));
      continue;
    }
    ASSERT_EQ(seq.size(), 4u);
    EXPECT_EQ(seq.front(), 1);
    EXPECT_EQ(seq.back(), 4);
    EXPECT_NE(seq[1], seq[2]);
    EXPECT_TRUE(c.middle.count(seq[1]) && c.middle.count(seq[2])) << seq[1] << " " << seq[2];
  }
  EXPECT_EQ(Map().AllCircle(), c.allCircle);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapSequenceTest,
                         ::testing::Values(SequenceCase{0, true, {}, 3}, SequenceCase{1, true, {}, 3},
                                           SequenceCase{2, true, {2, 3, 7}, 4}, SequenceCase{4, true, {2, 3, 7, 5}, 4},
                                           SequenceCase{5, true, {2, 3, 7, 5, 6}, 4}),
                         [](const auto& info) { return "GamePassed" + std::to_string(info.param.gamePassed); });

TEST_F(MapHelperTest, EveryCandidateComesUpAcrossSeeds) {
  Save().GamePassed(5);
  AddBattle(1, {});
  std::set<int> seen;
  for (int seed = 1; seed <= 200; ++seed) {
    RuntimeUtilities::Random::SetSeed(seed);
    Map().SetBattleChoose();
    // Both middle places are collected, so a candidate counts wherever it was drawn. The final set
    // also shows that 1 and 4 never stand there.
    seen.insert(Data().battleRecord[1]);
    seen.insert(Data().battleRecord[2]);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 5, 6, 7}));
}

TEST_F(MapHelperTest, NextMapOfTheSequence) {
  Data().battleRecord = {1, 3, 2, 4};
  int next = 0;
  Data().mapId = 3;
  // Map 3 stands second in the sequence, so the next one is 2: the order of battleRecord counts,
  // not the map number.
  EXPECT_TRUE(Map().GetNextMap(next));
  EXPECT_EQ(next, 2);
  Data().mapId = 4;  // the last map
  EXPECT_FALSE(Map().GetNextMap(next));
  EXPECT_EQ(next, 4);
  Data().mapId = 9;  // not in the run
  // As with the last map, the answer is false and the output holds the current map, so callers
  // have to look at the result and not at the value.
  EXPECT_FALSE(Map().GetNextMap(next));
  EXPECT_EQ(next, 9);
}

// ---- pools and wave assembly ----

TEST_F(MapHelperTest, PoolsByKindSkipTheWavesOpenedLater) {
  AddFlight(101);
  // A trash wave without cells goes into the free pool, while waves with cells are grouped by
  // grid, so 101 and 102 share one key.
  AddWave(100, EnemyType::Trash, {Line(101)});
  AddWave(101, EnemyType::Trash, {Line(101)}, Cells(-6, 12, 0, 6));
  AddWave(102, EnemyType::Trash, {Line(101)}, Cells(-6, 12, 0, 6));  // same grid as 101
  AddWave(103, EnemyType::Trash, {Line(101)}, Cells(0, 12, 6, 6), 3);  // opens at GamePassed 3
  AddWave(170, EnemyType::Elite, {Line(101)});
  AddWave(190, EnemyType::Boss, {Line(101)});
  AddWave(180, EnemyType::AwardFlight, {Line(101)});
  AddBattle(1, {100, 101, 102, 103, 170, 190, 180});
  OnMap(1);
  Map().SetMapData();
  EXPECT_EQ(Map().freeTrash, (std::vector<int>{100}));
  ASSERT_EQ(Map().keys.size(), 1u);
  EXPECT_EQ(Map().keys[0].waves, (std::vector<int>{101, 102}));
  EXPECT_EQ(Map().elite, (std::vector<int>{170}));
  EXPECT_EQ(Map().boss, (std::vector<int>{190}));
  EXPECT_EQ(Map().award, (std::vector<int>{180}));
  Save().GamePassed(3);
  // The pools are built again after the save has changed: wave 103 is now open and brings a second
  // grid.
  Map().SetMapData();
  EXPECT_EQ(Map().keys.size(), 2u);
}

TEST_F(MapHelperTest, TheBossOfANewPlayerIsTheSmallestBossWave) {
  AddFlight(301, EnemyType::Boss);
  AddWave(100, EnemyType::Trash, {Line(301)});
  AddWave(192, EnemyType::Boss, {Line(301)});
  AddWave(190, EnemyType::Boss, {Line(301)});
  AddWave(191, EnemyType::Boss, {Line(301)});
  // The smallest boss wave is deliberately not the first in the list, so taking the first entry
  // would fail.
  AddBattle(1, {100, 192, 190, 191});
  Save().GamePassed(2);
  for (int seed = 1; seed <= 20; ++seed) {
    RuntimeUtilities::Random::SetSeed(seed);
    OnMap(1, 0);
    Map().SetMapData();
    // One before the end of the circle, so GameStart begins the wave that brings the boss.
    Data().waveCount = ManagerMapHelper::OneCircle - 1;
    Map().GameStart(false, false, true, 0);
    GameEntity* creator = Map().GetCurrentWaveRandom();
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->gameMapRandomCreator().waves, (std::vector<int>{190}));
    EXPECT_EQ(creator->gameMapRandomCreator().type, EnemyType::Boss);
    // Releases the creator by hand, so the next seed does not find this round's creator as the
    // current one.
    creator->gameMapRandomCreator().valid = false;
  }
}

TEST_F(MapHelperTest, AnEndlessRunNeverMeetsTheSameBossTwiceInARow) {
  AddFlight(301, EnemyType::Boss);
  AddWave(9900, EnemyType::Trash, {Line(301)});
  AddWave(9990, EnemyType::Boss, {Line(301)});
  AddWave(9991, EnemyType::Boss, {Line(301)});
  AddBattle(999, {9900, 9990, 9991});
  Data().mode = GameModeType::GameInfinite;
  OnMap(999, 0);
  Map().SetMapData();
  // Matches no wave, so the first round accepts either boss.
  int last = 0;
  for (int round = 1; round <= 12; ++round) {
    // The last wave of each endless circle. With only two boss waves to draw from, avoiding a
    // repeat means that they must take turns.
    Data().waveCount = round * ManagerMapHelper::InfiniteCircle - 1;
    Map().GameStart(false, false, true, 0);
    GameEntity* creator = Map().GetCurrentWaveRandom();
    ASSERT_NE(creator, nullptr);
    const int boss = creator->gameMapRandomCreator().waves.at(0);
    EXPECT_NE(boss, last);
    last = boss;
    creator->gameMapRandomCreator().valid = false;
  }
}

TEST_F(MapHelperTest, ANewPlayersFreeTrashGroupMayBringNoFlight) {
  AddFlight(101);
  AddWave(100, EnemyType::Trash, {Line(101)}, {}, 0);  // open from GamePassed 0
  AddBattle(1, {100});
  Save().GamePassed(0);  // TopLevel -1: one or no flight in waves 1-5
  std::set<std::size_t> sizes;
  for (int seed = 1; seed <= 30; ++seed) {
    RuntimeUtilities::Random::SetSeed(seed);
    OnMap(1, 0);
    Map().GameStart(false, false, true, 0);
    GameEntity* creator = Map().GetCurrentWaveRandom();
    ASSERT_NE(creator, nullptr);
    const auto& c = creator->gameMapRandomCreator();
    ASSERT_EQ(c.waves.size(), 1u);
    // The size of the free group is what the draw decides; collected over 30 seeds it has to show
    // both an empty group and a single flight.
    sizes.insert(c.freeCounts.at(0).size());
    EXPECT_EQ(c.oneLineCounts.size(), c.freeCounts.at(0).size());
    // An empty group must leave the batch count at 0, or the wave would wait for flights that
    // never come.
    EXPECT_EQ(Data().batchCount, static_cast<int>(c.freeCounts.at(0).size()));
    creator->gameMapRandomCreator().valid = false;
  }
  EXPECT_EQ(sizes, (std::set<std::size_t>{0, 1}));
}

TEST_F(MapHelperTest, AWaveWhoseGridsAreAllTakenFallsBackToFreeTrash) {
  AddFlight(101);
  AddWave(100, EnemyType::Trash, {Line(101)});
  AddWave(101, EnemyType::Trash, {Line(101, 2)}, Cells(-6, 12, 0, 6));
  AddWave(102, EnemyType::Trash, {Line(101, 2)}, Cells(-3, 12, 3, 6));  // overlaps 101
  AddBattle(1, {100, 101, 102});
  Save().GamePassed(5);
  Data().passedBoss = 20;  // the grid chance is certain and many groups are drawn
  OnMap(1, 0);
  Map().GameStart(false, false, true, 0);
  const auto& c = Map().GetCurrentWaveRandom()->gameMapRandomCreator();
  ASSERT_GT(c.waves.size(), 2u);
  std::vector<int> grids(c.waves.begin(), c.waves.begin() + 2);
  // The order in which the two grids are drawn is random, so they are sorted before the
  // comparison.
  std::sort(grids.begin(), grids.end());
  EXPECT_EQ(grids, (std::vector<int>{101, 102}));
  // Each grid can be used once per wave; every group drawn after both are taken has to come from
  // the free pool.
  for (std::size_t g = 2; g < c.waves.size(); ++g) EXPECT_EQ(c.waves[g], 100);
  // The second grid waits for the first, which it overlaps; free-trash groups wait for the
  // free-trash groups before them.
  EXPECT_EQ(c.waitRecord[0], std::vector<int>{});
  // The lists hold group positions within the creator, not wave ids: group 1 waits for group 0.
  EXPECT_EQ(c.waitRecord[1], std::vector<int>{0});
  EXPECT_EQ(c.waitRecord[2], std::vector<int>{});
  EXPECT_EQ(c.waitRecord[3], std::vector<int>{2});
}

TEST_F(MapHelperTest, AnExtraWaveCreatorIsNeverTheCurrentWave) {
  AddFlight(101);
  AddWave(100, EnemyType::Trash, {Line(101)});
  AddBattle(1, {100});
  OnMap(1, 3);
  // The arguments for an extra wave; its creator gets the key -1, which no wave number equals, so
  // the search for the current wave passes over it.
  Map().GameStart(false, false, false, -1);
  ASSERT_EQ(Map().GetAllWaveRandom().size(), 1u);
  EXPECT_EQ(Map().GetAllWaveRandom()[0]->gameMapRandomCreator().waveKey, -1);
  EXPECT_EQ(Map().GetCurrentWaveRandom(), nullptr);
}

TEST_F(MapHelperTest, LinesCountTheirFlightsWithEveryFollowUp) {
  FlightConfig& boss = AddFlight(302, EnemyType::Boss);
  boss.nexts.push_back(FlightNext{303, false, {}, 0});
  FlightConfig& core = AddFlight(303, EnemyType::Boss);
  // The core has two followers of its own, so the count has to go down more than one level from
  // the boss that the wave names.
  core.nexts.push_back(FlightNext{304, false, {}, 0});
  core.nexts.push_back(FlightNext{305, false, {}, 0});
  AddFlight(304);
  AddFlight(305);
  AddFlight(101);
  AddFlight(102);
  AddWave(100, EnemyType::Trash, {Line(102)});
  AddWave(101, EnemyType::Trash, {Line(101, 3, 2), Line(302)}, Cells(-6, 12, 6, 6));
  AddBattle(1, {100, 101});
  Save().GamePassed(5);
  Data().passedBoss = 20;
  OnMap(1, 0);
  Map().GameStart(false, false, true, 0);
  const auto& c = Map().GetCurrentWaveRandom()->gameMapRandomCreator();
  // The grid group has to come first, or the counts below would belong to a different group.
  ASSERT_EQ(c.waves.at(0), 101);
  // Line 1: 3 flights x 2 shows; line 2: the boss, its core and the core's two followers.
  EXPECT_EQ(Data().battles.at(101), 6);
  EXPECT_EQ(Data().battles.at(302), 1);
  EXPECT_EQ(Data().battles.at(303), 1);
  EXPECT_EQ(Data().battles.at(304), 1);
  EXPECT_EQ(Data().battles.at(305), 1);
  // Shows are counted here, not flights: two for the first line and one for the boss. Free-trash
  // groups drawn into the same wave may add more, hence a lower bound.
  EXPECT_GE(Data().batchCount, 3);  // 2 + 1 shows of the grid group
}

TEST_F(MapHelperTest, AMissingRecordInAWaveIsLoggedAndTheWaveGoesOn) {
  AddFlight(101);
  AddWave(100, EnemyType::Trash, {Line(101)});
  // The unknown flight stands between two good lines, so dropping it would shift the places of the
  // lines after it.
  AddWave(101, EnemyType::Trash, {Line(101, 2), Line(777, 2), Line(101, 1)}, Cells(-6, 12, 6, 6));
  BattleConfig& battle = AddBattle(1, {100, 101});
  battle.waves.push_back(nullptr);  // a reference that did not resolve
  Save().GamePassed(5);
  Data().passedBoss = 20;
  OnMap(1, 0);
  Map().GameStart(false, false, true, 0);
  EXPECT_TRUE(Logged("map 1 has a missing wave record"));
  EXPECT_TRUE(Logged("wave 101 names flight 777"));
  const auto& c = Map().GetCurrentWaveRandom()->gameMapRandomCreator();
  ASSERT_EQ(c.waves.at(0), 101);
  // The missing line keeps its place but is played out; the others count their flights.
  EXPECT_EQ(Data().battles.count(777), 0u);
  // The two good lines give 2 + 1 = 3; free-trash groups use the same flight and can raise the
  // number.
  EXPECT_EQ(Data().battles.at(101) >= 3, true);
  ASSERT_GE(c.oneLineCounts.size(), 3u);
  EXPECT_EQ(c.oneLineCounts[1], 1);
  // Holds the two flights that the line asked for, so the line already counts as complete, while
  // the other two lines stand at 0 shows.
  EXPECT_EQ(c.record[1], 2);
  EXPECT_EQ(c.oneLineCounts[0], 0);
  EXPECT_EQ(c.oneLineCounts[2], 0);
}

TEST_F(MapHelperTest, AFinishedCreatorIsReleasedOnceNoFlightOfItsWaveIsLeft) {
  AddFlight(101);
  AddWave(100, EnemyType::Trash, {Line(101)});
  AddBattle(1, {100});
  OnMap(1, 0);
  Map().GameStart(false, false, true, 0);
  GameEntity* first = Map().GetCurrentWaveRandom();
  ASSERT_NE(first, nullptr);
  // Wave 12's flights do not keep wave 1's creator (its keys start "1_12_").
  Data().groupFlights["1_12_0_0"] = {5};
  Data().waveCount = 1;
  Map().CheckWaveRandom(true);
  EXPECT_FALSE(first->gameMapRandomCreator().valid);
  // A flight of the wave keeps it.
  first->gameMapRandomCreator().valid = true;
  Data().groupFlights["1_1_0_0"] = {6};
  Map().CheckWaveRandom(true);
  EXPECT_TRUE(first->gameMapRandomCreator().valid);
  // The next wave reuses a released creator rather than making an entity.
  Data().groupFlights.clear();
  Map().GameStart(false, false, true, 0);
  EXPECT_EQ(Map().GetAllWaveRandom().size(), 1u);
  // Still one entity, but its key is now 2: the released creator was filled again for the second
  // wave.
  EXPECT_EQ(first->gameMapRandomCreator().waveKey, 2);
}

TEST_F(MapHelperTest, AnAwardWaveTakesTheWholeCreatorWhileTheAwardRuns) {
  AddFlight(101);
  AddFlight(501, EnemyType::AwardFlight);
  AddWave(100, EnemyType::Trash, {Line(101)});
  AddWave(180, EnemyType::AwardFlight, {Line(501, 4)});
  AddBattle(1, {100, 180});
  OnMap(1, 0);
  // With the award running, the free-trash wave of this map must not appear beside the award wave.
  Data().isAward = true;
  Map().GameStart(false, false, true, 0);
  const auto& c = Map().GetCurrentWaveRandom()->gameMapRandomCreator();
  EXPECT_EQ(c.waves, std::vector<int>{180});
  EXPECT_EQ(c.type, EnemyType::AwardFlight);
  EXPECT_EQ(Data().battles.at(501), 4);
}

// The elite group joins the wave whose number is the elite wave, once per map; in an endless
// run every tenth wave is one.
TEST_F(MapHelperTest, TheEliteGroupJoinsItsWave) {
  AddFlight(101);
  AddFlight(201, EnemyType::Elite);
  AddWave(100, EnemyType::Trash, {Line(101)});
  AddWave(170, EnemyType::Elite, {Line(201)});
  AddBattle(1, {100, 170});
  OnMap(1, 0);
  for (int wave = 1; wave <= 9; ++wave) {
    Data().waveCount = wave - 1;
    Map().GameStart(false, false, true, 0);  // wave 1 draws the map's pools and elite wave (none)
    // Set after the first GameStart because that call draws the elite wave itself and would
    // overwrite an earlier value.
    if (wave == 1) Data().eliteWave = 7;      // as drawn for a holder of a special-kill achievement
    GameEntity* creator = Map().GetCurrentWaveRandom();
    const auto& c = creator->gameMapRandomCreator();
    // Group and type are checked on all nine waves, so an elite group that came early, late or
    // twice would be noticed.
    const bool hasElite = std::find(c.waves.begin(), c.waves.end(), 170) != c.waves.end();
    EXPECT_EQ(hasElite, wave == 7) << "wave " << wave;
    EXPECT_EQ(c.type == EnemyType::Elite, wave == 7) << "wave " << wave;
    creator->gameMapRandomCreator().valid = false;
  }
  EXPECT_EQ(Data().elites.at(201), 1);
  // The entry for destroyed elites is made together with the count, starting at 0; at() would
  // throw if it were missing.
  EXPECT_EQ(Data().elitesDestroy.at(201), 0);

  Data().mode = GameModeType::GameInfinite;
  // The count from the map run is dropped before the mode changes to the endless run.
  Data().elites.clear();
  Data().waveCount = 19;  // wave 20
  Map().GameStart(false, false, true, 0);
  EXPECT_EQ(Data().eliteWave, 20);
  EXPECT_EQ(Data().eliteExtra, 2);
  const auto& endless = Map().GetCurrentWaveRandom()->gameMapRandomCreator();
  // The elite group is expected at the end of the creator's waves, after the trash groups.
  EXPECT_EQ(endless.waves.back(), 170);
}

TEST_F(MapHelperTest, DropWavesOfAnEndedTutorial) {
  AddFlight(101);
  AddWave(100, EnemyType::Trash, {Line(101)});
  AddBattle(1, {100});
  // With the guide ended, drop waves are drawn by luck; this is the case that the limits below
  // describe.
  Save().GuideEnd(true);
  for (int seed = 1; seed <= 30; ++seed) {
    RuntimeUtilities::Random::SetSeed(seed);
    OnMap(1, 0);
    Map().SetMapData();
    const auto& drops = Data().trashDropWaves;
    // Luck 0: n in 2..4 — one wave in 1-5, one in 6-10, then 11-14 and any free one as n allows.
    ASSERT_GE(drops.size(), 2u);
    ASSERT_LE(drops.size(), 4u);
    // Even the smallest draw of two must cover both early ranges, so each range is checked on its
    // own and not only through the total.
    EXPECT_TRUE(std::any_of(drops.begin(), drops.end(), [](const auto& e) { return e.first >= 1 && e.first <= 5; }));
    EXPECT_TRUE(std::any_of(drops.begin(), drops.end(), [](const auto& e) { return e.first >= 6 && e.first <= 10; }));
    for (const auto& [wave, flag] : drops) {
      EXPECT_EQ(flag, 1);
      EXPECT_GE(wave, 1);
      EXPECT_LE(wave, 14);
    }
  }
}

}  // namespace
}  // namespace qo_test
