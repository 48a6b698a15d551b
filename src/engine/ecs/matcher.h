// Conditions on which components an entity holds: all of, any of and none of a set of slots.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/ecs/component_mask.h"

namespace engine::ecs {

class Entity;

// The three index lists are the source and Update derives the rest from them, so code that changes
// a list must call Update before the matcher is used. A default matcher has empty lists and sets
// no condition.
class Matcher {
 public:
  Matcher() = default;

  static Matcher AllOf(std::initializer_list<int> indices);
  static Matcher AllOf(const std::vector<int>& indices);
  static Matcher AllOf(std::initializer_list<Matcher> matchers);
  static Matcher AllOf(const std::vector<Matcher>& matchers);
  static Matcher AnyOf(std::initializer_list<int> indices);
  static Matcher AnyOf(const std::vector<int>& indices);
  static Matcher AnyOf(std::initializer_list<Matcher> matchers);
  static Matcher AnyOf(const std::vector<Matcher>& matchers);

  // Narrowing: the result also requires any of / none of the given components.
  Matcher AnyOfAlso(const std::vector<int>& indices) const;
  Matcher AnyOfAlso(std::initializer_list<int> indices) const { return AnyOfAlso(std::vector<int>(indices)); }
  Matcher AnyOfAlso(std::initializer_list<Matcher> matchers) const;
  // Adds to the slots already excluded: AllOf({1}).NoneOf({2}).NoneOf({3}) rejects an entity that
  // holds 2 or 3.
  Matcher NoneOf(const std::vector<int>& indices) const;
  Matcher NoneOf(std::initializer_list<int> indices) const { return NoneOf(std::vector<int>(indices)); }
  Matcher NoneOf(std::initializer_list<Matcher> matchers) const;
  Matcher NoneOf(const std::vector<Matcher>& matchers) const;

  bool Matches(const Entity& entity) const;
  // has_any_ skips the middle test when the any list is empty; an empty mask shares no slot with
  // any other, so the test would reject every entity. With any {1, 2} and none {3}, holding 1
  // passes, holding 1 and 3 fails.
  bool Matches(const ComponentMask& m) const {
    return m.ContainsAll(all_mask_) && (!has_any_ || m.Intersects(any_mask_)) && !m.Intersects(none_mask_);
  }

  const ComponentMask& allMask() const { return all_mask_; }
  const ComponentMask& anyMask() const { return any_mask_; }
  const ComponentMask& noneMask() const { return none_mask_; }
  bool hasAny() const { return has_any_; }

  // Sorted and without duplicates.
  const std::vector<int>& allOfIndices() const { return all_of_; }
  const std::vector<int>& anyOfIndices() const { return any_of_; }
  const std::vector<int>& noneOfIndices() const { return none_of_; }
  // Every index the matcher looks at.
  const std::vector<int>& indices() const { return indices_; }

  // Names used by the text form instead of the indices.
  const std::vector<std::string>* componentNames() const { return names_; }
  // Keeps the pointer, not a copy of the list, so the list must outlive this matcher and the
  // matchers copied or built from it.
  void SetComponentNames(const std::vector<std::string>* names) { names_ = names; }

  // "AllOf(BulletEntityData).NoneOf(BulletEffect)"
  std::string ToString() const;

  // The lists are sorted and free of duplicates, so this compares sets: the order in which slots
  // were given does not count. names_ is left out, as it changes only the text.
  bool operator==(const Matcher& o) const {
    return all_of_ == o.all_of_ && any_of_ == o.any_of_ && none_of_ == o.none_of_;
  }
  size_t Hash() const;

 private:
  static std::vector<int> Merge(const std::vector<Matcher>& matchers);
  static const std::vector<std::string>* NamesOf(const std::vector<Matcher>& matchers);
  void Update();

  std::vector<int> all_of_;
  std::vector<int> any_of_;
  std::vector<int> none_of_;
  std::vector<int> indices_;
  ComponentMask all_mask_;
  ComponentMask any_mask_;
  ComponentMask none_mask_;
  bool has_any_ = false;
  const std::vector<std::string>* names_ = nullptr;
};

// For unordered containers keyed by Matcher. They need equal keys to hash alike, so operator== and
// Hash have to change together.
struct MatcherHash {
  size_t operator()(const Matcher& m) const { return m.Hash(); }
};

}  // namespace engine::ecs
