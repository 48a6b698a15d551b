#include "engine/gfx/canvas.h"

#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/layout.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/world.h"

namespace engine {

Canvas::Canvas() : Component(LayoutRole::Root), world_(&GfxWorld::Get()) { world_->canvases.Add(this, registry_slot_); }
Canvas::~Canvas() { world_->canvases.Remove(this, registry_slot_); }

void Canvas::SetWorldCamera(Camera* camera) { world_camera_ = camera; }
Camera* Canvas::worldCamera() const { return world_camera_.get(); }

bool Canvas::isRootCanvas() const {
  GameObject* go = gameObject();
  if (!go) return true;
  for (GameObject* p = go->parent(); p; p = p->parent())
    if (p->isLayoutRoot()) return false;  // holds a canvas
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  if (!gameObject()) return root;
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  GameObject* go = gameObject();
  if (!go) return 1;
  Vector3 s = go->transform()->lossyScale();
  return s.x != 0 ? s.x : 1;
}

void Canvas::FitToScreen() {
  if (!isRootCanvas() || !gameObject()) return;
  const int w = Screen::width(), h = Screen::height();
  float scale = 1;
  if (auto* scaler = gameObject()->GetComponent<CanvasScaler>()) scale = scaler->ComputeScale(w, h);
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  RectTransform* rt = RectTransform::Of(gameObject());
  Transform* t = transform();
  t->SetLocalScale({scale, scale, 1});
  t->SetLocalEulerAngles({});
  Vector2 size{static_cast<float>(w) / scale, static_cast<float>(h) / scale};
  if (rt->anchorMin() != Vector2{0.5f, 0.5f} || rt->anchorMax() != Vector2{0.5f, 0.5f})
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  Vector2 centre{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
  if (rt->anchoredPosition() != centre) rt->SetAnchoredPosition(centre);
}

void Canvas::ForceUpdateCanvases() { GfxWorld::Get().UpdateLayout(); }

float CanvasScaler::ComputeScale(int w, int h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
  float lw = std::log2(static_cast<float>(w) / referenceResolution.x);
  float lh = std::log2(static_cast<float>(h) / referenceResolution.y);
  float m = Clamp01(matchWidthOrHeight);
  return std::pow(2.0f, lw + (lh - lw) * m);
}

void SafeArea::Apply() {
  if (!gameObject()) return;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (w <= 0 || h <= 0) return;
  Rect s = Screen::safeArea();
  Vector2 amin{s.xMin() / w, s.yMin() / h};
  Vector2 amax{s.xMax() / w, s.yMax() / h};
  RectTransform* rt = RectTransform::Of(gameObject());
  if (rt->anchorMin() != amin || rt->anchorMax() != amax) rt->SetAnchors(amin, amax);
  if (rt->sizeDelta() != Vector2{}) rt->SetSizeDelta({});
  if (rt->anchoredPosition() != Vector2{}) rt->SetAnchoredPosition({});
}

GfxWorld::LayoutParts GfxWorld::PartsOf(GameObject* obj) {
  // Kept on the object: a pass over objects it has seen before looks nothing up and allocates
  // nothing.
  GameObject::LayoutLookups& kept = obj->layoutLookups();
  if (kept.version != obj->componentsVersion()) {
    kept.version = obj->componentsVersion();
    kept.parts[0] = obj->GetComponent<SafeArea>();
    kept.parts[1] = obj->GetComponent<RectTransform>();
    kept.parts[2] = obj->GetComponent<LayoutGroup>();
    kept.parts[3] = obj->GetComponent<ContentSizeFitter>();
    kept.parts[4] = obj->GetComponent<Text>();
  }
  return {static_cast<SafeArea*>(kept.parts[0]), static_cast<RectTransform*>(kept.parts[1]),
          static_cast<LayoutGroup*>(kept.parts[2]), static_cast<ContentSizeFitter*>(kept.parts[3]),
          static_cast<Text*>(kept.parts[4])};
}

void GfxWorld::LayoutNode(GameObject* obj) {
  ++layout_nodes_;
  const LayoutParts parts = PartsOf(obj);
  if (parts.safeArea && parts.safeArea->isActiveAndEnabled()) parts.safeArea->Apply();
  if (parts.rect) parts.rect->Sync();
  ApplyLayoutGroups(obj, parts.group, parts.fitter, parts.text);
  for (auto& ch : obj->children())
    if (ch->activeSelf() && !ch->destroyRequested()) LayoutNode(ch.get());
}

namespace {

bool IsLaidOut(Canvas* c) { return c->gameObject() && c->isActiveAndEnabled() && c->isRootCanvas(); }

// A root canvas's tree changed when its object or an object above it (under no canvas, so
// keeping its own marks) was marked.
bool Marked(const GameObject* go) {
  for (; go; go = go->parent())
    if (go->layoutDirty()) return true;
  return false;
}

}  // namespace

void GfxWorld::UpdateLayout() {
  layout_nodes_ = 0;
  const bool all = layout_all_dirty_;
  layout_all_dirty_ = false;
  canvases.ForEach([&](Canvas* c) {
    if (!IsLaidOut(c)) return;
    GameObject* go = c->gameObject();
    if (!all && !Marked(go)) return;
    // Cleared first: whatever the pass moves marks the tree again for the next pass.
    go->ClearLayoutDirty();
    c->FitToScreen();
    LayoutNode(go);
  });
  // Marks above the root canvases are spent once the trees below them were laid out (a pass
  // never marks there: its changes mark their own root). A tree skipped now (inactive or
  // disabled) is marked again by whatever brings it back.
  canvases.ForEach([](Canvas* c) {
    GameObject* go = c->gameObject();
    if (!go || !c->isRootCanvas()) return;
    for (GameObject* p = go->parent(); p; p = p->parent()) p->ClearLayoutDirty();
  });
}

}  // namespace engine
