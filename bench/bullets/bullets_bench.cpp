// Bullet motion and emission under load: one frame of the four bullet systems over 2,000,
// 6,000 and 12,000 bullets at one worker and at every core, the motion job alone, and the
// emission of a 72-bullet fan volley, and the draw list of 10,000 bullets as views and as pose
// slots. Reported per bullet, with the heap allocations per frame counted by the replaced
// global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "battle/combat/bullet_pose.h"
#include "engine/core/assets.h"
#include "engine/core/jobs.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "support/counting_allocator.h"
#include "support/bullet_scene.h"
#include "support/temp_folder.h"

namespace {
// Every allocation of the benchmark counts, from the start of the program.
const bool kCounting = (qo_test::AllocationCounter::on() = true);
long long Allocations() { return qo_test::AllocationCounter::count().load(); }
}  // namespace

namespace {

// A field too large to leave and lives too long to end: the bullets stay for the whole run.
void OpenField() {
  GameData* field = GameEntityHelper::Instance().GetGameData();
  field->leftBound = field->bottomBound = -1e9f;
  field->rightBound = field->upBound = 1e9f;
}

// Plain bullets in fans, with accelerations, limits and world speeds.
void FillPlain(qo_test::BulletScene& scene, int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1, 1);
  std::vector<BulletConfig*> configs;
  for (int k = 0; k < 6; ++k) {
    BulletConfig& c = scene.AddConfig(100 + k);
    c.maxLife = 1e9f;
    c.bulletSpeedY = 6 + 2 * k;
    c.addSpeedY = k % 2 ? 4.0f : 0.0f;
    c.limitY = 14;
    c.worldSpeedX = 0.5f * u(rng);
    c.addWorldSpeedY = k == 3 ? -2.0f : 0.0f;
    c.worldYLimit = -4;
    configs.push_back(&c);
  }
  for (int i = 0; i < n; ++i)
    scene.MakeBullet(*configs[static_cast<size_t>(i) % configs.size()], {5 * u(rng), 8 * u(rng), 0}, 180 * u(rng),
                     i % 3 == 0, i % 2 == 1);
}

void ReportPerBullet(benchmark::State& state, int bullets, long long allocations) {
  state.SetItemsProcessed(state.iterations() * bullets);
  state.counters["ns_per_bullet"] = benchmark::Counter(static_cast<double>(state.iterations()) * bullets,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// range(0): bullets; range(1): workers (0: every core).
void BM_MotionFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Jobs::SetWorkerCount(static_cast<int>(state.range(1)));
  qo_test::BulletScene scene;
  OpenField();
  FillPlain(scene, n);
  scene.Frame();  // first use of every buffer
  const long long before = Allocations();
  for (auto _ : state) scene.Frame();
  ReportPerBullet(state, n, Allocations() - before);
  state.counters["workers"] = engine::Jobs::workerCount();
  engine::Jobs::SetWorkerCount(0);
}
BENCHMARK(BM_MotionFrame)
    ->ArgsProduct({{2000, 6000, 12000}, {1, 0}})
    ->ArgNames({"bullets", "workers"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The job alone over a queue of plain bullets: queueing, the job and the write-back.
void BM_MotionJob(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Jobs::SetWorkerCount(static_cast<int>(state.range(1)));
  qo_test::BulletScene scene;
  OpenField();
  FillPlain(scene, n);
  std::vector<GameEntity*> bullets = ManagerBullets::Instance().GetAllBullets();
  std::vector<std::pair<BulletData*, const BulletConfig*>> queued;
  for (GameEntity* e : bullets) {
    BulletData* b = e->bulletEntityData().bullet;
    queued.emplace_back(b, BulletConfigOf(*b));
  }
  BulletFlyJobHelper& helper = BulletFlyJobHelper::Instance();
  Manager_BulletFly& fly = Manager_BulletFly::Instance();
  const long long before = Allocations();
  for (auto _ : state) {
    helper.ClearData();
    for (auto& [b, c] : queued) fly.BulletMove(*b, *c);
    helper.DoJob();
  }
  ReportPerBullet(state, n, Allocations() - before);
  state.counters["workers"] = engine::Jobs::workerCount();
  engine::Jobs::SetWorkerCount(0);
}
BENCHMARK(BM_MotionJob)
    ->ArgsProduct({{2000, 6000, 12000}, {1, 0}})
    ->ArgNames({"bullets", "workers"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// One shot of a 72-bullet fan: the emission step that turns the shot logic into bullets, with
// pooled models. The bullets are returned to their pools between shots, outside the timing.
void BM_FanVolley(benchmark::State& state) {
  qo_test::BulletScene scene;
  OpenField();
  qo_test::TempFolder content;
  content.Write("Bench/Bullet.prefab",
                R"({"name": "Bullet", "children": [{"name": "Pic", "components": [{"$type": "SpriteRenderer"}]}]})");
  engine::Assets::Get().UseContentRoot(content.path());
  AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>("Bench/Bullet.prefab");
  for (int i = 0; i < 10 && !AssetsManager::Instance().CheckLoaded("Bench/Bullet.prefab"); ++i)
    scene.engine().Step(0);
  BulletConfig& config = scene.AddConfig(7);
  config.objPath = "Bench/Bullet.prefab";
  config.bulletVerticalNum = 72;
  config.angle = 5;
  config.bulletSpeedY = 6;
  config.width = 0.2f;
  config.height = 0.4f;
  GameEntity* player = scene.MakeFlight(0, {0, -6, 0}, true);
  FlightShot shot;
  shot.bulletDB = &config;
  GameContext& game = Contexts::sharedInstance().game;
  Manager_BulletCreator& creator = Manager_BulletCreator::Instance();
  std::vector<GameEntity*> made;
  made.reserve(128);
  auto fire = [&] {
    GameEntity* logic = game.CreateEntity();
    logic->AddShotCreatorEntity(player);
    logic->AddShotBulletLogic(&shot, 1, 0, false);
    logic->AddShotCreateData(0, 0, 0, 0, 0, 0);
    creator.ShotBulletLogicUpdate();
    return logic;
  };
  auto clear = [&](GameEntity* logic) {
    made = ManagerBullets::Instance().GetAllBullets();
    for (GameEntity* e : made) {
      BulletData* b = e->bulletEntityData().bullet;
      if (b->m_transform) ObjectsManager::Instance().ReleaseModel(b->m_assetPath, b->m_transform);
      if (b->m_pose >= 0) BulletPoses::Instance().Release(b->m_pose);
      BulletEntityHelper::Instance().ReleaseBullet(b);
      e->Destroy();
    }
    logic->Destroy();
  };
  for (int warm = 0; warm < 3; ++warm) clear(fire());
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = Allocations();
    GameEntity* logic = fire();
    allocations += Allocations() - before;
    state.PauseTiming();
    clear(logic);
    state.ResumeTiming();
  }
  ReportPerBullet(state, 72, allocations);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FanVolley)->Unit(benchmark::kMicrosecond);

// Builds the frame's draw list per iteration; counts its batches and the time per bullet.
void MeasureDrawList(benchmark::State& state, int n) {
  size_t batches = 0;
  for (auto _ : state) {
    engine::DrawList list = engine::BuildDrawList();
    batches = list.passes.back().cmds.size();
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["batches"] = static_cast<double>(batches);
  state.counters["ns_per_bullet"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The draw list of a frame with 10,000 bullet sprites on screen, fans of four kinds: sprites of
// one kind that follow each other are one batch (the "batches" counter).
void BM_DrawBullets(benchmark::State& state) {
  engine::Engine eng;
  engine::Screen::SetSize(540, 960);
  auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  cam->transform()->SetPosition({0, 0, -10});
  std::vector<engine::SpritePtr> kinds;
  for (int k = 0; k < 4; ++k)
    kinds.push_back(engine::Sprite::FromImage("Bullet_" + std::to_string(k) + ".svg", 24, 56));
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1, 1);
  const int n = 10000;
  for (int i = 0; i < n; ++i) {
    auto* r = engine::GameObject::Create("Bullet")->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(kinds[static_cast<size_t>(i / 72) % kinds.size()]);
    r->transform()->SetPosition({5 * u(rng), 9 * u(rng), 0});
    r->transform()->SetLocalEulerAngles({0, 0, 180 * u(rng)});
  }
  MeasureDrawList(state, n);
}
BENCHMARK(BM_DrawBullets)->Unit(benchmark::kMicrosecond);

// The same frame with the bullets as slots of the pose arrays, four models of the content: one
// batch renderer per model draws its slots.
void BM_DrawBulletSlots(benchmark::State& state) {
  engine::Engine eng;
  engine::Screen::SetSize(540, 960);
  auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  cam->transform()->SetPosition({0, 0, -10});
  engine::Assets::Get().UseContentRoot(QO_CONTENT_DIR);
  std::vector<int> looks;
  for (const char* id : {"2001", "2002", "2003", "2004"}) {
    const std::string key = std::string("Assets/Resource/Resource/Bullets/Models/Bullet_") + id + ".prefab";
    AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key);
    for (int i = 0; i < 10 && !AssetsManager::Instance().CheckLoaded(key); ++i) eng.Step(0);
    looks.push_back(BulletPoses::Instance().LookOf(key));
    if (looks.back() < 0) {
      state.SkipWithError(("not a plain sprite model: " + key).c_str());
      return;
    }
  }
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1, 1);
  BulletPoses& poses = BulletPoses::Instance();
  const int n = 10000;
  for (int i = 0; i < n; ++i) {
    const int slot = poses.Take(looks[static_cast<size_t>(i / 72) % looks.size()], -1);
    poses.slots[static_cast<size_t>(slot)]->position = {5 * u(rng), 9 * u(rng), 0};
    BulletPoses::SetEuler(*poses.slots[static_cast<size_t>(slot)], {0, 0, 180 * u(rng)});
  }
  MeasureDrawList(state, n);
}
BENCHMARK(BM_DrawBulletSlots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
