/*
 * Builds conditions on component slots and tests entities against them by mask. Each builder fills
 * or extends one of three index lists on a fresh or copied matcher, then runs Update, which sorts
 * the lists, checks the range and derives indices_ and the masks. Matching uses just the masks,
 * while equality, hashing and the text form read the lists. The chained calls are const and work
 * on a copy, so the matcher they start from stays as it was.
 */
#include "engine/ecs/matcher.h"

#include <algorithm>

#include "engine/ecs/ecs_error.h"
#include "engine/ecs/entity.h"

namespace engine::ecs {
namespace {

// unique drops equal neighbours only, so the sort has to come first: {5, 2, 5} becomes {2, 5, 5},
// then {2, 5}.
std::vector<int> Normalized(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace

// Pools the indices of all three lists, so merging forgets which list a slot came from: AllOf over
// a matcher built as AnyOf({1, 2}) needs both 1 and 2.
std::vector<int> Matcher::Merge(const std::vector<Matcher>& matchers) {
  std::vector<int> all;
  for (const Matcher& m : matchers) all.insert(all.end(), m.indices_.begin(), m.indices_.end());
  return all;
}

const std::vector<std::string>* Matcher::NamesOf(const std::vector<Matcher>& matchers) {
  for (const Matcher& m : matchers)
    if (m.names_) return m.names_;
  return nullptr;
}

void Matcher::Update() {
  all_of_ = Normalized(std::move(all_of_));
  any_of_ = Normalized(std::move(any_of_));
  none_of_ = Normalized(std::move(none_of_));
  std::vector<int> all = all_of_;
  all.insert(all.end(), any_of_.begin(), any_of_.end());
  all.insert(all.end(), none_of_.begin(), none_of_.end());
  indices_ = Normalized(std::move(all));
  // indices_ is sorted, so its two ends are the extremes and checking them covers every index. The
  // check precedes maskOf, so set sees only slots in range.
  if (!indices_.empty() && (indices_.front() < 0 || indices_.back() >= ComponentMask::kMaxComponents)) {
    throw EcsError("Invalid matcher: component index " +
                       std::to_string(indices_.front() < 0 ? indices_.front() : indices_.back()) + "!",
                   "Component indices lie between 0 and " + std::to_string(ComponentMask::kMaxComponents - 1) + ".");
  }
  auto maskOf = [](const std::vector<int>& v) {
    ComponentMask m;
    for (int i : v) m.set(i);
    return m;
  };
  all_mask_ = maskOf(all_of_);
  any_mask_ = maskOf(any_of_);
  none_mask_ = maskOf(none_of_);
  has_any_ = !any_of_.empty();
}

Matcher Matcher::AllOf(std::initializer_list<int> indices) { return AllOf(std::vector<int>(indices)); }

Matcher Matcher::AllOf(const std::vector<int>& indices) {
  Matcher m;
  m.all_of_ = indices;
  m.Update();
  return m;
}

Matcher Matcher::AllOf(std::initializer_list<Matcher> matchers) { return AllOf(std::vector<Matcher>(matchers)); }

Matcher Matcher::AllOf(const std::vector<Matcher>& matchers) {
  Matcher m = AllOf(Merge(matchers));
  m.names_ = NamesOf(matchers);
  return m;
}

Matcher Matcher::AnyOf(std::initializer_list<int> indices) { return AnyOf(std::vector<int>(indices)); }

Matcher Matcher::AnyOf(const std::vector<int>& indices) {
  Matcher m;
  m.any_of_ = indices;
  m.Update();
  return m;
}

Matcher Matcher::AnyOf(std::initializer_list<Matcher> matchers) { return AnyOf(std::vector<Matcher>(matchers)); }

Matcher Matcher::AnyOf(const std::vector<Matcher>& matchers) {
  Matcher m = AnyOf(Merge(matchers));
  m.names_ = NamesOf(matchers);
  return m;
}

Matcher Matcher::AnyOfAlso(const std::vector<int>& indices) const {
  Matcher m = *this;
  m.any_of_.insert(m.any_of_.end(), indices.begin(), indices.end());
  m.Update();
  return m;
}

Matcher Matcher::AnyOfAlso(std::initializer_list<Matcher> matchers) const {
  Matcher m = AnyOfAlso(Merge(std::vector<Matcher>(matchers)));
  // Names already held win; otherwise the first matcher that has names supplies them.
  if (!m.names_) m.names_ = NamesOf(std::vector<Matcher>(matchers));
  return m;
}

Matcher Matcher::NoneOf(const std::vector<int>& indices) const {
  Matcher m = *this;
  m.none_of_.insert(m.none_of_.end(), indices.begin(), indices.end());
  m.Update();
  return m;
}

Matcher Matcher::NoneOf(std::initializer_list<Matcher> matchers) const {
  return NoneOf(std::vector<Matcher>(matchers));
}

Matcher Matcher::NoneOf(const std::vector<Matcher>& matchers) const {
  Matcher m = NoneOf(Merge(matchers));
  if (!m.names_) m.names_ = NamesOf(matchers);
  return m;
}

bool Matcher::Matches(const Entity& entity) const { return Matches(entity.componentMask()); }

// Multiplying by 3 and adding 0, 1 or 2 marks the list a slot is in: slot 4 mixes in 12, 13 or 14.
// Mixing depends on order, but Update has sorted the lists, so matchers that compare equal hash
// alike. Names take no part, as in operator==.
size_t Matcher::Hash() const {
  size_t h = 1469598103934665603ull;
  auto mix = [&h](size_t v) { h = (h ^ v) * 1099511628211ull; };
  for (int i : all_of_) mix(static_cast<size_t>(i) * 3 + 0);
  mix(0x9e3779b9);
  for (int i : any_of_) mix(static_cast<size_t>(i) * 3 + 1);
  mix(0x7f4a7c15);
  for (int i : none_of_) mix(static_cast<size_t>(i) * 3 + 2);
  return h;
}

std::string Matcher::ToString() const {
  auto list = [this](const std::vector<int>& v) {
    std::string s;
    for (size_t k = 0; k < v.size(); ++k) {
      if (k) s += ", ";
      const auto i = static_cast<size_t>(v[k]);
      // A slot beyond the end of names_ falls back to its number.
      s += names_ && i < names_->size() ? (*names_)[i] : std::to_string(v[k]);
    }
    return s;
  };
  std::string s;
  auto part = [&](const char* label, const std::vector<int>& v) {
    if (v.empty()) return;
    if (!s.empty()) s += ".";
    s += label;
    s += "(" + list(v) + ")";
  };
  // Empty parts are left out: all {2, 5} and none {7} without names give "AllOf(2, 5).NoneOf(7)".
  part("AllOf", all_of_);
  part("AnyOf", any_of_);
  part("NoneOf", none_of_);
  return s;
}

}  // namespace engine::ecs
