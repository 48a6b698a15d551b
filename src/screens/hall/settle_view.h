// Small widget helpers of the result screens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}

namespace SettleView {

inline engine::Transform* TransformOf(engine::Component* c) { return c ? c->transform() : nullptr; }
inline engine::Transform* TransformOf(engine::Transform* t) { return t; }

template <typename W>
void SetShown(W* widget, bool shown) {
  if (engine::Transform* t = TransformOf(widget)) t->gameObject()->SetActive(shown);
}
template <typename W>
bool Shown(W* widget) {
  engine::Transform* t = TransformOf(widget);
  return t && t->gameObject()->activeInHierarchy();
}
// The child at `path` below the widget's object, or null.
template <typename W>
engine::Transform* Child(W* widget, std::string_view path) {
  engine::Transform* t = TransformOf(widget);
  return t ? t->Find(path) : nullptr;
}

// A config text: the dictionary's text of a "[...]" key, else the text itself.
std::string Label(const std::string& text);
// The width of a rect transform's rectangle (0 for a plain transform).
float Width(engine::Transform* t);

// The ten-step count-up of a text from `from` toward `target` (divisors 9 ... 0, each step
// followed by 0.05 s), written with `format`; it ends on the target's text.
engine::Routine CountUp(engine::Text* text, std::int64_t from, std::int64_t target,
                        std::function<std::string(std::int64_t)> format);

}  // namespace SettleView
