/*
 * Implements the state changes behind the interactive controls: selectable tinting, buttons,
 * toggles and their groups, sliders, text input, scrolling and event triggers. Pointer handlers
 * turn input into a value change. For toggles, sliders and input fields that change ends in a Set
 * method, which ignores an unchanged value, stores the new one, refreshes the visuals and then
 * notifies listeners. Linked graphics and rectangles are optional, so the code fetches them again
 * and tests for null before using them.
 */
#include "engine/gfx/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/gfx/rect_transform.h"

namespace engine {

// ---- Selectable ---------------------------------------------------------------------------

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  // Forgets the press, so the control does not look pressed when it becomes interactable again.
  if (!on) pressed_ = false;
  UpdateTint();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

Graphic* Selectable::targetGraphic() const {
  // Until a target is set explicitly, looks for a Graphic on the same object and caches it; a
  // failed lookup is repeated on the next call. target_set_ lets an explicit null stand.
  if (!target_set_ && !target_ && gameObject()) target_ = gameObject()->GetComponent<Graphic>();
  return target_.get();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  // Gives the old graphic its neutral tint back; it would otherwise keep the last state colour.
  if (Graphic* old = target_.get()) old->SetTint(Color::white());
  target_ = g;
  target_set_ = true;
  UpdateTint();
}

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  // Not being interactable outranks being pressed. A disabled component is not considered here, so
  // after OnDisable an interactable control shows its normal colour.
  if (!interactable_)
    g->SetTint(colors.disabledColor);
  else if (pressed_)
    g->SetTint(colors.pressedColor);
  else
    g->SetTint(colors.normalColor);
}

void Selectable::OnDisable() {
  pressed_ = false;
  UpdateTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Not conditional on IsInteractable, so a release clears the press even if the control was
  // switched off meanwhile.
  pressed_ = false;
  UpdateTint();
}

// ---- Button -------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  // Calls from code pass the same check as clicks.
  if (!IsInteractable()) return;
  onClick.Invoke();
}

// ---- Toggle and group ---------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* t) {
  // A toggle can register both from SetGroup and from OnEnable, so duplicates are ignored.
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Also drops entries whose toggle no longer exists.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  // Iterates over a copy, because listeners run by these changes may register or unregister
  // toggles.
  auto list = toggles_;
  for (auto& r : list) {
    Toggle* t = r.get();
    if (!t || t == on) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& r : toggles_)
    if (r && r->isOn()) return true;
  return false;
}

// Active here means switched on, in registration order.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (r && r->isOn()) out.push_back(r.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Lifted for the duration of the loop; otherwise Toggle::Set would switch the last remaining
  // toggle straight back on.
  allowSwitchOff = true;
  auto list = toggles_;
  for (auto& r : list)
    if (Toggle* t = r.get()) {
      if (sendCallback)
        t->SetIsOn(false);
      else
        t->SetIsOnWithoutNotify(false);
    }
  allowSwitchOff = old;
}

// If the group needs a selection and has none, switches on the first live toggle in registration
// order. It returns at once, so the loop never continues over a list that a listener may have
// changed.
void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff || AnyTogglesOn()) return;
  for (auto& r : toggles_)
    if (r) {
      r->SetIsOn(true);
      return;
    }
}

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = g;
  // An inactive toggle only remembers its group; OnEnable registers it later. Joining while on
  // switches the other members off.
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (is_on_) g->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  // The mark is hidden through its alpha and stays enabled.
  if (Graphic* g = graphic_.get()) g->SetCanvasAlpha(is_on_ ? 1.0f : 0.0f);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    // The other toggles are switched off silently, so enabling an object raises no value events in
    // them.
    if (is_on_) g->NotifyToggleOn(this, false);
  }
  UpdateGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool sendCallback) {
  const bool before = is_on_;
  if (before == on) return;
  // Stored before the group is consulted, so AnyTogglesOn sees the new state, and the toggles
  // switched off by NotifyToggleOn find this one already on.
  is_on_ = on;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // Also catches switching off the only active toggle of a group that forbids it: is_on_ goes
    // false, no other is on, and it returns to true. It then equals the earlier value, so no event
    // is sent.
    if (is_on_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      is_on_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  UpdateGraphic();
  // Comes after NotifyToggleOn, so listeners of the toggles switched off are called before this
  // one's.
  if (sendCallback && is_on_ != before) onValueChanged.Invoke(is_on_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!is_on_);
}

// ---- Slider -------------------------------------------------------------------------------

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  // The visuals are refreshed even when Set finds the value unchanged, because its relative
  // position moves: value 5 in 0..10 sits at 0.5, in 0..20 at 0.25.
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A minimum above the maximum still works, as both
  // differences change sign.
  if (max_ == min_) return 0;
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * Clamp01(t)); }

void Slider::Set(float v, bool sendCallback) {
  // NaN would never equal value_, so every call would count as a change.
  if (std::isnan(v)) v = min_;
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  if (RectTransform* f = fill_.get()) {
    // A filled image shows the value by its fill amount. Any other fill is stretched by its
    // anchors, changing only the slider's axis: right to left at 0.25 it spans 0.75 to 1.
    if (auto* img = f->gameObject()->GetComponent<Image>(); img && img->type() == Image::Type::Filled) {
      img->SetFillAmount(t);
    } else {
      Vector2 amin = f->anchorMin(), amax = f->anchorMax();
      if (axis == 0) {
        amin.x = reverse ? 1 - t : 0;
        amax.x = reverse ? 1 : t;
      } else {
        amin.y = reverse ? 1 - t : 0;
        amax.y = reverse ? 1 : t;
      }
      f->SetAnchors(amin, amax);
    }
  }
  if (RectTransform* h = handle_.get()) {
    Vector2 amin = h->anchorMin(), amax = h->anchorMax();
    // Both anchors meet at this point, so the handle moves without being stretched along the axis.
    float p = reverse ? 1 - t : t;
    if (axis == 0)
      amin.x = amax.x = p;
    else
      amin.y = amax.y = p;
    h->SetAnchors(amin, amax);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::SetFromPointer(Vector2 screenPos) {
  RectTransform* area = nullptr;
  // Measures in the rectangle that the handle's anchors refer to, so the handle follows the
  // pointer. Without a handle the fill's parent serves, and then the slider's own rectangle.
  if (RectTransform* h = handle_.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fill_.get()) area = f->parentRect();
  if (!area) area = RectTransform::Of(gameObject());
  Rect r = area->rect();
  Vector2 lp = area->WorldToLocalPoint(screenPos);
  const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  // With r.x = -50 and width 200, a pointer at local x 0 gives 0.25, or 0.75 when reversed. A
  // rectangle without extent gives 0 before reversal.
  float t = horizontal ? (r.width > 0 ? (lp.x - r.x) / r.width : 0) : (r.height > 0 ? (lp.y - r.y) / r.height : 0);
  t = Clamp01(t);
  SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (!IsInteractable()) return;
  SetFromPointer(data.position);
}

// ---- InputField ---------------------------------------------------------------------------

void InputField::SetCharacterLimit(int n) {
  // Negative limits become 0, which means unlimited. Set then cuts the existing text if it is too
  // long.
  character_limit_ = std::max(0, n);
  Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
  text_component_ = t;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  UpdateLabel();
}

void InputField::Set(std::string text, bool sendCallback) {
  if (character_limit_ > 0) {
    // The limit counts code points, not bytes, so a cut never splits a character. Comparing
    // afterwards means that typing into a full field raises no event.
    std::u32string u = DecodeUtf8(text);
    if (static_cast<int>(u.size()) > character_limit_) text = EncodeUtf8(u.substr(0, static_cast<size_t>(character_limit_)));
  }
  if (text == text_) return;
  text_ = std::move(text);
  UpdateLabel();
  if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* t = text_component_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::AppendText(const std::string& utf8) {
  if (!focused_ || !IsInteractable()) return;
  std::string filtered;
  for (char32_t c : DecodeUtf8(utf8))
    if (c >= 0x20 && c != 0x7F) AppendUtf8(filtered, c);
  if (!filtered.empty()) SetText(text_ + filtered);
}

void InputField::Backspace() {
  if (!focused_ || !IsInteractable() || text_.empty()) return;
  std::u32string u = DecodeUtf8(text_);
  // Removes one code point, not one byte. Non-empty text decodes to at least one, so there is
  // something to pop.
  u.pop_back();
  SetText(EncodeUtf8(u));
}

void InputField::Submit() {
  if (!focused_) return;
  // Cleared before the event, so a later OnDeselect returns early and onEndEdit is not sent twice
  // for one edit.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {}

void InputField::OnSelect() {
  if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Focus is dropped without onEndEdit.
  focused_ = false;
}

// ---- ScrollRect ---------------------------------------------------------------------------

RectTransform* ScrollRect::viewport() const {
  // Without a separate viewport the ScrollRect's own rectangle is used.
  if (RectTransform* v = viewport_.get()) return v;
  return gameObject() ? RectTransform::Of(gameObject()) : nullptr;
}

// The content's box in viewport-local space. Going through the world corners takes scale and
// rotation into account; missing content or viewport gives an empty rectangle.
Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : corners) {
    Vector2 p = v->WorldToLocalPoint({w.x, w.y});
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect cb = ContentBounds();
  RectTransform* v = viewport();
  if (!v || !content_) return {};
  Rect vb = v->rect();
  Vector2 out;
  float hs = cb.width - vb.width, vs = cb.height - vb.height;
  // 0 means the lower edges meet, 1 the upper ones: content of width 300 starting at -50 in a view
  // of 100 at 0 gives 50 / 200 = 0.25. The result is not clamped, which lets Clamp detect
  // overshoot. Content that fits reports just 0 or 1.
  out.x = hs <= 0 ? (vb.x > cb.x ? 1.0f : 0.0f) : (vb.x - cb.x) / hs;
  out.y = vs <= 0 ? (vb.y > cb.y ? 1.0f : 0.0f) : (vb.y - cb.y) / vs;
  return out;
}

void ScrollRect::SetAxis(int axis, float value, bool notify) {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v || std::isnan(value)) return;
  Rect cb = ContentBounds();
  Rect vb = v->rect();
  float content_size = axis == 0 ? cb.width : cb.height;
  float view_size = axis == 0 ? vb.width : vb.height;
  float hidden = content_size - view_size;
  if (hidden <= 0) return;
  float content_min = axis == 0 ? cb.x : cb.y;
  float view_min = axis == 0 ? vb.x : vb.y;
  // Inverse of normalizedPosition: 0.25 with 200 hidden and the view at 0 puts the content's lower
  // edge at -50.
  float want_min = view_min - Clamp01(value) * hidden;
  float delta_local = want_min - content_min;
  // Viewport-local delta to the content parent's space.
  Vector3 a = v->transform()->TransformPoint({0, 0, 0});
  // Converting two points and subtracting them cancels the translation and keeps scale and
  // rotation.
  Vector3 b = v->transform()->TransformPoint(axis == 0 ? Vector3{delta_local, 0, 0} : Vector3{0, delta_local, 0});
  Transform* cp = c->transform()->parent();
  Vector3 la = cp ? cp->InverseTransformPoint(a) : a;
  Vector3 lb = cp ? cp->InverseTransformPoint(b) : b;
  Vector2 before = normalizedPosition();
  c->SetAnchoredPosition(c->anchoredPosition() + Vector2{lb.x - la.x, lb.y - la.y});
  Vector2 after = normalizedPosition();
  if (notify && !(before == after)) onValueChanged.Invoke(after);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetAxis(0, p.x);
  SetAxis(1, p.y);
}
// The horizontal and vertical flags restrict dragging and Clamp, not these setters.
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }

void ScrollRect::Clamp() {
  RectTransform* v = viewport();
  if (!v || !content_) return;
  Rect cb = ContentBounds();
  Rect vb = v->rect();
  Vector2 n = normalizedPosition();
  // Silent, because OnDrag reports the whole move itself once clamping is done.
  if (horizontal && cb.width > vb.width && (n.x < 0 || n.x > 1)) SetAxis(0, Clamp01(n.x), false);
  if (vertical && cb.height > vb.height && (n.y < 0 || n.y > 1)) SetAxis(1, Clamp01(n.y), false);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* v = viewport();
  if (!v || !content_ || !isActiveAndEnabled()) return;
  dragging_ = true;
  last_local_ = v->WorldToLocalPoint(data.pressPosition);  // the content follows from the press
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* v = viewport();
  RectTransform* c = content_.get();
  if (!dragging_ || !v || !c) return;
  Vector2 local = v->WorldToLocalPoint(data.position);
  Vector2 d = local - last_local_;
  // Updated even if the move is blocked or clamped, so the content follows at once when the
  // pointer turns back from an edge.
  last_local_ = local;
  Rect cb = ContentBounds();
  Rect vb = v->rect();
  if (!horizontal || cb.width <= vb.width) d.x = 0;
  if (!vertical || cb.height <= vb.height) d.y = 0;
  if (d.x == 0 && d.y == 0) return;
  Vector3 a = v->transform()->TransformPoint({0, 0, 0});
  Vector3 b = v->transform()->TransformPoint({d.x, d.y, 0});
  Transform* cp = c->transform()->parent();
  Vector3 la = cp ? cp->InverseTransformPoint(a) : a;
  Vector3 lb = cp ? cp->InverseTransformPoint(b) : b;
  Vector2 before = normalizedPosition();
  c->SetAnchoredPosition(c->anchoredPosition() + Vector2{lb.x - la.x, lb.y - la.y});
  Clamp();
  // Read after Clamp, so listeners receive the final position.
  Vector2 after = normalizedPosition();
  if (!(before == after)) onValueChanged.Invoke(after);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

// ---- EventTrigger -------------------------------------------------------------------------

int EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
  // Listeners of one type share a single entry, created on first use.
  for (auto& e : triggers)
    if (e.eventID == type) return e.callback.AddListener(std::move(fn));
  triggers.push_back({type, {}});
  return triggers.back().callback.AddListener(std::move(fn));
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& data) {
  // Copies the matching callbacks first, since a listener that calls AddListener may reallocate
  // triggers during the loop.
  std::vector<UIEvent<PointerEventData&>> callbacks;
  for (auto& e : triggers)
    if (e.eventID == type) callbacks.push_back(e.callback);
  for (auto& cb : callbacks) cb.Invoke(data);
}

}  // namespace engine
