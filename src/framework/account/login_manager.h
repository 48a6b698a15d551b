// The login screen: a loading bar, then the fast login (a user id is recorded on this device) or
// the guest login (a user id is made locally); both end at the age gate or in the login-success
// callbacks. It also carries the phone-login and real-name panels of the account service.
//
// The component sits at the root of the login form template; its elements are found by name
// below the root ("Login/FastLogin", "Login/LoginChoose/YouKeBtn", ...).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/widgets.h"
#include "framework/account/http_handler.h"
#include "framework/core/auto_hide.h"
#include "framework/core/mono_singleton.h"

class LoginManager : public MonoSingleton<LoginManager>, public ILogin {
  QO_COMPONENT(LoginManager, "LoginManager")
 public:
  // Adds a login-success callback (they run in the order added).
  void AddLoginSuccessCallback(std::function<void()> callback);
  // Runs the login-success callbacks.
  void LoginSuccess() override;
  void LoginFail(int errorCode) override;

  // Starts the progress routine unless it runs.
  void StartProgress();
  void SetProgressTargetValue(float value) { m_targetValue = value; }

  void ShowTelephoneInputPanel();
  void ShowAuthPanel();
  // Shows the message box with `text` (only when "Tips" carries its auto-hide component).
  void SetTip(std::string_view text);

  // The click handlers of "FastLogin" and "YouKeBtn". Only the first fast or guest login of a
  // screen counts; later clicks do nothing.
  void FastLogin();
  void GuestLogin();

  // Age in whole years from an 18- or 15-character ID card number at today's local date; 0 for
  // another length, a number whose date digits are not digits, or a birth date not yet reached.
  static int CalAge(std::string_view idCard);
  static int CalAge(std::string_view idCard, const engine::DateTime& today);

  // Headless runs: when set, the screen takes the login it offers once loading is done (the fast
  // login when a user id is recorded, else the guest login) as if its button were clicked.
  static void SetAutoLogin(bool on) { autoLogin_ = on; }
  static bool autoLogin() { return autoLogin_; }

  engine::GameObject* LoginObj() const { return m_login; }

  // Loading progress.
  float m_currentValue = 0;
  float m_targetValue = 0;
  float speed = 0.02f;
  // Last pair sent for the real-name check.
  std::string lastName;
  std::string lastIdCard;
  // When set, the real-name panel computes the age locally instead of asking the service.
  bool fromErrorAuth = false;

  // Elements (null when the template lacks them).
  engine::GameObject* m_login = nullptr;
  engine::Button* m_fastLogin = nullptr;
  engine::Slider* m_progress = nullptr;
  engine::Text* m_progressValue = nullptr;
  engine::GameObject* m_announcement = nullptr;
  engine::GameObject* m_loginChoose = nullptr;
  engine::Button* m_youkeBtn = nullptr;
  engine::Button* m_telephoneBtn = nullptr;
  engine::GameObject* m_telephonePanel = nullptr;
  engine::InputField* m_phoneInput = nullptr;
  engine::InputField* m_smsInput = nullptr;
  engine::Button* m_phoneSubmit = nullptr;
  engine::Button* m_smsRequest = nullptr;
  engine::Button* m_closePhone = nullptr;
  engine::GameObject* m_mask = nullptr;
  engine::Text* m_maskText = nullptr;
  engine::GameObject* m_authentication = nullptr;
  engine::InputField* m_nameInput = nullptr;
  engine::InputField* m_idCardInput = nullptr;
  engine::Button* m_authSubmit = nullptr;
  engine::Button* m_quit = nullptr;
  engine::GameObject* m_tip = nullptr;
  Controller_HideObjCalled* tipCalled = nullptr;
  engine::Text* m_desc = nullptr;

  engine::RoutineHandle progress;
  engine::RoutineHandle coolDown;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  template <typename T>
  T* FindElement(std::string_view path);
  engine::Routine Progress();
  engine::Routine CoolDown();
  void ShowProgressText(float value);
  void PhoneSubmit();
  void SmsRequest();
  void AuthSubmit();

  std::vector<std::function<void()>> m_success;
  bool loginTaken_ = false;
  static inline bool autoLogin_ = false;
};
