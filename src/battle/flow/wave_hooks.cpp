#include "battle/flow/wave_hooks.h"

#include <string>

#include "battle/combat/bullet_creator.h"
#include "battle/combat/damage_calculate.h"
#include "battle/combat/flight_hooks.h"
#include "battle/combat/flight_manager.h"
#include "battle/flow/flow_hooks.h"
#include "battle/flow/manager_map_helper.h"
#include "framework/core/runtime_utilities.h"
#include "battle/world/scene_views.h"
#include "engine/core/object.h"

namespace {

void PlayAnim(engine::Transform* model, const std::string& key) {
  if (!model) return;
  if (auto* anim = model->gameObject()->GetComponentInChildren<Controller_AnimPlay>(true)) anim->PlayAnim(key);
}

engine::Transform* TakeBodyPartView(engine::Transform* parent, const std::string& name) {
  if (!parent) return nullptr;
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
  hooks.FlightShot = [] { ManagerFlights::Instance().FlightShot(); };
  hooks.FlightShotInUI = [] { ManagerFlights::Instance().FlightShotInUI(); };
  hooks.ShotBulletLogicUpdate = [] { Manager_BulletCreator::Instance().ShotBulletLogicUpdate(); };
  hooks.GetAllEnemies = []() -> const std::vector<GameEntity*>* { return &ManagerFlights::Instance().GetAllEnemies(); };
  hooks.CheckFlightHealth = [](GameEntity* enemy, FlightData* flight, EnemyData* record, long long bullet) {
    if (flight) Manager_DataCalculate::Instance().CheckFlightHealth(enemy, *flight, record, bullet);
  };
  hooks.SendBattleInfo = [] { ManagerMapHelper::Instance().SendBattleInfo(false, false); };
  hooks.EndSpurtRunning = [] { return ManagerMapHelper::Instance().endSpurt.running(); };
  hooks.StartEndOfSpurt = [] {
    ManagerMapHelper& map = ManagerMapHelper::Instance();
    map.endSpurt = RuntimeUtilities::Coroutine::Run("GameManager", map.EndOfSpurt());
  };
  FlightHooks::playAnim = &PlayAnim;
  FlightHooks::takeBodyPartView = &TakeBodyPartView;
  FlightHooks::setWingmanView = &SetWingmanView;
}
