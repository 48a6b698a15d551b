// Small widget helpers of the hall forms: showing objects and children by path, payload values.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/gfx/graphic.h"

class WinData;

namespace HallWidgets {

void SetShown(engine::GameObject* obj, bool shown);
void SetShown(engine::Component* c, bool shown);
void SetShown(engine::Transform* t, bool shown);
bool Shown(const engine::Component* c);
// The child at `path` below the component's object; null (nothing logged) when absent.
engine::GameObject* Child(engine::Component* c, std::string_view path);
engine::GameObject* Child(engine::Transform* t, std::string_view path);
void SetChildShown(engine::Component* c, std::string_view path, bool shown);
// The Text of the child at `path` (null when absent), and setting it.
engine::Text* ChildText(engine::Component* c, std::string_view path);
engine::Text* ChildText(engine::Transform* t, std::string_view path);
void SetChildText(engine::Component* c, std::string_view path, const std::string& text);

// A payload value of type T under `key`; null and a logged error naming the form, the message
// and the key when it is missing or of another type.
template <typename T>
const T* Payload(WinData* data, std::string_view form, std::string_view message, std::string_view key);
void PayloadError(std::string_view form, std::string_view message, std::string_view key);

}  // namespace HallWidgets

#include "framework/core/manager_messages.h"

template <typename T>
const T* HallWidgets::Payload(WinData* data, std::string_view form, std::string_view message, std::string_view key) {
  const T* value = data ? data->GetAs<T>(key) : nullptr;
  if (!value) PayloadError(form, message, key);
  return value;
}
