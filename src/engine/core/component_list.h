// The engine's lists of components for one frame phase (or the start queue), in registration
// order. Adding and removing cost O(1): a removed component leaves a hole, one added with a
// registration number below the list's last waits in a side list, and both are folded in, in
// order, when a walk begins. A walk visits by registration number, never by address.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class ComponentList {
 public:
  // `which` picks the component's slot that holds its position in this list.
  explicit ComponentList(int which) : which_(which) {}
  ComponentList(const ComponentList&) = delete;
  ComponentList& operator=(const ComponentList&) = delete;

  bool Contains(const Component* c) const { return c->list_slots_[which_] != kNone; }
  void Add(Component* c);
  void Remove(Component* c) {
    if (c->list_slots_[which_] != kNone) RemoveListed(c);
  }
  // Listed components, holes not counted.
  size_t size() const { return items_.size() - holes_ + late_.size() - late_holes_; }

  // Calls visit(c) for each listed component in registration order. A component listed during
  // the walk is visited when it comes after the last one visited (else it waits for the next
  // walk); one removed before its turn is not visited.
  template <typename F>
  void Walk(F&& visit) {
    if (walking_ == 0) Fold();
    ++walking_;
    size_t i = 0, j = 0;
    std::uint64_t last = 0;  // registration numbers start at 1
    for (;;) {
      while (i < items_.size() && !items_[i]) ++i;
      if (late_sorted_ < late_.size()) SortLate(j);
      while (j < late_.size() && (!late_[j] || late_[j]->order_ <= last)) ++j;
      Component* a = i < items_.size() ? items_[i] : nullptr;
      Component* b = j < late_.size() ? late_[j] : nullptr;
      Component* c;
      if (b && (!a || b->order_ < a->order_)) {
        c = b;
        ++j;
      } else if (a) {
        c = a;
        ++i;
      } else {
        break;
      }
      last = c->order_;
      visit(c);
    }
    --walking_;
  }

 private:
  static constexpr std::int32_t kNone = -1;
  // A slot at or below kLate is position kLate - slot of the side list.
  static constexpr std::int32_t kLate = -2;

  void RemoveListed(Component* c);
  // Merges the side list into the list and closes the holes (not during a walk).
  void Fold();
  // Orders late_[from, end) by registration number, dropping its holes.
  void SortLate(size_t from);

  int which_;
  std::vector<Component*> items_;  // by registration number; null where removed
  std::vector<Component*> late_;   // ordered up to late_sorted_; null where removed
  std::vector<Component*> merged_;  // Fold's output, kept for its storage
  size_t late_sorted_ = 0;
  size_t holes_ = 0;
  size_t late_holes_ = 0;
  std::uint64_t tail_order_ = 0;  // the registration number of items_' last entry
  int walking_ = 0;
};

}  // namespace engine
