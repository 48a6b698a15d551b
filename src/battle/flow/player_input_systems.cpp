/*
 * Turns touches into player movement through a shared touch record. PlayerInputsSystem writes the
 * finger's last and current points and switches the game between pause and play; PlayerMoveSystem
 * reads the difference, moves the model, keeps it in the play field and then marks that travel as
 * used. The input system therefore has to run before the move system for a drag to show in the
 * same pass. The camera shifts sideways with the player.
 */
#include "battle/flow/player_input_systems.h"

#include <algorithm>

#include "battle/flow/camera_controller.h"
#include "battle/flow/flow_hooks.h"
#include "messages/manager_ui_messages.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/world/controller_control.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/events.h"
#include "engine/gfx/input.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/widgets.h"
#include "framework/audio/manager_setting.h"

namespace {

FlightData* PlayerFlight(GameEntity* player) {
  return player && player->hasFlightEntityData() ? player->flightEntityData().flight : nullptr;
}

bool PressedOnButton(int fingerId) {
  engine::GameObject* target = engine::EventSystem::current().PressTarget(fingerId);
  return target && target->GetComponent<engine::Button>();
}

}  // namespace

void LobbyPlayerInputSystem::Initialize() { _contexts = &Contexts::sharedInstance(); }

void PlayerInputsSystem::Initialize() { _contexts = &Contexts::sharedInstance(); }

void PlayerInputsSystem::Execute() {
  Controller_Control& control = Controller_Control::Instance();
  GameEntityHelper& helper = GameEntityHelper::Instance();
  GameData* data = helper.GetGameData();
  if (control.CheckGameState_NoReady() || control.CheckGameState_Spurt()) return;
  if (!TutorialGate::GuideEnd() && !TutorialGate::FirstLoadControl()) return;
  if (data->hasExtraAward) return;
  CurrentPoint* point = helper.CurrentPointInput();
  if (!point->affect && data->state == GameStateType::GamePause) return;
  GameEntity* player = helper.MySelf();
  if (!player) return;

  isDrag = false;
  const int count = engine::Input::touchCount();
  if (count >= 1) {
    const engine::Touch t = engine::Input::GetTouch(0);
    // Decided at touch-down and kept until the next one, so a press that began on a button never
    // becomes a drag, even if the finger slides off it.
    if (t.phase == engine::TouchPhase::Began) uiTap = PressedOnButton(t.fingerId);
    switch (uiTap ? engine::TouchPhase::Ended : t.phase) {
      case engine::TouchPhase::Began:
        point->lastPoint = point->currentPoint = t.position;
        isDrag = true;
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        // The first step of a stroke starts with no travel. While paused, moving is not set here,
        // so if it was false lastPoint follows the finger: a slide from 100 to 140 leaves both
        // points at 140, and play resumes without a jump.
        if (!point->moving) point->lastPoint = t.position;
        if (!point->paused) point->moving = true;
        point->affect = true;
        point->currentPoint = t.position;
        isDrag = true;
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        break;
    }
  }
  if (count >= 2 && engine::Input::GetTouch(1).phase == engine::TouchPhase::Began &&
      player->hasPlayerActiveSkillStateID()) {
    auto& skill = player->playerActiveSkillStateID();
    // The requireTime test comes before the division and rules out a zero divisor. With
    // requireTime 10, a resumeTime of 9 is refused and 10 fires, after which charging restarts
    // from 0.
    if (skill.unique != 0 && skill.requireTime > 0 && skill.resumeTime / skill.requireTime >= 1) {
      if (FlowHooks::Get().CreateSkillEntity) FlowHooks::Get().CreateSkillEntity(skill.unique, player);
      skill.resumeTime = 0;
      ManagerUIMessages::Instance().SendMessage_HideSkillGuide();
    }
  }

  // The comparisons rely on the order of the GameStateType values. States above GameStart leave
  // here, so neither a drag nor a lifted finger can change them.
  if (data->state > GameStateType::GameStart) return;
  if (data->state != GameStateType::GameStart && isDrag) {
    if (FlightData* f = PlayerFlight(player); f && f->m_transform)
      if (engine::Transform* tips = f->m_transform->Find("Tips")) tips->gameObject()->SetActive(false);
    control.SetGameState(GameStateType::GameStart);
  }
  if (!isDrag && data->state > GameStateType::GamePause) control.SetGameState(GameStateType::GamePause);
}

// The orthographic size is half the view height: size 5 and aspect 0.5 give half-extents of 5 and
// 2.5. They are read once, and without a camera they stay 0, which makes every Travel result zero.
void PlayerMoveSystem::Initialize() {
  _contexts = &Contexts::sharedInstance();
  if (engine::Camera* camera = CameraController::Instance()->MainCamera()) {
    hight = camera->orthographicSize();
    width = camera->orthographicSize() * camera->aspect();
  }
}

// Sense 0.5 gives a gain of 1.5. With a half-width of 2.5, dragging 108 of 1080 pixels moves 2.5 *
// 0.1 * 2.5 * 1.5 = 0.9375 units.
engine::Vector3 PlayerMoveSystem::Travel(engine::Vector2 delta, float sense, float width, float hight,
                                         int screenWidth, int screenHeight) {
  const float gain = 2 * sense + 0.5f;
  return {width * delta.x / static_cast<float>(screenWidth) * 2.5f * gain,
          hight * delta.y / static_cast<float>(screenHeight) * 2.1f * gain, 0};
}

void PlayerMoveSystem::ClampToPlayField(FlightData* flight) {
  if (!flight || !flight->m_transform) return;
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  engine::Vector3 p = flight->m_transform->position();
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
  // not permit.
  p.x = std::clamp(p.x, data->leftBound, std::max(data->leftBound, data->rightBound));
  const float low = data->bottomBound + flight->m_height;
  p.y = std::clamp(p.y, low, std::max(low, data->upBound - flight->m_height));
  flight->m_transform->SetPosition(p);
  flight->SetPosition(p);
}

void PlayerMoveSystem::Execute() {
  GameEntityHelper& helper = GameEntityHelper::Instance();
  CurrentPoint* point = helper.CurrentPointInput();
  if (Controller_Control::Instance().CheckGameState() || !point->affect || point->paused) return;
  const engine::Vector2 delta = point->currentPoint - point->lastPoint;
  if (delta == engine::Vector2{0, 0}) return;
  FlightData* flight = PlayerFlight(helper.MySelf());
  if (!flight || !flight->m_transform) return;
  const float sense = ManagerSetting::Instance().ControllerSense;
  flight->m_transform->Translate(
      Travel(delta, sense, width, hight, engine::Screen::width(), engine::Screen::height()));
  if (FlowHooks::Get().LimitFlightPos)
    FlowHooks::Get().LimitFlightPos(flight);
  else
    ClampToPlayField(flight);
  // Marks the travel as used; otherwise a resting finger would apply the same delta again on the
  // next pass.
  point->lastPoint = point->currentPoint;

  const GameData* data = helper.GetGameData();
  const float x = flight->m_position.x;
  engine::Camera* camera = CameraController::Instance()->MainCamera();
  if (!camera || x == 0) return;
  engine::Transform* t = camera->transform();
  engine::Vector3 local = t->localPosition();
  // Each side is scaled by its own bound, giving -1 to 1. With bounds of -4 and 4, x = 2 gives 0.5
  // and x = -2 gives -0.5; the left quotient is positive, hence the minus sign.
  local.x = x > 0 ? engine::Clamp01(x / data->rightBound) : -engine::Clamp01(x / data->leftBound);
  t->SetLocalPosition(local);
}
