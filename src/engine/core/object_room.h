// Room for scene objects, their components, liveness tokens and lists: blocks of a few sizes
// from chunks that grow in large steps (each twice the last, up to a limit), with freed blocks
// kept for the next of their size. Making objects again after others went, or more objects
// than ever before, then asks the system for memory once a chunk, not once a block. Blocks
// over kLargest bytes (or aligned beyond kMostAligned) come from the system. Thread-safe; the
// room lives as long as the process.
#pragma once

#include <cstddef>
#include <new>

namespace engine::object_room {

inline constexpr std::size_t kLargest = 4096;
inline constexpr std::size_t kMostAligned = 64;

// A block of at least `size` bytes aligned to `align` (at most 16 unless asked).
void* Take(std::size_t size, std::size_t align = alignof(std::max_align_t));
// Gives back a block taken with the same size and alignment.
void Give(void* p, std::size_t size, std::size_t align = alignof(std::max_align_t)) noexcept;
// Bytes the room has taken from the system so far.
std::size_t chunkBytes();

// A standard allocator over the room, for lists of scene objects.
template <typename T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <typename U>
  Allocator(const Allocator<U>&) {}  // NOLINT: rebinding
  T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T), alignof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T), alignof(T)); }
  template <typename U>
  bool operator==(const Allocator<U>&) const {
    return true;
  }
};

}  // namespace engine::object_room

// Class-level operators that take a class's objects (and those of classes derived from it,
// through a virtual destructor) from the room.
#define QO_OBJECT_ROOM_OPERATORS                                                                 \
  static void* operator new(std::size_t n) { return ::engine::object_room::Take(n); }           \
  static void* operator new(std::size_t n, std::align_val_t a) {                                 \
    return ::engine::object_room::Take(n, static_cast<std::size_t>(a));                          \
  }                                                                                              \
  static void operator delete(void* p, std::size_t n) noexcept { ::engine::object_room::Give(p, n); } \
  static void operator delete(void* p, std::size_t n, std::align_val_t a) noexcept {             \
    ::engine::object_room::Give(p, n, static_cast<std::size_t>(a));                              \
  }
