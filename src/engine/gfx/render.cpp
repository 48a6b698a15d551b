/*
 * Turns the scene into a DrawList: a pass for each camera with a target texture, then one screen
 * pass shared by the other cameras. Cameras go by depth; each adds its sprites first and then the
 * canvases bound to it, so UI lies over that camera's world. Sprites pass through the view matrix
 * and viewport, UI through a flip matrix, and both end in pixels with a top-left origin. Vertices
 * carry no depth, so the order of commands is what layers them.
 */
#include <algorithm>
#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/layers.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/ui_traversal.h"
#include "engine/gfx/world.h"

namespace engine {
namespace {

// Whether `next` draws exactly as a continuation of `last`: same texture, blending, flash and
// clip, so that the two become one batch of triangles.
bool SameBatch(const DrawCmd& last, const WorldDraw& next, bool clipped, const Rect& clip) {
  // Colour is not compared because each vertex carries its own. Clips are compared only when both
  // are clipped, since an unclipped command never has its clip filled in.
  return last.kind == DrawCmd::Kind::Triangles && last.texture.key == next.texture.key &&
         last.texture.render_target == next.texture.render_target && last.additive == next.additive &&
         last.flash == next.flash && last.clipped == clipped && (!clipped || last.clip == clip);
}

// Consecutive sprites of one texture (a fan of bullets, a swarm of one enemy) are drawn as one
// batch of triangles.
void DrawRenderers(Camera* cam, DrawPass& pass) {
  // Batching starts afresh at this point: the shared screen pass may already hold an earlier
  // camera's commands or this camera's background quad, and sprites are not joined to those.
  const size_t firstOfCamera = pass.cmds.size();
  struct Item {
    Renderer* r;
    int layer;
    int order;
    float distance;
    size_t index;
  };
  std::vector<Item> items;
  Matrix4x4 view = cam->worldToCameraMatrix();
  size_t index = 0;
  GfxWorld::Get().renderers.ForEach([&](Renderer* r) {
    // Counted before the filter, so the index is the place in the registry's iteration; it settles
    // ties in the sort.
    ++index;
    if (!r->isActiveAndEnabled() || !cam->DrawsLayer(r->gameObject()->layer())) return;
    // The view looks down negative z, so the negated value grows with distance: z of -10 is stored
    // as 10.
    float z = view.MultiplyPoint(r->transform()->position()).z;
    items.push_back({r, SortingLayer::GetLayerValueFromName(r->sortingLayerName()), r->sortingOrder(), -z, index});
  });
  // Farther sprites come first within one layer and order, so nearer ones cover them. Order 5 on
  // layer value 0 still precedes order -3 on layer value 1.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.index < b.index;
  });
  // Camera::WorldToViewportPoint with the camera's matrix and extent taken once per pass.
  const float halfH = cam->orthographicSize(), halfW = cam->orthographicSize() * cam->aspect();
  // With a half height of 5, a view y of 2.5 gives 2.5 / 10 + 0.5 = 0.75. A zero extent gives the
  // centre instead of a division by zero.
  auto toViewport = [&view, halfH, halfW](Vector3 world) {
    const Vector3 v = view.MultiplyPoint(world);
    return Vector3{halfW != 0 ? v.x / (2 * halfW) + 0.5f : 0.5f, halfH != 0 ? v.y / (2 * halfH) + 0.5f : 0.5f, -v.z};
  };
  const Rect pr = cam->pixelRect();
  const float H = static_cast<float>(pass.height), W = static_cast<float>(pass.width);
  const bool full = pr.x <= 0 && pr.y <= 0 && pr.width >= W && pr.height >= H;
  std::vector<WorldDraw> draws;
  std::vector<DrawVertex> vertices;
  // The camera's rectangle counts y from the bottom, commands from the top: on a target 960 high,
  // y 100 with height 200 ends at 300, so the clip starts at 660.
  const Rect clip{pr.x, H - pr.yMax(), pr.width, pr.height};
  for (auto& it : items) {
    draws.clear();
    it.r->Collect(draws);
    for (auto& d : draws) {
      vertices.clear();
      // The bounds start inverted, so a draw without triangles keeps x1 at -1e30 and is dropped by
      // the test below.
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (auto& [wp, uv] : d.tris) {
        const Vector3 vp = toViewport(wp);
        Vector2 px{pr.x + vp.x * pr.width, H - (pr.y + vp.y * pr.height)};
        x0 = std::min(x0, px.x);
        y0 = std::min(y0, px.y);
        x1 = std::max(x1, px.x);
        y1 = std::max(y1, px.y);
        vertices.push_back({px, uv, d.color});
      }
      if (x1 < 0 || y1 < 0 || x0 > W || y0 > H) continue;  // off the target
      // Only the last command may grow; joining an earlier one would slip the sprite beneath
      // whatever was added in between.
      if (pass.cmds.size() > firstOfCamera && SameBatch(pass.cmds.back(), d, !full, clip)) {
        std::vector<DrawVertex>& batch = pass.cmds.back().vertices;
        batch.insert(batch.end(), vertices.begin(), vertices.end());
        continue;
      }
      DrawCmd& cmd = pass.cmds.emplace_back();
      cmd.texture = d.texture;
      cmd.additive = d.additive;
      cmd.flash = d.flash;
      cmd.clipped = !full;
      if (!full) cmd.clip = clip;
      // Copied, not moved, so that the scratch vector keeps its storage for the next draw.
      cmd.vertices = vertices;
    }
  }
}

void DrawCanvas(Canvas* canvas, DrawPass& pass) {
  std::vector<UiItem> items;
  CollectGraphics(canvas, items);
  const float H = static_cast<float>(pass.height);
  // The scale applies first, then the shift: with H 960, y 100 becomes -100 and then 860.
  Matrix4x4 flip = Matrix4x4::Translate({0, H, 0}) * Matrix4x4::Scale({1, -1, 1});
  UiDrawContext ctx;
  ctx.out = &pass.cmds;
  for (const UiItem& item : items) {
    Graphic* g = item.graphic;
    if (!g->isActiveAndEnabled()) continue;
    ctx.to_pixels = flip * g->transform()->localToWorldMatrix();
    Vector3 ax = ctx.to_pixels.MultiplyVector({1, 0, 0});
    // Length in pixels of one local unit along the graphic's x axis; a vector ignores the
    // translation.
    ctx.pixel_scale = std::sqrt(ax.x * ax.x + ax.y * ax.y);
    ctx.tint = g->tint();
    ctx.clipped = item.clipped;
    ctx.clip = {item.clip.x, H - item.clip.yMax(), item.clip.width, item.clip.height};
    if (ctx.clipped && (ctx.clip.width <= 0 || ctx.clip.height <= 0)) continue;
    g->Draw(ctx);
  }
}

}  // namespace

DrawList BuildDrawList() {
  GfxWorld& world = GfxWorld::Get();
  // Must come before any drawing, which reads the transforms and clips that layout settles.
  world.UpdateLayout();
  DrawList list;
  std::vector<Camera*> cams = Camera::allCameras();
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });

  std::vector<Canvas*> canvases = RootCanvasesInDrawOrder();
  auto canvases_of = [&](Camera* cam) {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases)
      if (c->renderMode() != Canvas::RenderMode::ScreenSpaceOverlay && c->worldCamera() == cam) out.push_back(c);
    return out;
  };

  for (Camera* cam : cams) {
    if (!cam->targetTexture()) continue;
    DrawPass pass;
    pass.target = cam->targetTexture()->id();
    pass.width = cam->targetTexture()->width();
    pass.height = cam->targetTexture()->height();
    pass.clear = cam->clearFlags() != Camera::ClearFlags::Nothing;
    // A camera that clears without a solid colour leaves its texture transparent.
    pass.clear_color = cam->clearFlags() == Camera::ClearFlags::SolidColor ? cam->backgroundColor() : Color::clear();
    DrawRenderers(cam, pass);
    for (Canvas* c : canvases_of(cam)) DrawCanvas(c, pass);
    list.passes.push_back(std::move(pass));
  }

  DrawPass screen;
  screen.target = 0;
  screen.width = Screen::width();
  screen.height = Screen::height();
  screen.clear = true;
  screen.clear_color = Color::black();
  bool first = true;
  for (Camera* cam : cams) {
    if (cam->targetTexture()) continue;
    if (cam->clearFlags() == Camera::ClearFlags::SolidColor) {
      Rect pr = cam->pixelRect();
      // Only the first screen camera, and only when it covers the whole screen, can use the pass's
      // clear colour. A later one must paint a quad, because clearing happens before the commands
      // of earlier cameras.
      if (first && pr.x <= 0 && pr.y <= 0 && pr.width >= screen.width && pr.height >= screen.height) {
        screen.clear_color = cam->backgroundColor();
      } else {
        DrawCmd bg;
        float H = static_cast<float>(screen.height);
        // Top-left, top-right, bottom-right and bottom-left, already flipped to the top-left
        // origin.
        Vector2 a{pr.x, H - pr.yMax()}, b{pr.xMax(), H - pr.yMax()}, c{pr.xMax(), H - pr.y}, d{pr.x, H - pr.y};
        Color col = cam->backgroundColor();
        bg.vertices = {{a, {}, col}, {b, {}, col}, {c, {}, col}, {a, {}, col}, {c, {}, col}, {d, {}, col}};
        screen.cmds.push_back(std::move(bg));
      }
    }
    first = false;
    DrawRenderers(cam, screen);
    for (Canvas* c : canvases_of(cam)) DrawCanvas(c, screen);
  }
  // Overlay canvases and those without an active camera come last, over everything; the rest were
  // left to their camera's turn above.
  for (Canvas* c : canvases) {
    Camera* cam = c->renderMode() != Canvas::RenderMode::ScreenSpaceOverlay ? c->worldCamera() : nullptr;
    if (cam && cam->isActiveAndEnabled()) continue;
    DrawCanvas(c, screen);
  }
  list.passes.push_back(std::move(screen));
  return list;
}

}  // namespace engine
