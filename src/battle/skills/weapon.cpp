/*
 * Orders and prints a weapon's attributes and finds the player's equipped pieces. Each look-up
 * asks for the player entity anew and keeps nothing, so a change of equipment shows at the next
 * call. HasWeapon runs through all six, and the skill steps use it to hold back skills bound to a
 * weapon.
 */
#include "battle/skills/weapon.h"

#include <algorithm>
#include <utility>

#include "battle/skills/props_hooks.h"
#include "battle/world/game_entity_helper.h"

std::string Weapon::ToString() const {
  return std::to_string(weaponId) + " - " + nickName + " - " + std::to_string(skillEntities.size());
}

void Weapon::SortMainAttr() {
  // Looks at the first two entries only; a fixed attribute further back stays where it is.
  if (mainAttributes.size() >= 2 && !mainAttributes[0].isFixed && mainAttributes[1].isFixed)
    std::swap(mainAttributes[0], mainAttributes[1]);
}

void Weapon::Sort() {
  auto level = [](const AttributeDetails& a) {
    // Without the hook all levels are equal, and the stable sort then leaves both lists as they
    // were.
    return PropsHooks::attributeLevel ? PropsHooks::attributeLevel(a.attributeType) : 0;
  };
  auto byLevel = [&](const AttributeDetails& a, const AttributeDetails& b) { return level(a) < level(b); };
  std::stable_sort(mainAttributes.begin(), mainAttributes.end(), byLevel);
  std::stable_sort(secondAttributes.begin(), secondAttributes.end(), byLevel);
}

namespace PlayerEquipment {
namespace {
GameEntity* Player() { return GameEntityHelper::Instance().MySelf(); }
}  // namespace

Weapon* MainWeapon() {
  GameEntity* p = Player();
  return p && p->hasMainWeapon() ? p->mainWeapon().mainWeapon : nullptr;
}
Weapon* SecondWeapon() {
  GameEntity* p = Player();
  return p && p->hasSecondWeapon() ? p->secondWeapon().secondWeapon : nullptr;
}
Weapon* Wingman() {
  GameEntity* p = Player();
  return p && p->hasWingman() ? p->wingman().wingman : nullptr;
}
Weapon* SecWingman() {
  GameEntity* p = Player();
  return p && p->hasSecWingman() ? p->secWingman().secWingman : nullptr;
}
Weapon* Flank() {
  GameEntity* p = Player();
  return p && p->hasFlank() ? p->flank().flank : nullptr;
}
Weapon* Engine() {
  GameEntity* p = Player();
  return p && p->hasEngine() ? p->engine().engine : nullptr;
}

bool HasWeapon(std::int32_t weaponId) {
  // Empty slots are skipped. Ids are compared, not instances, so a different weapon object with
  // the same id counts too.
  for (Weapon* w : {MainWeapon(), SecondWeapon(), Wingman(), Flank(), Engine(), SecWingman()})
    if (w && w->weaponId == weaponId) return true;
  return false;
}
}  // namespace PlayerEquipment
