#include "screens/collection/shop_forms_registry.h"

// Each form registers its component types where its class is declared; linking this file in
// links them in.
#include "screens/collection/gong_gao_shop.h"
#include "screens/collection/new_years_activities.h"

void RegisterShopForms() {}
