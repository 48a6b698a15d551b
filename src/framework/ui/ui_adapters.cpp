/*
 * Two one-shot adjustments to the screen, both computed from engine::Screen and both leaving
 * everything unchanged when the component they work on is missing. The camera one scales the size
 * already set on the camera, so running it twice would compound, while the bar one starts from
 * `original` and can be repeated with the same result.
 */
#include "framework/ui/ui_adapters.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/screen.h"
#include "framework/core/runtime_utilities.h"

void CameraAdapter::ReadFields(const engine::FieldReader& in) {
  in.Read("height", height);
  in.Read("width", width);
}

void CameraAdapter::Awake() {
  auto* cam = GetComponent<engine::Camera>();
  if (!cam) return;
  const float screenW = static_cast<float>(engine::Screen::width());
  const float screenH = static_cast<float>(engine::Screen::height());
  if (screenW <= 0 || screenH <= 0 || height <= 0) return;
  // Width over height: 1080 x 1920 gives 0.5625. On a 1080 x 2400 screen (0.45) the factor is
  // 1.25, so a size of 5 becomes 6.25 and the visible width stays that of the design.
  const float design = width / height;
  const float screen = screenW / screenH;
  cam->SetOrthographicSize(design / screen * cam->orthographicSize());
}

void UIAdapter::ReadFields(const engine::FieldReader& in) { in.Read("original", original); }

void UIAdapter::Start() {
  auto* rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::Rect safe = engine::Screen::safeArea();
  const engine::Vector2 size = rt->sizeDelta();
  engine::LogDebug(RuntimeUtilities::Text::Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2}) ({4:F2}, {5:F2})",
                                                 safe.x, safe.y, safe.width, safe.height, size.x, size.y));
  // Pixels above the safe area, kept within 0 to 100: with height 2400, a yMax of 2340 gives 60
  // and a yMax of 2280 gives 100.
  const float inset =
      std::max(0.0f, std::min(static_cast<float>(engine::Screen::height()) - safe.yMax(), 100.0f));
  rt->SetSizeDelta({size.x, original + inset});
}
