// The small value types of the config records' fields (the records' base is the framework's).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "framework/core/config_record.h"

// A reference to an engine asset (a sprite, an object template, an animation controller) by
// its asset key. The config loader does not load it; the views resolve it when they need it.
struct AssetRef {
  std::string key;
  bool IsSet() const { return !key.empty(); }
  bool operator==(const AssetRef&) const = default;
};

// Two 32-bit integers (grid cells).
struct Vector2Int {
  std::int32_t x = 0, y = 0;
  bool operator==(const Vector2Int&) const = default;
};
