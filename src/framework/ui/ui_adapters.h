// Fitting to screens whose shape differs from the 1080 x 1920 design: CameraAdapter widens an
// orthographic camera on narrower screens; UIAdapter lets a top bar grow into the unsafe area
// of a notched screen (by at most 100 pixels). Both act once, when they start.
#pragma once

#include "engine/core/object.h"
#include "engine/core/templates.h"

// Template fields: "height", "width" (the design size in pixels).
class CameraAdapter : public engine::Component {
  QO_COMPONENT(CameraAdapter, "CameraAdapter")
 public:
  float height = 1920;
  float width = 1080;
  void ReadFields(const engine::FieldReader& in);

 protected:
  void Awake() override;
};

// Template field: "original" (the bar's height without an unsafe top area).
class UIAdapter : public engine::Component {
  QO_COMPONENT(UIAdapter, "UIAdapter")
 public:
  float original = 0;
  void ReadFields(const engine::FieldReader& in);

 protected:
  void Start() override;
};
