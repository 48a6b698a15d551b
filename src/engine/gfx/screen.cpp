/*
 * Reads and writes the screen state held by the current GfxWorld. The setters return early when
 * nothing changes and otherwise mark all layout dirty, so repeating the same size every frame
 * costs no new layout.
 */
#include "engine/gfx/screen.h"

#include "engine/core/log.h"
#include "engine/gfx/world.h"

namespace engine {

int Screen::width() { return GfxWorld::Get().screen.width; }
int Screen::height() { return GfxWorld::Get().screen.height; }

Rect Screen::safeArea() {
  const ScreenState& s = GfxWorld::Get().screen;
  // Computed on each call, so the default area follows later size changes.
  if (!s.has_safe_area) return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
  return s.safe_area;
}

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    LogError("Screen size must be positive, got ", width, "x", height);
    return;
  }
  GfxWorld& world = GfxWorld::Get();
  ScreenState& s = world.screen;
  if (s.width == width && s.height == height) return;
  s.width = width;
  s.height = height;
  world.MarkAllLayoutDirty();
}

void Screen::SetSafeArea(Rect area) {
  GfxWorld& world = GfxWorld::Get();
  ScreenState& s = world.screen;
  if (s.has_safe_area && s.safe_area == area) return;
  s.has_safe_area = true;
  s.safe_area = area;
  world.MarkAllLayoutDirty();
}

void Screen::ClearSafeArea() {
  GfxWorld& world = GfxWorld::Get();
  if (!world.screen.has_safe_area) return;
  // The stored rectangle stays but is ignored while the flag is off.
  world.screen.has_safe_area = false;
  world.MarkAllLayoutDirty();
}

}  // namespace engine
