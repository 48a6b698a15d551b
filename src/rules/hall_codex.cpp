// Codex awards, the hall's red dots and its popup queues.
#include <cmath>

#include "data/config/flight_config.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_skill.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/core/runtime_utilities.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/driver_level_cost.h"
#include "rules/manager_ui_helper.h"
#include "rules/save_tables.h"

using namespace rules_detail;

namespace {

bool HasFlight(const std::vector<const FlightConfig*>& list, std::int32_t id) {
  return std::any_of(list.begin(), list.end(), [id](const FlightConfig* f) { return f && f->uniqueId == id; });
}

// `what` only labels the log line. Each caller must handle a null result with its own fallback.
const Flightillustrated* FlightIndex(const char* what) {
  const Flightillustrated* index = Manager_Config_Flight::Instance().Flightillustrated();
  if (!index) engine::LogError("Manager_UIHelper: the flight index is not loaded (", what, ")");
  return index;
}

}  // namespace

// ---- weapon codex ----

std::int32_t Manager_UIHelper::WeaponTierNeed(std::int32_t tier) {
  switch (tier) {
    case 1: return 1;
    case 2: return 5;
    case 3: return 20;
    case 4: return 50;
    case 5: return 100;
    default: return 0;
  }
}

void Manager_UIHelper::CheckWeaponIll(std::int32_t weaponId) {
  PlayerDataHelper& save = PlayerSave();
  CheckOneStandingsOfSave(save, StandingsType::GainWeapons, 1, 0);
  IntIntMap& gathered = save.GatherWeapons();
  gathered.set(weaponId, AddCapped(Count(gathered, weaponId), 1));
  save.WeaponAwardLevel().insert(weaponId, 1);
}

bool Manager_UIHelper::WeaponAwardCanGet(std::int32_t id) {
  PlayerDataHelper& save = PlayerSave();
  // Tier 6 (all taken) and tiers outside 1 ... 5 never count.
  const std::int32_t need = WeaponTierNeed(Count(save.WeaponAwardLevel(), id));
  // Without the need > 0 test, the 0 returned for tier 6 would be met by an empty count. At tier 3
  // the need is 20, so 19 gathered weapons fail and 20 pass.
  return need > 0 && Count(save.GatherWeapons(), id) >= need;
}

void Manager_UIHelper::OnReceive_GetAward(std::int32_t id, engine::Transform* item) {
  engine::Transform* canGet = item ? item->Find("CanGet") : nullptr;
  if (!canGet) {
    engine::LogError("Manager_UIHelper: codex cell ", item ? item->gameObject()->path() : std::string("(none)"),
                     " has no child CanGet");
    return;
  }
  // Set with either result, so a cell whose award is no longer claimable loses its mark again.
  canGet->gameObject()->SetActive(WeaponAwardCanGet(id));
}

bool Manager_UIHelper::CheckWeaponHasCanGet() {
  for (const auto& entry : PlayerSave().WeaponAwardLevel())
    if (WeaponAwardCanGet(entry.first)) return true;
  return false;
}

// ---- monster codex ----

std::int32_t Manager_UIHelper::GetMonsterIllTime(std::int32_t id) {
  // The result is the number of awards a monster has in total. 9999 stands for no known limit: the
  // index is not loaded, or the id is in neither list.
  const Flightillustrated* index = FlightIndex("monster award count");
  if (!index) return 9999;
  if (Contains(index->twoDesc, id)) return 3;
  if (Contains(index->threeDesc, id)) return 4;
  return 9999;
}

// Bosses are looked up before elites, so an id in both lists is a Boss. A null index or an
// unlisted id gives Trash.
EnemyType Manager_UIHelper::EnemyTypeIn(const Flightillustrated* index, std::int32_t id) {
  if (!index) return EnemyType::Trash;
  if (HasFlight(index->allBoss, id)) return EnemyType::Boss;
  if (HasFlight(index->allElites, id)) return EnemyType::Elite;
  return EnemyType::Trash;
}

EnemyType Manager_UIHelper::GetEnemyType(std::int32_t id) { return EnemyTypeIn(FlightIndex("monster kind"), id); }

bool Manager_UIHelper::CheckMonstersHasCanGet() {
  const Flightillustrated* index = FlightIndex("monster awards");
  if (!index) return false;
  PlayerDataHelper& save = PlayerSave();
  for (const auto& [id, met] : save.HasMeetEnemies()) {
    const std::int32_t taken = Count(save.MonsterIllAwardTimes(), id);
    if (taken >= GetMonsterIllTime(id)) continue;
    const EnemyType kind = EnemyTypeIn(index, id);
    bool claimable = false;
    if (taken == 0) {
      // The first award depends on encounters alone: 10 for Trash, 1 for Elite and Boss.
      claimable = met >= (kind == EnemyType::Trash ? 10 : 1);
    } else if (taken > 0) {
      const auto need = GameConstData::EnemyNeedKill.find(kind);
      // Later awards depend on kills, and the threshold grows with the awards already taken: with
      // a need value of 5 and 2 awards taken, 2 * 50 / 5 = 20 kills are required. The need->second
      // > 0 test comes first to keep the division from hitting zero, and a kind absent from the
      // table is never claimable.
      claimable = need != GameConstData::EnemyNeedKill.end() && need->second > 0 &&
                  Count(save.KillRecord(), id) >= (static_cast<std::int64_t>(taken) * 50) / need->second;
    }
    if (claimable) {
      engine::LogDebug("可领取: ", id);
      return true;
    }
  }
  return false;
}

// ---- skill tree and pilots ----

bool Manager_UIHelper::InitTree(std::int32_t id) {
  std::set<std::int32_t> visited;
  return InitTree(id, visited);
}

// Depth-first search for a node that can be levelled up. Children are searched even when their
// parent has no level yet. `visited` ends cycles and keeps shared children from being examined
// twice; answering false for a node seen before loses nothing, because a true result would already
// have ended the whole search.
bool Manager_UIHelper::InitTree(std::int32_t id, std::set<std::int32_t>& visited) {
  if (!visited.insert(id).second) return false;
  const SkillStateConfig* node = Manager_Config_Skill::Instance().GetSkillState(id);
  if (!node) return false;
  PlayerDataHelper& save = PlayerSave();
  // A node without effect data has one level; otherwise the first effect's per-level list sets the
  // maximum.
  const std::size_t maxLevel = node->EffectDatas.empty() ? 1 : node->EffectDatas.front().attriPerLevel.size();
  const std::int32_t level = Count(save.SkillTrees(), id);
  const std::int32_t points = save.SkillPoint();
  // One entry of `cost` within the held points is enough; an empty cost list never qualifies.
  if (static_cast<std::int64_t>(level) < static_cast<std::int64_t>(maxLevel))
    if (std::any_of(node->cost.begin(), node->cost.end(), [points](std::int32_t c) { return c <= points; })) return true;
  for (std::int32_t child : node->lowerNodes)
    if (InitTree(child, visited)) return true;
  return false;
}

bool Manager_UIHelper::CheckSkillCanLevelUp() {
  // Shared by the four roots, so a node reachable from several of them is examined once.
  std::set<std::int32_t> visited;
  for (std::int32_t root : {10101, 20101, 20102, 30101})
    if (InitTree(root, visited)) return true;
  return false;
}

bool Manager_UIHelper::CheckDriversCanLevelUp() {
  const Flightillustrated* index = FlightIndex("pilot level-up");
  if (!index) return false;
  PlayerDataHelper& save = PlayerSave();
  for (const DriverConfig* pilot : index->allDriver) {
    if (!pilot) continue;
    const auto owned = save.Drivers().find(pilot->uniqueId);
    if (owned == save.Drivers().end()) continue;
    const std::int32_t level = std::max(0, owned->second);
    if (level >= pilot->maxLevel) continue;
    // Both prices must be covered: a pilot at level 0 needs 500 experience and 100 gold. The level
    // was clamped to 0 above, in step with DriverLevelCost.
    if (Count(save.DriversExp(), pilot->uniqueId) >= DriverLevelCost::NeedExp(level) &&
        save.AgesGold() >= DriverLevelCost::Gold(level))
      return true;
  }
  return false;
}

// ---- popup queues ----

void Manager_UIHelper::Enque(UIFormTag tag) {
  // A tag that is already waiting keeps its place and is not queued a second time.
  if (std::find(uIFormTags.begin(), uIFormTags.end(), tag) == uIFormTags.end()) uIFormTags.push_back(tag);
}

void Manager_UIHelper::CheckUIFormTags() {
  if (uIFormTags.empty()) return;
  const UIFormTag tag = uIFormTags.front();
  // Taken off before the window is shown, so a nested call would see the next tag. Each call opens
  // one window at most; the rest wait for further calls.
  uIFormTags.pop_front();
  ManagerWindows::Instance().ShowUIWindow(tag, UIFormShowMode::AlwaysShow, UIRoot::Up());
}

// Drops the leading kinds that hasShowSystem already lists, then shows the first one left. Only
// the front is tested, so an announced kind further back goes when it reaches the front.
void Manager_UIHelper::OpenSystem() {
  auto announced = [this](SystemKind kind) {
    return std::find(hasShowSystem.begin(), hasShowSystem.end(), kind) != hasShowSystem.end();
  };
  while (!openSystem.empty() && announced(openSystem.front())) openSystem.pop_front();
  if (openSystem.empty()) return;
  const SystemKind kind = openSystem.front();
  // The kind leaves the queue in the callback, not here, so it stays at the front for a later call
  // if the callback never runs.
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_OpenSystem, UIFormShowMode::Tip, UIRoot::Up(), [kind] {
    std::deque<SystemKind>& queue = Instance().openSystem;
    // The queue may have changed before the callback ran; comparing the front keeps a different
    // kind from being removed.
    if (!queue.empty() && queue.front() == kind) queue.pop_front();
    ManagerUIMessages::Instance().SendMessage_SystemOpenType(kind);
  });
}

engine::Routine Manager_UIHelper::CheckSystem() {
  co_await RuntimeUtilities::WaitFor::RealtimeSecond_0_1;
  Instance().OpenSystem();
}
