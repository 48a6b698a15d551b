/*
 * Runs index ranges on a shared oneTBB arena. The header's templates reduce a job's body to a
 * function pointer and a context, and `Run` asks `Runs` how many runs to make, then calls the body
 * directly or hands the runs to the arena. Serial mode and worker count sit in one process-wide
 * state read at each job, so a change applies from the next job on. Transform jobs pass through
 * `Resolve` and `Independent` first.
 */
#include "engine/core/jobs.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_set>

#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

namespace engine {
namespace {

struct JobState {
  std::atomic<bool> serial{false};
  std::atomic<int> workers{0};
  std::mutex mutex;
  std::unique_ptr<tbb::task_arena> arena;
  int arena_workers = -1;
};

JobState& State() {
  static JobState state;
  return state;
}

// The arena is built at first use and again when the wanted count differs from the one it was
// built for. A count of 0 leaves the concurrency to TBB.
tbb::task_arena& Arena() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  const int wanted = s.workers.load();
  if (!s.arena || s.arena_workers != wanted) {
    s.arena = wanted > 0 ? std::make_unique<tbb::task_arena>(wanted) : std::make_unique<tbb::task_arena>();
    s.arena_workers = wanted;
  }
  return *s.arena;
}

}  // namespace

void TransformAccessArray::SetTransforms(const std::vector<Transform*>& transforms) {
  objects_.clear();
  objects_.reserve(transforms.size());
  for (Transform* t : transforms) Add(t);
}

// A null transform still takes a slot, so later indexes keep matching the job's other arrays.
void TransformAccessArray::Add(Transform* t) { objects_.emplace_back(t ? t->gameObject() : nullptr); }

// The last entry fills the gap, so order changes: removing 1 from [a, b, c, d] gives [a, d, c].
// Arrays that run parallel to this one need the same swap.
void TransformAccessArray::RemoveAtSwapBack(int index) {
  if (index < 0 || index >= length()) return;
  objects_[static_cast<size_t>(index)] = objects_.back();
  objects_.pop_back();
}

Transform* TransformAccessArray::operator[](int index) const {
  if (index < 0 || index >= length()) return nullptr;
  GameObject* obj = objects_[static_cast<size_t>(index)].get();
  return obj ? obj->transform() : nullptr;
}

void Jobs::SetSerial(bool serial) { State().serial = serial; }
bool Jobs::serial() { return State().serial; }
void Jobs::SetWorkerCount(int workers) { State().workers = std::clamp(workers, 0, kMaxWorkers); }

int Jobs::workerCount() {
  const int w = State().workers;
  return w > 0 ? w : tbb::info::default_concurrency();
}

// Rounding down keeps each run at least `batch` long: 100 indexes with batch 30 and 8 workers give
// 3 runs, 50 indexes give 1. A batch below 1 counts as 1.
int Jobs::Runs(int count, int batch) {
  return State().serial || count <= 0 ? 1 : std::clamp(count / std::max(1, batch), 1, workerCount());
}

void Jobs::Run(int begin, int end, int batch, RangeFn fn, void* context) {
  if (end <= begin) return;
  const int n = end - begin;
  const int chunks = Runs(n, batch);
  if (chunks == 1) {
    fn(context, 0, begin, end);
    return;
  }
  // At most one contiguous run of indexes per thread, each a task of its own: the calling thread
  // takes the runs of workers that are late to wake, and a range that fits in one run never
  // leaves the calling thread.
  const auto split = [begin, n, chunks](int c) {
    // 100 indexes in 3 runs split at 0, 33, 66 and 100, with no gap or overlap. The product is
    // taken in 64 bits because n * c can exceed an int in a long range.
    return begin + static_cast<int>(static_cast<long long>(n) * c / chunks);
  };
  Arena().execute([&] {
    tbb::parallel_for(0, chunks, [&](int c) { fn(context, c, split(c), split(c + 1)); }, tbb::simple_partitioner());
  });
}

std::vector<Transform*> Jobs::Resolve(const TransformAccessArray& transforms) {
  std::vector<Transform*> out(static_cast<size_t>(transforms.length()));
  for (int i = 0; i < transforms.length(); ++i) out[static_cast<size_t>(i)] = transforms[i];
  return out;
}

// The set is filled before any parent is looked up, since an ancestor may stand later in the list
// than its descendant. Siblings pass as long as no ancestor of theirs is listed.
bool Jobs::Independent(const std::vector<Transform*>& transforms) {
  std::unordered_set<const GameObject*> members;
  members.reserve(transforms.size());
  for (Transform* t : transforms)
    if (t && !members.insert(t->gameObject()).second) return false;
  for (Transform* t : transforms) {
    if (!t) continue;
    for (const GameObject* p = t->gameObject()->parent(); p; p = p->parent())
      if (members.count(p)) return false;
  }
  return true;
}

}  // namespace engine
