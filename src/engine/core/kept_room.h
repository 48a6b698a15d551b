// Room for the nodes and keys of a container that gains an entry now and then: blocks come from
// pools that keep what is freed for the next ones, and the pools take their chunks from one
// buffer made at the first use, so a map gaining a key asks the system for memory only when the
// buffer is spent (then for a buffer twice as large). Not thread-safe: one owner's containers.
//
//   KeptRoom room_{32 * 1024};
//   std::pmr::map<std::pmr::string, Value, std::less<>> map_{room_.get()};
#pragma once

#include <cstddef>
#include <memory_resource>

namespace engine {

class KeptRoom {
 public:
  explicit KeptRoom(std::size_t bytes) : buffer_(bytes), pools_(&buffer_) {}
  KeptRoom(const KeptRoom&) = delete;
  KeptRoom& operator=(const KeptRoom&) = delete;

  std::pmr::memory_resource* get() { return &pools_; }

 private:
  std::pmr::monotonic_buffer_resource buffer_;
  std::pmr::unsynchronized_pool_resource pools_;
};

}  // namespace engine
