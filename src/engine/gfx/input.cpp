/*
 * Collects pointer, key and text events as they arrive and turns them into a stable picture for
 * each frame. BeginFrame, meant to run once per frame before the input is read, applies the queue
 * to the touch list and publishes pending keys and text. Events that would hide a press or a
 * release within one frame stay queued for a later one. The static Input functions then read that
 * state from the GfxWorld instance.
 */
#include "engine/gfx/input.h"

#include <algorithm>

#include "engine/gfx/world.h"

namespace engine {

void InputState::PointerDown(int id, Vector2 position) {
  queue_.push_back({Kind::Down, id, position});
  // The mouse position changes at once, ahead of the queued event, so it can be newer than the
  // touch positions of the current frame.
  mouse_ = position;
}
void InputState::PointerMove(int id, Vector2 position) {
  queue_.push_back({Kind::Move, id, position});
  mouse_ = position;
}
void InputState::PointerUp(int id, Vector2 position) {
  queue_.push_back({Kind::Up, id, position});
  mouse_ = position;
}
void InputState::PointerCancel(int id) { queue_.push_back({Kind::Cancel, id, {}}); }

void InputState::CancelAll() {
  // Cancels go to the end of the queue, after presses still waiting there, so those pointers are
  // covered too. A cancel for a pointer already gone is ignored by BeginFrame.
  std::vector<int> ids;
  for (auto& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) ids.push_back(t.fingerId);
  for (auto& e : queue_)
    if (e.kind == Kind::Down && std::find(ids.begin(), ids.end(), e.id) == ids.end()) ids.push_back(e.id);
  for (int id : ids) PointerCancel(id);
}

void InputState::TextInput(const std::string& utf8) { pending_text_ += utf8; }
void InputState::KeyDown(KeyCode key) { pending_keys_.push_back(key); }

bool InputState::PointerHeld(int id) const {
  // Starts from the current touch and replays the queued events in order, so the answer includes
  // input that BeginFrame has not applied yet.
  bool held = false;
  if (const Touch* t = FindTouch(id))
    held = t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
  for (auto& e : queue_) {
    if (e.id != id) continue;
    if (e.kind == Kind::Down) held = true;
    if (e.kind == Kind::Up || e.kind == Kind::Cancel) held = false;
  }
  return held;
}

const Touch* InputState::FindTouch(int fingerId) const {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool InputState::KeyPressed(KeyCode key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void InputState::BeginFrame(float deltaTime) {
  text_.swap(pending_text_);
  pending_text_.clear();
  keys_.swap(pending_keys_);
  pending_keys_.clear();

  // Finished touches are removed at the start of the next frame, so Ended and Canceled stay
  // visible for exactly one frame.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  std::vector<Prev>& prev = prev_;
  prev.clear();
  for (auto& t : touches_) prev.push_back({t.fingerId, t.position});
  std::vector<int>& changed = changed_;
  std::vector<int>& blocked = blocked_;
  changed.clear();
  blocked.clear();
  auto has = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
  auto find = [this](int id) -> Touch* {
    for (auto& t : touches_)
      if (t.fingerId == id) return &t;
    return nullptr;
  };

  std::vector<Event>& deferred = deferred_;
  deferred.clear();
  for (size_t i = 0; i < queue_.size(); ++i) {
    const Event e = queue_[i];
    // Once an id is blocked, its later events wait as well, which keeps their order. Down, Up,
    // Down queued together give Began in the first frame, Ended in the second and Began again in
    // the third.
    if (has(blocked, e.id)) {
      deferred.push_back(e);
      continue;
    }
    // Looked up anew for each event, because adding a touch can move the vector's storage.
    Touch* t = find(e.id);
    switch (e.kind) {
      case Kind::Down:
        if (t) {
          t->position = e.pos;  // a second press of a held pointer only moves it
        } else {
          Touch nt;
          nt.fingerId = e.id;
          nt.position = e.pos;
          nt.phase = TouchPhase::Began;
          touches_.push_back(nt);
          changed.push_back(e.id);
        }
        break;
      case Kind::Move:
        // A move without a press creates no touch; it has only updated the mouse position.
        if (t) t->position = e.pos;
        break;
      case Kind::Up:
      case Kind::Cancel:
        if (!t) break;
        if (has(changed, e.id)) {  // pressed this frame: release next frame
          blocked.push_back(e.id);
          deferred.push_back(e);
          break;
        }
        if (e.kind == Kind::Up) t->position = e.pos;
        t->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        changed.push_back(e.id);
        blocked.push_back(e.id);  // a new press waits for the next frame
        break;
    }
  }
  // Deferred events become the new queue, so they come before anything that arrives later.
  queue_.swap(deferred);
  deferred.clear();

  for (auto& t : touches_) {
    t.deltaTime = deltaTime;
    auto it = std::find_if(prev.begin(), prev.end(), [&](const Prev& p) { return p.id == t.fingerId; });
    // A touch that began this frame has no earlier position and reports a zero delta.
    t.deltaPosition = it == prev.end() ? Vector2{} : t.position - it->pos;
    // Touches that began or finished this frame keep that phase even if they also moved.
    if (has(changed, t.fingerId)) continue;
    t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
  }
}

// ---- Input --------------------------------------------------------------------------------

InputState& Input::state() { return GfxWorld::Get().input; }
int Input::touchCount() { return static_cast<int>(state().touches().size()); }
Touch Input::GetTouch(int index) {
  auto& t = state().touches();
  // An index out of range yields a default Touch.
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return state().touches(); }
bool Input::GetMouseButton(int button) {
  // Mouse buttons are touches whose finger id equals the button number, so finger 0 also reads as
  // button 0.
  const Touch* t = state().FindTouch(button);
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonDown(int button) {
  const Touch* t = state().FindTouch(button);
  return t && t->phase == TouchPhase::Began;
}
bool Input::GetMouseButtonUp(int button) {
  const Touch* t = state().FindTouch(button);
  // A cancelled pointer does not count as released, so it ends without a button-up.
  return t && t->phase == TouchPhase::Ended;
}
Vector3 Input::mousePosition() { return state().mousePosition(); }
bool Input::GetKeyDown(KeyCode key) { return state().KeyPressed(key); }
const std::string& Input::inputString() { return state().inputString(); }

}  // namespace engine
