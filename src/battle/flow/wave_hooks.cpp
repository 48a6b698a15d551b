/*
 * Registers the scene views first, then stores callbacks in the FlowHooks singleton and static
 * function pointers in FlightHooks. The stored lambdas capture nothing and go to ManagerMapHelper
 * at each call, so installing them reads no wave data. The view helpers accept a null transform
 * and then do nothing.
 */
#include "battle/flow/wave_hooks.h"

#include <string>

#include "battle/combat/flight_hooks.h"
#include "battle/flow/flow_hooks.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/world/scene_views.h"
#include "engine/core/object.h"

namespace {

void PlayAnim(engine::Transform* model, const std::string& key) {
  if (!model) return;
  if (auto* anim = model->gameObject()->GetComponentInChildren<Controller_AnimPlay>(true)) anim->PlayAnim(key);
}

engine::Transform* TakeBodyPartView(engine::Transform* parent, const std::string& name) {
  if (!parent) return nullptr;
  // The match is by substring and the first hit wins: "wing" also takes a part named "wing_2" if
  // it comes earlier in the list. The part taken is switched on before its sprite is changed.
  for (Controller_BodyPart* part : parent->gameObject()->GetComponentsInChildren<Controller_BodyPart>(true)) {
    if (part->gameObject()->name().find(name) == std::string::npos) continue;
    part->gameObject()->SetActive(true);
    part->ChangeSprite(false);
    return part->transform();
  }
  return nullptr;
}

void SetWingmanView(engine::Transform* model, bool isLeft, bool isSecWingman) {
  if (!model) return;
  if (auto* wingman = model->gameObject()->GetComponent<Controller_Wingman>()) {
    wingman->SetData(isLeft);
    wingman->SetSecWinaman(isSecWingman);
  }
}

}  // namespace

void InstallWaveHooks() {
  RegisterSceneViews();
  FlowHooks& hooks = FlowHooks::Get();
  hooks.SetBattleChoose = [] { ManagerMapHelper::Instance().SetBattleChoose(); };
  hooks.GetAllWaveRandom = []() -> const std::vector<GameEntity*>* {
    return &ManagerMapHelper::Instance().GetAllWaveRandom();
  };
  hooks.GetCurrentWaveIdx = [] { return ManagerMapHelper::GetCurrentWaveIdx(); };
  FlightHooks::playAnim = &PlayAnim;
  FlightHooks::takeBodyPartView = &TakeBodyPartView;
  FlightHooks::setWingmanView = &SetWingmanView;
}
