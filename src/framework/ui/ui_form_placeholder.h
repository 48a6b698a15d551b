// The stand-in form of a screen whose template has not been authored yet: a localized title
// and a close button.
#pragma once

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

class UIFormPlaceholder : public UIFormBase {
  QO_COMPONENT(UIFormPlaceholder, "UIFormPlaceholder")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;

  engine::Text* m_TitleText = nullptr;
  engine::Button* m_CloseButton = nullptr;
};
