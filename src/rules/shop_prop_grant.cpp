/*
 * Turns a bought prop into its effect: a larger counter in the player's save, or a buff skill on
 * the player's flight. Grants decides whether an effect gives anything, and Grant asks it first,
 * so its own switch handles effects already known to give something. BuffSkill links the two
 * paths: a nonzero skill number marks a buff. After a successful grant a message goes out so that
 * the buff display can refresh.
 */
#include "rules/shop_prop_grant.h"

#include <algorithm>
#include <limits>

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_skill.h"
#include "data/config/prop_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "messages/manager_ui_messages.h"

namespace shop_props {
namespace {

// The sum is made in 64 bits and then clamped, so a counter stops at 2147483647 instead of
// wrapping, and never drops below 0: 2147483600 + 100 gives 2147483647, and 5 + (-8) gives 0.
std::int32_t Add(std::int32_t have, std::int64_t more) {
  const std::int64_t sum = static_cast<std::int64_t>(have) + more;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The 0 of the default case doubles as the "not a buff" mark that Grants tests, so it must not
// become a real skill number here.
int BuffSkill(OG_Prop_Effect effect) {
  switch (effect) {
    case OG_Prop_Effect::ExpImproveMachine: return 64;
    case OG_Prop_Effect::AgesImproveMachine: return 65;
    case OG_Prop_Effect::GreenDrink: return 9;
    case OG_Prop_Effect::GreenGray: return 11;
    case OG_Prop_Effect::GrayDrink: return 12;
    default: return 0;
  }
}

bool Grants(OG_Prop_Effect effect) {
  switch (effect) {
    case OG_Prop_Effect::OverLoadNumAdd:
    case OG_Prop_Effect::DriverExpWater:
    case OG_Prop_Effect::SkipAD:
    case OG_Prop_Effect::SwitchAges:
    case OG_Prop_Effect::CatFoods:
    case OG_Prop_Effect::NoLimitModeKey: return true;
    default: {
      // A buff whose skill is not authored would take the price and put nothing on.
      const int skill = BuffSkill(effect);
      return skill != 0 && Manager_SkillCreator::Instance().GetSkillConfig(skill) != nullptr;
    }
  }
}

bool Grant(const OutGamePropConfig& prop, std::int32_t units) {
  if (!Grants(prop.effect)) {
    engine::LogError("shop: prop ", prop.uniqueId, " has an effect (", static_cast<int>(prop.effect),
                     ") that grants nothing");
    return false;
  }
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  // Widening before the multiplication keeps a large purchase from overflowing: 100000 × 30000 is
  // 3000000000, which does not fit in 32 bits. Negative units count as 0.
  const std::int64_t n = static_cast<std::int64_t>(prop.num) * std::max(0, units);
  switch (prop.effect) {
    case OG_Prop_Effect::OverLoadNumAdd: save.OverLoadPropNum(Add(save.OverLoadPropNum(), n)); break;
    case OG_Prop_Effect::DriverExpWater: save.ExpWaterNum(Add(save.ExpWaterNum(), n)); break;
    case OG_Prop_Effect::SkipAD: save.ADPropNum(Add(save.ADPropNum(), n)); break;
    case OG_Prop_Effect::SwitchAges: save.AgesGold(Add(save.AgesGold(), n)); break;
    case OG_Prop_Effect::CatFoods: save.CatFood(Add(save.CatFood(), n)); break;
    case OG_Prop_Effect::NoLimitModeKey: save.NoLimitModeKey(Add(save.NoLimitModeKey(), n)); break;
    // Grants has passed by now, so an effect that lands here has a nonzero skill with a config.
    // The buff still needs the player's flight to sit on; without it the grant fails and no
    // refresh message is sent.
    default: {
      GameEntity* player = ManagerFlights::Instance().GetMySelf();
      if (!player) {
        engine::LogError("shop: prop ", prop.uniqueId, " bought without the player's flight; its buff is not put on");
        return false;
      }
      Manager_SkillCreator::Instance().CreateSkillEntity(BuffSkill(prop.effect), player, false, false, false, 0);
      break;
    }
  }
  ManagerUIMessages::Instance().SendMessage_InitBuff();
  return true;
}

}  // namespace shop_props
