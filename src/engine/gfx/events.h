// UI events: listener lists, pointer event data, the handler interfaces widgets implement, and
// the event system that hit-tests pointers against the canvases in draw order.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/input.h"
#include "engine/gfx/ui_traversal.h"

namespace engine {

class Graphic;

// A list of listeners. Invoking runs a snapshot, so listeners may change the list.
template <typename... Args>
class UIEvent {
 public:
  using Fn = std::function<void(Args...)>;
  int AddListener(Fn fn) {
    int id = next_id_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Fn fn;
  };
  std::vector<Entry> listeners_;
  int next_id_ = 1;
};

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerDrag;
  Ref<GameObject> pointerCurrentRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
// A widget that keeps the focus after a press (input fields).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

// Climbs from `obj` to the first object with an active and enabled component implementing H.
template <typename H>
GameObject* GetEventHandler(GameObject* obj) {
  for (GameObject* o = obj; o; o = o->parent()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
  }
  return nullptr;
}

// Runs `fn` on every active and enabled component of `obj` implementing H; false when none.
template <typename H, typename F>
bool ExecuteEvent(GameObject* obj, F&& fn) {
  if (!obj || !obj->activeInHierarchy()) return false;
  std::vector<H*> targets;
  for (auto& c : obj->components())
    if (c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<H*>(c.get())) targets.push_back(h);
  for (H* h : targets) fn(h);
  return !targets.empty();
}

class EventSystem {
 public:
  static EventSystem& current();

  // Feeds the frame's touches to the UI (the input phase calls it).
  void Process();

  // Pointer operations; the screen driver uses them directly.
  void PointerPress(int pointerId, Vector2 screenPos);
  void PointerMove(int pointerId, Vector2 screenPos);
  void PointerRelease(int pointerId, Vector2 screenPos, bool cancelled = false);

  // The graphics under a screen point, topmost first (raycast targets only).
  std::vector<Graphic*> RaycastAll(Vector2 screenPos);
  GameObject* RaycastTop(Vector2 screenPos);
  // True when the pointer (any pointer for -1) is down over a UI object.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The object that took the press of a pointer that is down (null when none did).
  GameObject* PressTarget(int pointerId) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* obj);

  float dragThreshold = 10;  // pixels

 private:
  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
  std::map<int, PointerEventData>::node_type spare_pointer_;
  // Kept between frames, so that input allocates nothing.
  std::vector<Touch> touches_;
  std::vector<Canvas*> raycast_canvases_;
  std::vector<UiItem> raycast_items_;
};

}  // namespace engine
