/*
 * Reads the account values on demand, keeps them in members and writes them back through
 * engine::Prefs and ProtectedStore. The instance methods callers use begin with Sync, which
 * empties the members once the engine scope has changed, so a value cached under one engine does
 * not reach the storage of another. Getters of stored values take 0 or an empty string as not yet
 * read and look such a value up again at the next call. Setters of stored values update the member
 * first, then the record, and end with a save of the preferences.
 */
#include "framework/account/login_data.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "framework/account/protected_store.h"

void LoginData::Sync() {
  // The record belongs to the engine (and so the storage) it was read with.
  if (scope_.Renew()) {
    // Zero and empty are the marks the getters test, so the next getter reads from the new
    // storage.
    m_userId = 0;
    m_userAge = 0;
    m_password.clear();
    m_offlineAge = 0;
    m_loginTime = engine::DateTime();
  }
}

namespace {

// A function-local static is built on first use, so a recovery can be registered even during
// static initialisation. It is empty until SetUserIdRecovery fills it.
LoginData::UserIdRecovery& Recovery() {
  static LoginData::UserIdRecovery recovery;
  return recovery;
}

}  // namespace

// Takes effect on reads that come after it: an id GetUserId has already cached is not checked
// again.
void LoginData::SetUserIdRecovery(UserIdRecovery recovery) { Recovery() = std::move(recovery); }

int LoginData::GetUserId() {
  Sync();
  if (m_userId == 0) m_userId = ReadUserId();
  return m_userId;
}

// A valid stored id either stands or gives way to the one the recovery finds; a missing or invalid
// one makes the recovery run with 0. A replacement is saved at once, so the store and the returned
// id agree.
int LoginData::ReadUserId() {
  engine::PreferenceStore& prefs = engine::Prefs::Store();
  const auto& recover = Recovery();
  if (prefs.HasKey(userIdRecord)) {
    const int id = prefs.GetInt(userIdRecord, 0);
    if (IsValidUserId(id)) {
      // An id the account service confirmed (its password is stored) stands; another one with
      // no save of its own beside another player's save is a damaged record.
      if (!recover || ProtectedStore::Current().Has(passwordRecord) || prefs.HasKey(passwordRecord)) return id;
      const std::optional<int> found = recover(id);
      // No answer, an invalid id or the same id all leave the stored one in force.
      if (!found || !IsValidUserId(*found) || *found == id) return id;
      engine::LogError("LoginData: the stored ", userIdRecord, " ", id, " has no player save; the user id ", *found,
                       " of the newest readable player save is kept");
      prefs.SetInt(userIdRecord, *found);
      prefs.Save();
      return *found;
    }
    // Goes on to the recovery below; if that yields nothing, the result is 0 and the bad value
    // stays in the preferences.
    engine::LogError("LoginData: the stored ", userIdRecord, " is not a positive 32-bit number; it is not used");
  }
  if (!recover) return 0;
  const std::optional<int> found = recover(0);
  if (!found || !IsValidUserId(*found)) return 0;
  engine::LogWarning("LoginData: no usable ", userIdRecord, "; the user id ", *found,
                     " of the newest readable player save is kept");
  prefs.SetInt(userIdRecord, *found);
  prefs.Save();
  return *found;
}

int LoginData::GetUserAge() {
  Sync();
  if (m_userAge == 0) m_userAge = engine::Prefs::GetInt(userAgeRecord, 0);
  return m_userAge;
}

int LoginData::GetOfflineAge() {
  Sync();
  if (m_offlineAge == 0) m_offlineAge = engine::Prefs::GetInt(offlineAgeRecord, 0);
  return m_offlineAge;
}

std::string LoginData::GetPassword() {
  Sync();
  if (m_password.empty()) {
    ProtectedStore& store = ProtectedStore::Current();
    if (auto v = store.Get(passwordRecord)) {
      m_password = *v;
    } else if (engine::Prefs::HasKey(passwordRecord)) {
      // A plain value left by an older version: moved to the protected store once.
      m_password = engine::Prefs::GetString(passwordRecord, "");
      // The plain copy is deleted only when the protected store has taken the value or there is
      // nothing to keep. After a failed Set it stays, and a later process can try the move again.
      if (m_password.empty() || store.Set(passwordRecord, m_password)) {
        engine::Prefs::DeleteKey(passwordRecord);
        engine::Prefs::Save();
      }
    }
  }
  return m_password;
}

engine::DateTime LoginData::GetLoginTime() {
  Sync();
  return m_loginTime;
}

void LoginData::SetLoginTime(const engine::DateTime& t) {
  Sync();
  m_loginTime = t;
}

void LoginData::SetUserData(int uId, int uAge, std::string_view password, std::string_view loginTime) {
  Sync();
  // Refused before anything is changed, so the members and the stored record keep their former
  // values together.
  if (!IsValidUserId(uId)) {
    engine::LogError("LoginData: the user id ", uId, " is not a positive 32-bit number; it is not stored");
    return;
  }
  m_userId = uId;
  m_userAge = uAge;
  m_password = std::string(password);
  if (auto t = ParseDateTime(loginTime)) {
    m_loginTime = *t;
  } else {
    engine::LogWarning("login time '", loginTime, "' is not a date and time; the current local time is used");
    m_loginTime = engine::Clock::Now();
  }
  engine::Prefs::SetInt(userIdRecord, uId);
  engine::Prefs::SetInt(userAgeRecord, uAge);
  ProtectedStore& store = ProtectedStore::Current();
  // An empty password means none, so its entry is erased rather than stored empty. The plain copy
  // goes only after the protected store reports success.
  const bool stored = m_password.empty() ? store.Erase(passwordRecord) : store.Set(passwordRecord, m_password);
  if (stored && engine::Prefs::HasKey(passwordRecord)) engine::Prefs::DeleteKey(passwordRecord);
  engine::Prefs::Save();
}

void LoginData::SetOfflineAge(int age) {
  Sync();
  m_offlineAge = age;
  engine::Prefs::SetInt(offlineAgeRecord, age);
  engine::Prefs::Save();
}

void LoginData::ResetUserAge(int age) {
  Sync();
  m_userAge = age;
  engine::Prefs::SetInt(userAgeRecord, age);
  engine::Prefs::Save();
}

void LoginData::ClearUserData() {
  Sync();
  // The password key is deleted from both stores, because GetPassword falls back on the
  // preferences when the protected store has no entry.
  engine::Prefs::DeleteKey(userIdRecord);
  engine::Prefs::DeleteKey(userAgeRecord);
  engine::Prefs::DeleteKey(passwordRecord);
  engine::Prefs::DeleteKey(offlineAgeRecord);
  ProtectedStore::Current().Erase(passwordRecord);
  engine::Prefs::Save();
}

// Scans from left to right with one shared position that the two helpers advance. "2024/3/5 7:08"
// gives 2024, 3, 5, 7, 8 and 0 seconds.
std::optional<engine::DateTime> LoginData::ParseDateTime(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  size_t pos = 0;
  // Stops after digitsMax digits and leaves the rest, so a five-digit year fails at the separator
  // test that follows.
  auto number = [&](int digitsMin, int digitsMax, int& out) {
    int n = 0, v = 0;
    while (pos < text.size() && n < digitsMax && text[pos] >= '0' && text[pos] <= '9') {
      v = v * 10 + (text[pos] - '0');
      ++pos;
      ++n;
    }
    out = v;
    return n >= digitsMin;
  };
  auto expect = [&](char a, char b = '\0') {
    if (pos < text.size() && (text[pos] == a || (b && text[pos] == b))) {
      ++pos;
      return true;
    }
    return false;
  };
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!number(4, 4, y)) return std::nullopt;
  // The first separator is remembered and demanded again: "2024-03/05" is rejected.
  const char sep = pos < text.size() ? text[pos] : '\0';
  if (sep != '-' && sep != '/') return std::nullopt;
  ++pos;
  if (!number(1, 2, mo) || !expect(sep) || !number(1, 2, d)) return std::nullopt;
  if (pos < text.size()) {
    if (!expect(' ', 'T')) return std::nullopt;
    if (!number(1, 2, h) || !expect(':') || !number(1, 2, mi)) return std::nullopt;
    if (pos < text.size() && (!expect(':') || !number(1, 2, s))) return std::nullopt;
    if (pos != text.size()) return std::nullopt;
  }
  // No range has been checked so far: month 13 or hour 25 gets as far as this call, whose result
  // is returned as it is.
  return engine::DateTime::Make(y, mo, d, h, mi, s);
}

// Writes whole seconds in a form ParseDateTime accepts; GuestLogin depends on that when it passes
// the current time through SetUserData as text.
std::string LoginData::FormatDateTime(const engine::DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}
