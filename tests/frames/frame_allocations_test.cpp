// Steady headless frames allocate nothing: the game idling in the hall, and a seeded battle
// world under bullet load.
#include <gtest/gtest.h>

#include "data/config/config_test_env.h"
#include "support/counting_allocator.h"
#include "support/frame_load.h"
#include "support/temp_folder.h"

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kCountedFrames = 600;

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
  ResetConfigState();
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
