// Base of the config records and the small value types their fields use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"

// A config asset: a top-level authored record loaded by key (see ConfigAssets). Records are
// created by the loader, live for the whole process and are read-only afterwards; records
// refer to each other by plain pointers owned by the loader's cache.
struct ConfigRecord {
  virtual ~ConfigRecord() = default;
};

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
