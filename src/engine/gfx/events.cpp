/*
 * Turns touches and keyboard input into calls on UI handlers, and lists canvases and graphics in
 * draw order. Process feeds touches to PointerPress, PointerMove and PointerRelease, which keep
 * one entry per held pointer in pointers_ from press to release. Raycasts sort the root canvases
 * bottom to top, flatten each tree parent before child, and walk both lists backwards, so the
 * topmost hit comes first. Layout is updated before hit testing, since the tests use world corners
 * and scales.
 */
#include "engine/gfx/events.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/ui_traversal.h"
#include "engine/gfx/widgets.h"
#include "engine/gfx/world.h"

namespace engine {
namespace {

// Rectangles that don't overlap give zero size, not a negative one: x spans 0..10 and 20..30 give
// x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The result is axis-aligned, so a mask turned by 45 degrees clips to a box larger than itself.
Rect WorldBounds(RectTransform* rt) {
  Vector3 c[4];
  rt->GetWorldCorners(c);
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Checking activeSelf is enough: the walk never goes below an inactive object, and CollectGraphics
// has checked the ancestors. The clip is passed by value, so a mask affects its own object and
// descendants but not its siblings.
void Collect(GameObject* obj, bool clipped, Rect clip, std::vector<UiItem>& out) {
  if (!obj->activeSelf() || obj->destroyRequested()) return;
  // Nested masks narrow the clip: spans 0..100 and 50..150 leave 50..100. Done before the
  // component loop so that graphics on the mask's own object are clipped too.
  if (auto* mask = obj->GetComponent<RectMask2D>(); mask && mask->enabled()) {
    Rect r = WorldBounds(RectTransform::Of(obj));
    clip = clipped ? Intersect(clip, r) : r;
    clipped = true;
  }
  for (auto& c : obj->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroyRequested())
      out.push_back({g, clipped, clip});
  for (auto& ch : obj->children()) Collect(ch.get(), clipped, clip, out);
}

bool Hits(const UiItem& item, Vector2 p) {
  Graphic* g = item.graphic;
  if (!g->raycastTarget() || !g->isActiveAndEnabled()) return false;
  if (item.clipped && !(p.x >= item.clip.xMin() && p.x <= item.clip.xMax() && p.y >= item.clip.yMin() &&
                        p.y <= item.clip.yMax()))
    return false;
  // A zero scale leaves the graphic no area to hit, so it is refused before the rectangle test.
  Vector3 s = g->transform()->lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  return g->rectTransform()->ContainsWorldPoint(p);
}

}  // namespace

// Canvases tied to an active camera form group 0 and come before group 1. A camera canvas whose
// camera is unset or inactive is sorted with the overlays. Within group 0 depth outranks order:
// depth 1 with order 99 comes before depth 5 with order 0.
void RootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
  struct Entry {
    Canvas* c;
    int group;
    float depth;
    int order;
    size_t index;
  };
  static thread_local std::vector<Entry> list;  // kept: a press allocates nothing
  list.clear();
  size_t index = 0;
  GfxWorld::Get().canvases.ForEach([&](Canvas* c) {
    ++index;
    if (!c->gameObject() || !c->isActiveAndEnabled() || !c->isRootCanvas()) return;
    Camera* cam = c->renderMode() != Canvas::RenderMode::ScreenSpaceOverlay ? c->worldCamera() : nullptr;
    if (cam && cam->isActiveAndEnabled())
      list.push_back({c, 0, cam->depth(), c->sortingOrder(), index});
    else
      list.push_back({c, 1, 0, c->sortingOrder(), index});
  });
  // The creation index is unique, so this order is total.
  std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  out.clear();
  for (auto& e : list) out.push_back(e.c);
}

std::vector<Canvas*> RootCanvasesInDrawOrder() {
  std::vector<Canvas*> out;
  RootCanvasesInDrawOrder(out);
  return out;
}

void CollectGraphics(Canvas* root, std::vector<UiItem>& out) {
  if (!root || !root->gameObject() || !root->gameObject()->activeInHierarchy()) return;
  Collect(root->gameObject(), false, {}, out);
}

// ---- EventSystem --------------------------------------------------------------------------

EventSystem& EventSystem::current() { return GfxWorld::Get().events(); }

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPos) {
  GfxWorld::Get().UpdateLayout();
  std::vector<Graphic*> hits;
  auto canvases = RootCanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<UiItem> items;
    CollectGraphics(*it, items);
    for (auto gi = items.rbegin(); gi != items.rend(); ++gi)
      if (Hits(*gi, screenPos)) hits.push_back(gi->graphic);
  }
  return hits;
}

// Stops at the first hit. The two member buffers are overwritten by each call, so their contents
// mean nothing afterwards.
GameObject* EventSystem::RaycastTop(Vector2 screenPos) {
  GfxWorld::Get().UpdateLayout();
  RootCanvasesInDrawOrder(raycast_canvases_);
  for (auto it = raycast_canvases_.rbegin(); it != raycast_canvases_.rend(); ++it) {
    raycast_items_.clear();
    CollectGraphics(*it, raycast_items_);
    for (auto gi = raycast_items_.rbegin(); gi != raycast_items_.rend(); ++gi)
      if (Hits(*gi, screenPos)) return gi->graphic->gameObject();
  }
  return nullptr;
}

// Looks at what was hit at the press, not at what is under the pointer now: sliding off the object
// still gives true.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (auto& [id, data] : pointers_)
    if ((pointerId < 0 || id == pointerId) && data.rawPointerPress) return true;
  return false;
}

GameObject* EventSystem::PressTarget(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.pointerPress.get();
}

// selected_ changes before the callbacks, so a handler that asks for the selection sees the new
// object.
void EventSystem::SetSelectedGameObject(GameObject* obj) {
  GameObject* old = selected_.get();
  if (old == obj) return;
  selected_ = obj;
  if (old) ExecuteEvent<ISelectHandler>(old, [](ISelectHandler* h) { h->OnDeselect(); });
  if (obj) ExecuteEvent<ISelectHandler>(obj, [](ISelectHandler* h) { h->OnSelect(); });
}

void EventSystem::PointerPress(int pointerId, Vector2 screenPos) {
  GfxWorld::Get().UpdateLayout();
  // Reuses the map node kept by the last release, under the new id. An id that is already down
  // keeps its own entry.
  if (!spare_pointer_.empty() && !pointers_.contains(pointerId)) {
    spare_pointer_.key() = pointerId;
    pointers_.insert(std::move(spare_pointer_));
  }
  PointerEventData& d = pointers_[pointerId];
  d = PointerEventData{};
  d.pointerId = pointerId;
  d.position = d.pressPosition = screenPos;
  d.eligibleForClick = true;
  GameObject* hit = RaycastTop(screenPos);
  d.pointerCurrentRaycast = hit;
  d.rawPointerPress = hit;

  // The nearest pointer-down handler at or above the hit takes the press; a click handler takes it
  // only when there is none.
  GameObject* press = GetEventHandler<IPointerDownHandler>(hit);
  if (press) ExecuteEvent<IPointerDownHandler>(press, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
  if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
  d.pointerPress = press;
  // Looked up apart from the press, so a child can take the press while a parent takes the drag.
  d.pointerDrag = GetEventHandler<IDragHandler>(hit);

  GameObject* select = GetEventHandler<ISelectHandler>(hit);
  SetSelectedGameObject(select);
}

void EventSystem::PointerMove(int pointerId, Vector2 screenPos) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  PointerEventData& d = it->second;
  // Must come before position is overwritten, or delta would be zero.
  d.delta = screenPos - d.position;
  d.position = screenPos;
  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  // Measured from the press point, not the last move: with threshold 10, a press at (100, 100) and
  // a move to (106, 108) give sqrt(36 + 64) = 10 and start the drag.
  if (!d.dragging && (screenPos - d.pressPosition).magnitude() >= dragThreshold) {
    d.dragging = true;
    ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
    // When another object takes the drag, the pressed one gets its pointer up now and can't be
    // clicked on release. An object that handles both keeps the press.
    if (d.pointerPress.get() != drag) {
      if (GameObject* press = d.pointerPress.get())
        ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
      d.eligibleForClick = false;
      d.pointerPress.Reset();
    }
  }
  if (d.dragging)
    if (GameObject* dg = d.pointerDrag.get())
      ExecuteEvent<IDragHandler>(dg, [&](IDragHandler* h) { h->OnDrag(d); });
}

void EventSystem::PointerRelease(int pointerId, Vector2 screenPos, bool cancelled) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // A copy, because the entry leaves the map before the handlers run; during them this pointer no
  // longer counts as down.
  PointerEventData d = it->second;
  spare_pointer_ = pointers_.extract(it);  // the next press reuses the entry
  if (!cancelled) {
    d.delta = screenPos - d.position;
    d.position = screenPos;
  }
  GfxWorld::Get().UpdateLayout();
  GameObject* press = d.pointerPress.get();
  if (press) ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
  // A click needs the nearest click handler at or above the release point to be the pressed object
  // itself.
  if (!cancelled && d.eligibleForClick && press) {
    GameObject* over = RaycastTop(d.position);
    if (GetEventHandler<IPointerClickHandler>(over) == press)
      ExecuteEvent<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
  }
  // A cancelled pointer still ends its drag, after the pointer up.
  if (d.dragging)
    if (GameObject* dg = d.pointerDrag.get())
      ExecuteEvent<IEndDragHandler>(dg, [&](IEndDragHandler* h) { h->OnEndDrag(d); });
}

void EventSystem::Process() {
  InputState& in = GfxWorld::Get().input;
  touches_.assign(in.touches().begin(), in.touches().end());  // a copy: handlers may feed input
  for (const Touch& t : touches_) {
    switch (t.phase) {
      case TouchPhase::Began: PointerPress(t.fingerId, t.position); break;
      case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: PointerRelease(t.fingerId, t.position); break;
      case TouchPhase::Canceled: PointerRelease(t.fingerId, t.position, true); break;
    }
  }
  // Keyboard input goes to the focused input field.
  if (GameObject* sel = selected_.get()) {
    auto* field = sel->GetComponent<InputField>();
    if (field && field->isFocused()) {
      // Typed text goes in before Backspace and Return are handled, so Submit comes after this
      // frame's characters.
      if (!in.inputString().empty()) field->AppendText(in.inputString());
      if (in.KeyPressed(KeyCode::Backspace)) field->Backspace();
      if (in.KeyPressed(KeyCode::Return)) {
        field->Submit();
        selected_.Reset();
      }
    } else if (!sel->activeInHierarchy()) {
      SetSelectedGameObject(nullptr);
    }
  }
}

}  // namespace engine
