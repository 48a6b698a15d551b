// The New Year event registry.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "data/config/mission_config.h"
#include "data/config/registry_base.h"

class Manager_Config_NewYearActivity : public Singleton<Manager_Config_NewYearActivity> {
 public:
  std::map<std::int32_t, const InfiniteMissionConfig*> InfiniteActivity;
  std::map<std::int32_t, const NYShopPropsConfig*> ShopProps;
  std::map<std::int32_t, const ActivitiyMissionConfig*> ActivitiyMissions;
  const ::ActivitiesIllustrated* activitiesIllustrated = nullptr;

  const InfiniteMissionConfig* GetIniniteActivity(std::int32_t id) const;
  const NYShopPropsConfig* GetNewYearProp(std::int32_t id) const;
  const ActivitiyMissionConfig* GetNewYearActivityMission(std::int32_t id) const;
  // Load on first request; a request while it loads joins it; the callbacks run when the load
  // ends, also when it produced no record.
  void LoadInfiniteActivity(std::int32_t id, std::function<void()> callback);
  void LoadNYShopProp(std::int32_t id, std::function<void()> callback);
  void LoadNYActivityMission(std::int32_t id, std::function<void()> callback);

  void SetActivityIllustrated(const ::ActivitiesIllustrated* index) {
    activitiesIllustrated = index;
  }
  const ::ActivitiesIllustrated* ActivitiesIllustrated() const { return activitiesIllustrated; }

 private:
  friend class Singleton<Manager_Config_NewYearActivity>;
  Manager_Config_NewYearActivity() = default;

  std::map<std::int32_t, std::vector<config_detail::LoadCallback>> waitingInfinite_, waitingShop_,
      waitingMissions_;
};
