// Epochs of the asset and model managers' lookups: a number never handed out before, so that a
// ModelSlot found in one epoch never passes for one of another manager state or engine.
#pragma once

#include <cstdint>

inline std::uint64_t NextModelEpoch() {
  static std::uint64_t last = 0;
  return ++last;
}
