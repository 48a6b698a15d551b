/*
 * Drives the support camera through being shown, following the player, pulling away and back, and
 * being hidden, and checks the player's layer on the main camera. The cases share one player and
 * step frames by hand, since following and pulls advance only with frames. The controller's
 * follow, away and lastPos tell which stage it is in.
 */
#include "flow_fixture.h"

namespace flow_test {
namespace {

class CameraTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    player_ = MakePlayer({2, -3, 0});
    Frame();
    cameras_ = CameraController::Instance();
    support_ = cameras_->SupportCamera();
    ASSERT_NE(support_, nullptr);
  }
  engine::Vector3 SupportPos() const { return support_->transform()->position(); }
  FlightData* player_ = nullptr;
  CameraController* cameras_ = nullptr;
  engine::Camera* support_ = nullptr;
};

TEST_F(CameraTest, AtStartTheSupportAndSkinCamerasAreHidden) {
  EXPECT_FALSE(support_->gameObject()->activeSelf());
  EXPECT_FALSE(cameras_->follow);
  ASSERT_NE(cameras_->SkinCamera(), nullptr);
  EXPECT_FALSE(cameras_->SkinCamera()->gameObject()->activeSelf());
  ASSERT_NE(cameras_->MainCamera(), nullptr);
}

TEST_F(CameraTest, TheSupportCameraSitsAboveThePlayerAndFollowsIt) {
  cameras_->SetSupportCamera(true);
  EXPECT_TRUE(support_->gameObject()->activeSelf());
  // The camera keeps the player's x, sits 1.5 higher and stays at z -10: a player at y -3 puts it
  // at -1.5.
  EXPECT_EQ(SupportPos(), (engine::Vector3{2, -1.5f, -10}));
  EXPECT_EQ(support_->orthographicSize(), 4.0f);
  EXPECT_EQ(cameras_->lastPos, player_->m_position);

  // Not moving: the camera is left alone.
  support_->transform()->SetPosition({50, 50, -10});
  Frames(3);
  EXPECT_EQ(SupportPos(), (engine::Vector3{50, 50, -10}));

  // The new position differs from lastPos, so the next frame places the camera afresh, 4 + 1.5 =
  // 5.5, and drops the 50, 50 set by hand.
  player_->SetPosition({-1, 4, 0});
  Frame();
  EXPECT_EQ(SupportPos(), (engine::Vector3{-1, 5.5f, -10}));
  EXPECT_EQ(cameras_->lastPos, (engine::Vector3{-1, 4, 0}));

  cameras_->SetSupportCamera(false);
  EXPECT_FALSE(support_->gameObject()->activeSelf());
  player_->SetPosition({0, 0, 0});
  Frame();
  EXPECT_EQ(SupportPos(), (engine::Vector3{-1, 5.5f, -10}));
}

TEST_F(CameraTest, APullGoesAwayAndTheNextComesBackWhileASecondRequestMeanwhileIsIgnored) {
  cameras_->SetSupportCamera(true);
  const float y = SupportPos().y;
  cameras_->PullSupportCamera();
  cameras_->PullSupportCamera();  // ignored: the first still runs
  // The flag turns at the request, not at the end of the pull; had the second call counted, it
  // would be false again.
  EXPECT_TRUE(cameras_->away);
  EXPECT_FALSE(cameras_->follow);
  eng_->StepSeconds(0.5f);
  EXPECT_FALSE(cameras_->pull.running());
  // From a player at y -3 the pull lifts the camera from -1.5 to 6 while its size grows from 4 to
  // 13.
  EXPECT_NEAR(SupportPos().y, y + 7.5f, 1e-4f);
  EXPECT_NEAR(support_->orthographicSize(), 13.0f, 1e-4f);

  cameras_->PullSupportCamera();
  EXPECT_FALSE(cameras_->away);
  eng_->StepSeconds(0.5f);
  EXPECT_NEAR(SupportPos().y, y, 1e-4f);
  EXPECT_NEAR(support_->orthographicSize(), 4.0f, 1e-4f);
}

TEST_F(CameraTest, ShowingAgainResetsSizeAndAwayAfterAPull) {
  cameras_->SetSupportCamera(true);
  cameras_->PullSupportCamera();
  eng_->StepSeconds(0.5f);
  ASSERT_TRUE(cameras_->away);
  // No frame is stepped after this call, so the reset must be immediate rather than a pull back.
  cameras_->SetSupportCamera(true);
  EXPECT_FALSE(cameras_->away);
  EXPECT_EQ(support_->orthographicSize(), 4.0f);
  EXPECT_TRUE(cameras_->follow);
}

TEST_F(CameraTest, ThePlayersLayerIsSwitchedOnTheMainCamera) {
  engine::Camera* main = cameras_->MainCamera();
  // PlayerLayer is a layer's index, while the culling mask holds one bit per layer, hence the
  // shift.
  const int bit = 1 << CameraController::PlayerLayer();
  cameras_->SetMainCameraCullMask(false);
  EXPECT_FALSE(main->cullingMask() & bit);
  EXPECT_NE(main->cullingMask(), 0) << "other layers stay";
  cameras_->SetMainCameraCullMask(true);
  EXPECT_TRUE(main->cullingMask() & bit);
}

}  // namespace
}  // namespace flow_test
