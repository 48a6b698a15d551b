// Achievement completion and its tips, and the daily missions.
#include <memory>

#include "data/config/flight_config.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_flight.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "rules/save_tables.h"

using namespace rules_detail;

namespace {

constexpr const char* kRoutineKey = "GameManager";

// Drops from the pool every key that the day's missions hold.
void UpkeepPool(std::vector<std::int32_t>& pool, PlayerDataHelper& save) {
  const IntIntMap& day = save.Mission();
  std::erase_if(pool, [&](std::int32_t key) { return day.contains(key); });
}

// A pool key carries its mission id in key / 100, so 100203 belongs to mission 1002. The search
// runs from the back of the pool, and the key found is removed from it. Returns -1 when no free
// key is left for the id.
std::int32_t TakeKillKey(std::vector<std::int32_t>& pool, PlayerDataHelper& save, std::int32_t id) {
  UpkeepPool(pool, save);
  for (auto it = pool.rbegin(); it != pool.rend(); ++it) {
    if (*it / 100 != id) continue;
    // Copied before the erase, which invalidates the iterator.
    const std::int32_t key = *it;
    pool.erase(std::find(pool.begin(), pool.end(), key));
    return key;
  }
  return -1;
}

// Here `id` is a whole pool key, as stored in MissionSupport, not the shorter mission id that
// TakeKillKey expects. The cleanup runs before the push, so the returned key itself is not
// filtered until the next take or release.
void ReleaseKillKey(std::vector<std::int32_t>& pool, PlayerDataHelper& save, std::int32_t id) {
  UpkeepPool(pool, save);
  pool.push_back(id);
}

}  // namespace

// ---- achievements and the tip queue ----

void Manager_UIHelper::CheckAchievement(std::int32_t id) { CheckAchievement(PlayerSave(), id); }

void Manager_UIHelper::CheckAchievement(PlayerDataHelper& save, std::int32_t id) {
  // An id in either list is already finished; going on would queue its tip and list its award
  // twice.
  if (Contains(save.HasGetAwardAcms(), id) || Contains(save.NotGetAwardAcms(), id)) return;
  Manager_Config_Achievements& registry = Manager_Config_Achievements::Instance();
  const AchievementConfig* cfg = registry.GetAchievement(id);
  if (!cfg) {
    // The check is repeated once the config has arrived. The callback tests the registry first,
    // because calling CheckAchievement after a failed load would only start another load. It
    // captures the id alone and works on the player's record at that time.
    registry.LoadAchievement(id, [id] {
      if (!Manager_Config_Achievements::Instance().GetAchievement(id)) {
        engine::LogError("Manager_UIHelper: achievement config ", id, " could not be loaded");
        return;
      }
      Manager_UIHelper::Instance().CheckAchievement(PlayerSave(), id);
    });
    return;
  }
  if (Count(save.Achievements(), id) < cfg->needNum) return;
  FinishAchievement(cfg);
  // Listed even when FinishAchievement shows no tip because the daily missions are still locked,
  // so the award remains claimable.
  save.NotGetAwardAcms().push_back(id);
}

void Manager_UIHelper::FinishAchievement(const AchievementConfig* cfg) {
  if (!cfg || !PlayerSave().HasUnlockDayMission()) return;
  show.push_back(cfg);
  // acTip stays set while tips are being worked through, so only the first one starts a routine
  // here. If two achievements finish together, the second waits in `show` until ShowAchievementA
  // reaches it.
  if (!acTip && show.front()) acTip = RuntimeUtilities::Coroutine::Run(kRoutineKey, ShowAchievement(show.front()));
}

// Shows one tip and gives its form three seconds to open. The callback and the routine share
// `state` through a shared pointer, since the callback may run after the routine has ended.
// Waiting becomes Shown when the form opens, or Dropped when the time runs out; whichever comes
// first settles which side removes the tip from the queue.
engine::Routine Manager_UIHelper::ShowAchievement(const AchievementConfig* ac) {
  enum class Tip { Waiting, Shown, Dropped };
  auto state = std::make_shared<Tip>(Tip::Waiting);
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_AchievementTip, UIFormShowMode::Tip, UIRoot::Up(),
                                          [ac, state] {
                                            // A late form must not reach the pop below, which
                                            // would remove the tip that has since moved to the
                                            // front.
                                            if (*state == Tip::Dropped) {
                                              engine::LogWarning("Manager_UIHelper: achievement tip ", ac->uniqueId,
                                                                 " opened after it was dropped");
                                              return;
                                            }
                                            *state = Tip::Shown;
                                            ManagerUIMessages::Instance().SendMessage_AchievementTip(ac);
                                            std::deque<const AchievementConfig*>& queue = Instance().show;
                                            if (!queue.empty()) queue.pop_front();
                                          });
  co_await RuntimeUtilities::WaitFor::Second_3;
  // Once shown, the tip is already off the queue, and moving on is left to ShowAchievementA.
  if (*state != Tip::Waiting) co_return;
  // The form never opened: its animation event will not come, so this tip makes way.
  *state = Tip::Dropped;
  engine::LogError("Manager_UIHelper: the achievement tip form did not open; tip ", ac->uniqueId, " dropped");
  Manager_UIHelper& helper = Instance();
  if (!helper.show.empty() && helper.show.front() == ac) helper.show.pop_front();
  helper.ShowAchievementA();
}

void Manager_UIHelper::ShowAchievementA() {
  if (show.empty()) {
    // An empty handle lets FinishAchievement start the next tip; left set, later tips would only
    // pile up in the queue.
    acTip.reset();
    return;
  }
  acTip = RuntimeUtilities::Coroutine::Run(kRoutineKey, ShowAchievement(show.front()));
}

// ---- daily missions ----

std::vector<std::int32_t> Manager_UIHelper::GetMissionType() {
  const Missionillustrated* index = Manager_Config_Achievements::Instance().MissionIll();
  if (!index) {
    engine::LogError("Manager_UIHelper: the mission index is not loaded");
    return {};
  }
  // The kind is drawn first, so the five kinds are equally likely however many missions each list
  // holds.
  switch (RuntimeUtilities::Random::GetRandomInclusive(1, 5)) {
    case 1: return index->allKills;
    case 2: return index->allPoints;
    case 3: return index->allPlays;
    case 4: return index->allSpecialWP;
    default: return index->allGainWP;
  }
}

EnemyType Manager_UIHelper::GetMissionType(std::int32_t id) {
  if (id == 1002) return EnemyType::Elite;
  if (id == 1003) return EnemyType::Boss;
  return EnemyType::Trash;
}

std::int32_t Manager_UIHelper::GetOneKillMissionID(std::int32_t id) { return TakeKillKey(killMissionID, PlayerSave(), id); }

void Manager_UIHelper::ReleaseOneKillMissionID(std::int32_t id) { ReleaseKillKey(killMissionID, PlayerSave(), id); }

// The mission index must be loaded, as it is dereferenced unchecked; InitDayMission tests it
// first. Every rejected draw uses up one of the MaxMissionDraws attempts, which bounds the loop
// when few missions qualify.
bool Manager_UIHelper::DrawOneMission(PlayerDataHelper& save) {
  const Missionillustrated& index = *Manager_Config_Achievements::Instance().MissionIll();
  const Flightillustrated* flights = Manager_Config_Flight::Instance().Flightillustrated();
  IntIntMap& day = save.Mission();
  for (std::int32_t draw = 0; draw < MaxMissionDraws; ++draw) {
    const std::vector<std::int32_t> kind = GetMissionType();
    if (kind.empty()) continue;
    const std::int32_t id =
        kind[static_cast<std::size_t>(RuntimeUtilities::Random::GetRandomInclusive(0, static_cast<int>(kind.size()) - 1))];
    if (Contains(index.allKills, id)) {
      allFlights.clear();
      const EnemyType wanted = GetMissionType(id);
      // A kill mission only targets enemies the player has met. Without the flight index
      // EnemyTypeIn calls each of them Trash, so elite and boss missions find no target.
      for (const auto& [flight, times] : save.HasMeetEnemies())
        if (EnemyTypeIn(flights, flight) == wanted) allFlights.push_back(flight);
      if (allFlights.empty()) continue;
      const std::int32_t target = allFlights[static_cast<std::size_t>(
          RuntimeUtilities::Random::GetRandomInclusive(0, static_cast<int>(allFlights.size()) - 1))];
      // Taken only after a target is certain, so a rejected draw does not use up a pool key.
      const std::int32_t key = TakeKillKey(killMissionID, save, id);
      if (key < 0) continue;
      day.set(key, 0);
      // Remembers the target, and lets the next InitDayMission find the key to give back to the
      // pool.
      save.MissionSupport().set(key, target);
      return true;
    }
    if (Contains(index.allPoints, id) && !save.HasUnlockNolimtMode()) continue;
    // The same id cannot be held twice in a day. Kill missions avoid this differently: each takes
    // its own key, so one kill id can appear more than once.
    if (day.contains(id)) continue;
    day.set(id, 0);
    return true;
  }
  return false;
}

void Manager_UIHelper::InitDayMission() { InitDayMission(PlayerSave()); }

void Manager_UIHelper::InitDayMission(PlayerDataHelper& save) {
  Manager_Config_Achievements& registry = Manager_Config_Achievements::Instance();
  if (!registry.MissionIll()) {
    engine::LogError("Manager_UIHelper: the mission index is not loaded; the day's missions are kept");
    return;
  }
  // Must be emptied before the keys are released: each release drops from the pool the keys the
  // day still holds, and would remove those returned just before it.
  save.Mission().clear();
  for (const auto& [key, target] : save.MissionSupport()) ReleaseKillKey(killMissionID, save, key);
  save.MissionSupport().clear();
  for (int n = 0; n < 4; ++n) DrawOneMission(save);
  if (save.Mission().size() < 4)
    engine::LogError("Manager_UIHelper: no usable mission within ", MaxMissionDraws, " draws; the day keeps ",
                     save.Mission().size(), " missions");
  std::vector<std::int32_t> keys;
  for (const auto& [key, progress] : save.Mission()) keys.push_back(key);
  for (std::int32_t key : keys) registry.LoadMission(key, nullptr);
  save.SaveData();
}

void Manager_UIHelper::CheckGainWeaponMission(const Weapon* weapon) {
  if (!weapon) {
    engine::LogError("Manager_UIHelper: weapon mission count without a weapon");
    return;
  }
  CheckGainWeaponMission(FactsOf(weapon).quality);
}

void Manager_UIHelper::CheckGainWeaponMission(WeaponQuality quality) {
  Manager_Config_Achievements& registry = Manager_Config_Achievements::Instance();
  const Missionillustrated* index = registry.MissionIll();
  if (!index) {
    engine::LogError("Manager_UIHelper: the mission index is not loaded; the weapon gain is not counted");
    return;
  }
  IntIntMap& day = PlayerSave().Mission();
  // The matching keys are gathered first and raised at the end, so the map is not written while it
  // is being walked. A progress of -1 takes a mission out of the counting.
  missions.clear();
  for (const auto& [key, progress] : day)
    if (progress != -1 && Contains(index->allGainWP, key)) missions.push_back(key);
  // Missions in allSpecialWP count only for qualities above Blue, and only when the quality equals
  // the mission's targetQuality.
  if (quality > WeaponQuality::Blue) {
    for (const auto& [key, progress] : day) {
      if (progress == -1 || !Contains(index->allSpecialWP, key)) continue;
      if (const MissionConfig* cfg = registry.GetMission(key)) {
        if (cfg->targetQuality == quality) missions.push_back(key);
        continue;
      }
      // Counted once its config is there.
      registry.LoadMission(key, [id = key, quality] {
        const MissionConfig* cfg = Manager_Config_Achievements::Instance().GetMission(id);
        if (!cfg) {
          engine::LogError("Manager_UIHelper: mission config ", id, " could not be loaded; weapon gain not counted");
          return;
        }
        if (cfg->targetQuality != quality) return;
        PlayerDataHelper& save = PlayerSave();
        // Looked up again, because the day may have been redrawn or the mission set to -1 while
        // the config was loading.
        auto it = save.Mission().find(id);
        if (it == save.Mission().end() || it->second == -1) return;
        it->second = AddCapped(it->second, 1);
        save.SaveData();
      });
    }
  }
  for (std::int32_t key : missions) day[key] = AddCapped(day[key], 1);
}

bool Manager_UIHelper::CheckMissionAchievementCanGet() {
  PlayerDataHelper& save = PlayerSave();
  if (!save.HasUnlockDayMission()) return false;
  if (!save.NotGetAwardAcms().empty()) return true;
  Manager_Config_Achievements& registry = Manager_Config_Achievements::Instance();
  for (const auto& [key, progress] : save.Mission()) {
    if (progress == -1) continue;
    const MissionConfig* cfg = registry.GetMission(key);
    if (!cfg) {
      // Starts the load and ends this call with false; a later call can use the config.
      registry.LoadMission(key, nullptr);
      return false;
    }
    if (progress >= cfg->needNum) return true;
  }
  return false;
}
