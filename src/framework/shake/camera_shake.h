// Shakes the battle camera by overriding its view matrix for the duration of a shake; the
// camera's scene object never moves. A request is a list of shake configs played one after
// another.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/gfx/camera.h"
#include "framework/core/mono_singleton.h"

struct ShakeCameraConfig;

class CameraShake : public MonoSingleton<CameraShake> {
 public:
  // Unit quaternions for the view rotation (x, y, z, w).
  struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static Quaternion Identity() { return {0, 0, 0, 1}; }
    // Euler angles in degrees, applied Z, then X, then Y (the engine's order).
    static Quaternion Euler(engine::Vector3 degrees);
    // The rotation whose forward (+z) and up (+y) directions are the given ones.
    static Quaternion LookRotation(engine::Vector3 forward, engine::Vector3 up);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Quaternion operator*(const Quaternion& o) const;
    float length() const;
    Quaternion normalized() const;
    // The rotation as a matrix.
    engine::Matrix4x4 ToMatrix() const;
    bool operator==(const Quaternion&) const = default;
  };

  // One running shake's place in the camera's list: where the camera stood and the current
  // offset (overwritten with the offset at the shake's first step).
  struct ShakeState {
    ShakeState(engine::Vector3 position, Quaternion rotation)
        : startPosition(position), startRotation(rotation), shakePosition(position), shakeRotation(rotation) {}
    engine::Vector3 startPosition;
    Quaternion startRotation;
    engine::Vector3 shakePosition;
    Quaternion shakeRotation;
  };

  using ShakeList = std::vector<const ShakeCameraConfig*>;

  CameraShake() = default;
  const char* typeName() const override { return "CameraShake"; }

  // The camera to shake (set by the scene).
  engine::Ref<engine::Camera> _camera;
  // The config of the shake started last.
  const ShakeCameraConfig* shakeConfig = nullptr;
  bool shaking = false;
  bool cancelling = false;
  std::map<engine::Camera*, std::list<ShakeState>> states;
  std::map<engine::Camera*, int> shakeCount;
  static constexpr bool checkForMinimumValues = true;
  static constexpr float minShakeValue = 0.001f;
  static constexpr float minRotationValue = 0.001f;
  // View scale; z is -1 (the camera looks along -z in view space).
  engine::Vector3 vOne{1, 1, -1};
  // Fired when shaking begins and when the camera's last running shake ends.
  std::vector<std::function<void()>> cameraShakeStarted;
  std::vector<std::function<void()>> allCameraShakesCompleted;
  // The view offset captured by the smooth return.
  std::vector<engine::Vector3> offsetCache;
  std::vector<Quaternion> rotationCache;

  // Plays one config.
  void DoShake(const ShakeCameraConfig* config);
  // Cuts off any running shake, then plays booms[index] and after it the rest of the list.
  void DoShake(const ShakeList& booms, int index);
  // Stops at once and restores the normal view (nothing when not shaking or returning).
  void DoCancelShake();
  // Stops and returns smoothly to the normal view over `time` seconds.
  void DoCancelShake(float time);
  bool IsShaking() const { return shaking; }
  bool IsCancelling() const { return cancelling; }

 protected:
  void Start() override;

 private:
  struct Params {
    int numberOfShakes;
    engine::Vector3 shakeAmount;
    engine::Vector3 rotationAmount;
    float speed;
    float decay;
    bool multiplyByTimeScale;
  };
  // Plays plan_[index], then the rest of the plan.
  engine::Routine Shake(Params params, engine::Ref<engine::Camera> camera, engine::Vector3 seed, int index);
  engine::Routine CancelShake(float time);
  void ApplyView(engine::Camera* camera);
  // Ends the states of `camera` (or just `state`), keeping their storage for later shakes.
  void DropStates(engine::Camera* camera);
  void DropState(std::list<ShakeState>& list, std::list<ShakeState>::iterator state);

  // The shakes of the running chain (one chain runs at a time), and ended states kept for
  // reuse: a shake allocates nothing once they are filled.
  ShakeList plan_;
  std::list<ShakeState> spareStates_;
  static void Fire(const std::vector<std::function<void()>>& handlers);
};
