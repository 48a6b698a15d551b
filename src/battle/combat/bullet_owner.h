// What the bullet code asks of the flights: the owner look-up, the owner's facing, summons and
// the speed bonuses of orbits.
#pragma once

#include <vector>

#include "battle/world/contexts.h"

struct BulletConfig;
struct FlightShow;
class BulletData;

namespace BulletOwner {
// The flight entity of a flight id (ManagerFlights.GetFlight); null when none or several.
GameEntity* Find(int flightId);
// The z of the facing of `owner` read from `target` as the owner's kind reads it
// (ManagerFlights.GetFlightAngle).
float FacingZ(GameEntity* owner, engine::Transform* target);
// A boss first, else a random enemy (ManagerFlights.RandomOneEnemyFirstBoss); null when none.
GameEntity* RandomEnemyFirstBoss();
// The owner summons `shows` (ManagerFlights.CreateSupport).
void Summon(int owner, const std::vector<FlightShow>& shows);
// The angular speed of an orbit in degrees per second, with the owner's speed bonuses of the
// firing slot.
float OrbitSpeed(const BulletConfig& config, const BulletData& bullet);
}  // namespace BulletOwner
