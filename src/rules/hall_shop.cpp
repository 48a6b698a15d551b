// The crystal store's income, the hall shop's stock and the war-supply reroll.
#include <cmath>

#include "data/config/manager_config_prop.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "rules/save_tables.h"

using namespace rules_detail;

namespace {

// Levels below 1 count as 1, which keeps the income formulas from dropping to zero or below.
std::int64_t StoreLevel(PlayerDataHelper& save) { return std::max<std::int64_t>(1, save.CrystalSysLevel()); }

// Rises by one every second level: levels 1 and 2 give 2, levels 3 and 4 give 3.
std::int32_t SpeedOf(PlayerDataHelper& save) { return Clamp32((StoreLevel(save) - 1) / 2 + 2); }

}  // namespace

// ---- crystal store ----

std::int32_t Manager_UIHelper::TakeMax() { return TakeMax(PlayerSave()); }

std::int32_t Manager_UIHelper::TakeMax(PlayerDataHelper& save) {
  // The level's share is rounded up to a multiple of ten, then the extra crystals are added: level
  // 1 gives 18 + 13 = 31, hence 40.
  const std::int64_t base = 18 * StoreLevel(save) + 13;
  return Clamp32(static_cast<std::int64_t>(save.ExtraCrystal()) + 10 * ((base + 9) / 10));
}

std::int32_t Manager_UIHelper::SaveSpeed() { return SpeedOf(PlayerSave()); }

std::int32_t Manager_UIHelper::AllCrystal() {
  PlayerDataHelper& save = PlayerSave();
  const double all = (save.ADInspire() * 0.5 + 1.0) * 20.0 * static_cast<double>(StoreLevel(save)) + save.ExtraCrystal();
  // Clamped while still a double, because converting an out-of-range value to an integer is
  // undefined. With ADInspire 1, level 2 and no extra crystals the result is 1.5 * 20 * 2 = 60.
  return Clamp32(static_cast<std::int64_t>(std::floor(std::clamp(all, -2147483648.0, 2147483647.0))));
}

engine::Routine Manager_UIHelper::CrystalCountDown() {
  std::int32_t c = 0;
  for (;;) {
    co_await RuntimeUtilities::WaitFor::RealtimeSecond_1;
    ++c;
    PlayerDataHelper& save = PlayerSave();
    if (!save.HasPlayerData()) continue;
    // Read every second, so a level-up takes effect at once.
    const std::int32_t interval = std::max(1, 60 / SpeedOf(save));
    if (c % interval != 0) continue;
    // Restarted even when the store is full, so the seconds spent full are not credited later.
    c = 0;
    Manager_UIHelper& helper = Instance();
    if (save.TakeCrystal() >= helper.TakeMax(save)) continue;
    save.TakeCrystal(save.TakeCrystal() + 1);
    ManagerUIMessages::Instance().SendMessage_RefreshCrystalTime();
  }
}

void Manager_UIHelper::StartCrystalCountDown() {
  // A second routine would fill the store twice as fast.
  if (countDown.running()) return;
  countDown = RuntimeUtilities::Coroutine::Run("GameManager", CrystalCountDown());
}

// ---- hall shop ----

const OutGamePropConfig* Manager_UIHelper::GetValue(
    const engine::nrbf::OrderedMap<std::int32_t, const OutGamePropConfig*>& props, std::int32_t idx) {
  // Walks the map in its own order to the entry at position idx; an index outside the map gives
  // null.
  if (idx < 0) return nullptr;
  std::int32_t at = 0;
  for (const auto& entry : props)
    if (at++ == idx) return entry.second;
  return nullptr;
}

void Manager_UIHelper::InitOutGameProps() { InitOutGameProps(PlayerSave()); }

void Manager_UIHelper::InitOutGameProps(PlayerDataHelper& save) {
  oProps.clear();
  dayLockOProps.clear();
  guanggao.clear();
  catfood.clear();
  ages.clear();
  for (auto&& bought : save.PropState()) bought = false;
  const OutPropIllustrated* index = Manager_Config_Prop::Instance().OutProps();
  if (!index) {
    engine::LogError("Manager_UIHelper: the hall shop index is not loaded; the stock is kept");
    return;
  }
  IntIntMap& soldToday = save.DayLockPropsState();
  for (const OutGamePropConfig* prop : index->allOutProps) {
    if (!prop) {
      engine::LogError("Manager_UIHelper: the hall shop index lists a missing prop");
      continue;
    }
    const std::int32_t id = prop->uniqueId;
    if (prop->dayLock) {
      // Recorded before the sale filters, so a day-locked prop has its limit listed even when the
      // shop does not sell it.
      dayLockOProps[id] = prop->dayLockNum;
      soldToday.insert(id, 0);
    }
    if (!prop->saleInShop) continue;
    if (prop->effect == OG_Prop_Effect::OverLoadNumAdd && save.OverLoadPropNum() > 7) continue;
    if (prop->effect == OG_Prop_Effect::DriverExpWater && !save.HasUnLockDriverRoom()) continue;
    // The key is offered only once the mode is unlocked, and a free one (origPrice 0) only while
    // the player holds none.
    if (prop->effect == OG_Prop_Effect::NoLimitModeKey &&
        (!save.HasUnlockNolimtMode() || (save.NoLimitModeKey() > 0 && prop->origPrice == 0)))
      continue;
    if (prop->dayLock && Count(soldToday, id) >= prop->dayLockNum) continue;
    oProps.insert(id, prop);
  }
  // An existing stock is kept, and only the candidate lists are rebuilt. OutProps must be empty
  // for a new stock to be drawn.
  if (!save.OutProps().empty()) return;

  auto place = [this](const OutGamePropConfig* prop) {
    switch (prop->mt) {
      case MoneyType::GuangGao: guanggao.push_back(prop->uniqueId); return;
      case MoneyType::Mao: catfood.push_back(prop->uniqueId); return;
      case MoneyType::Ages: ages.push_back(prop->uniqueId); return;
      // Such a prop still uses up its slot, so the stock can end with fewer than six entries.
      default:
        engine::LogError("Manager_UIHelper: hall shop prop ", prop->uniqueId, " has a price kind the shop does not sell in");
    }
  };
  std::int32_t slots = 6;
  // Fixed props take slots first, in index order. Each leaves the candidates, so the random fill
  // cannot pick it again.
  for (std::int32_t id : index->allWaysIn) {
    if (slots == 0) break;
    auto it = oProps.find(id);
    if (it == oProps.end()) continue;
    place(it->second);
    --slots;
    oProps.erase(id);
  }
  for (; slots > 0 && !oProps.empty(); --slots) {
    const int i = RuntimeUtilities::Random::GetRandomInclusive(0, static_cast<int>(oProps.size()) - 1);
    const OutGamePropConfig* prop = GetValue(oProps, i);
    place(prop);
    // Other props stay in the draw and can fill several slots. The loop also stops early when the
    // candidates run out.
    if (prop->cantRepeat) oProps.erase(prop->uniqueId);
  }
  std::vector<std::int32_t>& stock = save.OutProps();
  // The three lists are joined by price kind, GuangGao, then Mao, then Ages, whatever order the
  // props were drawn in.
  stock = guanggao;
  stock.insert(stock.end(), catfood.begin(), catfood.end());
  stock.insert(stock.end(), ages.begin(), ages.end());
  if (stock.size() < 6) engine::LogError("生成的道具不足6个！");
  save.SaveData();
}

void Manager_UIHelper::ResetDayLockProp() { ResetDayLockProp(PlayerSave()); }

void Manager_UIHelper::ResetDayLockProp(PlayerDataHelper& save) {
  // The ids are copied first, so the map is not written while it is being walked.
  daylock.clear();
  for (const auto& entry : save.DayLockPropsState()) daylock.push_back(entry.first);
  for (std::int32_t id : daylock) save.DayLockPropsState().set(id, 0);
}

// ---- war supply ----

std::vector<std::int32_t> Manager_UIHelper::RollWarSupply(PlayerDataHelper& save, std::int32_t count) {
  // Without an installed roll the current keys come back unchanged. Otherwise bought offers are
  // skipped and stay out of the pool.
  std::vector<std::int32_t> keys;
  if (!queries.randomForWarSupply) {
    engine::LogError("Manager_UIHelper: no war-supply roll is installed; the offers are kept");
    for (const auto& entry : save.WarSupplyWeapons()) keys.push_back(entry.first);
    return keys;
  }
  for (const auto& [key, bought] : save.WarSupplyWeapons()) {
    if (bought) continue;
    if (queries.releaseWarSupplyOffer) queries.releaseWarSupplyOffer(key);
    else engine::LogError("Manager_UIHelper: no war-supply release is installed; offer ", key, " stays out of the pool");
  }
  return queries.randomForWarSupply(count);
}

void Manager_UIHelper::InitWaySupplyWeapons(std::int32_t initCount) {
  // Tested here as well, because RollWarSupply would return the old keys and the loop below would
  // mark them all as not bought.
  if (!queries.randomForWarSupply) {
    engine::LogError("Manager_UIHelper: no war-supply roll is installed; the offers are kept");
    return;
  }
  PlayerDataHelper& save = PlayerSave();
  // Rolled before the offers are cleared, since RollWarSupply reads them to find the unsold ones.
  const std::vector<std::int32_t> keys = RollWarSupply(save, initCount);
  IntBoolMap& offers = save.WarSupplyWeapons();
  offers.clear();
  for (std::int32_t key : keys) offers.set(key, false);
}
