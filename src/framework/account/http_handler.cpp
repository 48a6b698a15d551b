/*
 * Sends account requests as coroutines and turns their replies into calls on the login screen or
 * the age gate. A public request method builds a URL, a routine awaits Fetch and parses the body,
 * and the outcome reaches the handlers set beforehand. Login requests share one routine handle,
 * which keeps a second login from starting while one runs; SMS-code and real-name requests are not
 * held back by it. A URL that cannot be used still goes through the routine, so it ends like a
 * failed connection.
 */
#include "framework/account/http_handler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/account/login_data.h"
#include "framework/account/service_settings.h"
#include "framework/account/third_helper.h"

template <typename I>
void HttpHandler::Handler<I>::Set(I* p) {
  ptr = p;
  token.reset();
  tracked = false;
  // Only an engine object has a lifetime token to watch. For other handlers get() returns the
  // plain pointer, so their owner must clear it with Set(nullptr) before destroying them.
  if (auto* obj = dynamic_cast<engine::Object*>(p)) {
    token = obj->token();
    tracked = true;
  }
}

void HttpHandler::Awake() { hostUrl = ServiceSettings::Current().accountHost; }

void HttpHandler::OnDestroy() {
  // Pending requests are cancelled before the list is cleared, since the list is what gives access
  // to them here.
  for (const auto& r : requests_) r.Cancel();
  requests_.clear();
  MonoSingleton<HttpHandler>::OnDestroy();
}

void HttpHandler::SetLoginController(ILogin* login) { m_login.Set(login); }
void HttpHandler::SetAuthForbidden(IAuthForbid* forbid) { m_forbid.Set(forbid); }

std::optional<std::string> HttpHandler::Url(std::string_view path,
                                            std::initializer_list<std::pair<std::string_view, std::string>> query,
                                            bool credential) {
  std::optional<std::string> url = ServiceUrl::Build(hostUrl, path, query);
  if (!url) {
    engine::LogError("account service: the host setting '", hostUrl, "' is not usable; ", path,
                     " is treated as a failed connection");
  } else if (credential && !ServiceUrl::MayCarryCredentials(hostUrl)) {
    // The log names the path and host but not the query, which holds the credential.
    engine::LogError("account service: ", path, " carries a credential and is not sent over plain http to '", hostUrl,
                     "'; it is treated as a failed connection");
    url.reset();
  }
  return url;
}

engine::Routine HttpHandler::Fetch(std::optional<std::string> url, std::shared_ptr<engine::HttpResponse> out) {
  if (!url) {
    out->result = engine::HttpResult::Network;
    out->error = "no service host";
    co_return;
  }
  // The callback and the coroutine share this storage, so a reply that arrives after the coroutine
  // is gone still has somewhere valid to be written. The optional stays empty until then, which is
  // what the wait below tests.
  auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
  engine::HttpRequest req =
      engine::Http::Get(*url, static_cast<float>(m_timeOut), [reply](const engine::HttpResponse& r) { *reply = r; });
  // Kept so that OnDestroy can cancel the request while it is in flight; the erase after the wait
  // drops finished and cancelled entries.
  requests_.push_back(req);
  co_await engine::Wait::Until([reply] { return reply->has_value(); });
  std::erase_if(requests_, [](const engine::HttpRequest& r) { return r.done() || r.cancelled(); });
  *out = std::move(**reply);
  if (!out->ok()) {
    // The URL is redacted because its query can hold a password, an SMS code or an id number.
    engine::LogError("account request ", engine::Http::RedactUrl(*url), " failed: ", engine::ToString(out->result),
                     out->status ? " " + std::to_string(out->status) : std::string(), " ", out->error);
  }
}

void HttpHandler::StartLogin(std::optional<std::string> url, std::string password) {
  // The handle must be stored here, as the login methods and loginRunning() test it to see whether
  // a login is in progress.
  login = StartCoroutine(LoginRoutine(std::move(url), std::move(password)));
}

engine::Routine HttpHandler::LoginRoutine(std::optional<std::string> url, std::string password) {
  auto reply = std::make_shared<engine::HttpResponse>();
  co_await Fetch(url, reply);
  std::optional<LoginResponse> res;
  if (reply->ok()) {
    std::string why;
    res = ServiceReplies::ParseLogin(reply->body, &why);
    if (!res) engine::LogError("account service: ", why, "; treated as a failed connection");
  }
  if (res) {
    LoginSuccess(*res, password);
  } else {
    // A failed connection and an unreadable body both become error code 1, so LoginSuccess calls
    // LoginFail(1) and stores no user data.
    LoginResponse offline;
    offline.errorCode = 1;
    LoginSuccess(offline, std::string());
  }
}

engine::Routine HttpHandler::RequestRoutine(std::optional<std::string> url, bool authentication) {
  auto reply = std::make_shared<engine::HttpResponse>();
  co_await Fetch(url, reply);
  ILogin* handler = nullptr;
  if (authentication) {
    std::optional<AuthenticationResponse> res;
    if (reply->ok()) {
      std::string why;
      res = ServiceReplies::ParseAuthentication(reply->body, &why);
      if (!res) engine::LogError("account service: ", why, "; treated as a failed connection");
    }
    if (!res) {
      if ((handler = m_login.get())) handler->LoginSuccess();
      co_return;
    }
    LoginData::Instance().ResetUserAge(res->userAge);
    // An age of 0 or less counts as a failure even with error code 0, so LoginFail can be called
    // with 0.
    if (res->errorCode != 0 || res->userAge <= 0) {
      if ((handler = m_login.get())) handler->LoginFail(res->errorCode);
    } else if (IAuthForbid* forbid = m_forbid.get()) {
      // Each age that gets here is positive, so AuthForbidden always shows a verdict and returns
      // true. An adult therefore sees the congratulation, and LoginSuccess follows later from the
      // form's button.
      if (!forbid->ShowForbiddenPanel(res->userAge))
        if ((handler = m_login.get())) handler->LoginSuccess();
    } else if ((handler = m_login.get())) {
      handler->LoginSuccess();
    }
  } else {
    // A failed SMS request is only logged by Fetch; the login screen hears of a problem only when
    // a parsed reply carries a nonzero code.
    if (!reply->ok()) co_return;
    std::string why;
    std::optional<SmsCodeResponse> res = ServiceReplies::ParseSmsCode(reply->body, &why);
    if (!res) {
      engine::LogError("account service: ", why, "; the SMS code reply is ignored");
      co_return;
    }
    if (res->errorCode != 0)
      if ((handler = m_login.get())) handler->LoginFail(res->errorCode);
  }
}

void HttpHandler::Login_UId() {
  LoginData& data = LoginData::Instance();
  const int uid = data.GetUserId();
  if (uid == 0 || login.running()) return;
  std::string password = data.GetPassword();
  auto url = Url("/login", {{"userId", std::to_string(uid)}, {"password", password}}, true);
  StartLogin(std::move(url), std::move(password));
}

void HttpHandler::Login_YouKe() {
  ThirdHelper* third = ThirdHelper::Instance();
  std::string password = third ? third->GetPassword() : std::string();
  // An empty password also covers a missing ThirdHelper, so the pointer can be used below without
  // another check.
  if (password.empty() || login.running()) return;
  auto url = Url("/user", {{"account", third->GetAccount(password)}, {"password", password}}, true);
  StartLogin(std::move(url), std::move(password));
}

void HttpHandler::SmsCodeRequest(std::string_view telephone) {
  auto url = Url("/smsCode", {{"account", std::string(telephone)}});
  StartCoroutine(RequestRoutine(std::move(url), false));
}

void HttpHandler::Login_Telephone(std::string_view phoneNumber, std::string_view smsCode) {
  if (login.running()) return;
  ThirdHelper* third = ThirdHelper::Instance();
  std::string password = third ? third->GetPassword() : std::string();
  auto url = Url("/phone", {{"account", std::string(phoneNumber)}, {"smsCode", std::string(smsCode)}, {"password", password}},
                 true);
  StartLogin(std::move(url), std::move(password));
}

void HttpHandler::SendAuthentication(std::string_view name, std::string_view idCard, int level) {
  auto url = Url("/auth", {{"nickName", std::string(name)},
                           {"idCard", std::string(idCard)},
                           {"userId", std::to_string(LoginData::Instance().GetUserId())},
                           {"level", std::to_string(level)}},
                 true);
  StartCoroutine(RequestRoutine(std::move(url), true));
}

void HttpHandler::LoginSuccess(const LoginResponse& response, const std::string& password) {
  ILogin* handler = m_login.get();
  if (response.errorCode != 0) {
    if (handler) handler->LoginFail(response.errorCode);
    return;
  }
  LoginData& data = LoginData::Instance();
  // The user data is stored before the gate runs, because a verdict returns early and the form's
  // button later resumes the login without this reply.
  data.SetUserData(response.userId, response.userAge, password, response.loginTime);
  int age = response.userAge;
  if (age <= 0) age = data.GetOfflineAge();
  // Adults skip the gate here and see no congratulation. With a reported age of 0 and an offline
  // age of 15, the gate is asked about 15; if both are 0, AuthForbidden returns false and the
  // login goes on.
  if (age < 18) {
    IAuthForbid* forbid = m_forbid.get();
    if (!forbid) {
      if (handler) handler->LoginSuccess();
      return;
    }
    if (forbid->ShowForbiddenPanel(age)) return;
  }
  if (handler) handler->LoginSuccess();
}
