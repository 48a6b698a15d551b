// Orthographic cameras: what part of the world they show, which layers they draw, where on the
// screen (or into which render texture) they draw it, and the conversions between screen,
// viewport and world points.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/draw_list.h"

namespace engine {

class FieldReader;

class GfxWorld;

class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, Depth, Nothing };

  Camera();
  ~Camera() override;
  const char* typeName() const override { return "Camera"; }
  void ReadFields(const FieldReader& in);

  // The enabled camera tagged "MainCamera" (else the first enabled camera), or null.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  // Half the visible height in world units.
  float orthographicSize() const { return ortho_size_; }
  void SetOrthographicSize(float s) { ortho_size_ = s; }
  // Width over height: of the target (screen rectangle or render texture) unless set.
  float aspect() const;
  void SetAspect(float a) { aspect_ = a; aspect_set_ = true; }
  void ResetAspect() { aspect_set_ = false; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  int cullingMask() const { return culling_mask_; }
  void SetCullingMask(int mask) { culling_mask_ = mask; }
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (culling_mask_ & (1 << layer)) != 0; }
  ClearFlags clearFlags() const { return clear_flags_; }
  void SetClearFlags(ClearFlags f) { clear_flags_ = f; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  // Normalized viewport rectangle on the screen.
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }
  const RenderTexturePtr& targetTexture() const { return target_; }
  void SetTargetTexture(RenderTexturePtr t) { target_ = std::move(t); }

  // Pixel rectangle on its target (origin bottom-left).
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }

  // World to camera space (x right, y up, looking along +z in the world). Code may replace it
  // (camera shake) without moving the camera's object, and reset it to follow the object.
  Matrix4x4 worldToCameraMatrix() const;
  void SetWorldToCameraMatrix(const Matrix4x4& m) { view_ = m; view_set_ = true; }
  void ResetWorldToCameraMatrix() { view_set_ = false; }
  bool hasCustomWorldToCameraMatrix() const { return view_set_; }

  // Screen points are pixels (origin bottom-left) with z the distance along the view.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  // WorldToScreenPoint with the view, the size and the pixel rectangle read once, for mapping
  // several points of one moment.
  struct ScreenMapping {
    Matrix4x4 view;
    float halfWidth = 0, halfHeight = 0;
    Rect pixels;
    Vector3 ToViewport(Vector3 world) const;
    Vector3 ToScreen(Vector3 world) const;
  };
  ScreenMapping screenMapping() const;

 private:
  GfxWorld* world_;
  int registry_slot_ = -1;  // place in the world's list of its kind
  float ortho_size_ = 5;
  float aspect_ = 1;
  bool aspect_set_ = false;
  float depth_ = 0;
  int culling_mask_ = ~0;
  ClearFlags clear_flags_ = ClearFlags::SolidColor;
  Color background_ = Color::FromBytes(49, 77, 121);
  Rect rect_{0, 0, 1, 1};
  RenderTexturePtr target_;
  Matrix4x4 view_;
  bool view_set_ = false;
};

}  // namespace engine
