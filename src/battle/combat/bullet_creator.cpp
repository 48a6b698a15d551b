#include "battle/combat/bullet_creator.h"

#include "battle/combat/bullet_owner.h"
#include "battle/world/bullet_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/bullet_config.h"
#include "engine/core/object.h"

void Manager_BulletCreator::OnSingletonInit() {
  _groupShotLogic = &Contexts::sharedInstance().game.GetGroup(GameMatcher::AllOf({GameMatcher::ShotBulletLogic()}));
  ShotLogics.reserve(1024);
}

std::vector<GameEntity*>& Manager_BulletCreator::GetAllShotLogic() { return _groupShotLogic->GetEntities(ShotLogics); }

bool Manager_BulletCreator::JudgeSpecialShapeLogic(GameEntity* bullet, const BulletConfig& config) {
  return bullet->isTransformChildren() ? config.isControllChild : !config.isControllChild;
}

void Manager_BulletCreator::ChooseOneTarget(GameEntity* bullet, const BulletConfig& config, GameEntity* shotLogic,
                                            BulletData& data) {
  if (config.sameTarget && shotLogic && shotLogic->hasCurveTarget()) {
    bullet->ReplaceCurveTarget(shotLogic->curveTarget().target, shotLogic->curveTarget().pos);
    return;
  }
  engine::Transform* target = nullptr;
  engine::Vector3 pos;
  GameEntity* aim = data.m_myselfBullet ? BulletOwner::RandomEnemyFirstBoss() : GameEntityHelper::Instance().MySelf();
  if (aim && aim->hasFlightEntityData()) {
    target = aim->flightEntityData().flight->m_transform;
    pos = aim->flightEntityData().flight->m_position;
  } else if (data.m_myselfBullet) {
    pos = {data.m_position.x, GameEntityHelper::Instance().GetGameData()->upBound + 5, 0};
  }
  bullet->ReplaceCurveTarget(target, pos);
  if (config.sameTarget && shotLogic) shotLogic->ReplaceCurveTarget(target, pos);
}
