#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using qo_test::TempFolder;

TEST(Prefs, ValuesSurviveSaveAndReload) {
  TempFolder dir;
  const fs::path file = dir / "prefs.json";
  {
    PreferenceStore store(file);
    store.SetInt("MusicSetting", 1);
    store.SetInt("Negative", -42);
    store.SetFloat("ControllerSense", 0.25f);
    store.SetFloat("Tiny", 1e-30f);
    store.SetFloat("Third", 1.0f / 3.0f);
    store.SetString("Setting.Language", "English");
    store.SetString("Unicode", "简体中文 \"quoted\"\n");
    EXPECT_FALSE(fs::exists(file)) << "nothing is written before Save";
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty());
  }
  PreferenceStore again(file);
  EXPECT_EQ(again.GetInt("MusicSetting"), 1);
  EXPECT_EQ(again.GetInt("Negative"), -42);
  EXPECT_EQ(again.GetFloat("ControllerSense"), 0.25f);
  EXPECT_EQ(again.GetFloat("Tiny"), 1e-30f);
  EXPECT_EQ(again.GetFloat("Third"), 1.0f / 3.0f);
  EXPECT_EQ(again.GetString("Setting.Language"), "English");
  EXPECT_EQ(again.GetString("Unicode"), "简体中文 \"quoted\"\n");
}

TEST(Prefs, TypesDefaultsAndDeletion) {
  TempFolder dir;
  const fs::path file = dir / "prefs.json";
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("Time"));
  EXPECT_EQ(store.GetInt("Time", 7), 7);
  EXPECT_EQ(store.GetString("Time", "none"), "none");

  store.SetFloat("Time", 3.5f);
  EXPECT_TRUE(store.HasKey("Time"));
  // A value of another type reads as the default.
  EXPECT_EQ(store.GetInt("Time", 7), 7);
  EXPECT_EQ(store.GetString("Time", "none"), "none");
  EXPECT_EQ(store.GetFloat("Time", 0), 3.5f);
  store.SetInt("Time", 2);  // replaces the float
  EXPECT_EQ(store.GetFloat("Time", -1), -1);
  EXPECT_EQ(store.GetInt("Time"), 2);

  store.SetInt("Keep", 1);
  store.DeleteKey("Time");
  store.DeleteKey("NeverThere");
  EXPECT_FALSE(store.HasKey("Time"));
  ASSERT_TRUE(store.Save());
  {
    PreferenceStore reread(file);
    EXPECT_FALSE(reread.HasKey("Time"));
    EXPECT_TRUE(reread.HasKey("Keep"));
  }
  store.DeleteAll();
  ASSERT_TRUE(store.Save());
  PreferenceStore reread(file);
  EXPECT_FALSE(reread.HasKey("Keep"));
}

TEST(Prefs, NonFiniteFloatsAreRefused) {
  TempFolder dir;
  PreferenceStore store(dir / "prefs.json");
  engine::LogCapture log;
  store.SetFloat("Sense", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("Sense", std::numeric_limits<float>::infinity());
  EXPECT_FALSE(store.HasKey("Sense"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Sense"));
}

TEST(Prefs, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
  const char* damaged[] = {
      "{\"version\": 1, \"values\": {\"a\": {\"int\": 1}",     // cut short
      "not json at all",                                       //
      "[1, 2, 3]",                                             // no values object
      "{\"version\": 1, \"values\": {\"a\": 5}}",              // entry without a type
      "{\"version\": 1, \"values\": {\"a\": {\"int\": 1.5}}}",  // wrong value type
      "{\"version\": 1, \"values\": {\"a\": {\"int\": 99999999999}}}",
      "{\"version\": 1, \"values\": {\"a\": {\"int\": 1, \"float\": 2}}}",
      "{\"version\": 1, \"values\": {\"a\": {\"bool\": true}}}",
      "\xff\xfe\x00garbage",
  };
  for (const char* text : damaged) {
    TempFolder dir;
    const fs::path file = dir.Write("prefs.json", text);
    engine::LogCapture log;
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a")) << text;
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Preferences file")) << text;
    EXPECT_FALSE(fs::exists(file)) << text;
    const fs::path aside = dir / "prefs.json.damaged-1";
    ASSERT_TRUE(fs::exists(aside)) << text;
    EXPECT_EQ(TempFolder::Read(aside), text);

    // The store works on: a new file replaces the damaged one.
    store.SetInt("a", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("a"), 3);
  }
}

TEST(Prefs, SecondDamagedFileDoesNotOverwriteTheFirst) {
  TempFolder dir;
  dir.Write("prefs.json", "first");
  { PreferenceStore(dir / "prefs.json").HasKey("x"); }
  dir.Write("prefs.json", "second");
  { PreferenceStore(dir / "prefs.json").HasKey("x"); }
  EXPECT_EQ(TempFolder::Read(dir / "prefs.json.damaged-1"), "first");
  EXPECT_EQ(TempFolder::Read(dir / "prefs.json.damaged-2"), "second");
}

TEST(Prefs, SaveIsAtomicAndCreatesTheFolder) {
  TempFolder dir;
  const fs::path file = dir / "nested" / "deeper" / "prefs.json";
  PreferenceStore store(file);
  store.SetString("k", "v");
  ASSERT_TRUE(store.Save());
  store.SetString("k", "w");
  ASSERT_TRUE(store.Save());
  int entries = 0;
  for (auto& e : fs::directory_iterator(file.parent_path())) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "prefs.json") << "no temporary file is left behind";
  }
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(PreferenceStore(file).GetString("k"), "w");
}

TEST(Prefs, FailedSaveIsReportedAndKeepsTheChanges) {
  TempFolder dir;
  dir.Write("blocker", "a file where the folder should be");
  PreferenceStore store(dir / "blocker" / "prefs.json");
  store.SetInt("k", 1);
  engine::LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Preferences could not be saved"));
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.GetInt("k"), 1);
}

TEST(Prefs, UnsavedChangesAreWrittenWhenTheStoreCloses) {
  TempFolder dir;
  { PreferenceStore(dir / "prefs.json").SetInt("AutoRefreshTime", 14400); }
  EXPECT_EQ(PreferenceStore(dir / "prefs.json").GetInt("AutoRefreshTime"), 14400);
}

TEST(Prefs, EngineStoreLivesInThePersistentDataFolder) {
  TempFolder dir;
  engine::Application::SetPersistentDataPath(dir.path().string());
  {
    engine::Engine eng;
    engine::Prefs::SetInt("FirstOpenInfinite", 1);
    EXPECT_EQ(engine::Prefs::Store().path(), dir / "prefs.json");
    EXPECT_TRUE(engine::Prefs::Save());
  }
  {
    engine::Engine eng;
    EXPECT_EQ(engine::Prefs::GetInt("FirstOpenInfinite"), 1);
  }
  engine::Application::SetPersistentDataPath("");
}

}  // namespace
