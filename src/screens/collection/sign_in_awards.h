// The hall's gift forms: the seven-day sign-in calendar, the daily gold award and the one-time
// compensation gift. Each pays first, saves, and reports the gift in the award popup.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/templates.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/ui_form_base.h"

class SevenDaysAward : public UIFormBase {
  QO_COMPONENT(SevenDaysAward, "SevenDaysAward")
 public:
  // Base amounts of days 1-6.
  static constexpr std::array<std::int32_t, 7> daysAwards{0, 100, 20, 5, 200, 40, 10};
  static constexpr int kSkinPilotSkin = 3;

  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Transform* m_DetailBGDays_1RectTransform = nullptr;
  engine::Transform* m_DetailBGDays_2RectTransform = nullptr;
  engine::Transform* m_DetailBGDays_3RectTransform = nullptr;
  engine::Transform* m_DetailBGDays_4RectTransform = nullptr;
  engine::Transform* m_DetailBGDays_5RectTransform = nullptr;
  engine::Transform* m_DetailBGDays_6RectTransform = nullptr;
  engine::Transform* m_DetailBGDays_7RectTransform = nullptr;
  engine::Transform* m_DetailBGDays_7_2RectTransform = nullptr;
  LocalizedImage* m_DetailBGDoubleLocalizedImage = nullptr;
  engine::Button* m_BackButton = nullptr;

  // 2 while pilot 1 lacks skin 3, else 1.
  static std::int32_t Double();
  static bool OwnsSkin3();
  // Day d = 1..7 item (7: the one of the two shown).
  engine::Transform* Day(int d) const;
  // The day that can be claimed now; 0 when none.
  static int ClaimableDay();
  void SetItemInfo(bool hasGet, bool canGet, engine::Transform* item, bool dayText);
  void SetDay7StateAfterGet(engine::Transform* item);
  void Claim(int d);
  void ClaimDay7Skin();
  void ClaimDay7CatFood();
  void Back();

 private:
  engine::Transform* DayItem(int d) const;
  void Claimed(int d);
};

class DayAwardDetail : public UIFormBase {
  QO_COMPONENT(DayAwardDetail, "DayAwardDetail")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Button* m_Button = nullptr;  // the root: a tap beside the panel
  engine::Button* m_BGGetBtnButton = nullptr;
  engine::Button* m_BGDoubleGetBtnButton = nullptr;
  engine::Text* m_BGtipsText = nullptr;
  LocalizedText* m_BGUseADPropLocalizedText = nullptr;

  // Takes the day's gold once; a second take the same day does nothing.
  void Reward(std::int32_t number);
};

class Compensate : public UIFormBase {
  QO_COMPONENT(Compensate, "Compensate")
 public:
  static constexpr std::int32_t kCatFood = 100;
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;

  engine::Button* m_BGGetButton = nullptr;

  // Pays the gift once; nothing when it was taken already.
  void Get();
};

// The "[ADFreeTips]" line: the adverts still to watch before the next free ad ticket.
std::string AdFreeTips();
