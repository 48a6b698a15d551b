// A plain player flight for the battle world: the entity marked as the player's, its flight
// record from the player's flight config (health, shield, collider) and its model, placed near
// the bottom of the play field. The flights layer makes the full flight in its place.
#pragma once

class GameEntity;

namespace PlayerFlight {

// Where the player flight waits: this far above the lower bound of the play field.
constexpr float kRestHeight = 3.0f;

// Makes the player's flight entity (once; a second call returns the first) and starts loading
// its model.
GameEntity* MakePlayerFlight();

}  // namespace PlayerFlight
