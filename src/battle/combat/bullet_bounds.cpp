/*
 * Ends or turns back bullets that left the field or outlived maxLife, and answers two yes-or-no
 * questions about a position and a special shape. The field test runs before the life test in the
 * same call, and both turn a bullet back at most once, with m_returning as the shared memory of
 * that. Each turn also sets m_flyTimes to 0, so the way back is timed afresh.
 */
#include "battle/combat/bullet_bounds.h"

#include "battle/combat/bullet_motion.h"
#include "battle/combat/bullet_owner.h"
#include "battle/combat/bullet_pose.h"
#include "battle/combat/bullet_store.h"
#include "battle/world/bullet_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/bullet_config.h"
#include "engine/core/object.h"

namespace {

void Reverse(BulletData& bullet) {
  if (BulletView::Has(bullet)) BulletView::SetUp(bullet, -BulletView::Up(bullet));
}

}  // namespace

void Manager_ColliderCheck::CheckBounds(GameEntity* entity, BulletData& bullet) {
  if (const BulletConfig* config = BulletConfigOf(bullet)) CheckBounds(entity, bullet, *config);
}

void Manager_ColliderCheck::CheckBounds(GameEntity* entity, BulletData& bullet, const BulletConfig& cfg) {
  const BulletConfig* config = &cfg;
  const GameData& field = *GameEntityHelper::Instance().GetGameData();
  if (OutOfField(field, bullet.m_position)) {
    // A bullet already on its way back is deleted at its second exit, even when its config lets it
    // return.
    if (!config->canReturn || bullet.m_returning) {
      ManagerBullets::DeleteBullet(entity);
    } else if (config->beforeReturnTime != 0 && bullet.m_beforeReturnTime < config->beforeReturnTime) {
      bullet.m_beforeReturnTime = 0;
      return;
    } else {
      bullet.m_returning = true;
      Reverse(bullet);
      bullet.m_flyTimes = 0;
    }
    if (config->dontHitBound)
      entity->isIsDelete(false);
    else
      bullet.SetParentBullet(false);
  }
  if (bullet.m_flyTimes > config->maxLife) {
    // With maxLife 3, a returning bullet turns once its fly time passes 3 and is deleted once it
    // passes 3 again, unless dontDestroyOnTime keeps it.
    if (config->canReturn && !bullet.m_returning) {
      bullet.m_returning = true;
      GameEntity* owner = config->isReturnSelf ? BulletOwner::Find(bullet.m_ownerId) : nullptr;
      if (owner && owner->hasFlightEntityData() && BulletView::Has(bullet)) {
        // Owner minus bullet points the bullet's up at the owner; without a registered owner it
        // just flips round.
        const engine::Vector3 to = owner->flightEntityData().flight->m_position - BulletView::Position(bullet);
        BulletView::SetUp(bullet, to.normalized());
      } else {
        Reverse(bullet);
      }
      bullet.m_flyTimes = 0;
    } else if (!config->dontDestroyOnTime) {
      ManagerBullets::DeleteBullet(entity);
    }
  }
}

bool Manager_ColliderCheck::CheckBounds(engine::Vector3 pos) {
  const GameData& field = *GameEntityHelper::Instance().GetGameData();
  return pos.x < field.leftBound - 1 || pos.x > field.rightBound + 1 || pos.y < field.bottomBound - 1 ||
         pos.y > field.upBound + 1;
}

bool Manager_ColliderCheck::HandleSpecialBullet(const BulletData& bullet) {
  // Ids may outlive their bullets, hence the null test; an empty list gives false.
  for (int id : bullet.m_specialShape) {
    GameEntity* child = ManagerBullets::Instance().GetBullet(id);
    if (child && !child->isIsDelete() && child->isEnabled()) return true;
  }
  return false;
}
