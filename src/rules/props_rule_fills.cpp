/*
 * Assigns two PropsHooks callbacks that fetch the Manager_UIHelper instance on each call, so
 * installing them does not touch it.
 */
#include "rules/props_rule_fills.h"

#include "battle/skills/props_hooks.h"
#include "battle/skills/weapon.h"
#include "rules/manager_ui_helper.h"

void InstallPropsRuleHooks() {
  PropsHooks::weaponPrice = [](WeaponQuality quality, std::int32_t local) {
    return Manager_UIHelper::Instance().GetWeaponPrice(quality, local);
  };
  PropsHooks::pingfen = [](const Weapon* weapon) { return Manager_UIHelper::Instance().GetPingfen(weapon); };
}
