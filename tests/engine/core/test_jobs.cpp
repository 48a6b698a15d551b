/*
 * Checks that spreading an index range over threads changes only which thread runs an index:
 * results equal the serial run bit for bit, each index runs once, and runs are numbered in index
 * order. Tests choose the serial flag and worker count through static setters before they start a
 * job, and the fixture puts both back afterwards. Plain ranges come first, then transform arrays,
 * where slots can die and a parent stored with its children forces a serial run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/jobs.h"
#include "engine/core/object.h"

namespace {

using engine::Jobs;
using engine::Vector3;

// Restores the job settings after each test.
class JobsTest : public ::testing::Test {
 protected:
  // The settings are static, so a leftover would change later tests. The framework calls this even
  // when an ASSERT ended the test early.
  void TearDown() override {
    Jobs::SetSerial(false);
    Jobs::SetWorkerCount(0);
  }
};

// A float-heavy step per index, the kind of work bullet motion does.
std::vector<float> Simulate(int n, int batch) {
  // Full size before the job starts: each index writes only its own slot, so no lock is needed.
  std::vector<float> out(static_cast<size_t>(n));
  Jobs::parallel_for(
      0, n,
      [&](int i) {
        // x and v start from i alone and live inside the call, so no split of the range can alter
        // a result. The 200 rounds feed each value into the next, which makes a small rounding
        // difference grow until it shows.
        float x = static_cast<float>(i) * 0.37f;
        float v = 1.0f + static_cast<float>(i % 17) * 0.01f;
        for (int k = 0; k < 200; ++k) {
          v = v * 0.999f + std::sin(x) * 0.02f;
          x += v * 0.0166f;
        }
        out[static_cast<size_t>(i)] = x;
      },
      batch);
  return out;
}

TEST_F(JobsTest, ParallelResultsEqualSerialResultsBitForBit) {
  constexpr int kCount = 20000;
  Jobs::SetSerial(true);
  const std::vector<float> serial = Simulate(kCount, 1);
  Jobs::SetSerial(false);
  for (int workers : {1, 2, 4, 8}) {
    // 7 does not divide 20000, so the runs cannot all be whole batches. 100000 is larger than the
    // range, which keeps the work on the calling thread.
    for (int batch : {1, 7, 64, 100000}) {
      Jobs::SetWorkerCount(workers);
      const std::vector<float> parallel = Simulate(kCount, batch);
      ASSERT_EQ(parallel.size(), serial.size());
      // Compares bytes, which is stricter than float equality: 0.0 and -0.0 would count as
      // different.
      EXPECT_EQ(std::memcmp(parallel.data(), serial.data(), serial.size() * sizeof(float)), 0)
          << workers << " workers, batch " << batch;
    }
  }
}

TEST_F(JobsTest, EveryIndexRunsExactlyOnce) {
  for (bool serial : {true, false}) {
    Jobs::SetSerial(serial);
    // Wider than the range on both sides, so a stray call for index 9 or 4010 shows up as a hit
    // where 0 is expected.
    std::vector<std::atomic<int>> hits(5000);
    Jobs::parallel_for(10, 4010, [&](int i) { hits[static_cast<size_t>(i)].fetch_add(1); }, 3);
    for (int i = 0; i < 5000; ++i) EXPECT_EQ(hits[static_cast<size_t>(i)].load(), i >= 10 && i < 4010 ? 1 : 0) << i;
  }
}

// A job takes at most one run of consecutive indexes per thread, none shorter than its batch,
// and a range shorter than two batches never leaves the calling thread.
TEST_F(JobsTest, ARangeSplitsIntoAtMostOneRunPerThreadOfAtLeastABatch) {
  struct Case {
    int workers, count, batch;
  };
  // With 8 workers, 100 indexes and batch 7, the range would hold 14 batches, so the worker count
  // is the limit. With 1000 indexes and batch 600, two batches would need 1200, so there is one
  // run. With 20 indexes and batch 100 the only run is shorter than its batch.
  for (const Case c : {Case{4, 5000, 64}, Case{8, 100, 7}, Case{4, 1000, 600}, Case{3, 20, 100}, Case{16, 5000, 1}}) {
    Jobs::SetWorkerCount(c.workers);
    // Remembers which thread ran each index; a run is then a stretch of equal ids.
    std::vector<std::thread::id> by(static_cast<size_t>(c.count));
    Jobs::parallel_for(0, c.count, [&](int i) { by[static_cast<size_t>(i)] = std::this_thread::get_id(); }, c.batch);
    int runs = 1, shortest = c.count;
    // Goes one step past the last index to close the final run. For ids A A B, i = 2 closes a run
    // of 2 and counts a second one, then i = 3 closes a run of 1, giving runs 2 and shortest 1.
    for (int i = 1, start = 0; i <= c.count; ++i) {
      if (i < c.count && by[static_cast<size_t>(i)] == by[static_cast<size_t>(i - 1)]) continue;
      shortest = std::min(shortest, i - start);
      if (i < c.count) ++runs;
      start = i;
    }
    const std::string name = std::to_string(c.workers) + " workers, " + std::to_string(c.count) + " by " +
                             std::to_string(c.batch);
    EXPECT_LE(runs, c.workers) << name;
    // A range smaller than the batch is one run of its full length, hence the min.
    EXPECT_GE(shortest, std::min(c.batch, c.count)) << name;
    if (c.count < 2 * c.batch) EXPECT_EQ(by.front(), std::this_thread::get_id()) << name;
    if (c.count < 2 * c.batch) EXPECT_EQ(runs, 1) << name;
  }
}

// Whole runs come numbered 0 .. Runs() - 1 in index order and cover the range once, so lists
// collected per run and joined in run order are in index order at any setting.
TEST_F(JobsTest, WholeRunsAreNumberedInIndexOrderAndCoverTheRange) {
  struct Case {
    bool serial;
    int workers, begin, end, batch;
  };
  for (const Case c : {Case{false, 4, 0, 5000, 64}, Case{false, 16, 3, 5003, 1}, Case{false, 8, 0, 100, 7},
                       Case{false, 4, 10, 1010, 600}, Case{false, 1, 0, 5000, 1}, Case{true, 8, 0, 5000, 1}}) {
    Jobs::SetSerial(c.serial);
    Jobs::SetWorkerCount(c.workers);
    // The answer depends on the serial flag and worker count, so it is asked after both are set,
    // and neither may change before parallel_runs.
    const int runs = Jobs::Runs(c.end - c.begin, c.batch);
    // A slot left at -1 belongs to a run that was not called, and it fails the walk below.
    std::vector<std::pair<int, int>> spans(static_cast<size_t>(runs), {-1, -1});
    std::atomic<int> calls{0};
    Jobs::parallel_runs(c.begin, c.end, [&](int run, int lo, int hi) {
      // An ASSERT inside the lambda leaves only that call, which is enough to keep a bad run
      // number from writing outside spans.
      ASSERT_GE(run, 0);
      ASSERT_LT(run, runs);
      spans[static_cast<size_t>(run)] = {lo, hi};
      ++calls;
    }, c.batch);
    const std::string name = std::to_string(c.workers) + " workers, [" + std::to_string(c.begin) + ", " +
                             std::to_string(c.end) + ") by " + std::to_string(c.batch) + (c.serial ? ", serial" : "");
    // A run called twice would merely overwrite its slot, so the number of calls is checked
    // separately.
    EXPECT_EQ(calls.load(), runs) << name;
    EXPECT_LE(runs, c.serial ? 1 : c.workers) << name;
    // Each span must start where the previous one ended, which rules out gaps and overlaps alike.
    // For [3, 5003) the first starts at 3 and the last ends at 5003.
    int next = c.begin;
    for (const auto& [lo, hi] : spans) {
      EXPECT_EQ(lo, next) << name;
      EXPECT_LT(lo, hi) << name;
      next = hi;
    }
    EXPECT_EQ(next, c.end) << name;
  }
}

TEST_F(JobsTest, EmptyAndReversedRangesDoNothing) {
  int calls = 0;
  Jobs::parallel_for(5, 5, [&](int) { ++calls; });
  // An end below the begin counts as empty, not as a negative length.
  Jobs::parallel_for(5, 2, [&](int) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST_F(JobsTest, SerialModeRunsInOrderOnTheCallingThread) {
  Jobs::SetSerial(true);
  // Appending without a lock is valid only because serial mode stays on one thread.
  std::vector<int> order;
  const auto caller = std::this_thread::get_id();
  bool same_thread = true;
  Jobs::parallel_for(0, 100, [&](int i) {
    order.push_back(i);
    same_thread = same_thread && std::this_thread::get_id() == caller;
  });
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_TRUE(same_thread);
}

TEST_F(JobsTest, ExceptionsReachTheCaller) {
  for (bool serial : {true, false}) {
    Jobs::SetSerial(serial);
    // The exception may start on a worker thread, yet it has to surface from parallel_for with its
    // type intact.
    EXPECT_THROW(Jobs::parallel_for(0, 1000,
                                    [](int i) {
                                      if (i == 500) throw std::runtime_error("bad bullet");
                                    }),
                 std::runtime_error);
  }
}

// Moves every transform by a step that depends on its index and its current position.
void MoveAll(const engine::TransformAccessArray& array) {
  Jobs::parallel_for(array, [](int i, engine::TransformAccess t) {
    Vector3 p = t.position();
    t.SetPosition(p + Vector3{0.5f * static_cast<float>(i), -0.25f, 0});
    t.SetLocalEulerAngles({0, 0, static_cast<float>(i)});
  });
}

TEST_F(JobsTest, TransformJobsWritePositionsLikeTheSerialRun) {
  // Each mode gets its own engine and a newly built scene, so both runs start from identical
  // transforms.
  auto run = [](bool serial) {
    engine::Engine eng;
    Jobs::SetSerial(serial);
    engine::GameObject* root = engine::GameObject::Create("Bullets");
    // The offset and scale make world and local positions differ, so a world write must be
    // converted through the parent.
    root->transform()->SetLocalPosition({10, 20, 0});
    root->transform()->SetLocalScale({2, 2, 1});
    std::vector<engine::Transform*> ts;
    for (int i = 0; i < 3000; ++i) {
      auto* b = engine::GameObject::Create("b", root);
      b->transform()->SetLocalPosition({static_cast<float>(i) * 0.01f, 1, 0});
      ts.push_back(b->transform());
    }
    engine::TransformAccessArray array(ts);
    MoveAll(array);
    // The second pass starts from what the first one wrote, so a lost or misplaced write carries
    // on into the result.
    MoveAll(array);
    std::vector<Vector3> out;
    for (auto* t : ts) out.push_back(t->localPosition());
    return out;
  };
  const auto serial = run(true);
  const auto parallel = run(false);
  ASSERT_EQ(serial.size(), parallel.size());
  for (size_t i = 0; i < serial.size(); ++i) EXPECT_EQ(serial[i], parallel[i]) << i;
  // Guards against two runs that agree because nothing moved. Child 5 moves 2.5 in world x per
  // pass, 5 in all, which is 2.5 locally under the scale of 2, so it ends near x = 2.55.
  EXPECT_NE(serial[5], (Vector3{0.05f, 1, 0}));
}

TEST_F(JobsTest, DestroyedTransformsStayAsInvalidSlots) {
  engine::Engine eng;
  auto* a = engine::GameObject::Create("a");
  auto* b = engine::GameObject::Create("b");
  auto* c = engine::GameObject::Create("c");
  engine::TransformAccessArray array({a->transform(), b->transform(), c->transform()});
  // Destroyed after the array was built, so the array already holds its slot.
  engine::GameObject::DestroyImmediate(b);
  std::vector<int> valid(3, -1);
  Jobs::parallel_for(array, [&](int i, engine::TransformAccess t) {
    valid[static_cast<size_t>(i)] = t.isValid() ? 1 : 0;
    // Also called on the dead slot, where it must do nothing.
    t.SetPosition({1, 2, 3});
  });
  EXPECT_EQ(valid, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(c->transform()->position(), (Vector3{1, 2, 3}));
  // The slot is kept rather than closed up, so c stays at index 2 and matches data stored by index
  // elsewhere.
  EXPECT_EQ(array.length(), 3);
  EXPECT_EQ(array[1], nullptr);
}

TEST_F(JobsTest, AnArrayHoldingAParentAndItsChildRunsSerially) {
  engine::Engine eng;
  // Several workers and 2001 entries, so a single thread has to come from the parent and child
  // rule and not from a lack of workers.
  Jobs::SetWorkerCount(4);
  auto* parent = engine::GameObject::Create("parent");
  std::vector<engine::Transform*> ts{parent->transform()};
  for (int i = 0; i < 2000; ++i) ts.push_back(engine::GameObject::Create("child", parent)->transform());
  engine::TransformAccessArray array(ts);
  // Keeps the recording well defined even if the job did spread over threads, so the test would
  // fail cleanly.
  std::mutex m;
  std::set<std::thread::id> threads;
  std::vector<int> order;
  Jobs::parallel_for(array, [&](int i, engine::TransformAccess t) {
    std::lock_guard lock(m);
    threads.insert(std::this_thread::get_id());
    order.push_back(i);
    t.SetPosition(t.position() + Vector3{1, 0, 0});
  });
  EXPECT_EQ(threads.size(), 1u);
  EXPECT_EQ(*threads.begin(), std::this_thread::get_id());
  for (size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], static_cast<int>(i));
  // The parent moved first; each child then moved by one more in world space.
  EXPECT_EQ(parent->transform()->position(), (Vector3{1, 0, 0}));
  EXPECT_EQ(ts[1]->position(), (Vector3{2, 0, 0}));
}

}  // namespace
