/*
 * Books the results of a finished run and then plays them back as a staged reveal. The settle
 * message brings win or loss and books eggs, play counts, experience and best time; the progress
 * message books the gold and works out where the course icon stops. Settle has to come first,
 * because progress reads the win flag, the icon position and the bar length it leaves behind.
 * ResetUI must run before each new pair of messages, as it clears the flags that let each be
 * handled once. The reveal is a chain of coroutines that read stored fields and leave the save
 * data alone, so skipping a stage cannot change what was booked; animIndex holds the current stage
 * for the skip button.
 */
#include "screens/hall/game_settle.h"

#include <algorithm>
#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/flight_config.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_flight.h"
#include "data/config/mission_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/assets/sprites_manager.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/advert_reward.h"
#include "rules/manager_ui_helper.h"
#include "screens/hall/settle_figures.h"
#include "screens/hall/settle_view.h"

namespace {

using RuntimeUtilities::Text;
using SettleFigures::PercentOf;
using SettleView::SetShown;
using SettleView::Shown;
using SettleView::Child;

// Returns a reference into the saved data, so setters called through it change the live values in
// memory; they reach storage when SaveData() is called on it.
PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
GameData* Data() { return GameEntityHelper::Instance().GetGameData(); }

// The clamp on t keeps the result between a and b, so a step that overshoots in time lands on b
// instead of passing it.
float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// floor(x x 100) / 100 of a share.
float FloorTwo(float x) { return std::isfinite(x) ? std::floor(x * 100.0f) / 100.0f : 0.0f; }
std::string Whole(std::int64_t v) { return std::to_string(v); }
std::string Percent(float share) { return Text::Format("{0}%", PercentOf(share)); }
// A whole of zero or less gives 0 and avoids the division. The result is not capped: 130 of 100
// gives 1.3, so callers that need a full bar at most must limit it themselves.
float Share(std::int32_t part, std::int32_t whole) { return whole > 0 ? static_cast<float>(part) / whole : 0.0f; }

}  // namespace

// Ties each field to a path in the screen template, so a renamed or moved template object needs
// its path changed here too. Two paths, the flight's LevelText and the gold's GoldText, are bound
// twice because both the Text and the Animator on that object are used.
void GameSettle::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_SettleSubmitButton, "Settle/Submit");
  QO_BIND(b, m_SettleButtonButton, "Settle/Button");
  QO_BIND(b, m_SettleWatchADButton, "Settle/WatchAD");
  QO_BIND(b, m_SettleWatchADConfirmImage, "Settle/WatchADConfirm");
  QO_BIND(b, m_ImageNoButton, "Settle/WatchADConfirm/Image/No");
  QO_BIND(b, m_ImageYesButton, "Settle/WatchADConfirm/Image/Yes");
  QO_BIND(b, m_VolumesfirstAudioSource, "Volumes/first");
  QO_BIND(b, m_VolumessecondAudioSource, "Volumes/second");
  QO_BIND(b, m_TitleImageTitleText, "Settle/TitleImage/Title");
  QO_BIND(b, m_SettleWinSpendTimeRectTransform, "Settle/Win/SpendTime");
  QO_BIND(b, m_TimeTextText, "Settle/Win/SpendTime/TimeText");
  QO_BIND(b, m_WinWinImageLocalizedImage, "Settle/Win/WinImage");
  QO_BIND(b, m_BossInfoMeetBossImage, "Settle/GameInfo/BossInfo/MeetBoss");
  QO_BIND(b, m_GameInfoBeKilledTimesText, "Settle/GameInfo/BeKilledTimes");
  QO_BIND(b, m_GameInfoTotalDamageImage, "Settle/GameInfo/TotalDamage");
  QO_BIND(b, m_TotalDamageTextText, "Settle/GameInfo/TotalDamage/Text");
  QO_BIND(b, m_GameInfoKillNumImage, "Settle/GameInfo/KillNum");
  QO_BIND(b, m_KillNumTextText, "Settle/GameInfo/KillNum/Text");
  QO_BIND(b, m_GameInfoTotalPointImage, "Settle/GameInfo/TotalPoint");
  QO_BIND(b, m_TotalPointTextText, "Settle/GameInfo/TotalPoint/Text");
  QO_BIND(b, m_GameInfoNewRecordImage, "Settle/GameInfo/NewRecord");
  QO_BIND(b, m_GameInfoGameProgressRectTransform, "Settle/GameInfo/GameProgress");
  QO_BIND(b, m_GameProgressProgressImage, "Settle/GameInfo/GameProgress/Progress");
  QO_BIND(b, m_GameProgressProgress1Image, "Settle/GameInfo/GameProgress/Progress1");
  QO_BIND(b, m_RoundPlayerFightImage, "Settle/GameInfo/GameProgress/Round/PlayerFight");
  QO_BIND(b, m_RoundBoss_1RectTransform, "Settle/GameInfo/GameProgress/Round/Boss_1");
  QO_BIND(b, m_RoundBoss_2RectTransform, "Settle/GameInfo/GameProgress/Round/Boss_2");
  QO_BIND(b, m_RoundBoss_3RectTransform, "Settle/GameInfo/GameProgress/Round/Boss_3");
  QO_BIND(b, m_RoundBoss_4RectTransform, "Settle/GameInfo/GameProgress/Round/Boss_4");
  QO_BIND(b, m_EggPointTextText, "Settle/EggPoint/Text");
  QO_BIND(b, m_PlayerInfoFlightRectTransform, "Settle/PlayerInfo/Flight");
  QO_BIND(b, m_FillBGFillImage, "Settle/PlayerInfo/Flight/FillBG/Fill");
  QO_BIND(b, m_FlightExpTextText, "Settle/PlayerInfo/Flight/ExpText");
  QO_BIND(b, m_FlightLevelTextText, "Settle/PlayerInfo/Flight/LevelText");
  QO_BIND(b, m_FlightLevelTextAnimator, "Settle/PlayerInfo/Flight/LevelText");
  QO_BIND(b, m_FlightNextExpText, "Settle/PlayerInfo/Flight/NextExp");
  QO_BIND(b, m_FlightPercentText, "Settle/PlayerInfo/Flight/Percent");
  QO_BIND(b, m_PlayerInfoDriverRectTransform, "Settle/PlayerInfo/Driver");
  QO_BIND(b, m_DFillBGFillImage, "Settle/PlayerInfo/Driver/DFillBG/Fill");
  QO_BIND(b, m_DriverDriverNameText, "Settle/PlayerInfo/Driver/DriverName");
  QO_BIND(b, m_DriverLevelTextText, "Settle/PlayerInfo/Driver/LevelText");
  QO_BIND(b, m_DriverGetExpText, "Settle/PlayerInfo/Driver/GetExp");
  QO_BIND(b, m_DriverNextExpText, "Settle/PlayerInfo/Driver/NextExp");
  QO_BIND(b, m_DriverPercentText, "Settle/PlayerInfo/Driver/Percent");
  QO_BIND(b, m_PlayerInfoSkillPointRectTransform, "Settle/PlayerInfo/SkillPoint");
  QO_BIND(b, m_SkillPointUIGameSettleAnimator, "Settle/PlayerInfo/SkillPoint/UIGameSettle");
  QO_BIND(b, m_SkillPointNumText, "Settle/PlayerInfo/SkillPoint/Num");
  QO_BIND(b, m_PlayerInfoGoldRectTransform, "Settle/PlayerInfo/Gold");
  QO_BIND(b, m_GoldUIGameSettleAnimator, "Settle/PlayerInfo/Gold/UIGameSettle");
  QO_BIND(b, m_GoldGoldTextText, "Settle/PlayerInfo/Gold/GoldText");
  QO_BIND(b, m_GoldGoldTextAnimator, "Settle/PlayerInfo/Gold/GoldText");
}

// Registers the two result messages and the five buttons. The rest position of the course icon is
// read here, before a run has moved it, and SetBossPos puts the icon back there for each new
// result.
void GameSettle::InitUI() {
  UIFormBase::InitUI();
  RegisterMessage(UIMessageTag::GAME_SETTLE, &GameSettle::OnRecive_GameSettle);
  RegisterMessage(UIMessageTag::GAME_PROGRESS, &GameSettle::OnReceive_GameProgress);
  RegisterButton(m_SettleSubmitButton, [this] { Submit(); });
  RegisterButton(m_SettleButtonButton, [this] { OnReceive_SkipCurrAnim(); });
  RegisterButton(m_SettleWatchADButton, [this] { ShowWatchConfirm(); });
  RegisterButton(m_ImageNoButton, [this] { HideWatchConfirm(); });
  RegisterButton(m_ImageYesButton, [this] { TakeDoubleGold(); });
  // The icon's start in its parent, once the template's rectangles are laid out.
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) rect->SyncTree();
  flightStartPos = m_RoundPlayerFightImage->transform()->localPosition();
}

// Tells whether the run uses the short course with three bosses. The count is read as already
// including a won run, so a win at count 2 still qualifies while a loss at count 2 does not. The
// answer depends on win, so it holds for the current run once OnRecive_GameSettle has set that
// flag.
bool GameSettle::FirstGamePass() const {
  const std::int32_t passed = Save().GamePassed();
  return passed == 1 || (win && passed == 2);
}

// Prepares the screen for the next results. Running coroutines are stopped first, as one left over
// from the previous run could otherwise write into labels that have just been reset.
void GameSettle::ResetUI() {
  UIFormBase::ResetUI();
  StopAll();
  settled_ = false;
  progressed_ = false;
  rewardTaken_ = false;
  watchAD = false;
  after = 0;
  agesAward = 0;
  newRecord = false;
  ResetProgress();
  StartClick(false);
  DefaultState();
  SetTextLabel(m_TotalPointTextText, "0");
  SetTextLabel(m_TotalDamageTextText, "0");
  SetTextLabel(m_KillNumTextText, "0");
  SetTextLabel(m_SkillPointNumText, "+ 0");
  animIndex = 0;
  // Comes after the "+ 0" above because it replaces that text with the skill points the run really
  // earned.
  SkipExpSettle();
  SetShown(Child(m_SettleWatchADButton, "ADProp"), Save().ADPropNum() > 0);
  SetShown(Child(m_ImageYesButton, "ADProp"), Save().ADPropNum() > 0);
  // The two audio sources are muted by volume when music is switched off, so they follow the
  // setting as it stands at each reset.
  const float volume = ManagerSetting::Instance().MusicSettingState() ? 1.0f : 0.0f;
  m_VolumesfirstAudioSource->SetVolume(volume);
  m_VolumessecondAudioSource->SetVolume(volume);
}

// Works out the player's new level, experience and skill points from what the flight gathered,
// without touching the save. The starting level and experience are kept beside the results because
// the save is overwritten in OnRecive_GameSettle, before the bar animation needs the old values.
void GameSettle::SkipExpSettle() {
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  const float gather = player && player->hasGatherExp() ? player->gatherExp().gather : 0.0f;
  if (!player || !player->hasGatherExp()) engine::LogError("GameSettle: no player flight; the run gives no experience");
  // Fractions are rounded up, so 12.2 gathered gives 13. A negative amount counts as 0, and so
  // does a missing flight.
  gainedExp = SettleFigures::ClampToInt(std::ceil(std::max(0.0f, gather)));
  startLevel = Save().Level();
  startExp = Save().Exp();
  const SettleFigures::Experience e = SettleFigures::SettleExperience(gainedExp, startExp, startLevel, Save().SkillPoint());
  // One skill point is shown for each level gained; Submit later uses the same number to tell the
  // hall whether a level was gained.
  skillPoint = e.levelsGained;
  settleSkillPoint = 0;
  currLevel = e.level;
  currPoint = e.points;
  remainExp = e.remainExp;
  needExp = e.needExp;
  SetTextLabel(m_SkillPointNumText, Text::Format("+ {0}", skillPoint));
}

// Hides the parts that the reveal stages switch on one by one. A part added to a stage needs
// hiding here too, or it would still be visible from the previous results.
void GameSettle::DefaultState() {
  SetShown(m_SettleWinSpendTimeRectTransform, false);
  SetShown(m_WinWinImageLocalizedImage, false);
  SetShown(m_BossInfoMeetBossImage, false);
  SetShown(m_GameInfoBeKilledTimesText, false);
  SetShown(m_GameInfoKillNumImage, false);
  SetShown(m_GameInfoTotalPointImage, false);
  SetShown(m_GameInfoTotalDamageImage, false);
  SetShown(m_GameInfoNewRecordImage, false);
  SetShown(m_GameInfoGameProgressRectTransform, false);
  SetShown(m_PlayerInfoFlightRectTransform, false);
  SetShown(m_PlayerInfoDriverRectTransform, false);
  SetShown(m_PlayerInfoGoldRectTransform, false);
  SetShown(m_SettleWatchADButton, false);
  SetShown(m_SettleWatchADConfirmImage, false);
  SetShown(m_PlayerInfoSkillPointRectTransform, false);
  SetShown(m_SettleSubmitButton, false);
}

// Every marker starts in its "Lose" state and keeps it until the icon reaches it, when SetMarker
// swaps it for "Win" or "Meet".
void GameSettle::ResetProgress() {
  for (engine::Transform* marker : {m_RoundBoss_1RectTransform, m_RoundBoss_2RectTransform, m_RoundBoss_3RectTransform,
                                    m_RoundBoss_4RectTransform}) {
    SetShown(Child(marker, "Win"), false);
    SetShown(Child(marker, "Lose"), true);
    SetShown(Child(marker, "Meet"), false);
  }
}

// Loads both the met and the beaten picture in advance, so that CheckPosition merely has to switch
// between them later. A child that is absent or has no Image is passed over.
void GameSettle::SetBossPicture(engine::Transform* marker, std::int32_t bossId) {
  const std::string id = std::to_string(bossId);
  auto set = [](engine::Transform* child, const std::string& key) {
    if (!child) return;
    if (auto* image = child->gameObject()->GetComponent<engine::Image>()) ManagerProps::SetImage(key, image);
  };
  set(Child(marker, "Meet"), Text::Format(GameConstData::ASSET_JIESUAN_BOSS, id));
  set(Child(marker, "Win"), Text::Format(GameConstData::ASSET_JIESUAN_BOSS_DIE, id));
}

// Books everything that does not depend on the course, then starts the reveal. The guard at the
// top matters because eggs, play counts and pilot experience are added to stored totals and a
// second pass would count them twice. The game data must exist when the message arrives.
void GameSettle::OnRecive_GameSettle(WinData* data) {
  if (settled_) {
    engine::LogWarning("GameSettle: a second settle of the same results is ignored");
    return;
  }
  settled_ = true;
  // Without data, or without a "Win" entry in it, the run counts as lost.
  const bool* won = data ? data->GetAs<bool>("Win") : nullptr;
  win = won && *won;
  GameData* run = Data();
  PlayerDataHelper& save = Save();

  // Boss markers: the first four bosses met.
  engine::Transform* markers[] = {m_RoundBoss_1RectTransform, m_RoundBoss_2RectTransform, m_RoundBoss_3RectTransform,
                                  m_RoundBoss_4RectTransform};
  // With fewer than four bosses met, the remaining markers keep the pictures they have.
  for (std::size_t k = 0; k < 4 && k < run->meetBoss.size(); ++k) SetBossPicture(markers[k], run->meetBoss[k]);

  watchAD = false;
  after = 0;
  ManagerProps::Instance().CollectedToPatch();

  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  const FlightConfig* flightCfg = player ? ManagerFlights::Instance().GetFlightCfg(player) : nullptr;
  currDriver = flightCfg ? flightCfg->driver : nullptr;
  if (!currDriver) engine::LogError("GameSettle: the player's flight has no pilot; pilot figures are skipped");

  // Egg points: what the event booked is what the screen shows.
  const float eggShare = (static_cast<float>(ManagerMapHelper::TopLevel()) * 0.25f + 1.0f) * static_cast<float>(run->eggPoint);
  // Read before the call, since the shown amount is the difference between the stored totals after
  // and before it.
  const std::int32_t eggBefore = save.NY_EggPoint();
  // The share grows by a quarter per TopLevel and is rounded down: 10 eggs at level 2 give (0.5 +
  // 1) x 10 = 15.
  Manager_UIHelper::Instance().GatherEggPoint(SettleFigures::ClampToInt(std::floor(eggShare)));
  eggPointsBooked = save.NY_EggPoint() - eggBefore;
  SetTextLabel(m_EggPointTextText, Text::Format("+{0}", eggPointsBooked));
  if (m_EggPointTextText->transform()->parent())
    m_EggPointTextText->transform()->parent()->gameObject()->SetActive((!GameManager::HasInstance() || GameManager::Instance()->OpenCaDanPoint));

  if (currDriver)
    Manager_UIHelper::Instance().CheckOneStandings(currDriver, StandingsType::UseDriverHours,
                                                   SettleFigures::ClampToInt(std::floor(run->playerInRoundTime)), 0);

  // A run shorter than 30 seconds counts neither as a started game nor towards the play missions.
  if (run->playerInRoundTime >= 30.0f) {
    save.PlayerStartGameTimes(save.PlayerStartGameTimes() + 1);
    Manager_UIHelper::Instance().CheckOneNewYearMission(NYMissionType::PlayNormal, 1);
    const Missionillustrated* ill = Manager_Config_Achievements::Instance().MissionIll();
    // Ids are gathered in a first pass and raised in a second. Missions at -1 are left out,
    // because adding one would turn that marker into an ordinary progress of 0.
    if (save.HasUnlockDayMission() && ill) {
      std::vector<std::int32_t> mission;
      for (const auto& [id, progress] : save.Mission())
        if (progress != -1 && std::find(ill->allPlays.begin(), ill->allPlays.end(), id) != ill->allPlays.end())
          mission.push_back(id);
      for (std::int32_t id : mission) save.Mission()[id] += 1;
    }
  }

  GameManager::BookPlayTime();

  SetTextLabel(m_TitleImageTitleText, LocalizationComponent::GS(win ? "[GameWin]" : "[GameEnd]"));
  if (!win) SetKillerPicture();

  // Pilot experience: booked up to the requirement; levels are taken in the driver room.
  pilotKnown = false;
  // This block runs before the reveal and leaves the pilot bar at its old share, which
  // StartDriverStage later reads back as the start of its animation. If the pilot is not among the
  // owned ones, pilotKnown stays false and the pilot stage is skipped.
  if (currDriver) {
    pilotId_ = currDriver->uniqueId;
    auto it = save.Drivers().find(pilotId_);
    if (it == save.Drivers().end()) {
      engine::LogError("GameSettle: pilot ", pilotId_, " is not owned; pilot experience is skipped");
    } else {
      pilotKnown = true;
      const std::int32_t pilotLevel = it->second;
      const std::int32_t next = SettleFigures::DriverNextExp(pilotLevel, currDriver->maxLevel);
      const std::int32_t old = save.DriversExp()[pilotId_];
      m_DFillBGFillImage->SetFillAmount(Share(old, next));
      SetTextLabel(m_DriverDriverNameText, SettleView::Label(currDriver->simpleName));
      SetTextLabel(m_DriverLevelTextText, std::to_string(pilotLevel));
      float extra = 0, ratio = 0;
      if (player) Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::DriverExpImprove, player, extra, ratio);
      // A run of 100 seconds with no skill bonus gives 100 x 0.7 x 2 = 140. A skill ratio of 0.5
      // raises that to 210.
      const std::int32_t g = SettleFigures::ClampToInt(std::ceil(run->playerInRoundTime * 0.7f * (1.0f + ratio) * 2.0f));
      driverNext = next;
      // The sum is taken in 64 bits so it cannot overflow, then capped at the requirement: 900
      // stored plus 140 gained against 1000 needed is booked as 1000. The label below still names
      // the full 140.
      driverExp = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(old) + std::max(0, g), next));
      save.DriversExp()[pilotId_] = driverExp;
      SetTextLabel(m_DriverGetExpText, LocalizationComponent::GS("[DriveExpGet]", g));
      SetTextLabel(m_DriverNextExpText, std::to_string(next));
    }
  }

  // These labels use the values from before the run, because the bar animation starts there and
  // counts up to the new level.
  SetTextLabel(m_FlightExpTextText, LocalizationComponent::GS("[ExpGet]", gainedExp));
  SetTextLabel(m_FlightLevelTextText, std::to_string(startLevel));
  SetTextLabel(m_FlightNextExpText, std::to_string(SettleFigures::PlayerNeedExp(startLevel)));

  SetShown(m_SettleSubmitButton, false);
  SetShown(m_GameInfoNewRecordImage, false);

  // Best pass time.
  newRecord = false;
  // Won runs at counts 2 to 6 have their own pass number of 1 to 5, so their time is taken as it
  // is. From count 7 the pass number stays at 5, and the stored time is replaced if the new one is
  // faster.
  if (win && (save.GamePassed() <= 6 || save.MinPassTime() > run->playerInRoundTime)) {
    save.MinPassTime(run->playerInRoundTime);
    newRecord = true;
  }
  std::int32_t h = 0, m = 0, s = 0;
  Manager_UIHelper::GetTime(run->playerInRoundTime, h, m, s);
  // A won run is already in the count, so one is taken off: count 4 gives 3 after a win and 4
  // after a loss. The result stays between 1 and 5.
  const std::int32_t n = std::max(1, std::min(save.GamePassed() - (win ? 1 : 0), 5));
  SetTextLabel(m_TotalPointTextText, h != 0 ? LocalizationComponent::GS("[GameTimes1]", h, m, s, n)
                                            : LocalizationComponent::GS("[GameTimes]", m, s, n));
  if (newRecord) {
    rankInfo.gameName = save.NickName();
    rankInfo.passTime = SettleFigures::ClampToInt(std::floor(save.MinPassTime()));
    rankInfo.totalScore = save.HighestScore();
    rankInfo.totalWave = save.NoLimitHighestWave();
    rankInfo.passCount = std::min(5, save.GamePassed() - 1);
    if (Rank::HasInstance()) Rank::Instance()->RankUpload(rankInfo);
  }

  // The player's level, experience and skill points, as computed on display.
  save.Level(currLevel);
  // These are the results of SkipExpSettle. They are written now rather than when the bars finish,
  // so leaving or skipping the reveal loses nothing.
  save.Exp(remainExp);
  save.SkillPoint(currPoint);

  // Must run before the progress message is handled, as it places the icon and sets the bar length
  // from which endPos is derived.
  SetBossPos();
  ctime = StartCoroutine(SetTimeText(run->totalRoundTime));
  SaveBooking();
}

// Fills in the picture and text for what ended a lost run. The GameInfo stage makes them visible
// later, so a config that has to be loaded first can still arrive in the meantime.
void GameSettle::SetKillerPicture() {
  GameData* run = Data();
  const Manager_UIHelper& ui = Manager_UIHelper::Instance();
  auto show = [this, &ui](const FlightConfig* cfg, bool own) {
    if (own) {
      SetShown(m_GameInfoBeKilledTimesText, true);
      SetTextLabel(m_GameInfoBeKilledTimesText, LocalizationComponent::GS("[DefeatYouself]"));
    }
    if (!cfg) return;
    // The mission icon is preferred for another flight. The player's own flight, or one without
    // such an icon, uses the sp picture instead.
    const bool icon = !own && cfg->missionIcon.IsSet();
    const std::string& key = icon ? cfg->missionIcon.key : cfg->sp.key;
    if (key.empty()) {
      engine::LogError("GameSettle: flight ", cfg->uniqueId, " has no picture for the killer image");
      // The GameInfo stage switches this image on after any lost run, so with no picture to show
      // it is made fully transparent.
      m_BossInfoMeetBossImage->SetColor({1, 1, 1, 0});
      return;
    }
    ManagerProps::SetImage(key, m_BossInfoMeetBossImage);
    // The angle is also set when no turn is needed, which clears a rotation left by an earlier
    // killer. The turn applies to the sp picture and not to the mission icon.
    m_BossInfoMeetBossImage->transform()->SetLocalEulerAngles(!icon && cfg->needRevert ? ui.revert : engine::Vector3{});
    if (!own) {
      SetTextLabel(m_GameInfoBeKilledTimesText,
                   LocalizationComponent::GS("[DefeatYou]", SettleView::Label(cfg->realName),
                                             Save().BeKilledRecord()[cfg->uniqueId]));
    }
  };
  // An id of 0 means that no other flight is recorded as the killer, so the player's own flight is
  // shown with the text for defeating oneself.
  if (run->MonsterKilledId == 0) {
    GameEntity* player = ManagerFlights::Instance().GetMySelf();
    const FlightConfig* own = player ? ManagerFlights::Instance().GetFlightCfg(player) : nullptr;
    if (!own) engine::LogError("GameSettle: no player flight config for the killer picture");
    show(own, true);
    return;
  }
  const std::int32_t id = run->MonsterKilledId;
  if (const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(id)) {
    show(cfg, false);
    return;
  }
  // The load may finish after this screen is gone. The show lambda holds a plain pointer to the
  // screen, so the callback has to test self before calling it.
  engine::Ref<GameSettle> self(this);
  Manager_Config_Flight::Instance().LoadFlight(
      id,
      [self, id, show] {
        if (!self.get()) return;
        const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(id);
        if (!cfg) engine::LogError("GameSettle: the killer's flight config ", id, " could not be loaded");
        show(cfg, false);
      },
      true);
}

// Computes how far the run got and books the gold for it. The repeat guard is needed because the
// gold is added to the stored total.
void GameSettle::OnReceive_GameProgress(WinData*) {
  if (progressed_) {
    engine::LogWarning("GameSettle: a second course progress of the same results is ignored");
    return;
  }
  progressed_ = true;
  PlayerDataHelper& save = Save();
  passedBoss = ManagerMapHelper::GetPassedBoss();
  currWave = ManagerMapHelper::GetCurrentWaveIdx();
  agesAward = 0;
  const float d = FirstGamePass() ? 45.0f : 60.0f;
  // Each passed boss weighs as much as 15 waves, so three bosses fill the short course of 45 and
  // four fill the long one of 60. On the long course, wave 10 with 2 bosses passed gives (10 + 30)
  // / 60, about 0.67.
  percent = (static_cast<float>(currWave) + static_cast<float>(passedBoss) * 15.0f) / d;
  // The icon stops at the bar's end on a won course.
  endPos = m_RoundPlayerFightImage->transform()->localPosition().x + std::min(percent, 1.0f) * progressLength;

  // Varies the gold by up to a tenth either way, so two equal runs can earn different amounts. It
  // is drawn once and the result stored, which keeps the booked and the shown gold the same.
  const float rho = RuntimeUtilities::Random::GetRandom(0.9f, 1.1f);
  float extra = 0, ratio = 0;
  if (GameEntity* player = ManagerFlights::Instance().GetMySelf())
    Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::AddPointPercent, player, extra, ratio);
  float fruit = 0;
  Manager_UIHelper::GetFruitEffect(FruitEffectType::AgesImprove, fruit, true);
  const float c = (1.0f + ratio) * rho * (static_cast<float>(currWave) * 2.5f + static_cast<float>(passedBoss) * 30.0f) *
                  (static_cast<float>(ManagerMapHelper::TopLevel()) * 0.15f + 1.0f);
  // Wave 10 with 2 bosses at TopLevel 0 gives 25 + 60 = 85, which doubles to 170 when the random
  // factor is 1 and there are no bonuses. A fruit effect of 0.1 would make it 187.
  agesAward = std::max(0, SettleFigures::ClampToInt(std::ceil((c + c * fruit) * 2.0f)));
  // Adding in double and clamping afterwards keeps a very large balance from wrapping around; a
  // double holds sums of this size exactly.
  save.AgesGold(SettleFigures::ClampToInt(static_cast<double>(save.AgesGold()) + agesAward));
  SetTextLabel(m_GoldGoldTextText, Text::Format("＋{0}", agesAward));
  SaveBooking();
}

// Both message handlers end here. The first call finds the other flag still unset and returns, so
// the second one does the writing.
void GameSettle::SaveBooking() {
  // One write for the whole run: a kill leaves it wholly booked or not at all.
  if (!settled_ || !progressed_) return;
  if (!Save().SaveData()) engine::LogError("GameSettle: the results could not be saved");
}

// ---- progress bar ----

void GameSettle::SetBossPos() {
  engine::Transform* icon = m_RoundPlayerFightImage->transform();
  // The icon still stands where the last results left it, and x0 is read from it on the next line,
  // so it has to go back to its starting place first.
  icon->SetLocalPosition({flightStartPos.x, flightStartPos.y, 0});
  const float x0 = icon->localPosition().x;
  float length = 0;
  if (FirstGamePass()) {
    SetShown(m_GameProgressProgress1Image, true);
    SetShown(m_GameProgressProgressImage, false);
    length = SettleView::Width(m_GameProgressProgress1Image->transform());
    SetShown(m_RoundBoss_4RectTransform, false);
    // On the short course, a bar 800 wide starting at 0 puts the bosses at 264, 528 and 800. No
    // boss4 is set here, and CheckPosition does not ask for it on this course.
    boss1 = x0 + 0.33f * length;
    boss2 = x0 + 0.66f * length;
    boss3 = x0 + length;
  } else {
    SetShown(m_GameProgressProgressImage, true);
    SetShown(m_GameProgressProgress1Image, false);
    SetShown(m_RoundBoss_4RectTransform, true);
    length = SettleView::Width(m_GameProgressProgressImage->transform());
    // On the long course, the same 800 wide bar gives 150, 350, 550 and 750: quarters of the
    // length, each moved 50 to the left.
    boss1 = x0 + 0.25f * length - 50;
    boss2 = x0 + 0.5f * length - 50;
    boss3 = x0 + 0.75f * length - 50;
    boss4 = x0 + length - 50;
    engine::Vector3 p = icon->localPosition();
    // Moved after the boss positions are computed, so they are still measured from the original
    // start. The distance in endPos counts from this x on the long course.
    p.x = -400;
    icon->SetLocalPosition(p);
  }
  const engine::Vector3 first = m_RoundBoss_1RectTransform->localPosition();
  m_RoundBoss_1RectTransform->SetLocalPosition({boss1, first.y, first.z});
  m_RoundBoss_2RectTransform->SetLocalPosition({boss2, first.y, first.z});
  m_RoundBoss_3RectTransform->SetLocalPosition({boss3, first.y, first.z});
  progressLength = length;
}

// Switches all three states at once, so calling it repeatedly for the same marker does no harm.
// CheckPosition relies on this at each step of the icon.
void GameSettle::SetMarker(engine::Transform* marker, bool won) {
  SetShown(Child(marker, "Win"), won);
  SetShown(Child(marker, "Meet"), !won);
  SetShown(Child(marker, "Lose"), false);
}

// Updates every marker the icon has reached. A win also marks the third boss as beaten, whatever
// the count of passed bosses, and on the long course the fourth marker depends on the win alone.
void GameSettle::CheckPosition(float pos) {
  if (pos >= boss1) SetMarker(m_RoundBoss_1RectTransform, passedBoss >= 1);
  if (pos >= boss2) SetMarker(m_RoundBoss_2RectTransform, passedBoss >= 2);
  if (pos >= boss3) SetMarker(m_RoundBoss_3RectTransform, passedBoss > 2 || win);
  if (!FirstGamePass() && pos >= boss4) SetMarker(m_RoundBoss_4RectTransform, win);
}

// ---- reveal ----

void GameSettle::StopAll() {
  // The two handles of the submit button delay are not in this list; StartClick stops those
  // itself.
  for (engine::RoutineHandle* h : {&ctime, &gameInfo, &en, &exp, &level, &driver, &skillGold, &submit, &gold})
    if (h->running()) StopCoroutine(*h);
}

// Blocks the button for the given time. If this is stopped during the wait, the button stays
// blocked, so whoever stops it must start a new wait or enable the button directly.
engine::Routine GameSettle::Click(engine::Button* button, float seconds) {
  button->SetInteractable(false);
  co_await engine::Wait::Seconds(seconds);
  button->SetInteractable(true);
}

// Both handles are stopped before a new wait starts, otherwise an older one could enable the
// button too early. The flag merely chooses which handle keeps the new wait.
void GameSettle::StartClick(bool second) {
  engine::RoutineHandle& handle = second ? cl : click;
  if (click.running()) StopCoroutine(click);
  if (cl.running()) StopCoroutine(cl);
  handle = StartCoroutine(Click(m_SettleSubmitButton, 0.5f));
}

// First stage: counts the total time up. As t grows with each step and st is blended from its last
// value, the count speeds up and reaches the end once t is 1. An end time of zero or less skips
// the loop and goes straight to the final text.
engine::Routine GameSettle::SetTimeText(float endtime) {
  animIndex = 0;
  co_await engine::Wait::Seconds(0.1f);
  SetShown(m_SettleWinSpendTimeRectTransform, true);
  co_await engine::Wait::Seconds(0.1f);
  float st = 0, t = 0;
  while (true) {
    if (st >= endtime) break;
    // Closes the last tenth of a second at once, since blending towards the end would otherwise
    // take ever smaller steps.
    if (endtime - st < 0.1f) st = endtime;
    t += 2.0f * engine::Time::unscaledDeltaTime();
    st = std::min(Lerp01(st, endtime, t), endtime);
    SetTextLabel(m_TimeTextText, SettleFigures::ClockText(st));
    co_await engine::Wait::Seconds(0.05f);
  }
  // The played count ends on the text of its skip.
  SetTextLabel(m_TimeTextText, SettleFigures::WholeClockText(endtime));
  gameInfo = StartCoroutine(GameInfo());
}

// Second stage: picture, damage and kills, each after a short pause. Whatever is shown here must
// also be set in case 1 of the skip handler, which can interrupt this at any wait.
engine::Routine GameSettle::GameInfo() {
  animIndex = 1;
  GameData* run = Data();
  SetShown(m_BossInfoMeetBossImage, !win);
  SetShown(m_GameInfoBeKilledTimesText, !win);
  SetShown(m_WinWinImageLocalizedImage, win);
  co_await engine::Wait::Seconds(0.3f);
  SetShown(m_GameInfoTotalDamageImage, true);
  co_await SettleView::CountUp(m_TotalDamageTextText, 0, run->playerInRoundDamege, &Whole);
  co_await engine::Wait::Seconds(0.1f);
  SetShown(m_GameInfoKillNumImage, true);
  co_await SettleView::CountUp(m_KillNumTextText, 0, run->playerInRoundKill, &Whole);
  co_await engine::Wait::Seconds(0.1f);
  SetShown(m_GameInfoTotalPointImage, true);
  co_await engine::Wait::Seconds(0.1f);
  if (newRecord) SetShown(m_GameInfoNewRecordImage, true);
  SetShown(m_GameInfoGameProgressRectTransform, true);
  en = StartCoroutine(GameProgress());
}

// Third stage: moves the icon to endPos and updates the markers as it passes them. An icon already
// at or beyond endPos skips the movement.
engine::Routine GameSettle::GameProgress() {
  animIndex = 2;
  co_await engine::Wait::Seconds(0.3f);
  SetShown(m_GameInfoGameProgressRectTransform, true);
  engine::Transform* icon = m_RoundPlayerFightImage->transform();
  engine::Vector3 p = icon->localPosition();
  while (p.x < endPos) {
    const float dt = engine::Time::deltaTime();
    p.x += progressMoveSpeed.x * dt * 50;
    p.y += progressMoveSpeed.y * dt * 50;
    icon->SetLocalPosition({p.x, p.y, 0});
    CheckPosition(p.x);
    co_await engine::Wait::Seconds(0.05f);
  }
  p = icon->localPosition();
  // The last step can overshoot, so the icon is put exactly on endPos and the markers are checked
  // once more there.
  icon->SetLocalPosition({endPos, p.y, p.z});
  CheckPosition(endPos);
  co_await engine::Wait::Seconds(0.3f);
  AnimEvent_StartSetExp();
}

void GameSettle::ChangeFlightPos() {
  engine::Transform* panel = m_PlayerInfoFlightRectTransform;
  engine::Vector3 p = panel->localPosition();
  // The higher position is used when the driver room is unlocked and the course is the long one,
  // where the pilot panel can appear as well.
  p.y = Save().HasUnLockDriverRoom() && !FirstGamePass() ? 130.0f : 60.0f;
  panel->SetLocalPosition(p);
}

// Starts the player experience stage, both at the end of GameProgress and when that stage is
// skipped. It works from startLevel and startExp because the save already holds the new values.
void GameSettle::AnimEvent_StartSetExp() {
  animIndex = 3;
  SetShown(m_PlayerInfoFlightRectTransform, true);
  shownLevel_ = startLevel;
  SetTextLabel(m_FlightLevelTextText, std::to_string(shownLevel_));
  SetTextLabel(m_FlightExpTextText, LocalizationComponent::GS("[ExpGet]", gainedExp));
  const std::int32_t old = startExp;
  const std::int32_t total = SettleFigures::ClampToInt(static_cast<double>(old) + gainedExp);
  const std::int32_t next = SettleFigures::PlayerNeedExp(shownLevel_);
  m_FillBGFillImage->SetFillAmount(Share(old, next));
  ChangeFlightPos();
  LevelUp(Share(old, next), total, next);
}

// Plays one piece of the experience bar and chooses the next. With 230 points, and say 100 and 120
// needed for two levels, LevelUpAnim runs twice, leaving 130 and then 10, and SliderMove shows the
// rest. A requirement of zero or less ends the chain, since subtracting it would never use up the
// points.
void GameSettle::LevelUp(float from, std::int32_t remain, std::int32_t nextExp) {
  if (remain < nextExp || nextExp <= 0)
    exp = StartCoroutine(SliderMove(from, Share(remain, nextExp)));
  else
    level = StartCoroutine(LevelUpAnim(from, remain - nextExp));
}

// Takes ten steps from 0 to 0.9 of the way, so callers must set the final values themselves. The
// bar is blended from a fixed start, while the text is blended from its last value and rounded
// down: going from 0 to 50 it shows 5, 14, 24 and so on, ending on 49.
engine::Routine GameSettle::BarSteps(engine::Image* bar, engine::Text* percent, float from, float to) {
  std::int32_t p = PercentOf(FloorTwo(from));
  const std::int32_t q = PercentOf(FloorTwo(to));
  for (int i = 0; i < 10; ++i) {
    bar->SetFillAmount(Lerp01(from, to, i * 0.1f));
    p = static_cast<std::int32_t>(std::floor(Lerp01(static_cast<float>(p), static_cast<float>(q), i * 0.1f)));
    SetTextLabel(percent, Text::Format("{0}%", p));
    co_await engine::Wait::Seconds(0.05f);
  }
}

engine::Routine GameSettle::SliderMove(float from, float to) {
  co_await BarSteps(m_FillBGFillImage, m_FlightPercentText, from, to);
  m_FillBGFillImage->SetFillAmount(to);
  SetTextLabel(m_FlightPercentText, Percent(FloorTwo(to)));
  co_await engine::Wait::Seconds(0.3f);
  AfterPlayerStage();
}

// Fills the bar, empties it and raises the shown level by one, then hands the points left over to
// LevelUp, which may start this again for a further level.
engine::Routine GameSettle::LevelUpAnim(float from, std::int32_t remain) {
  co_await BarSteps(m_FillBGFillImage, m_FlightPercentText, from, 1.0f);
  m_FillBGFillImage->SetFillAmount(0);
  SetTextLabel(m_FlightPercentText, "0%");
  shownLevel_ += 1;
  settleSkillPoint += 1;
  SetTextLabel(m_FlightLevelTextText, std::to_string(shownLevel_));
  SetShown(m_SkillPointNumText, true);
  m_FlightLevelTextAnimator->SetEnabled(true);
  m_FlightLevelTextAnimator->Play("Jump", 0, 0.0f);
  co_await engine::Wait::Seconds(0.3f);
  const std::int32_t next = SettleFigures::PlayerNeedExp(shownLevel_);
  SetTextLabel(m_FlightNextExpText, std::to_string(next));
  LevelUp(0, remain, next);
}

// The pilot stage needs an unlocked driver room, the long course and an owned pilot. The normal
// flow and the skip handler both ask here, so they take the same path.
bool GameSettle::DriverStageSkipped() const { return !Save().HasUnLockDriverRoom() || FirstGamePass() || !pilotKnown; }

void GameSettle::AfterPlayerStage() {
  if (DriverStageSkipped()) {
    animIndex = 5;
    skillGold = StartCoroutine(ShowSkillAndGold());
    return;
  }
  StartDriverStage();
}

void GameSettle::StartDriverStage() {
  animIndex = 4;
  SetShown(m_PlayerInfoDriverRectTransform, true);
  // The fill still shows the share from before the run, set while booking, so the animation begins
  // there.
  const float from = m_DFillBGFillImage->fillAmount();
  driver = StartCoroutine(DriverSliderMove(from, driverExp >= driverNext ? 1.0f : Share(driverExp, driverNext)));
}

engine::Routine GameSettle::DriverSliderMove(float from, float to) {
  SetTextLabel(m_DriverPercentText, Percent(FloorTwo(from)));
  co_await BarSteps(m_DFillBGFillImage, m_DriverPercentText, from, to);
  m_DFillBGFillImage->SetFillAmount(to);
  SetTextLabel(m_DriverPercentText, Percent(FloorTwo(to)));
  // A full bar shows a hint in place of the number, as experience stops at the requirement until
  // the level is taken in the driver room.
  if (to >= 1) SetTextLabel(m_DriverNextExpText, LocalizationComponent::GS("[GoToDriverRoom]"));
  skillGold = StartCoroutine(ShowSkillAndGold());
}

// Last stage before leaving: shows skill points and gold, then the submit button.
engine::Routine GameSettle::ShowSkillAndGold() {
  animIndex = 5;
  co_await engine::Wait::Seconds(0.3f);
  SetShown(m_SkillPointUIGameSettleAnimator, true);
  SetShown(m_PlayerInfoSkillPointRectTransform, true);
  co_await engine::Wait::Seconds(0.2f);
  SetShown(m_PlayerInfoGoldRectTransform, true);
  if (!rewardTaken_) SetShown(m_SettleWatchADButton, true);
  // Set when the bonus arrived while the gold panel was still hidden; the count up to the higher
  // amount is then played now that it can be seen.
  if (watchAD) gold = StartCoroutine(GoldChange(agesAward, after));
  SetShown(m_GoldUIGameSettleAnimator, true);
  submit = StartCoroutine(ShowSubmitButton());
}

engine::Routine GameSettle::ShowSubmitButton() {
  co_await engine::Wait::Seconds(0.3f);
  SetShown(m_SettleSubmitButton, true);
  // The button has just appeared and takes no press for another half second.
  StartClick(false);
}

void GameSettle::SetGoldText(std::int32_t value) {
  SetTextLabel(m_GoldGoldTextText, Text::Format("+ <size=50>{0}</size>", value));
}

// Counts the gold label up in ten steps. The target is written once more at the end, so the label
// finishes on the exact amount.
engine::Routine GameSettle::GoldChange(std::int32_t from, std::int32_t to) {
  std::int64_t v = from;
  for (int k = 10; k >= 1; --k) {
    v = SettleFigures::CountUpStep(v, to, k);
    SetGoldText(static_cast<std::int32_t>(v));
    co_await engine::Wait::Seconds(0.05f);
  }
  SetGoldText(to);
}

// Ends the current stage at once: it stops that stage's coroutine, sets what it would have left on
// screen and starts the next one. Each press therefore advances one stage, and a new stage needs
// both an animIndex value and a case here.
void GameSettle::OnReceive_SkipCurrAnim() {
  m_SettleButtonButton->SetInteractable(false);
  GameData* run = Data();
  switch (animIndex) {
    case 0:
      if (ctime.running()) StopCoroutine(ctime);
      SetShown(m_SettleWinSpendTimeRectTransform, true);
      SetTextLabel(m_TimeTextText, SettleFigures::WholeClockText(run->totalRoundTime));
      gameInfo = StartCoroutine(GameInfo());
      animIndex = 1;
      break;
    case 1:
      StopAll();
      SetShown(m_WinWinImageLocalizedImage, win);
      SetShown(m_BossInfoMeetBossImage, !win);
      SetShown(m_GameInfoBeKilledTimesText, !win);
      SetTextLabel(m_TotalDamageTextText, std::to_string(run->playerInRoundDamege));
      SetTextLabel(m_KillNumTextText, std::to_string(run->playerInRoundKill));
      SetShown(m_GameInfoTotalPointImage, true);
      SetShown(m_GameInfoKillNumImage, true);
      SetShown(m_GameInfoTotalDamageImage, true);
      if (newRecord) SetShown(m_GameInfoNewRecordImage, true);
      animIndex = 2;
      en = StartCoroutine(GameProgress());
      break;
    case 2: {
      if (en.running()) StopCoroutine(en);
      SetShown(m_GameInfoGameProgressRectTransform, true);
      SetShown(FirstGamePass() ? m_GameProgressProgress1Image : m_GameProgressProgressImage, true);
      engine::Transform* icon = m_RoundPlayerFightImage->transform();
      icon->SetLocalPosition({endPos, icon->localPosition().y, 0});
      CheckPosition(endPos);
      animIndex = 3;
      AnimEvent_StartSetExp();
      break;
    }
    // Either coroutine may be running, as LevelUp alternates between them. The final level,
    // remaining experience and requirement come from SkipExpSettle, so the levels in between need
    // not be played.
    case 3:
      if (exp.running()) StopCoroutine(exp);
      if (level.running()) StopCoroutine(level);
      StartClick(false);
      ChangeFlightPos();
      SetShown(m_PlayerInfoFlightRectTransform, true);
      shownLevel_ = currLevel;
      SetTextLabel(m_FlightLevelTextText, std::to_string(currLevel));
      SetTextLabel(m_FlightNextExpText, std::to_string(needExp));
      m_FillBGFillImage->SetFillAmount(Share(remainExp, needExp));
      SetTextLabel(m_FlightPercentText, Percent(FloorTwo(Share(remainExp, needExp))));
      if (DriverStageSkipped()) {
        animIndex = 5;
        skillGold = StartCoroutine(ShowSkillAndGold());
      } else {
        StartDriverStage();
      }
      break;
    case 4: {
      if (driver.running()) StopCoroutine(driver);
      animIndex = 5;
      const float bar = Share(driverExp, driverNext);
      // The final share is computed from the booked values rather than read from the bar, which
      // may have been stopped halfway.
      m_DFillBGFillImage->SetFillAmount(std::min(bar, 1.0f));
      if (bar >= 1) SetTextLabel(m_DriverNextExpText, LocalizationComponent::GS("[GoToDriverRoom]"));
      SetTextLabel(m_DriverPercentText, driverExp >= driverNext ? std::string("100%") : Percent(FloorTwo(bar)));
      skillGold = StartCoroutine(ShowSkillAndGold());
      break;
    }
    case 5:
      if (skillGold.running()) StopCoroutine(skillGold);
      if (submit.running()) StopCoroutine(submit);
      ShowFinal();
      StartClick(true);
      animIndex = 6;
      break;
    default:
      break;
  }
  m_SettleButtonButton->SetInteractable(true);
  // Once the reveal is over, the submit button is usable straight away. The pending delay is
  // stopped first, and since that leaves the button blocked, it is enabled by hand.
  if (animIndex >= 6 && !m_SettleSubmitButton->interactable()) {
    if (click.running()) StopCoroutine(click);
    if (cl.running()) StopCoroutine(cl);
    m_SettleSubmitButton->SetInteractable(true);
  }
}

void GameSettle::ShowFinal() {
  SetShown(m_SkillPointUIGameSettleAnimator, true);
  SetShown(m_GoldUIGameSettleAnimator, true);
  SetShown(m_PlayerInfoGoldRectTransform, true);
  if (!rewardTaken_) SetShown(m_SettleWatchADButton, true);
  // The running check keeps a second count from starting on the same label when ShowSkillAndGold
  // or Reward has already begun one.
  if (watchAD && !gold.running()) gold = StartCoroutine(GoldChange(agesAward, after));
  SetShown(m_PlayerInfoSkillPointRectTransform, true);
  SetShown(m_SettleSubmitButton, true);
}

// ---- double gold ----

void GameSettle::ShowWatchConfirm() {
  if (rewardTaken_) return;
  SetShown(m_SettleWatchADConfirmImage, true);
  SetShown(Child(m_ImageYesButton, "ADProp"), Save().ADPropNum() > 0);
}

void GameSettle::HideWatchConfirm() { SetShown(m_SettleWatchADConfirmImage, false); }

void GameSettle::TakeDoubleGold() {
  // The bonus is derived from agesAward, which is 0 until the progress message has been handled.
  if (rewardTaken_ || !progressed_) return;
  // The advert can end after this screen has been closed or destroyed, so the callback grants the
  // bonus only if the screen still exists and is showing.
  engine::Ref<GameSettle> self(this);
  AdvertReward::Play("双倍金币", [self] {
    if (GameSettle* form = self.get(); form && form->IsShowing()) form->Reward();
  });
}

// Grants the bonus once per result. The flag is tested again here because it was last checked
// before the advert started, and more than one advert could have been requested by then.
void GameSettle::Reward() {
  if (rewardTaken_) return;
  rewardTaken_ = true;
  SetShown(m_SettleWatchADButton, false);
  SetShown(m_SettleWatchADConfirmImage, false);
  PlayerDataHelper& save = Save();
  // Half of the award, rounded up: 170 gives 85, and the label counts up to 255. The award itself
  // was booked with the progress message, so just the bonus is added to the balance.
  const std::int32_t bonus = SettleFigures::ClampToInt(std::ceil(agesAward * 0.5));
  engine::LogDebug("收益： ", bonus);
  save.AgesGold(SettleFigures::ClampToInt(static_cast<double>(save.AgesGold()) + bonus));
  after = SettleFigures::ClampToInt(static_cast<double>(agesAward) + bonus);
  // With the gold panel visible the count starts now; otherwise watchAD leaves it to the stage
  // that shows the panel.
  if (Shown(m_PlayerInfoGoldRectTransform))
    gold = StartCoroutine(GoldChange(agesAward, after));
  else
    watchAD = true;
  m_GoldGoldTextAnimator->Play("GoldText", 0, 0.0f);
  // Needs its own write, as SaveBooking runs when the result messages are handled and not after an
  // advert.
  if (!save.SaveData()) engine::LogError("GameSettle: the double gold could not be saved");
}

// ---- submit ----

void GameSettle::Submit() {
  // A part booked without the other is written on leaving.
  if (settled_ != progressed_ && !Save().SaveData()) engine::LogError("GameSettle: the results could not be saved");
  SetShown(m_SkillPointUIGameSettleAnimator, false);
  SetShown(m_GoldUIGameSettleAnimator, false);
  // Copied into a local so that the callback carries the value itself and does not need this
  // screen once the hall has opened.
  const bool gained = skillPoint > 0;
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, UIRoot::Bottom(),
                                          [gained] { ManagerUIMessages::Instance().SendMessage_ReturnHall(gained); });
}
