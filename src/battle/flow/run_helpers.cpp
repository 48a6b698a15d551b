/*
 * Finds, places, flies and flags battle entities, with ManagerFlights supplying the player and
 * doing the model steps. Lookups return null when there is no player or flight record, and the
 * other helpers skip such cases.
 */
#include "battle/flow/run_helpers.h"

#include "battle/combat/flight_manager.h"
#include "battle/world/flight_data.h"

namespace RunHelpers {

FlightData* PlayerFlight(GameEntity** entity) {
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  if (entity) *entity = player;
  return player && player->hasFlightEntityData() ? player->flightEntityData().flight : nullptr;
}

void FlagAll(const std::vector<GameEntity*>& entities) {
  for (GameEntity* e : entities)
    if (e && !e->isIsDelete()) e->isIsDelete(true);
}

void PlacePlayer(FlightData* flight, engine::Vector3 pos) {
  if (!flight || !flight->m_transform) return;
  flight->m_transform->SetPosition(pos);
  ManagerFlights::Instance().SetWingmanPos(pos);
  flight->SetPosition(pos);
}

// The step number counts down from 10 to 1. The player is fetched anew for each step because it
// may change or vanish while the routine is suspended.
engine::Routine FlySteps(engine::Vector3 target, float seconds) {
  for (int times = 10; times >= 1; --times) {
    if (FlightData* flight = PlayerFlight()) ManagerFlights::Instance().ChangeModel(target, times, flight);
    co_await (seconds > 0 ? engine::Wait::Seconds(seconds) : engine::Wait::EndOfFrame());
  }
}

}  // namespace RunHelpers
