// A battle world for the bullet tests and benchmarks: an engine stepped by hand, the shared
// "Game" context emptied, the bullet singletons made anew, a play field of x -6 … 6 and
// y -10 … 10, and bullets made straight from a config (views are bare scene objects under one
// root at the origin; the creator's bullets of plain sprite models fly as pose slots).
#pragma once

#include <memory>
#include <vector>

#include "battle/combat/bullet_creator.h"
#include "battle/combat/bullet_motion.h"
#include "battle/combat/bullet_pose.h"
#include "battle/combat/bullet_store.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/world/bullet_data.h"
#include "battle/world/contexts.h"
#include "battle/world/entity_record_pools.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/bullet_config.h"
#include "data/config/manager_config_bullet.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace qo_test {

class BulletScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  BulletScene() {
    ResetSingletons();
    ResetWorld();
    engine_.Step(kFrame);
    GameData* field = GameEntityHelper::Instance().GetGameData();
    *field = GameData();
    field->leftBound = -6;
    field->rightBound = 6;
    field->upBound = 10;
    field->bottomBound = -10;
    field->record_b = 0;
    field->record_f = 0;
    root_ = engine::GameObject::Create("BulletRoot");
    flySystem.reset(new BulletsFlySystem());
    curveSystem.reset(new BulletCurveFlySystem());
    circleSystem.reset(new CircleMoveSystem());
    stateSystem.reset(new BulletStateSystem());
    curveSystem->Initialize();
    circleSystem->Initialize();
    stateSystem->Initialize();
  }
  ~BulletScene() {
    ResetWorld();
    ResetSingletons();
  }
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  static void ResetSingletons() {
    ManagerBullets::ResetInstance();
    Manager_BulletCreator::ResetInstance();
    BulletFlyJobHelper::ResetInstance();
    BulletPoses::ResetInstance();
    Manager_BulletFly::ResetInstance();
    Manager_Config_Bullet::ResetInstance();
    Manager_SkillEffect::ResetInstance();
  }
  // Destroys every entity. Entity references compare creation indices, which the reset starts
  // again: the cached player is looked up while no entity exists, so that it is dropped.
  static void ResetWorld() {
    Contexts::sharedInstance().Reset();
    GameEntityHelper::Instance().MySelf();
  }

  // Registers a config (kept by the scene) and returns it.
  BulletConfig& AddConfig(std::int64_t id) {
    configs_.push_back(std::make_unique<BulletConfig>());
    BulletConfig& c = *configs_.back();
    c.uniqueId = id;
    c.maxLife = 100;
    Manager_Config_Bullet::Instance().AddBullet(&c, false);
    return c;
  }

  // A bullet of `config` at `pos` facing `angle` degrees, with the config's speeds (mirrored on
  // x when `mirrored`).
  GameEntity* MakeBullet(const BulletConfig& config, engine::Vector3 pos, float angle = 0, bool mine = false,
                         bool mirrored = false, int owner = 0) {
    GameContext& game = Contexts::sharedInstance().game;
    GameEntity* e = game.CreateEntity();
    BulletData* b = BulletEntityHelper::Instance().GetOneBulet();
    const int id = GameEntityHelper::Instance().GetGameData()->TakeBulletId();
    e->AddBulletIndex(id);
    e->AddBulletEntityData(b);
    b->m_index = id;
    e->isBulletMyself(mine);
    e->isBulletEnemy(!mine);
    b->SetBulletType(mine, false);
    engine::GameObject* view = engine::GameObject::Create("Bullet", root_);
    view->transform()->SetLocalPosition(pos);
    view->transform()->SetLocalEulerAngles({0, 0, angle});
    b->SetTransform(config.objPath, view->transform());
    b->m_position = pos;
    b->m_configId = config.uniqueId;
    b->m_ownerId = owner;
    b->m_symmetricBullet = mirrored;
    const float sx = mirrored ? -1.0f : 1.0f;
    b->m_velocity = {sx * config.bulletSpeedX, config.bulletSpeedY, 0};
    b->SetAccele({sx * config.addSpeedX, config.addSpeedY, 0});
    b->SetWorldSpeed({sx * config.worldSpeedX, config.worldSpeedY, 0});
    b->SetWorldAccele({sx * config.addWorldSpeedX, config.addWorldSpeedY, 0});
    if (config.canReturn) b->SetReturnAccele({sx * config.returnAddSpeedX, config.returnAddSpeedY, 0});
    if (!config.stateCfgs.empty()) b->SetStateBulletData({});
    return e;
  }

  // MakeBullet's bullet flying as a pose slot instead of its view: the view's local pose is the
  // slot's (in the record), the view is gone. The slot is not one of BulletPoses' (nothing
  // draws it); the scene's slot parent is none, so local is world.
  GameEntity* MakeSlotBullet(const BulletConfig& config, engine::Vector3 pos, float angle = 0, bool mine = false,
                             bool mirrored = false, int owner = 0) {
    GameEntity* e = MakeBullet(config, pos, angle, mine, mirrored, owner);
    BulletData* b = e->bulletEntityData().bullet;
    engine::Transform* view = b->m_transform;
    b->m_poseData.position = view->localPosition();
    BulletPoses::SetEuler(b->m_poseData, view->localEulerAngles());
    b->m_poseData.scale = view->localScale();
    b->m_pose = 0;
    b->m_transform = nullptr;
    engine::GameObject::DestroyImmediate(view->gameObject());
    return e;
  }

  // A flight entity with a view at `pos` and the given id.
  GameEntity* MakeFlight(int id, engine::Vector3 pos, bool player = false) {
    GameContext& game = Contexts::sharedInstance().game;
    GameEntity* e = game.CreateEntity();
    FlightData* f = FlightEntityHelper::Instance().GetOneFlight();
    engine::GameObject* view = engine::GameObject::Create("Flight", root_);
    view->transform()->SetLocalPosition(pos);
    f->m_index = id;
    f->m_position = pos;
    f->m_transform = view->transform();
    e->AddFlightEntityData(f);
    e->AddFlightIndex(id);
    if (player) e->isIsMyself(true);
    return e;
  }

  // One frame of the four bullet systems in pipeline order.
  void Frame() {
    flySystem->Execute();
    curveSystem->Execute();
    circleSystem->Execute();
    stateSystem->Execute();
  }
  // Destroys the flagged entities (the clean-up pass, without its effects).
  void CleanUp() {
    std::vector<GameEntity*> doomed;
    for (GameEntity* e : Contexts::sharedInstance().game.GetEntities())
      if (e->isIsDelete() && !(e->hasBulletEntityData() && e->bulletEntityData().bullet->m_parentBullet))
        doomed.push_back(e);
    for (GameEntity* e : doomed) {
      if (e->hasBulletEntityData()) {
        BulletData* b = e->bulletEntityData().bullet;
        if (b->m_transform) engine::GameObject::DestroyImmediate(b->m_transform->gameObject());
        if (b->m_pose >= 0) BulletPoses::Instance().Release(b->m_pose);
        BulletEntityHelper::Instance().ReleaseBullet(b);
      }
      e->Destroy();
    }
  }

  engine::Engine& engine() { return engine_; }
  engine::GameObject* root() { return root_; }

  std::unique_ptr<BulletsFlySystem> flySystem;
  std::unique_ptr<BulletCurveFlySystem> curveSystem;
  std::unique_ptr<CircleMoveSystem> circleSystem;
  std::unique_ptr<BulletStateSystem> stateSystem;

 private:
  engine::Engine engine_;
  engine::GameObject* root_ = nullptr;
  std::vector<std::unique_ptr<BulletConfig>> configs_;
};

}  // namespace qo_test
