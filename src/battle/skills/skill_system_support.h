// Shared pieces of the skill systems.
#pragma once

#include <vector>

#include "battle/skills/manager_skill.h"
#include "battle/skills/weapon.h"
#include "framework/core/collection_pools.h"

namespace SkillSystemSupport {

inline GameEntity* CreatorOf(GameEntity* skill) {
  return skill && skill->hasSkillCreator() ? skill->skillCreator().gameEntity.get() : nullptr;
}

// Not bound to a weapon, or the player still holds the weapon.
inline bool WeaponHeld(GameEntity* skill) {
  return !skill->hasSkillFromWeapon() || PlayerEquipment::HasWeapon(skill->skillFromWeapon().weaponID);
}

// The skills of one creator (the skill itself included), listed on first need in a pooled list.
class SameCreatorSkills {
 public:
  explicit SameCreatorSkills(GameEntity* creator) : creator_(creator) {}
  ~SameCreatorSkills() {
    if (filled_) Queue_EntityListHelper::Instance().RecycleEntityList(std::move(list_));
  }
  SameCreatorSkills(const SameCreatorSkills&) = delete;
  SameCreatorSkills& operator=(const SameCreatorSkills&) = delete;

  std::vector<GameEntity*>& Get() {
    if (!filled_) {
      list_ = Queue_EntityListHelper::Instance().GetEntityList();
      const auto& found = Manager_Skill::Instance().GetCreatorSkills(creator_);
      list_.assign(found.begin(), found.end());
      filled_ = true;
    }
    return list_;
  }

  // Calls `f` with each listed skill of id `id`.
  template <typename F>
  void ForEachWithId(int id, F f) {
    for (GameEntity* skill : Get())
      if (skill->hasUnique() && skill->unique().id == id) f(skill);
  }

  static bool HasId(const std::vector<int>& ids, GameEntity* skill) {
    if (!skill->hasUnique()) return false;
    for (int id : ids)
      if (id == skill->unique().id) return true;
    return false;
  }

 private:
  GameEntity* creator_;
  std::vector<GameEntity*> list_;
  bool filled_ = false;
};

}  // namespace SkillSystemSupport
