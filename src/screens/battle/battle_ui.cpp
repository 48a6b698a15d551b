/*
 * Provides small helpers for the battle screen: a percent text, localized pictures, fresh copies
 * of template parts and null-tolerant visibility switches. They keep no state between calls apart
 * from a reused path buffer.
 */
#include "screens/battle/battle_ui.h"

#include <cmath>

#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/template_subtree.h"
#include "framework/ui/ui_form_base.h"

namespace battle_ui {

std::string PercentText(float ratio) {
  const float percent = Utility::Math::GetFloatTwo(ratio) * 100.0f;
  // The product can land a hair below the intended whole number in floating point, and a plain
  // cast would then show one percent too little; lround avoids that.
  return std::to_string(static_cast<long long>(std::lround(percent))) + "%";
}

void LocalizePicture(engine::GameObject* picture, const std::string& format) {
  auto* localized = picture ? picture->GetComponent<LocalizedImage>() : nullptr;
  if (!localized) return;
  // Before a LocalizationComponent exists, the Simplified Chinese picture is chosen.
  const ::Language language = LocalizationComponent::HasInstance() ? LocalizationComponent::Instance()->GetLanguage()
                                                                   : ::Language::ChineseSimplified;
  // The buffer is reused to save allocations, and the next call on the same thread overwrites it.
  thread_local std::string path;
  RuntimeUtilities::Text::FormatTo(path, format, ToString(language));
  localized->DoLocalize(path);
}

engine::Transform* CopyOfTemplatePart(engine::Transform* node, engine::Transform* parent) {
  if (!node) return nullptr;
  UIFormBase* form = node->gameObject()->GetComponentInParent<UIFormBase>();
  if (!form || !form->sourceTemplate()) {
    engine::LogError("'", node->gameObject()->path(), "': its form has no template to copy from");
    return nullptr;
  }
  std::string path;
  // Walks up from the node to the form and joins the names, leaving out the form's own: "Icon"
  // inside "Skills" gives "Skills/Icon". The path is then looked up in the template, so objects on
  // the way must still carry their template names.
  for (const engine::GameObject* o = node->gameObject(); o && o != form->gameObject(); o = o->parent())
    path = path.empty() ? o->name() : o->name() + "/" + path;
  auto part = SubTemplate(*form->sourceTemplate(), path);
  engine::GameObject* copy = part ? part->Instantiate(parent) : nullptr;
  return copy ? copy->transform() : nullptr;
}

// Switches the component's whole object, not the component alone.
void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace battle_ui
