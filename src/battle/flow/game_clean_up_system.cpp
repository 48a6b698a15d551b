/*
 * Decides once a frame what the run does next, by comparing the flights expected with those
 * destroyed. Cleanup tests its cases in a fixed order: death goes before the win, and the win
 * before elite extras, award waves, support stops and the next wave. The win and the support stop
 * are handed to routines under the tag GameSettle, which change the game state, wait, and then
 * call back into GameManager or ManagerMapHelper. The two timers are members because a gap is
 * counted over many frames.
 */
#include "battle/flow/game_clean_up_system.h"

#include <numeric>

#include "battle/combat/bullet_store.h"
#include "battle/combat/flight_manager.h"
#include "battle/flow/flow_hooks.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/flow/run_helpers.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/world/controller_control.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_achievements.h"
#include "data/save/save_data.h"
#include "data/config/manager_config_battle.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/core/runtime_utilities.h"
#include "messages/manager_ui_messages.h"

namespace {

using RunHelpers::FlagAll;
using RunHelpers::FlySteps;
using RunHelpers::PlayerFlight;

// Adds up the counts and ignores the keys; an empty map gives 0.
int Sum(const RunCounts& m) {
  return std::accumulate(m.begin(), m.end(), 0, [](int s, const auto& kv) { return s + kv.second; });
}

// A null creator or one without the component counts as no boss, so callers may pass the current
// wave's creator unchecked.
bool IsBossCreator(GameEntity* creator) {
  return creator && creator->hasGameMapRandomCreator() && creator->gameMapRandomCreator().type == EnemyType::Boss;
}

// Takes no arguments so that the routines can hand it to Wait::Until as the condition.
bool NoPropsLeft() { return Contexts::sharedInstance().game.GetGroup(GameMatcher::IsProp()).count() == 0; }

// The weapon ids of the player's six slots (0 for an empty slot).
std::vector<int> SlotWeapons() {
  const FlowHooks& hooks = FlowHooks::Get();
  // Without the hook six zeros come back each time, so the lists taken before and after a shop are
  // equal.
  return hooks.PlayerSlotWeapons ? hooks.PlayerSlotWeapons() : std::vector<int>(6, 0);
}

}  // namespace

// Cleanup uses this pointer when it starts the next wave, so Initialize has to run first.
void GameCleanUpSystem::Initialize() { _contexts = &Contexts::sharedInstance(); }

SupportType GameCleanUpSystem::ChooseSupport(GameData* data, int cw) {
  const FlowHooks& hooks = FlowHooks::Get();
  const int collected = hooks.CollectedCount ? hooks.CollectedCount() : 0;
  // The first stop of a run, a run with fewer than two collected weapons and a stop that follows a
  // synthesis are shops; the rest are drawn at random. An unset CollectedCount counts as 0 and so
  // also gives a shop.
  if ((data->passedBoss == 0 && cw <= ManagerMapHelper::Circle) || collected < 2 || data->lastSupportType)
    return SupportType::SupportShop;
  return RuntimeUtilities::Random::GetRandom(1, 3) == 1 ? SupportType::SupportShop : SupportType::SupportSynthesis;
}

void GameCleanUpSystem::Cleanup() {
  // Nothing to referee before a run has started.
  if (!GameManager::HasInstance() || !GameManager::Instance()->runStarted()) return;
  // Leaving here also stops both timers, since they are advanced further down.
  if (Controller_Control::Instance().CheckGameState_()) return;
  GameData* data = GameEntityHelper::Instance().GetGameData();
  ManagerMapHelper& map = ManagerMapHelper::Instance();
  const FlowHooks& hooks = FlowHooks::Get();
  const float dt = engine::Time::deltaTime();
  const bool endless = data->mode == GameModeType::GameInfinite;
  const int remaining = Sum(data->battles) - Sum(data->battlesDestroy);
  const int eliteRemaining = Sum(data->elites) - Sum(data->elitesDestroy);
  // The larger shortfall counts: 0 ordinary flights and 2 elites still expected give 2. Zero or
  // less in both means that nothing is outstanding.
  const int a = std::max(eliteRemaining, remaining);
  const int cw = ManagerMapHelper::GetCurrentWaveIdx();
  const int next = cw + 1;
  FlightData* player = PlayerFlight();
  // A missing player flight reads as 0 health and therefore takes the death branch.
  const float hp = player ? player->m_currentHP : 0;
  const bool guideEnd = TutorialGate::GuideEnd();

  // 1. Ordinary flights still expected.
  if (remaining >= 1 && hp > 0) {
    if (!endless) return;
    // An endless wave can be cut short with 1 to 5 ordinary flights left, but not on a multiple of
    // InfiniteCircle.
    if (remaining > 5 || cw % ManagerMapHelper::InfiniteCircle == 0) return;
    timePassInfinity += dt;
    // Once past the limit the code falls through with a above 0, so step 7 still asks for an elite
    // extra and its own gap.
    if (timePassInfinity < kInfinityWaitSeconds) return;
  }
  // 2. Death.
  if (hp <= 0) {
    if (!guideEnd) {
      if (hooks.SetFirstLoadControl) hooks.SetFirstLoadControl(false);
      ManagerUIMessages::Instance().SendMessage_GuideTalks(GuideStep::FirstLoad2);
      return;
    }
    GameEntity* me = ManagerFlights::Instance().GetMySelf();
    // The number of revives picks the two flags: 2 gives (true, false), while 0 or no component
    // gives (false, true).
    const int count = me && me->hasResurgence() ? me->resurgence().count : 0;
    // Routines still running under the tag are stopped first, so a shield refill or a map switch
    // does not go on beside the death flow.
    RuntimeUtilities::Coroutine::StopAll("GameSettle");
    RuntimeUtilities::Coroutine::Run("GameSettle", GameManager::Instance()->PlayerDeath(count > 0, count < 1));
    return;
  }
  // 3. Win after the last boss.
  if (!endless && ManagerMapHelper::GetPassedBoss() == map.AllCircle() - 1 && cw == ManagerMapHelper::OneCircle) {
    RuntimeUtilities::Coroutine::Run("GameSettle", PlayerGameWin());
    return;
  }
  // 4. Elite extra at a support wave.
  if (!endless && a >= 1 && cw % ManagerMapHelper::Circle == 0) {
    // Ordinary flights are down to 0 here, so elites are what is outstanding. Each gap spends one
    // extra: with eliteExtra at 2, creators start after 3 and 6 seconds, and then the stop waits
    // until the elites are gone. waveCount does not change.
    if (data->eliteExtra < 1) return;
    timePass += dt;
    if (timePass < kGapSeconds) return;
    timePass = 0;
    data->extraCreator = true;
    data->eliteExtra -= 1;
    map.GameStart(false, false, false, -1);
    return;
  }
  // 5. The endless wave-clear step.
  map.BattleWaveScore_Clear();
  // 6. A normal wave cleared.
  if (!endless && a == 0) {
    data->eggPoint += cw % ManagerMapHelper::OneCircle == 0 ? RuntimeUtilities::Random::GetRandomInclusive(20, 40)
                                                            : RuntimeUtilities::Random::GetRandomInclusive(2, 4);
    // The pending share is moved into awardRate and zeroed, so it is counted once. An awardRate of
    // 0.5 plus a share of 0.5 reaches 1 and inserts an award wave, except on wave OneCircle.
    if (!data->isAward) {
      data->awardRate += map.cehuaxiede2;
      map.cehuaxiede2 = 0;
    }
    if (data->awardRate >= 1 && !data->isAward && cw != ManagerMapHelper::OneCircle) {
      data->isAward = true;
      map.GameStart(false, false, false, -1);
      return;
    }
    // Reached when the field is clear again after the award wave. With awardRate back at 0, going
    // on to the steps below after the gap does not insert a second one.
    if (data->isAward) {
      data->awardRate = 0;
      map.cehuaxiede2 = 0;
      timePass += dt;
      if (timePass < kGapSeconds) return;
      timePass = 0;
      data->isAward = false;
      map.ReleaseGoldScene();
    }
    if (cw % ManagerMapHelper::Circle == 0) {
      if (!guideEnd) {
        if (hooks.SetFirstLoadControl) hooks.SetFirstLoadControl(false);
        ManagerUIMessages::Instance().SendMessage_GuideTalks(GuideStep::FirstLoad2);
        return;
      }
      const SupportType d = ChooseSupport(data, cw);
      GameEntityHelper::Instance().SetSupportType(GameManager::Instance()->onlySynthesis ? SupportType::SupportSynthesis
                                                                                          : d);
      data->extraCreator = false;
      // Remembers the kind that ChooseSupport returned, even when onlySynthesis decides what is
      // shown.
      data->lastSupportType = d == SupportType::SupportSynthesis;
      if (hooks.RemoveNextSupportSkills) hooks.RemoveNextSupportSkills();
      // ShieldResume asks whether the wave just cleared was a boss wave, so it is started before
      // MapSwitch changes waveCount and mapId.
      RuntimeUtilities::Coroutine::Run("GameSettle", ShieldResume());
      RuntimeUtilities::Coroutine::Run("GameSettle", MapSwitch());
      return;
    }
  }
  // 7. The next wave.
  bool gap;
  if (endless) {
    // The wave numbered InfiniteCircle, like OneCircle in a normal run, waits for an empty field
    // and then for the gap. Other waves follow at once when a is 0, or after a gap when flights
    // are left.
    if (next == ManagerMapHelper::InfiniteCircle && a != 0) return;
    gap = next == ManagerMapHelper::InfiniteCircle || a > 0;
  } else {
    if (next == ManagerMapHelper::OneCircle && a != 0) return;
    gap = next == ManagerMapHelper::OneCircle || a > 0;
  }
  if (gap) {
    // With flights left and no extra to spend, the run stays on this wave until they are
    // destroyed.
    if (a >= 1 && data->eliteExtra < 1) return;
    timePass += dt;
    if (timePass < kGapSeconds) return;
    timePass = 0;
    timePassInfinity = 0;
    data->eliteExtra -= 1;
  }
  // cw is still the wave being left, because waveCount is raised further down.
  if (endless && cw % ManagerMapHelper::InfiniteHalf == 0) {
    data->investCount += 1;
    // During the spurt a default choice is made at once from the second investment on, and risk
    // goes before stable. Outside it only autoChooseDelay is set; takeEffectDelay matters for the
    // risk choice alone.
    if (data->state == GameStateType::GameSpurt && data->investCount > 1) {
      if (data->defaultRisk) {
        if (hooks.AutoChooseInvest) hooks.AutoChooseInvest(true);
      } else if (data->defaultStable) {
        if (hooks.AutoStableInvest) hooks.AutoStableInvest();
      }
    }
    if (data->state != GameStateType::GameSpurt &&
        ((data->defaultRisk && data->takeEffectDelay == 0) || data->defaultStable))
      data->autoChooseDelay = 5;
    ManagerUIMessages::Instance().SendMessage_ShowInvest();
  }
  // Raised before the map index is replaced and the wave started, so that both work with the new
  // number.
  data->waveCount += 1;
  _contexts->game.ReplaceGameMapIndex(true);
  map.GameStart(false, true, a == 0, 0);
}

engine::Routine GameCleanUpSystem::PlayerGameWin() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  Controller_Control::Instance().SetGameState(GameStateType::GameSettle);
  engine::Time::SetTimeScale(1);
  ManagerUIMessages::Instance().SendMessage_GameStart();
  save.GamePassed(save.GamePassed() + 1);
  if (const AchievementIllustrated* index = Manager_Config_Achievements::Instance().Acillustrated()) {
    for (int id : index->allPassWithSpecialWeaponsAcms) {
      auto it = save.Achievements().find(id);
      // An id stored as -99 keeps that value; writing 1 over it would lose the mark.
      if (it != save.Achievements().end() && it->second == -99) continue;
      if (GameManager::AchievementSettled(id)) continue;
      save.Achievements()[id] = 1;
      if (FlowHooks::Get().CheckAchievement) FlowHooks::Get().CheckAchievement(id);
    }
  }
  GameManager::Instance()->Clear(true);
  co_await engine::Wait::Seconds(1);
  Controller_Control::Instance().SetGameState(GameStateType::GameSwitch);
  // This wait has no time limit: the run is settled after the last prop entity is gone.
  co_await engine::Wait::Until(&NoPropsLeft);
  co_await engine::Wait::Seconds(1);
  (void)data;
  GameManager::Instance()->Settle(true);
}

// Runs the whole support stop: clears the field, advances the wave or map, flies the player out at
// the top, shows the shop, waits for support to return to None, and starts the next wave with the
// player placed below the field. Cleanup must have set the support type before.
engine::Routine GameCleanUpSystem::MapSwitch() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  ManagerMapHelper& map = ManagerMapHelper::Instance();
  ManagerFlights& flights = ManagerFlights::Instance();
  const FlowHooks& hooks = FlowHooks::Get();
  Controller_Control::Instance().SetGameState(GameStateType::GameSettle);
  engine::Time::SetTimeScale(1);
  ManagerUIMessages::Instance().SendMessage_GameStart();

  FlagAll(flights.GetAllEnemies());
  // Reads the wave number before the block below changes it.
  ManagerBullets::Instance().ClearAllBullet(ManagerMapHelper::GetCurrentWaveIdx() != ManagerMapHelper::OneCircle, true);
  FlagAll(flights.GetAllSupport());
  if (GameEntity* creator = map.GetCurrentWaveRandom()) {
    if (IsBossCreator(creator)) {
      data->passedBoss += 1;
      // Works on a copy, so mapId stays as it is when GetNextMap answers false.
      int nextMap = data->mapId;
      if (map.GetNextMap(nextMap)) data->mapId = nextMap;
      data->waveCount = 0;
    } else {
      data->waveCount += 1;
    }
  }
  if (data->support != SupportType::None && hooks.RandomForShop) hooks.RandomForShop();
  co_await engine::Wait::Seconds(1);
  Controller_Control::Instance().SetGameState(GameStateType::GameSwitch);
  co_await engine::Wait::Until(&NoPropsLeft);

  co_await FlySteps({0, data->upBound + 3, 0}, 0.05f);
  ManagerUIMessages::Instance().SendMessage_BossShow(false);
  FlightData* flight = PlayerFlight();
  if (flight && flight->m_transform) flights.ShowOrHideModel(false, flight->m_transform->gameObject());
  co_await engine::Wait::Seconds(0.5f);

  if (data->support != SupportType::None) {
    if (GameEntity* me = flights.GetMySelf(); me && flight) {
      float flat = 0, ratio = 0;
      Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::AddHealthInSupport, me, flat, ratio);
      // Heals by a flat part plus a share of total health, capped at the total: 120 of 200 with
      // flat 10 and ratio 0.1 becomes 150.
      flight->SetCurrentHP(std::min(flight->m_totalHP, flight->m_currentHP + flat + flight->m_totalHP * ratio), me);
    }
    if (hooks.PlayTurnAnim) hooks.PlayTurnAnim(false);
    co_await engine::Wait::RealSeconds(2);
    if (hooks.PlayTurnAnim) hooks.PlayTurnAnim(true);
    ManagerUIMessages::Instance().SendMessage_SupportShop(true, data->support);
  }
  // Fetched again because the player's flight may have changed during the waits.
  flight = PlayerFlight();
  if (flight && flight->m_transform) {
    flights.ShowOrHideModel(true, flight->m_transform->gameObject());
    RunHelpers::PlacePlayer(flight, {0, data->bottomBound - 3, flight->m_transform->position().z});
  }
  // Taken before the shop wait, so that the comparison afterwards shows what the player changed
  // there.
  const std::vector<int> before = SlotWeapons();
  co_await engine::Wait::Until([data] { return data->support == SupportType::None; });
  if (hooks.ShineChangedSlots) hooks.ShineChangedSlots(before, SlotWeapons());
  if (hooks.ClearCollectTemp) hooks.ClearCollectTemp();
  ManagerUIMessages::Instance().SendMessage_SupportShop(false, SupportType::None);
  // A new map's waves come from its config: one still loading is awaited (a bounded wait, so
  // a config that never arrives is logged and the map starts without it).
  if (!Manager_Config_Battle::Instance().GetBattle(data->mapId)) {
    map.LoadMap(true, data->mapId);
    const int mapId = data->mapId;
    // The deadline uses real time, so the time scale does not move it.
    const double until = engine::Time::realtimeSinceStartup() + kMapLoadWaitSeconds;
    co_await engine::Wait::Until([mapId, until] {
      return Manager_Config_Battle::Instance().GetBattle(mapId) != nullptr || engine::Time::realtimeSinceStartup() >= until;
    });
    if (!Manager_Config_Battle::Instance().GetBattle(mapId))
      engine::LogError("GameCleanUpSystem: map ", mapId, " did not load in ", kMapLoadWaitSeconds, " s");
  }
  Contexts::sharedInstance().game.ReplaceGameMapIndex(true);
  map.GameStart(true, true, true, 0);
}

// Refills the shield in ten steps of a tenth of the total after a boss wave. At 20 of 50 it gains
// 5 a step, is full after six, and the cap holds it there.
engine::Routine GameCleanUpSystem::ShieldResume() {
  if (!IsBossCreator(ManagerMapHelper::Instance().GetCurrentWaveRandom())) co_return;
  for (int i = 0; i < 10; ++i) {
    // Looked up anew each step, since the player's flight can disappear between two waits.
    GameEntity* me = ManagerFlights::Instance().GetMySelf();
    FlightData* flight = PlayerFlight();
    if (!flight) co_return;
    const float total = flight->m_totalShield;
    flight->SetCurrentShield(std::min(total, flight->m_currentShield + total / 10), me);
    co_await engine::Wait::Seconds(0.1f);
  }
}
