/*
 * Turns the result of an endless run into a chain of short reveals: wave, score, award panel, cat
 * food, then the return button. OnRecive_GameSettle books the run, copies the figures into the
 * fields and starts the first stage. Each stage is a coroutine that stores a number in animIndex
 * and hands it to AnimController when it ends, which starts the follower. ExcapeAnim reads the
 * same number to cut the running stage short. ResetUI has to run between two results, since it
 * clears settled_ and hides the rows again.
 */
#include "screens/hall/game_settle2.h"

#include "engine/core/log.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "rules/settle_booking.h"
#include "screens/hall/settle_view.h"

namespace {

using RuntimeUtilities::Text;
using SettleView::SetShown;

// Wave and Plus serve both as formatters for CountUp and for the text set by a skip, so a full
// count and a skipped one are written in the same form. Plus(120) gives "+ 120".
std::string Wave(std::int64_t v) { return LocalizationComponent::GS("[WaveText1]", v); }
std::string Plus(std::int64_t v) { return Text::Format("+ {0}", v); }

}  // namespace

void Game_Settle2::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ReturnHallButtonButton, "Settle/ReturnHall/Button");
  QO_BIND(b, m_SettleSkipAnimButton, "Settle/SkipAnim");
  QO_BIND(b, m_SettleWaveImage, "Settle/Wave");
  QO_BIND(b, m_WaveWaveText, "Settle/Wave/Wave");
  QO_BIND(b, m_WaveNewRecordImage, "Settle/Wave/NewRecord");
  QO_BIND(b, m_SettlePointImage, "Settle/Point");
  QO_BIND(b, m_PointPointText, "Settle/Point/Point");
  QO_BIND(b, m_PointNewRecordImage, "Settle/Point/NewRecord");
  QO_BIND(b, m_SettleAwardRectTransform, "Settle/Award");
  QO_BIND(b, m_AwardCatFoodImage, "Settle/Award/CatFood");
  QO_BIND(b, m_CatFoodTextText, "Settle/Award/CatFood/Text");
  QO_BIND(b, m_AwardAgesImage, "Settle/Award/Ages");
  QO_BIND(b, m_AgesTextText, "Settle/Award/Ages/Text");
  QO_BIND(b, m_SettleReturnHallRectTransform, "Settle/ReturnHall");
  QO_BIND(b, m_SettleWaveRankImage, "Settle/WaveRank");
  QO_BIND(b, m_WaveRankFromText, "Settle/WaveRank/From");
  QO_BIND(b, m_WaveRankImageImage, "Settle/WaveRank/Image");
  QO_BIND(b, m_WaveRankToText, "Settle/WaveRank/To");
  QO_BIND(b, m_WaveRankNewRecordImage, "Settle/WaveRank/NewRecord");
  QO_BIND(b, m_SettleRankImage, "Settle/Rank");
  QO_BIND(b, m_RankFromText, "Settle/Rank/From");
  QO_BIND(b, m_RankImageImage, "Settle/Rank/Image");
  QO_BIND(b, m_RankToText, "Settle/Rank/To");
  QO_BIND(b, m_RankNewRecordImage, "Settle/Rank/NewRecord");
  QO_BIND(b, m_VolumesfirstAudioSource, "Volumes/first");
  QO_BIND(b, m_VolumessecondAudioSource, "Volumes/second");
}

void Game_Settle2::InitUI() {
  UIFormBase::InitUI();
  RegisterMessage(UIMessageTag::GAME_SETTLE2, &Game_Settle2::OnRecive_GameSettle);
  RegisterButton(m_ReturnHallButtonButton, [this] { ReturnHall(); });
  RegisterButton(m_SettleSkipAnimButton, [this] { ExcapeAnim(); });
}

void Game_Settle2::SetWaveRank(bool show) {
  SetShown(m_SettleWaveRankImage, show);
  SetShown(m_WaveRankFromText, show);
  SetShown(m_WaveRankImageImage, show);
  SetShown(m_WaveRankToText, show);
}

void Game_Settle2::SetPointRank(bool show) {
  SetShown(m_SettleRankImage, show);
  SetShown(m_RankFromText, show);
  SetShown(m_RankImageImage, show);
  SetShown(m_RankToText, show);
}

void Game_Settle2::ResetUI() {
  UIFormBase::ResetUI();
  // Running stages are stopped before the rows are hidden; one left alive would show its row again
  // and start the next stage.
  for (engine::RoutineHandle* h : {&anim01, &anim02, &anim04, &anim05, &anim06})
    if (h->running()) StopCoroutine(*h);
  settled_ = false;
  animIndex = 0;
  SetShown(m_SettleWaveImage, false);
  SetShown(m_WaveNewRecordImage, false);
  SetShown(m_SettlePointImage, false);
  SetShown(m_PointNewRecordImage, false);
  SetShown(m_SettleAwardRectTransform, false);
  SetShown(m_AwardCatFoodImage, false);
  SetShown(m_AwardAgesImage, false);
  SetShown(m_SettleReturnHallRectTransform, false);
  SetShown(m_SettleSkipAnimButton, true);
  SetWaveRank(false);
  SetPointRank(false);
  SetShown(m_WaveRankNewRecordImage, false);
  SetShown(m_RankNewRecordImage, false);
  const float volume = ManagerSetting::Instance().MusicSettingState() ? 1.0f : 0.0f;
  m_VolumesfirstAudioSource->SetVolume(volume);
  m_VolumessecondAudioSource->SetVolume(volume);
}

// A non-zero settleBigPoint takes precedence over the 32-bit settlePoint. With settleBigPoint 0
// and settlePoint 4200 the text is "4200".
std::string Game_Settle2::PointText() const {
  if (settleBigPoint != 0) return Text::Format("{0} E", Manager_UIHelper::GetFloatOfBillion(settleBigPoint));
  return std::to_string(settlePoint);
}

void Game_Settle2::OnRecive_GameSettle(WinData*) {
  // A repeated message would book the same run again. settled_ is raised before BookEndless, so a
  // message arriving during the booking is turned away too.
  if (settled_) {
    engine::LogWarning("Game_Settle2: a second settle of the same results is ignored");
    return;
  }
  settled_ = true;
  const SettleBooking::EndlessSettle booked = SettleBooking::BookEndless();
  catfood = booked.catfood;
  catfoodBooked = booked.catfoodBooked;
  settleWave = booked.wave;
  waveNewRecord = booked.waveNewRecord;
  settlePoint = booked.point;
  settleBigPoint = booked.bigPoint;
  pointNewRecord = booked.pointNewRecord;
  // rankInfo is replaced when either best was beaten; otherwise it keeps what it held.
  if (waveNewRecord || pointNewRecord) rankInfo = booked.rankInfo;
  SetTextLabel(m_WaveWaveText, Wave(settleWave));
  SetTextLabel(m_PointPointText, settleBigPoint != 0
                                     ? Text::Format("{0} M", Manager_UIHelper::GetFloatOfMillion(settleBigPoint))
                                     : std::to_string(settlePoint));
  animIndex = 0;
  AnimController(0);
  // The save follows the complete booking. The reveal started above works on the copied fields and
  // books nothing itself, so skipping it costs the player no reward.
  SettleBooking::SaveBooking("Game_Settle2");
}

// Starts the stage that follows number `anim`: 0 starts Anim01, 1 Anim02, 3 Anim04, 4 Anim05 or
// Anim06, and 5 Anim06. Number 2 does not occur, because Anim02 stores 3. The caller's own stage
// must be over or stopped, or two chains would run side by side.
void Game_Settle2::AnimController(int anim) {
  switch (anim) {
    case 0:
      if (anim01.running()) StopCoroutine(anim01);
      anim01 = StartCoroutine(Anim01(settleWave, waveNewRecord));
      break;
    case 1: anim02 = StartCoroutine(Anim02(settlePoint, pointNewRecord, settleBigPoint)); break;
    case 3: anim04 = StartCoroutine(Anim04(ages)); break;
    case 4:
      // With no cat food booked its stage is left out: 0 leads straight to Anim06, while 25 counts
      // up to "+ 25" and reaches Anim06 through case 5.
      if (catfoodBooked == 0)
        anim06 = StartCoroutine(Anim06());
      else
        anim05 = StartCoroutine(Anim05(catfoodBooked));
      break;
    case 5: anim06 = StartCoroutine(Anim06()); break;
    default: break;
  }
}

engine::Routine Game_Settle2::Anim01(std::int32_t wave, bool newRecord) {
  // The 1 has two readers: to ExcapeAnim it means that the wave is being revealed, to
  // AnimController that Anim02 comes next.
  animIndex = 1;
  co_await engine::Wait::Seconds(0.2f);
  SetShown(m_SettleWaveImage, true);
  co_await SettleView::CountUp(m_WaveWaveText, 0, wave, &Wave);
  if (newRecord) {
    co_await engine::Wait::Seconds(0.2f);
    SetShown(m_WaveNewRecordImage, true);
    co_await engine::Wait::Seconds(0.1f);
  }
  co_await engine::Wait::Seconds(0.1f);
  AnimController(animIndex);
}

engine::Routine Game_Settle2::Anim02(std::int32_t point, bool newRecord, std::int64_t bigPoint) {
  animIndex = 3;
  co_await engine::Wait::Seconds(0.2f);
  SetShown(m_SettlePointImage, true);
  const std::int64_t target = bigPoint != 0 ? bigPoint : point;
  co_await SettleView::CountUp(m_PointPointText, 0, target, [](std::int64_t v) { return std::to_string(v); });
  // The count runs in plain digits; PointText then puts in the short form if settleBigPoint is
  // set, the same text that a skip leaves.
  SetTextLabel(m_PointPointText, PointText());
  if (newRecord) {
    co_await engine::Wait::Seconds(0.2f);
    SetShown(m_PointNewRecordImage, true);
    co_await engine::Wait::Seconds(0.1f);
  } else {
    co_await engine::Wait::Seconds(0.1f);
  }
  AnimController(animIndex);
}

// `stage` has to be the AnimController case that starts the follower. The arguments are copied
// into the coroutine and last across the waits, but the widgets they point to must outlive it.
engine::Routine Game_Settle2::AwardStage(int stage, engine::Transform* line, engine::Text* text, std::int32_t value) {
  animIndex = stage;
  co_await engine::Wait::Seconds(0.2f);
  SetShown(line, true);
  co_await SettleView::CountUp(text, 0, value, &Plus);
  co_await engine::Wait::Seconds(0.1f);
  AnimController(animIndex);
}

// This opens the whole award panel. The cat food row is a child of it, so this stage must come
// before Anim05.
engine::Routine Game_Settle2::Anim04(std::int32_t agesG) {
  return AwardStage(4, m_SettleAwardRectTransform, m_AgesTextText, agesG);
}

engine::Routine Game_Settle2::Anim05(std::int32_t cat) {
  return AwardStage(5, m_AwardCatFoodImage->transform(), m_CatFoodTextText, cat);
}

// The last stage swaps the skip button for the return button, which ignores presses for its first
// 0.2 seconds. Number 6 has no case in ExcapeAnim, so a late skip does nothing.
engine::Routine Game_Settle2::Anim06() {
  animIndex = 6;
  SetShown(m_SettleSkipAnimButton, false);
  SetShown(m_SettleReturnHallRectTransform, true);
  m_ReturnHallButtonButton->SetInteractable(false);
  co_await engine::Wait::Seconds(0.2f);
  m_ReturnHallButtonButton->SetInteractable(true);
}

// Puts the running stage into its final look and moves on. The coroutine is stopped first, since
// it would otherwise reach its own AnimController call and start the next stage a second time. A
// skip during a count to wave 37 stops Anim01, writes Wave(37), shows the record badge if earned
// and starts the score through case 1.
void Game_Settle2::ExcapeAnim() {
  switch (animIndex) {
    case 1:
      if (anim01.running()) StopCoroutine(anim01);
      SetShown(m_SettleWaveImage, true);
      SetTextLabel(m_WaveWaveText, Wave(settleWave));
      if (waveNewRecord) SetShown(m_WaveNewRecordImage, true);
      AnimController(1);
      break;
    case 3:
      if (anim02.running()) StopCoroutine(anim02);
      SetShown(m_SettlePointImage, true);
      SetTextLabel(m_PointPointText, PointText());
      if (pointNewRecord) SetShown(m_PointNewRecordImage, true);
      AnimController(3);
      break;
    case 4:
      if (anim04.running()) StopCoroutine(anim04);
      SetShown(m_SettleAwardRectTransform, true);
      SetTextLabel(m_AgesTextText, Plus(ages));
      AnimController(4);
      break;
    case 5:
      if (anim05.running()) StopCoroutine(anim05);
      SetShown(m_AwardCatFoodImage, true);
      SetTextLabel(m_CatFoodTextText, Plus(catfoodBooked));
      AnimController(5);
      break;
    default:
      break;
  }
}

void Game_Settle2::ReturnHall() {
  // The return message is sent from the callback, which captures nothing and so does not depend on
  // this form still being there.
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, UIRoot::Bottom(),
                                          [] { ManagerUIMessages::Instance().SendMessage_ReturnHall(false); });
}
