/*
 * Moves the battle's props step by step: first a timed flight to a target, then a free fall or
 * sideways drift until the player is near enough to pull them in. Both the first flight and the
 * pull are stored in TransformLerpPos, so pulling a prop just writes a new flight that the next
 * Execute carries on. Props marked GoldEnd fly to the gold counter and add their crystal value to
 * the run's gold on arrival. Removal is only flagged here, and CheckBounds has the last word on a
 * prop's position.
 */
#include <algorithm>
#include <cmath>

#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/props_systems.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/gfx/animator.h"

int PropsFlySystem::CrystalValue(PropType type) {
  switch (type) {
    case PropType::YellowCrystal: return yellowValue;
    case PropType::GreenCrystal: return greenValue;
    case PropType::PurpleCrystal: return purpleValue;
    case PropType::DiamondCrystal: return diamondValue;
    default: return 0;
  }
}

PropsFlySystem::PropsFlySystem() { props_.reserve(ManagerProps::kPropRoom); }

void PropsFlySystem::Execute() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  if (data->state > GameStateType::GameSwitch) return;
  const bool spurt = data->state == GameStateType::GameSpurt;
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  FlightData* me = player && player->hasFlightEntityData() ? player->flightEntityData().flight : nullptr;
  float magnet = 0, ratio = 0;
  Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::AttractStone, player, magnet, ratio);
  GameContext& game = Contexts::sharedInstance().game;
  const float dt = engine::Time::deltaTime();

  // A copy: deleting a prop changes the list.
  props_ = ManagerProps::Instance().GetAllProps();
  for (GameEntity* prop : props_) {
    if (prop->isIsDelete() || !prop->hasTransformView() || !prop->hasTransformLerpPos()) continue;
    engine::Transform* view = prop->transformView().viewObj;
    if (!view) continue;
    if (prop->hasPropLifeTime()) {
      float& t = prop->propLifeTime().time;
      t += dt;
      // CreateProp_Prop switches this animator off when it sets the icon. It comes on at 5
      // seconds, so it has 6 seconds to run before the prop is deleted at 11.
      if (t >= 5)
        if (engine::Transform* root = view->Find("root"))
          if (auto* anim = root->gameObject()->GetComponent<engine::Animator>()) anim->SetEnabled(true);
      if (t >= 11) prop->isIsDelete(true);
    }
    TransformLerpPos& fly = prop->transformLerpPos();
    // The last step may overshoot, so f is clamped and the prop lands exactly on lerpPos: with
    // lerpTime 0.2 and now going from 0.19 to 0.21, f is 1. A lerpTime of zero still gets one
    // step, straight to the target.
    if (fly.now <= fly.lerpTime) {
      fly.now += dt;
      const float f = fly.lerpTime > 0 ? std::clamp(fly.now / fly.lerpTime, 0.0f, 1.0f) : 1.0f;
      view->SetLocalPosition(fly.nowPos + (fly.lerpPos - fly.nowPos) * f);
      // Renewed after the move, so a pulled prop chases the player's position of the step before.
      if (fly.force && me) fly.lerpPos = me->m_position;
      if (prop->isGoldEnd()) fly.lerpPos = ManagerProps::Instance().GetGoldEndPos();
    } else if (prop->isGoldEnd()) {
      // Arrived at the gold counter: the one place crystals become run gold.
      prop->isIsDelete(true);
      if (game.hasGatherGold()) game.ReplaceGatherGold(game.gatherGold().gather + CrystalValue(prop->isProp().pt));
      continue;
    } else {
      engine::Vector3 move{0, -5.6f, 0};
      if (prop->hasPropDir()) {
        const float side = prop->propDir().left ? -1.0f : 1.0f;
        move = {side, prop->hasIsProp() && prop->isProp().pt == PropType::Prop ? -3.0f : -1.0f, 0};
      }
      view->SetLocalPosition(view->localPosition() + move * dt);
      if (me) {
        const engine::Vector3 at = view->localPosition();
        const float dx = std::fabs(at.x - me->m_position.x), dy = std::fabs(at.y - me->m_position.y);
        const float w = prop->hasTransformCollider() ? prop->transformCollider().width : 0;
        const float h = prop->hasTransformCollider() ? prop->transformCollider().height : 0;
        // A pulled prop that outlives its 0.2 second flight still has force set, so it is pulled
        // again from where it is, at any distance.
        bool pull = fly.force || data->state == GameStateType::GameSwitch;
        if (!pull && data->isAward) {
          pull = dx <= w + 8 + me->m_width && dy <= h + 8 + me->m_height;
        } else if (!pull) {
          // With no magnet and no spurt, a collider 0.5 wide gives 1.5 + 0.5 = 2 units plus the
          // player's width; both axes must be within reach.
          const float reach = 1.5f + magnet + (spurt ? 50.0f : 0.0f);
          pull = dx <= reach + w + me->m_width && dy <= reach + h + me->m_height;
        }
        if (pull) prop->ReplaceTransformLerpPos(0, 0.2f, at, me->m_position, true);
      }
    }
    prop->ReplaceTransformPos(view->localPosition());
    CheckBounds(prop);
  }
}

void PropsFlySystem::CheckBounds(GameEntity* prop) {
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  engine::Transform* view = prop->hasTransformView() ? prop->transformView().viewObj : nullptr;
  if (!view) return;
  engine::Vector3 at = view->localPosition();
  if (at.y < data->bottomBound - 2) prop->isIsDelete(true);
  const float w = prop->hasTransformCollider() ? prop->transformCollider().width : 0;
  const float lo = data->leftBound + w, hi = data->rightBound - w;
  if (prop->hasPropDir()) {
    const bool left = prop->propDir().left;
    // Turns only a prop that is past the edge and still heading outward, so one already on its way
    // back keeps its side.
    if (left && at.x < lo) prop->ReplacePropDir(false);
    else if (!left && at.x > hi) prop->ReplacePropDir(true);
  }
  // If the prop is too wide for the field, hi drops below lo; std::clamp needs an ordered range,
  // so hi is raised to lo.
  at.x = std::clamp(at.x, lo, std::max(lo, hi));
  view->SetLocalPosition(at);
  prop->ReplaceTransformPos(at);
}
