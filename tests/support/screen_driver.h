// Headless screen driver for UI tests: finds widgets by path or by a form's bound field name,
// operates them as a finger would, advances time and reads what the screen shows.
//
//   engine::Engine eng;
//   ScreenDriver screen(eng);
//   auto* hall = screen.Find("UIRoot/Bottom/MainHall");
//   EXPECT_TRUE(screen.Click(screen.Field(hall, "m_GameStartBGGameStartButton")));
//   screen.Frames(2);
//   EXPECT_EQ(screen.TextOf(screen.Field(hall, "m_TipsTextText")), "...");
#pragma once

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {
class Slider;
class Toggle;
class InputField;
}  // namespace engine

class ScreenDriver {
 public:
  explicit ScreenDriver(engine::Engine& eng) : eng_(eng) {}

  void SetScreenSize(int width, int height);

  // ---- Finding -------------------------------------------------------------------------
  // An object by absolute path ("UIRoot/Up/Form/Button"), inactive objects included.
  engine::GameObject* Find(std::string_view path) const;
  // An object by path below `root` ("" is the root itself).
  engine::GameObject* Find(engine::GameObject* root, std::string_view path) const;
  template <typename T>
  T* Get(std::string_view path) const {
    engine::GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // A form's widget by its bound field name: "m_" + the widget's path inside the form (its last
  // segments, joined without separators) + the component's type name, as "m_GoldTextText" for
  // the Text on ".../GoldText". Null when nothing under `form` matches.
  engine::Component* Field(engine::GameObject* form, std::string_view fieldName) const;
  template <typename T>
  T* Field(engine::GameObject* form, std::string_view fieldName) const {
    return dynamic_cast<T*>(Field(form, fieldName));
  }

  // ---- Fingers -------------------------------------------------------------------------
  // Taps the centre of the widget's rectangle. Nothing happens when the widget is not active
  // in the hierarchy. True when the tap reached the widget and it acted on it (an interactable,
  // enabled click handler on the widget's object); a tap covered by another widget goes to that
  // one, as it would for a finger.
  bool Click(engine::GameObject* widget);
  bool Click(engine::Component* widget) { return Click(widget ? widget->gameObject() : nullptr); }
  bool Click(std::string_view path) { return Click(Find(path)); }
  // Taps a screen point (pixels, origin bottom-left).
  void Tap(engine::Vector2 screenPos);
  // Presses and releases separately (hold-to-repeat buttons); false when inactive.
  bool PointerDown(engine::GameObject* widget);
  bool PointerUp(engine::GameObject* widget);
  // Drags from one screen point to another in `steps` moves.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5);

  // Touches seen by game code (Input.touches) from the next frame on.
  void TouchDown(int finger, engine::Vector2 pos);
  void TouchMove(int finger, engine::Vector2 pos);
  void TouchUp(int finger, engine::Vector2 pos);

  // Sets a widget's value as a finger would: false (nothing changes) when the widget is
  // inactive, disabled or not interactable.
  bool SetSlider(engine::Slider* slider, float value);
  bool SetToggle(engine::Toggle* toggle, bool on);
  bool SetInputText(engine::InputField* field, const std::string& text);

  // ---- Time ----------------------------------------------------------------------------
  void Frames(int n) { eng_.StepFrames(n); }
  // Real seconds (frames of 1/targetFrameRate).
  void Seconds(float seconds) { eng_.StepSeconds(seconds); }
  // Frames until scaled time has advanced by `seconds` (fails the test when time stands still).
  void ScaledSeconds(float seconds);

  // ---- Reading -------------------------------------------------------------------------
  // The text of the Text on the object, else of the first Text below it.
  std::string TextOf(engine::GameObject* obj) const;
  std::string TextOf(engine::Component* c) const { return TextOf(c ? c->gameObject() : nullptr); }
  // Colour of the object's graphic (image, text) or sprite renderer.
  engine::Color ColorOf(engine::GameObject* obj) const;
  engine::Color ColorOf(engine::Component* c) const { return ColorOf(c ? c->gameObject() : nullptr); }
  bool Active(engine::GameObject* obj) const { return obj && obj->activeInHierarchy(); }
  bool Active(engine::Component* c) const { return c && Active(c->gameObject()); }
  // The interactable flag of the object's selectable (false without one).
  bool Interactable(engine::GameObject* obj) const;
  bool Interactable(engine::Component* c) const { return Interactable(c ? c->gameObject() : nullptr); }
  float Fill(engine::GameObject* obj) const;
  float Fill(engine::Component* c) const { return Fill(c ? c->gameObject() : nullptr); }
  // Asset key of the sprite of the object's image or sprite renderer ("" when none).
  std::string SpriteKey(engine::GameObject* obj) const;
  std::string SpriteKey(engine::Component* c) const { return SpriteKey(c ? c->gameObject() : nullptr); }

 private:
  engine::Engine& eng_;
  static constexpr int kPointer = 100;  // the driver's finger, apart from scripted touches
};
