#include "battle/combat/bullet_owner.h"

#include <cmath>

#include "battle/world/bullet_data.h"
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

GameEntity* RandomEnemyFirstBoss() { return nullptr; }

void Summon(int, const std::vector<FlightShow>&) {}

float OrbitSpeed(const BulletConfig& config, const BulletData&) {
  if (config.rotateTime == 0) return 0;
  return 2.0f * 3.14159265f / std::fabs(config.rotateTime) * 57.29578f;
}

}  // namespace BulletOwner
