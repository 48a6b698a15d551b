// Small pieces shared by the run flows, the referee and the map intro.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"

class FlightData;
class GameEntity;

namespace RunHelpers {

// The player's flight record (and entity), or null before the player exists.
FlightData* PlayerFlight(GameEntity** entity = nullptr);
// Flags every entity of the list for deletion.
void FlagAll(const std::vector<GameEntity*>& entities);
// Puts the player's model at `pos` with its wingmen and records the position.
void PlacePlayer(FlightData* flight, engine::Vector3 pos);
// Ten ChangeModel steps of the player towards `target`, `seconds` apart, or one per frame end
// for 0.
engine::Routine FlySteps(engine::Vector3 target, float seconds);

}  // namespace RunHelpers
