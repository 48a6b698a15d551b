/*
 * Runs one offer from display to close. ResetUI opens it and draws the prop, the dash flag arrives
 * afterwards by message, and the two buttons end it through Finish. `offerOpen_` lets just one
 * ending through, since a second tap, the message and the delayed decline can all ask for one.
 */
#include "screens/collection/extra_award.h"

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_prop.h"
#include "data/config/prop_config.h"
#include "data/config/skill_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"
#include "messages/manager_ui_messages.h"
#include "screens/collection/award_forms_common.h"
#include "screens/collection/sign_in_awards.h"

void ExtraAward::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_awardImageImage, "award");
  QO_BIND(b, m_BGeffectText, "BG/effect");
  QO_BIND(b, m_BGwatchButton, "BG/watch");
  QO_BIND(b, m_BGnoButton, "BG/no");
  QO_BIND(b, m_BGtipsText, "BG/tips");
  QO_BIND(b, m_BGUseADPropLocalizedText, "BG/UseADProp");
}

void ExtraAward::InitUI() {
  RegisterMessage(UIMessageTag::ISFROM_SPURT, &ExtraAward::OnReceive_Spurt);
  RegisterButton(m_BGnoButton, [this] { Decline(); });
  RegisterButton(m_BGwatchButton, [this] { Reward(); });
}

const PropConfig* ExtraAward::Draw() {
  ManagerProps& props = ManagerProps::Instance();
  const float total = props.SetRandomDataForProp(props.StartProps());
  // SetRandomDataForProp has to run first: its total belongs to the tables read here. An id of 0
  // counts as no draw.
  const int id = RuntimeUtilities::Random::Probability(props._idTorate(), props._randomIds(), total);
  if (id == 0) {
    engine::LogError("ExtraAward: no start prop can be offered; the offer is declined");
    return nullptr;
  }
  const PropConfig* cfg = Manager_Config_Prop::Instance().GetProp(id);
  if (!cfg) engine::LogError("ExtraAward: start prop ", id, " has no config; the offer is declined");
  return cfg;
}

void ExtraAward::ResetUI() {
  offerOpen_ = true;
  m_BGtipsText->SetText(AdFreeTips());
  rewardCfg = Draw();
  award_forms::SetShown(m_BGUseADPropLocalizedText, award_forms::Save().ADPropNum() > 0);
  m_awardImageImage->SetSprite(nullptr);
  m_BGeffectText->SetText("");
  if (!rewardCfg) {
    // The opener sends the dash flag right after the display; the decline waits for it.
    StartCoroutine(DeclineEmpty());
    return;
  }
  award_forms::SetPicture(rewardCfg->sprite.key, m_awardImageImage);
  m_BGeffectText->SetText(award_forms::Loc(rewardCfg->desc));
}

// Covers an opener that sends no dash flag. If the message came within the frame, OnReceive_Spurt
// has declined already and `offerOpen_` is false here.
engine::Routine ExtraAward::DeclineEmpty() {
  co_await engine::Wait::NextFrame();
  if (offerOpen_ && !rewardCfg) Decline();
}

void ExtraAward::OnReceive_Spurt(WinData* data) {
  const bool* s = data ? data->GetAs<bool>("Spurt") : nullptr;
  spurt = s && *s;
  // With an empty offer, the flag just stored is all the decline was waiting for.
  if (offerOpen_ && !rewardCfg) Decline();
}

void ExtraAward::Finish() {
  // Cleared before the message goes out, so a handler that leads back here finds the offer over.
  offerOpen_ = false;
  ManagerUIMessages::Instance().SendMessage_SwitchMap2(spurt);
  GameEntityHelper::Instance().GetGameData()->hasExtraAward = false;
  CloseWindow();
}

void ExtraAward::Decline() {
  if (!offerOpen_) return;
  Finish();
}

void ExtraAward::Reward() {
  if (!offerOpen_ || !rewardCfg) return;
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  if (!player) {
    // The offer still ends below, or the map switch would never be handed back.
    engine::LogError("ExtraAward: no player flight to take the award");
  } else if (!rewardCfg->skills.empty()) {
    // Skills come before the id test: the revive branch is reached only when the prop has no
    // skills.
    for (const SkillStateBase* skill : rewardCfg->skills)
      if (skill) Manager_SkillCreator::Instance().CreateSkillEntity(skill->uniqueId, player, false, false, true, 0);
  } else if (rewardCfg->uniqueId == kReviveProp) {
    player->ReplaceResurgence(kRevives, kRevives);
  }
  award_forms::Save().SaveData();
  Finish();
}
