// Two small forms of the hall: the system-unlocked banner, which announces each hall system the
// first time it is found unlocked, and the rating prompt, a two-button popup that only closes.
#pragma once

#include "data/config/config_enums.h"
#include "engine/core/templates.h"
#include "engine/gfx/widgets.h"
#include "framework/ui/ui_form_base.h"

class SystemOpen : public UIFormBase {
  QO_COMPONENT(SystemOpen, "SystemOpen")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;

  SystemKind system = SystemKind::StartCrystal;
  engine::Image* m_BGSysPicImage = nullptr;
  engine::Text* m_TitleTextText = nullptr;
  engine::Text* m_BGOpenNeedText = nullptr;
  engine::Text* m_BGDescText = nullptr;
  engine::Button* m_BGCloseButton = nullptr;

  void OnReceive_SystemOpen(WinData* data);

 private:
  void Close();
};

class RatePrompt : public UIFormBase {
  QO_COMPONENT(RatePrompt, "RatePrompt")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;

  engine::Button* m_ImageNoButton = nullptr;
  engine::Button* m_ImageYesButton = nullptr;
};
