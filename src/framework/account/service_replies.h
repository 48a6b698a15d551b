// The JSON replies of the account and ranking services and their validating readers.
//
// A reply is read by key: a missing key leaves 0 or an empty text, other keys are ignored. A
// body that is not a JSON object, a key of the wrong type or a value out of range makes the
// whole reply invalid (nullopt, with the reason in `error`): callers treat it as a failed
// request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LoginResponse {
  int errorCode = 0;
  int userId = 0;
  int userAge = 0;
  std::string loginTime;
};

struct SmsCodeResponse {
  int errorCode = 0;
};

struct AuthenticationResponse {
  int errorCode = 0;
  int userAge = 0;
};

struct RankData {
  int rowNo = 0;
  std::string gameName;
  int score = 0;
  int score_ = 0;
};

struct RankDatas {
  std::vector<RankData> datas;
};

struct RankResponse {
  int errorCode = 0;
  std::string rankData;
};

struct ServiceReplies {
  // Bounds of a valid reply.
  static constexpr int kMaxAge = 150;
  static constexpr size_t kMaxRankRows = 1000;
  static constexpr size_t kMaxNameBytes = 256;
  static constexpr size_t kMaxTextBytes = 64;  // loginTime

  static std::optional<LoginResponse> ParseLogin(std::string_view body, std::string* error = nullptr);
  static std::optional<SmsCodeResponse> ParseSmsCode(std::string_view body, std::string* error = nullptr);
  static std::optional<AuthenticationResponse> ParseAuthentication(std::string_view body, std::string* error = nullptr);
  static std::optional<RankResponse> ParseRank(std::string_view body, std::string* error = nullptr);
  // The `rankData` text of a rank reply.
  static std::optional<RankDatas> ParseRankDatas(std::string_view text, std::string* error = nullptr);
};
