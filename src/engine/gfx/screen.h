// The screen (window) size in pixels and the safe area that notches and rounded corners leave.
#pragma once

#include "engine/core/math.h"

namespace engine {

// Per-engine screen state, written through Screen (a change lays every canvas out again).
struct ScreenState {
  int width = 540;
  int height = 960;
  bool has_safe_area = false;
  Rect safe_area;  // pixels, origin bottom-left
};

class Screen {
 public:
  static int width();
  static int height();
  // The safe area in pixels (origin bottom-left); the whole screen unless one was set.
  static Rect safeArea();
  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area);
  static void ClearSafeArea();
};

}  // namespace engine
