/*
 * Writes a skill's state into its bar slot. Each call finds the slot through the skill's UI
 * component and the child by its path, and does nothing when a part is missing, so skills without
 * a slot can be passed in.
 */
#include "battle/skills/skill_slot_view.h"

#include "engine/core/object.h"
#include "engine/gfx/graphic.h"
#include "framework/localization/localization_component.h"

namespace SkillSlot {
namespace {

engine::Transform* Slot(GameEntity* skill) {
  return skill && skill->hasSkillUI() ? skill->skillUI().ui : nullptr;
}

template <typename T>
T* Child(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

bool Has(GameEntity* skill) { return Slot(skill) != nullptr; }

void Fill(GameEntity* skill, float amount) {
  engine::Transform* slot = Slot(skill);
  if (!slot) return;
  if (auto* image = Child<engine::Image>(slot, "Time")) image->SetFillAmount(amount);
  // Set even when the slot has no "Time" image.
  skill->skillUI().isFill = true;
}

void SetLayerText(GameEntity* skill, std::string text) {
  if (auto* label = Child<engine::Text>(Slot(skill), "layer")) label->SetText(std::move(text));
}

void LayerText(GameEntity* skill, const SkillEffectNeedData& rec) {
  // One layer or none shows no number; two layers show "2".
  SetLayerText(skill, rec.nowLayer > 1 ? std::to_string(rec.nowLayer) : std::string());
}

void Description(GameEntity* skill, const SkillStateBase& cfg, const SkillEffectData& effect,
                 const SkillEffectNeedData& rec) {
  engine::Transform* slot = Slot(skill);
  // A non-null slot also proves that the skill has its UI component, so reading isShow is valid.
  if (!slot || !cfg.descFlash || !skill->skillUI().isShow) return;
  engine::Transform* parent = slot->parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  auto* label = Child<engine::Text>(grand, "BuffDesc/Description");
  if (!label) return;
  // Negative numbers bring their own minus sign. A baseNum of 5 with 3 layers passes "+" and 15.
  const std::string sign = cfg.baseNum > 0 ? "+" : "";
  const std::string percent = effect.isPercent ? "%" : "";
  label->SetText(LocalizationComponent::GS("[SkillDesc]", LocalizationComponent::GS(cfg.truedesc), sign,
                                           cfg.baseNum * static_cast<float>(rec.nowLayer), percent));
}

void Hide(GameEntity* skill) {
  if (engine::Transform* slot = Slot(skill)) slot->gameObject()->SetActive(false);
}

}  // namespace SkillSlot
