/*
 * Flies the player by autopilot for a set time and judges the recorded track: how much of the
 * field it covers, how often it lifts, and whether the seed alone decides it. Fly builds the
 * scene, runs it and leaves its lift count in lifts_, while the tests read the track and the
 * battle data afterwards.
 */
#include <algorithm>
#include <vector>

#include "battle/flow/autopilot.h"
#include "flow_fixture.h"

namespace flow_test {
namespace {

class AutopilotTest : public FlowTest {
 protected:
  // Flies `seconds` with the autopilot of `seed` from GameReady; the player's positions, one a frame.
  std::vector<engine::Vector3> Fly(std::int32_t seed, float seconds) {
    FlightData* player = MakePlayer({0, -7, 0});
    Frame();
    data_->leftBound = -6;
    data_->rightBound = 6;
    data_->bottomBound = -10.67f;
    data_->upBound = 10.67f;
    SetState(GameStateType::GameReady);
    auto* pilot = manager_->gameObject()->AddComponent<Autopilot>();
    pilot->SetSeed(seed);
    std::vector<engine::Vector3> track;
    // Counts 60 frames to the second, so 20 seconds give 1200 positions; a fraction of a frame is
    // dropped.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frame();
      track.push_back(player->m_position);
    }
    lifts_ = pilot->lifts();
    return track;
  }
  int lifts_ = 0;
};

TEST_F(AutopilotTest, StartsPlayAndSweepsThePlayField) {
  const std::vector<engine::Vector3> track = Fly(3, 60);
  EXPECT_TRUE(data_->state == GameStateType::GameStart || data_->state == GameStateType::GamePause);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const auto& p : track) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  EXPECT_GT(maxX - minX, 8.0f) << minX << " .. " << maxX;
  EXPECT_GT(maxY - minY, 8.0f) << minY << " .. " << maxY;
  EXPECT_GE(lifts_, 5) << "lifts and presses again now and then";
  EXPECT_GT(data_->playerInRoundTime, 50.0f) << "mostly in play, the lifts short";
}

TEST_F(AutopilotTest, OneSeedOneTrack) {
  const std::vector<engine::Vector3> first = Fly(9, 20);
  // A fresh world for each flight: without it the next Fly would add a second player and pilot to
  // the used one, and the tracks could not be compared.
  TearDown();
  SetUp();
  const std::vector<engine::Vector3> again = Fly(9, 20);
  TearDown();
  SetUp();
  const std::vector<engine::Vector3> other = Fly(10, 20);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace flow_test
