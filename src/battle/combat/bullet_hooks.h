// Calls of the bullet code into layers above combat or into systems built elsewhere; each is
// filled by the layer that owns the behaviour and does nothing while empty.
#pragma once

#include "battle/world/world_types.h"
#include "engine/core/math.h"

struct BulletHooks {
  // ManagerProps.CreateProp_Crystal: a crystal prop of `type` starting at `start`, flying to
  // `target` (the skills and items layer).
  static inline void (*createCrystal)(PropType type, engine::Vector3 start, engine::Vector3 target) = nullptr;
  // Whether a screen previews the player's weapons: GameManager.ShotInUI while the game state
  // is past GameSettle (the battle flow). Player bullets are then drawn opaque.
  static inline bool (*previewInUI)() = nullptr;
};
