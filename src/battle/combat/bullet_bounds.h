// The lifetime and field-exit rules of bullets and the liveness test of special shapes (members
// of the collision rules class).
#pragma once

#include "battle/world/contexts.h"
#include "engine/core/math.h"
#include "framework/core/singleton.h"

class BulletData;
struct BulletConfig;

class Manager_ColliderCheck : public Singleton<Manager_ColliderCheck> {
 public:
  // Field exit (more than 5 outside the play field) and the end of life: deletes the bullet or
  // turns it back towards its owner.
  void CheckBounds(GameEntity* entity, BulletData& bullet);
  // The same with the bullet's config at hand.
  void CheckBounds(GameEntity* entity, BulletData& bullet, const BulletConfig& config);
  // Whether `pos` lies outside the play field widened by 1 on every side.
  bool CheckBounds(engine::Vector3 pos);
  // Whether a child of the special shape still exists, unflagged and enabled.
  bool HandleSpecialBullet(const BulletData& bullet);

 private:
  friend class Singleton<Manager_ColliderCheck>;
  Manager_ColliderCheck() = default;
};
