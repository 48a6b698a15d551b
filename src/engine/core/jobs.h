// Data-parallel jobs over index ranges and over the transforms of scene objects, run on oneTBB
// workers. The main thread schedules each job and waits for it to finish, so no worker runs
// while game code does.
//
//   engine::Jobs::parallel_for(0, n, [&](int i) { out[i] = Step(in[i]); });
//
// A job writes only the slots of its own indexes; then the serial mode (one thread, indexes in
// order) gives identical results, and the tests compare the two.
#pragma once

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
    auto body = [&fn](int lo, int hi) {
      for (int i = lo; i < hi; ++i) fn(i);
    };
    Run(begin, end, batch, &Invoke<decltype(body)>, &body);
  }

  // Calls fn(i, access) for every slot of `transforms`. When the array holds one transform
  // twice, or an object together with one of its ancestors, the job runs serially, since a
  // write could then change what another slot reads.
  template <typename Fn>
  static void parallel_for(const TransformAccessArray& transforms, Fn&& fn, int batch = 1) {
    std::vector<Transform*> resolved = Resolve(transforms);
    if (resolved.empty()) return;
    auto body = [&fn, &resolved](int lo, int hi) {
      for (int i = lo; i < hi; ++i) fn(i, TransformAccess(resolved[static_cast<size_t>(i)]));
    };
    const int n = static_cast<int>(resolved.size());
    if (Independent(resolved)) {
      Run(0, n, batch, &Invoke<decltype(body)>, &body);
    } else {
      body(0, n);
    }
  }

 private:
  using RangeFn = void (*)(void* context, int lo, int hi);
  template <typename Body>
  static void Invoke(void* context, int lo, int hi) {
    (*static_cast<Body*>(context))(lo, hi);
  }
  static void Run(int begin, int end, int batch, RangeFn fn, void* context);
  static std::vector<Transform*> Resolve(const TransformAccessArray& transforms);
  static bool Independent(const std::vector<Transform*>& transforms);
};

}  // namespace engine
