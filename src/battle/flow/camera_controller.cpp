/*
 * Finds the scene's cameras by name and places the support camera relative to the player's
 * recorded position. Update moves that camera only while follow is set: showing the camera sets
 * it, while hiding it or starting a pull clears it. A finished pull does not set it again, so
 * following resumes with the next SetSupportCamera(true).
 */
#include "battle/flow/camera_controller.h"

#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/layers.h"

namespace {
// The first object layer free for the game's own names.
constexpr int kPlayerLayerIndex = 8;
}  // namespace

// An index the project already gave the name wins; 8 is used only when the name is unknown.
int CameraController::PlayerLayer() {
  int layer = engine::LayerMask::NameToLayer(kPlayerLayer);
  if (layer < 0) {
    engine::LayerMask::SetLayerName(kPlayerLayerIndex, kPlayerLayer);
    layer = kPlayerLayerIndex;
  }
  return layer;
}

// An empty cache leads to a new search on each call, so a camera created later is still found.
engine::Camera* CameraController::Lookup(engine::Ref<engine::Camera>& cache, const char* name) {
  if (engine::Camera* c = cache.get()) return c;
  engine::GameObject* obj = engine::GameObject::Find(name);
  cache.Reset(obj ? obj->GetComponent<engine::Camera>() : nullptr);
  return cache.get();
}

engine::Camera* CameraController::MainCamera() { return Lookup(m_mainCamera, kMainCamera); }
engine::Camera* CameraController::SupportCamera() { return Lookup(m_supportCamera, kSupportCamera); }
engine::Camera* CameraController::SkinCamera() { return Lookup(m_skinCamera, kSkinCamera); }

bool CameraController::PlayerPosition(engine::Vector3& out) const {
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  if (!player || !player->hasFlightEntityData() || !player->flightEntityData().flight) return false;
  out = player->flightEntityData().flight->m_position;
  return true;
}

void CameraController::SetSupportCamera(bool show) {
  engine::Camera* camera = SupportCamera();
  // Set before the null check, so Update picks up a camera that appears later.
  follow = show;
  if (!camera) return;
  camera->gameObject()->SetActive(show);
  if (!show) return;
  engine::Vector3 p;
  if (PlayerPosition(p)) {
    camera->transform()->SetPosition({p.x, p.y + 1.5f, -10});
    lastPos = p;
  }
  camera->SetOrthographicSize(4);
  away = false;
}

void CameraController::PullSupportCamera() {
  if (pull.running()) return;
  follow = false;
  pull = away ? StartCoroutine(Pull(-7.5f, -9)) : StartCoroutine(Pull(7.5f, 9));
  away = !away;
}

// Both arguments are totals, spread over ten steps of 0.03 real seconds. A pull of 7.5 and 9 moves
// 0.75 up and widens by 0.9 per step, taking size 4 to 13. The x position is read once and stays
// fixed during the pull.
engine::Routine CameraController::Pull(float y, float size) {
  engine::Camera* camera = SupportCamera();
  if (camera) {
    engine::Vector3 p;
    if (!PlayerPosition(p)) p = camera->transform()->position();
    engine::Vector3 pos{p.x, camera->transform()->position().y, -10};
    for (int i = 0; i < 10; ++i) {
      // Looked up again after each wait, because the camera may have gone in the meantime.
      if (!(camera = SupportCamera())) break;
      pos.y += y / 10;
      camera->transform()->SetPosition(pos);
      camera->SetOrthographicSize(camera->orthographicSize() + size / 10);
      co_await engine::Wait::RealSeconds(0.03f);
    }
  }
  pull = {};
}

void CameraController::SetMainCameraCullMask(bool cullPlayer) {
  engine::Camera* camera = MainCamera();
  if (!camera) return;
  // The mask has one bit per layer: index 8 gives 256.
  const int bit = 1 << PlayerLayer();
  camera->SetCullingMask(cullPlayer ? (camera->cullingMask() | bit) : (camera->cullingMask() & ~bit));
}

void CameraController::Update() {
  if (!follow) return;
  engine::Vector3 p;
  if (!PlayerPosition(p) || p == lastPos) return;
  if (engine::Camera* camera = SupportCamera()) camera->transform()->SetPosition({p.x, p.y + 1.5f, -10});
  lastPos = p;
}
