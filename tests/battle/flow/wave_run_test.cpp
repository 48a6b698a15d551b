// A seeded normal run of the demo content's map 1 over the battle world: waves 1 to 5 fly in
// and out, and the same seed plays the same run.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "battle/flow/wave_fixture.h"
#include "data/config/config_source.h"
#include "framework/assets/assets_manager.h"

namespace qo_test {
namespace {

class WaveRunTest : public WaveTest {
 protected:
  WaveRunTest() {
    ConfigAssets::Instance().SetSource(
        std::make_shared<DirectoryConfigSource>(QO_CONTENT_DIR, ConfigSourceDelivery::Immediate));
    ConfigAssets::Instance().SetDevelopment(true);
    Save().GamePassed(1);  // a new player
    RunPipeline();
  }

  struct Seen {
    int wave = 0;
    bool inField = false;
  };

  // Plays waves 1-5 of map 1 with `seed`, advancing to the next wave once every expected
  // flight of the current one is destroyed (the run referee's test); the log of spawns.
  std::string Play(int seed, std::map<int, Seen>& seen) {
    RuntimeUtilities::Random::SetSeed(seed);
    engine::Random::InitState(seed);
    Map().SetBattleChoose();
    EXPECT_EQ(Data().battleRecord, (std::vector<int>{1, 2, 3}));
    eng().StepFrames(3);  // the map's object and flight models load
    Data().ResetForRun();
    Data().state = GameStateType::GameStart;
    Map().GameStart(true, true, true, 0);
    std::ostringstream log;
    auto sum = [](const std::map<int, int>& t) {
      int s = 0;
      for (const auto& [id, n] : t) s += n;
      return s;
    };
    for (int frame = 0; frame < 60 * 120 && Data().waveCount < 5; ++frame) {
      eng().StepFrames(1);
      for (GameEntity* e : Flights().GetAllEnemies()) {
        const FlightData& f = *e->flightEntityData().flight;
        auto [it, added] = seen.try_emplace(f.m_index);
        if (added) {
          it->second.wave = e->enemyEntityData().enemy->m_wave;
          log << frame << ":" << f.m_configId << "@" << f.m_position.x << "," << f.m_position.y << " ";
        }
        const engine::Vector3 p = f.m_position;
        if (p.x > Data().leftBound && p.x < Data().rightBound && p.y > Data().bottomBound && p.y < Data().upBound)
          it->second.inField = true;
      }
      const int expected = sum(Data().battles) - sum(Data().battlesDestroy);
      if (expected < 1) {
        ++Data().waveCount;
        if (Data().waveCount < 5) Map().GameStart(false, true, true, 0);
      }
    }
    return log.str();
  }
};

TEST_F(WaveRunTest, WavesOneToFiveOfMapOneFlyInAndOut) {
  std::map<int, Seen> seen;
  Play(21, seen);
  EXPECT_EQ(Data().waveCount, 5);
  std::map<int, int> perWave;
  for (const auto& [id, s] : seen) {
    ++perWave[s.wave];
    EXPECT_TRUE(s.inField) << "flight " << id << " of wave " << s.wave << " never entered the field";
  }
  for (int wave = 1; wave <= 5; ++wave) EXPECT_GE(perWave[wave], 1) << "wave " << wave;
  // Every enemy of the five waves has left the field again, and the models of those that
  // had one went back to their pools.
  eng().StepFrames(2);
  EXPECT_TRUE(Flights().GetAllEnemies().empty());
  // Map 1's object is in place and scrolls.
  ASSERT_NE(Map().MapObj(), nullptr);
  EXPECT_TRUE(Map().MapObj()->gameObject()->activeSelf());
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(WaveRunTest, TheSameSeedPlaysTheSameWaves) {
  std::map<int, Seen> first, second;
  const std::string a = Play(5, first);
  // Back to a fresh world (the first run's map object goes too: its decorations draw from the
  // generator), the same seed again.
  ASSERT_NE(Map().MapObj(), nullptr);
  engine::GameObject::Destroy(Map().MapObj()->gameObject());
  eng().StepFrames(1);
  ResetWorld();
  ManagerFlights::ResetInstance();
  ManagerMapHelper::ResetInstance();
  Data() = GameData();
  Data().leftBound = -6;
  Data().rightBound = 6;
  Data().upBound = 8;
  Data().bottomBound = -8;
  Data().mode = GameModeType::GameNormal;
  RunPipeline();
  const std::string b = Play(5, second);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace qo_test
