// The battle registry: battle maps, their waves and their weapon tables.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/config/battle_config.h"
#include "data/config/registry_base.h"

class Manager_Config_Battle : public Singleton<Manager_Config_Battle> {
 public:
  std::map<std::int32_t, const BattleConfig*> Battles;
  std::map<std::int32_t, const BattleWaveConfig*> Waves;
  std::map<std::int32_t, const BattleWeaponConfigs*> BattleWeapons;
  std::vector<std::int32_t> ReleaseBattles, ReleaseBattlesCache, ReleaseWaves,
      ReleaseWavesCache, ReleaseBw, ReleaseBwCache;

  const BattleConfig* GetBattle(std::int32_t id) const;
  const BattleWaveConfig* GetWave(std::int32_t id) const;
  const BattleWeaponConfigs* GetBattleWeapons(std::int32_t id) const;

  // Registers a battle that the map director loaded: its waves (loading their flights with the
  // release flag) and, except for the endless map 999, its weapon table.
  void AddBattle(const BattleConfig* battle);
  void AddWave(const BattleWaveConfig* wave);
  // Loads "BattleWeapons_" + id unless it is known; a failed load may be requested again.
  void LoadBattleWeapons(std::int32_t id);
  // Moves the release lists like the flight and bullet registries; releases nothing.
  void Cache(bool all);

  static constexpr std::int32_t kEndlessBattle = 999;

 private:
  friend class Singleton<Manager_Config_Battle>;
  Manager_Config_Battle() = default;

  std::map<std::int32_t, std::vector<config_detail::LoadCallback>> waiting_;
};
