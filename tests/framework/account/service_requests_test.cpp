// Settings, URL shapes with percent-encoding, and the validating readers of service replies.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/account/service_replies.h"
#include "framework/account/service_settings.h"

namespace {

// Parsing an empty object shows the built-in defaults. The advert id is not empty by default, so
// the later override to an empty text proves that a key given as "" replaces the default and is
// not treated as absent.
TEST(ServiceSettings, DefaultsAndOverridesFromTheFileText) {
  const ServiceSettings d = ServiceSettings::Parse("{}", "settings.json");
  EXPECT_EQ(d.accountHost, "");
  EXPECT_EQ(d.rankHost, "");
  EXPECT_EQ(d.adsPlatform, "local");
  EXPECT_FALSE(d.Ads_REWORDVIDEO_ANDROID_INTER.empty());

  const ServiceSettings s = ServiceSettings::Parse(
      R"({"rankHost": "https://rank.example.com", "accountHost": "acc.example.com", "rankTimeoutSeconds": 3,
          "adsPlatform": "none", "Ads_APP_KEY": "k", "Ads_REWORDVIDEO_ANDROID_INTER": ""})",
      "settings.json");
  EXPECT_EQ(s.rankHost, "https://rank.example.com");
  EXPECT_EQ(s.accountHost, "acc.example.com");
  EXPECT_FLOAT_EQ(s.rankTimeoutSeconds, 3);
  EXPECT_EQ(s.adsPlatform, "none");
  EXPECT_EQ(s.Ads_APP_KEY, "k");
  EXPECT_EQ(s.Ads_REWORDVIDEO_ANDROID_INTER, "");
  // The default limit is 16 shifted left by 20 bits, 16 * 1,048,576 = 16,777,216 bytes.
  EXPECT_EQ(d.maxFileBytes, 16u << 20);
  EXPECT_EQ(ServiceSettings::Parse(R"({"maxFileBytes": 4096})", "x").maxFileBytes, 4096u);
  EXPECT_EQ(d.maxImageSide, 4096);
  EXPECT_EQ(ServiceSettings::Parse(R"({"maxImageSide": 2048})", "x").maxImageSide, 2048);
}

// A bad value costs only its own field: an error is logged, parsing still returns settings, and
// the fields checked below keep their defaults. Text that is not a JSON object gives the defaults
// for all of them.
TEST(ServiceSettings, BadValuesAreLoggedAndKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // The number cases cover values too small, negative, too large and not whole.
  // 99999999999999999999 does not fit even in 64 bits, so it has to be refused before any
  // narrowing to an integer field.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"rankHost": 7})", "\"rankHost\" must be a text"},
      {R"({"rankTimeoutSeconds": "soon"})", "rankTimeoutSeconds"},
      {R"({"adsPlatform": "mediation"})", "unknown advert platform"},
      {R"({"maxFileBytes": 10})", "maxFileBytes"},
      {R"({"maxFileBytes": -4096})", "maxFileBytes"},
      {R"({"maxFileBytes": 2e9})", "maxFileBytes"},
      {R"({"maxFileBytes": 99999999999999999999})", "maxFileBytes"},
      {R"({"maxImageSide": 0})", "maxImageSide"},
      {R"({"maxImageSide": 100000})", "maxImageSide"},
      {R"({"maxImageSide": 1.5})", "maxImageSide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::LogCapture log;
    const ServiceSettings s = ServiceSettings::Parse(c.text, "settings.json");
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, c.logged));
    EXPECT_EQ(s.rankHost, "");
    EXPECT_FLOAT_EQ(s.rankTimeoutSeconds, 10);
    EXPECT_EQ(s.maxFileBytes, 16u << 20);
    EXPECT_EQ(s.maxImageSide, 4096);
  }
  // An unknown platform is the exception to keeping the default: it turns into "none", not the
  // "local" that an empty file gives.
  EXPECT_EQ(ServiceSettings::Parse(R"({"adsPlatform": "mediation"})", "x").adsPlatform, "none");
}

TEST(ServiceUrl, PercentEncodesEveryByteOutsideTheUnreservedSet) {
  struct Case {
    std::string in, out;
  };
  // Encoding goes byte by byte over UTF-8, so one Chinese character becomes three escapes. A space
  // becomes %20 and a literal plus %2B, which keeps the two apart. The explicit length 2 keeps the
  // leading zero byte, which a plain C string would end at.
  const Case cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a&b=c", "a%26b%3Dc"},
      {"1 2+3", "1%202%2B3"},
      {"?#/%", "%3F%23%2F%25"},
      {"张三", "%E5%BC%A0%E4%B8%89"},
      {std::string("\0x", 2), "%00x"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ServiceUrl::Encode(c.in), c.out) << c.in;
}

// A bare host gets https, outer spaces and the trailing slash go, the scheme is put in lower case
// and a base path stays. An empty host, another scheme, user info, a query or an inner space gives
// no value at all.
TEST(ServiceUrl, HostsCarryAScheme) {
  struct Case {
    const char* host;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"rank.example.com", "https://rank.example.com"},
      {"  https://rank.example.com/ ", "https://rank.example.com"},
      {"HTTP://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://host/base", "http://host/base"},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"ftp://host", std::nullopt},
      {"https://", std::nullopt},
      {"https://user:pw@host", std::nullopt},
      {"https://host?x=1", std::nullopt},
      {"https://ho st", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ServiceUrl::NormalizeHost(c.host), c.out) << c.host;
}

TEST(ServiceUrl, CredentialsGoOverHttpsOrToLoopbackOnly) {
  struct Case {
    const char* host;
    bool allowed;
  };
  const Case cases[] = {
      {"https://svc.example.com", true}, {"svc.example.com", true},       {"HTTPS://svc.example.com", true},
      {"http://svc.example.com", false}, {"http://10.0.0.2:8080", false}, {"http://127.0.0.1:8080", true},
      {"http://127.1.2.3", true},        {"http://localhost:99/api", true}, {"http://LOCALHOST", true},
      {"http://[::1]:8080", true},       {"http://127.0.0.1.evil.com", false}, {"http://127.0.0.256", false},
      {"http://localhost.evil.com", false}, {"http://128.0.0.1", false},  {"http://[::2]", false},
      {"", false},                       {"ftp://127.0.0.1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ServiceUrl::MayCarryCredentials(c.host), c.allowed) << c.host;
}

// Parameters keep the order in which they are given and their values are encoded. Left raw, the
// ampersand in "p&w d" would end the password and start another parameter; encoded it stays inside
// as p%26w%20d.
TEST(ServiceUrl, RequestShapes) {
  const std::string host = "https://svc.example.com";
  EXPECT_EQ(ServiceUrl::Build(host, "/login", {{"userId", "17"}, {"password", "p&w d"}}),
            "https://svc.example.com/login?userId=17&password=p%26w%20d");
  EXPECT_EQ(ServiceUrl::Build(host, "/phone", {{"account", "13800138000"}, {"smsCode", "12&34"}, {"password", "id"}}),
            "https://svc.example.com/phone?account=13800138000&smsCode=12%2634&password=id");
  EXPECT_EQ(ServiceUrl::Build(host, "/auth", {{"nickName", "张三"}, {"idCard", "11010519491231002X"},
                                               {"userId", "5"}, {"level", "1"}}),
            "https://svc.example.com/auth?nickName=%E5%BC%A0%E4%B8%89&idCard=11010519491231002X&userId=5&level=1");
  EXPECT_EQ(ServiceUrl::Build(host, "/rank", {{"userId", "5"}, {"rankType", "3"}, {"gameType", "quellorbits"}}),
            "https://svc.example.com/rank?userId=5&rankType=3&gameType=quellorbits");
  // Without a host there is no URL, so callers must check the optional before sending.
  EXPECT_EQ(ServiceUrl::Build("", "/rank", {{"userId", "5"}}), std::nullopt);
}

TEST(ServiceReplies, LoginRepliesReadByKeyAndValidated) {
  auto ok = ServiceReplies::ParseLogin(
      R"({"errorCode": 0, "userId": 42, "userAge": 16, "loginTime": "2026-03-01 10:00:00", "extra": [1]})");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->errorCode, 0);
  EXPECT_EQ(ok->userId, 42);
  EXPECT_EQ(ok->userAge, 16);
  EXPECT_EQ(ok->loginTime, "2026-03-01 10:00:00");

  // Missing fields are not an error; they read as 0 or empty text. Only fields that are present
  // with a wrong type or range make the reply fail.
  auto sparse = ServiceReplies::ParseLogin(R"({"errorCode": 2})");
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->errorCode, 2);
  EXPECT_EQ(sparse->userId, 0);
  EXPECT_EQ(sparse->loginTime, "");

  // 4294967296 is 2^32, which would become 0 if cut to 32 bits and so pass for a real code. The \n
  // stands in a raw literal, so it is a JSON escape, and the decoded time holds a line break.
  const char* bad[] = {
      "",
      "<html>",
      "[]",
      "\"text\"",
      R"({"errorCode": "0"})",
      R"({"errorCode": 1.5})",
      R"({"errorCode": 4294967296})",
      R"({"userId": -3})",
      R"({"userAge": 151})",
      R"({"loginTime": 20260301})",
      R"({"loginTime": "2026-03-01\n10:00"})",
  };
  // A refused reply must also fill the reason, whichever check refused it.
  for (const char* body : bad) {
    std::string why;
    EXPECT_FALSE(ServiceReplies::ParseLogin(body, &why)) << body;
    EXPECT_FALSE(why.empty()) << body;
  }
}

TEST(ServiceReplies, AuthenticationAndSmsReplies) {
  auto auth = ServiceReplies::ParseAuthentication(R"({"errorCode": 7, "userAge": 0})");
  ASSERT_TRUE(auth);
  EXPECT_EQ(auth->errorCode, 7);
  EXPECT_FALSE(ServiceReplies::ParseAuthentication(R"({"userAge": true})"));
  auto sms = ServiceReplies::ParseSmsCode(R"({"errorCode": 3})");
  ASSERT_TRUE(sms);
  EXPECT_EQ(sms->errorCode, 3);
  EXPECT_FALSE(ServiceReplies::ParseSmsCode("{"));
}

// The rank list is JSON inside a JSON string, so it takes two parses: ParseRank yields the inner
// text and ParseRankDatas reads it. The score_ of 2147483647 is the largest 32-bit signed value
// and must survive unchanged.
TEST(ServiceReplies, RankDataIsAJsonTextOfItsOwn) {
  auto res = ServiceReplies::ParseRank(
      R"({"errorCode": 0, "rankData": "{\"datas\": [{\"rowNo\": 1, \"gameName\": \"A\", \"score\": 900}, {\"rowNo\": 500, \"gameName\": \"Me\", \"score\": 3, \"score_\": 2147483647}]}"})");
  ASSERT_TRUE(res);
  auto list = ServiceReplies::ParseRankDatas(res->rankData);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->datas.size(), 2u);
  EXPECT_EQ(list->datas[0].gameName, "A");
  EXPECT_EQ(list->datas[0].score, 900);
  EXPECT_EQ(list->datas[1].rowNo, 500);
  EXPECT_EQ(list->datas[1].score_, 2147483647);

  // An empty list and a missing one are both valid and differ from a refusal.
  EXPECT_TRUE(ServiceReplies::ParseRankDatas(R"({"datas": []})"));
  EXPECT_TRUE(ServiceReplies::ParseRankDatas(R"({})"));
  const char* bad[] = {
      R"({"datas": {}})",
      R"({"datas": [1]})",
      R"({"datas": [{"rowNo": -1}]})",
      R"({"datas": [{"gameName": 5}]})",
      R"({"datas": [{"gameName": "\u0007bell"}]})",
      "not json",
  };
  for (const char* text : bad) EXPECT_FALSE(ServiceReplies::ParseRankDatas(text)) << text;
  std::string many = R"({"datas": [)";
  // The inclusive bound writes kMaxRankRows + 1 rows, one more than is allowed, with a comma
  // before each row but the first.
  for (size_t i = 0; i <= ServiceReplies::kMaxRankRows; ++i) many += std::string(i ? "," : "") + R"({"rowNo": 1})";
  many += "]}";
  std::string why;
  EXPECT_FALSE(ServiceReplies::ParseRankDatas(many, &why));
  EXPECT_NE(why.find("rows"), std::string::npos);
  // The list as a nested object is refused, because rankData must be a text.
  EXPECT_FALSE(ServiceReplies::ParseRank(R"({"rankData": {"datas": []}})"));
}

}  // namespace
