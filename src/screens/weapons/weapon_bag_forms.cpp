#include "screens/weapons/weapon_bag_forms.h"

// Each form registers its component types where its class is declared; linking this file in
// links them in.
#include "screens/weapons/before_war_supply.h"
#include "screens/weapons/confirm_buy.h"
#include "screens/weapons/details.h"
#include "screens/weapons/details_lists.h"
#include "screens/weapons/warehouse.h"

void RegisterWeaponBagForms() {}
