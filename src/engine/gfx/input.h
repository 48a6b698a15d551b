// Touch input. Back ends and tests feed pointer events into InputState; the frame's input phase
// turns them into this frame's touches, read by game code through Input.
//
// Screen positions are pixels with the origin at the bottom-left corner, y up.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Backspace, Delete, Return, Escape, LeftArrow, RightArrow, Home, End };

class InputState {
 public:
  // Pointer events, in the order they happened. A pointer is a finger (or a mouse button on
  // desktop: the left button is pointer 0, the right button pointer 1).
  void PointerDown(int id, Vector2 position);
  void PointerMove(int id, Vector2 position);
  void PointerUp(int id, Vector2 position);
  void PointerCancel(int id);
  // Cancels every pointer (the window lost focus).
  void CancelAll();
  void TextInput(const std::string& utf8);
  void KeyDown(KeyCode key);
  void SetMousePosition(Vector2 position) { mouse_ = position; }

  // Builds this frame's touches from the queued events. A pointer changes phase at most once a
  // frame: a press and a release queued in one frame give Began now and Ended next frame.
  void BeginFrame(float deltaTime);

  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;
  const std::string& inputString() const { return text_; }
  bool KeyPressed(KeyCode key) const;
  Vector2 mousePosition() const { return mouse_; }
  // True while the pointer is down after every queued event (what the next frames will show).
  bool PointerHeld(int id) const;
  bool HasQueuedEvents() const { return !queue_.empty(); }

 private:
  enum class Kind { Down, Move, Up, Cancel };
  struct Event {
    Kind kind;
    int id;
    Vector2 pos;
  };
  struct Prev {
    int id;
    Vector2 pos;
  };
  std::vector<Event> queue_;
  // BeginFrame's working lists, kept so that a steady frame allocates nothing.
  std::vector<Event> deferred_;
  std::vector<Prev> prev_;
  std::vector<int> changed_;  // pointers whose phase changed this frame
  std::vector<int> blocked_;  // pointers whose remaining events wait for the next frame
  std::vector<Touch> touches_;
  std::vector<KeyCode> keys_, pending_keys_;
  std::string text_, pending_text_;
  Vector2 mouse_;
};

// Static view of the current engine's input.
class Input {
 public:
  static int touchCount();
  // The touch at `index` in the order fingers went down; a default touch when out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // Mouse buttons mirror the pointers: 0 the left button (touch 0), 1 the right button.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static bool GetKeyDown(KeyCode key);
  // Text typed this frame (UTF-8).
  static const std::string& inputString();
  static InputState& state();
};

}  // namespace engine
