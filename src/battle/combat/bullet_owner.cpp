#include "battle/combat/bullet_owner.h"

#include <cmath>

#include "battle/world/bullet_data.h"
#include "battle/world/flight_data.h"
#include "data/config/bullet_config.h"
#include "engine/core/object.h"

namespace BulletOwner {

GameEntity* Find(int flightId) {
  auto set = ContextsExtensions::GetEntitiesWithFlightIndex(Contexts::sharedInstance().game, flightId);
  return set.size() == 1 ? *set.begin() : nullptr;
}

float FacingZ(GameEntity* owner, engine::Transform* target) {
  if (!target) return 0;
  if (owner && owner->isIsMyself()) return target->localEulerAngles().z;
  if (owner && owner->isTransformChildren()) return target->eulerAngles().z;
  if (engine::Transform* root = target->Find("root")) return root->localEulerAngles().z;
  return target->localEulerAngles().z;
}

engine::Transform* RandomEnemyFirstBoss() { return nullptr; }

void Summon(int, const std::vector<FlightShow>&) {}

engine::Vector3 ShotPos(GameEntity* flight, const FlightShot&, int, int, bool, float) {
  return flight->hasFlightEntityData() ? flight->flightEntityData().flight->m_position : engine::Vector3{};
}

engine::Vector3 ShotAngle(GameEntity*, const FlightShot& shot, bool, int, float) { return {0, 0, shot.shotAngle}; }

float Attack(GameEntity*, int) { return 0; }

float ShotCount(GameEntity*, const FlightShot&, int) { return 1; }

engine::Vector3 BulletAngle(BulletData& bullet) {
  return bullet.m_transform ? bullet.m_transform->localEulerAngles() : engine::Vector3{};
}

float ExtraLines(GameEntity*) { return 0; }

float OrbitSpeed(const BulletConfig& config, const BulletData&) {
  if (config.rotateTime == 0) return 0;
  return 2.0f * engine::kPi / std::fabs(config.rotateTime) * 57.29578f;
}

}  // namespace BulletOwner
