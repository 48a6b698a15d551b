/*
 * Calls the registration function of eight screen groups in a fixed order, battle first and shop
 * last, so that one RegisterScreens call covers them all; a new group needs its own line there.
 */
#include "screens/screens_registry.h"

#include "screens/battle/game_scene.h"
#include "screens/collection/award_forms_registry.h"
#include "screens/collection/illustrated.h"
#include "screens/hall/hall_components.h"
#include "screens/hall/result_screens.h"
#include "screens/pilots/pilot_screens.h"
#include "screens/collection/shop_forms_registry.h"
#include "screens/weapons/weapon_bag_forms.h"

void RegisterScreens() {
  RegisterBattleScreens();
  RegisterAwardForms();
  RegisterCodexForms();
  RegisterWeaponBagForms();
  RegisterResultScreens();
  RegisterHallComponents();
  RegisterPilotScreens();
  RegisterShopForms();
}
