/*
 * Backs the result screens with text lookup, width measuring and a timed number animation, none of
 * which keeps state between calls.
 */
#include "screens/hall/settle_view.h"

#include "engine/gfx/rect_transform.h"
#include "engine/gfx/widgets.h"
#include "rules/settle_figures.h"
#include "framework/localization/localization_component.h"

namespace SettleView {

std::string Label(const std::string& text) {
  // The length test keeps a bare "[]" out of the dictionary: it has two characters, so it is
  // returned as it stands.
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') return LocalizationComponent::GS(text);
  return text;
}

float Width(engine::Transform* t) {
  auto* rect = t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->rect().width : 0.0f;
}

engine::Routine CountUp(engine::Text* text, std::int64_t from, std::int64_t target,
                        std::function<std::string(std::int64_t)> format) {
  std::int64_t v = from;
  for (int k = 9; k >= 0; --k) {
    v = SettleFigures::CountUpStep(v, target, k);
    text->SetText(format(v));
    co_await engine::Wait::Seconds(0.05f);
  }
  text->SetText(format(target));
}

}  // namespace SettleView
