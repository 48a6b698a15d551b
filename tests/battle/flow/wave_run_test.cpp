// A seeded normal run of the demo content's map 1 over the battle world: waves 1 to 5 fly in
// and out, and the same seed plays the same run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "battle/flow/wave_fixture.h"
#include "data/config/config_source.h"
#include "battle/world/scene_views.h"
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
    auto sum = [](const RunCounts& t) {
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

// Each map of a normal run offers a whole sequence to a seasoned player: fifteen waves, grid
// groups among them once the grid chance grows, and its boss at wave 15.
class MapWavesTest : public WaveRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(MapWavesTest, FifteenWavesEndingWithTheBoss) {
  const int mapId = GetParam();
  Save().GamePassed(5);
  Map().LoadMap(true, mapId);
  eng().StepFrames(2);  // its object and models load
  const BattleConfig* battle = Manager_Config_Battle::Instance().GetBattle(mapId);
  ASSERT_NE(battle, nullptr);
  Data().battleRecord = {mapId};
  Data().ResetForRun();
  std::set<int> grids;
  for (int wave = 0; wave < ManagerMapHelper::OneCircle; ++wave) {
    Data().waveCount = wave;
    Map().GameStart(false, false, true, 0);
    GameEntity* creator = Map().GetCurrentWaveRandom();
    ASSERT_NE(creator, nullptr) << "wave " << wave + 1;
    const auto& c = creator->gameMapRandomCreator();
    ASSERT_FALSE(c.waves.empty()) << "wave " << wave + 1;
    for (int id : c.waves) {
      const BattleWaveConfig* w = Manager_Config_Battle::Instance().GetWave(id);
      ASSERT_NE(w, nullptr);
      if (w->grid) grids.insert(id);
      for (const FlightShow& line : w->trash) EXPECT_NE(Manager_Config_Flight::Instance().GetFlight(line.uniqueId), nullptr);
    }
    EXPECT_EQ(c.type == EnemyType::Boss, wave + 1 == ManagerMapHelper::OneCircle) << "wave " << wave + 1;
    creator->gameMapRandomCreator().valid = false;
  }
  EXPECT_GE(grids.size(), 1u);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

INSTANTIATE_TEST_SUITE_P(Maps, MapWavesTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Map" + std::to_string(info.param); });

// Every enemy model and map background of the content builds from its template.
TEST_F(WaveRunTest, EveryModelAndMapTemplateInstantiates) {
  const std::string root = QO_CONTENT_DIR;
  std::vector<std::string> keys;
  for (const char* folder : {"Assets/Resource/Resource/Flights/Models", "Assets/Resource/Resource/Maps",
                             "Assets/Resource/Resource/Effects/Models"})
    for (const auto& entry : std::filesystem::directory_iterator(root + "/" + folder))
      if (entry.path().extension() == ".prefab") keys.push_back(std::string(folder) + "/" + entry.path().filename().string());
  ASSERT_GE(keys.size(), 15u);
  for (const std::string& key : keys) AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key);
  eng().StepFrames(2);
  for (const std::string& key : keys) {
    engine::AssetHandle handle = AssetsManager::Instance().Record(key);
    ASSERT_TRUE(handle.succeeded()) << key;
    engine::GameObject* obj = handle.objectTemplate()->Instantiate(nullptr);
    ASSERT_NE(obj, nullptr) << key;
    if (key.find("/Maps/") != std::string::npos) EXPECT_NE(obj->GetComponent<Controller_BGAnim>(), nullptr) << key;
    engine::GameObject::Destroy(obj);
  }
  eng().StepFrames(1);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace qo_test
