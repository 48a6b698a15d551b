/*
 * Fills the empty left and right wingman slots of a player entity with models, placed to either
 * side of the flight and a little below it, at an offset that grows with the flight's scale. A
 * slot that already holds a model is left alone, so a repeated call adds only what is missing.
 */
#include "battle/combat/flight_hooks.h"
#include "battle/combat/flight_manager.h"
#include "battle/world/flight_data.h"
#include "data/config/game_const_data.h"
#include "engine/core/object.h"
#include "framework/assets/objects_manager.h"

namespace {

// The rest offset of a wingman model from the player, in units of the player model's scale:
// (1.2, 0.5) for the first pair, (2.25, 0.75) for the second.
engine::Vector2 WingmanOffset(engine::Vector3 scale, bool isSecWingman) {
  const float kx = isSecWingman ? 1.5f : 0.8f;
  const float ky = isSecWingman ? 1.5f : 1.0f;
  return {kx * GameConstData::WingmanOffsetX * scale.x, ky * GameConstData::WingmanOffsetY * scale.y};
}

}  // namespace

void ManagerFlights::MakeWingmanModels(GameEntity* player, FlightData* flight, bool isSecWingman) {
  // References to the entity's own slots: the assignment at the end of make is what stores the
  // model on the player. Until a model is obtained the slot stays null, and a later call tries
  // again.
  engine::Transform*& left = isSecWingman ? player->secWingman().left : player->wingman().left;
  engine::Transform*& right = isSecWingman ? player->secWingman().right : player->wingman().right;
  const engine::Vector3 scale = flight->m_transform ? flight->m_transform->localScale() : engine::Vector3{1, 1, 1};
  const engine::Vector2 offset = WingmanOffset(scale, isSecWingman);
  const engine::Vector3 p = flight->m_position;
  auto make = [&](engine::Transform*& slot, bool isLeft) {
    if (slot) return;
    engine::Transform* model = ObjectsManager::Instance().GetModel(GameConstData::ASSET_WINGMAN);
    if (!model) return;
    model->SetLocalScale(scale);
    model->SetLocalPosition({isLeft ? p.x - offset.x : p.x + offset.x, p.y - offset.y, p.z});
    if (FlightHooks::setWingmanView) FlightHooks::setWingmanView(model, isLeft, isSecWingman);
    if (engine::Transform* pic = model->Find("root/Pic")) {
      engine::Vector3 s = pic->localScale();
      // The sign is set on the absolute value, so an already mirrored picture is not flipped back:
      // -0.5 gives 0.5 on the left and -0.5 on the right.
      const float x = s.x < 0 ? -s.x : s.x;
      s.x = isLeft ? x : -x;
      pic->SetLocalScale(s);
    }
    slot = model;
  };
  make(left, true);
  make(right, false);
}
