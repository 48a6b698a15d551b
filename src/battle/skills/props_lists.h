// List look-ups shared by the weapon economy's files.
#pragma once

#include <algorithm>
#include <vector>

namespace PropsLists {
template <typename T, typename V>
bool Holds(const std::vector<T>& list, const V& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace PropsLists
