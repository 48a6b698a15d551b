/*
 * Null-tolerant shortcuts for switching objects on and off and for reaching children by path. The
 * component and transform overloads reduce their argument to a game object or transform and pass
 * it on, so the null checks sit at the bottom of each chain and a missing child turns the call
 * into a no-op.
 */
#include "screens/hall/hall_widgets.h"

#include "engine/core/log.h"

namespace HallWidgets {

// Acts on a real change alone, so repeated calls with the same value do not switch the object
// again.
void SetShown(engine::GameObject* obj, bool shown) {
  if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

void SetShown(engine::Component* c, bool shown) { SetShown(c ? c->gameObject() : nullptr, shown); }

void SetShown(engine::Transform* t, bool shown) { SetShown(t ? t->gameObject() : nullptr, shown); }

// Reads the object's own flag; a null component counts as hidden.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

engine::GameObject* Child(engine::Transform* t, std::string_view path) {
  engine::Transform* found = t ? t->Find(path) : nullptr;
  return found ? found->gameObject() : nullptr;
}

engine::GameObject* Child(engine::Component* c, std::string_view path) { return Child(c ? c->transform() : nullptr, path); }

void SetChildShown(engine::Component* c, std::string_view path, bool shown) { SetShown(Child(c, path), shown); }

engine::Text* ChildText(engine::Transform* t, std::string_view path) {
  engine::GameObject* o = Child(t, path);
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

engine::Text* ChildText(engine::Component* c, std::string_view path) { return ChildText(c ? c->transform() : nullptr, path); }

void SetChildText(engine::Component* c, std::string_view path, const std::string& text) {
  if (engine::Text* t = ChildText(c, path)) t->SetText(text);
}

void PayloadError(std::string_view form, std::string_view message, std::string_view key) {
  engine::LogError(form, ": message ", message, " has no \"", key, "\" of the expected type; the form keeps its state");
}

}  // namespace HallWidgets
