// A small map from int keys to values: one array of pairs in insertion order. Suited to tables
// of a few entries that are filled and emptied every few frames (a bullet's hits per flight):
// a scan finds a key about as fast as a hash would, and emptying keeps the storage, so a reused
// table allocates nothing. It offers the part of the standard map interface such tables use.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/object_room.h"

namespace engine {

template <typename V>
class IntTable {
 public:
  using key_type = std::int32_t;
  using mapped_type = V;
  using value_type = std::pair<key_type, V>;
  // The entries take the object room's blocks: tables made in numbers (a record's) grow by
  // the room's chunks.
  using Items = std::vector<value_type, object_room::Allocator<value_type>>;
  using iterator = typename Items::iterator;
  using const_iterator = typename Items::const_iterator;

  IntTable() = default;
  IntTable(std::initializer_list<value_type> entries) { *this = entries; }
  IntTable& operator=(std::initializer_list<value_type> entries) {
    items_.clear();
    for (const value_type& e : entries) emplace(e.first, e.second);
    return *this;
  }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }
  void reserve(std::size_t n) { items_.reserve(n); }
  std::size_t capacity() const { return items_.capacity(); }

  iterator find(key_type key) {
    return std::find_if(items_.begin(), items_.end(), [key](const value_type& e) { return e.first == key; });
  }
  const_iterator find(key_type key) const {
    return std::find_if(items_.begin(), items_.end(), [key](const value_type& e) { return e.first == key; });
  }
  bool contains(key_type key) const { return find(key) != end(); }
  std::size_t count(key_type key) const { return contains(key) ? 1 : 0; }

  V& operator[](key_type key) {
    auto it = find(key);
    if (it != end()) return it->second;
    items_.emplace_back(key, V{});
    return items_.back().second;
  }
  V& at(key_type key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("IntTable::at: no such key");
    return it->second;
  }
  const V& at(key_type key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("IntTable::at: no such key");
    return it->second;
  }
  // Adds the entry unless the key is present; true when added.
  std::pair<iterator, bool> emplace(key_type key, V value) {
    auto it = find(key);
    if (it != end()) return {it, false};
    items_.emplace_back(key, std::move(value));
    return {items_.end() - 1, true};
  }
  // Removes the entry of `key`; the entries after it keep their order.
  std::size_t erase(key_type key) {
    auto it = find(key);
    if (it == end()) return 0;
    items_.erase(it);
    return 1;
  }
  // Removes one entry; returns the entry that followed it.
  iterator erase(const_iterator it) { return items_.erase(it); }
  iterator erase(iterator it) { return items_.erase(it); }

  bool operator==(const IntTable& o) const {
    if (size() != o.size()) return false;
    for (const value_type& e : items_) {
      auto it = o.find(e.first);
      if (it == o.end() || !(it->second == e.second)) return false;
    }
    return true;
  }

 private:
  Items items_;
};

}  // namespace engine
