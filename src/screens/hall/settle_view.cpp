#include "screens/hall/settle_view.h"

#include "engine/gfx/rect_transform.h"
#include "framework/localization/localization_component.h"

namespace SettleView {

std::string Label(const std::string& text) {
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') return LocalizationComponent::GS(text);
  return text;
}

float Width(engine::Transform* t) {
  auto* rect = t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->rect().width : 0.0f;
}

}  // namespace SettleView
