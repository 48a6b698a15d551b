// The award popup: the one form that tells the player what was just granted (an amount of a
// currency, a bought item or a pilot skin). It pays nothing; the granting code opens it in Tip
// mode and fills it with AWARD_TIP, AWARD_TIP_2 or AWARD_TIP_3. A tap dismisses it (not within
// its first half second of scaled time) and brings up the next form of the hall's popup queue.
#pragma once

#include <cstdint>

#include "data/config/config_enums.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/ui_form_base.h"

class AwardTip : public UIFormBase {
  QO_COMPONENT(AwardTip, "AwardTip")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Button* m_Button = nullptr;  // the root: the tap target
  engine::Text* m_ItemTitleText = nullptr;
  engine::Image* m_ItemImageImage = nullptr;
  engine::Text* m_ImageNumText = nullptr;
  engine::Text* m_ItemTextText = nullptr;
  engine::Text* m_ItemDescText = nullptr;
  engine::Text* m_ItemDescdownText = nullptr;
  LocalizedText* m_ItemAdPropLocalizedText = nullptr;

  void OnReceive_AchievementAward(WinData* data);
  void OnReceive_AchievementAward2(WinData* data);
  void OnReceive_AchievementAward3(WinData* data);
  // Both descriptions from the first out-of-battle item of that effect; none leaves them.
  void SetDescText(OG_Prop_Effect effect);
  // The dismissal: hides the popup and opens the next queued hall form.
  void Dismiss();

 private:
  engine::Routine Click();
  // Every line empty, the marker hidden: a fill never shows what the last one left.
  void ClearLines();
  void SetPicture(MoneyType mt);

  std::uint32_t fills_ = 0;  // the fill a late icon load belongs to
  engine::RoutineHandle click_;
};
