/*
 * Displays one of three verdict texts, chosen by the UI message that arrives, and routes the
 * button press that follows. InitUI connects messages and buttons to handlers once BindFields has
 * named the widgets. A forbidden verdict offers only quitting, while the other two lead through
 * GoOn back to the login manager.
 */
#include "framework/account/forbidden.h"

#include "engine/core/application.h"
#include "framework/account/login_manager.h"

void Forbidden::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_forbiddenText, "forbidden");
  QO_BIND(b, m_congratsText, "congrats");
  QO_BIND(b, m_warningText, "warning");
  QO_BIND(b, m_forbiddenButtonButton, "forbidden/Button");
  QO_BIND(b, m_congratsButtonButton, "congrats/Button");
  QO_BIND(b, m_warningButtonButton, "warning/Button");
}

void Forbidden::InitUI() {
  UIFormBase::InitUI();
  RegisterMessage(UIMessageTag::AUTH_FORBIDDEN, &Forbidden::OnRecive_Forbidden);
  RegisterMessage(UIMessageTag::AUTH_CONGRATS, &Forbidden::OnRecive_Congrats);
  RegisterMessage(UIMessageTag::AUTH_WARNING, &Forbidden::OnRecive_Warning);
  RegisterButton(m_forbiddenButtonButton, [] { engine::Application::Quit(); });
  RegisterButton(m_congratsButtonButton, [this] { GoOn(); });
  RegisterButton(m_warningButtonButton, [this] { GoOn(); });
}

void Forbidden::ShowOnly(engine::Text* text) {
  // Each button is bound at a path below its text, so deactivating a text's object takes its
  // button away too.
  for (engine::Text* t : {m_forbiddenText, m_congratsText, m_warningText})
    if (t) t->gameObject()->SetActive(t == text);
}

void Forbidden::OnRecive_Forbidden(WinData*) { ShowOnly(m_forbiddenText); }
void Forbidden::OnRecive_Congrats(WinData*) { ShowOnly(m_congratsText); }
void Forbidden::OnRecive_Warning(WinData*) { ShowOnly(m_warningText); }

void Forbidden::GoOn() {
  Hide();
  // The age gate stopped the login when it showed the form, so this call resumes it; without a
  // login manager the form just hides.
  if (LoginManager::HasInstance()) LoginManager::Instance()->LoginSuccess();
}
