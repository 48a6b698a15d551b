// A rolled run weapon and its attributes, and the look-ups of the player's equipped pieces that
// the skill filters need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/world/world_types.h"
#include "data/config/config_enums.h"

class AttributeDetails {
 public:
  AttributeType attributeType = AttributeType::InvalidType;
  float attributeNum = 0;
  bool isFixed = false;
};

class Weapon {
 public:
  std::int32_t weaponId = 0;
  std::string nickName;
  WeaponQuality quality = WeaponQuality::White;
  std::int32_t price = 0;
  std::int32_t grade = 0;
  std::vector<AttributeDetails> mainAttributes;
  std::vector<AttributeDetails> secondAttributes;
  // Skill entities made for this weapon instance while it was equipped; they stay with it.
  std::vector<GameEntityRef> skillEntities;

  // "{weaponId} - {nickName} - {number of skill entities}".
  std::string ToString() const;
  // A non-fixed first main attribute before a fixed second one swaps with it; nothing else moves.
  void SortMainAttr();
  // Both lists by ascending attribute level, stably.
  void Sort();
};

// The player's equipment as the skill layer reads it (the player is the context's IsMyself
// entity). Null or 0 while the piece is empty or the player does not exist.
namespace PlayerEquipment {
Weapon* MainWeapon();
Weapon* SecondWeapon();
Weapon* Wingman();
Weapon* SecWingman();
Weapon* Flank();
Weapon* Engine();
// Whether any equipped piece has the weapon id (main, second, wingman, flank, engine, second
// wingman).
bool HasWeapon(std::int32_t weaponId);
}  // namespace PlayerEquipment
