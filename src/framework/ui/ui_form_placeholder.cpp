#include "framework/ui/ui_form_placeholder.h"

void UIFormPlaceholder::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_TitleText, "Title");
  QO_BIND(b, m_CloseButton, "Close");
}

void UIFormPlaceholder::InitUI() {
  RegisterButton(m_CloseButton, [this] {
    CloseWindow();
    // Forms shown beside the others (tips, the info bar) close themselves.
    if (gameObject()->activeSelf()) Hide();
  });
}
