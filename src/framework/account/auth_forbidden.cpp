/*
 * Turns an age and a clock time into an optional verdict, then shows that verdict on a form. The
 * two static verdict methods decide without side effects, and the two panel methods give them the
 * current time. ShowVerdict opens the form and passes the verdict on as a UI message.
 */
#include "framework/account/auth_forbidden.h"

#include "engine/core/log.h"
#include "framework/account/login_data.h"
#include "framework/core/manager_messages.h"
#include "framework/ui/manager_windows.h"

bool AuthForbidden::InAllowedWindow(const engine::DateTime& now) {
  const bool weekend = now.dayOfWeek == 5 || now.dayOfWeek == 6 || now.dayOfWeek == 0;
  return now.hour == 20 && weekend;
}

std::optional<UIMessageTag> AuthForbidden::LoginVerdict(int age, const engine::DateTime& now) {
  if (age >= 18) return UIMessageTag::AUTH_CONGRATS;
  if (age <= 0) return std::nullopt;
  return InAllowedWindow(now) ? UIMessageTag::AUTH_WARNING : UIMessageTag::AUTH_FORBIDDEN;
}

std::optional<UIMessageTag> AuthForbidden::HallVerdict(int age, const engine::DateTime& now) {
  // At 20:30 on a Saturday a 12-year-old gets no verdict here but a warning from LoginVerdict; at
  // 21:00 both return AUTH_FORBIDDEN.
  if (age <= 0 || age > 17 || InAllowedWindow(now)) return std::nullopt;
  return UIMessageTag::AUTH_FORBIDDEN;
}

bool AuthForbidden::ShowForbiddenPanel(int age) {
  const auto verdict = LoginVerdict(age, engine::Clock::Now());
  if (!verdict) return false;
  ShowVerdict(*verdict);
  return true;
}

bool AuthForbidden::ShowForbiddenPanel() {
  LoginData& data = LoginData::Instance();
  int age = data.GetUserAge();
  // If the offline age is also 0 or less, HallVerdict returns nothing and no form opens.
  if (age <= 0) age = data.GetOfflineAge();
  if (const auto verdict = HallVerdict(age, engine::Clock::Now())) ShowVerdict(*verdict);
  return true;
}

void AuthForbidden::ShowVerdict(UIMessageTag verdict) {
  engine::GameObject* up = engine::GameObject::Find("UIRoot/Up");
  if (!up) engine::LogError("AuthForbidden: no \"UIRoot/Up\"; the verdict form opens at the scene root");
  // The message waits for the shown callback because the form registers its handlers in InitUI.
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_Forbid, UIFormShowMode::Tip,
                                          up ? up->transform() : nullptr,
                                          [verdict] { ManagerMessages::Instance().SendMessage(verdict); });
}
