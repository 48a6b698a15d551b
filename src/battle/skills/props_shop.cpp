// The support shop's goods and the war-supply offers.
#include <algorithm>
#include <cmath>

#include "battle/skills/manager_props.h"
#include "battle/skills/props_lists.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_config_prop.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"

namespace {
using Rand = RuntimeUtilities::Random;

using PropsLists::Holds;

// Returned by reference where no list applies, so it has to live as long as the program; a local
// vector would dangle.
const std::vector<int> kNoIds;
const std::vector<int>& NotSale() {
  const Weaponillustrated* ill = Manager_Config_Weapon::Instance().ILLUSTRATED();
  return ill ? ill->allNotSale : kNoIds;
}

const std::vector<int>& IdsOfQuality(const Weaponillustrated& ill, int quality) {
  switch (quality) {
    case 0: return ill.allWhite;
    case 1: return ill.allBlue;
    case 2: return ill.allPurple;
    case 3: return ill.allOrange;
    case 4: return ill.allRed;
    default: return kNoIds;
  }
}

// Returns the flat part of a player skill and writes its ratio. Both start at zero, so a skill
// that adds nothing leaves a price or weight unchanged.
float PlayerSkill(SkillEffectType kind, float& ratio) {
  float extra = 0;
  ratio = 0;
  Manager_SkillEffect::Instance().GetSkillData(kind, GameEntityHelper::Instance().MySelf(), extra, ratio);
  return extra;
}

// base x 3^(-k x |centre - x|^e): the bell of one quality weight.
float Bell(float base, float k, float centre, float x, float e) {
  return base * std::pow(3.0f, -k * std::pow(std::fabs(centre - x), e));
}
}  // namespace

// Weights of white, blue, purple, orange and red, in that order. Each bell peaks at a later boss
// count than the one before, so better qualities gain ground as bosses fall. With 3 bosses and
// luck 0, T is 2 and blueX is 1, which gives 5774, 5774, 5774, 987 and 283.
std::vector<int> ManagerProps::ShopQualityWeights(int passedBoss, float luck) {
  // At the cap of 9 the luck factors are 0.1 for white, 2.8 for purple, 19 for orange and 28 for
  // red; blue has none.
  const float L = std::min(luck, 9.0f);
  const float T = static_cast<float>(passedBoss) / 1.5f;
  // Integer division on purpose of the type: 3 bosses give 1, not 1.5, so the blue weight moves
  // only on every second boss.
  const float blueX = static_cast<float>(passedBoss / 2);
  using M = Utility::Math;
  return {
      M::GetCeilToInt(Bell(10000, 0.5f, 1, T, 1.3f) * std::max(0.0f, 1 - 0.1f * L)),
      M::GetCeilToInt(Bell(10000, 0.5f, 2, blueX, 1.3f)),
      M::GetCeilToInt(Bell(10000, 0.5f, 3, T, 1.3f) * (1 + 0.2f * L)),
      M::GetCeilToInt(Bell(5000, 0.6f, 4, T, 1.3f) * (1 + 2 * L)),
      M::GetCeilToInt(Bell(5000, 0.7f, 5, T, 1.2f) * (1 + 3 * L)),
  };
}

int ManagerProps::ShopPrice(const Weapon* weapon) const {
  float r1 = 0, r2 = 0;
  const float e1 = PlayerSkill(SkillEffectType::ReduceGoldCost, r1);
  const float e2 = PlayerSkill(SkillEffectType::AllSupportReduceCost, r2);
  // The two ratios are added before they scale the price, and the flat parts come on top. A price
  // of 101 with both ratios at -0.25 and no flat part gives 50.5, rounded up to 51; the result is
  // at least 1.
  return std::max(1, Utility::Math::GetCeilToInt(e2 + e1 + (1 + r1 + r2) * static_cast<float>(weapon->price)));
}

void ManagerProps::AddShopWeapon(int id, bool guaranteed, int passedBoss) {
  auto add = [this, id, guaranteed, passedBoss](const WeaponConfig* cfg) {
    Weapon* w = CreateProp_Weapon2(cfg, 0, false);
    if (!w) return;
    weapons[w] = ShopPrice(w);
    if (guaranteed)
      engine::LogDebug(passedBoss, " ", EnumName(w->quality), " ", id, " ", weapons.size());
  };
  // The good appears when its config arrives, unless the shop was rolled again meanwhile.
  WithWeaponConfig(id, &shopRoll_, "Shop weapon", add);
}

// Returns true when the last place went to a prop, kept in shopProp, and false otherwise. Weapons
// are added through AddShopWeapon and may still be loading when this returns.
bool ManagerProps::RandomForShop() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  const BattleWeaponConfigs* table = Manager_Config_Battle::Instance().GetBattleWeapons(data->mapId);
  if (!table) return false;
  // Raised before the old goods are released, so a config still loading for the earlier roll can't
  // add its weapon to the new shop. With no weapon table the method has already returned and the
  // old goods stay.
  ++shopRoll_;
  for (auto& [w, price] : weapons) ReleaseWeapon(w);
  weapons.clear();
  shopProp = nullptr;
  const int T = data->passedBoss;
  idStatic.clear();
  const Weaponillustrated* ill = Manager_Config_Weapon::Instance().ILLUSTRATED();

  int places = 3;
  if (minimum) {
    minimum = false;
    if (ill && !ill->allSaleOrange.empty()) {
      const int id = ill->allSaleOrange[static_cast<std::size_t>(Rand::GetRandom(static_cast<int>(ill->allSaleOrange.size())))];
      engine::LogDebug("保底橙：", id);
      idStatic.push_back(id);
      AddShopWeapon(id, true, T);
      places = 2;
    } else {
      engine::LogError("No orange weapon can be guaranteed: the shop rolls three places");
    }
  }
  float luckRatio = 0;
  const float luck = std::min(PlayerSkill(SkillEffectType::Lucky, luckRatio), 9.0f);

  for (int place = 0; place < places; ++place) {
    // Two results out of ten, a 20% chance, and only for the last place; the prop takes that place
    // and ends the roll.
    if (place == places - 1 && Rand::GetRandomInclusive(1, 10) >= 9) {
      const float total = SetRandomDataForProp(shopRandProps);
      shopProp = Manager_Config_Prop::Instance().GetProp(RandomPick(total));
      if (!shopProp) {
        if (shopRandProps.empty()) {
          engine::LogError("道具不足一个， 生成出错!");
        } else {
          shopProp = shopRandProps.front();
          engine::LogError("生成失败， 获取一个固定道具替代");
        }
      }
      return true;
    }
    const std::vector<int> w = ShopQualityWeights(T, luck);
    // The list holds pairs of quality number and weight, so the pick is 0 to 4 and can be cast to
    // WeaponQuality below.
    const int quality = RandomPick(SetRandomData({0, w[0], 1, w[1], 2, w[2], 3, w[3], 4, w[4]}));
    idTorate.clear();
    randomIds.clear();
    const float total = SetRandomData(table->weapons, static_cast<WeaponQuality>(quality), true);
    Rand::RealRandomList(randomIds);
    int id = RandomUniqueWeaponId(total);
    for (int redraws = 0; id != 0 && Holds(NotSale(), id); ++redraws) {
      engine::LogDebug("商店不可得该装备，重新刷新，id: ", id);
      // After kRedrawLimit redraws the id is set to 0, which ends the loop; without the limit, a
      // quality with only barred weapons would never get out.
      id = redraws < kRedrawLimit ? RandomUniqueWeaponId(total) : 0;
    }
    if (id == 0) {
      engine::LogError("The shop has no saleable weapon of quality ", quality, " on map ", data->mapId,
                       "; the place stays empty");
      continue;
    }
    // The count covers reds only, so other qualities in between do not reset it. If red 12 was
    // offered twice in a row, a third 12 is swapped for another saleable red, and count starts
    // again at 1.
    if (id == lastRedWeapon && count >= 2) {
      engine::LogDebug("同一件红装不连续出现三次！");
      std::vector<int> candidates;
      if (ill)
        for (int red : ill->allRed)
          if (red != id && !Holds(NotSale(), red) && !Holds(idStatic, red)) candidates.push_back(red);
      if (candidates.empty()) {
        engine::LogError("No other saleable red weapon replaces ", id, "; it is offered again");
      } else {
        id = candidates[static_cast<std::size_t>(Rand::GetRandom(static_cast<int>(candidates.size())))];
        idStatic.push_back(id);
        engine::LogDebug("重置红装后的ID：", id);
      }
    }
    if (quality == static_cast<int>(WeaponQuality::Red)) {
      count = id == lastRedWeapon ? count + 1 : 1;
      lastRedWeapon = id;
    }
    AddShopWeapon(id, false, T);
  }
  return false;
}

void ManagerProps::GetBeforeSupply(int level, int& white, int& blue, int& purple, int& orange, int& red) {
  static constexpr int kWeights[10][5] = {
      {100, 0, 0, 0, 0},   {100, 0, 0, 0, 0},   {80, 20, 0, 0, 0},   {70, 30, 0, 0, 0},   {60, 30, 10, 0, 0},
      {50, 30, 20, 0, 0},  {30, 30, 30, 10, 0}, {20, 30, 30, 20, 0}, {15, 25, 30, 30, 0}, {10, 20, 30, 30, 10},
  };
  if (level < 1 || level > 10) {
    white = blue = purple = orange = red = 0;
    return;
  }
  // Each row adds up to 100, so the weights read as percentages: level 5 reads row 4, which is 60
  // white, 30 blue and 10 purple.
  const int* w = kWeights[level - 1];
  white = w[0];
  blue = w[1];
  purple = w[2];
  orange = w[3];
  red = w[4];
}

void ManagerProps::RollSupply(int id) {
  supplys[id] = nullptr;  // on offer while its config loads
  WithWeaponConfig(id, &supplyRoll_, "War-supply weapon", [this, id](const WeaponConfig* cfg) {
    // Fills only an offer that is still listed and still empty, so a late config neither brings
    // back a removed id nor replaces a weapon already made.
    auto it = supplys.find(id);
    if (it != supplys.end() && !it->second) it->second = CreateProp_Weapon2(cfg, 1, false);
  });
}

void ManagerProps::RandomForWarSupply(int initNum, bool clear) {
  auto& save = SaveData::Instance().m_PlayerDataHelper;
  const int level = save.WarSupplySysLevel();
  if (clear) {
    supplys.clear();
    // Loads begun for the old offers carry the earlier roll number and are dropped when they end.
    ++supplyRoll_;
  }
  int w[5];
  GetBeforeSupply(level, w[0], w[1], w[2], w[3], w[4]);
  const float total = SetRandomData({0, w[0], 1, w[1], 2, w[2], 3, w[3], 4, w[4]});
  const Weaponillustrated* ill = Manager_Config_Weapon::Instance().ILLUSTRATED();
  auto& recorded = save.WarSupplyWeapons();
  for (int i = 0; i < initNum; ++i) {
    const int quality = RandomPick(total);
    std::vector<int> candidates;
    // RollSupply lists an id at once, before its config arrives, so the supplys test also keeps
    // this loop from offering one weapon twice.
    if (ill)
      for (int id : IdsOfQuality(*ill, quality))
        if (!supplys.count(id) && !recorded.contains(id) && !Holds(ill->allNotSale, id)) candidates.push_back(id);
    if (candidates.empty()) {
      engine::LogError("No war-supply weapon of quality ", quality, " is left to offer");
      continue;
    }
    Rand::RealRandomList(candidates);
    RollSupply(candidates[static_cast<std::size_t>(Rand::GetRandom(static_cast<int>(candidates.size())))]);
  }
}
