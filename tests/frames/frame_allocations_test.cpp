// Steady headless frames allocate nothing: the game idling in the hall, a seeded run's battle
// played by the autopilot, and a battle world under bullet load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/combat/bullet_creator.h"
#include "battle/combat/bullet_motion.h"
#include "data/config/config_test_env.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "support/counting_allocator.h"
#include "support/frame_load.h"
#include "support/temp_folder.h"

namespace {
// The config registries go with a test's game; the bullet motion's config cache and the bullet
// creator's patterns (keyed by config address: a later game's config may sit at a dropped one's
// address) point into them, so they go too.
void ResetGameState() {
  ResetConfigState();
  Manager_BulletFly::ResetInstance();
  Manager_BulletCreator::ResetInstance();
}
}  // namespace

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kCountedFrames = 600;
// The battle's pools fill while the first waves come in.
constexpr int kBattleWarmUpFrames = 1800;

TEST(FrameAllocations, IdleHeadlessFramesAllocateNothing) {
  qo_test::TempFolder folder;
  {
    qo_test::IdleGame game(folder.path().string());
    ASSERT_TRUE(game.entered());
    for (int i = 0; i < kWarmUpFrames; ++i) game.Frame();
    qo_test::CountAllocations count;
    for (int i = 0; i < kCountedFrames; ++i) game.Frame();
    EXPECT_EQ(count.Stop(), 0) << "allocations in " << kCountedFrames << " idle frames";
  }
  ResetGameState();
}

// A frame of play is steady when the wave, the flights and the player's skills stay as they
// are, and it makes no object, wakes no spare model and finishes no load: the pools already hold what it uses. In a
// seeded run such frames have the flights flying and shooting, bullets made, hitting and
// spent, hit numbers, shield hits, pickups flying in and the autopilot's lifts; none of it may
// allocate.
TEST(FrameAllocations, SeededRunSteadyBattleFramesAllocateNothing) {
  qo_test::TempFolder folder;
  {
    qo_test::SeededRun run(folder.path().string(), 3);
    ASSERT_TRUE(run.inBattle());
    for (int i = 0; i < kBattleWarmUpFrames; ++i) run.Frame();
    const bool tracing = std::getenv("QO_ALLOC_TRACE") != nullptr;
    int steady = 0;
    long long allocations = 0;
    std::string where;
    for (int i = 0; steady < kCountedFrames && i < 6 * kCountedFrames; ++i) {
      const bool inPlay = run.inPlay();
      const long long stage = run.stage();
      const long long cast = run.cast();
      const long long objects = engine::GameObject::createdCount();
      const long long spares = ObjectsManager::Instance().sparesTaken();
      const long long loads = engine::Assets::Get().completedCount();
      qo_test::CountAllocations count;
      run.Frame();
      const long long n = count.Stop();
      if (!inPlay || !run.inPlay() || stage != run.stage() || cast != run.cast() ||
          objects != engine::GameObject::createdCount() || spares != ObjectsManager::Instance().sparesTaken() ||
          loads != engine::Assets::Get().completedCount()) {
        if (tracing) std::fprintf(stderr, "BUSY FRAME\n");
        continue;
      }
      // Under QO_ALLOC_TRACE the traced stacks are followed by the kind of their frame.
      if (tracing) std::fprintf(stderr, "STEADY FRAME\n");
      ++steady;
      allocations += n;
      if (n && where.empty()) where = "first at frame " + std::to_string(i) + ": " + run.command().Summary();
    }
    EXPECT_EQ(steady, kCountedFrames) << "the run left the battle too early: " << run.command().Summary();
    EXPECT_EQ(allocations, 0) << "allocations in " << steady << " steady frames of a seeded run; " << where;
  }
  ResetGameState();
}

// The whole run, from the battle's first frame to the hall: waves coming in, kills, loot,
// support stops, deaths and the settlement. The pools are made ahead, so such frames allocate
// only now and then.
TEST(FrameAllocations, AWholeSeededRunAllocatesRarely) {
  constexpr int kMaxFrames = 20000;
  qo_test::TempFolder folder;
  {
    qo_test::SeededRun run(folder.path().string(), 3);
    ASSERT_TRUE(run.inBattle());
    // What start-up prepares on its worker is done by now in a real start (the login and the
    // hall take seconds); its allocations are not the run's.
    engine::Assets::Get().WaitForPreparedTemplates();
    long long frames = 0;
    qo_test::CountAllocations count;
    if (std::getenv("OMDIAG")) std::fprintf(stderr, "COUNTING\n");
    for (; frames < kMaxFrames && !run.command().finished(); ++frames) run.Frame();
    const long long allocations = count.Stop();
    const double perFrame = static_cast<double>(allocations) / static_cast<double>(frames);
    std::printf("whole run: %lld allocations in %lld frames, %.3f a frame; %s\n", allocations, frames, perFrame,
                run.command().RunLine().c_str());
    EXPECT_TRUE(run.command().finished()) << run.command().Summary();
    // Most of what is left is models met first (flights, props, bare bullets while their model
    // loads), config and asset loads, the buttons' first listeners and the saves; an allocation
    // more every 125 frames would fail the bound.
    EXPECT_LE(perFrame, 0.077) << allocations << " allocations in " << frames << " frames";
  }
  ResetGameState();
}

// A pool that grows past its peak (a battle with more hit effects alive than ever before)
// makes new models of the template; their objects, components and lists come from the object
// room's chunks, so hundreds of new models ask the system for memory only now and then.
TEST(FrameAllocations, ModelsMadeBeyondAPoolsPeakAllocateOnlyNowAndThen) {
  constexpr int kModels = 400;
  const std::string key = "Assets/Resource/Resource/Effects/Models/Hit_S.prefab";
  qo_test::TempFolder folder;
  {
    qo_test::SeededRun run(folder.path().string(), 3);
    ASSERT_TRUE(run.inBattle());
    AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key);
    for (int i = 0; i < 60 && !AssetsManager::Instance().CheckLoaded(key); ++i) run.Frame();
    ASSERT_TRUE(AssetsManager::Instance().CheckLoaded(key));
    ObjectsManager& models = ObjectsManager::Instance();
    std::vector<engine::Transform*> made;
    made.reserve(2 * kModels);
    // The first round takes the spares and whatever the pool holds, and fills the room.
    for (int round = 0; round < 2; ++round) {
      const long long objects = engine::GameObject::createdCount();
      qo_test::CountAllocations count;
      for (int i = 0; i < kModels; ++i) made.push_back(models.GetModel(key));
      const long long allocations = count.Stop();
      ASSERT_EQ(std::count(made.begin(), made.end(), nullptr), 0);
      if (round == 0) continue;
      EXPECT_GE(engine::GameObject::createdCount() - objects, kModels) << "each model is made anew";
      // What is left: the room's chunks and the doubling of the world's lists of renderers,
      // particle systems and components (each model made alone allocated some 25 times).
      EXPECT_LE(allocations, 16) << "allocations making " << kModels << " new models";
    }
    for (engine::Transform* t : made) models.ReleaseModel(key, t);
  }
  ResetGameState();
}

TEST(FrameAllocations, BattleFramesAllocateNothing) {
  qo_test::BattleLoad battle(3000, 200, 42);
  for (int i = 0; i < kWarmUpFrames; ++i) battle.Frame();
  const long long hitsBefore = battle.hits();
  qo_test::CountAllocations count;
  for (int i = 0; i < kCountedFrames; ++i) battle.Frame();
  EXPECT_EQ(count.Stop(), 0) << "allocations in " << kCountedFrames << " battle frames";
  EXPECT_GT(battle.hits(), hitsBefore);  // the frames did deliver events
  EXPECT_EQ(battle.bulletCount(), 3000);
}

}  // namespace
