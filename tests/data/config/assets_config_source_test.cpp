// Records loaded through the game's asset loader complete on a later frame, joined.
#include <gtest/gtest.h>

#include "config_test_env.h"
#include "data/config/assets_config_source.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"

namespace {

// The configuration singletons outlive a test, so their state is reset both before the source is
// installed and after the test. The source reads real content from the QO_CONTENT_DIR folder.
class AssetsConfigSourceTest : public ::testing::Test {
 protected:
  AssetsConfigSourceTest() {
    ResetConfigState();
    engine::Assets::Get().UseContentRoot(QO_CONTENT_DIR);
    ConfigAssets::Instance().SetSource(std::make_shared<AssetsConfigSource>());
  }
  ~AssetsConfigSourceTest() override { ResetConfigState(); }

  engine::Engine eng_;
};

TEST_F(AssetsConfigSourceTest, ThePlayerFlightArrivesOnALaterFrameWithItsPilot) {
  ConfigAssets::Instance().SetDevelopment(false);
  ConfigAssets::Instance().SetLanguage("English");
  auto& flights = Manager_Config_Flight::Instance();
  int calls = 0;
  // Both requests are made before any frame runs, so neither record nor callback is there yet. The
  // loop stops once both callbacks have run, and gives up after 20 frames so that a lost one fails
  // the test instead of hanging it.
  flights.LoadFlight(1, [&] { ++calls; }, false);
  flights.LoadFlight(1, [&] { ++calls; }, false);
  EXPECT_EQ(flights.GetFlight(1), nullptr);
  for (int frame = 0; frame < 20 && calls < 2; ++frame) eng_.StepFrames(1);
  EXPECT_EQ(calls, 2);
  const FlightConfig* player = flights.GetFlight(1);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->driver, nullptr);
  // Loading the flight also brings in what it refers to, so these lookups succeed without requests
  // of their own.
  EXPECT_NE(Manager_Config_Skill::Instance().GetSkillBase(101), nullptr);
  EXPECT_NE(Manager_Config_Bullet::Instance().GetBullet(1001), nullptr);
}

TEST_F(AssetsConfigSourceTest, AMissingKeyFailsAtOnce) {
  engine::LogCapture log;
  bool called = false;
  // Unlike a found record, a missing one needs no frame: the callback runs with null inside Load.
  ConfigAssets::Instance().Load("Assets/Resource/Configs/Nothing.asset",
                                [&](const ConfigRecord* r) { called = r == nullptr; });
  EXPECT_TRUE(called);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "record not found"));
}

}  // namespace
