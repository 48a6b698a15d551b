#include "battle/skills/weapon.h"

#include "battle/world/game_entity_helper.h"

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
  for (Weapon* w : {MainWeapon(), SecondWeapon(), Wingman(), Flank(), Engine(), SecWingman()})
    if (w && w->weaponId == weaponId) return true;
  return false;
}
}  // namespace PlayerEquipment
