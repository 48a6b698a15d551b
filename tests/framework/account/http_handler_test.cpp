// The account client against a loopback account service: which requests go out, how their
// replies reach the login screen and the age gate, and failures of every kind.
#include <gtest/gtest.h>

#include <regex>

#include "account_test_env.h"
#include "engine/core/log.h"
#include "framework/account/http_handler.h"
#include "framework/account/login_data.h"
#include "framework/account/third_helper.h"

namespace {

using account_test::AccountTest;
using account_test::LoopbackService;

// Records the outcomes passed to the login screen. Codes are kept in order, so a test can check
// both the value and the number of failures.
struct FakeLogin : ILogin {
  std::vector<int> fails;
  int successes = 0;
  void LoginSuccess() override { ++successes; }
  void LoginFail(int errorCode) override { fails.push_back(errorCode); }
  // Successes and failures together, so a wait can end on either outcome.
  int calls() const { return successes + static_cast<int>(fails.size()); }
};

// Stands in for the age gate. Returning true means the gate has taken over and the client makes no
// login call; for age 0 it returns false and the client reports the success itself.
struct FakeGate : IAuthForbid {
  bool takesOver = true;
  std::vector<int> asked;
  bool ShowForbiddenPanel(int age) override {
    asked.push_back(age);
    return takesOver && age > 0;
  }
};

// The client is a singleton that is given the addresses of login and gate. Tests reset these by
// assignment, which keeps the addresses valid.
class HttpHandlerTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    http = HttpHandler::Instance();
    http->hostUrl = service.host();
    http->m_timeOut = 5;
    http->SetLoginController(&login);
    http->SetAuthForbidden(&gate);
  }
  // Takes the total since login was last reset, not the number of new calls: a second request
  // waits for 2.
  bool WaitForCalls(int n) {
    return StepUntil([&] { return login.calls() >= n; });
  }

  LoopbackService service;
  FakeLogin login;
  FakeGate gate;
  HttpHandler* http = nullptr;
};

TEST_F(HttpHandlerTest, UserIdLoginNeedsAUserIdAndRunsOneAtATime) {
  // Without a recorded user id the call ends quietly, with neither a request nor a failure
  // reported.
  http->Login_UId();
  eng->StepFrames(3);
  EXPECT_EQ(service.requestCount(), 0u);
  EXPECT_EQ(login.calls(), 0);

  LoginData::Instance().SetUserData(42, 0, "p&w", "2026-01-01 00:00:00");
  // This reply is held back, so the request can only end by its time-out, shortened on the next
  // line from 5 to 1.
  service.Set("/login", LoopbackService::Reply{200, "{}", true});
  http->m_timeOut = 1;
  http->Login_UId();
  EXPECT_TRUE(http->loginRunning());
  // Further logins of any of the three kinds are dropped while one runs, not queued: the service
  // still counts one request after the first has ended.
  http->Login_UId();
  http->Login_Telephone("13800138000", "1234");
  http->Login_YouKe();
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_EQ(service.requestCount(), 1u) << "one login request at a time";
  EXPECT_EQ(login.fails, std::vector<int>{1}) << "a time-out goes on offline";
  EXPECT_FALSE(http->loginRunning());
  const auto req = service.requests().front();
  EXPECT_EQ(req.path, "/login");
  EXPECT_EQ(req.params.find("userId")->second, "42");
  EXPECT_EQ(req.params.find("password")->second, "p&w");
  // The params above are already decoded, so the raw target is checked too. An unescaped & would
  // split the value into a password "p" and a stray key "w".
  EXPECT_NE(req.target.find("password=p%26w"), std::string::npos);
}

// A password, SMS code or id number never travels over plain http to a remote host.
TEST_F(HttpHandlerTest, CredentialsAreNotSentOverPlainHttpToARemoteHost) {
  // The record is needed, or Login_UId would stop for want of a user id before it reached the host
  // check.
  LoginData::Instance().SetUserData(42, 0, "pw-secret", "2026-01-01 00:00:00");
  // The address comes from a range reserved for documentation, so no real host is contacted even
  // if a request did go out.
  http->hostUrl = "http://192.0.2.7:" + std::to_string(service.port());
  engine::LogCapture log;
  http->Login_UId();
  ASSERT_TRUE(WaitForCalls(1));
  http->Login_Telephone("13800138000", "1234");
  http->SendAuthentication("张三", "11010519491231002X", 1);
  // Refused requests still report to the login screen, which would otherwise wait for an answer
  // that never comes.
  ASSERT_TRUE(WaitForCalls(3));
  EXPECT_EQ(service.requestCount(), 0u);
  for (const char* path : {"/login", "/phone", "/auth"})
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, std::string(path) + " carries a credential")) << path;
  for (const auto& r : log.records()) EXPECT_EQ(r.message.find("pw-secret"), std::string::npos) << r.message;
}

TEST_F(HttpHandlerTest, LoginReplies) {
  LoginData::Instance().SetUserData(42, 0, "pw", "2026-01-01 00:00:00");
  // A case lists what each fake must have seen; an empty list means it was not called.
  struct Case {
    const char* name;
    LoopbackService::Reply reply;
    int offlineAge;
    std::vector<int> fails;
    int successes;
    std::vector<int> gateAsked;
  };
  // Age 16 goes to the gate, which takes over, so login hears nothing. Age 0 falls back to the
  // offline age: 15 is taken over, while 0 is asked, declined and ends as a success. Age 30 never
  // reaches the gate. Unusable replies end as failure 1, and so does status 500 although its body
  // would parse.
  const Case cases[] = {
      {"accepted adult", {200, R"({"errorCode":0,"userId":43,"userAge":30,"loginTime":"2026-02-03 04:05:06"})"}, 0, {}, 1, {}},
      {"offer guest", {200, R"({"errorCode":2})"}, 0, {2}, 0, {}},
      {"minor", {200, R"({"errorCode":0,"userId":43,"userAge":16})"}, 0, {}, 0, {16}},
      {"offline age", {200, R"({"errorCode":0,"userId":43,"userAge":0})"}, 15, {}, 0, {15}},
      {"no age", {200, R"({"errorCode":0,"userId":43,"userAge":0})"}, 0, {}, 1, {0}},
      {"malformed", {200, "<html>oops</html>"}, 0, {1}, 0, {}},
      {"wrong shape", {200, R"({"errorCode":"zero"})"}, 0, {1}, 0, {}},
      {"empty body", {200, ""}, 0, {1}, 0, {}},
      {"server error", {500, R"({"errorCode":0,"userId":1})"}, 0, {1}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    login = FakeLogin();
    gate = FakeGate();
    LoginData::Instance().SetOfflineAge(c.offlineAge);
    service.Set("/login", c.reply);
    http->Login_UId();
    ASSERT_TRUE(StepUntil([&] { return login.calls() > 0 || !gate.asked.empty(); }));
    // The outcome can arrive before the running flag is cleared. Starting the next case too early
    // would have its login dropped.
    StepUntil([&] { return !http->loginRunning(); });
    EXPECT_EQ(login.fails, c.fails);
    EXPECT_EQ(login.successes, c.successes);
    EXPECT_EQ(gate.asked, c.gateAsked);
    EXPECT_FALSE(http->loginRunning()) << "the next login may start";
    // The reply carries no password, so the record must combine the new id 43 with the password
    // used for the request.
    if (std::string(c.name) == "accepted adult") {
      EXPECT_EQ(LoginData::Instance().GetUserId(), 43);
      EXPECT_EQ(LoginData::Instance().GetUserAge(), 30);
      EXPECT_EQ(LoginData::Instance().GetPassword(), "pw") << "the password sent";
      EXPECT_EQ(LoginData::Instance().GetLoginTime(), account_test::At(2026, 2, 3, 4, 5, 6));
    }
  }
}

TEST_F(HttpHandlerTest, RealNameReplies) {
  LoginData::Instance().SetUserData(5, 0, "", "2026-01-01 00:00:00");
  struct Case {
    LoopbackService::Reply reply;
    int storedAge;
    std::vector<int> fails;
    int successes;
    std::vector<int> gateAsked;
  };
  // Here the gate is asked for an adult too, unlike after a login. An age of 0 is a failure even
  // with errorCode 0. A 503 or a body of the wrong shape lets the player in and leaves the stored
  // age alone.
  const Case cases[] = {
      {{200, R"({"errorCode":0,"userAge":16})"}, 16, {}, 0, {16}},
      {{200, R"({"errorCode":0,"userAge":30})"}, 30, {}, 0, {30}},
      {{200, R"({"errorCode":7,"userAge":0})"}, 0, {7}, 0, {}},
      {{200, R"({"errorCode":0,"userAge":0})"}, 0, {0}, 0, {}},
      {{503, "busy"}, -1, {}, 1, {}},
      {{200, "[1,2]"}, -1, {}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.body);
    login = FakeLogin();
    gate = FakeGate();
    // No reply here contains -1, so a stored 0 can be told from an age that was never written.
    LoginData::Instance().ResetUserAge(-1);
    service.Set("/auth", c.reply);
    // The service keeps earlier requests, so the count before sending is the index of this case's
    // request.
    const size_t before = service.requestCount();
    http->SendAuthentication("张&三", "11010519491231002X", 1);
    ASSERT_TRUE(StepUntil([&] { return login.calls() > 0 || !gate.asked.empty(); }));
    EXPECT_EQ(login.fails, c.fails);
    EXPECT_EQ(login.successes, c.successes);
    EXPECT_EQ(gate.asked, c.gateAsked);
    EXPECT_EQ(LoginData::Instance().GetUserAge(), c.storedAge);
    // The age must reach the preferences as well as the cached record.
    EXPECT_EQ(engine::Prefs::GetInt("UserAgeRecord"), c.storedAge);
    const auto req = service.requests()[before];
    EXPECT_EQ(req.params.find("nickName")->second, "张&三");
    EXPECT_EQ(req.params.find("userId")->second, "5");
    EXPECT_EQ(req.params.find("level")->second, "1");
  }
}

TEST_F(HttpHandlerTest, SmsCodeAndPhoneLoginCarryTheirValuesWhole) {
  service.Set("/smsCode", R"({"errorCode":4})");
  http->SmsCodeRequest("13800138000");
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_EQ(login.fails, std::vector<int>{4});

  service.Set("/smsCode", LoopbackService::Reply{404, "", false});
  http->SmsCodeRequest("13800138000");
  // No login call is expected, so the wait is on the request count; the extra frames then give the
  // reply time to be handled.
  ASSERT_TRUE(StepUntil([&] { return service.requestCount() == 2; }));
  eng->StepFrames(5);
  EXPECT_EQ(login.calls(), 1) << "a failed SMS request is ignored";

  service.Set("/phone", R"({"errorCode":3})");
  http->Login_Telephone("13800138000", "12&34 5");
  ASSERT_TRUE(WaitForCalls(2));
  EXPECT_EQ(login.fails.back(), 3);
  const auto req = service.requests().back();
  EXPECT_EQ(req.path, "/phone");
  // Exactly one smsCode, holding the & and the space, shows that the value was neither cut nor
  // sent twice.
  EXPECT_EQ(req.params.count("smsCode"), 1u);
  EXPECT_EQ(req.params.find("smsCode")->second, "12&34 5");
  // A phone login has no password of its own and sends the device id in its place.
  const std::string deviceId = ThirdHelper::Instance()->GetPassword();
  EXPECT_EQ(req.params.find("password")->second, deviceId);
}

TEST_F(HttpHandlerTest, GuestAccountLoginUsesTheStableDeviceId) {
  service.Set("/user", R"({"errorCode":0,"userId":88,"userAge":20,"loginTime":"2026-01-01 10:00:00"})");
  const std::string deviceId = ThirdHelper::Instance()->GetPassword();
  EXPECT_TRUE(std::regex_match(deviceId, std::regex("[0-9a-f]{16}")));
  http->Login_YouKe();
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_EQ(login.successes, 1);
  const auto req = service.requests().front();
  // The account name has 32 hex digits, against 16 for the device id sent as the password.
  EXPECT_TRUE(std::regex_match(req.params.find("account")->second, std::regex("[0-9a-f]{32}")));
  EXPECT_EQ(req.params.find("password")->second, deviceId);
  EXPECT_EQ(LoginData::Instance().GetUserId(), 88);
  // The device id is recorded as the password, so a later login by user id can send it.
  EXPECT_EQ(LoginData::Instance().GetPassword(), deviceId);

  Restart();
  EXPECT_EQ(ThirdHelper::Instance()->GetPassword(), deviceId) << "the same id on every start";
  // The account name follows from the password passed in, so a stable device id is needed to get
  // the same guest account back.
  EXPECT_NE(ThirdHelper::Instance()->GetAccount(deviceId), ThirdHelper::Instance()->GetAccount("other"));
}

TEST_F(HttpHandlerTest, NoHostMeansAFailedConnectionAndNoCredentialIsLogged) {
  LoginData::Instance().SetUserData(42, 0, "hunter2", "2026-01-01 00:00:00");
  http->hostUrl = "";
  engine::LogCapture log;
  http->Login_UId();
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_EQ(login.fails, std::vector<int>{1});
  EXPECT_EQ(service.requestCount(), 0u);

  http->hostUrl = service.host();
  service.Set("/login", LoopbackService::Reply{500, "", false});
  http->Login_UId();
  ASSERT_TRUE(WaitForCalls(2));
  // Makes sure the failure was logged at all; the search below would pass on an empty log. The
  // capture spans both attempts, the one that never reached the service and the one answered with
  // 500.
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "/login"));
  for (const auto& r : log.records()) EXPECT_EQ(r.message.find("hunter2"), std::string::npos) << r.message;
}

}  // namespace
