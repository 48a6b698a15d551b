// Free lists for routine frames, one per 64-byte size class up to 4 KiB; larger frames go to
// the heap. The lists belong to the thread that frees a frame. Under the address sanitizer a
// listed frame is poisoned, so a use after the routine ended is still reported.
#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/asan_poison.h"
#include "engine/core/routine.h"

namespace engine::detail {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are listed

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

// Set once this thread's lists are gone (at thread exit): later frames use the heap directly.
thread_local bool lists_gone = false;

class FrameLists {
 public:
  ~FrameLists() {
    lists_gone = true;
    for (std::size_t c = 0; c < kClasses; ++c)
      for (void* p : free_[c]) {
        QO_UNPOISON(p, c * kGrain);
        ::operator delete(p);
      }
  }
  void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (free_[c].empty()) Refill(c);
    void* p = free_[c].back();
    free_[c].pop_back();
    QO_UNPOISON(p, c * kGrain);
    return p;
  }
  // Frames of one size are made a few at a time: a routine started while as many of its kind
  // run as ever before rarely allocates.
  void Refill(std::size_t c) {
    const std::size_t bytes = c * kGrain;
    const std::size_t count = std::clamp<std::size_t>(4096 / bytes, 1, 16);
    made_[c] += count;
    free_[c].reserve(made_[c]);  // room for every frame of the size: giving back never grows it
    for (std::size_t i = 0; i < count; ++i) {
      void* p = ::operator new(bytes);
      QO_POISON(p, bytes);
      free_[c].push_back(p);
    }
  }
  void Give(void* p, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
      ::operator delete(p);
      return;
    }
    try {
      free_[c].push_back(p);
    } catch (...) {
      ::operator delete(p);
      return;
    }
    QO_POISON(p, c * kGrain);
  }

 private:
  std::vector<void*> free_[kClasses];
  std::size_t made_[kClasses] = {};
};

FrameLists& Lists() {
  static thread_local FrameLists lists;
  return lists;
}

}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
  return lists_gone ? ::operator new(size) : Lists().Take(size);
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
  if (lists_gone)
    ::operator delete(frame);
  else
    Lists().Give(frame, size);
}

}  // namespace engine::detail
