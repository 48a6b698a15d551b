/*
 * Plays the part of a user for UI tests: it finds objects by path or bound field name, sends them
 * input and reads back what they show. Pointer actions take a widget's centre after a layout
 * update and pass it to the event system, so a covering object can intercept them, while the
 * slider, toggle and text setters act on the component directly. Of the methods defined here only
 * ScaledSeconds steps the engine, so a test must advance frames itself for effects that need them.
 */
#include "screen_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/gfx/events.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/widgets.h"
#include "engine/gfx/world.h"

using namespace engine;

namespace {

// Layout is brought up to date first, since a widget moved or created since the last frame would
// otherwise give stale corners. Corners 0 and 2 are diagonal opposites, so their mean is the
// centre wherever the pivot lies.
Vector2 Centre(GameObject* obj) {
  GfxWorld::Get().UpdateLayout();
  auto* rt = obj->GetComponent<RectTransform>();
  if (!rt) {
    Vector3 p = obj->transform()->position();
    return {p.x, p.y};
  }
  Vector3 c[4];
  rt->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// The registered name wins over the class's own typeName(), and Field compares its suffix with
// this result.
std::string TypeNameOf(const Component& c) {
  std::string n = ComponentRegistry::Global().NameOf(c);
  return n.empty() ? std::string(c.typeName()) : n;
}

}  // namespace

void ScreenDriver::SetScreenSize(int width, int height) {
  Screen::SetSize(width, height);
  GfxWorld::Get().UpdateLayout();
}

GameObject* ScreenDriver::Find(std::string_view path) const { return GameObject::Find(path); }

GameObject* ScreenDriver::Find(GameObject* root, std::string_view path) const {
  if (!root) return nullptr;
  if (path.empty()) return root;
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Resolves "m_" + object names from outer to inner + component type. For "m_GroupStartButton", a
// Button on Group/Start leaves the prefix "GroupStart"; joining names upwards gives "Start", then
// "GroupStart", a match with k = 2. Components on the form itself never match, as they have no
// name segments.
Component* ScreenDriver::Field(GameObject* form, std::string_view fieldName) const {
  if (!form || fieldName.substr(0, 2) != "m_") return nullptr;
  std::string_view rest = fieldName.substr(2);
  Component* best = nullptr;
  size_t best_k = 0;
  std::vector<std::string> segs;
  auto visit = [&](auto&& self, GameObject* obj) -> void {
    if (obj != form) segs.push_back(obj->name());
    for (auto& c : obj->components()) {
      if (c->destroyRequested()) continue;
      std::string type = TypeNameOf(*c);
      if (rest.size() <= type.size() || rest.substr(rest.size() - type.size()) != type) continue;
      std::string_view prefix = rest.substr(0, rest.size() - type.size());
      std::string joined;
      for (size_t k = 1; k <= segs.size(); ++k) {
        joined = segs[segs.size() - k] + joined;
        if (joined.size() > prefix.size()) break;
        // The match spanning the most objects wins: Group/Start (k = 2) beats a single object
        // named "GroupStart" (k = 1). On a tie the first one visited stays.
        if (joined == prefix && k > best_k) {
          best = c.get();
          best_k = k;
        }
      }
    }
    for (auto& ch : obj->children()) self(self, ch.get());
    if (obj != form) segs.pop_back();
  };
  visit(visit, form);
  return best;
}

bool ScreenDriver::Click(GameObject* widget) {
  if (!widget || !widget->activeInHierarchy()) return false;
  EventSystem& es = EventSystem::current();
  Vector2 p = Centre(widget);
  GameObject* top = es.RaycastTop(p);
  GameObject* handler = GetEventHandler<IPointerClickHandler>(top);
  // Judged before the press, because the click's own handlers may disable or destroy the widget.
  // The press and release are sent even when the answer is false, so whatever lies on top still
  // receives them.
  bool reached = handler == widget;
  if (reached)
    if (auto* s = widget->GetComponent<Selectable>()) reached = s->IsInteractable();
  es.PointerPress(kPointer, p);
  es.PointerRelease(kPointer, p);
  return reached;
}

void ScreenDriver::Tap(Vector2 p) {
  EventSystem& es = EventSystem::current();
  es.PointerPress(kPointer, p);
  es.PointerRelease(kPointer, p);
}

bool ScreenDriver::PointerDown(GameObject* widget) {
  if (!widget || !widget->activeInHierarchy()) return false;
  EventSystem::current().PointerPress(kPointer, Centre(widget));
  return true;
}

// Unlike PointerDown, accepts an inactive widget, so a press that hid its widget can still be
// released.
bool ScreenDriver::PointerUp(GameObject* widget) {
  if (!widget) return false;
  EventSystem::current().PointerRelease(kPointer, Centre(widget));
  return true;
}

void ScreenDriver::Drag(Vector2 from, Vector2 to, int steps) {
  EventSystem& es = EventSystem::current();
  // At least one move is sent. With 4 steps the moves land at 1/4, 1/2, 3/4 and the end point, so
  // the release happens where the last move was.
  if (steps < 1) steps = 1;
  es.PointerPress(kPointer, from);
  for (int i = 1; i <= steps; ++i) es.PointerMove(kPointer, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
  es.PointerRelease(kPointer, to);
}

void ScreenDriver::TouchDown(int finger, Vector2 pos) { GfxWorld::Get().input.PointerDown(finger, pos); }
void ScreenDriver::TouchMove(int finger, Vector2 pos) { GfxWorld::Get().input.PointerMove(finger, pos); }
void ScreenDriver::TouchUp(int finger, Vector2 pos) { GfxWorld::Get().input.PointerUp(finger, pos); }

bool ScreenDriver::SetSlider(Slider* slider, float value) {
  if (!slider || !slider->IsInteractable()) return false;
  slider->SetValue(value);
  return true;
}

bool ScreenDriver::SetToggle(Toggle* toggle, bool on) {
  if (!toggle || !toggle->IsInteractable()) return false;
  toggle->SetIsOn(on);
  return true;
}

bool ScreenDriver::SetInputText(InputField* field, const std::string& text) {
  if (!field || !field->IsInteractable()) return false;
  // The field is the selected object while its text changes; afterwards nothing is selected,
  // whatever was selected before.
  EventSystem::current().SetSelectedGameObject(field->gameObject());
  field->SetText(text);
  EventSystem::current().SetSelectedGameObject(nullptr);
  return true;
}

void ScreenDriver::ScaledSeconds(float seconds) {
  // The small tolerance keeps rounding in the summed frame times from costing an extra frame. Zero
  // or negative seconds step no frame.
  const double end = Time::time() + seconds - 1e-6;
  for (int guard = 0; Time::time() < end; ++guard) {
    // With a time scale of 0 the loop would never end, so it fails the test instead.
    if (guard > 1000000) {
      ADD_FAILURE() << "scaled time does not advance (time scale " << Time::timeScale() << ")";
      return;
    }
    eng_.StepFrames(1);
  }
}

std::string ScreenDriver::TextOf(GameObject* obj) const {
  if (!obj) return {};
  if (auto* t = obj->GetComponent<Text>()) return t->text();
  if (auto* t = obj->GetComponentInChildren<Text>(true)) return t->text();
  return {};
}

Color ScreenDriver::ColorOf(GameObject* obj) const {
  if (!obj) return Color::clear();
  if (auto* g = obj->GetComponent<Graphic>()) return g->color();
  if (auto* s = obj->GetComponent<SpriteRenderer>()) return s->color();
  return Color::clear();
}

// True does not promise that Click will succeed: this ignores covering objects and reads
// interactable(), where Click asks IsInteractable().
bool ScreenDriver::Interactable(GameObject* obj) const {
  auto* s = obj ? obj->GetComponent<Selectable>() : nullptr;
  return s && s->interactable();
}

float ScreenDriver::Fill(GameObject* obj) const {
  auto* img = obj ? obj->GetComponent<Image>() : nullptr;
  return img ? img->fillAmount() : 0.0f;
}

std::string ScreenDriver::SpriteKey(GameObject* obj) const {
  if (!obj) return {};
  if (auto* img = obj->GetComponent<Image>()) return img->spriteKey();
  if (auto* s = obj->GetComponent<SpriteRenderer>()) return s->spriteKey();
  return {};
}
