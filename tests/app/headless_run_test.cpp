// End-to-end runs of the game binary without a window.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "support/game_run.h"

namespace fs = std::filesystem;

namespace {

using qo_test::GameRun;
using qo_test::RunGame;

// The {"save": ...} line of a run's output.
nlohmann::json SaveLine(const std::string& out) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("{\"save\"", 0) == 0) return nlohmann::json::parse(line, nullptr, false);
  return nullptr;
}

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qo-headless-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(HeadlessRun, FirstStartCreatesAGuestAndANewPlayer) {
  GameRun r = RunGame("--headless --frames 600 --seed 7 --save-dir " + dir.string());
  ASSERT_EQ(r.status, 0) << r.out;
  nlohmann::json line = SaveLine(r.out);
  ASSERT_TRUE(line.is_object()) << r.out;
  ASSERT_TRUE(line["save"].is_object()) << r.out;
  const auto& save = line["save"];
  for (const char* key : {"nickName", "level", "exp", "agesGold", "catFood", "gamePassed", "minPassTime",
                          "lastInGameDate"})
    EXPECT_TRUE(save.contains(key)) << key;
  const int userId = save["userId"].get<int>();
  EXPECT_GT(userId, 0);
  EXPECT_EQ(line["saved"], true) << "the record printed is the one written";
  EXPECT_TRUE(fs::exists(dir / "Save" / ("SaveData_PlayerData_" + std::to_string(userId) + "_1.rd")));
}

TEST_F(HeadlessRun, NextStartKeepsTheUserIdAndTheRecord) {
  GameRun first = RunGame("--headless --frames 600 --seed 7 --save-dir " + dir.string());
  ASSERT_EQ(first.status, 0) << first.out;
  GameRun second = RunGame("--headless --frames 600 --seed 8 --save-dir " + dir.string());
  ASSERT_EQ(second.status, 0) << second.out;
  nlohmann::json a = SaveLine(first.out), b = SaveLine(second.out);
  ASSERT_TRUE(a.is_object() && b.is_object());
  ASSERT_TRUE(a["save"].is_object() && b["save"].is_object()) << first.out << second.out;
  EXPECT_EQ(a["save"]["userId"], b["save"]["userId"]);
  EXPECT_EQ(a["save"]["nickName"], b["save"]["nickName"]);
  EXPECT_EQ(a["save"]["lastInGameDate"], b["save"]["lastInGameDate"]);
}

// The window back end on SDL's offscreen driver: the widget demo is drawn and written as PNG.
// (SDL's system libraries keep allocations they never free, so leak reports are off here.)
TEST_F(HeadlessRun, ScreenshotOfTheDemoIsAPicture) {
  fs::create_directories(dir);
  const fs::path png = dir / "demo.png";
  GameRun r = RunGame("--demo --frames 5 --screenshot " + png.string() + " --save-dir " + dir.string(),
                      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
  if (r.out.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no SDL video";
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_TRUE(fs::exists(png));
  // A 540x960 frame of text, bars and sprites compresses to far more than a blank one.
  EXPECT_GT(fs::file_size(png), 20000u);
}

// Without --frames the shot waits for the loaded screen: the login screen's title and button, not
// the loading cover (a flat 540x960 frame compresses to about 4 kB).
TEST_F(HeadlessRun, ADefaultScreenshotShowsTheLoadedScreen) {
  fs::create_directories(dir);
  const fs::path png = dir / "start.png";
  GameRun r = RunGame("--screenshot " + png.string() + " --save-dir " + (dir / "save").string(),
                      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
  if (r.out.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no SDL video";
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_TRUE(fs::exists(png));
  EXPECT_GT(fs::file_size(png), 9000u);
  // From its first frames the loading cover carries the game's title.
  const fs::path cover = dir / "cover.png";
  r = RunGame("--frames 3 --screenshot " + cover.string() + " --save-dir " + (dir / "save").string(),
              "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_GT(fs::file_size(cover), 8000u);
}

// The exit status tells whether the run reached the hall with its record written; the reason
// of a failure is one line on standard error.
TEST_F(HeadlessRun, ARunThatNeverReachesTheHallFails) {
  GameRun early = RunGame("--headless --frames 5 --seed 7 --save-dir " + dir.string(), "", true);
  EXPECT_NE(early.status, 0) << early.out;
  EXPECT_NE(early.out.find("quellorbits: the main hall was not reached in 5 frames"), std::string::npos) << early.out;
  EXPECT_EQ(SaveLine(early.out)["saved"], false);

  // A file where the save folder belongs: no record can be written.
  fs::create_directories(dir);
  std::ofstream(dir / "Save") << "not a folder";
  GameRun blocked = RunGame("--headless --frames 600 --seed 7 --save-dir " + dir.string(), "", true);
  EXPECT_NE(blocked.status, 0) << blocked.out;
  EXPECT_NE(blocked.out.find("could not be saved"), std::string::npos) << blocked.out;
  EXPECT_EQ(SaveLine(blocked.out)["saved"], false) << blocked.out;
}

// Neither the record nor its backup reads: the start names the kept copies and fails.
TEST_F(HeadlessRun, BothCopiesUnreadableFailWithTheirNames) {
  GameRun first = RunGame("--headless --frames 600 --seed 7 --save-dir " + dir.string());
  ASSERT_EQ(first.status, 0) << first.out;
  const int userId = SaveLine(first.out)["save"]["userId"].get<int>();
  const fs::path record = dir / "Save" / ("SaveData_PlayerData_" + std::to_string(userId) + "_1.rd");
  fs::copy_file(record, record.string() + ".bak", fs::copy_options::overwrite_existing);
  fs::resize_file(record, 12);
  fs::resize_file(record.string() + ".bak", 12);
  GameRun second = RunGame("--headless --frames 600 --seed 7 --save-dir " + dir.string(), "", true);
  EXPECT_EQ(WEXITSTATUS(second.status), 1) << second.out;
  EXPECT_NE(second.out.find("quellorbits: the saved record"), std::string::npos) << second.out;
  for (const std::string& kept : {record.string() + ".damaged-1", record.string() + ".bak.damaged-1"}) {
    EXPECT_NE(second.out.find(kept), std::string::npos) << kept << "\n" << second.out;
    EXPECT_EQ(fs::file_size(kept), 12u);
  }
}

// A copy of the content with one file damaged: the start that cannot show what the file holds
// fails with one line naming it.
TEST_F(HeadlessRun, DamagedContentThatThePlayerWouldSeeFailsTheRun) {
  struct Case {
    const char* name;
    const char* file;
    std::function<std::string(std::string)> damage;
    const char* reason;
  };
  const Case cases[] = {
      {"a truncated dictionary", "Assets/Resource/Localizations/ChineseSimplified/LocalizationScriptDictionary.xml",
       [](std::string text) { return text.substr(0, text.size() / 2); }, "Can not parse dictionary"},
      {"a reference that leaves the content", "Assets/Resource/Configs/LocalizationData/Configs/FlightDB/Flightillustrated.asset",
       [](std::string text) {
         const std::string from = "Assets/Resource/Configs/LocalizationData/Configs/FlightDB/Flight_103.asset";
         return text.replace(text.find(from), from.size(), "Assets/../../../etc/passwd");
       },
       "invalid asset key"},
      {"a template the tutorial shows that cannot load", "Assets/Resource/UIForm/GuideTalks.prefab",
       [](std::string) { return std::string("{ not a template"); }, "GuideTalks.prefab"},
      {"a sprite key out of the content in a template the tutorial shows", "Assets/Resource/UIForm/GameScene.prefab",
       [](std::string text) {
         const std::size_t at = text.find("\"$ref\": \"Assets/");
         return at == std::string::npos ? text : text.replace(at, 17, "\"$ref\": \"Assets/../../");
       },
       "is not a relative path inside the content root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    const fs::path content = dir / "content";
    fs::create_directories(dir);
    fs::copy(QO_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ifstream in(content / c.file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    std::ofstream(content / c.file, std::ios::trunc) << c.damage(text);
    GameRun r = RunGame("--headless --frames 600 --seed 7 --content " + content.string() + " --save-dir " +
                            (dir / "data").string(),
                        "", true);
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.out;
    std::string reason;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("quellorbits: ", 0) == 0 && line.find(c.reason) != std::string::npos) reason = line;
    EXPECT_NE(reason, "") << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
  }
}

// A run stopped from outside does not pass for one that ended as it should.
TEST_F(HeadlessRun, SigtermDuringARunExitsNonZero) {
  const std::string cmd = "timeout --preserve-status -s TERM 3 " + std::string(QO_GAME_BINARY) +
                          " --headless --seed 7 --save-dir " + dir.string() + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << out;
  EXPECT_NE(out.find("quellorbits: stopped by signal 15"), std::string::npos) << out;
}

TEST_F(HeadlessRun, ASecondInstanceOnTheSameFolderIsRefused) {
  std::string error;
  std::optional<engine::FolderLock> held = engine::FolderLock::Acquire(dir, &error);
  ASSERT_TRUE(held) << error;
  GameRun second = RunGame("--headless --frames 600 --seed 7 --save-dir " + dir.string(), "", true);
  EXPECT_NE(second.status, 0);
  EXPECT_NE(second.out.find("another instance of the game is using"), std::string::npos) << second.out;
  EXPECT_FALSE(fs::exists(dir / "prefs.json")) << "the refused instance wrote nothing";
  held.reset();
  EXPECT_EQ(RunGame("--headless --frames 600 --seed 7 --save-dir " + dir.string()).status, 0);
}

// A real full disk: a small tmpfs (when this process may mount one) filled to the last bytes.
TEST_F(HeadlessRun, AFullDiskKeepsTheRecordAndFailsTruthfully) {
  fs::create_directories(dir);
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{dir};
  const fs::path data = dir / "data";
  auto fill = [&] {
    std::ofstream filler(dir / "filler", std::ios::binary | std::ios::app);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  };

  // No room for the first record: the run says so.
  fill();
  GameRun first = RunGame("--headless --frames 600 --seed 7 --save-dir " + data.string(), "", true);
  EXPECT_NE(first.status, 0) << first.out;
  EXPECT_EQ(SaveLine(first.out)["saved"], false) << first.out;

  // Room again: the player starts; then the disk fills up and the record stays readable.
  fs::remove(dir / "filler");
  GameRun second = RunGame("--headless --frames 600 --seed 7 --save-dir " + data.string());
  ASSERT_EQ(second.status, 0) << second.out;
  fill();
  GameRun third = RunGame("--headless --frames 600 --seed 8 --save-dir " + data.string(), "", true);
  nlohmann::json a = SaveLine(second.out), b = SaveLine(third.out);
  ASSERT_TRUE(a["save"].is_object() && b["save"].is_object()) << third.out;
  EXPECT_EQ(a["save"]["userId"], b["save"]["userId"]);
  // Whether this start's own writes fit depends on the bytes left; a failed write is never
  // reported as saved.
  if (b["saved"] == false) EXPECT_NE(third.status, 0) << third.out;
  if (third.status != 0)
    EXPECT_TRUE(b["saved"] == false || third.out.find("the preferences could not be written") != std::string::npos)
        << third.out;

  // Room again: the record that stayed on the full disk is the player's.
  fs::remove(dir / "filler");
  GameRun fourth = RunGame("--headless --frames 600 --seed 9 --save-dir " + data.string());
  EXPECT_EQ(fourth.status, 0) << fourth.out;
  EXPECT_EQ(SaveLine(fourth.out)["save"]["userId"], a["save"]["userId"]);
}

// The first start takes the system language and stores it; later starts keep the stored one.
TEST_F(HeadlessRun, TheFirstStartStoresTheSystemLanguage) {
  const auto stored = [this] {
    std::ifstream in(dir / "prefs.json");
    const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    return prefs.is_object() ? prefs["values"]["Setting.Language"]["string"] : nlohmann::json();
  };
  const std::string args = "--headless --frames 600 --seed 7 --save-dir " + dir.string();
  for (const auto& [locale, language] : {std::pair{"en_US.UTF-8", "English"}, std::pair{"C.UTF-8", "ChineseSimplified"}}) {
    fs::remove_all(dir);
    const std::string env = std::string("LC_ALL= LC_MESSAGES= LANG=") + locale;
    ASSERT_EQ(RunGame(args, env).status, 0) << locale;
    EXPECT_EQ(stored(), language) << locale;
    ASSERT_EQ(RunGame(args, std::string("LC_ALL= LC_MESSAGES= LANG=") + (language == std::string("English") ? "C.UTF-8" : "en_GB.UTF-8")).status, 0);
    EXPECT_EQ(stored(), language) << "kept under another locale";
  }
}

// The preferences' folder is full while the save folder has room: the record is written, the
// preferences are not, and the run says so.
TEST_F(HeadlessRun, PreferencesThatCannotBeWrittenFailTheRun) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  if (::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  struct Unmount {
    std::vector<fs::path> at;
    ~Unmount() {
      for (auto it = at.rbegin(); it != at.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
    }
  } unmount{{data}};
  fs::create_directories(data / "Save");
  ASSERT_EQ(::mount("tmpfs", (data / "Save").c_str(), "tmpfs", 0, "size=1m"), 0) << std::strerror(errno);
  unmount.at.push_back(data / "Save");
  ASSERT_EQ(RunGame("--headless --frames 600 --seed 7 --save-dir " + data.string()).status, 0);
  {
    std::ofstream filler(data / "filler", std::ios::binary);
    const std::string block(1024, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  }
  GameRun r = RunGame("--headless --frames 600 --seed 8 --save-dir " + data.string(), "", true);
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.out;
  EXPECT_NE(r.out.find("quellorbits: the preferences could not be written"), std::string::npos) << r.out;
  EXPECT_EQ(SaveLine(r.out)["saved"], true) << "the record itself was written";
}

TEST_F(HeadlessRun, WorkersSetsTheJobThreads) {
  GameRun r = RunGame("--headless --frames 600 --workers 1 --save-dir " + dir.string());
  EXPECT_EQ(r.status, 0) << r.out;
}

// Every bad value is refused with status 2 and one line saying why.
TEST_F(HeadlessRun, BadCommandLineIsRefused) {
  for (const char* args : {"--frames -3 --headless", "--no-such-option", "--workers 0 --headless --frames 1",
                           "--workers many --headless --frames 1", "--headless --run sideways",
                           "--headless --seed nine --frames 1", "--headless --frames"}) {
    const GameRun r = RunGame(args, "", true);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 2) << args << ": " << r.status;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
  }
  // Values that pass the parser but not the game: refused with the usage status, before a
  // thread or a file is made.
  for (const char* bad : {"--workers 257", "--workers 70000", "--save-dir ''"}) {
    const GameRun r = RunGame(std::string(bad) + " --headless --frames 1", "", true);
    EXPECT_EQ(WEXITSTATUS(r.status), 2) << bad << "\n" << r.out;
    EXPECT_EQ(r.out.find("ran "), std::string::npos) << bad;
  }
  EXPECT_NE(WEXITSTATUS(RunGame("--workers 256 --headless --frames 1 --save-dir " + dir.string()).status), 2);
}

// The line a --run prints once it entered the battle, or "" when it did not.
std::string BattleLine(const std::string& out) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.find("run entered the battle") != std::string::npos) return line;
  return "";
}

TEST_F(HeadlessRun, BothRunsStartOnAFreshSaveAndEnterTheBattle) {
  for (const char* mode : {"normal", "endless"}) {
    fs::remove_all(dir);
    GameRun r = RunGame(std::string("--headless --run ") + mode + " --autopilot --frames 600 --seed 4 --save-dir " +
                        dir.string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(BattleLine(r.out).find(std::string("the ") + mode + " run"), std::string::npos) << r.out;
    // The run passed the tutorial for itself: nothing of it is recorded.
    nlohmann::json line = SaveLine(r.out);
    ASSERT_TRUE(line["save"].is_object()) << r.out;
    EXPECT_FALSE(line["save"]["guideEnd"].get<bool>());
    EXPECT_FALSE(line["save"]["firstGuideEnd"].get<bool>());
  }
}

TEST_F(HeadlessRun, ARunThatNeverReachesTheBattleFails) {
  // Without a finger the run waits for the first drag.
  GameRun r = RunGame("--headless --run normal --frames 300 --seed 4 --save-dir " + dir.string());
  EXPECT_NE(r.status, 0) << r.out;
  EXPECT_EQ(BattleLine(r.out), "");
}

TEST_F(HeadlessRun, OneSeedOneRunByteForByte) {
  const fs::path a = dir / "a", b = dir / "b", c = dir / "c";
  GameRun first = RunGame("--headless --run normal --autopilot --frames 900 --seed 11 --save-dir " + a.string());
  GameRun second = RunGame("--headless --run normal --autopilot --frames 900 --seed 11 --save-dir " + b.string());
  GameRun other = RunGame("--headless --run normal --autopilot --frames 900 --seed 12 --save-dir " + c.string());
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_NE(BattleLine(first.out), "");
  EXPECT_EQ(first.out, second.out);
  EXPECT_NE(BattleLine(first.out), BattleLine(other.out)) << "the seed steers the autopilot";
}

// Every model, effect and music track a run asks for is authored and loaded before it is
// needed: the first map's object and the player's flight at the run's start, the hit effects
// of the bullets, the clear effect and the map music.
TEST_F(HeadlessRun, SeededRunsLogNoError) {
  struct Case {
    const char* mode;
    int seed;
    int frames;
  };
  for (const Case& c : {Case{"normal", 5, 6000}, Case{"endless", 2, 3000}}) {
    fs::remove_all(dir);
    GameRun r = RunGame(std::string("--headless --run ") + c.mode + " --autopilot --frames " +
                            std::to_string(c.frames) + " --seed " + std::to_string(c.seed) + " --save-dir " +
                            dir.string(),
                        "", true);
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
      EXPECT_EQ(line.find("[error]"), std::string::npos) << c.mode << " run, seed " << c.seed << ": " << line;
  }
}

TEST_F(HeadlessRun, ScreenshotOfARunShowsTheFlightOverTheBackground) {
  fs::create_directories(dir);
  const fs::path png = dir / "run.png";
  GameRun r = RunGame("--run normal --autopilot --seed 1 --screenshot " + png.string() + " --save-dir " + dir.string(),
                      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
  if (r.out.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no SDL video";
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(BattleLine(r.out), "") << r.out;
  ASSERT_TRUE(fs::exists(png));
  // The starfield, planets and flight compress to far more than a flat colour.
  EXPECT_GT(fs::file_size(png), 40000u);
}

// The run line: its text and where it stands (the index of its line, -1 when missing).
struct RunLineAt {
  std::string text;
  int line = -1;
  int saveLine = -1;
};
RunLineAt FindRunLine(const std::string& out) {
  RunLineAt at;
  std::istringstream in(out);
  int n = 0;
  for (std::string line; std::getline(in, line); ++n) {
    if (line.rfind("{\"run\"", 0) == 0) {
      at.text = line;
      at.line = n;
    }
    if (line.rfind("{\"save\"", 0) == 0) at.saveLine = n;
  }
  return at;
}

// An endless run plays from the hall through deaths with revives to the settle and back to the
// hall; the program stops there and prints the run before the record.
TEST_F(HeadlessRun, AnEndlessRunDiesRevivesSettlesAndReturnsToTheHall) {
  GameRun r = RunGame("--headless --run endless --autopilot --frames 20000 --seed 3 --save-dir " + dir.string());
  ASSERT_EQ(r.status, 0) << r.out;
  const RunLineAt at = FindRunLine(r.out);
  ASSERT_GE(at.line, 0) << r.out;
  EXPECT_EQ(at.saveLine, at.line + 1) << "the run line comes just before the save line";
  const nlohmann::json run = nlohmann::json::parse(at.text)["run"];
  for (const char* key : {"mode", "mapId", "wave", "score", "kills", "gold", "deaths", "revives", "result", "frames"})
    EXPECT_TRUE(run.contains(key)) << key;
  EXPECT_EQ(run["mode"], "endless");
  EXPECT_EQ(run["mapId"], 999);
  EXPECT_EQ(run["result"], "dead");
  EXPECT_EQ(run["revives"], 2) << "the autopilot takes both revives of the run";
  EXPECT_EQ(run["deaths"], 3);
  EXPECT_GT(run["wave"].get<int>(), 1);
  EXPECT_EQ(r.out.find("ran 20000 frames"), std::string::npos) << "the run ended before the frames did";
  const nlohmann::json save = SaveLine(r.out);
  EXPECT_EQ(save["saved"], true) << "the booking is on disk";
  EXPECT_EQ(save["save"]["deadNum"], 3);
  EXPECT_EQ(save["save"]["dayNoLimitTimes"], 1) << "the endless results booked the run";
  EXPECT_EQ(save["save"]["noLimitHighestWave"], run["wave"]);
  EXPECT_EQ(save["save"]["highestScore"], run["score"]) << "a first score is a record";
  EXPECT_GT(save["save"]["catFood"].get<int>(), 0);
}

// A normal run passes the support stops of waves 5 and 10, dies with revives and then without,
// is settled and returns to the hall. One seed gives one line.
TEST_F(HeadlessRun, ANormalRunPlaysToTheSettleThroughSupportStopsAndRevives) {
  const std::string args = "--headless --run normal --autopilot --frames 20000 --seed 2 --save-dir ";
  GameRun first = RunGame(args + (dir / "a").string());
  GameRun second = RunGame(args + (dir / "b").string());
  ASSERT_EQ(first.status, 0) << first.out;
  const RunLineAt a = FindRunLine(first.out), b = FindRunLine(second.out);
  ASSERT_GE(a.line, 0) << first.out;
  EXPECT_EQ(a.text, b.text) << "byte for byte";
  const nlohmann::json run = nlohmann::json::parse(a.text)["run"];
  EXPECT_EQ(run["mode"], "normal");
  EXPECT_GT(run["wave"].get<int>(), 10) << "past two support stops";
  EXPECT_EQ(run["revives"], 2);
  EXPECT_EQ(run["deaths"], 3);
  EXPECT_EQ(run["result"], "dead");
  EXPECT_GT(run["frames"].get<int>(), 0);
  EXPECT_EQ(first.out.find("ran 20000 frames"), std::string::npos) << "the run ended before the frames did";
  // Cut short, the same run is unfinished.
  GameRun cut = RunGame("--headless --run normal --autopilot --frames 3000 --seed 2 --save-dir " + (dir / "c").string());
  ASSERT_EQ(cut.status, 0) << cut.out;
  EXPECT_EQ(nlohmann::json::parse(FindRunLine(cut.out).text)["run"]["result"], "unfinished");
}

}  // namespace
