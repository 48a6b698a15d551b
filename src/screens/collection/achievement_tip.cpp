/*
 * Shows one achievement tip at a time and keeps the queue of tips in Manager_UIHelper moving. A
 * message activates the object, sets pending_ and plays the animation, whose event later clears
 * pending_ and either shows the next tip or hides the object. If the object is disabled or
 * destroyed before that event, a coroutine hands over on the next frame instead. Clearing pending_
 * first in both paths keeps a tip from being handed over twice.
 */
#include "screens/collection/achievement_tip.h"

#include "battle/skills/manager_props.h"
#include "data/config/mission_config.h"
#include "data/save/save_data.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/audio.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "rules/manager_ui_helper.h"
#include "screens/collection/award_forms_common.h"

namespace {
// Touches only the shared helper, never the tip, so it can still run after the tip is destroyed.
engine::Routine HandOffNextFrame() {
  co_await engine::Wait::NextFrame();
  Manager_UIHelper& helper = Manager_UIHelper::Instance();
  helper.SetAcTipCortine();
  helper.ShowAchievementA();
}
}  // namespace

void AchievementTip::RegisterEvents() {
  engine::AnimationEvents::Register<AchievementTip>("AchievementTipEvent", &AchievementTip::AchievementTipEvent);
}

void AchievementTip::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ImageImage, "BG/Image");
  QO_BIND(b, m_TextText, "BG/Text");
}

void AchievementTip::InitUI() { RegisterMessage(UIMessageTag::ACHIEVEMENT_TIP, &AchievementTip::OnReceive_AchievementTip); }

void AchievementTip::ResetUI() {
  if (auto* audio = GetComponent<engine::AudioSource>())
    audio->SetVolume(ManagerSetting::Instance().SoundSettingState() ? 1.0f : 0.0f);
}

void AchievementTip::OnReceive_AchievementTip(WinData* data) {
  const AchievementConfig* const* achp = data ? data->GetAs<const AchievementConfig*>("Achievement") : nullptr;
  const AchievementConfig* ach = achp ? *achp : nullptr;
  // Activation comes before Play, since an animator on an inactive object does not play.
  gameObject()->SetActive(true);
  pending_ = true;
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play("Show", 0, 0.0f);
  // Without an achievement the animation still runs, so its event still advances the queue.
  if (!ach) return;
  switch (ach->level) {
    case AchievementLevel::CopperCup: ManagerProps::SetAchievement(1, m_ImageImage); break;
    case AchievementLevel::SilverCup: ManagerProps::SetAchievement(2, m_ImageImage); break;
    case AchievementLevel::GoldCup: ManagerProps::SetAchievement(3, m_ImageImage); break;
    default: break;
  }
  m_TextText->SetText(award_forms::Loc(ach->realName));
  award_forms::Save().SaveData();
}

void AchievementTip::AchievementTipEvent() {
  // Must be cleared before SetActive(false), which triggers OnDisable and would otherwise schedule
  // a second handover.
  pending_ = false;
  Manager_UIHelper& helper = Manager_UIHelper::Instance();
  helper.SetAcTipCortine();
  if (helper.AchiCount() <= 0)
    gameObject()->SetActive(false);
  else
    helper.ShowAchievementA();
}

void AchievementTip::HandOffLater() {
  if (!pending_) return;
  pending_ = false;
  // Run under "GameManager" because this object is being disabled or destroyed.
  RuntimeUtilities::Coroutine::Run("GameManager", HandOffNextFrame());
}

void AchievementTip::OnDisable() {
  HandOffLater();
  UIFormBase::OnDisable();
}

void AchievementTip::OnDestroy() {
  HandOffLater();
  UIFormBase::OnDestroy();
}
