// The battle world's entity framework under bullet load, side by side with a plain
// structure-of-arrays loop over the same data, and whole steady frames (the game idling
// headless, a battle world frame) with their heap allocations counted. After the runs a table
// prints each operation in ns per entity, its baseline and the ratio, and the frames' cost and
// allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/world/bullet_data.h"
#include "engine/core/engine.h"
#include "battle/world/contexts.h"
#include "battle/world/generated/game_event_systems.h"
#include "battle/world/generated/game_matcher.h"
#include "support/counting_allocator.h"
#include "support/frame_load.h"
#include "support/temp_folder.h"

namespace {

// Population of the iterate and replace benchmarks on both sides, so an ECS figure and its SoA
// baseline divide by the same number of bullets.
constexpr size_t kBullets = 10000;
// Bullets made and removed within a single iteration of the create and destroy pair. Both worlds
// are empty again when an iteration ends, so their size doesn't grow with the iteration count.
constexpr size_t kBatch = 1000;
constexpr float kDt = 0.016f;

// kIsRate divides the entity count by the measured seconds and kInvert turns that over, so the
// stored value is seconds per entity, even under the name ns_per_entity. For example, 100
// iterations over 10,000 entities in 0.01 s give 0.01 / 1,000,000 = 1e-8, which PrintTable
// multiplies by 1e9 to show 10 ns. A caller passes the entities handled by one iteration, not the
// total.
benchmark::Counter PerEntity(benchmark::State& state, size_t perIteration) {
  return benchmark::Counter(static_cast<double>(state.iterations() * perIteration),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A context with the bullet groups the combat code keeps (all bullets, each side, effects,
// spent ones) and the two entity indices.
struct BulletWorld {
  // Must stay the first member: game refers into it, and the group references below are fetched
  // through game, all in declaration order. The groups are therefore requested before the first
  // bullet exists, and the cost of keeping them up to date is part of every create, tag and
  // destroy that is timed.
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
  // Sized once in the constructor and not resized afterwards, because each bullet's component
  // holds a plain pointer into it.
  std::vector<BulletData> records;
  int nextId = 0;

  explicit BulletWorld(size_t capacity) : records(capacity) {}

  // Odd i makes a player bullet and even i an enemy one, so every bullet joins `all` and one side
  // group. The record wraps around: in a world of 10,000 records, i = 0 and i = 10,000 would share
  // record 0. The index key comes from nextId instead, so it stays unique even where records are
  // shared or i repeats.
  GameEntity* MakeBullet(size_t i) {
    GameEntity* e = game.CreateEntity();
    e->AddBulletEntityData(&records[i % records.size()]);
    if (i % 2)
      e->isBulletMyself(true);
    else
      e->isBulletEnemy(true);
    e->AddBulletIndex(nextId++);
    return e;
  }
};

// The baseline: the same bullet records behind plain parallel arrays.
struct SoaBullets {
  // Entry i of bullet, id, mine and spent describes the same bullet, so an operation that adds,
  // moves or removes one has to touch all four.
  std::vector<BulletData*> bullet;
  std::vector<int> id;
  std::vector<std::uint8_t> mine;
  std::vector<std::uint8_t> spent;
  std::vector<float> hp;

  // Called before a timed loop so that Add doesn't grow the arrays inside it. RemoveSpent shrinks
  // with pop_back, which keeps the capacity for the next iteration.
  void Reserve(size_t n) {
    bullet.reserve(n);
    id.reserve(n);
    mine.reserve(n);
    spent.reserve(n);
  }
  void Add(BulletData* b, int key, bool myself) {
    bullet.push_back(b);
    id.push_back(key);
    mine.push_back(myself);
    spent.push_back(0);
  }
  // Removes the spent entries, moving the last one into each hole.
  void RemoveSpent() {
    // i advances only past a kept entry, because the one moved into the hole may be spent too.
    // With spent = {1, 0, 1}, the last entry (spent) moves into slot 0, slot 0 is tested again and
    // takes the entry with 0, and one bullet is left. The order of the bullets isn't kept.
    for (size_t i = 0; i < bullet.size();) {
      if (!spent[i]) {
        ++i;
        continue;
      }
      bullet[i] = bullet.back();
      id[i] = id.back();
      mine[i] = mine.back();
      spent[i] = spent.back();
      bullet.pop_back();
      id.pop_back();
      mine.pop_back();
      spent.pop_back();
    }
  }
};

// ---- Iterating ----------------------------------------------------------------------------

void BM_Ecs_IterateGroup(benchmark::State& state) {
  BulletWorld w(kBullets);
  for (size_t i = 0; i < kBullets; ++i) w.MakeBullet(i);
  for (auto _ : state) {
    float sum = 0;
    for (GameEntity* e : w.all) {
      // Two steps lead from the entity to its record: the component, then the bullet pointer. The
      // column version skips the entity and the SoA loop holds the record pointer itself, so the
      // three loops differ in how they reach the same work.
      BulletData* b = e->bulletEntityData().bullet;
      b->m_flyTimes += kDt;
      sum += b->m_flyTimes;
    }
    // The sum has no other use; without this the compiler would be free to drop the summing.
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = PerEntity(state, kBullets);
}
BENCHMARK(BM_Ecs_IterateGroup)->Unit(benchmark::kMicrosecond);

// The same loop over the group's kept column of bullet records.
void BM_Ecs_IterateColumn(benchmark::State& state) {
  BulletWorld w(kBullets);
  // Requested while the group is still empty, so the column follows the bullets from their
  // creation on.
  w.all.KeepColumn(GameComponentsLookup::BulletEntityData);
  for (size_t i = 0; i < kBullets; ++i) w.MakeBullet(i);
  for (auto _ : state) {
    float sum = 0;
    for (BulletEntityData* c : w.all.Column<BulletEntityData>(GameComponentsLookup::BulletEntityData)) {
      BulletData* b = c->bullet;
      b->m_flyTimes += kDt;
      sum += b->m_flyTimes;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = PerEntity(state, kBullets);
}
BENCHMARK(BM_Ecs_IterateColumn)->Unit(benchmark::kMicrosecond);

void BM_Soa_Iterate(benchmark::State& state) {
  std::vector<BulletData> records(kBullets);
  SoaBullets soa;
  for (size_t i = 0; i < kBullets; ++i) soa.Add(&records[i], static_cast<int>(i), i % 2);
  for (auto _ : state) {
    float sum = 0;
    for (BulletData* b : soa.bullet) {
      b->m_flyTimes += kDt;
      sum += b->m_flyTimes;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = PerEntity(state, kBullets);
}
BENCHMARK(BM_Soa_Iterate)->Unit(benchmark::kMicrosecond);

// The group changes every time, so every snapshot is a fresh copy.
void BM_Ecs_IterateSnapshot(benchmark::State& state) {
  BulletWorld w(kBullets);
  for (size_t i = 0; i < kBullets; ++i) w.MakeBullet(i);
  // Bullet 10,001, there only to change the group. It shares record 0 with the first bullet and is
  // counted in the per-entity figure, hence kBullets + 1 here and in the baseline.
  GameEntity* churn = w.MakeBullet(0);
  for (auto _ : state) {
    // `all` excludes effects, so setting the flag takes the bullet out and clearing it puts it
    // back: the membership ends up the same, yet the group has changed. The bullet also leaves and
    // rejoins `theirs` and passes through `effects`, and that upkeep is inside the timing.
    churn->isBulletEffect(true);
    churn->isBulletEffect(false);
    float sum = 0;
    for (GameEntity* e : w.all.GetEntities()) sum += e->bulletEntityData().bullet->m_flyTimes;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = PerEntity(state, kBullets + 1);
}
BENCHMARK(BM_Ecs_IterateSnapshot)->Unit(benchmark::kMicrosecond);

void BM_Soa_CopyAndIterate(benchmark::State& state) {
  std::vector<BulletData> records(kBullets + 1);
  SoaBullets soa;
  for (size_t i = 0; i <= kBullets; ++i) soa.Add(&records[i], static_cast<int>(i), i % 2);
  // Lives outside the loop, so after the first pass assign reuses its capacity and the baseline
  // measures copying, not allocating.
  std::vector<BulletData*> copy;
  for (auto _ : state) {
    copy.assign(soa.bullet.begin(), soa.bullet.end());
    float sum = 0;
    for (BulletData* b : copy) sum += b->m_flyTimes;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = PerEntity(state, kBullets + 1);
}
BENCHMARK(BM_Soa_CopyAndIterate)->Unit(benchmark::kMicrosecond);

// ---- Creating and destroying --------------------------------------------------------------

// Create with data, side flag and index; tag as spent; destroy the spent group.
void BM_Ecs_CreateTagDestroy(benchmark::State& state) {
  BulletWorld w(kBatch);
  std::vector<GameEntity*> made(kBatch);
  for (auto _ : state) {
    for (size_t i = 0; i < kBatch; ++i) made[i] = w.MakeBullet(i);
    for (GameEntity* e : made) e->isIsDelete(true);
    // Walks the snapshot rather than the group itself, since each Destroy takes an entity out of
    // the group being emptied.
    for (GameEntity* e : w.deleted.GetEntities()) e->Destroy();
  }
  state.counters["ns_per_entity"] = PerEntity(state, kBatch);
}
BENCHMARK(BM_Ecs_CreateTagDestroy)->Unit(benchmark::kMicrosecond);

void BM_Soa_CreateTagDestroy(benchmark::State& state) {
  std::vector<BulletData> records(kBatch);
  SoaBullets soa;
  soa.Reserve(kBatch);
  int nextId = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kBatch; ++i) soa.Add(&records[i], nextId++, i % 2);
    for (auto& s : soa.spent) s = 1;
    soa.RemoveSpent();
    benchmark::DoNotOptimize(soa.bullet.data());
  }
  state.counters["ns_per_entity"] = PerEntity(state, kBatch);
}
BENCHMARK(BM_Soa_CreateTagDestroy)->Unit(benchmark::kMicrosecond);

// ---- Replacing ----------------------------------------------------------------------------

// `newKey`: each replace gives the bullet a key nobody holds (the index moves the entry);
// otherwise the key stays and the index is left alone.
void EcsReplaceIndexed(benchmark::State& state, bool newKey) {
  BulletWorld w(kBullets);
  std::vector<GameEntity*> bullets;
  for (size_t i = 0; i < kBullets; ++i) bullets.push_back(w.MakeBullet(i));
  size_t i = 0;
  // World ids run from 0 to 9,999 here, so keys counted up from 1,000,000 can't meet one that a
  // bullet holds. The SoA baseline starts from the same number.
  int id = 1000000;
  for (auto _ : state) {
    GameEntity* e = bullets[i];
    e->ReplaceBulletIndex(newKey ? id++ : e->bulletIndex().index);
    if (++i == bullets.size()) i = 0;
  }
  state.counters["ns_per_entity"] = PerEntity(state, 1);
}
void BM_Ecs_ReplaceIndexedSameKey(benchmark::State& state) { EcsReplaceIndexed(state, false); }
void BM_Ecs_ReplaceIndexedNewKey(benchmark::State& state) { EcsReplaceIndexed(state, true); }
BENCHMARK(BM_Ecs_ReplaceIndexedSameKey);
BENCHMARK(BM_Ecs_ReplaceIndexedNewKey);

void BM_Soa_StoreKey(benchmark::State& state) {
  SoaBullets soa;
  std::vector<BulletData> records(kBullets);
  for (size_t i = 0; i < kBullets; ++i) soa.Add(&records[i], static_cast<int>(i), i % 2);
  size_t i = 0;
  int id = 1000000;
  for (auto _ : state) {
    soa.id[i] = id++;
    benchmark::ClobberMemory();
    if (++i == kBullets) i = 0;
  }
  state.counters["ns_per_entity"] = PerEntity(state, 1);
}
BENCHMARK(BM_Soa_StoreKey);

// A replaced HP collected by its event system, delivered once per frame.
void BM_Ecs_ReplaceHpWithEvent(benchmark::State& state) {
  BulletWorld w(1);
  GameEventSystems events(w.contexts);
  GameEntity* flight = w.game.CreateEntity();
  flight->AddFlightIndex(0);
  float hp = 0;
  for (auto _ : state) {
    flight->ReplaceFlightCurrentHP(hp);
    hp += 1;
  }
  // Runs after the timed loop, so ns_per_entity covers the replace and its collection but not the
  // delivery.
  events.Execute();
  state.counters["ns_per_entity"] = PerEntity(state, 1);
}
BENCHMARK(BM_Ecs_ReplaceHpWithEvent);

void BM_Soa_StoreHpAndMark(benchmark::State& state) {
  std::vector<float> hp(1);
  std::vector<std::uint8_t> changed(1);
  float v = 0;
  for (auto _ : state) {
    hp[0] = v;
    changed[0] = 1;
    // These two calls make the arrays visible to the outside and ClobberMemory then acts as a read
    // of them, so both stores happen in every iteration. Otherwise the compiler could keep just
    // the last ones.
    benchmark::DoNotOptimize(hp.data());
    benchmark::DoNotOptimize(changed.data());
    benchmark::ClobberMemory();
    v += 1;
  }
  state.counters["ns_per_entity"] = PerEntity(state, 1);
}
BENCHMARK(BM_Soa_StoreHpAndMark);

// ---- Frames -------------------------------------------------------------------------------

void CountFrames(benchmark::State& state, const std::function<void()>& frame, size_t entities) {
  // Allocations are summed frame by frame, with the counter alive only around frame(), and then
  // averaged. Callers run their warm-up frames before this, so first-use allocations don't enter
  // the average. Passing 0 for entities leaves ns_per_entity out, which the table shows as "-".
  long long allocations = 0;
  for (auto _ : state) {
    qo_test::CountAllocations count;
    frame();
    allocations += count.Stop();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (entities) state.counters["ns_per_entity"] = PerEntity(state, entities);
}

void BM_IdleHeadlessFrame(benchmark::State& state) {
  qo_test::TempFolder folder;
  qo_test::IdleGame game(folder.path().string());
  if (!game.entered()) {
    state.SkipWithError("the game did not enter the hall");
    return;
  }
  // Untimed frames first, so that the count reflects the settled state and not the entry into the
  // hall.
  for (int i = 0; i < 120; ++i) game.Frame();
  CountFrames(state, [&] { game.Frame(); }, 0);
}
BENCHMARK(BM_IdleHeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleFrame(benchmark::State& state) {
  const auto bullets = static_cast<int>(state.range(0));
  qo_test::BattleLoad battle(bullets, 200, 42);
  for (int i = 0; i < 120; ++i) battle.Frame();
  CountFrames(state, [&] { battle.Frame(); }, static_cast<size_t>(bullets));
}
BENCHMARK(BM_BattleFrame)->Arg(3000)->Arg(12000)->Unit(benchmark::kMicrosecond);

// The game's own battle: a seeded normal run played by the autopilot, past its first waves.
// Every frame counts, spawns and kills included.
void BM_SeededRunFrame(benchmark::State& state) {
  qo_test::TempFolder folder;
  qo_test::SeededRun run(folder.path().string(), 3);
  if (!run.inBattle()) {
    state.SkipWithError("the run did not reach the battle");
    return;
  }
  for (int i = 0; i < 1800; ++i) run.Frame();
  CountFrames(state, [&] { run.Frame(); }, 0);
}
// The fixed count makes each run measure the same stretch, the 1,200 frames after the 1,800
// warm-up ones. It also becomes part of the benchmark's name, which PrintTable looks up as
// "BM_SeededRunFrame/iterations:1200"; change both together.
BENCHMARK(BM_SeededRunFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// A scene shaped like a heavy battle's: `active` objects of four components that run no frame
// phase (views of bullets), 20,000 pooled ones inactive, 300 that update each frame, and 7,000
// with a running routine. Each frame 400 of the routine holders go back to their pool (their
// routine stops) and 400 others come out of it (their routine starts).
class SceneIdle : public engine::Component {};
class SceneMover : public engine::Component {
 protected:
  void Update() override { transform()->SetLocalPosition(transform()->localPosition() + engine::Vector3{0, 1, 0}); }
};
class SceneJumper : public engine::Component {
 protected:
  // Started on every enable, not once, so each object that Frame switches on costs a new routine.
  // The loop in Jump has no end, so a routine lasts until its object is switched off.
  void OnEnable() override { StartCoroutine(Jump()); }
  engine::Routine Jump() {
    for (;;) co_await wait_;
  }
  // One wait kept in the component and awaited again each round, rather than a new one built per
  // loop.
  engine::Wait wait_ = engine::Wait::Seconds(0.5f);
};

struct SceneLoad {
  // Declared first so that the engine exists before the constructor body creates objects.
  engine::Engine engine;
  std::vector<engine::GameObject*> jumpers;
  size_t next = 0;

  explicit SceneLoad(int active) {
    auto* root = engine::GameObject::Create("scene");
    auto fill = [](engine::GameObject* o) {
      for (int k = 0; k < 4; ++k) o->AddComponent<SceneIdle>();
    };
    for (int i = 0; i < active; ++i) fill(engine::GameObject::Create("view", root));
    for (int i = 0; i < 5000; ++i) {
      auto* o = engine::GameObject::Create("pooled", root);
      o->SetActive(false);
      fill(o);
    }
    for (int i = 0; i < 300; ++i) engine::GameObject::Create("mover", root)->AddComponent<SceneMover>();
    for (int i = 0; i < 7400; ++i) {
      auto* o = engine::GameObject::Create("jumper", root);
      o->AddComponent<SceneJumper>();
      jumpers.push_back(o);
    }
    // Sets up what Frame relies on: the 400 jumpers starting at `next` are inactive and the other
    // 7,000 are active.
    for (size_t i = 0; i < 400; ++i) jumpers[i]->SetActive(false);
  }
  void Frame() {
    // Slides the inactive window along the ring one jumper at a time. With next = 0, jumper 400
    // goes off, jumper 0 comes on and the window becomes 1 to 400; after the frame it is 400 to
    // 799. The modulo carries it over the end: at next = 7,000 the one switched off is jumper 0.
    // The window has to stay as long as the initial block, or objects would be switched to a state
    // they already have.
    for (int k = 0; k < 400; ++k) {
      jumpers[(next + 400) % jumpers.size()]->SetActive(false);
      jumpers[next]->SetActive(true);
      next = (next + 1) % jumpers.size();
    }
    engine.StepFrames(1);
  }
};

void BM_SceneFrame(benchmark::State& state) {
  SceneLoad scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) scene.Frame();
  CountFrames(state, [&] { scene.Frame(); }, 0);
}
BENCHMARK(BM_SceneFrame)->Arg(3000)->Arg(12000)->Unit(benchmark::kMicrosecond);

// ---- The table ----------------------------------------------------------------------------

// Keeps the counters of every run for the table.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the medians stand for the runs.
    for (const Run& r : runs) {
      // Iteration runs and medians share a run_name and so land in the same row. A median
      // overwrites what single runs left there, and once it is recorded later single runs are
      // ignored. Other aggregates, such as the mean and the deviation, are skipped.
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (!median && r.run_type != Run::RT_Iteration) continue;
      if (!median && medians.count(r.run_name.str())) continue;
      if (median) medians.insert(r.run_name.str());
      auto& row = results[r.run_name.str()];
      // Brings times to microseconds: a nanosecond time of 2,500 becomes 2.5. Only these two units
      // are handled, so a benchmark registered in milliseconds would need its own factor. This is
      // wall-clock time, whereas the rate counters divide by CPU time, so the two columns of a
      // frame row need not agree.
      row["time_us"] = r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1.0 : 1e-3);
      for (const auto& [name, counter] : r.counters) row[name] = counter.value;
    }
  }
  std::map<std::string, std::map<std::string, double>> results;
  std::set<std::string> medians;
};

// Returns -1 when the benchmark didn't run, as under a filter, or has no such counter. Real
// figures are never negative, so callers test for a value below zero.
double Value(const TableReporter& t, const std::string& bench, const std::string& counter) {
  auto b = t.results.find(bench);
  if (b == t.results.end()) return -1;
  auto c = b->second.find(counter);
  return c == b->second.end() ? -1 : c->second;
}

void PrintTable(const TableReporter& t) {
  struct Pair {
    const char* operation;
    const char* ecs;
    const char* baseline;
  };
  const Pair pairs[] = {
      {"iterate group, 10,000 bullets", "BM_Ecs_IterateGroup", "BM_Soa_Iterate"},
      {"iterate group's column", "BM_Ecs_IterateColumn", "BM_Soa_Iterate"},
      {"iterate fresh snapshot", "BM_Ecs_IterateSnapshot", "BM_Soa_CopyAndIterate"},
      {"create + tag + destroy", "BM_Ecs_CreateTagDestroy", "BM_Soa_CreateTagDestroy"},
      {"replace indexed, same key", "BM_Ecs_ReplaceIndexedSameKey", "BM_Soa_StoreKey"},
      {"replace indexed, new key", "BM_Ecs_ReplaceIndexedNewKey", "BM_Soa_StoreKey"},
      {"replace HP with event", "BM_Ecs_ReplaceHpWithEvent", "BM_Soa_StoreHpAndMark"},
  };
  std::printf("\n%-32s %14s %14s %8s\n", "operation", "ECS ns/entity", "SoA ns/entity", "ratio");
  for (const Pair& p : pairs) {
    // The stored seconds become nanoseconds; a missing value stays negative after the scaling, so
    // the check below still drops the row. Stored values of 3e-8 and 1.2e-8 print as 30.00, 12.00
    // and a ratio of 2.50.
    const double ecs = Value(t, p.ecs, "ns_per_entity") * 1e9;
    const double base = Value(t, p.baseline, "ns_per_entity") * 1e9;
    if (ecs < 0 || base < 0) continue;
    std::printf("%-32s %14.2f %14.2f %8.2f\n", p.operation, ecs, base, base > 0 ? ecs / base : 0.0);
  }
  std::printf("\n%-32s %14s %14s %16s\n", "frame", "us/frame", "ns/entity", "allocations/frame");
  // Reuses Pair with the benchmark's name in `ecs`; `baseline` isn't read for these rows. The
  // names must match the registered ones with their arguments, since a row whose name isn't found
  // is left out without a message.
  const Pair frames[] = {
      {"idle headless frame", "BM_IdleHeadlessFrame", ""},
      {"battle frame, 3,000 bullets", "BM_BattleFrame/3000", ""},
      {"battle frame, 12,000 bullets", "BM_BattleFrame/12000", ""},
      {"seeded run, battle frame", "BM_SeededRunFrame/iterations:1200", ""},
      {"scene frame, 3,000 views", "BM_SceneFrame/3000", ""},
      {"scene frame, 12,000 views", "BM_SceneFrame/12000", ""},
  };
  for (const Pair& f : frames) {
    const double us = Value(t, f.ecs, "time_us");
    if (us < 0) continue;
    const double perEntity = Value(t, f.ecs, "ns_per_entity");
    // The per-entity figure is cut to six characters, so 12.345678 prints as 12.345. The temporary
    // string behind c_str() lives until the end of the printf statement, so the call must stay a
    // single expression.
    std::printf("%-32s %14.1f %14s %16.2f\n", f.operation, us,
                perEntity < 0 ? "-" : std::to_string(perEntity * 1e9).substr(0, 6).c_str(),
                Value(t, f.ecs, "allocs_per_frame"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Takes the benchmark library's own flags out of argv, so whatever is left is unknown and ends
  // the program with 1 before anything runs.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  // The reporter is passed in so that it still holds the results once the runs are over;
  // PrintTable reads them from it and has to come after.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintTable(reporter);
  benchmark::Shutdown();
  return 0;
}
