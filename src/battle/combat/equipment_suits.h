// What the weapon-set check of the weapon registry reads and changes in the battle world.
#pragma once

#include "data/config/manager_config_weapon.h"

class EquipSuitHost : public ISuitEquipHost {
 public:
  std::vector<std::int32_t> EquippedWeaponIds() override;
  std::vector<std::int32_t>* SuitRecord(int setIndex) override;
  std::vector<std::int32_t>& AddSuitRecord(int setIndex) override;
  void RemoveSuitRecord(int setIndex) override;
  void CreatePlayerSkill(std::int32_t skillId) override;
  void DeletePlayerSkill(std::int32_t skillId) override;

  // The one host, installed by the flight manager.
  static EquipSuitHost& Shared();
};
