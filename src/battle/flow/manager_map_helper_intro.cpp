// The wave-start notifications, the map intro, the endless dash and the endless wave scores.
#include <cmath>
#include <limits>

#include "battle/combat/flight_manager.h"
#include "battle/flow/flow_hooks.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "framework/core/manager_messages.h"
#include "battle/flow/run_helpers.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/world/controller_control.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/game_const_data.h"
#include "engine/core/time.h"
#include "framework/assets/objects_manager.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/runtime_utilities.h"
#include "messages/manager_ui_messages.h"

namespace {

using RunHelpers::FlySteps;
FlightData* Player() { return RunHelpers::PlayerFlight(); }

// Does nothing without a flight, its model or a child named Tips.
void SetTips(FlightData* flight, bool on) {
  if (!flight || !flight->m_transform) return;
  if (engine::Transform* tips = flight->m_transform->Find("Tips")) tips->gameObject()->SetActive(on);
}

// Steps 2 and 3 of the dash start: the dash state, the drift, the effect and the grace.
void BeginSpurt() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  ManagerMapHelper& map = ManagerMapHelper::Instance();
  Controller_Control::Instance().SetGameState(GameStateType::GameSpurt);
  data->randomMove = true;
  FlightData* flight = Player();
  // An effect still held is switched back on; otherwise one is fetched under the player's Effects
  // node. Without that node SpurtEffect stays null and the dash runs without it, which EndOfSpurt
  // allows for.
  if (map.SpurtEffect) {
    map.SpurtEffect->gameObject()->SetActive(true);
  } else if (flight && flight->m_transform) {
    if (engine::Transform* effects = flight->m_transform->Find("Effects"))
      map.SpurtEffect = ObjectsManager::Instance().GetModel(GameConstData::ASSET_SPURT, effects);
  }
  if (flight) flight->SetNoCheck(10000);
  SetTips(flight, false);
}

void TutorialCheck() {
  if (!TutorialGate::GuideEnd() && FlowHooks::Get().StartFirstGuide) FlowHooks::Get().StartFirstGuide();
}

}  // namespace

// Index 0 opens the map and resets the shown score. Later indexes return early, replaying the
// intro at each full Circle outside endless mode: with a Circle of 10 that is 10, 20 and so on,
// without the long wait, tips or dash.
void ManagerMapHelper::SendBattleInfo(bool showTips, bool spurt) {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  ManagerUIMessages& ui = ManagerUIMessages::Instance();
  ui.SendMessage_CurrentMapidxWave();
  const bool endless = data->mode == GameModeType::GameInfinite;
  if (!endless) ui.SendMessage_StartTime();
  const int idx = GetWaveIdx();
  if (idx != 0) {
    if (!endless && idx % Circle == 0) RuntimeUtilities::Coroutine::Run("GameMap", MapStartAnim(false, false, false));
    return;
  }
  ui.SendMessage_SwitchMap(data->mapId, showTips, spurt);
  ui.SendMessage_ScoreUpdate(0, 0);
  // The battle screen starts the map once it showed the map's title; without a screen to
  // answer, the map starts at once.
  if (ManagerMessages::Instance().handlerCount(UIMessageTag::SWITCH_MAP) == 0)
    RuntimeUtilities::Coroutine::Run("GameMap", MapStartAnim(true, showTips, spurt));
}

// Spans many frames, so the player is looked up after the waits rather than held from the start.
// It ends in one of three ways: an endless run with spurt enters the dash, a run without tips
// rests half a second and pauses, and a run with tips is left in GameReady. Outside endless mode
// spurt has no effect.
engine::Routine ManagerMapHelper::MapStartAnim(bool wait, bool showTip, bool spurt) {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  ManagerFlights& flights = ManagerFlights::Instance();
  co_await engine::Wait::Seconds(0.5f);
  if (engine::Transform* map = MapObj()) map->gameObject()->SetActive(true);
  if (GetWaveIdx() == 0) ManagerSetting::Instance().PlayAudioBG(RuntimeUtilities::Random::GetRandomInclusive(1, 4));
  if (wait) co_await engine::Wait::Seconds(3);
  if (FlightData* flight = Player(); flight && flight->m_transform) {
    flights.ShowOrHideModel(true, flight->m_transform->gameObject());
    // The start is 3 units below the lower bound, so a bound of -10 gives y = -13, and the ten
    // steps that follow bring the player in from below.
    RunHelpers::PlacePlayer(flight, {0, data->bottomBound - 3, 0});
    if (showTip) SetTips(flight, true);
  }
  co_await FlySteps({0, -4, 0}, 0.05f);
  co_await engine::Wait::Seconds(0.5f);
  Controller_Control::Instance().SetGameState(GameStateType::GameReady);
  if (data->mode == GameModeType::GameInfinite && spurt) {
    co_await FlySteps({0, data->upBound - 3, 0}, 0);
    BeginSpurt();
  } else if (!showTip) {
    co_await engine::Wait::Seconds(0.5f);
    Controller_Control::Instance().SetGameState(GameStateType::GamePause);
  }
  TutorialCheck();
}

engine::Routine ManagerMapHelper::StartSpurt() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  co_await FlySteps({0, data->upBound - 3, 0}, 0);
  BeginSpurt();
}

engine::Routine ManagerMapHelper::EndOfSpurt() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  if (SpurtEffect) {
    ObjectsManager::Instance().ReleaseModel(GameConstData::ASSET_SPURT, SpurtEffect);
    SpurtEffect = nullptr;
  }
  co_await FlySteps({0, -4, 0}, 0.05f);
  co_await engine::Wait::Seconds(0.5f);
  // The grace BeginSpurt gave ends here, after the fly-back and the half second, so it covers the
  // whole return.
  if (FlightData* flight = Player()) flight->SetNoCheck(0);
  engine::Time::SetTimeScale(1);
  Controller_Control::Instance().SetGameState(GameStateType::GamePause);
  if (data->defaultRisk || data->defaultStable) data->autoChooseDelay = 5;
  data->checkSpurtTimer = 0;
  // BattleWaveScore_Clear compares this with its own index plus one: a current index of 12 stores
  // 17, and the next dash check falls in the clear at index 16.
  data->checkSpurtWave = GetCurrentWaveIdx() + 5;
  endSpurt = {};
}

void ManagerMapHelper::BattleWaveScore_Clear() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  if (data->mode != GameModeType::GameInfinite) return;
  data->eggPoint += RuntimeUtilities::Random::GetRandomInclusive(5, 8);
  if (GetWaveIdx() + 1 == data->checkSpurtWave) {
    const float t = data->checkSpurtTimer;
    const bool open = GameManager::HasInstance() && GameManager::Instance()->OpenCaDanPoint;
    // The timer must read 0 to 25, as t / 5 may not pass 5: 20 gives 4 and can open the dash, 26
    // gives 5.2 and cannot. At index 9 with a check wave of 10, success sets spurtWave to 15 and
    // failure moves the check wave to 15.
    if (open && t >= 0 && t / 5 <= 5 && data->state != GameStateType::GameSpurt) {
      data->spurtWave = GetWaveIdx() + 6;
      // While the timer stays negative it fails the t >= 0 test, so no check can start another
      // dash.
      data->checkSpurtTimer = -1;
      RuntimeUtilities::Coroutine::Run("GameMap", StartSpurt());
    } else {
      data->checkSpurtWave = GetWaveIdx() + 6;
      data->checkSpurtTimer = 0;
    }
  }
  ManagerFlights& flights = ManagerFlights::Instance();
  for (GameEntity* record : GetAllScoreRecord()) {
    if (record->isIsDelete()) continue;
    const int wave = record->battleWaveScore().wave;
    if (flights.CheckHasFlightAlive(wave)) continue;
    // The elite wave is tested first, so a wave matching both earns 5000, not 30000. Other waves
    // add 0, and their records are still flagged so that later calls skip them.
    data->AddScore(wave == data->eliteWave ? 5000 : wave == OneCircle ? 30000 : 0, false);
    record->isIsDelete(true);
  }
}

// Half of the whole damage becomes score: 7.9 is cut to 7 and adds 3, and anything below 2 adds
// nothing. Large values are capped before the cast because converting a float above the int range
// is undefined.
void ManagerMapHelper::BattleWaveScore_Damage(float damage) {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  if (data->mode != GameModeType::GameInfinite || !std::isfinite(damage)) return;
  const int n = damage >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                              : static_cast<int>(damage);
  if (n >= 2) data->AddScore(n / 2, false);
}

std::vector<GameEntity*>& ManagerMapHelper::GetAllScoreRecord() { return _groupBattleWaveScore->GetEntities(scoreRecords); }

// Once the handle is reset, a repeated call finds no object and releases nothing.
void ManagerMapHelper::ReleaseGoldScene() {
  if (engine::GameObject* gold = goldScene_.get())
    ObjectsManager::Instance().ReleaseModel(GameConstData::ASSET_GOLDSCENE, gold->transform());
  goldScene_.Reset();
}
