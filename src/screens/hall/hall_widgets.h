// Small widget helpers shared by the hall's forms: showing widgets and named children, and the
// texts and images of named children.
#pragma once

#include <string>
#include <string_view>

#include "data/save/save_data.h"
#include "engine/core/object.h"
#include "engine/gfx/graphic.h"

namespace hall_widgets {

inline PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }

inline void SetShown(engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
inline void SetShown(engine::Transform* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}
inline void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
inline bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
inline bool Shown(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }

// The child at `path` below the component's object (null when absent).
engine::GameObject* Child(engine::Component* c, std::string_view path);
engine::GameObject* Child(engine::Transform* t, std::string_view path);

void SetChildShown(engine::Component* c, std::string_view path, bool shown);
// The Text of the child (null when absent).
engine::Text* ChildText(engine::Component* c, std::string_view path);
engine::Text* ChildText(engine::Transform* t, std::string_view path);
void SetChildText(engine::Component* c, std::string_view path, const std::string& text);

}  // namespace hall_widgets
