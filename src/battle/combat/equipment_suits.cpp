/*
 * Answers the weapon-set check's questions about the battle world: which weapons the player wears,
 * which sets are on record, and which skills come and go with a set. The records live in the
 * shared game data under their set index, with lists borrowed from ListPool when a record is added
 * and handed back when it is removed.
 */
#include "battle/combat/equipment_suits.h"

#include "battle/skills/manager_skill.h"
#include "battle/skills/weapon.h"
#include "battle/world/game_entity_helper.h"
#include "framework/core/collection_pools.h"

namespace {
std::map<int, std::vector<int>>& Records() { return GameEntityHelper::Instance().GetGameData()->suitsEffectsRecord; }
}  // namespace

EquipSuitHost& EquipSuitHost::Shared() {
  static EquipSuitHost host;
  return host;
}

std::vector<std::int32_t> EquipSuitHost::EquippedWeaponIds() {
  std::vector<std::int32_t> ids;
  for (Weapon* w : {PlayerEquipment::MainWeapon(), PlayerEquipment::SecondWeapon(), PlayerEquipment::Wingman(),
                    PlayerEquipment::Flank(), PlayerEquipment::Engine(), PlayerEquipment::SecWingman()})
    if (w) ids.push_back(w->weaponId);
  return ids;
}

// Null when the set has no record; otherwise a pointer into the map, good until that record is
// removed.
std::vector<std::int32_t>* EquipSuitHost::SuitRecord(int setIndex) {
  auto it = Records().find(setIndex);
  return it == Records().end() ? nullptr : &it->second;
}

std::vector<std::int32_t>& EquipSuitHost::AddSuitRecord(int setIndex) {
  return Records().emplace(setIndex, ListPool::Instance().GetIntList()).first->second;
}

void EquipSuitHost::RemoveSuitRecord(int setIndex) {
  auto it = Records().find(setIndex);
  if (it == Records().end()) return;
  ListPool::Instance().RecycleIntList(std::move(it->second));
  Records().erase(it);
}

void EquipSuitHost::CreatePlayerSkill(std::int32_t skillId) {
  if (GameEntity* player = GameEntityHelper::Instance().MySelf())
    Manager_SkillCreator::Instance().CreateSkillEntity(skillId, player, false, false, false, 0);
}

void EquipSuitHost::DeletePlayerSkill(std::int32_t skillId) {
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  if (!player) return;
  for (GameEntity* s : Manager_Skill::Instance().GetCreatorSkills(player)) {
    // Entities already marked are passed over and one is marked per call, so two live copies of a
    // skill take two calls.
    if (s->unique().id != skillId || s->isIsDelete()) continue;
    s->isIsDelete(true);
    return;
  }
}
