// The skill bar slot of a skill entity (its SkillUI): the "Time" fill, the "layer" text and the
// live description, written by the skill systems.
#pragma once

#include <string>

#include "battle/world/contexts.h"
#include "data/config/skill_config.h"

namespace SkillSlot {

// Whether the skill has a slot object.
bool Has(GameEntity* skill);
// The "Time" image's fill; sets isFill.
void Fill(GameEntity* skill, float amount);
// The "layer" text.
void SetLayerText(GameEntity* skill, std::string text);
// The layer count when above 1, else empty.
void LayerText(GameEntity* skill, const SkillEffectNeedData& rec);
// "BuffDesc/Description" under the slot's grandparent, for a config with descFlash while the
// slot is shown.
void Description(GameEntity* skill, const SkillStateBase& cfg, const SkillEffectData& effect,
                 const SkillEffectNeedData& rec);
// Deactivates the slot object.
void Hide(GameEntity* skill);

}  // namespace SkillSlot
