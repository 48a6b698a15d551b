// A seeded normal run on map 1, steered by the autopilot, with every layer wired as the binary
// wires it: the player fires, enemies are hit and destroyed, and enemy fire reaches the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/battle_wiring.h"
#include "app/game_components.h"
#include "app/run_command.h"
#include "app/start_outcome.h"
#include "battle/combat/bullet_store.h"
#include "battle/combat/flight_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/world/contexts.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/config_test_env.h"
#include "data/save/save_data.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "framework/account/login_manager.h"
#include "framework/core/runtime_utilities.h"
#include "support/temp_folder.h"

namespace {

constexpr std::int32_t kSeed = 1;
constexpr int kFrames = 2400;

int Sum(const std::map<int, int>& counts) {
  int n = 0;
  for (const auto& [id, count] : counts) n += count;
  return n;
}

// What one run showed, frame by frame.
struct Play {
  bool entered = false;
  int mostPlayerBullets = 0;
  int mostEnemyBullets = 0;
  bool enemyHit = false;
  int kills = 0;
  int playerHits = 0;
};

class BattlePlay : public ::testing::Test {
 protected:
  void SetUp() override { engine::Application::SetPersistentDataPath(folder_.path().string()); }
  void TearDown() override {
    StartOutcome::Reset();
    Contexts::sharedInstance().Reset();
    eng_.reset();
    SaveData::ResetInstance();
    ResetConfigState();
    engine::Application::SetPersistentDataPath("");
  }

  Play Run() {
    eng_.emplace();
    engine::Application::SetLaunchSeed(kSeed);
    engine::Random::InitState(kSeed);
    RuntimeUtilities::Random::SetSeed(kSeed);
    RegisterGameComponents();
    LoginManager::SetAutoLogin(true);
    WireBattleRules();
    auto* root = engine::GameObject::Create("GameManager");
    GameManager* manager = root->AddComponent<GameManager>();
    StartOutcome::Watch(*manager);
    RunCommand* command = RunCommand::Install(manager, GameModeType::GameNormal, true, kSeed);

    Play play;
    GameEntityHelper& helper = GameEntityHelper::Instance();
    for (int i = 0; i < kFrames; ++i) {
      eng_->StepFrames(1);
      const GameData* data = helper.GetGameData();
      if (data->state != GameStateType::GameStart) continue;
      play.mostPlayerBullets =
          std::max(play.mostPlayerBullets, static_cast<int>(ManagerBullets::Instance().GetAllMyselfBullets().size()));
      play.mostEnemyBullets =
          std::max(play.mostEnemyBullets, static_cast<int>(ManagerBullets::Instance().GetAllEnemyBullets().size()));
      for (GameEntity* enemy : ManagerFlights::Instance().GetAllEnemies()) {
        const FlightData* f = enemy->flightEntityData().flight;
        if (f && f->m_currentHP < f->m_totalHP) play.enemyHit = true;
      }
      play.kills = std::max(play.kills, Sum(data->battlesDestroy) + Sum(data->elitesDestroy));
      play.playerHits = std::max(play.playerHits, data->playerInRoundDamege);
    }
    play.entered = command->battleEntered();
    return play;
  }

  qo_test::TempFolder folder_;
  std::optional<engine::Engine> eng_;
};

TEST_F(BattlePlay, MapOneIsFoughtBothWays) {
  const Play play = Run();
  ASSERT_TRUE(play.entered);
  EXPECT_GT(play.mostPlayerBullets, 0) << "the player's weapons fire";
  EXPECT_GT(play.mostEnemyBullets, 0) << "the enemies fire";
  EXPECT_TRUE(play.enemyHit) << "player bullets hit enemies";
  EXPECT_GT(play.kills, 0) << "destroyed enemies are counted";
  EXPECT_GT(play.playerHits, 0) << "enemy bullets or contact hit the player";
}

}  // namespace
