// The crystal store: the idle crystal income of the hall, its level (speed and storage cap)
// raised with gold, and the inspirations that fill it faster with gold, cat food or an advert
// (whose confirm is the WatchAD panel).
#pragma once

#include <cstdint>

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

class LocalizedText;

class InitCrystalGroupBaseWatchAD : public UIFormGroupBase {
  QO_COMPONENT(InitCrystalGroupBaseWatchAD, "InitCrystalGroupBaseWatchAD")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;

  // Fills the confirm for an advert adding `takeAdd` crystals and `capcityAdd` to the cap.
  void OnReceive_OpenADConfirm(std::int32_t capcityAdd, std::int32_t takeAdd);
  // The most the store may hold after an advert: ten times the cap.
  static std::int32_t AwardMax();

  engine::Text* m_YesMaxText = nullptr;
  LocalizedText* m_YesADPropLocalizedText = nullptr;
  engine::Text* m_CurrTakeNumText = nullptr;
  engine::Text* m_CurrTakeAfterNumText = nullptr;
  engine::Text* m_CurrTakeAddText = nullptr;
  engine::Text* m_ImageDesc3Text = nullptr;
  engine::Button* m_YesButton = nullptr;
  engine::Button* m_NoButton = nullptr;

  std::int32_t take = 0;
  std::int32_t capcity = 0;

 private:
  void Yes();
  // Adds the crystals (clamped again to the ten-fold cap) and the cap bonus of one advert.
  static void Reward(std::int32_t take, std::int32_t capcity);
};

class InitCrystal : public UIFormBase {
  QO_COMPONENT(InitCrystal, "InitCrystal")
 public:
  static constexpr std::int32_t agesCost = 1;
  static constexpr std::int32_t catFoodCost = 5;
  static constexpr std::int32_t kMaxLevel = 10;

  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  // Gold to raise the store from level `level` to the next.
  static std::int32_t LevelUpCost(std::int32_t level);
  // Crystals of one gold, cat-food and advert inspiration at the current level.
  static std::int32_t AgesAward();
  static std::int32_t CatAward();
  static std::int32_t GuangGaoAward();

  void OnReceive_RefreshInfo(WinData* data);
  void OnReceive_ResetUI(WinData* data);

  engine::Button* m_ExitButton = nullptr;
  engine::Button* m_LevelUpButton = nullptr;
  engine::Text* m_LevelTextText = nullptr;
  engine::Text* m_SaveSpeedNumText = nullptr;
  engine::Text* m_TakeMaxTakeMaxText = nullptr;
  engine::Image* m_DownTakeSliderImage = nullptr;
  engine::Image* m_TakeSliderfillImage = nullptr;
  engine::Text* m_TakeSliderpercentText = nullptr;
  engine::Text* m_TakeSliderprogressText = nullptr;
  engine::Image* m_MaxTIpImage = nullptr;
  engine::Button* m_InSpireAgesGoldButton = nullptr;
  engine::Button* m_InSpireCatFoodButton = nullptr;
  engine::Button* m_InSpireAdvertiseButton = nullptr;
  LocalizedText* m_AdvertiseADPropLocalizedText = nullptr;
  engine::Button* m_UpHelpButton = nullptr;
  engine::Button* m_HelpButton = nullptr;
  engine::Transform* m_LevelUpConfirmRectTransform = nullptr;
  engine::Text* m_ImageCurrText = nullptr;
  engine::Text* m_ImageAwardText = nullptr;
  engine::Text* m_ImageTakeMaxText = nullptr;
  engine::Text* m_NextImageCurrText = nullptr;
  engine::Text* m_NextImageAwardText = nullptr;
  engine::Text* m_NextImageTakeMaxText = nullptr;
  engine::Text* m_CurrencyNumText = nullptr;
  engine::Button* m_DownLevelUPButton = nullptr;
  engine::Button* m_LevelUpConfirmBackConfirmButton = nullptr;
  InitCrystalGroupBaseWatchAD* m_WatchADInitCrystalGroupBaseWatchAD = nullptr;

 private:
  void CapcityFull(bool full);
  void Exit();
  void OpenLevelUpConfirm();
  void LevelUp();
  void InspireAges();
  void InspireCat();
  void InspireAdvert();
  engine::Text* PercentPlus() const;
};
