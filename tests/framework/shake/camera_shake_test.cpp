/*
 * Drives a CameraShake on a real engine with one camera and reads the result back from the
 * camera's view matrix, since the shake overrides that matrix and leaves the camera's object in
 * place. The fixture builds the engine, camera and component, then steps one frame so the
 * component has started before a test asks for a shake. DoShake applies the first step within the
 * call, at phase 0; later steps come from stepping the engine by kFrame. A config of n cycles
 * therefore shows 1 + 2n steps and ends on the frame after the last of them. Offsets are compared
 * by absolute value, which leaves the direction of the shake open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "framework/shake/camera_shake.h"
#include "framework/shake/shake_camera_config.h"

namespace {

// Frames of 0.06 s: every frame runs one shake step (steps come every 0.05 s). With speed 100
// the phase of the steps of one cycle is 0, 6 and 12 (> 2 pi, which ends the cycle); later
// cycles step at 6 and 12.
constexpr float kFrame = 0.06f;

// `eng` is a member, so it exists before the constructor body creates objects in it and goes away
// after the test body has ended.
class CameraShakeTest : public ::testing::Test {
 protected:
  CameraShakeTest() {
    engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
    camObj->transform()->SetPosition({0, 2, -10});
    camera = camObj->AddComponent<engine::Camera>();
    shake = camObj->AddComponent<CameraShake>();
    // Assigned before the first step, so the component already has its camera when it starts.
    shake->_camera = camera;
    eng.Step(kFrame);  // Start
  }

  // Speed stays at 100 because the phases the tests expect depend on it: 100 x 0.06 s = 6 per
  // frame. Fields not set here keep the defaults of ShakeCameraConfig; a test that needs another,
  // such as rotationAmount, sets it afterwards.
  static ShakeCameraConfig Config(int shakes, engine::Vector3 amount, float decay, bool byTimeScale = false) {
    ShakeCameraConfig c;
    c.numberOfShakes = shakes;
    c.shakeAmount = amount;
    c.speed = 100;
    c.decay = decay;
    c.multiplyByTimeScale = byTimeScale;
    return c;
  }

  // The view offset of the shake: the translation of view x camera-to-world.
  engine::Vector3 Offset() const {
    // With the normal view the product is the identity and the offset is zero, so whatever remains
    // is what the shake added. Matrices are indexed [column][row], which puts the translation in
    // column 3.
    const engine::Matrix4x4 m = camera->worldToCameraMatrix() * camera->transform()->localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
  }
  bool ViewIsNormal() const {
    // A shake works through a custom view matrix. Comparing offsets would not do here, because a
    // custom matrix that happens to equal the normal one would still be an override left behind.
    if (camera->hasCustomWorldToCameraMatrix()) return false;
    return true;
  }

  engine::Engine eng;
  engine::Camera* camera = nullptr;
  CameraShake* shake = nullptr;
};

// Three cycles give seven visible steps, and the eighth evaluation ends the shake. The strength
// falls by a fifth when a cycle completes: 1, 0.8, 0.64.
TEST_F(CameraShakeTest, OffsetsFollowThePhaseAndDecayPerCycle) {
  int started = 0, completed = 0;
  shake->cameraShakeStarted.push_back([&] { ++started; });
  shake->allCameraShakesCompleted.push_back([&] { ++completed; });
  ShakeCameraConfig config = Config(3, {1, 0.5f, 0}, 0.2f);
  shake->DoShake(&config);
  EXPECT_TRUE(shake->IsShaking());
  // The component holds the caller's pointer, not a copy, so a config has to live as long as its
  // shake.
  EXPECT_EQ(shake->shakeConfig, &config);
  EXPECT_EQ(started, 1);

  // |x| = |sin a| s, |y| = |cos a| 0.5 s, with strength s = 0.8 ^ cycles done.
  struct Step {
    float a, s;
  };
  // At {6, 0.8}, for example, |x| should be |sin 6| x 0.8 = 0.224 and |y| should be |cos 6| x 0.5
  // x 0.8 = 0.384.
  const Step steps[] = {{0, 1}, {6, 1}, {12, 1}, {6, 0.8f}, {12, 0.8f}, {6, 0.64f}, {12, 0.64f}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    // The first entry is checked without a frame, because DoShake has already applied it.
    if (i > 0) eng.Step(kFrame);
    const engine::Vector3 p = Offset();
    EXPECT_NEAR(std::fabs(p.x), std::fabs(std::sin(steps[i].a)) * steps[i].s, 2e-3) << i;
    EXPECT_NEAR(std::fabs(p.y), std::fabs(std::cos(steps[i].a)) * 0.5f * steps[i].s, 2e-3) << i;
    EXPECT_NEAR(p.z, 0, 1e-5) << i;
    EXPECT_TRUE(shake->IsShaking()) << i;
  }
  eng.Step(kFrame);  // three cycles done: the shake ends
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_TRUE(ViewIsNormal());
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(shake->states[camera].empty());
  EXPECT_EQ(shake->shakeCount[camera], 0);
  // The camera's object never moved.
  EXPECT_EQ(camera->transform()->position(), engine::Vector3(0, 2, -10));
}

// The position amount is zero, so the view matrix differs from the normal one by the rotation
// alone.
TEST_F(CameraShakeTest, RotationShakesTurnTheViewAroundItsAxes) {
  ShakeCameraConfig config = Config(1, {0, 0, 0}, 0.2f);
  config.rotationAmount = {0, 0, 10};
  shake->DoShake(&config);
  // First step: rotation z = cos 0 * 10 * sign degrees about the view axis.
  const engine::Matrix4x4 m = camera->worldToCameraMatrix() * camera->transform()->localToWorldMatrix();
  // Column 0 is the turned x axis; for a turn about z its y and x parts are the sine and cosine of
  // the angle.
  const float angle = std::atan2(m.m[0][1], m.m[0][0]) * engine::kRad2Deg;
  EXPECT_NEAR(std::fabs(angle), 10.0f, 1e-3);
}

// A config with no cycles finishes inside DoShake, and the completed callback has run by the time
// the call returns. In a list the next config then starts within the same call, leaving a single
// running state.
TEST_F(CameraShakeTest, ZeroShakesEndAtOnceAndTheNextConfigStarts) {
  ShakeCameraConfig none = Config(0, {1, 1, 0}, 0.2f);
  ShakeCameraConfig next = Config(1, {1, 1, 0}, 0.2f);
  int completed = 0;
  shake->allCameraShakesCompleted.push_back([&] { ++completed; });
  shake->DoShake(CameraShake::ShakeList{&none}, 0);
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_TRUE(ViewIsNormal());
  EXPECT_EQ(completed, 1);
  shake->DoShake(CameraShake::ShakeList{&none, &next}, 0);
  EXPECT_TRUE(shake->IsShaking());
  EXPECT_EQ(shake->shakeConfig, &next);
  EXPECT_EQ(shake->states[camera].size(), 1u);
}

TEST_F(CameraShakeTest, ZeroAmplitudesRunTheirCyclesWithoutMovingTheView) {
  // Two cycles make five steps: phase 0 from DoShake, then 6, 12, 6, 12. The loop sees the first
  // four, and the step after it ends the shake. With amplitudes above zero, a decay of 1 would
  // stop it after the first cycle.
  ShakeCameraConfig still = Config(2, {0, 0, 0}, 1.0f);  // decay does not end a still shake
  const engine::Matrix4x4 normal = camera->worldToCameraMatrix();
  shake->DoShake(&still);
  for (int frame = 0; frame < 4; ++frame) {
    EXPECT_TRUE(shake->IsShaking()) << frame;
    const engine::Matrix4x4 view = camera->worldToCameraMatrix();
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(view.m[c][r], normal.m[c][r], 1e-5);
    eng.Step(kFrame);
  }
  eng.Step(kFrame);
  EXPECT_FALSE(shake->IsShaking());
}

// Strength reaches 0 when the first cycle completes, but the end is noticed one step later. The
// shake stops on the third frame, where five full cycles would need eleven.
TEST_F(CameraShakeTest, FullDecayEndsAtTheStepAfterTheFirstCycle) {
  ShakeCameraConfig config = Config(5, {1, 1, 0}, 1.0f);
  shake->DoShake(&config);
  eng.Step(kFrame);  // a = 6
  eng.Step(kFrame);  // a = 12: cycle done, strength 0
  EXPECT_TRUE(shake->IsShaking());
  eng.Step(kFrame);
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_TRUE(ViewIsNormal());
}

TEST_F(CameraShakeTest, ANewRequestCutsOffTheRunningShake) {
  ShakeCameraConfig first = Config(3, {1, 1, 0}, 0.2f);
  ShakeCameraConfig second = Config(1, {2, 2, 0}, 0.2f);
  int completed = 0;
  shake->allCameraShakesCompleted.push_back([&] { ++completed; });
  shake->DoShake(&first);
  eng.Step(kFrame);
  shake->DoShake(&second);
  // The old state is replaced, not joined by a second one; the count would otherwise stay above
  // zero when the new shake ends.
  EXPECT_EQ(shake->states[camera].size(), 1u);
  EXPECT_EQ(shake->shakeCount[camera], 1);
  EXPECT_NEAR(std::fabs(Offset().y), 2.0f, 1e-4);  // the new shake's first step, phase 0
  // A shake that is cut off does not report completion. The callback fires once, for the second
  // shake, after phases 6 and 12 and the ending frame.
  EXPECT_EQ(completed, 0);
  for (int i = 0; i < 3; ++i) eng.Step(kFrame);
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_EQ(completed, 1);
}

TEST_F(CameraShakeTest, CancelWhileIdleDoesNothingAndCancelStopsAShake) {
  shake->DoCancelShake();
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_TRUE(ViewIsNormal());
  ShakeCameraConfig config = Config(3, {1, 1, 0}, 0.2f);
  shake->DoShake(&config);
  EXPECT_FALSE(ViewIsNormal());
  shake->DoCancelShake();
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_TRUE(ViewIsNormal());
  // One more frame shows that no pending step of the cancelled shake brings the override back.
  eng.Step(kFrame);
  EXPECT_TRUE(ViewIsNormal());
}

TEST_F(CameraShakeTest, HalfTimeScaleHalvesTheAmplitudes) {
  // Set before DoShake, since the first step is applied in that call and read without a frame. The
  // scale is shared by the whole process, so the test puts it back to 1 at the end.
  engine::Time::SetTimeScale(0.5f);
  ShakeCameraConfig scaled = Config(1, {0, 1, 0}, 0.2f, true);
  shake->DoShake(&scaled);
  EXPECT_NEAR(std::fabs(Offset().y), 0.5f, 1e-5);
  shake->DoCancelShake();
  ShakeCameraConfig unscaled = Config(1, {0, 1, 0}, 0.2f, false);
  shake->DoShake(&unscaled);
  EXPECT_NEAR(std::fabs(Offset().y), 1.0f, 1e-5);
  engine::Time::SetTimeScale(1);
}

TEST_F(CameraShakeTest, SmoothReturnEasesTheOffsetBackToTheNormalView) {
  // Ten cycles would run for 21 steps, so within this test the shake can end through the cancel
  // alone.
  ShakeCameraConfig config = Config(10, {0, 1, 0}, 0.2f);
  shake->DoShake(&config);
  const float start = std::fabs(Offset().y);
  ASSERT_NEAR(start, 1.0f, 1e-5);
  shake->DoCancelShake(0.3f);
  EXPECT_TRUE(shake->IsCancelling());
  ASSERT_EQ(shake->offsetCache.size(), 1u);
  float last = start;
  // A 0.3 s return takes about three frames of 0.1 s; five leave room for rounding. The offset may
  // stay level but must not grow from one frame to the next.
  for (int frame = 0; frame < 5 && shake->IsCancelling(); ++frame) {
    eng.Step(0.1f);
    const float now = std::fabs(Offset().y);
    EXPECT_LE(now, last + 1e-5);
    last = now;
  }
  EXPECT_FALSE(shake->IsCancelling());
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_TRUE(ViewIsNormal());
}

// An empty list, a list holding a null config and a component without a camera: none of these may
// start a shake.
TEST_F(CameraShakeTest, BadRequestsAreLoggedAndIgnored) {
  shake->DoShake(CameraShake::ShakeList{}, 0);
  shake->DoShake(CameraShake::ShakeList{nullptr}, 0);
  EXPECT_FALSE(shake->IsShaking());
  shake->_camera = nullptr;
  ShakeCameraConfig config = Config(1, {1, 1, 0}, 0.2f);
  shake->DoShake(&config);
  EXPECT_FALSE(shake->IsShaking());
}

TEST(CameraShakeQuaternion, EulerMatchesTheEngineRotationOrder) {
  const engine::Vector3 angles{30, 45, 60};
  const engine::Matrix4x4 a = CameraShake::Quaternion::Euler(angles).ToMatrix();
  const engine::Matrix4x4 b = engine::Matrix4x4::RotateEuler(angles);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(a.m[c][r], b.m[c][r], 1e-5) << c << r;
  const CameraShake::Quaternion q = CameraShake::Quaternion::Euler(angles);
  const engine::Matrix4x4 m = q.ToMatrix();
  // Columns 2 and 1 of the matrix are the turned forward and up axes, from which LookRotation must
  // rebuild the same rotation.
  const CameraShake::Quaternion back =
      CameraShake::Quaternion::LookRotation({m.m[2][0], m.m[2][1], m.m[2][2]}, {m.m[1][0], m.m[1][1], m.m[1][2]});
  // q and -q are the same rotation, so a dot product of 1 or -1 counts as a match.
  EXPECT_NEAR(std::fabs(CameraShake::Quaternion::Dot(q, back)), 1.0f, 1e-5);
}

}  // namespace
