// Data-parallel jobs over index ranges and over the transforms of scene objects, run on oneTBB
// workers. The main thread schedules each job and waits for it to finish, so no worker runs
// while game code does.
//
//   engine::Jobs::parallel_for(0, n, [&](int i) { out[i] = Step(in[i]); });
//
// A job writes only the slots of its own indexes; then the serial mode (one thread, indexes in
// order) gives identical results, and the tests compare the two.
#pragma once

#include <algorithm>
#include <bit>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// One transform inside a transform job. Reads and writes go straight to the scene transform;
// an entry whose object was destroyed reads as zero and ignores writes.
class TransformAccess {
 public:
  explicit TransformAccess(Transform* t = nullptr) : t_(t) {}
  bool isValid() const { return t_ != nullptr; }
  Vector3 position() const { return t_ ? t_->position() : Vector3{}; }
  void SetPosition(Vector3 p) const { if (t_) t_->SetPosition(p); }
  Vector3 localPosition() const { return t_ ? t_->localPosition() : Vector3{}; }
  void SetLocalPosition(Vector3 p) const { if (t_) t_->SetLocalPosition(p); }
  Vector3 eulerAngles() const { return t_ ? t_->eulerAngles() : Vector3{}; }
  void SetEulerAngles(Vector3 e) const { if (t_) t_->SetEulerAngles(e); }
  Vector3 localEulerAngles() const { return t_ ? t_->localEulerAngles() : Vector3{}; }
  void SetLocalEulerAngles(Vector3 e) const { if (t_) t_->SetLocalEulerAngles(e); }
  Vector3 localScale() const { return t_ ? t_->localScale() : Vector3{}; }
  void SetLocalScale(Vector3 s) const { if (t_) t_->SetLocalScale(s); }

 private:
  Transform* t_;
};

// The transforms a transform job visits, index i matching slot i of the job's other arrays.
// Holds weak references: a destroyed object stays in its slot as an invalid entry.
class TransformAccessArray {
 public:
  TransformAccessArray() = default;
  explicit TransformAccessArray(const std::vector<Transform*>& transforms) { SetTransforms(transforms); }
  void SetTransforms(const std::vector<Transform*>& transforms);
  void Add(Transform* t);
  void RemoveAtSwapBack(int index);
  void Clear() { objects_.clear(); }
  int length() const { return static_cast<int>(objects_.size()); }
  // Null when the object is gone.
  Transform* operator[](int index) const;

 private:
  std::vector<Ref<GameObject>> objects_;
};

class Jobs {
 public:
  // Serial mode: every job runs on the calling thread, indexes in order.
  static void SetSerial(bool serial);
  static bool serial();
  // Threads a job may use, the calling one included; 0 means one per hardware thread. At most
  // kMaxWorkers (a larger count is cut to it).
  static constexpr int kMaxWorkers = 256;
  static void SetWorkerCount(int workers);
  static int workerCount();

  // Calls fn(i) for every i in [begin, end), split into at most one run of consecutive indexes
  // per thread, each at least `batch` long (a range shorter than two batches runs on the calling
  // thread), and returns when all calls are done. An exception thrown by fn reaches the caller.
  template <typename Fn>
  static void parallel_for(int begin, int end, Fn&& fn, int batch = 1) {
    if (end <= begin) return;
    auto body = [&fn](int, int lo, int hi) {
      for (int i = lo; i < hi; ++i) fn(i);
    };
    Run(begin, end, batch, &Invoke<decltype(body)>, &body);
  }

  // How many runs parallel_for splits `count` indexes into with this batch at the current
  // settings (at least 1).
  static int Runs(int count, int batch = 1);
  // The same split as parallel_for, handing each run whole: fn(run, lo, hi) for run 0 ..
  // Runs(end - begin, batch) - 1, run r covering [lo, hi) with the runs in index order. What
  // each run collects can then be joined in run order, which is index order at any worker count.
  template <typename Fn>
  static void parallel_runs(int begin, int end, Fn&& fn, int batch = 1) {
    if (end <= begin) return;
    Run(begin, end, batch, &Invoke<std::remove_reference_t<Fn>>, &fn);
  }

  // Calls fn(i, access) for every slot of `transforms`. When the array holds one transform
  // twice, or an object together with one of its ancestors, the job runs serially, since a
  // write could then change what another slot reads.
  template <typename Fn>
  static void parallel_for(const TransformAccessArray& transforms, Fn&& fn, int batch = 1) {
    std::vector<Transform*> resolved = Resolve(transforms);
    if (resolved.empty()) return;
    auto body = [&fn, &resolved](int, int lo, int hi) {
      for (int i = lo; i < hi; ++i) fn(i, TransformAccess(resolved[static_cast<size_t>(i)]));
    };
    const int n = static_cast<int>(resolved.size());
    if (Independent(resolved)) {
      Run(0, n, batch, &Invoke<decltype(body)>, &body);
    } else {
      body(0, 0, n);
    }
  }

 private:
  using RangeFn = void (*)(void* context, int run, int lo, int hi);
  template <typename Body>
  static void Invoke(void* context, int run, int lo, int hi) {
    (*static_cast<Body*>(context))(run, lo, hi);
  }
  static void Run(int begin, int end, int batch, RangeFn fn, void* context);
  static std::vector<Transform*> Resolve(const TransformAccessArray& transforms);
  static bool Independent(const std::vector<Transform*>& transforms);
};

// Lists that the runs of one parallel_runs job fill, one a run, each on cache lines of its own;
// read back in run order they hold what the job found in index order.
template <typename T>
class RunLists {
 public:
  // Empty lists for a job of `count` indexes split into `runs` runs, each with room for an item
  // an index. Room grows in powers of two and is kept, so that jobs of changing sizes soon
  // allocate nothing.
  void Reset(int runs, size_t count) {
    if (lists_.size() < static_cast<size_t>(runs)) lists_.resize(static_cast<size_t>(runs));
    runs_ = runs;
    const size_t room = std::bit_ceil(std::max<size_t>(count / static_cast<size_t>(runs) + 1, kLeastRoom));
    for (int r = 0; r < runs; ++r) {
      std::vector<T>& list = lists_[static_cast<size_t>(r)].items;
      list.clear();
      if (list.capacity() < room) list.reserve(room);
    }
  }
  std::vector<T>& operator[](int run) { return lists_[static_cast<size_t>(run)].items; }
  // Calls fn(item) for every item, the runs in order.
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    for (int r = 0; r < runs_; ++r)
      for (const T& item : lists_[static_cast<size_t>(r)].items) fn(item);
  }
  bool empty() const {
    for (int r = 0; r < runs_; ++r)
      if (!lists_[static_cast<size_t>(r)].items.empty()) return false;
    return true;
  }

 private:
  static constexpr size_t kLeastRoom = 1024;
  struct alignas(64) List {
    std::vector<T> items;
  };
  std::vector<List> lists_;
  int runs_ = 0;
};

}  // namespace engine
