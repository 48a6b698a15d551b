// The scene's UI root: a screen canvas scaled from the 1080 x 1920 portrait design with two
// layers, "Bottom" (screens) and "Up" (drawn above it: popups and the battle's overlays).
#pragma once

#include "engine/core/object.h"

struct UIRoot {
  static constexpr const char* kRootName = "UIRoot";
  static constexpr const char* kUpPath = "UIRoot/Up";
  static constexpr const char* kBottomPath = "UIRoot/Bottom";

  // The scene's "UIRoot", built when missing.
  static engine::GameObject* Create();
  // The two layers (null while there is no UI root).
  static engine::Transform* Up();
  static engine::Transform* Bottom();
};
