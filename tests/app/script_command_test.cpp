// The screen automation of the binary: --open and --script.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/script_command.h"
#include "support/game_run.h"
#include "support/temp_folder.h"

using qo_test::GameRun;
using qo_test::RunGame;
using Step = ScriptCommand::Step;

namespace {

// The {"screen": ...} lines of a run's output.
std::vector<nlohmann::json> ScreenLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  // Searching backwards from position 0 can only match at the very start of the line, so a screen
  // record quoted inside other output is passed over. Parsing with exceptions off turns a
  // malformed record into a discarded value that still counts as a line, so the callers' checks on
  // size and shape report it instead of an exception.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("{\"screen\"", 0) == 0) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

// Decodes the raw wait status: a status of 0x300 is a normal exit with code 3. A run ended by a
// signal gives -1, which matches none of the codes expected below.
int ExitCode(const GameRun& r) { return WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1; }

}  // namespace

TEST(ScriptParse, EveryStepAndItsArguments) {
  std::vector<Step> steps;
  std::string error;
  ASSERT_TRUE(ScriptCommand::Parse("# a comment\n\n"
                                   "tap Mask/Btn_ExitPause\n"
                                   "touch down 10 20.5\r\n"
                                   "touch move 11 21\n"
                                   "touch up 12 22\n"
                                   "until Mask 12.5\n"
                                   "until UIForm_MainHall\n"
                                   "wait 0.25   # a note after a step\n"
                                   "cheat AddOutGameMoney\n"
                                   "cheat EndTutorial\n"
                                   "screen\n"
                                   "screenshot /tmp/a b.png\n",
                                   steps, error))
      << error;
  // Thirteen lines of text, less the comment and the blank one, leave eleven steps.
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0].kind, Step::Kind::Tap);
  EXPECT_EQ(steps[0].arg, "Mask/Btn_ExitPause");
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[1].kind, Step::Kind::TouchDown);
  // This line ends in a carriage return, which must not spoil its last number.
  EXPECT_FLOAT_EQ(steps[1].y, 20.5f);
  EXPECT_EQ(steps[2].kind, Step::Kind::TouchMove);
  EXPECT_EQ(steps[3].kind, Step::Kind::TouchUp);
  EXPECT_EQ(steps[4].kind, Step::Kind::Until);
  EXPECT_FLOAT_EQ(steps[4].seconds, 12.5f);
  EXPECT_FLOAT_EQ(steps[5].seconds, 30.0f) << "until waits 30 s when not told";
  EXPECT_EQ(steps[6].kind, Step::Kind::Wait);
  EXPECT_EQ(steps[7].kind, Step::Kind::Cheat);
  EXPECT_EQ(steps[8].arg, "EndTutorial");
  EXPECT_EQ(steps[9].kind, Step::Kind::Screen);
  // The path keeps its inner space: the argument runs to the end of the line instead of stopping
  // at the first blank.
  EXPECT_EQ(steps[10].arg, "/tmp/a b.png");
}

// The messages are compared whole, so any rewording in the parser has to be made here too. In the
// last case the note is cut off before the arguments are read, so "wait #1" fails exactly as a
// bare "wait" does.
TEST(ScriptParse, BadLinesNameTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"jump 3", "line 1: unknown step 'jump'"},
      {"screen\ntap", "line 2: tap needs an argument"},
      {"touch sideways 1 2", "line 1: touch takes down, move or up"},
      {"touch down 1", "line 1: touch needs X and Y"},
      {"wait", "line 1: wait needs seconds, 0 or more"},
      {"wait -1", "line 1: wait needs seconds, 0 or more"},
      {"until", "line 1: until needs a name"},
      {"until Mask soon", "line 1: until: bad seconds 'soon'"},
      {"cheat FreeMoney", "line 1: no cheat named 'FreeMoney'"},
      {"screen now", "line 1: unexpected 'now'"},
      {"wait #1", "line 1: wait needs seconds, 0 or more"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message left by the case before cannot satisfy this one.
    std::vector<Step> steps;
    std::string error;
    EXPECT_FALSE(ScriptCommand::Parse(c.text, steps, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ScriptParse, FormTagsByMemberName) {
  EXPECT_EQ(ScriptCommand::ParseTag("UIForm_GameScene"), UIFormTag::UIForm_GameScene);
  EXPECT_EQ(ScriptCommand::ParseTag("UIForm_Compensate"), UIFormTag::UIForm_Compensate);
  EXPECT_FALSE(ScriptCommand::ParseTag("GameScene"));
  EXPECT_FALSE(ScriptCommand::ParseTag(""));
}

// Each test gets its own folder, but runs within a test share the save named "save" unless told
// otherwise, so a later run goes on from what an earlier one stored.
class ScriptRun : public ::testing::Test {
 protected:
  qo_test::TempFolder dir;
  // Every call rewrites the same script.txt, so a run must be over before the next call. Options
  // in `more` go last: with "--run normal" the line ends in "--script <folder>/script.txt --run
  // normal".
  std::string Args(const std::string& script, const std::string& more = "", const std::string& save = "save") {
    return "--headless --seed 5 --save-dir " + (dir / save).string() + " --script " +
           dir.Write("script.txt", script).string() + (more.empty() ? "" : " " + more);
  }
};

TEST_F(ScriptRun, OpensAFormAndPrintsItsScreenDeterministically) {
  // Players past the tutorial enter the hall.
  for (const char* save : {"a", "b"}) ASSERT_EQ(ExitCode(RunGame(Args("cheat EndTutorial\nwait 0.1\n", "--development", save))), 0);
  const std::string script = "until UIForm_MainHall 20\nscreen\nwait 0.5\nscreen\n";
  GameRun a = RunGame(Args(script, "--open UIForm_Rank", "a"));
  ASSERT_EQ(ExitCode(a), 0) << a.out;
  std::vector<nlohmann::json> lines = ScreenLines(a.out);
  ASSERT_EQ(lines.size(), 2u) << a.out;
  for (const auto& line : lines) {
    // Must stop the test here: looking up a key in a value that is not an object would throw.
    ASSERT_TRUE(line.is_object()) << a.out;
    EXPECT_TRUE(line["screen"]["form"].is_string());
    EXPECT_TRUE(line["screen"]["panels"].is_array());
    EXPECT_TRUE(line["screen"]["texts"].is_object());
  }
  // Only the second screen, half a second after the hall showed, is held to the opened form; the
  // first is checked for its shape alone.
  EXPECT_EQ(lines[1]["screen"]["form"], "UIForm_Rank") << a.out;
  GameRun b = RunGame(Args(script, "--open UIForm_Rank", "b"));
  // (The save lines differ by the wall-clock time between the preparing runs.)
  EXPECT_EQ(ScreenLines(a.out), ScreenLines(b.out)) << "one seed, one output";
}

// Two codes are told apart: 3 for a step that fails while the game plays, 2 for a command line or
// script that is refused.
TEST_F(ScriptRun, FailuresExitWithTheirStatus) {
  GameRun never = RunGame(Args("until NoSuchPanel 0.5\nscreen\n"), "", true);
  EXPECT_EQ(ExitCode(never), 3) << never.out;
  EXPECT_NE(never.out.find("script line 1: 'NoSuchPanel' did not show within 0.5 s"), std::string::npos) << never.out;
  EXPECT_TRUE(ScreenLines(never.out).empty()) << "the steps after a failed one do not run";

  GameRun tap = RunGame(Args("tap No/Such/Button\n"), "", true);
  EXPECT_EQ(ExitCode(tap), 3) << tap.out;

  EXPECT_EQ(ExitCode(RunGame(Args("fly away\n"))), 2);
  // Cheats exist only in a development start: refused before the game starts.
  GameRun cheat = RunGame(Args("wait 0.1\ncheat AddOutGameMoney\n"), "", true);
  EXPECT_EQ(ExitCode(cheat), 2) << cheat.out;
  EXPECT_NE(cheat.out.find("line 2: cheat AddOutGameMoney needs --development"), std::string::npos) << cheat.out;
  EXPECT_EQ(cheat.out.find("quellorbits: ran"), std::string::npos) << "no frame was played";
  // Args always writes the script it names, so the missing file needs a command line of its own.
  EXPECT_EQ(ExitCode(RunGame("--headless --script " + (dir / "missing.txt").string())), 2);
  EXPECT_EQ(ExitCode(RunGame("--headless --open UIForm_Nothing")), 2);
}

TEST_F(ScriptRun, ARunPlaysUntilThePauseMaskAndPrintsItsScreen) {
  // The finger steers a while and lifts: the run slows into its pause and the mask shows.
  const std::string script =
      "until UIForm_GameScene 30\n"
      "wait 6\n"
      "touch down 270 200\n"
      "touch move 280 260\n"
      "wait 2\n"
      "touch up 280 260\n"
      "until Mask 10\n"
      "screen\n";
  GameRun r = RunGame(Args(script, "--run normal"));
  ASSERT_EQ(ExitCode(r), 0) << r.out;
  std::vector<nlohmann::json> lines = ScreenLines(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  const nlohmann::json& screen = lines[0]["screen"];
  EXPECT_EQ(screen["form"], "UIForm_GameScene");
  const auto& panels = screen["panels"];
  EXPECT_NE(std::find(panels.begin(), panels.end(), "Mask"), panels.end()) << screen.dump();
  EXPECT_NE(std::find(panels.begin(), panels.end(), "MapState"), panels.end()) << screen.dump();
  // Both texts must still read full after the seconds of play above, so another seed or longer
  // waits may break these checks.
  EXPECT_EQ(screen["texts"]["m_HealthTextText"], "100%") << screen.dump();
  EXPECT_EQ(screen["texts"]["m_ShieldTextText"], "100%") << screen.dump();
}

TEST_F(ScriptRun, TapsAndWaitsReachListCopiesAndObjectsByPath) {
  // A player past the tutorial, whose run has gold to spend at its stops, has a collected
  // weapon in the codex.
  GameRun collect = RunGame(Args("cheat EndTutorial\nuntil UIForm_GameScene 60\ncheat AddGatherGold\nuntil UIForm_GameSettle 900\n"
                                 "until UIForm_MainHall 300\n",
                                 "--development --run normal --autopilot"));
  // The two runs below open the codex on the save this one leaves behind, so they mean nothing if
  // it failed.
  ASSERT_EQ(ExitCode(collect), 0) << collect.out;
  // The list's first "Item" is its hidden template: the tap goes to the first shown copy, in
  // whichever weapon list ("*") holds it, and the weapon page then shows.
  GameRun page = RunGame(Args("wait 1\ntap AllillustratSys/Weapons/Viewport/Content/*/Content/Item/Image\n"
                              "until BackGround/WeaponDetails 5\n",
                              "--open UIForm_illustrated"));
  EXPECT_EQ(ExitCode(page), 0) << page.out;
  // The counterpart of the run above without its tap: the details must stay unseen, which shows
  // that the tap brought them up.
  GameRun hidden = RunGame(Args("wait 1\nuntil BackGround/WeaponDetails 0.5\n", "--open UIForm_illustrated"), "", true);
  EXPECT_EQ(ExitCode(hidden), 3) << "a hidden object is not waited past: " << hidden.out;
}

// The second wait for the offer allows 0 seconds, so it passes only if the offer is still there
// after the 3 second pause. Had the autopilot answered it meanwhile, the script would fail and the
// exit code would not be 0.
TEST_F(ScriptRun, TheAutopilotLeavesAReviveOfferToAScriptThatTapsIt) {
  // The offer still shows seconds after it came, until the script's own tap answers it.
  const std::string script =
      "until UIForm_GameScene 60\n"
      "until Revive/Revive 900\n"
      "wait 3\n"
      "until Revive/Revive 0\n"
      "tap Revive/Revive/CatFoodRevive\n"
      "until UIForm_GameSettle2 900\n";
  GameRun r = RunGame(Args(script, "--run endless --autopilot"));
  ASSERT_EQ(ExitCode(r), 0) << r.out;
  const size_t at = r.out.find("{\"run\"");
  // Without this stop, cutting the text at a position that was not found would throw.
  ASSERT_NE(at, std::string::npos) << r.out;
  const nlohmann::json run = nlohmann::json::parse(r.out.substr(at, r.out.find('\n', at) - at))["run"];
  EXPECT_GE(run["revives"].get<int>(), 1) << run.dump();
}
