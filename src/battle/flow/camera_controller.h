// The scene's three orthographic cameras: the battle's main camera, the support camera that
// shows the player's flight behind the support and driver screens, and the skin camera.
#pragma once

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "framework/core/mono_singleton.h"

namespace engine {
class Camera;
}

class CameraController : public MonoSingleton<CameraController> {
 public:
  static constexpr const char* kMainCamera = "Main Camera";
  static constexpr const char* kSupportCamera = "SupportCamera";
  static constexpr const char* kSkinCamera = "SkinCamera";
  // The object layer of the player's flight and its parts.
  static constexpr const char* kPlayerLayer = "Player";

  const char* typeName() const override { return "CameraController"; }

  // The cameras of the scene objects of those names; null when the object is missing.
  engine::Camera* MainCamera();
  engine::Camera* SupportCamera();
  engine::Camera* SkinCamera();

  // Shows (placed 1.5 above the player at depth -10, size 4, following the player) or hides the
  // support camera.
  void SetSupportCamera(bool show);
  // Pulls the support camera away (7.5 up, 9 wider) or back, alternating; ignored while a pull
  // runs.
  void PullSupportCamera();
  // Draws the player's layer on the main camera (true) or leaves it out.
  void SetMainCameraCullMask(bool cullPlayer);

  // The layer index of "Player", named on first use when the project has not named it.
  static int PlayerLayer();

  bool follow = false;
  engine::Vector3 lastPos;
  bool away = false;
  engine::RoutineHandle pull;

 protected:
  void Update() override;

 private:
  engine::Camera* Lookup(engine::Ref<engine::Camera>& cache, const char* name);
  engine::Routine Pull(float y, float size);
  // The player's recorded position, or nothing without a player flight.
  bool PlayerPosition(engine::Vector3& out) const;

  engine::Ref<engine::Camera> m_mainCamera;
  engine::Ref<engine::Camera> m_supportCamera;
  engine::Ref<engine::Camera> m_skinCamera;
};
