// Operations of the config records.
#include <algorithm>

#include "data/config/battle_config.h"
#include "data/config/flight_config.h"
#include "data/config/skill_config.h"
#include "data/config/weapon_config.h"

// Answers lookups in the records and compares the cell rectangles of grids. Searches are linear
// and take the first match; a miss gives null or false. Returned pointers refer to the record's
// own data, so they must not outlive it or a change to the list.
const SkinInfo* DriverConfig::GetSkin(std::int32_t id) const {
  for (const auto& skin : skins)
    if (skin.uniqueId == id) return &skin;
  return nullptr;
}

namespace {
bool SameRect(const GridPos& a, const GridPos& b) {
  return a.leftUp == b.leftUp && a.rightDown == b.rightDown;
}
bool Overlap(const GridPos& a, const GridPos& b) {
  // Strict comparisons, with y growing upward: rectangles that only share an edge, such as (0,
  // 2)-(2, 0) and (2, 2)-(4, 0), do not overlap.
  return b.leftUp.x < a.rightDown.x && b.leftUp.y > a.rightDown.y &&
         b.rightDown.x > a.leftUp.x && b.rightDown.y < a.leftUp.y;
}
std::string CornerText(const Vector2Int& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}
}  // namespace

bool Grid::Equals(const Grid* other) const {
  if (!other || other->gridPos.size() != gridPos.size()) return false;
  // The order of the rectangles does not matter, but both corners must match exactly.
  return std::all_of(gridPos.begin(), gridPos.end(), [&](const GridPos& a) {
    return std::any_of(other->gridPos.begin(), other->gridPos.end(),
                       [&](const GridPos& b) { return SameRect(a, b); });
  });
}

// One overlapping pair is enough; the other grid need not lie inside this one.
bool Grid::Contains(const Grid* other) const {
  if (!other) return false;
  for (const auto& a : gridPos)
    for (const auto& b : other->gridPos)
      if (Overlap(a, b)) return true;
  return false;
}

bool Grid::IsEmpty() const {
  // Also true for a grid without rectangles, since all_of holds on an empty range.
  return std::all_of(gridPos.begin(), gridPos.end(), [](const GridPos& p) {
    return p.leftUp == Vector2Int{} && p.rightDown == Vector2Int{};
  });
}

std::string Grid::ToString() const {
  std::string text;
  for (const auto& p : gridPos) text += CornerText(p.leftUp) + " " + CornerText(p.rightDown);
  return text;
}

const std::vector<illustratedInfo>* Weaponillustrated::ListOf(WeaponType type) const {
  switch (type) {
    case WeaponType::MainWeapon: return &allMains;
    case WeaponType::SecondWeapon: return &allSeconds;
    case WeaponType::Wingman: return &allWingmans;
    case WeaponType::Flank: return &allFlanks;
    case WeaponType::Engine: return &allEngines;
  }
  // Reached by numbers outside the five slots; GetWeaponInIll turns this null into false.
  return nullptr;
}

bool Weaponillustrated::GetWeaponInIll(std::int32_t weaponId, WeaponType type) const {
  const auto* list = ListOf(type);
  if (!list) return false;
  return std::any_of(list->begin(), list->end(),
                     [&](const illustratedInfo& info) { return info.id == weaponId; });
}

void SkillEffectNeedData::DefaultData() {
  effectTime = 0;
  nowProgress = 0;
  nowLayer = 0;
  alreadyImproveData.clear();
  alreadyImproveRatio.clear();
}
