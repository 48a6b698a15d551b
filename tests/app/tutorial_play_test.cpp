// A new player's tutorial from the binary: on a fresh save the autopilot plays the first run and
// its talks, chooses the offered name, opens the unlocked skill tree and buys its node, and the
// saved record says the tutorial is over; a second start keeps the name and starts no run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/game_run.h"
#include "support/temp_folder.h"

namespace {

nlohmann::json SaveRecord(const std::string& out) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("{\"save\"", 0) == 0) return nlohmann::json::parse(line, nullptr, false)["save"];
  return {};
}

TEST(TutorialPlay, TheAutopilotPlaysANewPlayersTutorialToItsEnd) {
  qo_test::TempFolder dir;
  const std::string script = (dir.path() / "tour.txt").string();
  std::ofstream(script) << "wait 200\n";
  const qo_test::GameRun r =
      qo_test::RunGame("--headless --autopilot --seed 5 --script " + script + " --save-dir " + (dir.path() / "save").string());
  ASSERT_EQ(r.status, 0) << r.out;
  const nlohmann::json save = SaveRecord(r.out);
  ASSERT_TRUE(save.is_object()) << r.out;
  EXPECT_EQ(save["firstGuideEnd"], true);
  EXPECT_EQ(save["secondGuideEnd"], true);
  EXPECT_EQ(save["guideEnd"], true);
  EXPECT_FALSE(std::string(save["nickName"]).empty());
  EXPECT_EQ(save["skillTrees"], 1) << "the tutorial tree's node was bought";
  EXPECT_EQ(save["skillPoint"], 0);

  // A second start there, with another seed, starts no run and keeps the name.
  const qo_test::GameRun again =
      qo_test::RunGame("--headless --autopilot --seed 6 --script " + script + " --save-dir " + (dir.path() / "save").string());
  ASSERT_EQ(again.status, 0) << again.out;
  const nlohmann::json kept = SaveRecord(again.out);
  EXPECT_EQ(kept["nickName"], save["nickName"]);
  EXPECT_EQ(kept["playerStartGameTimes"], save["playerStartGameTimes"]) << "no run was started";
  EXPECT_EQ(kept["guideEnd"], true);
}

}  // namespace
