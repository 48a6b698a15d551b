// The in-run extra award: at a map switch one start prop drawn by weight is offered; taking it
// puts its skills on the player's flight (or, for the revive prop, raises the run's revives to
// 4/4), declining leaves the run as it is. Either way SWITCH_MAP2 hands the map switch back to
// the battle screen with its dash flag and the run makes no second offer. With nothing to offer
// the form declines itself at once.
#pragma once

#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/ui_form_base.h"

struct PropConfig;

class ExtraAward : public UIFormBase {
  QO_COMPONENT(ExtraAward, "ExtraAward")
 public:
  static constexpr int kReviveProp = 10;
  static constexpr int kRevives = 4;

  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Image* m_awardImageImage = nullptr;
  engine::Text* m_BGeffectText = nullptr;
  engine::Button* m_BGwatchButton = nullptr;
  engine::Button* m_BGnoButton = nullptr;
  engine::Text* m_BGtipsText = nullptr;
  LocalizedText* m_BGUseADPropLocalizedText = nullptr;

  void OnReceive_Spurt(WinData* data);
  void Decline();
  void Reward();

  bool spurt = false;
  const PropConfig* rewardCfg = nullptr;

 private:
  // Draws the prop on offer; null when there is none.
  static const PropConfig* Draw();
  // Hands the map switch back and ends the offer.
  void Finish();
  engine::Routine DeclineEmpty();

  bool offerOpen_ = false;
};
