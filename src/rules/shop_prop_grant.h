// What a hall-shop prop gives: one table for every way a prop is bought (the buy confirmation,
// its fixed slots and the props granted at once for an advert).
#pragma once

#include <cstdint>

#include "data/config/config_enums.h"

struct OutGamePropConfig;

namespace shop_props {

// The buff skill a machine or drink puts on the player's flight; 0 for every other effect.
int BuffSkill(OG_Prop_Effect effect);

// Whether the prop's effect gives anything: a counter, money, or a buff whose skill is known.
bool Grants(OG_Prop_Effect effect);

// Gives `units` purchases of the prop (num × units of a counter or money; a buff once per
// purchase) and lets the info bar show a new buff. False (logged) when the effect gives nothing.
bool Grant(const OutGamePropConfig& prop, std::int32_t units);

}  // namespace shop_props
