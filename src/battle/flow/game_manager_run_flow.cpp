// The run flows of the battle controller: the run start, the player's death and revive, the
// settle with its one booking of the results, and the field clear-outs.
#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/combat/bullet_pose.h"
#include "battle/combat/bullet_store.h"
#include "battle/combat/flight_manager.h"
#include "battle/flow/camera_controller.h"
#include "battle/flow/flow_hooks.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/flow/run_helpers.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/world/contexts.h"
#include "battle/world/controller_control.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_configs.h"
#include "framework/assets/objects_manager.h"
#include "data/config/mission_config.h"
#include "data/config/skill_config.h"
#include "battle/world/generated/game_matcher.h"
#include "data/save/save_data.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/runtime_utilities.h"
#include "framework/ui/manager_windows.h"
#include "messages/manager_ui_messages.h"

namespace {

using RunHelpers::FlagAll;
using RunHelpers::PlacePlayer;
using RunHelpers::PlayerFlight;

GameData* Data() { return GameEntityHelper::Instance().GetGameData(); }

// Entities made ahead for a run: about twice the bullets of the densest wave plus its flights.
constexpr int kBattleEntityReserve = 4096;

// Does nothing while the flight is missing or its model has not been loaded yet.
void ShowModel(FlightData* flight, bool show) {
  if (flight && flight->m_transform) ManagerFlights::Instance().ShowOrHideModel(show, flight->m_transform->gameObject());
}


void StopBackgroundMusic() {
  if (engine::AudioSource* bg = ManagerSetting::Instance().BG()) bg->Stop();
}

}  // namespace

// Searches both lists from the start on each call. Callers use it to leave the progress counter of
// a finished achievement untouched.
bool GameManager::AchievementSettled(int id) {
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  const auto& has = save.HasGetAwardAcms();
  const auto& waiting = save.NotGetAwardAcms();
  return std::find(has.begin(), has.end(), id) != has.end() ||
         std::find(waiting.begin(), waiting.end(), id) != waiting.end();
}

// Replacing the whole record also clears its settled mark; without that, Settle would ignore the
// new run as one that has already ended.
void GameManager::BeginRunRecord(GameModeType mode) {
  run_ = RunResult{};
  run_.mode = mode;
  run_started_ = true;
}

void GameManager::SetDefault() {
  GameData* data = Data();
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  data->ResetForRun();
  // The random draw comes last, so it is made only after the tutorial and at least one started
  // game; then the chance is 60 percent.
  data->hasExtraAward =
      TutorialGate::GuideEnd() && save.PlayerStartGameTimes() > 0 && RuntimeUtilities::Random::Probability(0.6);
  GameEntity* player = nullptr;
  PlayerFlight(&player);
  if (player) {
    // The account grants no extra revives (0 for every account).
    player->ReplaceResurgence(2, 2);
    player->ReplacePlayerSkillEffectCountLimit(0);
    // The base values are read after the player's counters have been replaced, and they stay as
    // they were when there is no player.
    data->baseHealth = ManagerFlights::Instance().GetFlightHP(player);
    data->baseShield = ManagerFlights::Instance().GetFlightShield(player);
  }
}

void GameManager::SetDefault_() {
  GameData* data = Data();
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  // Returns only the flat part of an effect and drops the ratio. Without a player it gives 0,
  // which leaves each switch below off.
  auto flat = [player](SkillEffectType type) {
    float f = 0, r = 0;
    if (player) Manager_SkillEffect::Instance().GetSkillData(type, player, f, r);
    return f;
  };
  data->showEnemyUI = flat(SkillEffectType::ShowEnemyUI) != 0;
  data->shopReflash = flat(SkillEffectType::UnlockShopReflash) != 0;
  data->shopChoose = flat(SkillEffectType::UnlockShopChoose) != 0;
  // Picked up by the next frame step that gets as far as its skill refresh.
  data->updateSkill = true;
}

// Prepares a run in a fixed order: battle choice, run record, first map, player totals, then the
// screens. The figures shown to the player are sent last, because the battle screen has to exist
// to receive them.
engine::Routine GameManager::GameStart(GameModeType mode, bool spurt) {
  GameData* data = Data();
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  ManagerMapHelper& map = ManagerMapHelper::Instance();
  FlowHooks& hooks = FlowHooks::Get();
  data->mode = mode;
  // The battle choice is prepared before a run starts; a run started without one plays the
  // first map of its mode.
  if (data->battleRecord.empty()) {
    // Only a run without a prepared choice is reset here; a prepared one keeps the state it was
    // given beforehand.
    if (mode == GameModeType::GameInfinite)
      map.SetBattleChooseForInfinity();
    else
      map.SetBattleChoose();
    SetDefault();
  }
  BeginRunRecord(mode);
  // The first map's config and map object are awaited (the tutorial's first run, and any run
  // whose battle choice is still loading): without the config the run has no waves, without
  // the object no background.
  if (!data->battleRecord.empty()) {
    const int first = data->battleRecord.front();
    // This wait has no time limit, so the run does not start until the map reports itself loaded.
    co_await engine::Wait::Until([&map, first] { return map.MapLoaded(first); });
  }
  ManagerUIMessages::Instance().SendMessage_CloseMyInfo();
  ShotInUI(false);
  CameraController::Instance()->SetMainCameraCullMask(true);
  SetDefault_();
  // The entities of a busy battle (bullets, enemies, loot, skills) are made before the first
  // wave, so steady frames reuse them instead of allocating.
  Contexts::sharedInstance().ReserveForBattle(kBattleEntityReserve);
  BulletPoses::Instance().Reserve(kBattleEntityReserve);
  map.GameStart(true, true, true, 0);
  // Has to come before the refill below, which reads the totals written by this call.
  PlayerAttributeReflash();
  if (hooks.ReleaseCollected) hooks.ReleaseCollected();
  if (hooks.ClearCollectTemp) hooks.ClearCollectTemp();

  GameEntity* player = nullptr;
  if (FlightData* flight = PlayerFlight(&player)) {
    // Health starts full and is at least 1, so a total of 0 does not start the run dead. The
    // shield follows the same rule after the tutorial, but stays 0 during it.
    flight->m_currentHP = flight->m_totalHP > 0 ? flight->m_totalHP : 1;
    flight->m_currentShield = TutorialGate::GuideEnd() ? (flight->m_totalShield > 0 ? flight->m_totalShield : 1) : 0;
  }
  if (mode == GameModeType::GameNormal && player) {
    // The saved crystals are read into the player's gold before the setter clears them, so they
    // are handed out once. An endless run leaves them in the save.
    player->ReplaceGatherGold(save.TakeCrystal());
    save.TakeCrystal(0);
    save.ExtraCrystal(0);
    save.ADInspire(0);
    data->gramophoneADCount = 0;
    CheckSpecialWeaponAchievement();
  }
  // The battle screen releases every other form; the hall's forms go once they have loaded.
  {
    ManagerWindows& windows = ManagerWindows::Instance();
    const UIFormTag hall[] = {UIFormTag::UIForm_MainHall, UIFormTag::UIForm_MyInfoDetail};
    co_await engine::Wait::Until([&windows, &hall] {
      return !windows.IsLoading(hall[0]) && !windows.IsLoading(hall[1]);
    });
    for (UIFormTag tag : hall) windows.ReleaseUIWindow(tag);
    // Forgotten as well, so that the hall is built anew when a result screen opens it.
    windows.Release();
  }
  // The battle screen, then the run's first figures for it; without a screen the run goes on.
  {
    ManagerWindows& windows = ManagerWindows::Instance();
    // The flag is shared with the callback because that may still run after this wait has ended.
    // The wait also ends when the form stops loading without having been shown, so a failed screen
    // does not block the run.
    auto shown = std::make_shared<bool>(false);
    windows.ShowUIWindow(UIFormTag::UIForm_GameScene, UIFormShowMode::Normal, Up(), [shown] { *shown = true; });
    co_await engine::Wait::Until([&windows, shown] { return *shown || !windows.IsLoading(UIFormTag::UIForm_GameScene); });
    // The results and the hall they lead to are built while the battle plays, not when it ends.
    windows.PrepareSpare(mode == GameModeType::GameInfinite ? UIFormTag::UIForm_GameSettle2 : UIFormTag::UIForm_GameSettle);
    windows.PrepareSpare(UIFormTag::UIForm_MainHall);
    // The run's first loads of sprites, configs and bullet patterns take requests made here.
    engine::Assets::ReserveRequests(96);
  }
  map.SendBattleInfo(true, spurt);
  // The gold was set before the battle screen opened, so it is sent again for that screen.
  if (player && player->hasGatherGold()) ManagerUIMessages::Instance().SendMessage_GatherGold(player->gatherGold().gather);
  if (player && player->hasPlayerActiveSkillStateID() && player->playerActiveSkillStateID().unique != 0) {
    const int unique = player->playerActiveSkillStateID().unique;
    const float resue = hooks.SkillResueTime ? hooks.SkillResueTime(unique) : 0.0f;
    // Writes the same skill again with no time elapsed, so its listeners get the cooldown for this
    // run. For example, a base of 20, a cdRatio of -0.25 and a cdExtra of 2 give 2 + 20 * 0.75 =
    // 17.
    player->ReplacePlayerActiveSkillStateID(unique, 0, data->cdExtra + resue * (data->cdRatio + 1));
  }
  StopBackgroundMusic();
}

// Recomputes both totals and adds any gain to the current value. Health of 60 out of 100 becomes
// 80 when the total rises to 120; when the total falls to 50 the gain is 0 and the health is cut
// to 50.
void GameManager::PlayerAttributeReflash() {
  GameData* data = Data();
  // Set before the bullets are cleared and left set when the method returns. Both happen even when
  // there is no player flight.
  data->noCreateEffect = true;
  ManagerBullets::Instance().ClearAllBullet(false, true);
  GameEntity* player = nullptr;
  FlightData* flight = PlayerFlight(&player);
  if (!flight) return;
  const float hp = ManagerFlights::Instance().GetFlightHP(player);
  // Has to be worked out before SetTotalHP, which replaces the old total it is compared with. The
  // shield below follows the same order.
  const float hpGain = std::max(hp - flight->m_totalHP, 0.0f);
  flight->SetTotalHP(hp);
  flight->m_currentHP = std::min(hp, flight->m_currentHP + hpGain);
  const float shield = ManagerFlights::Instance().GetFlightShield(player);
  const float shieldGain = std::max(shield - flight->m_totalShield, 0.0f);
  flight->SetTotalShield(shield);
  flight->m_currentShield = std::min(shield, flight->m_currentShield + shieldGain);
}

void GameManager::EndSupportPart() {
  // The support is taken off first, so the totals are recomputed with None in place.
  Data()->support = SupportType::None;
  PlayerAttributeReflash();
  if (FlowHooks::Get().SynthesisDefault) FlowHooks::Get().SynthesisDefault();
}

// Plays out a death over several waits: the burst and shake at once, the model hidden after one
// second, and two seconds later either the revive countdown or the settle. The caller chooses the
// outcome through the two flags.
engine::Routine GameManager::PlayerDeath(bool revive, bool settle) {
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  if (const AchievementIllustrated* index = Manager_Config_Achievements::Instance().Acillustrated()) {
    // Each death counts towards every achievement of this list that is not yet claimed or waiting;
    // without the index the step is skipped.
    for (int id : index->allDiesAcms) {
      if (AchievementSettled(id)) continue;
      save.Achievements()[id] += 1;
      if (FlowHooks::Get().CheckAchievement) FlowHooks::Get().CheckAchievement(id);
    }
  }
  save.DeadNum(save.DeadNum() + 1);
  run_.deaths += 1;
  if (revive) Controller_Control::Instance().SetGameState(GameStateType::GameWaitRevive);
  if (settle) Controller_Control::Instance().SetGameState(GameStateType::GameEnd);
  engine::Time::SetTimeScale(1);
  ManagerUIMessages::Instance().SendMessage_GameStart();
  {
    GameContext& game = _contexts->game;
    std::vector<const ShakeCameraConfig*> shakes;
    // Moving the old list out lets its storage be reused. It still holds the previous shakes at
    // that point, hence the clear that follows.
    if (game.hasShakeCamera()) shakes = std::move(game.shakeCamera().shakeCount);
    shakes.clear();
    for (int id : {2, 1, 3})
      if (const ShakeCameraConfig* shake = ManagerConfigs::Instance().GetShake(id)) shakes.push_back(shake);
    game.ReplaceShakeCamera(FlightBoom::Burst_4, std::move(shakes));
  }
  if (FlightData* flight = PlayerFlight()) {
    const std::string key = RuntimeUtilities::Text::Format(GameConstData::ASSET_BURST, "Burst_4");
    if (engine::Transform* burst = ObjectsManager::Instance().GetModel(key)) {
      burst->SetLocalPosition(flight->m_position);
      // The burst carries its own audio sources, so the sound setting is applied to each of them
      // here, inactive ones included.
      const float volume = ManagerSetting::Instance().SoundSettingState() ? 1.0f : 0.0f;
      for (engine::AudioSource* source : burst->gameObject()->GetComponentsInChildren<engine::AudioSource>(true))
        source->SetVolume(volume);
    }
  }
  co_await engine::Wait::Seconds(1);
  // The flight is looked up again after the wait instead of being kept across it, as the battle
  // may have changed meanwhile.
  if (FlightData* flight = PlayerFlight()) {
    ShowModel(flight, false);
    const float z = flight->m_transform ? flight->m_transform->position().z : 0;
    // Parks the hidden flight 3 units below the field, at y -8 for a bottom bound of -5, and keeps
    // its depth.
    PlacePlayer(flight, {0, Data()->bottomBound - 3, z});
  }
  ManagerBullets::Instance().ClearMyBullet();
  co_await engine::Wait::Seconds(2);
  // The account holds no revive cards: the offer is the countdown.
  if (revive) RuntimeUtilities::Coroutine::Run("GameSettle", CountDownForSettleEnd());
  if (settle) {
    // The field is cleared a second before the settle, so the result screen does not open in the
    // same moment.
    Clear(false);
    co_await engine::Wait::Seconds(1);
    Settle(false);
  }
}

// Sends 10 down to -1, one second apart, which makes twelve messages. The field is cleared with
// the -1, eleven seconds in, and the settle follows at twelve. The loop has no early exit of its
// own, so a revive has to stop the routine from outside.
engine::Routine GameManager::CountDownForSettleEnd() {
  countDown = 10;
  for (;;) {
    ManagerUIMessages::Instance().SendMessage_TimeCountDown(countDown);
    if (countDown < 0) {
      Clear(false);
      co_await engine::Wait::Seconds(1);
      Settle(false);
      co_return;
    }
    countDown -= 1;
    co_await engine::Wait::Seconds(1);
  }
}

engine::Routine GameManager::PlayerRevive(bool useCard) {
  GameEntity* player = nullptr;
  FlightData* flight = PlayerFlight(&player);
  // A revive by card leaves the remaining count alone; any other takes one off it and keeps the
  // limit.
  if (!useCard && player && player->hasResurgence())
    player->ReplaceResurgence(player->resurgence().count - 1, player->resurgence().limit);
  run_.revives += 1;
  if (flight) {
    ShowModel(flight, true);
    flight->SetCurrentHP(flight->m_totalHP, player);
    flight->SetCurrentShield(flight->m_totalShield, player);
    if (flight->m_transform)
      if (engine::Transform* tips = flight->m_transform->Find("Tips")) tips->gameObject()->SetActive(true);
    // The protection is set before the fly-in starts, so it already covers the flight on its way
    // back.
    flight->SetNoCheck(3);
    flight->SetShpereHit(true);
  }
  ManagerBullets::Instance().ClearAllBullet(true, false);
  co_await RunHelpers::FlySteps({0, -4, 0}, 0.05f);
  co_await engine::Wait::Seconds(0.5f);
  // Comes last, so the battle does not return to its ready state before the flight is in place.
  Controller_Control::Instance().SetGameState(GameStateType::GameReady);
}

// Copies the figures out of the live battle state, so it has to run before the experience is
// raised for the results. Setting the settled mark here is what makes a later Settle return early.
void GameManager::RecordRunResult(bool win) {
  GameData* data = Data();
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  const int gold = player && player->hasGatherGold() ? player->gatherGold().gather : 0;
  const float exp = player && player->hasGatherExp() ? player->gatherExp().gather : 0.0f;
  run_.mapId = data->mapId;
  run_.wave = ManagerMapHelper::GetCurrentWaveIdx();
  // The big score is used as soon as it is above 0, otherwise the plain one.
  run_.score = data->playerInRoundBigScore > 0 ? data->playerInRoundBigScore : data->playerInRoundScore;
  run_.kills = data->playerInRoundKill;
  run_.gold = gold;
  // Converting a float that is too large for an int is undefined, so the value is capped at 1e9
  // first. Infinite, NaN and negative values become 0, and 12.7 becomes 12.
  run_.experience = std::isfinite(exp) && exp > 0 ? static_cast<int>(std::min(exp, 1e9f)) : 0;
  run_.settled = true;
  run_.win = win;
}

void GameManager::RaiseSettleExperience() {
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  if (!player || !player->hasGatherExp()) {
    engine::LogError("GameManager: no player flight to raise the run's experience of");
    return;
  }
  float& gather = player->gatherExp().gather;
  const float fruit = FlowHooks::Get().ExpImproveRatio ? FlowHooks::Get().ExpImproveRatio() : 0.0f;
  // Changes the component in place: 100 with a fruit ratio of 0.2 becomes 120. A second call would
  // raise the raised value again, so each run may pass through here only once.
  gather += gather * fruit;
  // The account's experience bonus factor is 0 for every account.
  gather += gather * 0.0f;
}

// Ends the run once, then picks one of four ways out: the map-passed screen, the endless results,
// the normal results or, while the tutorial is unfinished, the hall. Each window comes with a
// callback instead of being waited for, so the method returns before the screen is up.
void GameManager::Settle(bool win) {
  if (run_.settled) {
    engine::LogWarning("GameManager: the run was already settled; the second settle is ignored");
    return;
  }
  GameData* data = Data();
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  Controller_Control::Instance().SetGameState(GameStateType::GameEnd);
  if (engine::Transform* map = ManagerMapHelper::Instance().MapObj()) {
    // Hidden at once but destroyed half a second later.
    map->gameObject()->SetActive(false);
    engine::GameObject::Destroy(map->gameObject(), 0.5f);
  }
  StopBackgroundMusic();
  RecordRunResult(win);
  ManagerWindows& windows = ManagerWindows::Instance();
  if (TutorialGate::GuideEnd()) {
    if (win && save.GamePassed() < 6) {
      // The map-passed screen's exit leads on to the normal results.
      windows.ShowUIWindow(UIFormTag::UIForm_Win, UIFormShowMode::Normal, Up(), nullptr, [] {
        // The callback can run much later, so the manager is looked up again instead of being
        // captured.
        if (!HasInstance()) return;
        GameManager* manager = Instance();
        manager->ResultsNotShown("the map-passed screen Win could not be shown");
        manager->RaiseSettleExperience();
        manager->OpenNormalResults(true);
      });
      return;
    }
    // Endless runs skip RaiseSettleExperience, which serves only the normal results.
    if (data->mode == GameModeType::GameInfinite) {
      windows.ShowUIWindow(
          UIFormTag::UIForm_GameSettle2, UIFormShowMode::Normal, Up(),
          [] { ManagerUIMessages::Instance().SendMessage_GameSettle(); },
          [] {
            // An endless booking reports no level gain, so the hall is always told false on this
            // path.
            BookWithoutResults("Game_Settle2", [] {
              if (FlowHooks::Get().BookEndlessRun) FlowHooks::Get().BookEndlessRun();
              return false;
            });
          });
      return;
    }
    // The raise has to come first, because the results are sent as soon as their screen is shown.
    RaiseSettleExperience();
    OpenNormalResults(win);
    return;
  }
  windows.ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, Bottom(), [] {
    PlayerDataHelper& record = SaveData::Instance().m_PlayerDataHelper;
    // The tutorial is marked as finished only once the hall is up, whether the run was won or
    // lost. The mark is set before the save so that it is written with it, and before the next
    // battle choice is prepared.
    record.FirstGuideEnd(true);
    record.SaveData();
    if (FlowHooks::Get().CheckGuidStep) FlowHooks::Get().CheckGuidStep();
    ManagerMapHelper::Instance().SetBattleChoose();
  });
}

// Shows the results, or books the run without them when the screen cannot be shown. Both callbacks
// copy the outcome, as they run after this method has returned.
void GameManager::OpenNormalResults(bool win) {
  ManagerWindows::Instance().ShowUIWindow(
      UIFormTag::UIForm_GameSettle, UIFormShowMode::Normal, Up(),
      [win] {
        ManagerUIMessages::Instance().SendMessage_GameSettle(win);
        ManagerUIMessages::Instance().SendMessage_GameProgress();
      },
      [win] {
        // Without a booking hook nothing is booked and the level gain counts as false.
        BookWithoutResults("GameSettle",
                           [win] { return FlowHooks::Get().BookNormalRun && FlowHooks::Get().BookNormalRun(win); });
      });
}

void GameManager::ResultsNotShown(const std::string& reason) {
  engine::LogError("GameManager: ", reason);
  // Only the first reason is kept, later ones are just logged: if the map-passed screen and then
  // the results both fail, the record names the map-passed screen.
  if (run_.resultsNotShown.empty()) run_.resultsNotShown = reason;
}

void GameManager::BookWithoutResults(const char* form, const std::function<bool()>& book) {
  if (!HasInstance()) return;
  GameManager* manager = Instance();
  // Booked before the hall is opened, so the results are kept even if the hall fails to open as
  // well. The returned level gain is passed on to the hall.
  const bool levelGained = book();
  manager->ResultsNotShown(std::string("the results screen ") + form +
                           " could not be shown; the run was booked without it");
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, manager->Bottom(),
                                          [levelGained] { ManagerUIMessages::Instance().SendMessage_ReturnHall(levelGained); });
}

void GameManager::Clear(bool win) {
  ManagerMapHelper& map = ManagerMapHelper::Instance();
  ManagerFlights& flights = ManagerFlights::Instance();
  // The wave creators are switched off before the enemies are flagged, so that no new wave refills
  // the field.
  for (GameEntity* creator : map.GetAllWaveRandom()) creator->gameMapRandomCreator().valid = false;
  FlagAll(map.GetAllScoreRecord());
  FlagAll(flights.GetAllEnemies());
  ManagerBullets::Instance().ClearAllBullet(!win, true);
  FlagAll(flights.GetAllSupport());
  // Props stay on the field after a win, where they can still be collected; a loss removes them
  // too.
  if (!win) {
    std::vector<GameEntity*> props;
    FlagAll(_contexts->game.GetGroup(GameMatcher::IsProp()).GetEntities(props));
  }
}

void GameManager::ClearSkill() {
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  const FlightConfig* cfg = player ? ManagerFlights::Instance().GetFlightCfg(player) : nullptr;
  for (GameEntity* skill : Manager_Skill::Instance().GetAllSkills()) {
    // The two exceptions apply only to the player's own skills; a skill of any other owner is
    // flagged without further checks.
    if (skill->isIsMyselfSkill()) {
      if (skill->isSkillTreeState()) continue;
      bool passive = false;
      // Pilot skills are recognised by their id in the pilot's passive list. Without a config, a
      // pilot or an id the skill counts as an ordinary one.
      if (cfg && cfg->driver && skill->hasUnique())
        for (const SkillStateBase* s : cfg->driver->passiveSkill)
          if (s && s->uniqueId == skill->unique().id) passive = true;
      if (passive) continue;
    }
    if (!skill->isIsDelete()) skill->isIsDelete(true);
  }
}

void GameManager::CheckSpecialWeaponAchievement() {
  const FlowHooks& hooks = FlowHooks::Get();
  const AchievementIllustrated* index = Manager_Config_Achievements::Instance().Acillustrated();
  if (!index) return;
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  // A missing hook counts as -1, the same as having no part, and resets the progress of each open
  // achievement to 0.
  const int quality = hooks.LastPartQuality ? hooks.LastPartQuality() : -1;
  for (int id : index->allPassWithSpecialWeaponsAcms) {
    if (AchievementSettled(id)) continue;
    if (quality < 0) {
      save.Achievements()[id] = 0;
      continue;
    }
    // May run later, when the config has finished loading, so it copies its two values and looks
    // everything else up again. If there is still no config, the progress stays unchanged. A part
    // of quality 3 against a required 4 stores 0, while quality 4 stores -99.
    auto apply = [id, quality] {
      const AchievementConfig* cfg = Manager_Config_Achievements::Instance().GetAchievement(id);
      if (cfg) SaveData::Instance().m_PlayerDataHelper.Achievements()[id] = quality < cfg->quality ? 0 : -99;
    };
    if (Manager_Config_Achievements::Instance().GetAchievement(id))
      apply();
    else
      Manager_Config_Achievements::Instance().LoadAchievement(id, apply);
  }
}
