// Canvases: the roots of UI trees, scaled from a portrait reference resolution to the screen.
// A root canvas's space is the screen in pixels (origin bottom-left), whatever its render mode:
// an overlay canvas is drawn over every camera, a camera canvas right after its camera.
#pragma once

#include "engine/core/object.h"

namespace engine {

class FieldReader;

class Camera;
class GfxWorld;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

  Canvas();
  ~Canvas() override;
  const char* typeName() const override { return "Canvas"; }
  void ReadFields(const FieldReader& in);

  RenderMode renderMode() const { return render_mode_; }
  void SetRenderMode(RenderMode mode) { render_mode_ = mode; }
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  float planeDistance() const { return plane_distance_; }
  void SetPlaneDistance(float d) { plane_distance_ = d; }

  // True when no canvas is above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Canvas units to screen pixels.
  float scaleFactor() const;

  // Fits a root canvas to the screen (size, position and scale).
  void FitToScreen();
  // Lays out every canvas now (positions follow sizes, safe areas and layout groups).
  static void ForceUpdateCanvases();

 private:
  friend class GfxWorld;
  GfxWorld* world_;
  int registry_slot_ = -1;  // place in the world's list of its kind
  RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> world_camera_;
  int sorting_order_ = 0;
  float plane_distance_ = 100;
};

// Scales a root canvas from a reference resolution: the scale is the weighted geometric mean of
// the width and height ratios (weight `matchWidthOrHeight` on the height). Code that changes a
// setting on a laid-out canvas calls MarkLayoutDirty().
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  const char* typeName() const override { return "CanvasScaler"; }
  void ReadFields(const FieldReader& in);

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // constant pixel size mode
  float referencePixelsPerUnit = 100;

  float ComputeScale(int screenWidth, int screenHeight) const;
};

// Fits its rect transform to the screen's safe area (set on the layer below a root canvas).
class SafeArea : public Component {
 public:
  const char* typeName() const override { return "SafeArea"; }
  void ReadFields(const FieldReader& in);
  void Apply();
};

// Clips the drawing and the hit testing of everything below it to its rectangle.
class RectMask2D : public Component {
 public:
  const char* typeName() const override { return "RectMask2D"; }
  void ReadFields(const FieldReader& in);
};

}  // namespace engine
