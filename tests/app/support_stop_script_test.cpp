// The support stop from the binary: a script plays a seeded run to its first stop, buys the
// first goods, leaves, and prints the screen line at each point.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/game_run.h"
#include "support/run_output.h"
#include "support/temp_folder.h"

namespace {

using qo_test::ScreenLines;

bool HasPanel(const nlohmann::json& screen, const std::string& name) {
  for (const auto& p : screen["panels"])
    if (p == name) return true;
  return false;
}

TEST(SupportStopScript, ARunReachesItsFirstStopBuysAndLeaves) {
  qo_test::TempFolder dir;
  const std::string script = (dir.path() / "stop.txt").string();
  std::ofstream(script) << "until GameSceneGroupBaseSupportShop 900\n"
                           "screen\n"
                           "cheat AddGatherGold\n"
                           "tap SupportShop/Shops/Item1/Button\n"
                           "screen\n"
                           "tap SupportShop/Weapons/MidMainWork/LeaveBtn\n"
                           "wait 3\n"
                           "screen\n";
  const qo_test::GameRun r = qo_test::RunGame("--headless --development --run normal --autopilot --seed 1 --script " +
                                              script + " --save-dir " + (dir.path() / "save").string());
  const std::vector<nlohmann::json> screens = ScreenLines(r.out);
  ASSERT_EQ(screens.size(), 3u) << r.out;
  // At the stop: the frame with the goods panel and the weapons page over the battle screen.
  EXPECT_EQ(screens[0]["form"], "UIForm_GameScene");
  for (const char* panel : {"SupportShop", "Shops", "Weapons", "Equips", "MidMainWork", "Bagpack"})
    EXPECT_TRUE(HasPanel(screens[0], panel)) << panel;
  EXPECT_EQ(screens[0]["texts"]["m_BagpackOverloadText"], "0/4");
  // Bought: the weapon is in the backpack and the gold went down.
  EXPECT_EQ(screens[1]["texts"]["m_BagpackOverloadText"], "1/4");
  const std::string gold = screens[1]["texts"]["m_GoldImageinsupporshopGoldTextText"];
  EXPECT_LT(std::stoi(gold), 100000 + std::stoi(std::string(screens[0]["texts"]["m_GoldImageinsupporshopGoldTextText"])));
  // Left: the waves go on without the stop.
  EXPECT_FALSE(HasPanel(screens[2], "SupportShop"));
  EXPECT_TRUE(HasPanel(screens[2], "MapState"));
}

// A script that never taps the stop leaves it to the autopilot, which buys and leaves.
TEST(SupportStopScript, TheAutopilotPlaysTheStopsOfAScriptThatDoesNot) {
  qo_test::TempFolder dir;
  const std::string script = dir.Write("watch.txt", "until GameSceneGroupBaseSupportShop 900\nwait 5\nscreen\n").string();
  const qo_test::GameRun r = qo_test::RunGame("--headless --run normal --autopilot --seed 1 --script " + script +
                                              " --save-dir " + (dir.path() / "save").string());
  const std::vector<nlohmann::json> screens = ScreenLines(r.out);
  ASSERT_EQ(screens.size(), 1u) << r.out;
  EXPECT_FALSE(HasPanel(screens[0], "SupportShop")) << r.out;
  EXPECT_TRUE(HasPanel(screens[0], "MapState"));
}

}  // namespace
