// Steady frames for allocation tests and benchmarks: the game idling headless after start-up
// (the hall open), and a battle world under a seeded population of bullets and enemies run
// through the world's event and clean-up systems.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/battle_wiring.h"
#include "app/game_components.h"
#include "app/run_command.h"
#include "app/run_stand_ins.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/world/bullet_data.h"
#include "battle/world/contexts.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_event_systems.h"
#include "battle/world/generated/game_matcher.h"
#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/gfx/gfx_components.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/world.h"
#include "framework/account/account_components.h"
#include "framework/account/login_manager.h"
#include "framework/core/runtime_utilities.h"
#include "support/battle_reset.h"

namespace qo_test {

// Starts the game as the headless binary does, for a player past the tutorial (a new player's
// first run would start by itself); returns the controller.
inline GameManager* StartHeadlessGame() {
  RegisterGameComponents();
  engine::Screen::SetSize(1080, 1920);
  engine::GfxWorld::Get().UpdateLayout();
  WireBattleRules();
  TutorialGate::SetPassed(true);
  LoginManager::SetAutoLogin(true);
  engine::Log::SetEnabled(false);
  auto* root = engine::GameObject::Create("GameManager");
  engine::GameObject::DontDestroyOnLoad(root);
  return root->AddComponent<GameManager>();
}

// Ends a game StartHeadlessGame started on `engine`.
inline void StopHeadlessGame(std::optional<engine::Engine>& engine) {
  ResetBattleManagers();
  engine.reset();
  engine::Log::SetEnabled(true);
  engine::Application::SetPersistentDataPath("");
  TutorialGate::SetPassed(false);
}

// The game started as the headless binary starts it, stepped until the hall is open.
class IdleGame {
 public:
  // `saveDir` holds the save record and preferences of the run.
  explicit IdleGame(const std::string& saveDir) {
    engine::Application::SetPersistentDataPath(saveDir);
    engine_.emplace();
    engine::Random::InitState(7);
    startup_ = StartHeadlessGame();
    for (int i = 0; i < 600 && !startup_->entered(); ++i) engine_->StepFrames(1);
  }
  ~IdleGame() { StopHeadlessGame(engine_); }
  IdleGame(const IdleGame&) = delete;
  IdleGame& operator=(const IdleGame&) = delete;

  bool entered() const { return startup_->entered(); }
  void Frame() { engine_->StepFrames(1); }

 private:
  std::optional<engine::Engine> engine_;
  GameManager* startup_ = nullptr;
};

// A normal run as `quellorbits --headless --run normal --autopilot --seed N` plays it, stepped
// until the battle has begun.
class SeededRun {
 public:
  SeededRun(const std::string& saveDir, std::int32_t seed) {
    ResetBattleManagers();  // an earlier game of this process may have left skills behind
    // The headless binary's clock: fixed at the start and stepped with the frames, so that
    // one seed gives one run.
    engine::Clock::SetNow(start_);
    engine::Application::SetPersistentDataPath(saveDir);
    engine_.emplace();
    engine::Application::SetLaunchSeed(seed);
    engine::Random::InitState(seed);
    RuntimeUtilities::Random::SetSeed(seed);
    GameManager* manager = StartHeadlessGame();
    RunStandIns::Install(manager, true);
    command_ = RunCommand::Install(manager, GameModeType::GameNormal, true, seed);
    for (int i = 0; i < 6000 && !command_->battleEntered(); ++i) Frame();
  }
  ~SeededRun() {
    StopHeadlessGame(engine_);
    engine::Clock::Reset();
    engine::Application::SetLaunchSeed(std::nullopt);
  }
  SeededRun(const SeededRun&) = delete;
  SeededRun& operator=(const SeededRun&) = delete;

  bool inBattle() const { return command_->battleEntered(); }
  // The battle is being played (not paused, at a support stop or settling).
  bool inPlay() const {
    const GameData* data = GameEntityHelper::Instance().GetGameData();
    return data && data->state == GameStateType::GameStart;
  }
  // Who is in play: the flights (enemies, supports and the player) and the player's skills, by
  // creation. A flight that comes or goes, or a skill gained, changes it.
  long long cast() const {
    long long key = 0;
    auto& game = Contexts::sharedInstance().game;
    for (auto* matcher : {&GameMatcher::FlightEntityData(), &GameMatcher::IsMyselfSkill()})
      for (GameEntity* e : game.GetGroup(*matcher)) key = key * 31 + e->creationIndex() + 1;
    return key;
  }
  // The map and wave in play: a new wave sets up its spawners and banner.
  long long stage() const {
    const GameData* data = GameEntityHelper::Instance().GetGameData();
    return data ? static_cast<long long>(data->mapId) * 100000 + data->waveCount : -1;
  }
  const RunCommand& command() const { return *command_; }
  void Frame() {
    engine_->StepFrames(1);
    engine::Clock::SetNow(start_.AddSeconds(engine_->clock().realtime));
  }

 private:
  const engine::DateTime start_ = *engine::DateTime::Make(2026, 6, 1, 12, 0, 0);
  std::optional<engine::Engine> engine_;
  RunCommand* command_ = nullptr;
};

// A battle world of `bullets` bullets and `enemies` enemy flights around the player. Each frame
// the bullets fly; a seeded share of them hits an enemy (its HP is replaced, both take the hit
// flags) or expires; the event systems deliver the HP changes to a listener, the clean-up
// systems drop the hit flags, the spent bullets are destroyed and as many new ones are made.
class BattleLoad {
 public:
  BattleLoad(int bullets, int enemies, std::uint64_t seed)
      : events_(contexts_), cleanup_(contexts_), rng_(seed),
        bulletRecords_(static_cast<size_t>(bullets) * 2), flightRecords_(static_cast<size_t>(enemies) + 1) {
    GameContext& game = contexts_.game;
    contexts_.ReserveForBattle(bullets * 2 + enemies + 16);
    player_ = game.CreateEntity();
    player_->isIsMyself(true);
    player_->AddFlightEntityData(&flightRecords_[0]);
    player_->AddFlightIndex(0);
    player_->AddFlightCurrentHP(100);
    player_->AddAnyFlightCurrentHPListener(&hpListener_);
    player_->AddAnyFlightHitedListener(&hitListener_);
    player_->AddAnyBulletHitedListener(&bulletListener_);
    for (int i = 1; i <= enemies; ++i) {
      GameEntity* e = game.CreateEntity();
      e->AddFlightEntityData(&flightRecords_[static_cast<size_t>(i)]);
      e->AddFlightIndex(i);
      e->AddFlightCurrentHP(1000000);
    }
    enemyCount_ = enemies;
    for (int i = 0; i < bullets; ++i) Spawn();
  }

  // Hits delivered by the event systems so far.
  long long hits() const { return hpListener_.calls; }
  int bulletCount() const { return bullets_.count(); }

  void Frame() {
    constexpr float kDt = 1.0f / 60.0f;
    for (GameEntity* e : bullets_) {
      BulletData* b = e->bulletEntityData().bullet;
      b->m_flyTimes += kDt;
      const std::uint64_t roll = rng_.NextBelow(256);
      if (roll < 3) {
        const int target = 1 + static_cast<int>(rng_.NextBelow(static_cast<std::uint64_t>(enemyCount_)));
        for (GameEntity* enemy : ContextsExtensions::GetEntitiesWithFlightIndex(contexts_.game, target)) {
          enemy->ReplaceFlightCurrentHP(enemy->flightCurrentHP().current - 1);
          enemy->isFlightHited(true);
        }
        e->isBulletHited(true);
        e->isIsDelete(true);
      } else if (roll < 5 || b->m_flyTimes > 4) {
        e->isIsDelete(true);
      } else if (roll == 5) {
        e->ReplaceBulletIndex(e->bulletIndex().index);  // same key: the index keeps its entry
      }
    }
    events_.Execute();
    cleanup_.Cleanup();
    int spent = 0;
    for (GameEntity* e : deleted_.GetEntities()) {
      e->Destroy();
      ++spent;
    }
    for (int i = 0; i < spent; ++i) Spawn();
  }

 private:
  struct HpListener : IAnyFlightCurrentHPListener {
    long long calls = 0;
    void OnAnyFlightCurrentHP(GameEntity*, float) override { ++calls; }
  };
  struct HitListener : IAnyFlightHitedListener {
    void OnAnyFlightHited(GameEntity*) override {}
  };
  struct BulletListener : IAnyBulletHitedListener {
    void OnAnyBulletHited(GameEntity*) override {}
  };

  void Spawn() {
    const int id = nextId_++;
    BulletData& record = bulletRecords_[static_cast<size_t>(id) % bulletRecords_.size()];
    record.m_index = id;
    record.m_flyTimes = 0;
    GameEntity* e = contexts_.game.CreateEntity();
    e->AddBulletEntityData(&record);
    if (id % 3)
      e->isBulletEnemy(true);
    else
      e->isBulletMyself(true);
    e->AddBulletIndex(id);
  }

  Contexts contexts_;
  GameEventSystems events_;
  GameCleanupSystems cleanup_;
  engine::RandomGenerator rng_;
  std::vector<BulletData> bulletRecords_;
  std::vector<FlightData> flightRecords_;
  engine::ecs::Group<GameEntity>& bullets_ =
      contexts_.game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletEntityData()}).NoneOf({GameMatcher::BulletEffect()}));
  engine::ecs::Group<GameEntity>& mine_ =
      contexts_.game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletMyself()}).NoneOf({GameMatcher::BulletEffect()}));
  engine::ecs::Group<GameEntity>& theirs_ =
      contexts_.game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletEnemy()}).NoneOf({GameMatcher::BulletEffect()}));
  engine::ecs::Group<GameEntity>& deleted_ = contexts_.game.GetGroup(GameMatcher::IsDelete());
  HpListener hpListener_;
  HitListener hitListener_;
  BulletListener bulletListener_;
  GameEntity* player_ = nullptr;
  int enemyCount_ = 0;
  int nextId_ = 0;
};

}  // namespace qo_test
