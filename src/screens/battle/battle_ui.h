// Small pieces the battle screen and its panels share: payload reads that log what is missing,
// the percent text, localized pictures and copies of template parts.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/core/manager_messages.h"
#include "framework/core/ui_message_tag.h"

class LocalizedImage;

namespace battle_ui {

// The payload value `key` of a message of `tag`; null, logged with the receiver, the tag and
// the key, when the payload lacks it or holds another type.
template <typename T>
const T* Payload(const char* receiver, UIMessageTag tag, WinData* data, std::string_view key) {
  if (const T* value = data ? data->GetAs<T>(key) : nullptr) return value;
  engine::LogError(receiver, ": message ", static_cast<int>(tag), " has no ",
                   data && data->GetData(key) ? "usable " : "", "\"", key, "\"; ignored");
  return nullptr;
}

// "{n}%" of a ratio: truncated to two decimals, times 100, to the nearest whole number
// (0.456 shows 45%, 0.15 shows 15%).
std::string PercentText(float ratio);

// Localizes the picture with `format`'s "{0}" replaced by the current language's member name;
// a picture without a LocalizedImage is left as it was.
void LocalizePicture(engine::GameObject* picture, const std::string& format);

// A new copy of `node` (a part of the form's template) under `parent`, inactive; null (logged)
// when the form has no template.
engine::Transform* CopyOfTemplatePart(engine::Transform* node, engine::Transform* parent);

// The component T on the object at `path` below `c`'s object; null when either is missing.
template <typename T>
T* ChildComponent(engine::Component* c, std::string_view path) {
  engine::Transform* t = c ? c->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
template <typename T>
T* ChildComponent(engine::Transform* parent, std::string_view path) {
  engine::Transform* t = parent ? parent->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void SetActive(engine::Component* c, bool on);
void SetActive(engine::GameObject* o, bool on);

}  // namespace battle_ui
