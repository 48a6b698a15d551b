// The lifetime and field-exit rules of bullets and the liveness test of special shapes (members
// of the collision rules class).
#pragma once

#include "battle/world/contexts.h"
#include "battle/world/game_data.h"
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
  // Whether CheckBounds acts on a bullet at `p` with fly time `flyTimes` and life `maxLife`
  // (it does nothing otherwise).
  static bool Acts(const GameData& field, engine::Vector3 p, float flyTimes, float maxLife) {
    return OutOfField(field, p) || flyTimes > maxLife;
  }
  // Whether `pos` lies outside the play field widened by 1 on every side.
  bool CheckBounds(engine::Vector3 pos);
  // Whether a child of the special shape still exists, unflagged and enabled.
  bool HandleSpecialBullet(const BulletData& bullet);

 private:
  friend class Singleton<Manager_ColliderCheck>;
  // More than 5 outside the play field.
  static bool OutOfField(const GameData& field, engine::Vector3 p) {
    return p.x < field.leftBound - 5 || p.x > field.rightBound + 5 || p.y > field.upBound + 5 ||
           p.y < field.bottomBound - 5;
  }
  Manager_ColliderCheck() = default;
};
