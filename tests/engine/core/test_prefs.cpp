/*
 * Exercises a store of typed values kept in a JSON file, with a temporary folder for each test.
 * Changes stay in memory until Save or until the store closes, so the tests open a second store on
 * the same path to see what really reached the disk. A file that cannot be used as a whole is
 * moved aside and the store starts empty, while a single bad entry costs only itself. The last
 * test reaches the same store through the engine's static Prefs.
 */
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
    // The block closes this store before the next one opens, so the values below can only come
    // from the file.
    PreferenceStore store(file);
    store.SetInt("MusicSetting", 1);
    store.SetInt("Negative", -42);
    store.SetFloat("ControllerSense", 0.25f);
    store.SetFloat("Tiny", 1e-30f);
    // One third has no exact decimal form; the exact comparison after reloading shows that enough
    // digits are written to restore the same float.
    store.SetFloat("Third", 1.0f / 3.0f);
    store.SetString("Setting.Language", "English");
    // Multi-byte characters, quotes and a newline check both encoding and escaping.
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
  // A key holds one value of one type, so setting an int removes the float and GetFloat falls back
  // to its default.
  store.SetInt("Time", 2);  // replaces the float
  EXPECT_EQ(store.GetFloat("Time", -1), -1);
  EXPECT_EQ(store.GetInt("Time"), 2);

  store.SetInt("Keep", 1);
  store.DeleteKey("Time");
  // Deleting a key that does not exist is allowed and changes nothing.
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
  // JSON has no form for NaN or infinity, so SetFloat turns them away with an error that names the
  // key, and the key is not created.
  store.SetFloat("Sense", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("Sense", std::numeric_limits<float>::infinity());
  EXPECT_FALSE(store.HasKey("Sense"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Sense"));
}

TEST(Prefs, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
  const char* damaged[] = {
      "{\"version\": 1, \"values\": {\"a\": {\"int\": 1}",  // cut short
      "not json at all",                                    //
      "[1, 2, 3]",                                          // no values object
      "{\"version\": 1, \"values\": 7}",                    //
      "\xff\xfe\x00garbage",
  };
  for (const char* text : damaged) {
    TempFolder dir;
    const fs::path file = dir.Write("prefs.json", text);
    // Begins before the store exists, so nothing logged while the file loads is missed.
    engine::LogCapture log;
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a")) << text;
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Preferences file")) << text;
    // The damaged file is moved, not copied, which leaves the path free for the next Save.
    EXPECT_FALSE(fs::exists(file)) << text;
    const fs::path aside = dir / "prefs.json.damaged-1";
    ASSERT_TRUE(fs::exists(aside)) << text;
    // The contents stay as they were, so they can still be recovered by hand.
    EXPECT_EQ(TempFolder::Read(aside), text);

    // The store works on: a new file replaces the damaged one.
    store.SetInt("a", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("a"), 3);
  }
}

// One malformed entry is dropped alone (logged with its key); the file and every other entry
// stay, so the player's id and settings survive.
TEST(Prefs, AMalformedEntryIsDroppedAlone) {
  // The large integers do not fit an int. 18446744073709551615 is 2^64 - 1, which would turn into
  // -1 if it were narrowed without a range check. 1e300 and -1e39 lie beyond the float limit of
  // about 3.4e38. The rest have the wrong JSON type, an unknown type name, two types at once, or
  // no type at all.
  const char* entries[] = {
      R"({"int": 1.5})",           R"({"int": 99999999999})",  R"({"int": -99999999999})",
      R"({"int": 18446744073709551615})", R"({"int": "12"})", R"({"float": 1e300})",
      R"({"float": -1e39})",       R"({"float": "0.5"})",      R"({"string": 5})",
      R"({"bool": true})",         R"({"int": 1, "float": 2})", R"(5)",
      R"({})",                     R"(null)",
  };
  for (const char* entry : entries) {
    TempFolder dir;
    // The bad entry sits between good ones, so the entries after it show that loading carries on.
    const std::string text = std::string(R"({"version": 1, "values": {"UserIdRecord": {"int": 4242}, "Bad": )") +
                             entry + R"(, "Volume": {"float": 0.5}, "Name": {"string": "x"}}})";
    const fs::path file = dir.Write("prefs.json", text);
    engine::LogCapture log;
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("Bad")) << entry;
    EXPECT_EQ(store.GetInt("UserIdRecord"), 4242) << entry;
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f) << entry;
    EXPECT_EQ(store.GetString("Name"), "x") << entry;
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "\"Bad\"")) << entry;
    EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged-1")) << entry;
    EXPECT_EQ(TempFolder::Read(file), text) << "reading changes no file";
  }
}

TEST(Prefs, FloatLimitsLoadAndNoNullIsEverWritten) {
  TempFolder dir;
  const fs::path file = dir / "prefs.json";
  {
    PreferenceStore store(file);
    // The largest, lowest and smallest positive floats are the edges of what must load, so a range
    // check may not reject the limits themselves.
    store.SetFloat("Max", std::numeric_limits<float>::max());
    store.SetFloat("Lowest", std::numeric_limits<float>::lowest());
    store.SetFloat("Denormal", std::numeric_limits<float>::denorm_min());
    store.SetFloat("Nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store.Save());
  }
  const std::string text = TempFolder::Read(file);
  // A NaN that slipped through could be written as null, which would load as a malformed entry.
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  PreferenceStore again(file);
  EXPECT_EQ(again.GetFloat("Max"), std::numeric_limits<float>::max());
  EXPECT_EQ(again.GetFloat("Lowest"), std::numeric_limits<float>::lowest());
  EXPECT_EQ(again.GetFloat("Denormal"), std::numeric_limits<float>::denorm_min());
  EXPECT_FALSE(again.HasKey("Nan"));
}

// Anything but a regular file at the path is unreadable: moved aside, the store starts empty.
TEST(Prefs, AFolderOrLinkInPlaceOfTheFileIsMovedAside) {
  for (const char* kind : {"folder", "link", "too large"}) {
    TempFolder dir;
    const fs::path file = dir / "prefs.json";
    if (std::string(kind) == "folder") {
      fs::create_directories(file / "inner");
    } else if (std::string(kind) == "link") {
      dir.Write("elsewhere.json", R"({"version": 1, "values": {"a": {"int": 1}}})");
      fs::create_symlink(dir / "elsewhere.json", file);
    } else {
      dir.Write("prefs.json", R"({"version": 1, "values": {"a": {"int": 1}}})");
      // Eight bytes is less than the JSON just written, so an otherwise valid file counts as too
      // large.
      engine::SetMaxFileBytes(8);
    }
    engine::LogCapture log;
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a")) << kind;
    // The limit is global, so it is reset before the reads below, which would otherwise fail as
    // well.
    engine::SetMaxFileBytes(0);
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "cannot be read")) << kind;
    // symlink_status looks at the moved entry itself, whereas a plain exists would follow a link
    // to its target.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "prefs.json.damaged-1"))) << kind;
    store.SetInt("a", 2);
    ASSERT_TRUE(store.Save()) << kind;
    EXPECT_EQ(PreferenceStore(file).GetInt("a"), 2) << kind;
    // Save has to replace the path and not write through the link; otherwise the target would now
    // hold 2.
    if (std::string(kind) == "link")
      EXPECT_EQ(PreferenceStore(dir / "elsewhere.json").GetInt("a"), 1) << "the link's target is untouched";
  }
}

TEST(Prefs, SecondDamagedFileDoesNotOverwriteTheFirst) {
  TempFolder dir;
  dir.Write("prefs.json", "first");
  { PreferenceStore(dir / "prefs.json").HasKey("x"); }
  dir.Write("prefs.json", "second");
  { PreferenceStore(dir / "prefs.json").HasKey("x"); }
  // The first file keeps suffix 1 and the second takes the next free number, so no earlier copy is
  // lost.
  EXPECT_EQ(TempFolder::Read(dir / "prefs.json.damaged-1"), "first");
  EXPECT_EQ(TempFolder::Read(dir / "prefs.json.damaged-2"), "second");
}

TEST(Prefs, SaveIsAtomicAndCreatesTheFolder) {
  TempFolder dir;
  // Neither parent folder exists yet, so Save has to create both levels.
  const fs::path file = dir / "nested" / "deeper" / "prefs.json";
  PreferenceStore store(file);
  store.SetString("k", "v");
  ASSERT_TRUE(store.Save());
  // The second save replaces an existing file, a different case from creating it.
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
  // A regular file where the parent folder belongs makes creating the folder fail, whatever rights
  // the user running the test has.
  dir.Write("blocker", "a file where the folder should be");
  PreferenceStore store(dir / "blocker" / "prefs.json");
  store.SetInt("k", 1);
  engine::LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Preferences could not be saved"));
  // The store stays dirty after a failure, so the change still counts as unsaved and a later Save
  // can try again.
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.GetInt("k"), 1);
}

TEST(Prefs, UnsavedChangesAreWrittenWhenTheStoreCloses) {
  TempFolder dir;
  { PreferenceStore(dir / "prefs.json").SetInt("AutoRefreshTime", 14400); }
  // The first store was a temporary with no call to Save, so its destructor at the end of that
  // statement did the writing.
  EXPECT_EQ(PreferenceStore(dir / "prefs.json").GetInt("AutoRefreshTime"), 14400);
}

TEST(Prefs, EngineStoreLivesInThePersistentDataFolder) {
  TempFolder dir;
  // Set before the engine exists, so the store's path is taken from this folder.
  engine::Application::SetPersistentDataPath(dir.path().string());
  {
    engine::Engine eng;
    engine::Prefs::SetInt("FirstOpenInfinite", 1);
    EXPECT_EQ(engine::Prefs::Store().path(), dir / "prefs.json");
    EXPECT_TRUE(engine::Prefs::Save());
  }
  {
    // A second engine has to load the value from disk, which shows that it did not merely survive
    // in static state.
    engine::Engine eng;
    EXPECT_EQ(engine::Prefs::GetInt("FirstOpenInfinite"), 1);
  }
  // The path is static and would otherwise carry over into later tests, pointing at this test's
  // temporary folder.
  engine::Application::SetPersistentDataPath("");
}

}  // namespace
