// The achievement and mission registry, with their indexes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "data/config/mission_config.h"
#include "data/config/registry_base.h"

class Manager_Config_Achievements : public Singleton<Manager_Config_Achievements> {
 public:
  std::map<std::int32_t, const AchievementConfig*> Achievements;
  std::map<std::int32_t, const MissionConfig*> Missions;
  const AchievementIllustrated* acillustrated = nullptr;
  const Missionillustrated* missionIll = nullptr;

  const AchievementConfig* GetAchievement(std::int32_t id) const;
  // Loads on first request; a request while it loads joins it; the callbacks run when the load
  // ends, also when it produced no record.
  void LoadAchievement(std::int32_t id, std::function<void()> callback);
  // Mission ids of 100000 or more (save keys, mission id x 100 + n) fold to id / 100.
  const MissionConfig* GetMission(std::int32_t id) const;
  void LoadMission(std::int32_t id, std::function<void()> callback);
  static std::int32_t FoldMissionId(std::int32_t id) { return id >= 100000 ? id / 100 : id; }

  void SetAchievementIllustrated(const AchievementIllustrated* index) { acillustrated = index; }
  const AchievementIllustrated* Acillustrated() const { return acillustrated; }
  void SetMissionIll(const Missionillustrated* index) { missionIll = index; }
  const Missionillustrated* MissionIll() const { return missionIll; }

 private:
  friend class Singleton<Manager_Config_Achievements>;
  Manager_Config_Achievements() = default;

  std::map<std::int32_t, std::vector<config_detail::LoadCallback>> waitingAchievements_;
  std::map<std::int32_t, std::vector<config_detail::LoadCallback>> waitingMissions_;
};
