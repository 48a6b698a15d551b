/*
 * Picks weighted ids and rolls weapons for a run. A filler puts ids and weights into the shared
 * idTorate and randomIds and returns the weight it added; RandomPick then draws from that table
 * with the total. A pickup goes through CollectOneWeaponInGame, which obtains the config, may swap
 * a first drop for a main weapon, rolls it with CreateProp_Weapon2 and hands it to the collection
 * and the callback. The table and the candidate lists are members reused by each call, so finish
 * the draws from one fill before starting the next.
 */
#include "battle/skills/manager_props.h"
#include "battle/skills/props_lists.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/props_hooks.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/generated/game_matcher.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_new_year_activity.h"
#include "data/config/manager_config_prop.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"

namespace {
using Rand = RuntimeUtilities::Random;

constexpr int kLaterContentId = 142;  // weapon ids above it need the later-content switch

using PropsLists::Holds;

// The pilot of the player's flight config; none without a player or config.
const DriverConfig* PlayerDriver() {
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  if (!player || !player->hasFlightEntityData() || !player->flightEntityData().flight) return nullptr;
  const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(player->flightEntityData().flight->m_configId);
  return cfg ? cfg->driver : nullptr;
}

bool PilotCantTakeSecond() {
  const DriverConfig* driver = PlayerDriver();
  return driver && driver->effect == DriverEffect::CantTakeSecondWeapon;
}

bool IsSecondWeapon(int id) {
  const Weaponillustrated* ill = Manager_Config_Weapon::Instance().ILLUSTRATED();
  return ill && ill->GetWeaponInIll(id, WeaponType::SecondWeapon);
}
}  // namespace

// The three synthesis slots exist from the start; a null weapon marks an empty slot.
ManagerProps::ManagerProps() { Synthesis = {{1, nullptr}, {2, nullptr}, {3, nullptr}}; }

void ManagerProps::OnSingletonInit() {
  _contexts = &Contexts::sharedInstance();
  _groupProp = &_contexts->game.GetGroup(GameMatcher::IsProp());
  Props.reserve(kPropRoom);  // the frame's list of props then never grows
  openAnim = engine::Animator::StringToHash("open 1");
}

// Starts at 1 with no boss passed; two passed bosses give 3. The game data must exist, as it is
// read without a check.
int ManagerProps::LocalTag() { return GameEntityHelper::Instance().GetGameData()->passedBoss + 1; }

void ManagerProps::init(const PropDropConfig& dropConfig) {
  for (const PropConfig* prop : dropConfig.drops) {
    if (!prop) continue;
    Manager_Config_Prop::Instance().AddProp(prop);
    const PropTypeOrder t = prop->propType;
    // A prop marked Both enters the shop list and the map list, while InStart props go to the
    // start list alone. The lists are appended to and not cleared here.
    if (t == PropTypeOrder::InShop || t == PropTypeOrder::Both) shopRandProps.push_back(prop);
    if (t == PropTypeOrder::InMap || t == PropTypeOrder::Both) mapDropProps.push_back(prop);
    if (t == PropTypeOrder::InStart) startRandProps.push_back(prop);
  }
}

// ---- the weighted-pick table ----

float ManagerProps::SetRandomData(const std::vector<int>& args) {
  idTorate.clear();
  randomIds.clear();
  float total = 0;
  // The arguments are id and weight in turn: {7, 30, 9, 70} gives ids 7 and 9 and a total of 100.
  // The i + 1 test leaves out a last id that has no weight.
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    idTorate[args[i]] = static_cast<float>(args[i + 1]);
    randomIds.push_back(args[i]);
    total += static_cast<float>(args[i + 1]);
  }
  Rand::RealRandomList(randomIds);
  return total;
}

// Adds to the table without clearing it, so fills for several qualities can be combined. The
// result covers this call alone; the caller sums the results to get the total for the pick.
float ManagerProps::SetRandomData(const std::vector<WeaponDrop>& weaponDrops, WeaponQuality quality, bool fromShop) {
  const bool skipSeconds = !fromShop && PilotCantTakeSecond();
  float total = 0;
  for (const WeaponDrop& drop : weaponDrops) {
    if (drop.quality != quality) continue;
    if (skipSeconds && IsSecondWeapon(drop.uniqueId)) continue;
    idTorate[drop.uniqueId] = drop.weight;
    randomIds.push_back(drop.uniqueId);
    total += drop.weight;
  }
  if (!fromShop && PropsHooks::OpenCaDanPoint()) {
    const auto* ny = Manager_Config_NewYearActivity::Instance().ActivitiesIllustrated();
    auto& gathered = SaveData::Instance().m_PlayerDataHelper.GatherWeapons();
    if (ny)
      for (int id : ny->allNYWeaponsID) {
        // Activity weapons join only when the save lists them as gathered. The table check keeps
        // an id that is already in from being entered and counted a second time.
        if (!gathered.contains(id) || idTorate.count(id)) continue;
        idTorate[id] = 100;
        randomIds.push_back(id);
        total += 100;
      }
  }
  return total;
}

float ManagerProps::SetRandomData(const std::vector<WeaponDrop>& weaponDrops) {
  const bool skipSeconds = PilotCantTakeSecond();
  const bool later = PropsHooks::OpenCaDanPoint();
  float total = 0;
  for (const WeaponDrop& drop : weaponDrops) {
    // This filler also adds to an existing table. An id already present keeps its earlier weight
    // and adds nothing to the total, so the total still matches the table.
    if (Holds(randomIds, drop.uniqueId)) continue;
    if (skipSeconds && IsSecondWeapon(drop.uniqueId)) continue;
    // Id 142 still passes without the switch; 143 is the first that needs it.
    if (drop.uniqueId > kLaterContentId && !later) continue;
    idTorate[drop.uniqueId] = drop.weight;
    randomIds.push_back(drop.uniqueId);
    total += drop.weight;
  }
  return total;
}

// Starts a fresh table, unlike the other two weapon-drop fillers, and does not ask about the
// pilot, so second weapons stay in for each pilot.
float ManagerProps::SetRandomData2(const std::vector<WeaponDrop>& weaponDrops) {
  idTorate.clear();
  randomIds.clear();
  const bool later = PropsHooks::OpenCaDanPoint();
  float total = 0;
  for (const WeaponDrop& drop : weaponDrops) {
    if (drop.uniqueId > kLaterContentId && !later) continue;
    if (!idTorate.count(drop.uniqueId)) randomIds.push_back(drop.uniqueId);
    idTorate[drop.uniqueId] = drop.weight;
    total += drop.weight;
  }
  Rand::RealRandomList(randomIds);
  return total;
}

float ManagerProps::SetRandomDataSyn(const std::vector<int>& id, const std::vector<int>& probi) {
  idTorate.clear();
  randomIds.clear();
  float total = 0;
  // With lists of unequal length only the common front part is used: three ids and two weights
  // give two entries and a logged error.
  const std::size_t n = std::min(id.size(), probi.size());
  if (id.size() != probi.size())
    engine::LogError("Special synthesis lists differ in length: ", id.size(), " ids, ", probi.size(), " weights");
  for (std::size_t k = 0; k < n; ++k) {
    idTorate[id[k]] = static_cast<float>(probi[k]);
    randomIds.push_back(id[k]);
    total += static_cast<float>(probi[k]);
  }
  Rand::RealRandomList(randomIds);
  return total;
}

float ManagerProps::SetRandomDataForProp(const std::vector<const PropConfig*>& props) {
  idTorate.clear();
  randomIds.clear();
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  const bool later = PropsHooks::OpenCaDanPoint();
  // Stays -1 without a pilot or when the save has no entry for that pilot. Prop 6 is then let
  // through; only known levels 0 to 4 hold it back.
  int pilotLevel = -1;
  if (const DriverConfig* driver = PlayerDriver()) {
    auto& drivers = SaveData::Instance().m_PlayerDataHelper.Drivers();
    if (drivers.contains(driver->uniqueId)) pilotLevel = drivers.at(driver->uniqueId);
  }
  float total = 0;
  for (const PropConfig* prop : props) {
    if (!prop) continue;
    if (prop->showMode != GameModeType::GameAll && prop->showMode != data->mode) continue;
    if (prop->uniqueId == 6 && pilotLevel >= 0 && pilotLevel < 5) continue;
    if ((prop->uniqueId == 12 || prop->uniqueId == 13) && !later) continue;
    float weight = static_cast<float>(prop->dropWeight);
    if (prop->uniqueId == 1) {
      float extra = 0, ratio = 0;
      Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::AddBloodDrop, GameEntityHelper::Instance().MySelf(),
                                                   extra, ratio);
      // The flat bonus is added after the ratio is applied: weight 20 with extra 5 and ratio 0.5
      // becomes 5 + 1.5 * 20 = 35.
      weight = extra + (1 + ratio) * weight;
    }
    if (!idTorate.count(prop->uniqueId)) randomIds.push_back(prop->uniqueId);
    idTorate[prop->uniqueId] = weight;
    total += weight;
  }
  Rand::RealRandomList(randomIds);
  return total;
}

// `total` has to be the sum of the weights now in the table, which means the results of all fills
// since it was last cleared.
int ManagerProps::RandomPick(float total) { return Rand::Probability(idTorate, randomIds, total); }

int ManagerProps::RandomUniqueWeaponId(float total) {
  forCount = 0;
  int id = 0;
  for (;;) {
    id = RandomPick(total);
    // Id 0 counts as a failed draw. Accepted ids go into idStatic, which is what makes later draws
    // of the batch differ until ClearRandomRecord empties it.
    if (id != 0 && !Holds(idStatic, id)) {
      idStatic.push_back(id);
      return id;
    }
    // forCount is the number of failures before this one, so the loop ends when it reaches 101, at
    // the 102nd failure. The id returned after that can be 0 or one already drawn.
    if (forCount > kUniqueDrawLimit - 2) break;
    ++forCount;
  }
  engine::LogError("循环问题 ", id, " ", total);
  idStatic.push_back(id);
  return id;
}

// ---- pools ----

Weapon* ManagerProps::GetOneWeapon() {
  // The record released longest ago is reused first and still carries its old values, so whoever
  // takes it must set the fields it relies on.
  if (!Weapons.empty()) {
    Weapon* w = Weapons.front();
    Weapons.pop_front();
    return w;
  }
  // madeWeapons_ owns the record for the manager's lifetime. The vector may move its unique_ptrs
  // when it grows, but the weapons stay where they are, so raw pointers to them remain valid.
  return madeWeapons_.emplace_back(std::make_unique<Weapon>()).get();
}

void ManagerProps::ReleaseWeapon(Weapon* weapon) {
  if (!weapon) return;
  // A record queued twice would later be given out as two different weapons sharing one memory, so
  // a repeated release is logged and dropped.
  if (std::find(Weapons.begin(), Weapons.end(), weapon) != Weapons.end()) {
    engine::LogError("回收队列存在相同装备");
    return;
  }
  // The weapon's skill entities are only flagged for deletion here, and refs that are no longer
  // alive are skipped. Clearing the list afterwards keeps the next user of the record apart from
  // them.
  for (const GameEntityRef& ref : weapon->skillEntities)
    if (GameEntity* skill = ref.alive()) skill->isIsDelete(true);
  weapon->skillEntities.clear();
  Weapons.push_back(weapon);
}

AttributeDetails ManagerProps::GetOneDetail(const SingleAttributeBase& attribute, float growth, int /*local*/) {
  AttributeDetails d;
  d.attributeType = attribute.attributeType;
  // Growth scales the drawn value, not the range: a draw of 12 with growth 1.5 gives 18.
  d.attributeNum = Rand::GetRandom(attribute.minValue, attribute.maxValue) * growth;
  d.isFixed = false;
  return d;
}

// ---- the roll ----

void ManagerProps::AddMain(Weapon* weapon, AttributeDetails detail, bool suit) {
  if (suit) detail.attributeNum *= 1.05f;
  weapon->mainAttributes.push_back(detail);
}

bool ManagerProps::CheckSameAttr(const Weapon* weapon, AttributeType type) {
  // A main attribute blocks a secondary of its type only when its value is negative, so a positive
  // main attribute may appear again as a secondary. Among the secondaries a type blocks itself
  // whatever its value.
  for (const AttributeDetails& a : weapon->mainAttributes)
    if (a.attributeType == type && a.attributeNum < 0) return true;
  for (const AttributeDetails& a : weapon->secondAttributes)
    if (a.attributeType == type) return true;
  return false;
}

// The roll runs in a fixed order: fixed attributes, each block's guaranteed minimum, the main
// draw, then the secondary draw. Both draws subtract what the earlier steps already placed, and
// price and rating come last because they depend on the finished lists.
Weapon* ManagerProps::CreateProp_Weapon2(const WeaponConfig* cfg, int local, bool fromCheat) {
  if (!cfg) {
    engine::LogError("A weapon roll without a weapon config");
    return nullptr;
  }
  Weapon* weapon = GetOneWeapon();
  weapon->weaponId = cfg->uniqueId;
  weapon->nickName = cfg->nickName;
  // Must be settled before the secondary count and the price, which both use the level.
  if (local == 0) local = LocalTag();
  weapon->mainAttributes.clear();
  weapon->secondAttributes.clear();
  attributesMain.clear();
  attributesSecond.clear();
  const bool suit = Manager_Config_Weapon::Instance().IsSuit(cfg->uniqueId) != -1;

  auto enterPool = [](auto& pool, const SingleAttributeBaseRange& range, float growth, int equipId,
                          const char* line) {
    // Duplicates are recognised by the address of the range, not by its type, and the first entry
    // keeps its growth. The pool stores pointers into the config, so the config has to stay loaded
    // during the roll.
    for (const auto& entry : pool)
      if (entry.first == &range) {
        engine::LogDebug(line, equipId, " ", EnumName(range.attributeType));
        return;
      }
    pool.emplace_back(&range, growth);
  };
  for (const EquipData& block : cfg->equipDB) {
    const EquipConfig* e = block.equipDB;
    if (!e) continue;
    const bool isMain = e->et == EquipType::Main;
    attributeTemp.clear();
    const int fixed = static_cast<int>(e->fixedAttributes.size());
    const int ranges = static_cast<int>(e->rangeAttributes.size());
    for (const SingleAttributeBase& a : e->fixedAttributes) {
      AttributeDetails d = GetOneDetail(a, block.growth, local);
      d.isFixed = true;
      if (isMain) AddMain(weapon, d, suit);
      else weapon->secondAttributes.push_back(d);
    }
    const int m = block.minCount;
    // Fixed attributes count towards the minimum: minCount 3 with one fixed leaves two to draw
    // from the ranges. If the block has fewer ranges than that, none is drawn here and they all go
    // on to the pool.
    if (m != 0 && fixed < m && ranges >= m - fixed) {
      for (int idx : std::vector<int>(Rand::GetRandomList(ranges, m - fixed))) {
        const SingleAttributeBaseRange& r = e->rangeAttributes[static_cast<std::size_t>(idx)];
        AttributeDetails d = GetOneDetail(r, block.growth, local);
        if (isMain) AddMain(weapon, d, suit);
        else weapon->secondAttributes.push_back(d);
        attributeTemp.push_back(r.attributeType);
      }
    }
    for (const SingleAttributeBaseRange& r : e->rangeAttributes) {
      // Types drawn for the minimum stay out of the pool, including any other range of the same
      // type in this block. attributeTemp is cleared per block, so other blocks are not affected.
      if (std::find(attributeTemp.begin(), attributeTemp.end(), r.attributeType) != attributeTemp.end()) continue;
      if (isMain) enterPool(attributesMain, r, block.growth, e->uniqueId, "主词条有相同: ");
      else enterPool(attributesSecond, r, block.growth, e->uniqueId, "副词条有相同: ");
    }
    attributeTemp.clear();
  }

  // Main draw.
  const int mainNeed = cfg->mainCount - static_cast<int>(weapon->mainAttributes.size());
  for (int idx : std::vector<int>(Rand::GetRandomList(static_cast<int>(attributesMain.size()), mainNeed))) {
    const auto& [range, growth] = attributesMain[static_cast<std::size_t>(idx)];
    AddMain(weapon, GetOneDetail(*range, growth, local), suit);
  }

  // Secondary count and draw.
  static constexpr int kLo[] = {0, 0, 1, 1, 1};
  static constexpr int kHi[] = {1, 1, 2, 3, 3};
  const int q = static_cast<int>(cfg->weaponQuality);
  const int lo = q >= 0 && q <= 4 ? kLo[q] : 0;
  const int hi = q >= 0 && q <= 4 ? kHi[q] : 0;
  // The count is drawn between two bounds and capped so that the draw does not take the list past
  // five. At quality index 2 and local 3 the bounds are 3 and 4; with three secondaries already
  // present the cap is 2, so two are drawn. A quality index outside 0 to 4 adds nothing to either
  // bound.
  const int n = std::min(5 - static_cast<int>(weapon->secondAttributes.size()),
                         Rand::GetRandomInclusive(local - 1 + lo, local - 1 + hi));
  const int poolSize = static_cast<int>(attributesSecond.size());
  for (int idx : std::vector<int>(Rand::GetRandomList(poolSize, n))) {
    const auto* entry = &attributesSecond[static_cast<std::size_t>(idx)];
    AttributeDetails d = GetOneDetail(*entry->first, entry->second, local);
    bool fits = true;
    // A blocked type is replaced by a draw from the whole pool. If each type in the pool is
    // blocked, the loop could not end by itself, so after kRedrawLimit redraws the slot is given
    // up and the weapon gets one secondary fewer.
    for (int redraws = 0; CheckSameAttr(weapon, d.attributeType); ++redraws) {
      if (redraws == kRedrawLimit) {
        engine::LogError("No secondary attribute of weapon ", cfg->uniqueId, " fits beside the rolled ones");
        fits = false;
        break;
      }
      entry = &attributesSecond[static_cast<std::size_t>(Rand::GetRandom(poolSize))];
      d = GetOneDetail(*entry->first, entry->second, local);
    }
    if (fits) weapon->secondAttributes.push_back(d);
  }
  weapon->SortMainAttr();

  weapon->quality = cfg->weaponQuality;
  const int base = fromCheat || !PropsHooks::weaponPrice ? 0 : PropsHooks::weaponPrice(weapon->quality, local);
  // Each secondary attribute adds 15 percent to the base price, rounded down: base 200 with three
  // of them gives 1.45 * 200 = 290.
  weapon->price = Utility::Math::GetFloorToInt(
      (static_cast<float>(weapon->secondAttributes.size()) * 0.15f + 1) * static_cast<float>(base));
  weapon->grade = fromCheat || !PropsHooks::pingfen ? 0 : PropsHooks::pingfen(weapon);
  return weapon;
}

// ---- the pickup roll ----

const WeaponConfig* ManagerProps::CheckFirstDrop(const WeaponConfig* cfg, int& newId) {
  // A missing config, a main weapon, or anything already collected or equipped leaves the drop as
  // it is, and newId is not touched.
  if (!cfg || !Collected.empty() || !Equiped.empty() || cfg->weaponType == WeaponType::MainWeapon) return cfg;
  const Weaponillustrated* ill = Manager_Config_Weapon::Instance().ILLUSTRATED();
  std::vector<int> ids;
  if (ill)
    for (const illustratedInfo& info : ill->allMains)
      if (info.quality == cfg->weaponQuality) ids.push_back(info.id);
  if (ids.empty()) {
    engine::LogError("No main weapon of quality ", EnumName(cfg->weaponQuality), " replaces first drop ",
                     cfg->uniqueId, "; the drop stays");
    return cfg;
  }
  Rand::RealRandomList(ids);
  const int idx = Rand::GetRandom(static_cast<int>(ids.size()));
  newId = ids[static_cast<std::size_t>(idx)];
  engine::LogDebug("Count ", ids.size(), " idx ", idx, " id ", newId);
  // The result is null when the chosen weapon is not loaded yet. newId is set by then, so the
  // caller can load that id and try again.
  return Manager_Config_Weapon::Instance().GetWeapon(newId);
}

void ManagerProps::WithWeaponConfig(int id, const int* roll, const char* what,
                                    std::function<void(const WeaponConfig*)> use) {
  auto& registry = Manager_Config_Weapon::Instance();
  // With a loaded config `use` runs before this function returns; otherwise it runs later, from
  // the load's completion. Callers must be ready for both.
  if (const WeaponConfig* cfg = registry.GetWeapon(id)) {
    use(cfg);
    return;
  }
  // The roll number is copied now and compared with *roll when the load completes, so the int
  // behind the pointer has to outlive the load.
  const int at = roll ? *roll : 0;
  registry.LoadWeapon(id, [id, roll, at, what, use = std::move(use)] {
    if (roll && *roll != at) return;
    if (const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(id)) use(cfg);
    else engine::LogError(what, " ", id, " could not be loaded");
  });
}

// The callback runs only after a successful roll; a failed load ends in a log entry without it.
void ManagerProps::CollectOneWeaponInGame(int unique, bool fromBoss, CollectCallback callback) {
  WithWeaponConfig(unique, nullptr, "Picked-up weapon", [this, unique, fromBoss, callback](const WeaponConfig* cfg) {
    int newId = unique;
    const WeaponConfig* use = CheckFirstDrop(cfg, newId);
    if (!use) {  // the replacement is not loaded yet: start again with it
      // The second pass finds the replacement loaded, and CheckFirstDrop hands a main weapon back
      // unchanged, so the roll then goes ahead.
      CollectOneWeaponInGame(newId, fromBoss, callback);
      return;
    }
    Weapon* weapon = CreateProp_Weapon2(use, LocalTag(), false);
    // The weapon is passed to the collection before the callback is told about it.
    CollectOneWeaponInGame(weapon);
    if (callback) callback(use, weapon);
  });
}
