// One battle frame's collision and damage: the collision dispatch over 2,000, 6,000 and 12,000
// bullets (half the player's, half the enemies') against 50 or 100 enemies and the player,
// with the hit pairs found by the broad phase or by every pair, at one worker and at every
// core. Reported as ns per frame, with the heap allocations per frame counted by the replaced
// global operator new. The pair search alone is measured over the same boxes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <memory>
#include <new>
#include <random>

#include "battle/combat/bullet_store.h"
#include "battle/combat/collision_dispatch.h"
#include "battle/combat/collision_pairs.h"
#include "battle/combat/damage_calculate.h"
#include "battle/combat/damage_formulas.h"
#include "battle/combat/feedback_perform.h"
#include "battle/combat/flight_manager.h"
#include "battle/world/bullet_data.h"
#include "battle/world/entity_record_pools.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_bullet.h"
#include "data/config/manager_config_flight.h"
#include "data/save/save_data.h"
#include "engine/core/engine.h"
#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "support/counting_allocator.h"
#include "support/combat_bullets.h"

namespace {
// Every allocation of the benchmark counts, from the start of the program.
const bool kCounting = (qo_test::AllocationCounter::on() = true);
long long Allocations() { return qo_test::AllocationCounter::count().load(); }
}  // namespace

namespace {

// The save record stays in memory.
class NoStore : public PlayerDataStore {
 public:
  bool Save(const std::string&, const PlayerData&) override { return true; }
  std::unique_ptr<PlayerData> Load(const std::string&, const Upgrade&) override { return nullptr; }
  bool Exists(const std::string&) override { return false; }
  std::vector<std::string> MoveAside(const std::string&) override { return {}; }
  void Remove(const std::string&) override {}
};

// A battle field: the player at the bottom, enemies spread over the upper field, player
// bullets rising through them and enemy bullets falling around the player. Flights never die
// and hit tables age every frame. Dense: nothing moves and a bullet may hit the same flight
// again in the next frame, so every overlap is a hit every frame (the worst case). Steady:
// bullets fly at 10 units a second and a bullet that hits ends; an ended bullet starts again
// from its side's edge of the field, as the clean-up and the emission would replace it.
class Field {
 public:
  static constexpr float kLife = 1000;

  Field(int bullets, int enemies, bool dense) : dense_(dense), collideRate_(dense ? 0.001f : 1.0f) {
    engine::Log::SetEnabled(false);
    engine::Log::SetConsoleEnabled(false);
    engine_.Step(1.0f / 60);
    Contexts::sharedInstance().Reset();
    GameData* game = GameEntityHelper::Instance().GetGameData();
    game->leftBound = -6, game->rightBound = 6, game->upBound = 10, game->bottomBound = -10;
    game->state = GameStateType::GameStart;
    game->mode = GameModeType::GameNormal;
    auto& save = SaveData::Instance().m_PlayerDataHelper;
    save.SetStore(&store_);
    save.Hold(std::make_unique<PlayerData>());
    save.FlightID(1);

    FlightConfig& player = flights_.emplace_back();
    player.uniqueId = 1;
    player.width = player.height = 0.4f;
    player.health = 1000000000;
    player.flightFlies.emplace_back();
    player.driver = &driver_;
    FlightConfig& enemy = flights_.emplace_back();
    enemy.uniqueId = 20;
    enemy.width = 0.6f;
    enemy.height = 0.5f;
    enemy.health = 1000000000;
    enemy.hitDamage = 0;
    enemy.flightFlies.emplace_back();
    for (FlightConfig& c : flights_) Manager_Config_Flight::Instance().Flights[c.uniqueId] = &c;
    for (std::int64_t id : {1001, 1002, 2001}) {
      BulletConfig& b = bullets_.emplace_back();
      b.uniqueId = id;
      b.collideRate = collideRate_;
      b.maxLife = kLife;
      b.dontHitDestroy = dense;
      b.isAttackMultiple = id == 1002;
      Manager_Config_Bullet::Instance().AddBullet(&b, false);
    }

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-5.8f, 5.8f), unit(0, 1), turn(-30, 30);
    GameEntity* me = ManagerFlights::Instance().InitPlayer();
    me->flightEntityData().flight->m_position = {0, -8, 0};
    std::vector<int> enemyIds;
    for (int i = 0; i < enemies; ++i) {
      GameEntity* e = ManagerFlights::Instance().InitEnemy(20, EnemyType::Trash, i, {x(rng), 1 + unit(rng) * 8.5f}, 0, 0, 1,
                                                         false, false, 0, nullptr);
      enemyIds.push_back(e->flightEntityData().flight->m_index);
    }
    root_ = engine::GameObject::Create("Bullets");
    const int playerId = me->flightEntityData().flight->m_index;
    for (int i = 0; i < bullets; ++i) {
      const bool mine = i % 2 == 0;
      const std::int64_t config = mine ? (i % 10 == 0 ? 1002 : 1001) : 2001;
      const engine::Vector3 pos = mine ? engine::Vector3{x(rng), -9 + unit(rng) * 19, 0}
                                       : engine::Vector3{x(rng), -9.5f + unit(rng) * 19, 0};
      Bullet(config, pos, (mine ? 0 : 180) + turn(rng), mine, mine ? playerId : enemyIds[static_cast<size_t>(i) % enemyIds.size()]);
    }
  }
  ~Field() {
    Contexts::sharedInstance().Reset();
    SaveData::Instance().m_PlayerDataHelper.SetStore(nullptr);
    SaveData::Instance().m_PlayerDataHelper.Hold(nullptr);
    ManagerFlights::ResetInstance();
    ManagerBullets::ResetInstance();
    Manager_DataCalculate::ResetInstance();
    Manager_Perform::ResetInstance();
    GameEntityHelper::ResetInstance();
    Manager_Config_Flight::ResetInstance();
    Manager_Config_Bullet::ResetInstance();
    engine::Jobs::SetWorkerCount(0);
  }

  // One frame: hit tables age (dense) or bullets move and ended ones start again (steady), then
  // the collision dispatch runs.
  void Frame() {
    const float dt = 1.0f / 60;
    for (BulletData* b : bulletData_) {
      if (dense_) {
        DamageFormulas::HandleCollideTime(*b, dt, collideRate_);
        DamageFormulas::HandleCollideMaxDamageTime(*b, dt);
        continue;
      }
      if (b->m_flyTimes > kLife) {
        // A new bullet in the ended one's place, with fresh tables.
        b->m_flyTimes = 0;
        b->m_colliderTable.clear();
        b->m_attackFlights.clear();
        b->m_attackTimes.clear();
        b->m_position.y = b->m_myselfBullet ? -9.5f : 9.5f;
      }
      b->m_position.y += (b->m_myselfBullet ? 10.0f : -10.0f) * dt;
      if (b->m_position.y > 9.5f) b->m_position.y -= 19;
      if (b->m_position.y < -9.5f) b->m_position.y += 19;
    }
    system.Execute();
  }

  CheckDamageSystem system;
  std::vector<BulletData*> bulletData_;

 private:
  void Bullet(std::int64_t config, engine::Vector3 pos, float angle, bool mine, int owner) {
    BulletData* b = qo_test::MakeCombatBullet(config, pos, angle, 0.08f, 0.35f, mine, owner, root_)->bulletEntityData().bullet;
    b->m_baseDamage = 30;
    b->SetAttackTable(1000000, {}, {});
    b->m_attackFlights.reserve(8);
    b->m_attackTimes.reserve(8);
    b->m_colliderTable.reserve(8);
    bulletData_.push_back(b);
  }

  bool dense_;
  float collideRate_;
  engine::Engine engine_;
  NoStore store_;
  DriverConfig driver_;
  std::deque<FlightConfig> flights_;
  std::deque<BulletConfig> bullets_;
  engine::GameObject* root_ = nullptr;
};

// 1: one worker; 0: one per hardware thread.
int Workers(int arg) { return arg == 1 ? 1 : 0; }

void BM_CollisionFrame(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  const int enemies = static_cast<int>(state.range(1));
  const bool broad = state.range(2) != 0;
  const int workers = Workers(static_cast<int>(state.range(3)));
  const bool dense = state.range(4) != 0;
  Field field(bullets, enemies, dense);
  engine::Jobs::SetWorkerCount(workers);
  field.system.pairForm = broad ? CheckDamageSystem::PairForm::BroadPhase : CheckDamageSystem::PairForm::AllPairs;
  std::vector<CheckDamageSystem::AppliedHit> trace;
  trace.reserve(1 << 16);
  field.system.trace = &trace;
  // Warm-up frames fill the pools, tables and the scratch of the pair search.
  for (int i = 0; i < 60; ++i) {
    field.Frame();
    trace.clear();
  }
  long long hits = 0;
  const long long before = Allocations();
  for (auto _ : state) {
    field.Frame();
    hits += static_cast<long long>(trace.size());
    trace.clear();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(Allocations() - before) / frames;
  state.counters["hits_per_frame"] = static_cast<double>(hits) / frames;
  state.counters["workers"] = engine::Jobs::workerCount();
  state.SetLabel(std::string(broad ? "broad phase" : "all pairs") + (dense ? ", dense" : ", steady"));
}

// The pair search alone over the boxes of a field of the same shape.
void BM_PairSearch(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  const int enemies = static_cast<int>(state.range(1));
  const bool broad = state.range(2) != 0;
  engine::Engine engine;
  engine::Jobs::SetWorkerCount(Workers(static_cast<int>(state.range(3))));
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-5.8f, 5.8f), unit(0, 1), turn(-30, 30);
  CollisionFrame frame;
  for (int i = 0; i < enemies; ++i) frame.enemies.push_back(CollisionBox::Flight({x(rng), 1 + unit(rng) * 8.5f}, 0.6f, 0.5f, 0));
  frame.player = CollisionBox::Flight({0, -8}, 0.4f, 0.4f, 0);
  for (int i = 0; i < bullets; ++i) {
    const bool mine = i % 2 == 0;
    const CollisionBox box = CollisionBox::Bullet({x(rng), -9 + unit(rng) * 19}, 0.08f, 0.35f, (mine ? 0 : 180) + turn(rng));
    (mine ? frame.mine : frame.theirs).Add(box, false, i % 10 == 0, true, true, mine ? 0 : 0.5f);
  }
  CollisionPairs pairs;
  std::vector<CollisionHit> hits;
  for (int i = 0; i < 3; ++i) broad ? pairs.FindBroadPhase(frame, hits) : pairs.FindAllPairs(frame, hits);
  const long long before = Allocations();
  for (auto _ : state) {
    broad ? pairs.FindBroadPhase(frame, hits) : pairs.FindAllPairs(frame, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
  state.SetLabel(broad ? "broad phase" : "all pairs");
  engine::Jobs::SetWorkerCount(0);
}

void PairArgs(benchmark::internal::Benchmark* b) {
  for (int bullets : {2000, 6000, 12000})
    for (int enemies : {50, 100})
      for (int broad : {0, 1})
        for (int workers : {1, 0}) b->Args({bullets, enemies, broad, workers});
}

void FrameArgs(benchmark::internal::Benchmark* b) {
  for (int dense : {0, 1})
    for (int bullets : {2000, 6000, 12000})
      for (int enemies : {50, 100})
        for (int broad : {0, 1})
          for (int workers : {1, 0}) b->Args({bullets, enemies, broad, workers, dense});
}

}  // namespace

BENCHMARK(BM_CollisionFrame)->Apply(FrameArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairSearch)->Apply(PairArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
