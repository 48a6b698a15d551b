// What the bullet code asks of the flights and of the skill effects, in one place: the owner
// look-up, muzzle positions and angles, attack and shot count, facing, summons and the skill
// sums that change bullets.
#pragma once

#include <vector>

#include "battle/world/contexts.h"
#include "engine/core/math.h"

struct BulletConfig;
struct FlightShot;
struct FlightShow;
class BulletData;

namespace BulletOwner {
// The flight entity of a flight id (ManagerFlights.GetFlight); null when none or several.
GameEntity* Find(int flightId);
// The z of the facing of `owner` read from `target` as the owner's kind reads it
// (ManagerFlights.GetFlightAngle).
float FacingZ(GameEntity* owner, engine::Transform* target);
// The view of a boss first, else of a random enemy (ManagerFlights.RandomOneEnemyFirstBoss);
// null when there is none.
engine::Transform* RandomEnemyFirstBoss();
// The owner summons `shows` (ManagerFlights.CreateSupport).
void Summon(int owner, const std::vector<FlightShow>& shows);
// Muzzle position and firing angles of a flight's gun (ManagerFlights.GetFlightShotPos and
// GetFlightShotAngle).
engine::Vector3 ShotPos(GameEntity* flight, const FlightShot& shot, int from, int potIdx, bool isLeft, float potMove);
engine::Vector3 ShotAngle(GameEntity* flight, const FlightShot& shot, bool isAuto, int potIdx, float potRot);
// The attack of a firing slot (ManagerFlights.GetFlightAttack with the player's weapon of the
// slot) and the shot count of a gun (GetFlightShotCount).
float Attack(GameEntity* flight, int from);
float ShotCount(GameEntity* flight, const FlightShot& shot, int from);
// A bullet's rotation with its locked angle (ManagerFlights.GetBulletAngle).
engine::Vector3 BulletAngle(BulletData& bullet);
// The flat sum of the skill effect AddBulletShotVertical of `emitter` for the role Player.
float ExtraLines(GameEntity* emitter);
// The angular speed of an orbit in degrees per second, with the owner's speed bonuses of the
// firing slot.
float OrbitSpeed(const BulletConfig& config, const BulletData& bullet);
}  // namespace BulletOwner
