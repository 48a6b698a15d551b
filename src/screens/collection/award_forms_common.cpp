/*
 * Wraps child lookup, visibility, text and sprite calls so that a missing template child costs a
 * log line and a skipped update instead of a null dereference, and passes popup opening and form
 * release to the window manager.
 */
#include "screens/collection/award_forms_common.h"

#include <string>

#include "battle/skills/manager_props.h"
#include "data/save/save_data.h"
#include "engine/gfx/graphic.h"
#include "engine/core/log.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"

namespace award_forms {

PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }

std::string Loc(const std::string& key) { return key.empty() ? std::string() : LocalizationComponent::GS(key); }

void SetShown(engine::Transform* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
// False for a null transform too, and it reads only the object's own active flag, not its
// parents'.
bool Shown(const engine::Transform* t) { return t && t->gameObject()->activeSelf(); }

// A null parent returns null without a log, so in a chain of lookups only the first miss is
// reported.
engine::Transform* Child(engine::Transform* parent, std::string_view path) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->Find(path);
  if (!t) engine::LogError("award forms: ", parent->gameObject()->name(), " has no child ", std::string(path));
  return t;
}

void ShowChild(engine::Transform* item, std::string_view path, bool shown) { SetShown(Child(item, path), shown); }

void SetChildText(engine::Transform* item, std::string_view path, const std::string& value) {
  if (auto* t = ChildComponent<engine::Text>(item, path)) t->SetText(value);
}

void SetPicture(const std::string& key, engine::Image* image) {
  if (!image) return;
  if (key.empty())
    image->SetSprite(nullptr);
  else
    ManagerProps::SetImage(key, image);
}

void OpenAwardTip(std::function<void()> fill) {
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_AwardTip, UIFormShowMode::Tip, UIRoot::Up(), std::move(fill));
}

void ReleaseForm(UIFormTag tag) {
  // The form goes first: assets that only it was using count as unused only once it is gone.
  ManagerWindows::Instance().ReleaseUIWindow(tag);
  ManagerWindows::Instance().Release();
}

}  // namespace award_forms
