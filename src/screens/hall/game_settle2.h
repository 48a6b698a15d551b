// The results of an endless run: books (through SettleBooking) the cat food, the day's endless count, the wave and
// score bests (a best is written only when beaten), the pilot's score standing, the score
// missions and achievements, egg points and the event's endless score once, at GAME_SETTLE2,
// then reveals wave, score and cat food in short count-ups; the skip ends the current stage.
#pragma once

#include <cstdint>

#include "engine/core/templates.h"
#include "engine/gfx/audio.h"
#include "framework/account/rank.h"
#include "framework/ui/ui_form_base.h"

class Game_Settle2 : public UIFormBase {
  QO_COMPONENT(Game_Settle2, "Game_Settle2")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Button* m_ReturnHallButtonButton = nullptr;
  engine::Button* m_SettleSkipAnimButton = nullptr;
  engine::Image* m_SettleWaveImage = nullptr;
  engine::Text* m_WaveWaveText = nullptr;
  engine::Image* m_WaveNewRecordImage = nullptr;
  engine::Image* m_SettlePointImage = nullptr;
  engine::Text* m_PointPointText = nullptr;
  engine::Image* m_PointNewRecordImage = nullptr;
  engine::Transform* m_SettleAwardRectTransform = nullptr;
  engine::Image* m_AwardCatFoodImage = nullptr;
  engine::Text* m_CatFoodTextText = nullptr;
  engine::Image* m_AwardAgesImage = nullptr;
  engine::Text* m_AgesTextText = nullptr;
  engine::Transform* m_SettleReturnHallRectTransform = nullptr;
  engine::Image* m_SettleWaveRankImage = nullptr;
  engine::Text* m_WaveRankFromText = nullptr;
  engine::Image* m_WaveRankImageImage = nullptr;
  engine::Text* m_WaveRankToText = nullptr;
  engine::Image* m_WaveRankNewRecordImage = nullptr;
  engine::Image* m_SettleRankImage = nullptr;
  engine::Text* m_RankFromText = nullptr;
  engine::Image* m_RankImageImage = nullptr;
  engine::Text* m_RankToText = nullptr;
  engine::Image* m_RankNewRecordImage = nullptr;
  engine::AudioSource* m_VolumesfirstAudioSource = nullptr;
  engine::AudioSource* m_VolumessecondAudioSource = nullptr;

  void OnRecive_GameSettle(WinData* data);
  void ExcapeAnim();
  void ReturnHall();

  std::int32_t settleWave = 0;
  std::int32_t settlePoint = 0;
  std::int64_t settleBigPoint = 0;
  bool waveNewRecord = false, pointNewRecord = false;
  // The base cat food of the score, and what was booked (shown).
  std::int32_t catfood = 0;
  std::int32_t catfoodBooked = 0;
  std::int32_t ages = 0;
  RankInfo rankInfo;
  int animIndex = 0;
  bool settled() const { return settled_; }

 private:
  void AnimController(int anim);
  void SetWaveRank(bool show);
  void SetPointRank(bool show);
  std::string PointText() const;
  engine::Routine Anim01(std::int32_t wave, bool newRecord);
  engine::Routine Anim02(std::int32_t point, bool newRecord, std::int64_t bigPoint);
  // An award stage: shows its line and counts its text up to `value`.
  engine::Routine AwardStage(int stage, engine::Transform* line, engine::Text* text, std::int32_t value);
  engine::Routine Anim04(std::int32_t agesG);
  engine::Routine Anim05(std::int32_t cat);
  engine::Routine Anim06();

  engine::RoutineHandle anim01, anim02, anim04, anim05, anim06;
  bool settled_ = false;
};
