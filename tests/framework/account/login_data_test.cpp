// The account record: preference keys, the password in the protected store (and its one-time
// move out of the preference store), login-time texts, and the encrypted store itself.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "account_test_env.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "framework/account/login_data.h"
#include "framework/account/protected_store.h"

namespace {

using account_test::AccountTest;
using account_test::At;

class LoginDataTest : public AccountTest {
 protected:
  LoginData& data() { return LoginData::Instance(); }
  std::filesystem::path saveFolder() const { return data_ / "Save"; }
};

TEST_F(LoginDataTest, SetUserDataWritesTheRecordAndKeepsThePasswordOutOfThePreferences) {
  data().SetUserData(4711, 16, "s3cret-pass", "2026-05-04 21:15:30");
  EXPECT_EQ(data().GetUserId(), 4711);
  EXPECT_EQ(data().GetUserAge(), 16);
  EXPECT_EQ(data().GetPassword(), "s3cret-pass");
  EXPECT_EQ(data().GetLoginTime(), At(2026, 5, 4, 21, 15, 30));
  EXPECT_EQ(engine::Prefs::GetInt("UserIdRecord"), 4711);
  EXPECT_EQ(engine::Prefs::GetInt("UserAgeRecord"), 16);
  EXPECT_FALSE(engine::Prefs::HasKey("PasswordRecord"));
  EXPECT_FALSE(engine::Prefs::Store().dirty()) << "the store is saved";
  const std::string prefsFile = ReadFile(engine::Prefs::Store().path());
  EXPECT_EQ(prefsFile.find("s3cret"), std::string::npos);
  const std::string sealed = ReadFile(saveFolder() / ProtectedStore::kDataFile);
  ASSERT_FALSE(sealed.empty());
  EXPECT_EQ(sealed.find("s3cret"), std::string::npos) << "the password is stored encrypted";

  // The next start reads the same record; the login time is this process's only.
  Restart();
  EXPECT_EQ(data().GetUserId(), 4711);
  EXPECT_EQ(data().GetUserAge(), 16);
  EXPECT_EQ(data().GetPassword(), "s3cret-pass");
  EXPECT_EQ(data().GetLoginTime(), engine::DateTime()) << "the minimum date until a login";
}

TEST_F(LoginDataTest, APlainPasswordLeftInThePreferencesMovesToTheProtectedStoreOnce) {
  engine::Prefs::SetString("PasswordRecord", "old-plain");
  engine::Prefs::Save();
  engine::LogCapture log;
  EXPECT_EQ(data().GetPassword(), "old-plain");
  EXPECT_FALSE(engine::Prefs::HasKey("PasswordRecord"));
  EXPECT_EQ(ReadFile(engine::Prefs::Store().path()).find("old-plain"), std::string::npos);
  for (const auto& r : log.records()) EXPECT_EQ(r.message.find("old-plain"), std::string::npos) << r.message;
  Restart();
  EXPECT_EQ(data().GetPassword(), "old-plain");
}

// A Save/ folder that cannot be written: the plain password stays in the preferences until its
// protected copy is on disk, and no call reports a write that did not happen.
TEST_F(LoginDataTest, APlainPasswordIsDeletedOnlyOnceItsProtectedCopyIsWritten) {
  engine::Prefs::SetString("PasswordRecord", "old-plain");
  engine::Prefs::Save();
  const std::filesystem::path save = saveFolder();
  engine::SetFileFaultForTesting([save](engine::FileStep, const std::filesystem::path& p) {
    return p.parent_path() == save ? EROFS : 0;
  });
  EXPECT_EQ(data().GetPassword(), "old-plain");
  EXPECT_TRUE(engine::Prefs::HasKey("PasswordRecord"));
  // The guest login stores the same password again: still not on disk, so still not deleted.
  data().SetUserData(77, 0, data().GetPassword(), "2026-01-01 00:00:00");
  EXPECT_FALSE(ProtectedStore::Current().Set("PasswordRecord", "old-plain"));
  EXPECT_TRUE(engine::Prefs::HasKey("PasswordRecord"));
  EXPECT_FALSE(std::filesystem::exists(save / ProtectedStore::kDataFile));
  Restart();
  EXPECT_EQ(engine::Prefs::GetString("PasswordRecord"), "old-plain");

  // The folder is writable again: the next read moves it.
  engine::SetFileFaultForTesting(nullptr);
  EXPECT_EQ(data().GetPassword(), "old-plain");
  EXPECT_FALSE(engine::Prefs::HasKey("PasswordRecord"));
  Restart();
  EXPECT_EQ(data().GetPassword(), "old-plain");
}

// A user id record that is missing, of the wrong type or not a positive 32-bit number is not
// used: the id of the newest readable save is, when there is one. So is a valid id with no save
// of its own beside another player's save (a flipped digit), unless its password confirms it.
TEST_F(LoginDataTest, AnUnusableUserIdIsRecoveredFromTheSaves) {
  struct Case {
    const char* name;
    std::function<void()> store;  // what the preferences hold
    std::optional<int> saved;     // what the recovery finds for the stored id
    int expected;
    bool error = false;      // logged as an error
    int askedFor = 0;        // the stored id the recovery is asked about (-1: not asked)
  };
  const auto id12 = [] { engine::Prefs::SetInt("UserIdRecord", 12); };
  const Case cases[] = {
      {"valid, with its save", id12, std::nullopt, 12, false, 12},
      {"valid, no save of its own while another's is there", id12, 99, 99, true, 12},
      {"valid, no save, confirmed by its password",
       [] {
         engine::Prefs::SetInt("UserIdRecord", 12);
         ProtectedStore::Current().Set("PasswordRecord", "pw");
       },
       99, 12, false, -1},
      {"valid, no save, a plain password",
       [] {
         engine::Prefs::SetInt("UserIdRecord", 12);
         engine::Prefs::SetString("PasswordRecord", "pw");
       },
       99, 12, false, -1},
      {"missing", [] {}, 99, 99},
      {"missing, no save", [] {}, std::nullopt, 0},
      {"negative", [] { engine::Prefs::SetInt("UserIdRecord", -5); }, 99, 99, true},
      {"zero", [] { engine::Prefs::SetInt("UserIdRecord", 0); }, 99, 99, true},
      {"a text", [] { engine::Prefs::SetString("UserIdRecord", "12"); }, 99, 99, true},
      {"a float", [] { engine::Prefs::SetFloat("UserIdRecord", 12.0f); }, std::nullopt, 0, true},
      {"recovery gives a bad id", [] {}, -3, 0},
  };
  for (const Case& c : cases) {
    engine::Prefs::DeleteAll();
    ProtectedStore::Current().Erase("PasswordRecord");
    c.store();
    engine::Prefs::Save();
    Restart();
    int askedFor = -1;
    LoginData::SetUserIdRecovery([&](int stored) {
      askedFor = stored;
      return c.saved;
    });
    engine::LogCapture log;
    EXPECT_EQ(data().GetUserId(), c.expected) << c.name;
    EXPECT_EQ(askedFor, c.askedFor) << c.name;
    if (c.expected == 99) EXPECT_EQ(engine::Prefs::GetInt("UserIdRecord"), 99) << c.name << ": written back";
    EXPECT_EQ(log.ContainsAt(engine::LogLevel::Error, "UserIdRecord"), c.error) << c.name;
  }
  LoginData::SetUserIdRecovery(nullptr);

  engine::LogCapture log;
  data().SetUserData(-1, 0, "", "2026-01-01 00:00:00");
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "not a positive 32-bit number"));
  EXPECT_NE(engine::Prefs::GetInt("UserIdRecord"), -1);
}

TEST_F(LoginDataTest, AgesAndClearing) {
  engine::Prefs::SetInt("OfflineAgeRecord", 15);
  EXPECT_EQ(data().GetOfflineAge(), 15);
  data().SetOfflineAge(12);
  data().ResetUserAge(30);
  EXPECT_EQ(engine::Prefs::GetInt("OfflineAgeRecord"), 12);
  EXPECT_EQ(engine::Prefs::GetInt("UserAgeRecord"), 30);
  data().SetUserData(9, 30, "pw", "2026-01-01 00:00:00");
  data().ClearUserData();
  for (const char* key : {"UserIdRecord", "UserAgeRecord", "PasswordRecord", "OfflineAgeRecord"})
    EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
  EXPECT_EQ(data().GetUserId(), 9) << "cached values stay until the process ends";
  Restart();
  EXPECT_EQ(data().GetUserId(), 0);
  EXPECT_EQ(data().GetPassword(), "");
}

TEST_F(LoginDataTest, LoginTimeTexts) {
  struct Case {
    const char* text;
    std::optional<engine::DateTime> t;
  };
  const Case cases[] = {
      {"2026-05-04 21:15:30", At(2026, 5, 4, 21, 15, 30)},
      {"2026/5/4 9:05:00", At(2026, 5, 4, 9, 5, 0)},
      {"2026-05-04T21:15:30", At(2026, 5, 4, 21, 15, 30)},
      {"2026-05-04 21:15", At(2026, 5, 4, 21, 15, 0)},
      {"2026-05-04", At(2026, 5, 4)},
      {"2026-02-30 00:00:00", std::nullopt},
      {"2026-05-04 24:00:00", std::nullopt},
      {"2026-05/04", std::nullopt},
      {"yesterday", std::nullopt},
      {"", std::nullopt},
      {"2026-05-04 21:15:30 extra", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LoginData::ParseDateTime(c.text), c.t) << c.text;
  EXPECT_EQ(LoginData::FormatDateTime(At(2026, 5, 4, 9, 5, 7)), "2026-05-04 09:05:07");

  engine::Clock::SetNow(At(2030, 1, 2, 3, 4, 5));
  engine::LogCapture log;
  data().SetUserData(1, 0, "", "garbage");
  EXPECT_EQ(data().GetLoginTime(), At(2030, 1, 2, 3, 4, 5)) << "an unreadable login time becomes now";
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "garbage"));
}

// A value that is not UTF-8 text cannot be stored as JSON: the write fails (logged) and the
// file keeps what it held.
TEST_F(LoginDataTest, ProtectedStoreRefusesAValueThatIsNotText) {
  ProtectedStore store(saveFolder());
  ASSERT_TRUE(store.Set("PasswordRecord", "pw"));
  engine::LogCapture log;
  EXPECT_FALSE(store.Set("PasswordRecord", std::string("sort\xfe\xff", 6)));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "not UTF-8 text"));
  EXPECT_EQ(ProtectedStore(saveFolder()).Get("PasswordRecord"), "pw");
}

TEST_F(LoginDataTest, ProtectedStoreKeyIsPrivateAndTheFileIsAuthenticated) {
  {
    ProtectedStore store(saveFolder());
    ASSERT_TRUE(store.Set("PasswordRecord", "pw-1"));
    ASSERT_TRUE(store.Set("DeviceId", "abc"));
  }
  struct stat st {};
  ASSERT_EQ(::stat((saveFolder() / ProtectedStore::kKeyFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  {
    ProtectedStore again(saveFolder());
    EXPECT_EQ(again.Get("PasswordRecord"), "pw-1");
    EXPECT_EQ(again.Get("DeviceId"), "abc");
    EXPECT_TRUE(again.Erase("DeviceId"));
    EXPECT_FALSE(again.Get("DeviceId"));
  }
  // A widened key file is narrowed again when read.
  ::chmod((saveFolder() / ProtectedStore::kKeyFile).c_str(), 0644);
  {
    engine::LogCapture log;
    ProtectedStore again(saveFolder());
    EXPECT_EQ(again.Get("PasswordRecord"), "pw-1");
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "0600"));
  }
  ASSERT_EQ(::stat((saveFolder() / ProtectedStore::kKeyFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LoginDataTest, DamagedOrForeignStoresAreMovedAsideAndStartEmpty) {
  enum class Damage { FlipCipherByte, Truncate, ForeignKey, MissingKey };
  for (Damage damage : {Damage::FlipCipherByte, Damage::Truncate, Damage::ForeignKey, Damage::MissingKey}) {
    SCOPED_TRACE(static_cast<int>(damage));
    std::filesystem::remove_all(saveFolder());
    {
      ProtectedStore store(saveFolder());
      ASSERT_TRUE(store.Set("PasswordRecord", "pw"));
    }
    const auto dataFile = saveFolder() / ProtectedStore::kDataFile;
    const auto keyFile = saveFolder() / ProtectedStore::kKeyFile;
    std::string bytes = ReadFile(dataFile);
    switch (damage) {
      case Damage::FlipCipherByte: bytes[20] = static_cast<char>(bytes[20] ^ 0x01); break;
      case Damage::Truncate: bytes.resize(10); break;
      case Damage::ForeignKey: {
        std::filesystem::remove(keyFile);
        ProtectedStore other(saveFolder() / "other");
        ASSERT_TRUE(other.Set("x", "y"));
        std::filesystem::copy_file(saveFolder() / "other" / ProtectedStore::kKeyFile, keyFile);
        break;
      }
      case Damage::MissingKey: std::filesystem::remove(keyFile); break;
    }
    {
      std::ofstream out(dataFile, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    engine::LogCapture log;
    ProtectedStore store(saveFolder());
    EXPECT_FALSE(store.Get("PasswordRecord"));
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "protected store"));
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(saveFolder()))
      kept |= e.path().filename().string().rfind(std::string(ProtectedStore::kDataFile) + ".damaged", 0) == 0;
    EXPECT_TRUE(kept) << "the unreadable file is kept aside";
    EXPECT_TRUE(store.Set("PasswordRecord", "new"));
    EXPECT_EQ(ProtectedStore(saveFolder()).Get("PasswordRecord"), "new");
  }
}

}  // namespace
