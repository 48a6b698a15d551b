// Shared plumbing of the config registries: the process-wide instance (a Singleton, which
// tests reset) and the common load pattern (load on first request, join a running load, retry
// after a failure).
#pragma once

#include <cstdint>
#include <functional>
#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/singleton.h"

namespace config_detail {

using LoadCallback = std::function<void()>;

// A table entry is absent, present without a record (its load is running) or present with a
// record. Callbacks of requests that arrive while the load runs wait in `waiting`.
template <typename Id, typename Rec, typename Table = std::map<Id, const Rec*>>
struct LoadTable {
  Table& table;
  std::map<Id, std::vector<LoadCallback>>& waiting;

  // True when the caller is to start the load (the id was unknown; a placeholder now stands
  // for it). A request for a running load joins it; one for a loaded record is dropped.
  bool Begin(Id id, LoadCallback done) {
    auto it = table.find(id);
    if (it != table.end()) {
      if (!it->second && done) waiting[id].push_back(std::move(done));
      return false;
    }
    table.emplace(id, nullptr);
    auto& list = waiting[id];
    if (done) list.push_back(std::move(done));
    return true;
  }

  // Stores the record (or, without one, removes the placeholder so that a later request tries
  // again) and hands back the callbacks that waited for it.
  std::vector<LoadCallback> Finish(Id id, const Rec* record) {
    if (record)
      table[id] = record;
    else
      table.erase(id);
    std::vector<LoadCallback> callbacks;
    if (auto it = waiting.find(id); it != waiting.end()) {
      callbacks = std::move(it->second);
      waiting.erase(it);
    }
    return callbacks;
  }
};

template <typename Id, typename Rec, typename Less, typename Alloc>
const Rec* Lookup(const std::map<Id, const Rec*, Less, Alloc>& table, Id id) {
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second;
}

// Counts the nodes the maps that use it make and free, so that a memo of found entries knows
// whether a map's entries may have moved since (a write to an entry's value makes or frees none).
struct NodeChanges {
  static inline std::uint64_t count = 0;
};
template <typename T>
struct NodeCountingAllocator {
  using value_type = T;
  NodeCountingAllocator() = default;
  template <typename U>
  NodeCountingAllocator(const NodeCountingAllocator<U>&) {}
  T* allocate(std::size_t n) {
    ++NodeChanges::count;
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
    ++NodeChanges::count;
    std::allocator<T>().deallocate(p, n);
  }
  template <typename U>
  bool operator==(const NodeCountingAllocator<U>&) const {
    return true;
  }
};

inline void RunAll(const std::vector<LoadCallback>& callbacks) {
  for (const auto& cb : callbacks)
    if (cb) cb();
}

}  // namespace config_detail
