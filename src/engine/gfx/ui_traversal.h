// Walks the canvases in draw order (shared by drawing and hit testing).
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Canvas;
class Graphic;

struct UiItem {
  Graphic* graphic;
  bool clipped;
  Rect clip;  // UI world space (screen pixels, origin bottom-left)
};

// Active root canvases, first drawn first: camera canvases by their camera's depth, then
// overlay canvases; each group by sorting order, then creation.
std::vector<Canvas*> RootCanvasesInDrawOrder();
void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);
// The active graphics of a canvas in draw order (parents before children, siblings in order).
void CollectGraphics(Canvas* root, std::vector<UiItem>& out);

}  // namespace engine
