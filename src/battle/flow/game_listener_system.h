// Pipeline member 2: the single listener of the nine battle events, which turns them into UI
// messages, overhead bars, hit flashes and camera shakes.
#pragma once

#include <vector>

#include "battle/world/contexts.h"
#include "engine/ecs/systems.h"

namespace engine {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace engine

class GameListenerSystem : public engine::ecs::IInitializeSystem,
                           public IAnyFlightCurrentHPListener,
                           public IAnyFlightCurrentShieldListener,
                           public IAnyGatherGoldListener,
                           public IAnyShakeCameraListener,
                           public IAnyFlightHitedListener,
                           public IAnyBulletHitedListener,
                           public IAnyPlayerActiveSkillStateIDListener,
                           public IAnySkillUIUpdateListener,
                           public IAnyGameMapIndexListener {
 public:
  GameListenerSystem();
  void Initialize() override;

  void OnAnyBulletHited(GameEntity* entity) override;
  void OnAnyFlightHited(GameEntity* entity) override;
  void OnAnyFlightCurrentHP(GameEntity* entity, float current) override;
  void OnAnyFlightCurrentShield(GameEntity* entity, float current) override;
  void OnAnyGatherGold(GameEntity* entity, int gather) override;
  void OnAnyShakeCamera(GameEntity* entity, FlightBoom shakeLevel,
                        const std::vector<const ShakeCameraConfig*>& shakeCount) override;
  void OnAnyPlayerActiveSkillStateID(GameEntity* entity, int unique, float resumeTime, float requireTime) override;
  void OnAnySkillUIUpdate(GameEntity* entity, bool done) override;
  void OnAnyGameMapIndex(GameEntity* entity, bool done) override;

  // The overhead bar texts: "1%" below one percent (above 0), else the whole percent.
  static std::string PercentText(float percent);

 private:
  // Plays "SpriteLit" on every hit-flash renderer below `root`.
  void HitFlash(engine::Transform* root) const;
  // The bar of one value (health or shield) over a flight.
  void UpdateBar(GameEntity* entity, float current, float total, bool shield);

  Contexts* _contexts = nullptr;
  int hitProperty = 0;
  int hitBoolean = 0;
  int litCode = 0;
  int outAnim = 0;
  int bulletHit = 0;
  bool shieldUpdate = false;
  bool hpUpdate = false;
  // Lists of one hit's renderers and animators, kept between hits.
  mutable std::vector<engine::SpriteRenderer*> renderers_;
  std::vector<engine::Animator*> animators_;
};
