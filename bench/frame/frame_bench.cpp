// The full battle frame: one engine step of a seeded normal run (the autopilot playing, its
// short lifts included) with 100 enemies that never die and the live bullet count held at
// 1,000 … 24,000, at one worker and at every core. Before each step the spent bullets are made
// again through the emission step with the run's own plain bullet configs and models: the
// player's from the lower half of the field upwards, the enemies' from the enemies downwards in
// a wide fan; enemies that left the upper half are let go and replaced. One battle serves every
// case, the wave never ends. Reports milliseconds and heap allocations per frame (the hold's own
// work included) and the bullets spent a frame (the cost follows them as much as the live count);
// a table with the repetitions' medians and the cost of each step up in bullets follows the
// benchmark output. A second case plays one worker and every core in turn within one world.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/combat/bullet_creator.h"
#include "battle/combat/bullet_motion.h"
#include "battle/combat/bullet_store.h"
#include "battle/combat/flight_manager.h"
#include "battle/world/enemy_data.h"
#include "data/config/bullet_config.h"
#include "engine/core/jobs.h"
#include "support/counting_allocator.h"
#include "support/frame_load.h"
#include "support/temp_folder.h"

namespace {

// Every allocation of the benchmark counts, from the start of the program; QO_ALLOC_TRACE traces
// those of the measured frames only.
const bool kCounting = (qo_test::AllocationCounter::traceFrom() = LLONG_MAX, qo_test::AllocationCounter::on() = true);
long long Allocations() { return qo_test::AllocationCounter::count().load(); }

constexpr int kEnemies = 100;
constexpr float kNeverDies = 1e12f;
constexpr int kNeverComes = -1;  // a flight config id of no flight

// A seeded run in battle whose enemy count and live bullet count are held.
class HeldBattle {
 public:
  explicit HeldBattle(const std::string& saveDir)
      : run_(saveDir, 3), rng_(11),
        live_(Contexts::sharedInstance().game.GetGroup(
            GameMatcher::AllOf({GameMatcher::BulletEntityData()}).NoneOf({GameMatcher::BulletEffect()}))),
        enemies_(Contexts::sharedInstance().game.GetGroup(GameMatcher::EnemyEntityData())) {
    // The first waves come in and every gun has fired once: the configs in use are known.
    for (int i = 0; i < 600 && (mine_.empty() || theirs_.empty() || trash_ == 0); ++i) {
      run_.Frame();
      Survey();
    }
    emitter_ = Contexts::sharedInstance().game.CreateEntity();
  }

  // Steps on through an autopilot's lift (a short pause) that may be under way.
  bool ready() {
    for (int i = 0; i < 600 && !run_.inPlay(); ++i) Frame();
    return run_.inPlay() && !mine_.empty() && !theirs_.empty() && trash_ != 0;
  }
  std::string summary() const { return run_.command().Summary(); }
  int liveBullets() const { return live_.count(); }
  // The bullets the hold has made again, spent ones replaced, since the battle began.
  long long remade() const { return remade_; }
  // The enemies in play: one let go stays in the group until its last bullet is gone.
  int liveEnemies() const {
    int n = 0;
    for (GameEntity* e : enemies_) n += e->isIsDelete() ? 0 : 1;
    return n;
  }

  // Holds `bullets` live bullets from now on: a smaller count lets the surplus go at once.
  void SetBullets(int bullets) {
    bullets_ = bullets;
    int surplus = liveBullets() - bullets;
    for (GameEntity* e : live_.GetEntities(scratch_))
      if (surplus-- > 0) ManagerBullets::DeleteBullet(e);
  }

  void Frame() {
    Hold();
    run_.Frame();
  }

 private:
  // The plain bullet configs the run's guns fire, by side, and a trash enemy's flight config.
  void Survey() {
    for (GameEntity* e : live_.GetEntities()) {
      const BulletData& b = *e->bulletEntityData().bullet;
      const BulletConfig* c = BulletConfigOf(b);
      if (!c || c->isOneBullet || c->isSpecialShape || !c->stateCfgs.empty() || !c->children.empty() ||
          c->keepOwnerPos || c->aroundRadius > 0 || c->objPath.empty())
        continue;
      auto& side = b.m_myselfBullet ? mine_ : theirs_;
      if (std::find(side.begin(), side.end(), c) == side.end()) side.push_back(c);
    }
    for (GameEntity* e : enemies_.GetEntities())
      if (e->enemyEntityData().enemy->m_enemyType == EnemyType::Trash && e->hasFlightEntityData())
        trash_ = e->flightEntityData().flight->m_configId;
  }

  float Uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng_.NextDouble()); }

  void Hold() {
    GameData& field = *GameEntityHelper::Instance().GetGameData();
    // The wave waits for a flight that never comes: no wave ends, no stop and no settlement.
    // (The held enemies count as destroyed flights of the wave when they leave.)
    int remaining = 0;
    field.battles[kNeverComes] = 0;
    for (const auto& [id, n] : field.battles) remaining += n;
    for (const auto& [id, n] : field.battlesDestroy) remaining -= n;
    field.battles[kNeverComes] = std::max(0, -remaining) + 10 * kEnemies;  // more than can go in a frame
    // The enemies are held in the upper half: one that leaves it is let go (as the game lets go
    // of one that went far off the field) and replaced at the top. Off the field an enemy would
    // fire bullets that end at once, and in the lower half the player's bullets would be made on
    // top of it; the share of bullets spent each frame, and the frame's cost with it, would
    // follow wherever the wave's paths had taken the enemies by then.
    std::vector<GameEntity*>& shooters = enemies_.GetEntities(shooters_);
    std::erase_if(shooters, [&field](GameEntity* e) {
      if (e->isIsDelete()) return true;
      if (!e->hasFlightEntityData()) return false;
      const engine::Vector3 at = e->flightEntityData().flight->m_position;
      if (at.x >= field.leftBound && at.x <= field.rightBound && at.y >= 0 && at.y <= field.upBound) return false;
      e->isIsDelete(true);
      return true;
    });
    ManagerFlights& flights = ManagerFlights::Instance();
    while (static_cast<int>(shooters.size()) < kEnemies) {
      const engine::Vector2 at{Uniform(field.leftBound + 1, field.rightBound - 1),
                               Uniform(field.upBound * 0.2f, field.upBound - 1)};
      GameEntity* e = flights.InitEnemy(trash_, EnemyType::Trash, 0, at, -1, 0, 0, false, false, 0, nullptr);
      if (!e) break;
      shooters.push_back(e);
    }
    for (GameEntity* e : shooters) Immortal(e);
    GameEntity* me = GameEntityHelper::Instance().MySelf();
    if (me) Immortal(me);

    Manager_BulletCreator& creator = Manager_BulletCreator::Instance();
    for (int n = liveBullets(), made = 0; n < bullets_ && made < bullets_; ++made) {
      const bool mine = (made % 2 == 0 && me) || shooters.empty();
      BulletCreateData data;
      data.isMyself = mine;
      data.damage = 10;
      data.bulletCount = 1;
      if (mine) {
        data.owner = me->flightIndex().index;
        data.initPos = {Uniform(field.leftBound, field.rightBound), Uniform(field.bottomBound, 0), 0};
        data.initRot = {0, 0, Uniform(-20, 20)};
      } else {
        GameEntity* from = shooters[rng_.NextBelow(shooters.size())];
        data.owner = from->flightIndex().index;
        data.initPos = from->flightEntityData().flight->m_position;
        data.fromIdx = 1;
        data.initRot = {0, 0, Uniform(100, 260)};
      }
      const auto& configs = mine ? mine_ : theirs_;
      const BulletConfig& config = *configs[rng_.NextBelow(configs.size())];
      creator.CreateBullet(data, config, 0, 0, false, emitter_, nullptr, nullptr, nullptr, {}, false, 0, 0, 0, 0, 0);
      n = liveBullets();
      ++remade_;
    }
  }

  static void Immortal(GameEntity* e) {
    if (!e->hasFlightEntityData()) return;
    FlightData* f = e->flightEntityData().flight;
    if (f->m_totalHP < kNeverDies) f->m_totalHP = f->m_currentHP = kNeverDies;
  }

  qo_test::SeededRun run_;
  int bullets_ = 0;
  long long remade_ = 0;
  engine::RandomGenerator rng_;
  engine::ecs::Group<GameEntity>& live_;
  engine::ecs::Group<GameEntity>& enemies_;
  std::vector<GameEntity*> shooters_, scratch_;
  std::vector<const BulletConfig*> mine_, theirs_;
  int trash_ = 0;
  GameEntity* emitter_ = nullptr;
};

struct Figure {
  double ms = 0;
  double allocations = 0;
  long long frames = 0;
};
// (bullets, workers) -> the figure of each run of the case, for the table after the run.
std::map<std::pair<int, int>, std::vector<Figure>>& Figures() {
  static std::map<std::pair<int, int>, std::vector<Figure>> figures;
  return figures;
}

// The repetitions' medians, each figure on its own. The repetitions are the runs of the most
// frames: the shorter ones before them only found how many frames to run.
Figure Median(const std::vector<Figure>& runs) {
  long long frames = 0;
  for (const Figure& f : runs) frames = std::max(frames, f.frames);
  const auto Of = [&runs, frames](double Figure::*field) {
    std::vector<double> v;
    for (const Figure& f : runs)
      if (f.frames == frames) v.push_back(f.*field);
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  };
  return {Of(&Figure::ms), Of(&Figure::allocations), frames};
}

// One battle serves every case: it is made on first use and ends with the program.
struct SharedBattle {
  qo_test::TempFolder folder;
  HeldBattle battle{folder.path().string()};
};
std::unique_ptr<SharedBattle>& Shared() {
  static std::unique_ptr<SharedBattle> shared;
  return shared;
}

// The shared battle held at `bullets` live bullets after a warm-up in which the pools fill up to
// that load, or null (the case skipped) when the seeded run is not in a battle.
HeldBattle* BattleAt(benchmark::State& state, int bullets) {
  if (!Shared()) Shared() = std::make_unique<SharedBattle>();
  HeldBattle& battle = Shared()->battle;
  if (!battle.ready()) {
    state.SkipWithError(("the seeded run is not in a battle with enemies and guns firing: " + battle.summary()).c_str());
    return nullptr;
  }
  battle.SetBullets(bullets);
  for (int i = 0; i < 240; ++i) battle.Frame();
  return &battle;
}

// range(0): live bullets; range(1): workers (0: every core).
void BM_BattleFrame(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  const int workers = static_cast<int>(state.range(1));
  engine::Jobs::SetWorkerCount(workers);  // before the warm-up, so the pools fill at this setting
  HeldBattle* held = BattleAt(state, bullets);
  if (!held) {
    engine::Jobs::SetWorkerCount(0);
    return;
  }
  HeldBattle& battle = *held;
  long long heldBullets = 0, heldEnemies = 0;
  const long long before = Allocations(), remadeBefore = battle.remade();
  qo_test::AllocationCounter::TraceFromNow();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    battle.Frame();
    heldBullets += battle.liveBullets();
    heldEnemies += battle.liveEnemies();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  qo_test::AllocationCounter::traceFrom() = LLONG_MAX;  // the next warm-up is not traced
  const auto frames = static_cast<double>(state.iterations());
  const Figure f{1000 * seconds / frames, static_cast<double>(Allocations() - before) / frames,
                 static_cast<long long>(state.iterations())};
  Figures()[{bullets, workers}].push_back(f);
  state.counters["ms/frame"] = f.ms;
  state.counters["allocs/frame"] = f.allocations;
  state.counters["bullets"] = static_cast<double>(heldBullets) / frames;
  state.counters["enemies"] = static_cast<double>(heldEnemies) / frames;
  state.counters["spent"] = static_cast<double>(battle.remade() - remadeBefore) / frames;
  state.counters["workers"] = engine::Jobs::workerCount();
  engine::Jobs::SetWorkerCount(0);
}
// Each count at both worker settings in turn, so that the pair plays the same world (pools
// grown by the larger counts before it would weigh on the smaller ones).
BENCHMARK(BM_BattleFrame)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({3000, 1})
    ->Args({3000, 0})
    ->Args({6000, 1})
    ->Args({6000, 0})
    ->Args({12000, 1})
    ->Args({12000, 0})
    ->Args({24000, 1})
    ->Args({24000, 0})
    ->ArgNames({"bullets", "workers"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One worker and every core in turn, ten frames each, in one world at one bullet count: the
// machine's other load weighs on both alike, so the pair compares fairly on a shared machine.
// "quiet" is the share of ten-frame stretches that allocated nothing (what is left are pools
// growing to a new peak).
void BM_BattleFrameWorkersInTurn(benchmark::State& state) {
  HeldBattle* held = BattleAt(state, static_cast<int>(state.range(0)));
  if (!held) return;
  HeldBattle& battle = *held;
  constexpr int kStretch = 10;
  double seconds[2] = {0, 0};
  long long allocations[2] = {0, 0}, stretches = 0, quiet[2] = {0, 0};
  for (auto _ : state) {
    for (int w = 0; w < 2; ++w) {
      engine::Jobs::SetWorkerCount(w == 0 ? 1 : 0);
      battle.Frame();  // the first frame after a change of workers is not counted
      const long long before = Allocations();
      const auto start = std::chrono::steady_clock::now();
      for (int k = 0; k < kStretch; ++k) battle.Frame();
      seconds[w] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      allocations[w] += Allocations() - before;
      quiet[w] += Allocations() == before ? 1 : 0;
    }
    ++stretches;
  }
  const auto frames = static_cast<double>(stretches * kStretch);
  const char* names[2] = {"one", "all"};
  for (int w = 0; w < 2; ++w) {
    const std::string name = names[w];
    state.counters[name + " ms/frame"] = 1000 * seconds[w] / frames;
    state.counters[name + " allocs/frame"] = static_cast<double>(allocations[w]) / frames;
    state.counters[name + " quiet"] = static_cast<double>(quiet[w]) / static_cast<double>(stretches);
  }
  engine::Jobs::SetWorkerCount(0);
}
BENCHMARK(BM_BattleFrameWorkersInTurn)
    ->Arg(6000)
    ->Arg(12000)
    ->Arg(24000)
    ->ArgNames({"bullets"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void PrintTable() {
  if (Figures().empty()) return;
  std::printf("\n%8s | %12s %8s %8s | %12s %8s %8s\n", "bullets", "1 worker ms", "x", "allocs", "all cores ms",
              "x", "allocs");
  double previous[2] = {0, 0};
  for (int bullets : {1000, 3000, 6000, 12000, 24000}) {
    std::printf("%8d |", bullets);
    for (int w = 0; w < 2; ++w) {
      auto it = Figures().find({bullets, w == 0 ? 1 : 0});
      if (it == Figures().end()) {
        std::printf(" %12s %8s %8s %s", "-", "-", "-", w ? "" : "|");
        continue;
      }
      const Figure f = Median(it->second);
      if (previous[w] > 0)
        std::printf(" %12.3f %8.2f %8.2f %s", f.ms, f.ms / previous[w], f.allocations, w ? "" : "|");
      else
        std::printf(" %12.3f %8s %8.2f %s", f.ms, "-", f.allocations, w ? "" : "|");
      previous[w] = f.ms;
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Shared().reset();
  PrintTable();
  return 0;
}
