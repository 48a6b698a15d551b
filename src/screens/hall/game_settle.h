// The results of a normal run: books everything the run earned (player experience, levels and
// skill points, pilot experience, gold, egg points, the play counter and play missions, the
// pilot's hours standing, the best pass time, the play time) once, at GAME_SETTLE and
// GAME_PROGRESS (written in one save once both are booked), and then reveals the figures stage by stage: run time, damage, kills and pass
// time, the course bar with its boss markers, the player's and the pilot's experience bars,
// skill points and gold. The skip button ends the current stage at once; double gold is an
// advert reward; submit returns to the hall.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/templates.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/audio.h"
#include "framework/account/rank.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/ui_form_base.h"

struct DriverConfig;

class GameSettle : public UIFormBase {
  QO_COMPONENT(GameSettle, "GameSettle")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  // ---- widgets ----
  engine::Button* m_SettleSubmitButton = nullptr;
  engine::Button* m_SettleButtonButton = nullptr;
  engine::Button* m_SettleWatchADButton = nullptr;
  engine::Image* m_SettleWatchADConfirmImage = nullptr;
  engine::Button* m_ImageNoButton = nullptr;
  engine::Button* m_ImageYesButton = nullptr;
  engine::AudioSource* m_VolumesfirstAudioSource = nullptr;
  engine::AudioSource* m_VolumessecondAudioSource = nullptr;
  engine::Text* m_TitleImageTitleText = nullptr;
  engine::Transform* m_SettleWinSpendTimeRectTransform = nullptr;
  engine::Text* m_TimeTextText = nullptr;
  LocalizedImage* m_WinWinImageLocalizedImage = nullptr;
  engine::Image* m_BossInfoMeetBossImage = nullptr;
  engine::Text* m_GameInfoBeKilledTimesText = nullptr;
  engine::Image* m_GameInfoTotalDamageImage = nullptr;
  engine::Text* m_TotalDamageTextText = nullptr;
  engine::Image* m_GameInfoKillNumImage = nullptr;
  engine::Text* m_KillNumTextText = nullptr;
  engine::Image* m_GameInfoTotalPointImage = nullptr;
  engine::Text* m_TotalPointTextText = nullptr;
  engine::Image* m_GameInfoNewRecordImage = nullptr;
  engine::Transform* m_GameInfoGameProgressRectTransform = nullptr;
  engine::Image* m_GameProgressProgressImage = nullptr;
  engine::Image* m_GameProgressProgress1Image = nullptr;
  engine::Image* m_RoundPlayerFightImage = nullptr;
  engine::Transform* m_RoundBoss_1RectTransform = nullptr;
  engine::Transform* m_RoundBoss_2RectTransform = nullptr;
  engine::Transform* m_RoundBoss_3RectTransform = nullptr;
  engine::Transform* m_RoundBoss_4RectTransform = nullptr;
  engine::Text* m_EggPointTextText = nullptr;
  engine::Transform* m_PlayerInfoFlightRectTransform = nullptr;
  engine::Image* m_FillBGFillImage = nullptr;
  engine::Text* m_FlightExpTextText = nullptr;
  engine::Text* m_FlightLevelTextText = nullptr;
  engine::Text* m_FlightNextExpText = nullptr;
  engine::Text* m_FlightPercentText = nullptr;
  engine::Animator* m_FlightLevelTextAnimator = nullptr;
  engine::Transform* m_PlayerInfoDriverRectTransform = nullptr;
  engine::Image* m_DFillBGFillImage = nullptr;
  engine::Text* m_DriverDriverNameText = nullptr;
  engine::Text* m_DriverLevelTextText = nullptr;
  engine::Text* m_DriverGetExpText = nullptr;
  engine::Text* m_DriverNextExpText = nullptr;
  engine::Text* m_DriverPercentText = nullptr;
  engine::Transform* m_PlayerInfoSkillPointRectTransform = nullptr;
  engine::Animator* m_SkillPointUIGameSettleAnimator = nullptr;
  engine::Text* m_SkillPointNumText = nullptr;
  engine::Transform* m_PlayerInfoGoldRectTransform = nullptr;
  engine::Animator* m_GoldUIGameSettleAnimator = nullptr;
  engine::Text* m_GoldGoldTextText = nullptr;
  engine::Animator* m_GoldGoldTextAnimator = nullptr;

  // ---- handlers ----
  void OnRecive_GameSettle(WinData* data);
  void OnReceive_GameProgress(WinData* data);
  void OnReceive_SkipCurrAnim();
  void Submit();
  // Writes the record once both the results and the gold are booked.
  void SaveBooking();
  void ShowWatchConfirm();
  void HideWatchConfirm();
  // The confirmation's yes: the advert reward, whose grant is Reward.
  void TakeDoubleGold();
  void Reward();

  // ---- state (per showing) ----
  bool win = false;
  bool newRecord = false;
  RankInfo rankInfo;
  const DriverConfig* currDriver = nullptr;
  std::int32_t passedBoss = 0, currWave = 0;
  std::int32_t agesAward = 0;
  std::int32_t after = 0;
  bool watchAD = false;
  float percent = 0, endPos = 0;
  float progressLength = 0;
  // The progress icon's start (local to its parent).
  engine::Vector3 flightStartPos;
  float boss1 = 0, boss2 = 0, boss3 = 0, boss4 = 0;
  engine::Vector2 progressMoveSpeed{10, 0};
  // The final figures of the player's experience (booked at the settle).
  std::int32_t skillPoint = 0, currLevel = 0, currPoint = 0, remainExp = 0, needExp = 0;
  std::int32_t settleSkillPoint = 0;
  // The record before the run, from which the reveal animates.
  std::int32_t startLevel = 0, startExp = 0;
  std::int32_t gainedExp = 0;
  // The pilot's figures after the booking; pilotKnown is false when the pilot is missing.
  bool pilotKnown = false;
  std::int32_t driverExp = 0, driverNext = 0;
  std::int32_t eggPointsBooked = 0;
  int animIndex = 0;

  bool settled() const { return settled_; }
  bool progressed() const { return progressed_; }
  bool rewardTaken() const { return rewardTaken_; }
  // Whether the course is the first one (3 boss maps).
  bool FirstGamePass() const;

 private:
  void SkipExpSettle();
  void DefaultState();
  void ResetProgress();
  void SetBossPos();
  void CheckPosition(float pos);
  void SetMarker(engine::Transform* marker, bool won);
  void SetBossPicture(engine::Transform* marker, std::int32_t bossId);
  void SetKillerPicture();
  void ChangeFlightPos();
  bool DriverStageSkipped() const;
  void StartDriverStage();
  void StopAll();
  void StartClick(bool second);
  void ShowFinal();
  void SetGoldText(std::int32_t value);

  engine::Routine SetTimeText(float endtime);
  engine::Routine GameInfo();
  engine::Routine GameProgress();
  void AnimEvent_StartSetExp();
  void LevelUp(float from, std::int32_t remain, std::int32_t nextExp);
  // Ten steps of a bar and its percent text from `from` toward `to`.
  engine::Routine BarSteps(engine::Image* bar, engine::Text* percent, float from, float to);
  engine::Routine SliderMove(float from, float to);
  engine::Routine LevelUpAnim(float from, std::int32_t remain);
  void AfterPlayerStage();
  engine::Routine DriverSliderMove(float from, float to);
  engine::Routine ShowSkillAndGold();
  engine::Routine ShowSubmitButton();
  engine::Routine GoldChange(std::int32_t from, std::int32_t to);
  engine::Routine Click(engine::Button* button, float seconds);

  engine::RoutineHandle ctime, gameInfo, en, exp, level, driver, skillGold, submit, click, cl, gold;
  bool settled_ = false;
  bool progressed_ = false;
  bool rewardTaken_ = false;
  std::int32_t shownLevel_ = 0;
  std::int32_t pilotId_ = 0;
};
