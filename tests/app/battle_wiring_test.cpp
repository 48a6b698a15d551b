// The battle flow's tutorial hooks reach the tutorial controller once the program is wired.
#include "app/battle_wiring.h"

#include <gtest/gtest.h>

#include "battle/flow/flow_hooks.h"
#include "battle/flow/tutorial_gate.h"
#include "rules/manager_play_guide.h"
#include "support/battle_test_env.h"

namespace {

class BattleWiringTest : public qo_test::BattleTest {
 protected:
  // Hooks and guide are shared by the whole process; resetting them on both sides keeps one test's
  // wiring out of the next.
  BattleWiringTest() {
    FlowHooks::Reset();
    ManagerPlayGuide::ResetInstance();
  }
  ~BattleWiringTest() override {
    FlowHooks::Reset();
    ManagerPlayGuide::ResetInstance();
  }
};

TEST_F(BattleWiringTest, TheInputGateFollowsTheTutorialsControl) {
  WireBattleRules();
  ASSERT_TRUE(FlowHooks::Get().CheckGuidStep);
  // Going back to false shows that the gate reads the guide at each call, not a value copied at
  // wiring.
  for (bool control : {false, true, false}) {
    ManagerPlayGuide::Instance().FirstLoadControl = control;
    EXPECT_EQ(TutorialGate::FirstLoadControl(), control);
  }
}

TEST_F(BattleWiringTest, TheTutorialStepOfAFinishedFirstRunStartsNoRun) {
  WireBattleRules();
  Save().FirstGuideEnd(true);
  ManagerPlayGuide::Instance().FirstLoadControl = true;
  FlowHooks::Get().CheckGuidStep();
  EXPECT_TRUE(ManagerPlayGuide::Instance().FirstLoadControl);
  // A default-made GameData gives the state of a battle that was not started.
  EXPECT_EQ(Data().state, GameData().state);
}

}  // namespace
