// The New Year event's points and missions.
#include <cmath>

#include "data/config/game_const_data.h"
#include "data/config/manager_config_new_year_activity.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "rules/manager_ui_helper.h"
#include "rules/save_tables.h"

using namespace rules_detail;

namespace {

// Each caller must test the result for null and skip its work, because the missing index is only
// logged here. `what` does nothing but name the asking step in that log line.
const ActivitiesIllustrated* EventIndex(const char* what) {
  const ActivitiesIllustrated* index = Manager_Config_NewYearActivity::Instance().ActivitiesIllustrated();
  if (!index) engine::LogError("Manager_UIHelper: the New Year event index is not loaded (", what, ")");
  return index;
}

// Both windows are read from the record's last in-game date, not from a clock, and the year is not
// compared, so they open again every December. On 22 December `date` is false while `date_` is
// still true; points and mission progress below depend on `date` alone.
void InWindows(PlayerDataHelper& save, bool& date, bool& date_) {
  const engine::DateTime d = save.LastInGameDate();
  date = d.month == 12 && d.day <= 21;
  date_ = d.month == 12 && d.day <= 22;
}

}  // namespace

void Manager_UIHelper::CheckIsInNewYearTime(bool& date, bool& date_) { InWindows(PlayerSave(), date, date_); }

// Owning a prop counts once however many were bought: a count of 3 adds the same `improve` as a
// count of 1. Without the index the bonus stays 0, so EggPointGain still grants the plain amount.
void Manager_UIHelper::GetEggPointImprove(float& improve) {
  improve = 0;
  const ActivitiesIllustrated* index = EventIndex("egg-point bonus");
  if (!index) return;
  const IntIntMap& bought = PlayerSave().NY_ShopProps();
  for (const EggPointImprove& entry : index->allEggPointImproves)
    if (Count(bought, entry.uniqueid) > 0) improve += entry.improve;
}

// Works out the gain without booking it. An unset openCaDanPoint hook counts as a closed event,
// the same gate CheckOneNewYearMission applies.
std::int32_t Manager_UIHelper::EggPointGain(std::int32_t num) {
  if (num <= 0) return 0;
  bool date = false, date_ = false;
  InWindows(PlayerSave(), date, date_);
  if (!queries.openCaDanPoint || !queries.openCaDanPoint() || !date) return 0;
  float improve = 0;
  GetEggPointImprove(improve);
  // Fractions round up in the player's favour: 10 points with a bonus of 0.25 give ceil(12.5) =
  // 13.
  const double add = std::ceil((1.0f + improve) * static_cast<float>(num));
  // The clamp must come before the cast, since converting an out-of-range double to an integer is
  // undefined.
  return std::isfinite(add) ? Clamp32(static_cast<std::int64_t>(std::clamp(add, 0.0, 2147483647.0))) : 0;
}

void Manager_UIHelper::GatherEggPoint(std::int32_t num) {
  if (num < 0) {
    engine::LogError("Manager_UIHelper: a negative egg-point amount (", num, ") is refused");
    return;
  }
  const std::int32_t points = EggPointGain(num);
  // A positive amount that yields nothing, as outside the event, stops here. An amount of 0 goes
  // on, and during the event it can still create missing mission entries at 0.
  if (points <= 0 && num > 0) return;
  PlayerDataHelper& save = PlayerSave();
  save.NY_EggPoint(AddCapped(save.NY_EggPoint(), points));
  // Missions advance by the raised points, not by `num`, and by the full gain even when the total
  // above has reached its cap.
  CheckOneNewYearMission(save, NYMissionType::GainEggPoint, points);
}

void Manager_UIHelper::CheckOneNewYearMission(NYMissionType type, std::int32_t num) {
  CheckOneNewYearMission(PlayerSave(), type, num);
}

void Manager_UIHelper::CheckOneNewYearMission(PlayerDataHelper& save, NYMissionType type, std::int32_t num) {
  bool date = false, date_ = false;
  InWindows(save, date, date_);
  if (!queries.openCaDanPoint || !queries.openCaDanPoint() || !date) return;
  if (num < 0) {
    engine::LogError("Manager_UIHelper: negative New Year mission progress (", num, ") is refused");
    return;
  }
  IntIntMap& progress = save.NY_Missions();
  // The index is looked up only by the cases that need it, so the login and prop-purchase counters
  // still work, without an error, when it is not loaded.
  auto index = [&] { return EventIndex("mission progress"); };
  switch (type) {
    // This counter and number 7 below are raised directly, without the finished-list check that
    // CheckOneMissionFinished makes.
    case NYMissionType::LoginGame: progress[1] = AddCapped(progress[1], num); break;
    case NYMissionType::PlayNormal:
      if (const ActivitiesIllustrated* ill = index()) {
        CheckOneMissionFinished(save, ill->allPlayNomalMission, num);
        CheckOneMissionFinished(save, ill->allPlayMission, num);
      }
      break;
    case NYMissionType::PlayInfinite:
      if (const ActivitiesIllustrated* ill = index()) {
        CheckOneMissionFinished(save, ill->allPlayInfiniteMission, num);
        CheckOneMissionFinished(save, ill->allPlayMission, num);
      }
      break;
    case NYMissionType::GainEggPoint:
      if (const ActivitiesIllustrated* ill = index()) CheckOneMissionFinished(save, ill->allGetEggMission, num);
      break;
    case NYMissionType::FinishMission:
      if (const ActivitiesIllustrated* ill = index()) CheckOneMissionFinished(save, ill->allFinishMMission, num);
      break;
    case NYMissionType::BuyNYProp: progress[7] = AddCapped(progress[7], num); break;
    default: break;
  }
}

// Raises progress only; nothing is marked finished here. An id already in the finished list keeps
// its value, and a missing id starts from 0.
void Manager_UIHelper::CheckOneMissionFinished(PlayerDataHelper& save, const std::vector<std::int32_t>& list,
                                               std::int32_t num) {
  IntIntMap& progress = save.NY_Missions();
  for (std::int32_t id : list)
    if (!Contains(save.NY_HasFinfishMissions(), id)) progress[id] = AddCapped(progress[id], num);
}

void Manager_UIHelper::ResetNewYearDayMission() { ResetNewYearDayMission(PlayerSave()); }

void Manager_UIHelper::ResetNewYearDayMission(PlayerDataHelper& save) {
  const ActivitiesIllustrated* index = EventIndex("daily reset");
  if (!index) return;
  IntIntMap& progress = save.NY_Missions();
  std::vector<std::int32_t>& finished = save.NY_HasFinfishMissions();
  // Both steps are needed to reopen a mission: an id left in the finished list would be skipped by
  // CheckOneMissionFinished. Progress is zeroed only where an entry exists, so the reset adds no
  // keys.
  for (std::int32_t id : index->allDayActivity) {
    if (auto it = progress.find(id); it != progress.end()) it->second = 0;
    std::erase(finished, id);
  }
}

// The value goes to the preference store rather than the player's record, so it needs a current
// engine.
void Manager_UIHelper::SetEggPointImproveProp(std::int32_t num) {
  if (!engine::Engine::TryCurrent()) {
    engine::LogError("Manager_UIHelper: no preference store to write ", GameConstData::NY_TODAY_EGGIMPROVE);
    return;
  }
  engine::Prefs::SetInt(GameConstData::NY_TODAY_EGGIMPROVE, num);
  engine::Prefs::Save();
}

std::int32_t Manager_UIHelper::GetPropPrice(const NYShopPropsConfig* prop) {
  if (!prop) {
    engine::LogError("Manager_UIHelper: event prop price without a prop");
    return 0;
  }
  // The first purchase costs `price`; once the record counts at least one of this prop,
  // `discountPirce` applies. The event window is not consulted.
  return Count(PlayerSave().NY_ShopProps(), prop->uniqueID) > 0 ? prop->discountPirce : prop->price;
}
