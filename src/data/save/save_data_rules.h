// The shared meta-game rules that the save record's properties and its daily reset call: the
// missions, achievements, standings, New Year event, hall shop and crystal store rules and the
// war-supply roll. The rules layer installs its own implementation with
// PlayerDataHelper::SetRules; until then the defaults below run.
#pragma once

#include <cstdint>
#include <vector>

#include "data/config/config_enums.h"

class PlayerDataHelper;

class SaveDataRules {
 public:
  virtual ~SaveDataRules() = default;

  // Capacity of the idle crystal store. Default: 0.
  virtual std::int32_t TakeMax(PlayerDataHelper& save);
  // Rebuilds the hall shop's candidates and fills an empty OutProps. Default: nothing.
  virtual void InitOutGameProps(PlayerDataHelper& save) {}
  // Draws today's missions into Mission and MissionSupport. Default: nothing.
  virtual void InitDayMission(PlayerDataHelper& save) {}
  // Starts the crystal store's countdown routine under the routine key "GameManager".
  // Default: nothing.
  virtual void CrystalCountDown(PlayerDataHelper& save) {}
  // Marks the achievement finished once its progress reaches its need. Default: nothing.
  virtual void CheckAchievement(PlayerDataHelper& save, std::int32_t id) {}
  // Adds to the standing of that type of the pilot of the player's flight. Default: nothing.
  virtual void CheckOneStandings(PlayerDataHelper& save, StandingsType type, std::int32_t num,
                                 std::int64_t bigNum) {}
  // Advances the New Year missions of that kind. Default: nothing.
  virtual void CheckOneNewYearMission(PlayerDataHelper& save, NYMissionType type, std::int32_t num) {}
  // Writes the day's egg-point improvement (preference "EggPointImprove"). Default: nothing.
  virtual void SetEggPointImproveProp(std::int32_t num) {}
  // Every day mission of the event: progress 0 where present in NY_Missions, removed from
  // NY_HasFinfishMissions. Default: done on the record with the event index.
  virtual void ResetNewYearDayMission(PlayerDataHelper& save);
  // Every entry of DayLockPropsState -> 0. Default: done on the record.
  virtual void ResetDayLockProp(PlayerDataHelper& save);
  // Rolls `count` war-supply offers anew (the old ones cleared) and answers their keys in the
  // offer's order. Default: the keys of the current offer.
  virtual std::vector<std::int32_t> RandomForWarSupply(PlayerDataHelper& save, std::int32_t count);
};
