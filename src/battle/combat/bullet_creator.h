// The emission step: turns shot-logic entities into bullets, volley by volley and fan by fan,
// and creates the children of special shapes, homing targets, orbits and area effects.
#pragma once

#include <vector>

#include "battle/world/contexts.h"
#include "framework/core/singleton.h"

struct BulletConfig;
class BulletData;

class Manager_BulletCreator : public Singleton<Manager_BulletCreator> {
 public:
  void OnSingletonInit() override;

  // The shared list of every shot-logic entity (valid until the next call).
  std::vector<GameEntity*>& GetAllShotLogic();

  // Whether this member of a special shape is the one that moves: the children when the config
  // has isControllChild, else the parent.
  static bool JudgeSpecialShapeLogic(GameEntity* bullet, const BulletConfig& config);
  // Gives the bullet its homing target (CurveTarget): the player for an enemy bullet; for a
  // player bullet a boss first, else a random enemy, else the point 5 above the top edge
  // straight above it. With sameTarget the shot logic's target is shared.
  void ChooseOneTarget(GameEntity* bullet, const BulletConfig& config, GameEntity* shotLogic, BulletData& data);

 private:
  friend class Singleton<Manager_BulletCreator>;
  Manager_BulletCreator() = default;

  engine::ecs::Group<GameEntity>* _groupShotLogic = nullptr;
  std::vector<GameEntity*> ShotLogics;
};
