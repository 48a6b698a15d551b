// Config records of battle maps, their waves, grids and weapon tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/config/config_record.h"
#include "data/config/flight_config.h"

// A rectangle of screen cells; the top-left corner has the larger y (y grows upwards).
struct GridPos {
  Vector2Int leftUp;
  Vector2Int rightDown;
};

// The screen cells that a wave occupies.
struct Grid {
  std::vector<GridPos> gridPos;

  // False for no grid or another number of rectangles; otherwise true when every rectangle of
  // this grid has an identical rectangle in the other.
  bool Equals(const Grid* other) const;
  // True when some rectangle of this grid and some rectangle of the other overlap strictly
  // (touching rectangles do not); false for no grid.
  bool Contains(const Grid* other) const;
  // No rectangle, or every rectangle all zero.
  bool IsEmpty() const;
  // The rectangles as "(x, y) (x, y)" pairs, concatenated.
  std::string ToString() const;
};

// One wave of a battle map.
struct BattleWaveConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "BattleWaveConfig";
  std::int32_t uniqueId = 0;
  EnemyType enemyType = EnemyType::Trash;
  std::vector<FlightShow> trash;
  std::optional<Grid> grid;
  std::int32_t after = 1;
};

// One battle map ("Battle_" + id).
struct BattleConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "BattleConfig";
  std::string localizationKey;
  std::string localizationKey_;
  std::int32_t uniqueId = 0;
  std::vector<const BattleWaveConfig*> waves;
  std::vector<std::int32_t> others;
  AssetRef mapObj;
  std::string mapDesc;
};

// The weapons a battle's shop and drops roll from ("BattleWeapons_" + battle id).
struct BattleWeaponConfigs : ConfigRecord {
  static constexpr std::string_view kTypeName = "BattleWeaponConfigs";
  std::int32_t uniqueId = 0;
  std::vector<WeaponDrop> weapons;
};
