// The authorisation result form of the age gate (UIForm_Forbid): shows the forbidden verdict,
// the congratulation or the warning sent by AuthForbidden. The forbidden verdict's button quits
// the application; the other two hide the form and let the login go on.
#pragma once

#include "engine/core/templates.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/widgets.h"
#include "framework/ui/ui_form_base.h"

class Forbidden : public UIFormBase {
  QO_COMPONENT(Forbidden, "Forbidden")
 public:
  engine::Text* m_forbiddenText = nullptr;
  engine::Text* m_congratsText = nullptr;
  engine::Text* m_warningText = nullptr;
  engine::Button* m_forbiddenButtonButton = nullptr;
  engine::Button* m_congratsButtonButton = nullptr;
  engine::Button* m_warningButtonButton = nullptr;

  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;

  void OnRecive_Forbidden(WinData* data);
  void OnRecive_Congrats(WinData* data);
  void OnRecive_Warning(WinData* data);

 private:
  // Shows only `text` of the three.
  void ShowOnly(engine::Text* text);
  void GoOn();
};
