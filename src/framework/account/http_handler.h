// The account client: the login, SMS-code and real-name requests of the account service, and
// the callbacks by which their replies reach the login screen and the age gate.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/http.h"
#include "engine/core/routine.h"
#include "framework/account/auth_forbidden.h"
#include "framework/account/service_replies.h"
#include "framework/core/mono_singleton.h"

// What the account client calls back on the login screen.
class ILogin {
 public:
  virtual ~ILogin() = default;
  // The login is accepted: run the login-success callbacks.
  virtual void LoginSuccess() = 0;
  // The service answered with an error code, or the login goes on offline (code 1).
  virtual void LoginFail(int errorCode) = 0;
};

class HttpHandler : public MonoSingleton<HttpHandler> {
 public:
  const char* typeName() const override { return "HttpHandler"; }

  // Seconds each account request may take.
  int m_timeOut = 10;
  // The account service's host (with its scheme), from the settings at creation.
  std::string hostUrl;

  void SetLoginController(ILogin* login);
  void SetAuthForbidden(IAuthForbid* forbid);

  // GET /login?userId=&password= with the recorded account; nothing without a user id or
  // while a login request runs.
  void Login_UId();
  // GET /user?account=&password= with a new account name and the device id; nothing without a
  // device id or while a login request runs.
  void Login_YouKe();
  // GET /smsCode?account=
  void SmsCodeRequest(std::string_view telephone);
  // GET /phone?account=&smsCode=&password= (the device id); nothing while a login request runs.
  void Login_Telephone(std::string_view phoneNumber, std::string_view smsCode);
  // GET /auth?nickName=&idCard=&userId=&level=
  void SendAuthentication(std::string_view name, std::string_view idCard, int level);

  // Handles a login reply sent with `password`.
  void LoginSuccess(const LoginResponse& response, const std::string& password);

  bool loginRunning() const { return login.running(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // A handler reached through a weak reference when it is a scene component.
  template <typename I>
  struct Handler {
    I* ptr = nullptr;
    std::weak_ptr<char> token;
    bool tracked = false;
    void Set(I* p);
    I* get() const { return ptr && (!tracked || !token.expired()) ? ptr : nullptr; }
  };

  // The request's URL, or none (logged; the request then fails as a failed connection) when the
  // host is not usable, or when `credential` (the query carries a password, an SMS code or an id
  // number) and the host is plain http to a host that is not loopback.
  std::optional<std::string> Url(std::string_view path,
                                 std::initializer_list<std::pair<std::string_view, std::string>> query,
                                 bool credential = false);
  // Sends the GET and waits for its reply (an absent URL fails at once as a network error).
  engine::Routine Fetch(std::optional<std::string> url, std::shared_ptr<engine::HttpResponse> out);
  engine::Routine LoginRoutine(std::optional<std::string> url, std::string password);
  engine::Routine RequestRoutine(std::optional<std::string> url, bool authentication);
  void StartLogin(std::optional<std::string> url, std::string password);

  Handler<ILogin> m_login;
  Handler<IAuthForbid> m_forbid;
  engine::RoutineHandle login;
  std::vector<engine::HttpRequest> requests_;
};
