/*
 * Binds each hook to a small forwarding lambda or function pointer, so that the two managers can
 * call each other through the hook tables instead of including one another's headers.
 */
#include "battle/combat/props_links.h"

#include "battle/combat/flight_hooks.h"
#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/props_hooks.h"
#include "data/config/manager_config_prop.h"

void InstallPropsLinks() {
  // The lambdas capture nothing and look the manager up on each call, so installing a weapon hook
  // does not itself touch ManagerProps.
  FlightHooks::isInCollected = [](Weapon* w) { return ManagerProps::Instance().IsInCollected(w); };
  FlightHooks::collectOneWeaponInGame = [](Weapon* w) { ManagerProps::Instance().CollectOneWeaponInGame(w); };
  FlightHooks::collectOneWeapon = [](Weapon* w) { ManagerProps::Instance().CollectOneWeapon(w); };
  FlightHooks::unequipOneWeapon = [](Weapon* w) { ManagerProps::Instance().UnequipOneWeapon(w); };
  FlightHooks::removeOneWeaponInGame = [](Weapon* w) { ManagerProps::Instance().RemoveOneWeaponInGame(w); };
  FlightHooks::removeOneWeapon = [](Weapon* w) { ManagerProps::Instance().RemoveOneWeapon(w); };
  FlightHooks::equipOneWeapon = [](Weapon* w) { ManagerProps::Instance().EquipOneWeapon(w); };
  PropsHooks::equipOneWeapon = [](Weapon* w, bool equip, bool clear, bool isSecondWingman) {
    ManagerFlights::Instance().EquipOneWeapon(w, equip, clear, isSecondWingman);
  };
  PropsHooks::attributeLevel = &ManagerFlights::AttributeLevel;
  // The handler runs only when the config manager invokes it; until then ManagerProps has received
  // no drops from here.
  Manager_Config_Prop::Instance().SetDropConfigHandler(
      [](const PropDropConfig& drops) { ManagerProps::Instance().init(drops); });
}
