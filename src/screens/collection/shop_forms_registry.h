// Makes the shop forms and their panels known to the template registry (the hall shop).
#pragma once

void RegisterShopForms();
