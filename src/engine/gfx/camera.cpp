/*
 * Finds the active cameras in the world's list and converts points between world, viewport and
 * screen. Conversions go through camera space, built from the view matrix, the half extents and
 * the pixel rectangle. These are computed on each call, so a moved object or changed target takes
 * effect at once.
 */
#include "engine/gfx/camera.h"

#include <atomic>

#include "engine/gfx/world.h"

namespace engine {

// Sizes below 1 become 1, so neither dimension is zero. Ids come from one counter and differ
// between textures.
RenderTexture::RenderTexture(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
  static std::atomic<int> next{1};
  id_ = next++;
}

Camera::Camera() : world_(&GfxWorld::Get()) { world_->cameras.Add(this, registry_slot_); }
Camera::~Camera() { world_->cameras.Remove(this, registry_slot_); }

Camera* Camera::main() {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  GfxWorld::Get().cameras.ForEach([&](Camera* c) {
    if (!c->isActiveAndEnabled()) return;
    if (!first) first = c;
    // The first tagged camera wins even when untagged ones precede it in the list.
    if (!tagged && c->gameObject()->tag() == "MainCamera") tagged = c;
  });
  return tagged ? tagged : first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  GfxWorld::Get().cameras.ForEach([&](Camera* c) {
    if (c->isActiveAndEnabled()) out.push_back(c);
  });
  return out;
}

Rect Camera::pixelRect() const {
  float w = target_ ? static_cast<float>(target_->width()) : static_cast<float>(Screen::width());
  float h = target_ ? static_cast<float>(target_->height()) : static_cast<float>(Screen::height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
  if (aspect_set_) return aspect_;
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (view_set_) return view_;
  Matrix4x4 m = transform() ? transform()->worldToLocalMatrix() : Matrix4x4{};
  // The flip is applied after the world-to-local step and makes points ahead negative in z. A
  // point 10 units ahead gets -10 here, and ToViewport negates it back to a distance of 10.
  return Matrix4x4::Scale({1, 1, -1}) * m;
}

Vector3 Camera::ScreenMapping::ToViewport(Vector3 world) const {
  Vector3 v = view.MultiplyPoint(world);
  // With a half width of 8, x = 4 maps to 4 / 16 + 0.5 = 0.75. A zero extent maps everything to
  // the centre.
  float vx = halfWidth != 0 ? v.x / (2 * halfWidth) + 0.5f : 0.5f;
  float vy = halfHeight != 0 ? v.y / (2 * halfHeight) + 0.5f : 0.5f;
  return {vx, vy, -v.z};
}

Vector3 Camera::ScreenMapping::ToScreen(Vector3 world) const {
  Vector3 vp = ToViewport(world);
  return {pixels.x + vp.x * pixels.width, pixels.y + vp.y * pixels.height, vp.z};
}

Camera::ScreenMapping Camera::screenMapping() const {
  return {worldToCameraMatrix(), ortho_size_ * aspect(), ortho_size_, pixelRect()};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  // The pixel rectangle can stay empty because ToViewport doesn't read it.
  return ScreenMapping{worldToCameraMatrix(), ortho_size_ * aspect(), ortho_size_, {}}.ToViewport(world);
}

// Undoes ToViewport step by step: 0.75 with a half width of 8 gives 4 again, and z is negated
// before the inverse view is applied.
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  float half_h = ortho_size_;
  float half_w = ortho_size_ * aspect();
  Vector3 v{(vp.x - 0.5f) * 2 * half_w, (vp.y - 0.5f) * 2 * half_h, -vp.z};
  return worldToCameraMatrix().InverseAffine().MultiplyPoint(v);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return screenMapping().ToScreen(world); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect r = pixelRect();
  // An empty rectangle yields viewport 0, the left or bottom edge, instead of dividing by zero.
  Vector3 vp{r.width != 0 ? (screen.x - r.x) / r.width : 0, r.height != 0 ? (screen.y - r.y) / r.height : 0, screen.z};
  return ViewportToWorldPoint(vp);
}

}  // namespace engine
