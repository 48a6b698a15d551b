// The battle world under bullet load: create / destroy churn, replace with group and index upkeep,
// and iterating a group of 10,000 bullets. Times are per entity or per operation.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/world/bullet_data.h"
#include "battle/world/contexts.h"
#include "battle/world/generated/game_event_systems.h"
#include "battle/world/generated/game_matcher.h"

namespace {

// A context with the bullet groups the combat code keeps (all bullets, each side, effects) and
// the two entity indices.
struct BulletWorld {
  Contexts contexts;
  GameContext& game = contexts.game;
  engine::ecs::Group<GameEntity>& all =
      game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletEntityData()}).NoneOf({GameMatcher::BulletEffect()}));
  engine::ecs::Group<GameEntity>& mine =
      game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletMyself()}).NoneOf({GameMatcher::BulletEffect()}));
  engine::ecs::Group<GameEntity>& theirs =
      game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletEnemy()}).NoneOf({GameMatcher::BulletEffect()}));
  engine::ecs::Group<GameEntity>& effects = game.GetGroup(GameMatcher::BulletEffect());
  engine::ecs::Group<GameEntity>& deleted = game.GetGroup(GameMatcher::IsDelete());
  std::vector<BulletData> records;
  int nextId = 0;

  explicit BulletWorld(int capacity) : records(static_cast<size_t>(capacity)) {}

  GameEntity* MakeBullet(size_t i) {
    GameEntity* e = game.CreateEntity();
    e->AddBulletEntityData(&records[i % records.size()]);
    if (i % 2) e->isBulletMyself(true); else e->isBulletEnemy(true);
    e->AddBulletIndex(nextId++);
    return e;
  }
};

void BM_CreateDestroyBullets(benchmark::State& state) {
  const auto batch = static_cast<size_t>(state.range(0));
  BulletWorld w(static_cast<int>(batch));
  std::vector<GameEntity*> made(batch);
  for (auto _ : state) {
    for (size_t i = 0; i < batch; ++i) made[i] = w.MakeBullet(i);
    for (GameEntity* e : made) e->isIsDelete(true);
    for (GameEntity* e : w.deleted.GetEntities()) e->Destroy();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * batch));
  state.counters["ns_per_bullet"] = benchmark::Counter(static_cast<double>(state.iterations() * batch),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateDestroyBullets)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ReplaceBulletIndex(benchmark::State& state) {
  BulletWorld w(10000);
  std::vector<GameEntity*> bullets;
  for (size_t i = 0; i < 10000; ++i) bullets.push_back(w.MakeBullet(i));
  size_t i = 0;
  int id = 1000000;
  for (auto _ : state) {
    bullets[i]->ReplaceBulletIndex(id++);
    if (++i == bullets.size()) i = 0;
  }
  state.counters["ns_per_replace"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplaceBulletIndex);

void BM_ReplaceHpWithEventCollector(benchmark::State& state) {
  BulletWorld w(1);
  GameEventSystems events(w.contexts);
  GameEntity* flight = w.game.CreateEntity();
  flight->AddFlightIndex(0);
  float hp = 0;
  for (auto _ : state) {
    flight->ReplaceFlightCurrentHP(hp);
    hp += 1;
  }
  events.Execute();
  state.counters["ns_per_replace"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplaceHpWithEventCollector);

void BM_IterateBulletGroup(benchmark::State& state) {
  const size_t count = 10000;
  BulletWorld w(static_cast<int>(count));
  for (size_t i = 0; i < count; ++i) w.MakeBullet(i);
  for (auto _ : state) {
    float sum = 0;
    for (GameEntity* e : w.all) {
      BulletData* b = e->bulletEntityData().bullet;
      b->m_flyTimes += 0.016f;
      sum += b->m_flyTimes;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_bullet"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IterateBulletGroup)->Unit(benchmark::kMicrosecond);

void BM_IterateBulletSnapshot(benchmark::State& state) {
  const size_t count = 10000;
  BulletWorld w(static_cast<int>(count));
  for (size_t i = 0; i < count; ++i) w.MakeBullet(i);
  GameEntity* churn = w.MakeBullet(0);
  for (auto _ : state) {
    churn->ReplaceBulletEntityData(churn->bulletEntityData().bullet);
    churn->isBulletEffect(true);  // the group changes every frame: a fresh snapshot each time
    churn->isBulletEffect(false);
    float sum = 0;
    for (GameEntity* e : w.all.GetEntities()) sum += e->bulletEntityData().bullet->m_flyTimes;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_bullet"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IterateBulletSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
