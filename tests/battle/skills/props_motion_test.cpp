#include <gtest/gtest.h>

#include <ostream>

#include "battle/skills/props_scene.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/gfx/animator.h"

namespace qo_test {
namespace {

struct ValueCase {
  PropType type;
  int value;
};
class CrystalValues : public ::testing::TestWithParam<ValueCase> {};
TEST_P(CrystalValues, ByColour) { EXPECT_EQ(PropsFlySystem::CrystalValue(GetParam().type), GetParam().value); }
INSTANTIATE_TEST_SUITE_P(Table, CrystalValues,
                         ::testing::Values(ValueCase{PropType::YellowCrystal, 1}, ValueCase{PropType::GreenCrystal, 2},
                                           ValueCase{PropType::PurpleCrystal, 5},
                                           ValueCase{PropType::DiamondCrystal, 10}, ValueCase{PropType::Equip, 0},
                                           ValueCase{PropType::Prop, 0}));

class PropsMotionTest : public PropsSceneTest {
 protected:
  PropsMotionTest() {
    player_ = Flight(true);
    me_ = player_->flightEntityData().flight;
    me_->m_position = {0, -6, 0};
    me_->m_width = me_->m_height = 0.5f;
    Game().SetGatherGold(0);
  }
  // One frame: the clock moves on, then the system runs with that frame's time.
  float Frame() {
    eng().StepFrames(1);
    system_.Execute();
    return engine::Time::deltaTime();
  }
  GameEntity* player_ = nullptr;
  FlightData* me_ = nullptr;
  PropsFlySystem system_;
};

// An in-battle prop blinks from 5 s and is gone at 11 s; a crystal never expires.
TEST_F(PropsMotionTest, PropsBlinkAndExpireCrystalsDoNot) {
  PropConfig cfg;
  cfg.uniqueId = 4;
  Manager_Config_Prop::Instance().AddProp(&cfg);
  GameEntity* prop = Props().CreateProp_Prop(4, {0, 7, 0}, {0, 7, 0});
  GameEntity* crystal = Props().CreateProp_Crystal({1, 7, 0}, {1, 7, 0}, PropType::YellowCrystal);
  ASSERT_NE(prop, nullptr);
  ASSERT_NE(crystal, nullptr);
  auto* blink = prop->transformView().viewObj->Find("root")->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(blink, nullptr);
  EXPECT_FALSE(blink->enabled());
  Data().bottomBound = -1000;  // nothing falls out meanwhile
  while (prop->propLifeTime().time < 4.9f) Frame();
  EXPECT_FALSE(blink->enabled());
  while (prop->propLifeTime().time < 5) Frame();
  EXPECT_TRUE(blink->enabled());
  EXPECT_FALSE(prop->isIsDelete());
  while (prop->propLifeTime().time < 11) Frame();
  EXPECT_TRUE(prop->isIsDelete());
  EXPECT_FALSE(crystal->isIsDelete());
}

// A crystal flying to the counter is deleted and credited in the same frame it arrives; the
// run's gold is the sum of the crystals credited, each once.
TEST_F(PropsMotionTest, CrystalsReachingTheCounterCreditTheirValueOnce) {
  const PropType colours[] = {PropType::YellowCrystal, PropType::GreenCrystal, PropType::PurpleCrystal,
                              PropType::DiamondCrystal, PropType::PurpleCrystal};
  std::vector<GameEntity*> crystals;
  for (PropType c : colours) {
    GameEntity* e = Props().CreateProp_Crystal({0, 0, 0}, {0, 0, 0}, c);
    e->isGoldEnd(true);
    e->ReplaceTransformLerpPos(0, 0.5f, engine::Vector3{0, 0, 0}, Props().GetGoldEndPos(), false);
    crystals.push_back(e);
  }
  int credited = 0;
  for (int frame = 0; frame < 100; ++frame) {
    const int before = Game().gatherGold().gather;
    Frame();
    int arrived = 0;
    for (GameEntity* e : crystals)
      if (e->isIsDelete() && e->hasIsProp()) {
        arrived += PropsFlySystem::CrystalValue(e->isProp().pt);
        e->RemoveIsProp();  // as the clean-up would: gone from the props
      }
    EXPECT_EQ(Game().gatherGold().gather - before, arrived) << "credit and deletion in one frame";
    credited += arrived;
  }
  EXPECT_EQ(credited, 1 + 2 + 5 + 10 + 5);
  EXPECT_EQ(Game().gatherGold().gather, credited);
}

// With no AttractStone skill a crystal is pulled within 1.5 units plus both widths; during a
// spurt the range grows by 50.
TEST_F(PropsMotionTest, TheMagnetPullsWithinItsRange) {
  GameEntity* near = Props().CreateProp_Crystal({2.4f, -6, 0}, {2.4f, -6, 0}, PropType::GreenCrystal);
  GameEntity* far = Props().CreateProp_Crystal({4, -6, 0}, {4, -6, 0}, PropType::GreenCrystal);
  near->transformLerpPos().now = far->transformLerpPos().now = 1;  // fly-out over
  Frame();
  EXPECT_TRUE(near->transformLerpPos().force);
  EXPECT_FALSE(far->transformLerpPos().force);
  Data().state = GameStateType::GameSpurt;
  far->transformLerpPos().now = 1;
  Frame();
  EXPECT_TRUE(far->transformLerpPos().force);
}

TEST_F(PropsMotionTest, InTheMapSwitchEveryPropFliesToThePlayer) {
  Data().state = GameStateType::GameSwitch;
  GameEntity* box = Props().CreateProp_Box(RuntimeUtilities::Text::Format(GameConstData::ASSET_PROP_BOX, 1), {5, 5, 0},
                                           {5, 5, 0}, 10, false);
  box->transformLerpPos().now = 1;
  Frame();
  EXPECT_TRUE(box->transformLerpPos().force);
  EXPECT_EQ(box->transformLerpPos().lerpPos, me_->m_position);
  Data().state = GameStateType::GameEnd;  // nothing moves once the run ended
  const engine::Vector3 at = box->transformPos().v3Pos;
  box->transformLerpPos().now = 1;
  Frame();
  EXPECT_EQ(box->transformPos().v3Pos, at);
}

// A drifting box that touches the left wall turns right and keeps falling at 1 unit per second;
// a prop that falls 2 units below the field is deleted.
TEST_F(PropsMotionTest, DriftTurnsAtTheWallsAndFallsOutBelow) {
  me_->m_position = {100, 100, 0};  // far away: no magnet
  GameEntity* box = Props().CreateProp_Box(RuntimeUtilities::Text::Format(GameConstData::ASSET_PROP_BOX, 2),
                                           {-5.45f, 0, 0}, {-5.45f, 0, 0}, 20, false);
  box->ReplacePropDir(true);
  box->transformLerpPos().now = 1;
  const float y0 = box->transformPos().v3Pos.y;
  float elapsed = 0;
  for (int i = 0; i < 5; ++i) elapsed += Frame();
  EXPECT_FALSE(box->propDir().left);
  EXPECT_GE(box->transformPos().v3Pos.x, Data().leftBound + 0.5f);
  EXPECT_NEAR(y0 - box->transformPos().v3Pos.y, elapsed, 1e-4f);
  box->transformView().viewObj->SetLocalPosition({0, Data().bottomBound - 2.5f, 0});
  Frame();
  EXPECT_TRUE(box->isIsDelete());
}

}  // namespace
}  // namespace qo_test
