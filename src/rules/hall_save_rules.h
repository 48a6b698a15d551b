// The save record's rule hooks filled with the hall rules of Manager_UIHelper.
#pragma once

#include "data/save/save_data_rules.h"

class HallSaveRules : public SaveDataRules {
 public:
  std::int32_t TakeMax(PlayerDataHelper& save) override;
  void InitOutGameProps(PlayerDataHelper& save) override;
  void InitDayMission(PlayerDataHelper& save) override;
  // Starts the crystal store's fill (one at most) once the store is unlocked.
  void CrystalCountDown(PlayerDataHelper& save) override;
  void CheckAchievement(PlayerDataHelper& save, std::int32_t id) override;
  void CheckOneStandings(PlayerDataHelper& save, StandingsType type, std::int32_t num, std::int64_t bigNum) override;
  void CheckOneNewYearMission(PlayerDataHelper& save, NYMissionType type, std::int32_t num) override;
  void SetEggPointImproveProp(std::int32_t num) override;
  void ResetNewYearDayMission(PlayerDataHelper& save) override;
  void ResetDayLockProp(PlayerDataHelper& save) override;
  // The unsold offers go back to the weapon pool before the new roll.
  std::vector<std::int32_t> RandomForWarSupply(PlayerDataHelper& save, std::int32_t count) override;
};

// Installs the hall rules as the rules of the player's save record (SaveData). Runs once at
// start-up, before the record is loaded.
void InstallHallRules();
