/*
 * Binds callbacks of the lower layers to the rules and the UI messages, and wraps rule calls as
 * plain functions. Nothing is cached: the player, pilot and equipped weapons are read afresh on
 * each call, so a change of flight or weapon shows at the next one. The weapon lookup combines
 * PlayerSlots and PlayerCantTakeSecondWeapon with the config of the shown weapon.
 */
#include "rules/rule_hooks.h"

#include "battle/world/flight_data.h"
#include "data/config/flight_config.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_weapon.h"
#include "engine/core/log.h"
#include "rules/manager_ui_helper.h"

void InstallRuleHooks() {
  GameData::SetScoreNotifier([](int add, bool fromPassBullet) {
    if (fromPassBullet) ManagerUIMessages::Instance().SendMessage_PassBulletPoint(add);
    else ManagerUIMessages::Instance().SendMessage_ScoreUpdate(add, 1);
  });
}

PlayerWeaponSlots PlayerSlots() {
  PlayerWeaponSlots slots;
  GameEntity* p = Manager_UIHelper::Player();
  if (!p) return slots;
  // Each component is tested before it is read, so a slot the flight lacks keeps its default.
  if (p->hasMainWeapon()) slots.mainWeapon = p->mainWeapon().mainWeapon;
  if (p->hasSecondWeapon()) slots.secondWeapon = p->secondWeapon().secondWeapon;
  if (p->hasWingman()) slots.wingman = p->wingman().wingman;
  if (p->hasSecWingman()) slots.secWingman = p->secWingman().secWingman;
  if (p->hasFlank()) slots.flank = p->flank().flank;
  if (p->hasEngine()) slots.engine = p->engine().engine;
  return slots;
}

// False as well when there is no pilot.
bool PlayerCantTakeSecondWeapon() {
  const DriverConfig* pilot = Manager_UIHelper::PlayerPilot();
  return pilot && pilot->effect == DriverEffect::CantTakeSecondWeapon;
}

void InstallNowWeaponLookup(std::function<std::int32_t(const Weapon*)> weaponIdOf) {
  // The reader is moved into the callback because it is used long after this function returns. An
  // empty optional means no comparison could be made, which differs from an optional holding a
  // null weapon.
  ManagerUIMessages::SetNowWeaponLookup([weaponIdOf = std::move(weaponIdOf)](Weapon* shown) -> std::optional<Weapon*> {
    if (!shown || !weaponIdOf) return std::nullopt;
    const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(weaponIdOf(shown));
    if (!cfg) {
      engine::LogError("Weapon detail: weapon config ", weaponIdOf(shown), " is not loaded");
      return std::nullopt;
    }
    return NowWeaponFor(shown, cfg->weaponType, PlayerCantTakeSecondWeapon(), PlayerSlots());
  });
}

namespace RuleFills {

void DriverStandingsAward(const DriverConfig* driver, StandingsAwardType type, float& award, float& award2) {
  Manager_UIHelper::Instance().GetDriverStandingsAward(driver, type, award, award2);
}

float FruitEffect(FruitEffectType type, bool isPercent) {
  float improve = 0;
  Manager_UIHelper::GetFruitEffect(type, improve, isPercent);
  return improve;
}

// The second figure is required by the call but dropped; only the ratio is returned.
float RemoteSkillAward() {
  float award = 0, award2 = 0;
  Manager_UIHelper::Instance().GetDriverStandingsAward(Manager_UIHelper::PlayerPilot(), StandingsAwardType::RemoteSkill,
                                                       award, award2);
  return award;
}

void CountPlayerHit() {
  Manager_UIHelper::Instance().CheckOneStandings(Manager_UIHelper::PlayerPilot(), StandingsType::BeAttackedTime, 1, 0);
}

void AutoChooseInvest(bool autoChoose) { Manager_UIHelper::Instance().AutoChooseInvest(autoChoose); }
void AutoStableInvest() { Manager_UIHelper::Instance().AutoStableInvest(); }
void InvestFuction(GameData* gameData) { Manager_UIHelper::Instance().InvestFuction(gameData); }

}  // namespace RuleFills
