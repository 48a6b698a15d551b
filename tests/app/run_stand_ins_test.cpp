// The run's stand-ins for the placeholder windows a run opens: the pause's windows bring the
// mask back when closed in a pause, the extra award's declines the award when closed.
#include "app/run_stand_ins.h"

#include <gtest/gtest.h>

#include "../battle/flow/flow_fixture.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"

namespace {

class RunStandInsTest : public flow_test::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    ManagerWindows::ResetInstance();
    ManagerUIMessages::ResetInstance();
    UIRoot::Create();
    RunStandIns::Install(manager_, false);
  }
  void TearDown() override {
    ManagerWindows::ResetInstance();
    ManagerUIMessages::ResetInstance();
    FlowTest::TearDown();
  }
  void OpenAndClose(UIFormTag tag) {
    ManagerWindows& windows = ManagerWindows::Instance();
    windows.ShowUIWindow(tag, UIFormShowMode::StackHideLast, UIRoot::Up());
    Frames(10);
    ASSERT_NE(windows.GetForm(tag), nullptr);
    windows.CloseUIWindow(tag);
    Frames(2);
  }
};

TEST_F(RunStandInsTest, ThePausesWindowsBringTheMaskBackOnlyInAPause) {
  flow_test::MessageSpy mask(UIMessageTag::RETURN_MASK);
  SetState(GameStateType::GamePause);
  OpenAndClose(UIFormTag::UIForm_Setting);
  EXPECT_EQ(mask.count(), 1);
  OpenAndClose(UIFormTag::UIForm_PlayerDetail);
  EXPECT_EQ(mask.count(), 2);
  SetState(GameStateType::GameStart);
  OpenAndClose(UIFormTag::UIForm_Setting);
  EXPECT_EQ(mask.count(), 2) << "closed outside a pause";
}

}  // namespace
