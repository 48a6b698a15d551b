/*
 * Checks what a hit or an explosion shows: the text, colour and icon of damage numbers, where they
 * start and hop, and the camera shake and delay of a destroyed enemy. The number tests call
 * functions of Manager_Perform with plain values and compare the results. The Explosions tests
 * build an enemy from a config and records, pass it to Effect or Shake, then read the shake
 * request from the game context and the delay from the enemy's record. That context and the
 * managers are shared by the whole process, so the fixture resets them around its tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/combat/feedback_perform.h"
#include "battle/world/contexts.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_configs.h"
#include "engine/core/engine.h"
#include "framework/localization/localization_component.h"
#include "framework/shake/camera_shake.h"

namespace {

// One number to show and its expected look: col is the colour handed in, color the one that must
// come out.
struct LookCase {
  const char* name;
  int number, from;
  bool criti;
  engine::Color col;
  const char* text;
  engine::Color color;
  const char* icon;
};

class NumberLooks : public ::testing::TestWithParam<LookCase> {
 protected:
  void SetUp() override {
    engine_.Step(1.0f / 60);
    // Localised texts come back as their key and arguments, such as "[BreakShield]|20", so the
    // cases depend on no language table.
    LocalizationComponent::Instance()->SetEchoKeys(true);
  }
  engine::Engine engine_;
};

TEST_P(NumberLooks, TextColourAndIcon) {
  const LookCase& c = GetParam();
  Manager_Perform::NumberLook look;
  // The same text is passed for every kind, but only the case of kind 2 expects to see it; the
  // others show their number.
  ASSERT_TRUE(Manager_Perform::Look(c.number, c.from, c.criti, c.col, "[Dodage]", look));
  EXPECT_EQ(look.text, c.text);
  EXPECT_EQ(look.color, c.color);
  EXPECT_EQ(look.icon, c.icon);
}

// All zeros, alpha included, stands for "no colour given": the kind's own colour is then used at
// full alpha.
const engine::Color kDefault(0, 0, 0, 0);
// An element replaces the red, green and blue handed in but keeps a given alpha: ice turns {1, 1,
// 1, 0.25} into {0, 1, 1, 0.25}. The function at the end names each test after its case, so the
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NumberLooks,
    ::testing::Values(LookCase{"Physical", 12, 0, false, kDefault, "12", {1, 1, 1, 1}, ""},
                      LookCase{"PhysicalGivenColour", 12, 0, false, {0, 1, 0, 0.5f}, "12", {0, 1, 0, 0.5f}, ""},
                      LookCase{"ShieldHit", 7, 1, false, kDefault, "[NoBreakShield]|7", {1, 1, 1, 1}, ""},
                      LookCase{"Text", 0, 2, false, kDefault, "[Dodage]", {1, 1, 1, 1}, ""},
                      LookCase{"Fire", 3, 3, false, kDefault, "3", {1, 0, 0, 1}, "Fire"},
                      LookCase{"IceKeepsAlpha", 3, 4, false, {1, 1, 1, 0.25f}, "3", {0, 1, 1, 0.25f}, "Ice"},
                      LookCase{"Thunder", 3, 5, false, kDefault, "3", {1, 1, 0, 1}, "Thunder"},
                      LookCase{"ShieldBroken", 20, 6, false, kDefault, "[BreakShield]|20", {0.5f, 0.5f, 1, 1}, ""},
                      // A critical fire hit is orange, not red, and keeps its icon.
                      LookCase{"CriticalFire", 9, 3, true, kDefault, "[Critical]|9", {1, 0.5f, 0, 1}, "Fire"}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST(NumberJumps, KindsOutsideTheTableShowNothing) {
  Manager_Perform::NumberLook look;
  // The cases above cover kinds 0 to 6; 7 and -1 lie just outside on either side.
  EXPECT_FALSE(Manager_Perform::Look(1, 7, false, kDefault, "", look));
  EXPECT_FALSE(Manager_Perform::Look(1, -1, false, kDefault, "", look));
}

TEST(NumberJumps, StartAtTheHitWithinOneUnitElseAtTheFlight) {
  // The first point is the hit and the second the flight: 0.5 away keeps the hit, 1.5 away falls
  // back to the flight.
  EXPECT_EQ(Manager_Perform::StartPosition({0.5f, 0, 0}, {0, 0, 0}), engine::Vector3(0.5f, 0, 0));
  EXPECT_EQ(Manager_Perform::StartPosition({1.5f, 0, 0}, {0, 0, 0}), engine::Vector3(0, 0, 0));
}

TEST(NumberJumps, SixHopsCycleThroughFiveDirections) {
  // The square root of one half, which gives the diagonal hops the same length of 1 as the
  // straight ones.
  const float d = 0.70710677f;
  const engine::Vector3 expected[] = {{-d, d, 0}, {0, 1, 0}, {d, d, 0}, {1, 0, 0}, {-1, 0, 0}, {-d, d, 0}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Manager_Perform::JumpOffset(i, false), expected[i]) << i;
  // With the flag set the hop is twice as long: (0, 1, 0) becomes (0, 2, 0).
  EXPECT_EQ(Manager_Perform::JumpOffset(1, true), engine::Vector3(0, 2, 0));
}

// Owns the configs and records that the shared managers and entities point to, and so has to
// outlast their use of them.
class Explosions : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Step(1.0f / 60);
    Contexts::sharedInstance().Reset();
    // Shake ids start at 1 and the array at 0, hence the shift by one.
    for (int id = 1; id <= 3; ++id) {
      shakes_[id - 1].id = id;
      ManagerConfigs::Instance().AddShake(&shakes_[id - 1]);
    }
  }
  // Runs before the fixture's members are destroyed, so the shared objects let go of their
  // pointers while the targets still exist.
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    Manager_Config_Flight::ResetInstance();
    ManagerConfigs::ResetInstance();
    Manager_Perform::ResetInstance();
  }
  GameEntity* Enemy(FlightBoom boom, EnemyType type, bool nexts = false) {
    auto config = std::make_unique<FlightConfig>();
    // Ids run 100, 101 and so on, so several enemies in one test do not overwrite each other's
    // config.
    config->uniqueId = 100 + static_cast<int>(configs_.size());
    config->boom = boom;
    if (nexts) config->nexts.push_back({});
    Manager_Config_Flight::Instance().Flights[config->uniqueId] = config.get();
    flights_.push_back(std::make_unique<FlightData>());
    enemies_.push_back(std::make_unique<EnemyData>());
    flights_.back()->m_configId = config->uniqueId;
    enemies_.back()->m_enemyType = type;
    // Moved last, because the lines above still read config. The object itself stays where it is
    // on the heap, so the pointer given to the manager holds even when the vector grows.
    configs_.push_back(std::move(config));
    GameEntity* e = Contexts::sharedInstance().game.CreateEntity();
    e->AddFlightEntityData(flights_.back().get());
    return e;
  }
  EnemyData* Record() { return enemies_.back().get(); }
  GameContext& game() { return Contexts::sharedInstance().game; }

  engine::Engine engine_;
  ShakeCameraConfig shakes_[3];
  std::vector<std::unique_ptr<FlightConfig>> configs_;
  std::vector<std::unique_ptr<FlightData>> flights_;
  std::vector<std::unique_ptr<EnemyData>> enemies_;
};

TEST_F(Explosions, LevelsRequestTheirShakesAndDelays) {
  Manager_Perform& perform = Manager_Perform::Instance();
  perform.Effect(Enemy(FlightBoom::Burst_2, EnemyType::Elite), Record());
  ASSERT_TRUE(game().hasShakeCamera());
  EXPECT_EQ(game().shakeCamera().shakeLevel, FlightBoom::Burst_2);
  std::vector<int> ids;
  for (const ShakeCameraConfig* c : game().shakeCamera().shakeCount) ids.push_back(c->id);
  // The burst asks for a sequence of shakes, so the order and the repeats count, not just which
  // ids occur.
  EXPECT_EQ(ids, (std::vector<int>{2, 1, 2, 1, 3, 3}));
  EXPECT_FLOAT_EQ(Record()->m_delay, 2.5f);
  EXPECT_FLOAT_EQ(Record()->m_now, 0);

  // Burst_4 explodes without a shake and goes after 0.2 s.
  perform.Effect(Enemy(FlightBoom::Burst_4, EnemyType::Trash), Record());
  // The request of the first explosion is still there, untouched by this one.
  EXPECT_EQ(game().shakeCamera().shakeLevel, FlightBoom::Burst_2);
  EXPECT_FLOAT_EQ(Record()->m_delay, 0.2f);

  perform.Effect(Enemy(FlightBoom::Burst_5, EnemyType::Boss), Record());
  // Burst_5 files its request under the level Burst_3, with a longer sequence of 11 shakes.
  EXPECT_EQ(game().shakeCamera().shakeLevel, FlightBoom::Burst_3);
  EXPECT_EQ(game().shakeCamera().shakeCount.size(), 11u);
  EXPECT_FLOAT_EQ(Record()->m_delay, 4);
}

TEST_F(Explosions, AWeakerBurstWaitsForTheRunningShakeToEnd) {
  Manager_Perform& perform = Manager_Perform::Instance();
  perform.Effect(Enemy(FlightBoom::Burst_3, EnemyType::Boss), Record());
  // Set by hand, since no shake is actually played here; it makes the stored Burst_3 request count
  // as running.
  CameraShake::Instance()->shaking = true;
  perform.Effect(Enemy(FlightBoom::Burst_1, EnemyType::Trash), Record());
  EXPECT_EQ(game().shakeCamera().shakeLevel, FlightBoom::Burst_3);
  // Only the shake is held back; the enemy still gets its own delay.
  EXPECT_FLOAT_EQ(Record()->m_delay, 0.2f);
  CameraShake::Instance()->shaking = false;
  perform.Effect(Enemy(FlightBoom::Burst_1, EnemyType::Trash), Record());
  // Once nothing is shaking, even a weaker burst replaces the old request.
  EXPECT_EQ(game().shakeCamera().shakeLevel, FlightBoom::Burst_1);
  EXPECT_EQ(game().shakeCamera().shakeCount.size(), 1u);
}

TEST_F(Explosions, ABossPhaseEndingShowsNothing) {
  Manager_Perform& perform = Manager_Perform::Instance();
  // The last argument gives the config a following phase, so this boss is not finished: no shake
  // is requested and the delay stays 0.
  perform.Shake(Enemy(FlightBoom::Burst_3, EnemyType::Boss, true), Record());
  EXPECT_FALSE(game().hasShakeCamera());
  EXPECT_FLOAT_EQ(Record()->m_delay, 0);
  perform.Shake(Enemy(FlightBoom::Burst_1, EnemyType::Support), Record());
  EXPECT_TRUE(game().hasShakeCamera());
}

}  // namespace
