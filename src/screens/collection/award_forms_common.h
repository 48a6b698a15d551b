// Small helpers the award forms share: showing and finding template children, opening the award
// popup with its fill, and letting a one-off gift form go once its popup is filled.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "framework/ui/ui_form_tag.h"

class PlayerDataHelper;
namespace engine {
class Image;
}

namespace award_forms {

PlayerDataHelper& Save();
// The localized text of a config's text key; an empty key stays empty.
std::string Loc(const std::string& key);
void SetShown(engine::Transform* t, bool shown);
void SetShown(engine::Component* c, bool shown);
bool Shown(const engine::Transform* t);
// The child at `path` below `parent`; null (logged once per call) when the template lacks it.
engine::Transform* Child(engine::Transform* parent, std::string_view path);
template <typename T>
T* ChildComponent(engine::Transform* parent, std::string_view path) {
  engine::Transform* t = Child(parent, path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
// Shows or hides the child at `path` below `item`.
void ShowChild(engine::Transform* item, std::string_view path, bool shown);
// Sets the text of the child at `path` below `item`.
void SetChildText(engine::Transform* item, std::string_view path, const std::string& value);
// Shows the sprite of `key` on the image at its native size; an empty key clears the image.
void SetPicture(const std::string& key, engine::Image* image);
// Opens the award popup (Tip, upper layer); `fill` sends the message that fills it.
void OpenAwardTip(std::function<void()> fill);
// Releases a one-off form and forgets it, so the next opening builds it anew; unused assets go.
void ReleaseForm(UIFormTag tag);

}  // namespace award_forms
