// The four weapon lists: the warehouse, the run's backpack, the recent arrivals and the equipped.
#include <algorithm>

#include "battle/skills/manager_props.h"
#include "battle/skills/props_lists.h"
#include "battle/skills/props_hooks.h"
#include "battle/world/game_entity_helper.h"

namespace {
// Takes out the first match only and leaves the list alone when the weapon is not in it. The
// weapon itself is not released.
void Erase(std::vector<Weapon*>& list, Weapon* weapon) {
  auto it = std::find(list.begin(), list.end(), weapon);
  if (it != list.end()) list.erase(it);
}
using PropsLists::Holds;
}  // namespace

void ManagerProps::CollectOneWeapon(Weapon* weapon) { AllCollect.push_back(weapon); }
void ManagerProps::RemoveOneWeapon(Weapon* weapon) { Erase(AllCollect, weapon); }
void ManagerProps::ResetAllList(std::vector<Weapon*> list) { AllCollect = std::move(list); }

// Collected takes the weapon without a duplicate check, while CollectTemp lists it once however
// often it is picked up.
void ManagerProps::CollectOneWeaponInGame(Weapon* weapon) {
  if (!weapon) return;
  Collected.push_back(weapon);
  if (!Holds(CollectTemp, weapon)) CollectTemp.push_back(weapon);
  weapons.erase(weapon);
}

void ManagerProps::RemoveOneWeaponInGame(Weapon* weapon) { Erase(Collected, weapon); }
void ManagerProps::ResetCollected(std::vector<Weapon*> list) { Collected = std::move(list); }
void ManagerProps::EquipOneWeapon(Weapon* weapon) { Equiped.push_back(weapon); }
void ManagerProps::UnequipOneWeapon(Weapon* weapon) { Erase(Equiped, weapon); }

// An equipped weapon counts as collected, since it may be in Equiped alone.
bool ManagerProps::IsInCollected(Weapon* weapon) const { return Holds(Collected, weapon) || Holds(Equiped, weapon); }

Weapon* ManagerProps::GetOneWeapon(int id) {
  for (Weapon* w : AllCollect)
    if (w->weaponId == id) return w;
  return nullptr;
}

int ManagerProps::CollectedToPatch() {
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  // Asked anew on each call, because the equip hook may change the player's second wingman between
  // two weapons.
  auto secWingman = [player] { return player && player->hasSecWingman() ? player->secWingman().secWingman : nullptr; };
  // The unequip moves each weapon from Equiped to Collected, so walk a copy.
  const std::vector<Weapon*> equipped = Equiped;
  for (auto it = equipped.rbegin(); it != equipped.rend(); ++it) {
    Weapon* w = *it;
    if (PropsHooks::equipOneWeapon) PropsHooks::equipOneWeapon(w, false, true, w == secWingman());
    if (!Holds(Collected, w)) Collected.push_back(w);  // back in the backpack even without the equip hook
  }
  Equiped.clear();
  // Catches a second wingman that is still set after the loop, for instance one that was not in
  // Equiped.
  if (Weapon* w = secWingman(); w && PropsHooks::equipOneWeapon) {
    PropsHooks::equipOneWeapon(w, false, true, true);
    Equiped.clear();
  }
  // Counted after the unequipping and before the release, so the result covers the backpack and
  // the weapons that were equipped, but not those only in AllCollect.
  const int n = static_cast<int>(Collected.size());
  ReleaseCollected();
  for (Weapon* w : AllCollect) ReleaseWeapon(w);
  AllCollect.clear();
  return n;
}

// CollectTemp is emptied as well, because it may point to weapons released here.
void ManagerProps::ReleaseCollected() {
  for (Weapon* w : Collected) ReleaseWeapon(w);
  Collected.clear();
  CollectTemp.clear();
}
