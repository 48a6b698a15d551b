// The endless run's invest panel: a risk investment (pays 60 % of the maximum HP and shield now,
// more back 30 seconds later) or a stable one (HP and shield at once), and two toggles that pick
// a standing default applied after a five-second countdown. The defaults live in the preference
// store.
#pragma once

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

class GameData;

class GameSceneGroupBaseInvestImage : public UIFormGroupBase {
  QO_COMPONENT(GameSceneGroupBaseInvestImage, "GameSceneGroupBaseInvestImage")
 public:
  static constexpr const char* kDefaultRiskKey = "DefaultRisk";
  static constexpr const char* kDefaultStableKey = "DefaultStable";

  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;

  engine::Button* m_RiskRiskBtnButton = nullptr;
  engine::Text* m_RiskBtnTextText = nullptr;
  engine::Text* m_RiskDescText = nullptr;
  engine::Text* m_RiskGetText = nullptr;
  engine::Text* m_RiskRestTimeText = nullptr;
  engine::Button* m_StableStableBtnButton = nullptr;
  engine::Text* m_StableBtnTextText = nullptr;
  engine::Text* m_StableGetText = nullptr;
  engine::Text* m_StableTextText = nullptr;
  engine::Text* m_PointTextText = nullptr;
  engine::Toggle* m_RiskTg_RiskToggle = nullptr;
  engine::Toggle* m_StableTg_StableToggle = nullptr;
  engine::Text* m_Tg_RiskLabelText = nullptr;
  engine::Text* m_Tg_StableLabelText = nullptr;
  engine::Image* m_RiskLightImage = nullptr;
  engine::Image* m_StableLightImage = nullptr;
  engine::Button* m_InvestImageCloseButton = nullptr;

  const engine::Color chooseLaber{0.3f, 0.87f, 0.8f, 1};
  const engine::Color unChooseLaber{0.1f, 0.52f, 0.53f, 1};
  const engine::Color ableRiskBtn{0.99f, 0.73f, 0.89f, 1};
  const engine::Color disableRiskBtn{0.56f, 0.34f, 0.6f, 1};
  const engine::Color aableStable{0.57f, 0.9f, 0.98f, 1};
  const engine::Color disableStable{0.32f, 0.46f, 0.57f, 1};

  // The toggles from the preference store.
  void SetDefaultChoose();
  void ButtonEnable(const GameData* run);

  void OnRisk();
  void OnStable();
  void OnRiskToggle(bool on);
  void OnStableToggle(bool on);

 private:
  void ShowCounter(const GameData* run);
  void DefaultOff();
  void SavePreferences();
};
