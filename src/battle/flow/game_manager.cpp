/*
 * Builds the battle's system pipeline once, then drives it from the engine's callbacks. The frame
 * step adjusts the time scale for pause and resume, executes the pipeline and then advances the
 * run's timers; the fixed step fires bullets or advances the dash; the late step runs the
 * pipeline's cleanup. These steps share the GameData record, whose state picks the branches that
 * run, and reach other modules through optional hooks that are tested before each call. The
 * pipeline has to exist before the first frame step, as none of the steps checks for it.
 */
#include "battle/flow/game_manager.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/battle_scene.h"
#include "battle/flow/camera_controller.h"
#include "battle/flow/flow_hooks.h"
#include "battle/flow/manager_map_helper.h"
#include "messages/manager_ui_messages.h"
#include "battle/flow/player_flight.h"
#include "battle/flow/smooth_damp.h"
#include "battle/flow/systems_sort.h"
#include "battle/world/controller_control.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/utility.h"
#include "framework/ui/manager_windows.h"

GameManager::GameManager() : moveSpeed{0, 0, 0} {}

void GameManager::Awake() {
  BattleScene::Create();
  _contexts = &Contexts::sharedInstance();
  auto root = std::make_shared<Feature>("Systems");
  // systems_sort_ below is a plain pointer that owns nothing, so the group this object is added to
  // has to keep it alive.
  auto sort = std::make_shared<SystemsSort>(*_contexts);
  systems_sort_ = sort.get();
  root->Add(sort);
  _system = root;
  // A seed given to the program (tests, --seed) wins over the clock.
  engine::Random::InitState(engine::Application::launchSeed().value_or(engine::ClockSeed()));
  engine::Log::SetEnabled(false);
  engine::Time::SetTargetFrameRate(60);
  engine::Time::SetFixedDeltaTime(kFixedStep);
}

void GameManager::Update() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  CurrentPoint* point = GameEntityHelper::Instance().CurrentPointInput();
  Controller_Control& control = Controller_Control::Instance();
  // Both deltas are read once, up front, so a time scale set further down does not change what
  // this frame adds to the timers.
  const float dt = engine::Time::deltaTime();
  const float rdt = engine::Time::unscaledDeltaTime();
  float ts = engine::Time::timeScale();

  if (data->state != GameStateType::GameReady && data->state != GameStateType::GameEnd) data->totalRoundTime += rdt;
  // Resuming jumps straight back to full speed, unlike the gradual slowdown of a pause. The test
  // on the scale makes this run once per resume, and it also brings back a game that was stopped
  // completely at scale 0.
  if (data->state == GameStateType::GameStart && ts < 1) {
    ts = 1;
    engine::Time::SetTimeScale(ts);
    ManagerSetting::Instance().SetMusicVolumn(std::max(0.2f, ts));
    point->paused = false;
    ManagerUIMessages::Instance().SendMessage_GameStart();
  }
  if (data->state == GameStateType::GamePause && ts > 0.05f) {
    // The step uses scaled time, so the slowdown itself flattens out: at 60 frames a second the
    // scale drops by about 0.033 at scale 1, but by only about 0.017 at scale 0.5. Once the floor
    // of 0.05 is reached the block is no longer entered.
    ts = std::max(0.05f, ts - 2 * dt);
    engine::Time::SetTimeScale(ts);
    ManagerSetting::Instance().SetMusicVolumn(std::max(0.2f, ts));
    // These messages go out on each frame from below 0.3 down to the floor, so their receivers
    // have to cope with repeats.
    if (ts < 0.3f) {
      ManagerUIMessages::Instance().SendMessage_GamePause();
      ManagerUIMessages::Instance().SendMessage_PlayMask();
      point->affect = false;
      point->paused = true;
    }
    point->moving = false;
  }
  // Depends on the order of the enum: a state at or after GameSettleBefore drops the pause mark.
  if (point->paused && data->state >= GameStateType::GameSettleBefore) point->paused = false;
  if (point->paused)
    pauseTime += rdt;
  else if (data->state != GameStateType::GamePause)
    pauseTime = 0;
  if (pauseTime >= kPauseStopSeconds && data->state == GameStateType::GamePause) engine::Time::SetTimeScale(0);

  // The pipeline runs in every state, pause included; the early return after it holds back only
  // the timers and refreshes below.
  _system->Execute();
  if (control.CheckGameState()) return;

  data->playerInRoundTime += dt;
  if (data->mode == GameModeType::GameInfinite) {
    data->layerDownDelay += dt;
    data->unAttackedTime += dt;
    // A negative checkSpurtTimer means the timer is switched off, so it is left alone.
    if (!control.CheckGameState_Spurt() && data->checkSpurtTimer >= 0) data->checkSpurtTimer += dt;
    // The wait grows with the rate: 15 seconds without being hit at rate 1, 20 at rate 2. At the
    // cap of 9 the timer still restarts and the message is still sent every 55 seconds.
    if (data->unAttackedTime >= static_cast<float>(data->scoreRate * 5 + 10) && OpenCaDanPoint) {
      data->scoreRate = std::min(9, data->scoreRate + 1);
      data->unAttackedTime = 0;
      ManagerUIMessages::Instance().SendMessage_RefreshScoreRate(data->scoreRate);
    }
  }
  FlowHooks& hooks = FlowHooks::Get();
  if (data->autoChooseDelay > 0) {
    // With no investment left the countdown drops to 0 at once; the message still goes out, but
    // the choice below is skipped because it needs at least one.
    data->autoChooseDelay = data->investCount > 0 ? data->autoChooseDelay - dt : 0;
    ManagerUIMessages::Instance().SendMessage_InvestTimeRefresh(data->autoChooseDelay);
    if (data->autoChooseDelay <= 0 && data->investCount >= 1) {
      if (data->defaultRisk && data->takeEffectDelay == 0) {
        if (hooks.AutoChooseInvest) hooks.AutoChooseInvest(false);
      } else if (data->defaultStable) {
        if (hooks.AutoStableInvest) hooks.AutoStableInvest();
      }
      ManagerUIMessages::Instance().SendMessage_ShowInvest();
    }
  }
  deltaTime += rdt;
  if (deltaTime >= 1) {
    // Subtracting 1 instead of clearing keeps the remainder, so 1.01 carries 0.01 into the next
    // second. A single long frame yields one tick, and the rest is caught up on the following
    // frames.
    deltaTime -= 1;
    if (data->state != GameStateType::GamePause && data->takeEffectDelay > 0) {
      data->takeEffectDelay -= 1;
      ManagerUIMessages::Instance().SendMessage_ShowInvest();
      if (data->takeEffectDelay == 0) {
        if (hooks.InvestFuction) hooks.InvestFuction(data);
        if (data->defaultRisk) data->autoChooseDelay = 5;
      }
    }
    ManagerUIMessages::Instance().SendMessage_StartTime();
  }
  if (data->updateSkill) {
    // The flag is cleared before the component is written, so several requests made before this
    // point end in one refresh.
    data->updateSkill = false;
    GameContext& game = _contexts->game;
    if (game.hasSkillUIUpdate())
      game.ReplaceSkillUIUpdate(true);
    else
      game.SetSkillUIUpdate(true);
  }
}

void GameManager::FixedUpdate() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  FlowHooks& hooks = FlowHooks::Get();
  // The shots shown in the UI take over the whole fixed step, so neither the dash nor normal
  // firing runs alongside them.
  if (shoting && Controller_Control::Instance().CheckGameState_NoReady()) {
    if (hooks.FlightShotInUI) hooks.FlightShotInUI();
    if (hooks.ShotBulletLogicUpdate) hooks.ShotBulletLogicUpdate();
    return;
  }
  if (data->state == GameStateType::GameSpurt) SpurtStep();
  if (data->state != GameStateType::GameStart) {
    ManagerSetting::Instance().SetSoundVolumn();
    return;
  }
  if (hooks.FlightShot) hooks.FlightShot();
  if (hooks.ShotBulletLogicUpdate) hooks.ShotBulletLogicUpdate();
}

void GameManager::SpurtStep() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  FlowHooks& hooks = FlowHooks::Get();
  engine::Time::SetTimeScale(kSpurtTimeScale);
  delayMoveTime += engine::Time::fixedDeltaTime();
  if (data->randomMove) RandomPos();
  if (const std::vector<GameEntity*>* enemies = hooks.GetAllEnemies ? hooks.GetAllEnemies() : nullptr) {
    for (GameEntity* enemy : *enemies) {
      if (!enemy || !enemy->hasFlightEntityData()) continue;
      FlightData* flight = enemy->flightEntityData().flight;
      if (!flight) continue;
      flight->m_noCheckReal = 0.5f;
      // An enemy whose m_noCheck has not yet come to equal 0.5 is left for a later step, and one
      // already flagged for deletion is not scored twice.
      if (!Utility::Math::CompareFloat(flight->m_noCheck, flight->m_noCheckReal) || enemy->isIsDelete()) continue;
      // Half the total health, rounded down: an enemy of 25 is worth 12.
      data->AddScore(static_cast<int>(std::floor(flight->m_totalHP * 0.5f)), false);
      flight->m_currentHP = 0;
      EnemyData* record = enemy->hasEnemyEntityData() ? enemy->enemyEntityData().enemy : nullptr;
      if (hooks.CheckFlightHealth) hooks.CheckFlightHealth(enemy, flight, record, -1);
    }
  }
  if (const std::vector<GameEntity*>* waves = hooks.GetAllWaveRandom ? hooks.GetAllWaveRandom() : nullptr)
    for (GameEntity* wave : *waves)
      if (wave && wave->hasGameMapRandomCreator()) wave->gameMapRandomCreator().current = 999;
  const int wave = hooks.GetCurrentWaveIdx ? hooks.GetCurrentWaveIdx() : data->waveCount + 1;
  const bool ending = hooks.EndSpurtRunning && hooks.EndSpurtRunning();
  // EndSpurtRunning keeps the ending from being started again on each later step while it is
  // already under way.
  if (wave >= data->spurtWave && !ending) {
    data->randomMove = false;
    if (hooks.StartEndOfSpurt) hooks.StartEndOfSpurt();
  }
}

void GameManager::RandomPos() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  FlightData* flight = player && player->hasFlightEntityData() ? player->flightEntityData().flight : nullptr;
  if (!flight || !flight->m_transform) return;
  // A zero moveSpeed means that no move is in progress, so a target is picked only then. With an
  // upBound of 5 its height lies between 1.5 and 2.5.
  if (moveSpeed == engine::Vector3{0, 0, 0})
    data->randomTargetPos = {engine::Random::Range(-0.5f, 0.5f),
                             engine::Random::Range(data->upBound - 3.5f, data->upBound - 2.5f), 0};
  const engine::Vector3 target = data->randomTargetPos;
  if (!(Utility::Math::CompareFloat(flight->m_position.x, target.x) &&
        Utility::Math::CompareFloat(flight->m_position.y, target.y))) {
    const engine::Vector3 p = SmoothDamp(flight->m_transform->position(), target, moveSpeed, 0.5f,
                                         engine::Time::fixedDeltaTime());
    // The transform and the flight record have to move together: the smoothing starts from the
    // first, the arrival test reads the second.
    flight->m_transform->SetPosition(p);
    flight->SetPosition(p);
    return;
  }
  // Reached: the next step picks a new target (the smoothing's velocity is spent).
  delayMoveTime = 0;
  data->randomTargetPos = {0, 0, 0};
  moveSpeed = {0, 0, 0};
}

// Cleanup waits for the late step, so what Update does after executing the pipeline, such as the
// skill refresh, still comes before it.
void GameManager::LateUpdate() { _system->Cleanup(); }

engine::Routine GameManager::GameStart(GameModeType mode, bool spurt) {
  GameEntityHelper& helper = GameEntityHelper::Instance();
  GameData* data = helper.GetGameData();
  data->mode = mode;
  ShotInUI(false);
  CameraController::Instance()->SetMainCameraCullMask(true);
  // Until the map director chooses the run's maps, a run plays the first map of its mode.
  if (data->battleRecord.empty()) data->battleRecord.push_back(mode == GameModeType::GameInfinite ? 999 : 1);
  data->ResetForRun();
  // Set after the reset, so that the reset cannot overwrite it.
  if (spurt) data->randomMove = true;
  engine::Time::SetTimeScale(1);
  // The battle screen, once it exists, opens here and releases every other form; until then the
  // run clears the hall's forms itself.
  {
    ManagerWindows& windows = ManagerWindows::Instance();
    const UIFormTag hall[] = {UIFormTag::UIForm_MainHall, UIFormTag::UIForm_MyInfoDetail};
    co_await engine::Wait::Until([&windows, &hall] {
      return !windows.IsLoading(hall[0]) && !windows.IsLoading(hall[1]);
    });
    for (UIFormTag tag : hall) windows.ReleaseUIWindow(tag);
  }

  // The flight flies in from below the field.
  GameEntity* player = helper.MySelf();
  FlightData* flight = player && player->hasFlightEntityData() ? player->flightEntityData().flight : nullptr;
  if (flight) {
    // The routine holds this plain pointer across its waits, so the flight record has to outlive
    // the fly-in.
    co_await engine::Wait::Until([flight] { return flight->m_transform != nullptr; });
    const engine::Vector3 rest{0, data->bottomBound + PlayerFlight::kRestHeight, 0};
    const engine::Vector3 from{0, data->bottomBound - 2, 0};
    if (engine::Transform* tips = flight->m_transform->Find("Tips")) tips->gameObject()->SetActive(true);
    // Ten steps of 0.05 seconds, half a second in all; the first covers a tenth of the way and the
    // last lands exactly on the rest position.
    for (int i = 1; i <= 10; ++i) {
      const engine::Vector3 p = from + (rest - from) * (static_cast<float>(i) / 10);
      flight->m_transform->SetPosition(p);
      flight->SetPosition(p);
      co_await engine::Wait::Seconds(0.05f);
    }
  }
  ManagerMapHelper::Instance().GameStart(true, true, true, 0);
  Controller_Control::Instance().SetGameState(GameStateType::GameReady);
}
