// The war-supply shop: one to three weapons offered by the war-supply level, bought through the
// buy confirmation, the bought, compare and dropped notices that follow a purchase, the reroll for
// 30 gold, and the level with its quality odds and level-up panel.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

class Weapon;
class LocalizedText;
struct WeaponConfig;
namespace engine {
class Animator;
}

// The goods panel.
class BeforeWarSupplyGroupBaseBGWeapons : public UIFormGroupBase {
  QO_COMPONENT(BeforeWarSupplyGroupBaseBGWeapons, "BeforeWarSupplyGroupBaseBGWeapons")
 public:
  static constexpr float kRefreshDelay = 0.5f;

  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;
  void RefreshUI();
  // The reroll: the 30 gold is tested and taken when the reroll happens, 0.5 s after the tap.
  void Refresh();
  engine::Routine RefreshRoutine();
  void CheckRefreshButton();
  void Show();
  engine::Transform* Slot(int slot) const;

  engine::Transform* m_Content1RectTransform = nullptr;
  engine::Transform* m_Content2RectTransform = nullptr;
  engine::Transform* m_Content3RectTransform = nullptr;
  engine::Button* m_WeaponsRefleshButton = nullptr;
  engine::Animator* m_ViewportContentAnimator = nullptr;
  LocalizedText* m_WeaponsNoGoodsTipLocalizedText = nullptr;
  int initCount = 1;

 private:
  void EmptyCard(engine::Transform* card);
  void FillCard(engine::Transform* card, std::int32_t id, const WeaponConfig* cfg, bool cantUseSecond);
  bool refreshing_ = false;
  int shows_ = 0;  // counts fills, so a late config load fills only the latest one
};

// The level-up panel: the current and the next level side by side, and the level-up.
class BeforeWarSupplyGroupBaseLevelUpConfirm : public UIFormGroupBase {
  QO_COMPONENT(BeforeWarSupplyGroupBaseLevelUpConfirm, "BeforeWarSupplyGroupBaseLevelUpConfirm")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;
  void SetInfo();
  void SetLevelUpInfo();
  void SetWeaponProbility(int level);
  void SetNextWeaponProbility(int level);
  int LevelUpPrice() const;
  void LevelUp();

  engine::Text* m_CurrCurrText = nullptr;
  engine::Text* m_C_NumNumText = nullptr;
  std::array<engine::Text*, 5> currOdds{};  // m_C_WhiteNumText ... m_C_RedNumText
  engine::Text* m_NextCurrText = nullptr;
  engine::Text* m_N_NumNumText = nullptr;
  std::array<engine::Text*, 5> nextOdds{};  // m_N_WhiteNumText ... m_N_RedNumText
  engine::Text* m_CurrencyNumText = nullptr;
  engine::Button* m_DownTrainBtnButton = nullptr;
  engine::Button* m_LevelUpConfirmLeaveConfirmButton = nullptr;
};

class BeforeWarSupply : public UIFormBase {
  QO_COMPONENT(BeforeWarSupply, "BeforeWarSupply")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  void OnReceive_WarSupplyBuy(WinData* data);
  void OnReceive_ResetInfo(WinData* data);
  void OnReceive_BuyConfirm(WinData* data);
  void CheckLeveUpButton();
  void SetWeaponProbility();
  void GoConfrim();
  // The answers to the compare notice.
  void Replace();
  void Keep();

  engine::Button* m_CloseButton = nullptr;
  engine::Image* m_BuyTipImage = nullptr;
  engine::Image* m_BuyTipBuyBGImage = nullptr;
  engine::Image* m_BuyBGPicImage = nullptr;
  engine::Text* m_BuyBGNameText = nullptr;
  engine::Text* m_BuyBGCostText = nullptr;
  engine::Text* m_BuyBGTypeText = nullptr;
  engine::Image* m_DestoryTipImage = nullptr;
  engine::Image* m_DestoryTipDestoryBGImage = nullptr;
  engine::Image* m_ChangeTipImage = nullptr;
  engine::Image* m_ChangeTipChangeBGImage = nullptr;
  engine::Button* m_ChangeBGYesButton = nullptr;
  engine::Button* m_ChangeBGNoButton = nullptr;
  engine::Toggle* m_ChangeBGToggleToggle = nullptr;
  engine::Button* m_LevelUpLevelUpButton = nullptr;
  engine::Text* m_CurrLevelTextText = nullptr;
  std::array<engine::Text*, 5> levelOdds{};  // m_CurrLevelWhiteText ... m_CurrLevelRedText
  BeforeWarSupplyGroupBaseBGWeapons* m_BGWeaponsBeforeWarSupplyGroupBaseBGWeapons = nullptr;
  BeforeWarSupplyGroupBaseLevelUpConfirm* m_LevelUpConfirmBeforeWarSupplyGroupBaseLevelUpConfirm = nullptr;

  Weapon* curr = nullptr;
  const WeaponConfig* currCfg = nullptr;
  bool notShowAnyMore = false;
  engine::Image* lastShowing = nullptr;

 private:
  void ShowNotice(engine::Image* notice);
  void ShowBought(const WeaponConfig* cfg, Weapon* weapon, int price);
  void ShowCompare();
  // Fills one weapon card of a notice ("New" or "Old" of the compare notice).
  void FillCompareCard(engine::Transform* card, const WeaponConfig* cfg, Weapon* weapon);
  // The dropped notice showing `weapon`; the button `button` ("New" or "Border") opens its detail.
  void ShowDropped(const WeaponConfig* cfg, Weapon* weapon, const char* button);
};
