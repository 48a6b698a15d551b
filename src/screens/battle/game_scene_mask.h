// The pause mask of the battle screen: HP and shield in percent (blinking when low), a touch
// anywhere resumes, the settings and flight state windows, and the list of the weapons gathered
// in this run.
#pragma once

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

class GameSceneGroupDynamicContentMaskMainWork;

class GameSceneGroupBaseMask : public UIFormGroupBase {
  QO_COMPONENT(GameSceneGroupBaseMask, "GameSceneGroupBaseMask")
 public:
  // A value at or below this share of its total blinks.
  static constexpr float kBlink = 0.2f;

  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;

  engine::EventTrigger* m_MaskBtn_ExitPauseEventTrigger = nullptr;
  engine::Button* m_MaskBtn_SetCenterButton = nullptr;
  engine::Image* m_Btn_SetCenterpointImage = nullptr;
  engine::Button* m_MaskStateBtnButton = nullptr;
  engine::Text* m_HealthTextText = nullptr;
  engine::Text* m_ShieldTextText = nullptr;
  GameSceneGroupDynamicContentMaskMainWork* m_MaskMainWorkGameSceneGroupDynamicContentMaskMainWork = nullptr;
  // The template's button that opens the collected-weapons list.
  engine::Button* m_MaskWeaponsBtnButton = nullptr;

  void OnReceive_HealthUI(float ratio);
  void OnReceive_ShieldUI(float ratio);
  // Shows the collected-weapons list and fills it.
  void OpenMainWork();

 private:
  void Show(engine::Text* text, float ratio);
};

class GameSceneGroupDynamicContentMaskMainWork : public UIFormGroupDynamicContent {
  QO_COMPONENT(GameSceneGroupDynamicContentMaskMainWork, "GameSceneGroupDynamicContentMaskMainWork")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;
  void ContentSizeChange() override { UIFormGroupDynamicContent::ContentSizeChange(); }

  engine::Button* m_MainWorkImageButton = nullptr;
  engine::RectTransform* m_ViewportContentRectTransform = nullptr;
  engine::RectTransform* m_ContentItemRectTransform = nullptr;
};
