// Interactive widgets: buttons, toggles with groups, sliders, input fields, scroll views and
// pointer event triggers.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/events.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/graphic.h"

namespace engine {

class FieldReader;

class RectTransform;

// Base of the widgets a finger can operate. A selectable acts only while it is interactable,
// enabled and active in the hierarchy; its target graphic is tinted by its state.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable, active and enabled.
  bool IsInteractable() const;
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);
  ColorBlock colors;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  bool isPressed() const { return pressed_; }
  void ReadFields(const FieldReader& in);

 protected:
  Selectable() = default;
  void OnEnable() override { UpdateTint(); }
  void OnDisable() override;
  void UpdateTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  mutable Ref<Graphic> target_;
  bool target_set_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  const char* typeName() const override { return "Button"; }
  void ReadFields(const FieldReader& in);
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& data) override;
  // Clicks the button as a finger would (nothing unless interactable).
  void Press();
};

class Toggle;

class ToggleGroup : public Component {
 public:
  const char* typeName() const override { return "ToggleGroup"; }
  void ReadFields(const FieldReader& in);
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* on, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // With switching off not allowed and no toggle on, turns the first one on.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ~Toggle() override;
  const char* typeName() const override { return "Toggle"; }
  void ReadFields(const FieldReader& in);

  bool isOn() const { return is_on_; }
  // Sets the value; the handlers run only when it changed. In a group that does not allow
  // switching off, the toggle that is on stays on.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);
  // The check mark, shown while on.
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);

  UIEvent<bool> onValueChanged;
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool sendCallback);
  void UpdateGraphic();
  bool is_on_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  const char* typeName() const override { return "Slider"; }
  void ReadFields(const FieldReader& in);

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  // Clamps (and rounds for whole numbers); the handlers run only when the value changed.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d) { direction_ = d; UpdateVisuals(); }
  RectTransform* fillRect() const { return fill_.get(); }
  void SetFillRect(RectTransform* r) { fill_ = r; UpdateVisuals(); }
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* r) { handle_ = r; UpdateVisuals(); }

  UIEvent<float> onValueChanged;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool sendCallback);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screenPos);
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
 public:
  const char* typeName() const override { return "InputField"; }
  void ReadFields(const FieldReader& in);

  const std::string& text() const { return text_; }
  // Sets the text (cut to the character limit); the change handlers run only on a change.
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  int characterLimit() const { return character_limit_; }
  void SetCharacterLimit(int n);
  Text* textComponent() const { return text_component_.get(); }
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);
  bool isFocused() const { return focused_; }

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  // Keyboard input while focused (the event system forwards it).
  void AppendText(const std::string& utf8);
  void Backspace();
  void Submit();

  void OnPointerClick(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool sendCallback);
  void UpdateLabel();
  std::string text_;
  int character_limit_ = 0;
  bool focused_ = false;
  Ref<Text> text_component_;
  Ref<Graphic> placeholder_;
};

// A viewport over a larger content rectangle, moved by dragging. The content stays inside its
// bounds (clamped); the viewport clips it when it carries a RectMask2D.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  const char* typeName() const override { return "ScrollRect"; }
  void ReadFields(const FieldReader& in);

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* r) { content_ = r; }
  // The viewport; the scroll view's own rectangle when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* r) { viewport_ = r; }
  bool horizontal = false;
  bool vertical = true;

  // 0 at the left/bottom end, 1 at the right/top end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  void StopMovement() {}

  UIEvent<Vector2> onValueChanged;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  bool dragging() const { return dragging_; }

 private:
  // Content bounds in the viewport's local space.
  Rect ContentBounds() const;
  void Clamp();
  void SetAxis(int axis, float value, bool notify = true);
  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool dragging_ = false;
  Vector2 last_local_;
};

// Pointer down, up and click listeners on any UI object.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  enum class EventTriggerType { PointerDown, PointerUp, PointerClick };
  struct Entry {
    EventTriggerType eventID;
    UIEvent<PointerEventData&> callback;
  };
  const char* typeName() const override { return "EventTrigger"; }
  void ReadFields(const FieldReader& in);

  std::vector<Entry> triggers;
  // Adds a listener for `type`, creating its entry when missing.
  int AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn);

  void OnPointerDown(PointerEventData& data) override { Fire(EventTriggerType::PointerDown, data); }
  void OnPointerUp(PointerEventData& data) override { Fire(EventTriggerType::PointerUp, data); }
  void OnPointerClick(PointerEventData& data) override { Fire(EventTriggerType::PointerClick, data); }

 private:
  void Fire(EventTriggerType type, PointerEventData& data);
};

}  // namespace engine
