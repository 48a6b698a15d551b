// The support shop's goods: rolled weapons with their prices, kept in the order of the roll
// (the first goes to the shop's first item). A handful of entries: looked up by a scan.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

class Weapon;

class ShopGoods {
 public:
  using value_type = std::pair<Weapon*, int>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  iterator find(const Weapon* weapon) {
    return std::find_if(entries_.begin(), entries_.end(), [weapon](const value_type& e) { return e.first == weapon; });
  }
  std::size_t count(const Weapon* weapon) const {
    return std::any_of(entries_.begin(), entries_.end(), [weapon](const value_type& e) { return e.first == weapon; });
  }
  // The price of `weapon`, appended at the end when it is not among the goods yet.
  int& operator[](Weapon* weapon) {
    auto it = find(weapon);
    if (it != entries_.end()) return it->second;
    return entries_.emplace_back(weapon, 0).second;
  }
  // Removes `weapon`; the others keep their order.
  std::size_t erase(const Weapon* weapon) {
    auto it = find(weapon);
    if (it == entries_.end()) return 0;
    entries_.erase(it);
    return 1;
  }

  bool operator==(const ShopGoods& other) const { return entries_ == other.entries_; }

 private:
  std::vector<value_type> entries_;
};
