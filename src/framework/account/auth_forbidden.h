// The minors' play-time gate: from an age and the local clock it lets a login through, or shows
// a verdict (congratulation, warning, forbidden) on the authorisation result form.
#pragma once

#include <optional>

#include "engine/core/application.h"
#include "framework/core/mono_singleton.h"
#include "framework/core/ui_message_tag.h"

class IAuthForbid {
 public:
  virtual ~IAuthForbid() = default;
  // True when the gate has taken over the flow (a verdict form is being shown), false when the
  // caller goes on.
  virtual bool ShowForbiddenPanel(int age) = 0;
};

class AuthForbidden : public MonoSingleton<AuthForbidden>, public IAuthForbid {
 public:
  const char* typeName() const override { return "AuthForbidden"; }

  // The login gate: 18 or more gets AUTH_CONGRATS; 0 or less shows nothing (false); 1 to 17
  // gets AUTH_WARNING inside the allowed window and AUTH_FORBIDDEN outside it. True whenever a
  // verdict is shown.
  bool ShowForbiddenPanel(int age) override;
  // The hall check with the recorded age (user age, else offline age): only a minor outside
  // the window gets AUTH_FORBIDDEN. Always true.
  bool ShowForbiddenPanel();

  // Hour 20 (20:00:00 to 20:59:59) on a Friday, Saturday or Sunday.
  static bool InAllowedWindow(const engine::DateTime& now);
  // The verdict of the login gate at `now` (nullopt: nothing shown).
  static std::optional<UIMessageTag> LoginVerdict(int age, const engine::DateTime& now);
  // The verdict of the hall check at `now`.
  static std::optional<UIMessageTag> HallVerdict(int age, const engine::DateTime& now);

 private:
  // Opens UIForm_Forbid as a tip under "UIRoot/Up"; once it is shown, sends `verdict`.
  void ShowVerdict(UIMessageTag verdict);
};
