// Whole runs of the game binary as the command line automates them: one seed gives one run in
// any folder and at any worker count, the result screens wait for a player unless a run was
// automated, the autopilot answers what blocks play, and a run nobody can play ends after a
// bounded wait.
#include <gtest/gtest.h>

#include <future>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/game_run.h"
#include "support/run_output.h"
#include "support/temp_folder.h"

namespace {

using qo_test::GameRun;
using qo_test::LineStarting;
using qo_test::RunGame;
using qo_test::ScreenLines;
using qo_test::TempFolder;

int ExitCode(const GameRun& r) { return r.status >= 0 ? (r.status >> 8) & 0xff : -1; }

// The save line without what differs by nature between two folders: the user id and the dates
// of the wall clock.
std::string SaveLineApartFromIdAndDates(const std::string& out) {
  static const std::regex id(R"("userId":\d+)"), date(R"("\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[^"]*")");
  return std::regex_replace(std::regex_replace(LineStarting(out, "{\"save\""), id, "\"userId\":0"), date, "\"DATE\"");
}

// Runs the binary with each of `args` at the same time.
std::vector<GameRun> RunGames(const std::vector<std::string>& args) {
  std::vector<std::future<GameRun>> runs;
  for (const std::string& a : args) runs.push_back(std::async(std::launch::async, [a] { return RunGame(a); }));
  std::vector<GameRun> out;
  for (auto& r : runs) out.push_back(r.get());
  return out;
}

struct SeededRun {
  const char* mode;
  int seed;
};
void PrintTo(const SeededRun& r, std::ostream* os) { *os << r.mode << " run, seed " << r.seed; }

class OneSeedOneRun : public ::testing::TestWithParam<SeededRun> {};

// A whole seeded run, to its settle and back to the hall, prints the same run and save lines
// in a short and a long folder, played serially and on every core.
TEST_P(OneSeedOneRun, InAnyFolderAtAnyWorkerCount) {
  const SeededRun c = GetParam();
  TempFolder dir;
  const std::string run = std::string("--headless --run ") + c.mode + " --autopilot --frames 40000 --seed " +
                          std::to_string(c.seed) + " --save-dir ";
  const std::vector<GameRun> r = RunGames({run + (dir / "x").string() + " --workers 1",
                                           run + (dir / "a-much-longer-folder-name-for-the-same-run").string()});
  for (const GameRun& g : r) ASSERT_EQ(ExitCode(g), 0) << g.out;
  const std::string line = LineStarting(r[0].out, "{\"run\"");
  ASSERT_NE(line, "") << r[0].out;
  EXPECT_NE(nlohmann::json::parse(line)["run"]["result"], "unfinished") << line;
  EXPECT_EQ(line, LineStarting(r[1].out, "{\"run\""));
  EXPECT_EQ(SaveLineApartFromIdAndDates(r[0].out), SaveLineApartFromIdAndDates(r[1].out));
}

// Seeds whose runs once differed between folders or worker counts.
INSTANTIATE_TEST_SUITE_P(Runs, OneSeedOneRun, ::testing::Values(SeededRun{"normal", 29}, SeededRun{"endless", 5}),
                         [](const auto& info) { return std::string(info.param.mode) + std::to_string(info.param.seed); });

// A plain start leaves the result screens to the player: after a run the stationary finger
// lost, the normal results still show 20 s later. (A --run would have pressed on to the hall.)
TEST(ResultScreens, WaitForThePlayerOnAPlainStart) {
  TempFolder dir;
  const std::string save = " --headless --seed 3 --save-dir " + (dir / "save").string();
  ASSERT_EQ(ExitCode(RunGame("--development --script " + dir.Write("end.txt", "cheat EndTutorial\nwait 0.1\n").string() +
                             save)),
            0);
  // The hall's first-day awards, a run from its start button, both support stops left at once.
  const std::string script =
      "until UIForm_Compensate 60\ntap BG/Get\nuntil UIForm_AwardTip\nwait 1\ntap Item\n"
      "until UIForm_SevenDays\nwait 1\ntap Back\nwait 2\ntap GameStartBG/GameStart\nwait 3\n"
      "touch down 540 500\ntouch move 545 520\n"
      "until GameSceneGroupBaseSupportShop 200\ntap SupportShop/Weapons/MidMainWork/LeaveBtn\nwait 5\n"
      "until GameSceneGroupBaseSupportShop 200\ntap SupportShop/Weapons/MidMainWork/LeaveBtn\n"
      "until UIForm_GameSettle 300\nwait 20\nscreen\n";
  const GameRun r = RunGame("--script " + dir.Write("play.txt", script).string() + save);
  ASSERT_EQ(ExitCode(r), 0) << r.out;
  const std::vector<nlohmann::json> screens = ScreenLines(r.out);
  ASSERT_EQ(screens.size(), 1u) << r.out;
  EXPECT_EQ(screens[0]["form"], "UIForm_GameSettle");
}

// The autopilot alone plays on past the tutorial's first run until its frames are up.
TEST(Autopilot, WithoutARunPlaysOnUntilTheFrames) {
  TempFolder dir;
  const GameRun r = RunGame("--headless --autopilot --frames 4000 --seed 1 --save-dir " + dir.path().string());
  ASSERT_EQ(ExitCode(r), 0) << r.out;
  EXPECT_NE(r.out.find("ran 4000 frames"), std::string::npos) << r.out;
}

// On a save with a normal run the run may open with the extra-award offer: the autopilot answers
// it and plays; a run nobody steers waits for an answer only for the bounded time.
TEST(Autopilot, AnswersTheExtraAwardOfferThatNobodyElseDoes) {
  TempFolder dir;
  const std::string save = " --save-dir " + (dir / "save").string();
  ASSERT_EQ(ExitCode(RunGame("--headless --run normal --autopilot --seed 5" + save)), 0);
  const GameRun again = RunGame("--headless --run normal --autopilot --frames 1500 --seed 5" + save);
  ASSERT_EQ(ExitCode(again), 0) << again.out;
  EXPECT_NE(again.out.find("the normal run entered the battle"), std::string::npos) << again.out;

  dir.Write("save/settings.json", R"({"runWaitSeconds": 5})");
  const GameRun unanswered = RunGame("--headless --run normal --frames 3000 --seed 5 --script " +
                                         dir.Write("finger.txt", "touch down 540 500\nwait 100\n").string() + save,
                                     "", true);
  EXPECT_EQ(ExitCode(unanswered), 1) << unanswered.out;
  EXPECT_NE(unanswered.out.find("the normal run never entered the battle in 5 s (state GameEnd, UIForm_ExtraAward on top)"),
            std::string::npos)
      << unanswered.out;
  EXPECT_EQ(unanswered.out.find("ran 3000 frames"), std::string::npos) << "the wait ended the run";
}

// Without autopilot and script no finger starts the run: it ends after the bounded wait.
TEST(HeadlessRunWait, ARunNobodyCanStartEndsWithTheReason) {
  TempFolder dir;
  dir.Write("save/settings.json", R"({"runWaitSeconds": 3})");
  const GameRun r = RunGame("--headless --run endless --frames 5000 --seed 4 --save-dir " + (dir / "save").string(), "", true);
  EXPECT_EQ(ExitCode(r), 1) << r.out;
  EXPECT_NE(r.out.find("quellorbits: the endless run never entered the battle in 3 s"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("ran 5000 frames"), std::string::npos) << "the wait ended the run";
  EXPECT_NE(LineStarting(r.out, "{\"save\""), "") << "the record is printed as ever";
}

}  // namespace
