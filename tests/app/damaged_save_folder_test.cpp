// Starts of the game over damaged save folders: a player who has made progress starts again
// after something happened to the files. Wherever a readable copy of the id and the record
// exists they survive, nothing outside the folder is written, and the outcome that the exit
// status is made of (hall reached, record written) tells the truth.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/start_outcome.h"
#include "battle/flow/game_manager.h"
#include "battle/world/contexts.h"
#include "data/config/config_test_env.h"
#include "data/save/save_data.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/gfx/gfx_components.h"
#include "engine/gfx/graphic.h"
#include "framework/account/account_components.h"
#include "framework/account/login_data.h"
#include "framework/account/login_manager.h"
#include "framework/account/protected_store.h"
#include "support/screen_driver.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The three gold values tell the copies apart: 4320 is in the backup, 4321 in the record, and 4322
// is what the player earns after the damaged start.
constexpr int kProgress = 4321;  // the gold of the player's record before the damage

// Fetched anew at each call, because Stop() resets the SaveData instance between starts; a
// reference kept across a restart must not be used.
PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }

// Binary and truncating, so the file holds exactly the given bytes and nothing of a longer earlier
// content.
void WriteFile(const fs::path& p, std::string_view text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// What a case finds in the folder and what it checks after the start.
struct Folder {
  fs::path data;     // the persistent data folder
  fs::path outside;  // a folder beside it, which no start may write into
  // Stays 0 until a test copies the id from LoginData after a start. record() and backup() build
  // their names from it, so they point at the player's files only after that.
  int userId = 0;
  fs::path prefs() const { return data / "prefs.json"; }
  fs::path save() const { return data / "Save"; }
  fs::path record() const { return save() / PlayerDataHelper::FileName(userId); }
  // The suffix is appended to the whole record name and does not replace its extension.
  fs::path backup() const { return fs::path(record().string() + ".bak"); }

  // Rewrites one entry of the preference file as raw JSON.
  void SetPrefsEntry(const std::string& key, const std::string& entry) const {
    // The whole document is parsed and dumped again, so the file stays valid JSON and just the one
    // entry is odd. An entry wraps its value in its type: {"int": -7} under UserIdRecord is well
    // formed but holds a bad id.
    nlohmann::json doc = nlohmann::json::parse(qo_test::TempFolder::Read(prefs()));
    doc["values"][key] = nlohmann::json::parse(entry);
    WriteFile(prefs(), doc.dump());
  }
  // The file must go first, since a folder cannot be created over it; a missing file is no error.
  // The nested folder keeps the new one from being empty, so a plain remove of it fails, and the
  // checks can recognise it after it was moved aside.
  static void ReplaceWithFolder(const fs::path& p) {
    fs::remove(p);
    fs::create_directories(p / "inside");
  }
};

struct DamageCase {
  const char* name;
  // Runs while no engine is alive, between the start that made the progress and the one under
  // test.
  std::function<void(const Folder&)> damage;
  // Expectations after the start.
  bool keepsId = true;
  // When this or keepsId is false, the final undamaged start is skipped too, as there is no known
  // player to expect.
  bool keepsRecord = true;
  int gold = kProgress;  // the record's gold after the start (a backup is one save older)
  // Runs after the new progress was saved and while the fault is still in place, so anything it
  // writes meets the same failing disk.
  std::function<void(const Folder&)> check = nullptr;
  // Injected while the damaged start runs (full disk, read-only folder).
  std::function<int(engine::FileStep, const fs::path&, const Folder&)> fault = nullptr;
  bool entered = true;
  bool saveAfterwards = true;  // whether a save made after entering reaches the disk
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it a
// case would show as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedSaveFolder : public ::testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    folder_.data = temp_ / "data";
    folder_.outside = temp_ / "outside";
    // Only the outside folder is made here. The data folder is left missing, so a first start or a
    // first lock has to cope with that.
    fs::create_directories(folder_.outside);
    engine::Application::SetPersistentDataPath(folder_.data.string());
  }
  void TearDown() override {
    // An ASSERT that fails leaves the test body early with the fault still installed, so it is
    // lifted here before the engine shuts down and before another test runs.
    engine::SetFileFaultForTesting(nullptr);
    Stop();
    engine::Application::SetPersistentDataPath("");
  }

  // One start of the game, as far as the hall.
  bool Start() {
    // Lets a test call Start() repeatedly: each call tears down the previous run and reads its
    // state from the files again.
    Stop();
    eng_.emplace();
    engine::RegisterGfxComponents();
    ScreenDriver(*eng_).SetScreenSize(1080, 1920);
    RegisterAccountComponents();
    LoginManager::SetAutoLogin(true);
    startup_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    StartOutcome::Watch(*startup_);
    // Gives the start at most 600 frames and leaves early on either result, so a start that fails
    // truthfully does not use up the whole budget.
    for (int i = 0; i < 600 && !startup_->entered() && StartOutcome::state() != StartOutcome::State::Failed; ++i)
      eng_->StepFrames(1);
    return startup_->entered();
  }
  void Stop() {
    // The outcome watches the GameManager, which lives in the engine, so it is reset before the
    // engine goes.
    StartOutcome::Reset();
    if (!eng_) return;
    Contexts::sharedInstance().Reset();
    eng_.reset();
    // Without this the next start could find the old record in memory, and the damage on disk
    // would go unnoticed.
    SaveData::ResetInstance();
    ResetConfigState();
  }

  qo_test::TempFolder temp_;
  Folder folder_;
  std::optional<engine::Engine> eng_;
  // Set by Start() and not owned by the fixture. Stop() destroys the engine it belongs to, so it
  // may be used only until then.
  GameManager* startup_ = nullptr;
};

TEST_P(DamagedSaveFolder, ProgressSurvivesAndTheOutcomeIsTrue) {
  const DamageCase& c = GetParam();
  // A player with progress, saved twice so that the record has a backup.
  ASSERT_TRUE(Start());
  folder_.userId = LoginData::Instance().GetUserId();
  ASSERT_GT(folder_.userId, 0);
  // The first save writes 4320; the second writes 4321 and leaves the 4320 copy as the backup. A
  // case that must fall back to the backup therefore expects kProgress - 1.
  Save().AgesGold(kProgress - 1);
  ASSERT_TRUE(Save().SaveData());
  Save().AgesGold(kProgress);
  ASSERT_TRUE(Save().SaveData());
  ASSERT_TRUE(fs::is_regular_file(folder_.backup()));
  // The game is shut down before the damage, so that it cannot write over it.
  Stop();

  c.damage(folder_);
  const std::string sentinel = "outside the save folder";
  // Written after the damage, which may already have planted links to this name; a link can be
  // made before its target exists. From here on, a write through such a link changes the text.
  WriteFile(folder_.outside / "target", sentinel);
  if (c.fault) {
    const Folder f = folder_;
    // Adapts the engine's two-argument hook to the case's three-argument one. The folder and the
    // function are captured by value, so the hook depends on no local of this test.
    engine::SetFileFaultForTesting([f, fault = c.fault](engine::FileStep step, const fs::path& p) {
      return fault(step, p, f);
    });
  }
  engine::LogCapture log;
  const bool entered = Start();
  EXPECT_EQ(entered, c.entered);
  // Checked apart from the return value of Start(), because the exit status is built from this
  // state and the two must agree.
  EXPECT_EQ(StartOutcome::state() == StartOutcome::State::Entered, c.entered);
  if (c.keepsId) EXPECT_EQ(LoginData::Instance().GetUserId(), folder_.userId);
  if (c.keepsRecord) {
    ASSERT_TRUE(Save().HasPlayerData());
    EXPECT_EQ(Save().AgesGold(), c.gold);
  }
  if (entered) {
    // Progress made now is written, or the failure is known.
    Save().AgesGold(kProgress + 1);
    // The change must first count as unsaved; otherwise the IsSaved() check after the save could
    // pass without anything having been written.
    EXPECT_FALSE(Save().IsSaved());
    EXPECT_EQ(Save().SaveData(), c.saveAfterwards);
    EXPECT_EQ(Save().IsSaved(), c.saveAfterwards);
    EXPECT_EQ(Save().SaveFailed(), !c.saveAfterwards) << "the exit status reports a failed write";
  }
  // Comes before the fault is lifted, because some checks save again and must do so under the
  // case's conditions.
  if (c.check) c.check(folder_);
  engine::SetFileFaultForTesting(nullptr);

  // Nothing outside the folder was written.
  EXPECT_EQ(qo_test::TempFolder::Read(folder_.outside / "target"), sentinel);
  int outsideEntries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder_.outside)) ++outsideEntries;
  // The sentinel alone would miss a new file created beside it, so the entries are counted as
  // well.
  EXPECT_EQ(outsideEntries, 1);

  // The next start, undamaged, still has the player.
  if (c.keepsId && c.keepsRecord) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(LoginData::Instance().GetUserId(), folder_.userId);
    // 4322 if the save after the damaged start reached the disk, otherwise still 4321. This relies
    // on the cases with failing writes leaving the record itself readable; one that fell back to
    // the backup and could not save would end at 4320.
    EXPECT_EQ(Save().AgesGold(), c.entered && c.saveAfterwards ? kProgress + 1 : kProgress);
  }
}

// Matches direct children of the save folder only. The preference file lies one level up, gets 0,
// and 0 means the step goes ahead.
int UnderSave(const fs::path& p, const Folder& f, int error) {
  return p.parent_path() == f.save() ? error : 0;
}

// Leaves a symbolic link to a file outside the folder at `at`.
void PlantLink(const Folder& f, const fs::path& at) { fs::create_symlink(f.outside / "target", at); }

// Cases are filled in by position, in the order of the DamageCase fields: id kept, record kept,
// gold, check, fault, entered, saved afterwards. Fields left out keep their defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSaveFolder,
    ::testing::Values(
        DamageCase{"a bad entry beside the id",
                   [](const Folder& f) { f.SetPrefsEntry("MusicSetting", R"({"int": "loud"})"); }},
        DamageCase{"an id of the wrong type",
                   [](const Folder& f) { f.SetPrefsEntry("UserIdRecord", R"({"string": "12"})"); }},
        DamageCase{"an id beyond 32 bits",
                   [](const Folder& f) { f.SetPrefsEntry("UserIdRecord", R"({"int": 99999999999})"); }},
        DamageCase{"a negative id", [](const Folder& f) { f.SetPrefsEntry("UserIdRecord", R"({"int": -7})"); }},
        DamageCase{"a flipped digit in the id",
                   [](const Folder& f) {
                     // Flipping the lowest bit gives a neighbouring id, such as 12 for 13. It is a
                     // well-formed integer, so neither its type nor its range shows the damage.
                     f.SetPrefsEntry("UserIdRecord", "{\"int\": " + std::to_string(f.userId ^ 1) + "}");
                   },
                   true, true, kProgress,
                   [](const Folder& f) {
                     EXPECT_FALSE(fs::exists(f.save() / PlayerDataHelper::FileName(f.userId ^ 1)))
                         << "no new player under the damaged id";
                   }},
        DamageCase{"the record and its backup truncated",
                   [](const Folder& f) {
                     // The two lengths differ so that the check can tell which copy ended up under
                     // which kept name.
                     fs::resize_file(f.record(), 10);
                     fs::resize_file(f.backup(), 7);
                   },
                   true, false, kProgress,
                   [](const Folder& f) {
                     const fs::path file = f.record().string() + ".damaged-1";
                     const fs::path backup = f.backup().string() + ".damaged-1";
                     Save().SaveData();  // a later save leaves both copies alone
                     EXPECT_EQ(fs::file_size(file), 10u);
                     EXPECT_EQ(fs::file_size(backup), 7u);
                     EXPECT_NE(Save().DamagedRecord().find(file.string()), std::string::npos) << Save().DamagedRecord();
                     EXPECT_NE(Save().DamagedRecord().find(backup.string()), std::string::npos);
                   }},
        DamageCase{"a float of 1e300", [](const Folder& f) { f.SetPrefsEntry("Time", R"({"float": 1e300})"); },
                   true, true, kProgress,
                   [](const Folder& f) {
                     // 1e300 is beyond the range of a float, which ends near 3.4e38. An infinity
                     // would be written by the JSON library as null, so the word must not appear
                     // in the file.
                     EXPECT_EQ(qo_test::TempFolder::Read(f.prefs()).find("null"), std::string::npos);
                   }},
        DamageCase{"a folder in place of the preferences",
                   [](const Folder& f) { Folder::ReplaceWithFolder(f.prefs()); }, true, true, kProgress,
                   [](const Folder& f) { EXPECT_TRUE(fs::is_directory(f.data / "prefs.json.damaged-1")); }},
        DamageCase{"a folder in place of the record",
                   [](const Folder& f) { Folder::ReplaceWithFolder(f.record()); }, true, true, kProgress - 1,
                   [](const Folder& f) {
                     // The next save must be able to put a regular file back under the record's
                     // name, while the folder stays whole under its new one.
                     Save().SaveData();
                     EXPECT_TRUE(fs::is_regular_file(f.record()));
                     EXPECT_TRUE(fs::is_directory(fs::path(f.record().string() + ".damaged-1") / "inside"));
                   }},
        DamageCase{"a folder in place of the backup", [](const Folder& f) { Folder::ReplaceWithFolder(f.backup()); }},
        DamageCase{"a folder in place of the record and no backup",
                   [](const Folder& f) {
                     Folder::ReplaceWithFolder(f.record());
                     fs::remove(f.backup());
                   },
                   true, false, kProgress,
                   [](const Folder& f) {
                     EXPECT_TRUE(fs::is_directory(fs::path(f.record().string() + ".damaged-1") / "inside"))
                         << "the unreadable entry is kept";
                   }},
        DamageCase{"a folder in place of the credentials",
                   [](const Folder& f) { Folder::ReplaceWithFolder(f.save() / ProtectedStore::kDataFile); }, true,
                   true, kProgress,
                   [](const Folder& f) {
                     EXPECT_EQ(LoginData::Instance().GetPassword(), "");
                     EXPECT_TRUE(fs::is_directory(f.save() / (std::string(ProtectedStore::kDataFile) + ".damaged-1")));
                   }},
        DamageCase{"a folder in place of the credential key",
                   [](const Folder& f) {
                     // Stores a password first, so that credentials exist whose key is then lost.
                     // They can no longer be read, and the login must go on with an empty
                     // password.
                     ProtectedStore(f.save()).Set("PasswordRecord", "pw");
                     Folder::ReplaceWithFolder(f.save() / ProtectedStore::kKeyFile);
                   },
                   true, true, kProgress,
                   [](const Folder& f) {
                     EXPECT_EQ(LoginData::Instance().GetPassword(), "");
                     EXPECT_TRUE(fs::is_directory(f.save() / (std::string(ProtectedStore::kKeyFile) + ".damaged-1")));
                   }},
        DamageCase{"links planted at temporary names",
                   [](const Folder& f) {
                     // A writer that opened one of these temporary names and followed the link
                     // would overwrite the outside target, which the sentinel check would show.
                     for (const fs::path& p : {fs::path(f.record().string() + ".tmp"),
                                               fs::path(f.backup().string() + ".tmp"),
                                               fs::path(f.prefs().string() + ".tmp"),
                                               f.save() / (std::string(ProtectedStore::kDataFile) + ".tmp")})
                       PlantLink(f, p);
                   },
                   true, true, kProgress,
                   [](const Folder& f) {
                     EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.record())));
                     EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.backup())));
                   }},
        DamageCase{"a link in place of the record",
                   [](const Folder& f) {
                     // A link cannot be created over an existing name. The start must not take the
                     // link's target for the record, so the gold comes from the backup: 4320.
                     fs::remove(f.record());
                     PlantLink(f, f.record());
                   },
                   true, true, kProgress - 1,
                   [](const Folder& f) {
                     // symlink_status looks at the entry itself; a plain is_regular_file on the
                     // path would follow the link and accept its target.
                     Save().SaveData(); EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.record()))); }},
        DamageCase{"a read-only save folder with a plain password",
                   [](const Folder& f) { f.SetPrefsEntry("PasswordRecord", R"({"string": "plain-pw"})"); }, true,
                   true, kProgress,
                   [](const Folder& f) {
                     EXPECT_EQ(LoginData::Instance().GetPassword(), "plain-pw");
                     EXPECT_TRUE(engine::Prefs::HasKey("PasswordRecord")) << "kept until its protected copy exists";
                     // Succeeds despite the fault, because the preference file is not inside the
                     // save folder. The password must still be in it, or its only copy would be
                     // lost.
                     engine::Prefs::Save();
                     EXPECT_NE(qo_test::TempFolder::Read(f.prefs()).find("plain-pw"), std::string::npos);
                   },
                   [](engine::FileStep, const fs::path& p, const Folder& f) { return UnderSave(p, f, EROFS); }, true,
                   false},
        DamageCase{"a full disk",
                   [](const Folder&) {}, true, true, kProgress, nullptr,
                   [](engine::FileStep step, const fs::path&, const Folder&) {
                     // Only the write step fails; the other steps go ahead, so the existing record
                     // can still be loaded and the hall reached.
                     return step == engine::FileStep::Write ? ENOSPC : 0;
                   },
                   true, false},
        DamageCase{"a full disk and the id record lost",
                   [](const Folder& f) { fs::remove(f.prefs()); }, true, true, kProgress, nullptr,
                   [](engine::FileStep step, const fs::path&, const Folder&) {
                     // With the preference file gone and writes failing, the id must be recovered
                     // and used although it cannot be stored again.
                     return step == engine::FileStep::Write ? ENOSPC : 0;
                   },
                   true, false}),
    [](const auto& info) {
      std::string name;
      // GoogleTest allows no spaces in these names, so "a full disk" becomes "afulldisk"; names
      // must stay unique after this. The cast is needed because isalnum is undefined for negative
      // char values.
      for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

// A first start that cannot write the new player's record does not pass for entering.
TEST_F(DamagedSaveFolder, AFirstStartOnAFullDiskFailsTruthfully) {
  // Installed before any start, unlike in the full disk case above, where a record already existed
  // to enter with.
  engine::SetFileFaultForTesting([](engine::FileStep step, const fs::path&) {
    return step == engine::FileStep::Write ? ENOSPC : 0;
  });
  EXPECT_FALSE(Start());
  EXPECT_EQ(StartOutcome::state(), StartOutcome::State::Failed);
  EXPECT_NE(StartOutcome::reason().find("could not be saved"), std::string::npos) << StartOutcome::reason();
  EXPECT_FALSE(Save().IsSaved());
}

// Two instances on one folder: the second one cannot take the lock while the first lives.
TEST_F(DamagedSaveFolder, OneFolderTakesOneInstance) {
  std::string error;
  auto first = engine::FolderLock::Acquire(folder_.data, &error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(engine::FolderLock::Acquire(folder_.data, &error));
  EXPECT_NE(error.find("another instance"), std::string::npos) << error;
  // Gives up the lock, after which the same folder can be taken again within the same process.
  first.reset();
  EXPECT_TRUE(engine::FolderLock::Acquire(folder_.data, &error)) << "released with its holder";
}

// Neither copy of the record reads: the player is told once, on the loading cover, and the
// cover then goes.
TEST_F(DamagedSaveFolder, ThePlayerIsToldOnceWhereTheUnreadableCopiesAre) {
  ASSERT_TRUE(Start());
  folder_.userId = LoginData::Instance().GetUserId();
  // Two saves make sure that a backup exists to be truncated along with the record.
  ASSERT_TRUE(Save().SaveData());
  ASSERT_TRUE(Save().SaveData());
  Stop();
  fs::resize_file(folder_.record(), 10);
  fs::resize_file(folder_.backup(), 7);
  ASSERT_TRUE(Start());
  // Returns an empty string when the object is missing, inactive or has no text, so empty means
  // that nothing is shown. The object is looked up at each call, since the cover comes and goes.
  auto message = [] {
    engine::GameObject* text = engine::GameObject::Find("UIRoot/Up/Loading/Message");
    auto* label = text && text->activeInHierarchy() ? text->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : std::string();
  };
  std::string shown;
  // Start() returns as soon as the hall is entered, so the message gets up to 60 more frames to
  // appear. The later loop allows 600 for it to go.
  for (int i = 0; i < 60 && shown.empty(); ++i) {
    eng_->StepFrames(1);
    shown = message();
  }
  EXPECT_NE(shown.find("could not be read"), std::string::npos) << shown;
  EXPECT_NE(shown.find(folder_.record().string() + ".damaged-1"), std::string::npos) << shown;
  EXPECT_NE(shown.find(folder_.backup().string() + ".damaged-1"), std::string::npos) << shown;
  for (int i = 0; i < 60 * 10 && !message().empty(); ++i) eng_->StepFrames(1);
  EXPECT_EQ(message(), "") << "the cover goes after a few seconds";
}

// Temporary files a killed writer left are deleted when the next instance takes the folder;
// links of their names go without their targets, other names stay.
TEST_F(DamagedSaveFolder, TakingTheFolderDeletesStaleTemporaryFiles) {
  // No game is started in this test, so the save folder has to be made by hand.
  fs::create_directories(folder_.save());
  WriteFile(folder_.outside / "target", "kept");
  // A stale name ends in ".tmp-" and exactly 16 lowercase hex digits. The kept names each miss
  // that by one trait: too short, upper case, or 17 digits. Both the data folder and the save
  // folder are covered.
  const fs::path stale[] = {folder_.prefs().string() + ".tmp-0123456789abcdef",
                            folder_.record().string() + ".bak.tmp-fedcba9876543210"};
  const fs::path kept[] = {folder_.data / "notes.tmp-1", folder_.save() / "x.tmp-0123456789ABCDEF",
                           folder_.save() / "x.tmp-0123456789abcdef0"};
  for (const fs::path& p : stale) WriteFile(p, "left by a kill");
  for (const fs::path& p : kept) WriteFile(p, "not ours");
  const fs::path link = folder_.save() / "y.rd.tmp-00000000000000aa";
  fs::create_symlink(folder_.outside / "target", link);
  std::string error;
  // The clean-up is part of taking the lock, so its effects can be checked right after this call.
  auto lock = engine::FolderLock::Acquire(folder_.data, &error);
  ASSERT_TRUE(lock) << error;
  for (const fs::path& p : stale) EXPECT_FALSE(engine::IsPresent(p)) << p;
  for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_FALSE(engine::IsPresent(link));
  // The text is unchanged and still there, so deleting the link did not reach through to the file
  // it named.
  EXPECT_EQ(qo_test::TempFolder::Read(folder_.outside / "target"), "kept");
}

}  // namespace
