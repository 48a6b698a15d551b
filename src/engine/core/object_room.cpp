#include "engine/core/object_room.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "engine/core/asan_poison.h"

namespace engine::object_room {

namespace {

// Sizes: steps of 16 bytes up to 512, then of 128 up to kLargest.
constexpr std::size_t kFine = 512, kFineStep = 16, kCoarseStep = 128;
constexpr std::size_t kFineClasses = kFine / kFineStep;
constexpr std::size_t kClasses = kFineClasses + (kLargest - kFine) / kCoarseStep;
constexpr std::size_t kFirstChunk = 64 * 1024, kLargestChunk = 1024 * 1024;

constexpr std::size_t ClassOf(std::size_t size) {
  if (size <= kFine) return size == 0 ? 0 : (size - 1) / kFineStep;
  return kFineClasses + (size - kFine - 1) / kCoarseStep;
}
constexpr std::size_t SizeOf(std::size_t c) {
  return c < kFineClasses ? (c + 1) * kFineStep : kFine + (c - kFineClasses + 1) * kCoarseStep;
}
static_assert(SizeOf(ClassOf(kLargest)) == kLargest && ClassOf(kLargest) == kClasses - 1);
static_assert(SizeOf(ClassOf(kFine + 1)) == kFine + kCoarseStep);

// Constant-initialized, so objects made or gone while statics are built or torn down still find
// it; never torn down.
struct Room {
  struct Free {
    Free* next;
  };
  std::atomic_flag busy;
  // Kept blocks by class, those aligned to kMostAligned apart.
  Free* kept[2][kClasses] = {};
  char* cursor = nullptr;
  char* end = nullptr;
  // The newest chunk; each chunk begins with the one before it, so that every chunk stays
  // referenced from its start (a leak checker counts no pointer into a chunk's middle).
  void* chunks = nullptr;
  std::size_t lastChunk = 0;
  std::size_t taken = 0;

  void Lock() {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  void Unlock() { busy.clear(std::memory_order_release); }

  // Cuts a block from the chunk, starting a larger one when it is spent (its rest is left).
  void* Cut(std::size_t size, std::size_t align) {
    auto at = [&] { return (reinterpret_cast<std::uintptr_t>(cursor) + align - 1) & ~(align - 1); };
    if (!cursor || at() + size > reinterpret_cast<std::uintptr_t>(end)) {
      const std::size_t bytes = std::min(kLargestChunk, std::max(kFirstChunk, 2 * lastChunk));
      char* chunk = static_cast<char*>(::operator new(bytes, std::align_val_t{kMostAligned}));
      *reinterpret_cast<void**>(chunk) = chunks;
      chunks = chunk;
      cursor = chunk + kMostAligned;
      end = chunk + bytes;
      lastChunk = bytes;
      taken += bytes;
      QO_POISON(cursor, bytes - kMostAligned);
    }
    char* p = reinterpret_cast<char*>(at());
    cursor = p + size;
    return p;
  }
};
constinit Room g_room;

}  // namespace

void* Take(std::size_t size, std::size_t align) {
  if (size > kLargest || align > kMostAligned)
    return align > alignof(std::max_align_t) ? ::operator new(size, std::align_val_t{align}) : ::operator new(size);
  const bool aligned = align > alignof(std::max_align_t);
  const std::size_t c = ClassOf(size);
  const std::size_t block = SizeOf(c);
  Room& r = g_room;
  r.Lock();
  void* p = r.kept[aligned][c];
  if (p) {
    QO_UNPOISON(p, sizeof(Room::Free));
    r.kept[aligned][c] = static_cast<Room::Free*>(p)->next;
  } else {
    p = r.Cut(block, aligned ? kMostAligned : alignof(std::max_align_t));
  }
  r.Unlock();
  QO_UNPOISON(p, block);
  return p;
}

void Give(void* p, std::size_t size, std::size_t align) noexcept {
  if (!p) return;
  if (size > kLargest || align > kMostAligned) {
    if (align > alignof(std::max_align_t))
      ::operator delete(p, std::align_val_t{align});
    else
      ::operator delete(p);
    return;
  }
  const bool aligned = align > alignof(std::max_align_t);
  const std::size_t c = ClassOf(size);
  Room& r = g_room;
  r.Lock();
  auto* f = static_cast<Room::Free*>(p);
  f->next = r.kept[aligned][c];
  r.kept[aligned][c] = f;
  QO_POISON(p, SizeOf(c));
  r.Unlock();
}

std::size_t chunkBytes() {
  Room& r = g_room;
  r.Lock();
  const std::size_t bytes = r.taken;
  r.Unlock();
  return bytes;
}

}  // namespace engine::object_room
