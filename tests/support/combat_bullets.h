// Bullets made straight from a registered bullet config for the collision and damage tests and
// benchmarks: a pooled record, the next bullet id, its side's flags and a view turned by
// `angle`, with a box and hit tables of the config's maxDamageTime.
#pragma once

#include <cstdint>

#include "battle/world/bullet_data.h"
#include "battle/world/contexts.h"
#include "battle/world/entity_record_pools.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_bullet.h"
#include "engine/core/object.h"

namespace qo_test {

inline GameEntity* MakeCombatBullet(std::int64_t config, engine::Vector3 pos, float angle, float halfWidth, float height,
                                    bool mine, int owner, engine::GameObject* parent = nullptr) {
  GameEntity* e = Contexts::sharedInstance().game.CreateEntity();
  BulletData* b = BulletEntityHelper::Instance().GetOneBulet();
  b->SetDefault();
  const int id = GameEntityHelper::Instance().GetGameData()->TakeBulletId();
  e->AddBulletIndex(id);
  e->AddBulletEntityData(b);
  e->isBulletMyself(mine);
  e->isBulletEnemy(!mine);
  b->m_index = id;
  b->SetBulletType(mine, false);
  engine::GameObject* view = engine::GameObject::Create("Bullet", parent);
  view->transform()->SetLocalPosition(pos);
  view->transform()->SetLocalEulerAngles({0, 0, angle});
  b->SetTransform("", view->transform());
  b->m_position = pos;
  b->m_configId = config;
  b->m_ownerId = owner;
  b->SetColliderBox(halfWidth, height);
  const BulletConfig* c = Manager_Config_Bullet::Instance().GetBullet(config);
  b->SetAttackTable(c ? c->maxDamageTime : 1, {}, {});
  return e;
}

}  // namespace qo_test
