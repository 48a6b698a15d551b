// Reading and raising the save record's tables the way the rules do: a missing key counts
// from 0, counters stop at the largest 32-bit value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "data/save/save_data.h"

namespace rules_detail {

inline PlayerDataHelper& PlayerSave() { return SaveData::Instance().m_PlayerDataHelper; }

template <class Map>
std::int32_t Count(const Map& table, std::int32_t key) {
  const auto it = table.find(key);
  return it == table.end() ? 0 : it->second;
}

inline bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// value + amount, kept within the 32-bit range.
inline std::int32_t AddCapped(std::int32_t value, std::int64_t amount) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace rules_detail
