/*
 * Stores each component's position in a slot inside the component, so removal needs no search and
 * only nulls an entry. Add appends to items_ while registration numbers rise and sends the rest to
 * late_. SortLate and Fold move entries, so both rewrite the slots; a stale slot would make a
 * later removal null another component.
 */
#include "engine/core/component_list.h"

#include <algorithm>

namespace engine {
void ComponentList::Add(Component* c) {
  std::int32_t& slot = c->list_slots_[which_];
  if (slot != kNone) return;
  if (c->order_ > tail_order_) {
    slot = static_cast<std::int32_t>(items_.size());
    items_.push_back(c);
    tail_order_ = c->order_;
  } else {
    // Position 0 of late_ is stored as -2 and position 3 as -5, which keeps clear of kNone and of
    // items_ positions.
    slot = kLate - static_cast<std::int32_t>(late_.size());
    late_.push_back(c);
  }
}

void ComponentList::RemoveListed(Component* c) {
  std::int32_t& slot = c->list_slots_[which_];
  if (slot >= 0) {
    items_[static_cast<size_t>(slot)] = nullptr;
    ++holes_;
  } else if (slot != kNone) {
    late_[static_cast<size_t>(kLate - slot)] = nullptr;
    ++late_holes_;
  }
  slot = kNone;
}

void ComponentList::SortLate(size_t from) {
  auto first = late_.begin() + static_cast<std::ptrdiff_t>(from);
  auto kept = std::remove(first, late_.end(), nullptr);
  // Only holes at or after `from` are dropped, so earlier ones stay counted.
  late_holes_ -= static_cast<size_t>(late_.end() - kept);
  late_.erase(kept, late_.end());
  std::sort(first, late_.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  for (size_t k = from; k < late_.size(); ++k)
    late_[k]->list_slots_[which_] = kLate - static_cast<std::int32_t>(k);
  late_sorted_ = late_.size();
}

void ComponentList::Fold() {
  // Holes cost a walk as much as entries; a few are left until they are an eighth of the list.
  if (late_.empty() && holes_ * 8 <= items_.size()) return;
  if (late_sorted_ < late_.size()) SortLate(0);
  merged_.clear();
  size_t j = 0;
  for (Component* a : items_) {
    if (!a) continue;
    while (j < late_.size() && (!late_[j] || late_[j]->order_ < a->order_)) {
      if (late_[j]) merged_.push_back(late_[j]);
      ++j;
    }
    merged_.push_back(a);
  }
  for (; j < late_.size(); ++j)
    if (late_[j]) merged_.push_back(late_[j]);
  items_.swap(merged_);
  for (size_t k = 0; k < items_.size(); ++k) items_[k]->list_slots_[which_] = static_cast<std::int32_t>(k);
  late_.clear();
  late_sorted_ = 0;
  holes_ = 0;
  late_holes_ = 0;
  // Zero is below every registration number, so an emptied list appends its next component to
  // items_.
  tail_order_ = items_.empty() ? 0 : items_.back()->order_;
}

}  // namespace engine
