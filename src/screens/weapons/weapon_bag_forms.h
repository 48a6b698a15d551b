// Makes the weapon-bag forms and their panels known to the template registry (the detail window,
// the warehouse, the war supply and the buy confirmation).
#pragma once

void RegisterWeaponBagForms();
