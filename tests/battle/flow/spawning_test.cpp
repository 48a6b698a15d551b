#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/flow/wave_fixture.h"
#include "engine/core/time.h"

namespace qo_test {
namespace {

class SpawningTest : public WaveTest {
 protected:
  // The wave time of every enemy's appearance, in order.
  std::vector<float> SpawnTimes(float seconds) {
    std::vector<float> times;
    int seen = 0;
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int f = 0; f < frames; ++f) {
      eng().StepFrames(1);
      const int now = static_cast<int>(Flights().GetAllEnemies().size());
      for (; seen < now; ++seen) times.push_back(Map().GetAllWaveRandom().at(0)->gameMapRandomCreator().current);
    }
    return times;
  }
  // A map whose only grid wave holds `line`, assembled as wave 6 of a seasoned player.
  void GridWave(const FlightShow& line) {
    AddWave(101, EnemyType::Trash, {line}, Cells(-6, 12, 6, 6));
    AddBattle(1, {101});  // no free-trash wave: the grid group only
    OnMap(1, 0);
    Map().GameStart(false, false, true, 0);
    ASSERT_EQ(Map().GetCurrentWaveRandom()->gameMapRandomCreator().waves, std::vector<int>{101});
  }
};

struct ShowCase {
  const char* name;
  float flightOffset;
  // The earliest wave time of each flight.
  std::vector<float> earliest;
};

class ShowTimesTest : public SpawningTest, public ::testing::WithParamInterface<ShowCase> {};

// A line shown 3 times, 1 s into the wave and 2 s apart, of two flights.
TEST_P(ShowTimesTest, ALineShowsAtItsTimesEachAfterThePreviousShowIsOut) {
  AddFlight(101);  // no steps that move: the flights stay where they came out
  AddFlight(102);
  GridWave(Line(101, 2, 3, 1, 2, GetParam().flightOffset));
  RunPipeline(false);
  const std::vector<float> times = SpawnTimes(12);
  const std::vector<float>& earliest = GetParam().earliest;
  ASSERT_EQ(times.size(), earliest.size());
  const float frame = 1.0f / 60;  // each show may start a frame after the one before ends
  for (std::size_t i = 0; i < times.size(); ++i) {
    EXPECT_GT(times[i], earliest[i]) << "flight " << i;
    EXPECT_LE(times[i], earliest[i] + 4 * frame) << "flight " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowTimesTest,
    ::testing::Values(
        // Both flights of a show come out in the frame in which it begins.
        ShowCase{"SameFrame", 0, {1, 1, 3, 3, 5, 5}},
        // The second flight comes 2.5 s into its show, so the next show waits for it.
        ShowCase{"Staggered", 2.5f, {1, 3.5f, 3.5f, 6.0f, 6.0f, 8.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpawningTest, NoWaveFlightComesOnceTheWaveIsDestroyed) {
  AddFlight(101);
  AddFlight(102);
  GridWave(Line(101, 2, 3, 1, 2, 0));
  RunPipeline(false);
  Data().battlesDestroy[101] = 6;  // every expected flight counted as destroyed
  eng().StepSeconds(3);
  EXPECT_TRUE(Flights().GetAllEnemies().empty());
}

TEST_F(SpawningTest, FlightsOfAnExtraCreatorCarryTheEliteWavesNumber) {
  AddFlight(101);
  AddFlight(102);
  GridWave(Line(101, 1));
  Data().extraCreator = true;
  Data().eliteWave = 8;
  RunPipeline(false);
  eng().StepSeconds(0.2f);
  ASSERT_EQ(Flights().GetAllEnemies().size(), 1u);
  EXPECT_EQ(Flights().GetAllEnemies()[0]->enemyEntityData().enemy->m_wave, 8);
}

TEST_F(SpawningTest, SupportsOfAMirroredReleaserAreMirroredAgainAndStopWithIt) {
  FlightConfig& releaser = AddFlight(301, EnemyType::Boss);
  FlightShow support = Line(401, 2, 3, 0, 1, 0);
  support.mirrorX = true;
  releaser.support.push_back(support);
  releaser.supportShow = 0;
  AddFlight(401);
  RunPipeline(false);
  GameEntity* boss = Flights().InitEnemy(301, EnemyType::Boss, 0, {0, 6}, 0, -1, 15, true, false, 0, nullptr);
  ASSERT_NE(boss, nullptr);
  eng().StepSeconds(0.1f);
  std::vector<GameEntity*> supports;
  for (GameEntity* e : Flights().GetAllEnemies())
    if (e->enemyEntityData().enemy->m_enemyType == EnemyType::Support) supports.push_back(e);
  ASSERT_EQ(supports.size(), 2u);
  for (GameEntity* s : supports) {
    EXPECT_FALSE(s->enemyEntityData().enemy->m_mirrorX);  // true xor true
    EXPECT_EQ(s->enemyEntityData().enemy->m_support, boss->flightEntityData().flight->m_index);
    EXPECT_EQ(s->enemyEntityData().enemy->m_wave, 15);
  }
  // The releaser dies before its second show: no more supports, and the spawner goes.
  boss->isIsDelete(true);
  eng().StepSeconds(2);
  int count = 0;
  for (GameEntity* e : Flights().GetAllEnemies())
    if (e->enemyEntityData().enemy->m_enemyType == EnemyType::Support) ++count;
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(Flights().GetAllSupport().empty());
}

}  // namespace
}  // namespace qo_test
