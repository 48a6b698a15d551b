#include "screens/hall/hall_widgets.h"

namespace hall_widgets {

engine::GameObject* Child(engine::Transform* t, std::string_view path) {
  if (!t) return nullptr;
  engine::Transform* found = t->Find(path);
  return found ? found->gameObject() : nullptr;
}

engine::GameObject* Child(engine::Component* c, std::string_view path) {
  return c ? Child(c->transform(), path) : nullptr;
}

void SetChildShown(engine::Component* c, std::string_view path, bool shown) { SetShown(Child(c, path), shown); }

engine::Text* ChildText(engine::Transform* t, std::string_view path) {
  engine::GameObject* o = Child(t, path);
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

engine::Text* ChildText(engine::Component* c, std::string_view path) {
  return c ? ChildText(c->transform(), path) : nullptr;
}

void SetChildText(engine::Component* c, std::string_view path, const std::string& text) {
  if (engine::Text* t = ChildText(c, path)) t->SetText(text);
}

}  // namespace hall_widgets
