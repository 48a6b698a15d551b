// The device's account record: user id, user age, password, offline age and the time of this
// process's login. The ids and ages live in the preference store, the password in the
// protected store (a value found under its key in the preference store is moved there once).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "framework/assets/engine_scope.h"
#include "framework/core/singleton.h"

class LoginData : public Singleton<LoginData> {
 public:
  // Key names of the record.
  const std::string userIdRecord = "UserIdRecord";
  const std::string userAgeRecord = "UserAgeRecord";
  const std::string passwordRecord = "PasswordRecord";
  const std::string offlineAgeRecord = "OfflineAgeRecord";

  // The cached value; while it is 0 (or empty) it is read from storage first. A stored user id
  // that is missing or not a positive 32-bit number (logged), or one with no player save of its
  // own while another player's save is there and no password confirms it (logged), is taken
  // from the newest readable player save when there is one (see SetUserIdRecovery), and
  // written back; else 0.
  int GetUserId();
  int GetUserAge();
  int GetOfflineAge();
  std::string GetPassword();
  // The login time of this process; the minimum date until a login sets it.
  engine::DateTime GetLoginTime();
  // Records the login time without touching the stored record (the fast login).
  void SetLoginTime(const engine::DateTime& t);

  // Sets the four values and writes user id, user age and password, then saves the store. The
  // login time is `loginTime` read as a local date and time (the current local time, logged,
  // when the text is not one).
  void SetUserData(int uId, int uAge, std::string_view password, std::string_view loginTime);
  void SetOfflineAge(int age);
  void ResetUserAge(int age);
  // Deletes the four keys and saves the store; the cached values stay.
  void ClearUserData();

  // User ids are positive 32-bit numbers.
  static bool IsValidUserId(std::int64_t id) { return id > 0 && id <= 0x7fffffff; }
  // The user id to take instead of the stored one (0: none is stored): the id of the newest
  // readable player save, none when the stored id has a save of its own or there is no save
  // (filled by the save record's layer).
  using UserIdRecovery = std::function<std::optional<int>(int storedId)>;
  static void SetUserIdRecovery(UserIdRecovery recovery);

  // Date-time texts of login times: "yyyy-MM-dd HH:mm:ss" (also '/' between the date's parts,
  // 'T' before the time, and a date without time). Nullopt for anything else or an invalid date.
  static std::optional<engine::DateTime> ParseDateTime(std::string_view text);
  static std::string FormatDateTime(const engine::DateTime& t);

  // The login time (read GetLoginTime, which first drops a record of an earlier engine).
  engine::DateTime m_loginTime;

 private:
  friend class Singleton<LoginData>;
  LoginData() = default;
  void Sync();
  int ReadUserId();

  int m_userId = 0;
  int m_userAge = 0;
  std::string m_password;
  int m_offlineAge = 0;
  EngineScope scope_;
};
