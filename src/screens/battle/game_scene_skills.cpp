/*
 * Lays out the player's skills in a row of slots and answers taps on them with a description
 * bubble. ResetUI asks the base list for as many items as the player has skills; ShowLayout then
 * fills the front items with the skills that pass Shown and switches the rest off. The link
 * between a skill and its slot is the skill's SkillUI component, which ShowLayout clears and sets
 * and which a tap checks before it opens the bubble. Config and effect state come from PartsOf, so
 * the filter, the icons and the text look at the same first effect entry.
 */
#include "screens/battle/game_scene_skills.h"

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/world/generated/game_entity.h"
#include "data/config/skill_config.h"
#include "framework/localization/localization_component.h"
#include "rules/weapon_icons.h"
#include "screens/battle/battle_ui.h"

namespace {

// The skill's config, its first effect entry and that effect's state; null when any is missing.
struct SkillParts {
  const SkillStateBase* cfg = nullptr;
  const SkillEffectData* effect = nullptr;
  SkillEffectNeedData* state = nullptr;
};

// Stops at the first missing part and leaves the later pointers null, so a non-null state means
// that cfg and effect are set too. A config without effects still returns cfg, which is enough for
// a plain description.
SkillParts PartsOf(GameEntity* skill) {
  SkillParts p;
  if (!skill || !skill->hasUnique()) return p;
  p.cfg = Manager_SkillCreator::Instance().GetSkillConfig(skill->unique().id);
  if (!p.cfg || p.cfg->EffectDatas.empty()) return p;
  p.effect = &p.cfg->EffectDatas[0];
  p.state = Manager_SkillEffect::Instance().GetSkillEffect(skill, p.effect->effectType, 0);
  return p;
}

engine::Image* ImageOf(engine::Transform* slot, std::string_view name) {
  return battle_ui::ChildComponent<engine::Image>(slot, name);
}

}  // namespace

void GameSceneGroupDynamicContentSkills::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_SkillsContentRectTransform, "Content");
  QO_BIND(b, m_ContentitemRectTransform, "Content/item");
  QO_BIND(b, m_SkillsBuffDescImage, "BuffDesc");
  QO_BIND(b, m_BuffDescDescriptionText, "BuffDesc/Description");
}

void GameSceneGroupDynamicContentSkills::InitUI(UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  // A field that was not bound goes on as null, so the check has to happen before transform() is
  // called on it.
  SetContentAndChild(m_SkillsContentRectTransform ? m_SkillsContentRectTransform->transform() : nullptr,
                     m_ContentitemRectTransform ? m_ContentitemRectTransform->transform() : nullptr);
}

void GameSceneGroupDynamicContentSkills::ResetUI() {
  // Counts the player's whole skill list, not just the skills that pass Shown, so the number is an
  // upper bound and ShowLayout hides what it does not fill.
  InitLayout(static_cast<int>(Manager_Skill::Instance().GetMySkills().size()));
}

// The cheap flags come first, then the weapon: a skill that came from a weapon needs that weapon
// to be present still.
bool GameSceneGroupDynamicContentSkills::Shown(GameEntity* skill) {
  if (!skill || skill->isIsDelete() || !skill->isShowInUI() || !skill->isCanTrigger()) return false;
  if (skill->hasSkillFromWeapon() && !ManagerFlights::Instance().CheckHasWeapon(skill->skillFromWeapon().weaponID))
    return false;
  const SkillParts p = PartsOf(skill);
  if (!p.state) return false;
  // A realProgress of 0 sets no limit. Otherwise the slot goes once the progress is full: with
  // realProgress 5 a skill at 4 is shown and one at 5 is not.
  return p.state->nowLayer != 0 && (p.state->realProgress == 0 || p.state->nowProgress < p.state->realProgress);
}

engine::Routine GameSceneGroupDynamicContentSkills::ShowLayout() {
  // The copy below can reuse this storage, so repeated layouts of up to 32 skills need no new
  // allocation.
  if (skills_.capacity() < 32) skills_.reserve(32);
  skills_ = Manager_Skill::Instance().GetMySkills();  // a copy: linking a slot may change the list
  size_t k = 0;
  for (GameEntity* skill : skills_) {
    if (!skill) continue;
    // The old link is dropped before the filter, so a skill that gets no slot this time does not
    // keep pointing at one that now belongs to another skill.
    if (skill->hasSkillUI()) skill->skillUI().ui = nullptr;
    if (!Shown(skill) || k >= itemCache.size()) continue;
    // Shown was true, so cfg, effect and state are present and p.cfg is read below without a
    // check.
    const SkillParts p = PartsOf(skill);
    engine::Transform* slot = itemCache[k];
    engine::Image* time = ImageOf(slot, "Time");
    // A link with isFill set keeps its current fill amount; without one the image starts full.
    if ((!skill->hasSkillUI() || !skill->skillUI().isFill) && time) time->SetFillAmount(1);
    weapon_icons::ShowSprite(ImageOf(slot, "root"), p.cfg->sp.key);
    if (engine::Transform* button = slot->Find("Button"))
      if (auto* b = button->gameObject()->GetComponent<engine::Button>()) {
        // The slot's button lives below this list, so the list outlives it; the handler holds
        // just the list, the skill's id and the slot's place (small enough to store in place).
        const int id = skill->hasUnique() ? skill->unique().id : 0;
        const int at = static_cast<int>(k);
        // Both the id and the linked slot must match, so a handler left from an earlier layout
        // finds nothing once the slot has passed to another skill.
        RegisterButton(b, [me = this, id, at] {
          if (static_cast<size_t>(at) >= me->itemCache.size()) return;
          engine::Transform* slot = me->itemCache[static_cast<size_t>(at)];
          // The skill may be gone since the slot was filled: find it again by its id.
          for (GameEntity* s : Manager_Skill::Instance().GetMySkills())
            if (s && s->hasUnique() && s->unique().id == id && s->hasSkillUI() && s->skillUI().ui == slot) {
              me->ShowDescription(s, slot);
              return;
            }
        });
      }
    if (time) weapon_icons::ShowSprite(time, p.cfg->sp.key);
    // An existing link is only pointed at the new slot and keeps its flags; a new one starts with
    // both flags false.
    if (skill->hasSkillUI())
      skill->skillUI().ui = slot;
    else
      skill->AddSkillUI(slot, false, false);
    slot->gameObject()->SetActive(true);
    ++k;
  }
  for (; k < itemCache.size(); ++k) itemCache[k]->gameObject()->SetActive(false);
  co_await UIFormGroupDynamicContent::ShowLayout();
}

std::string GameSceneGroupDynamicContentSkills::DescriptionOf(GameEntity* skill) {
  const SkillParts p = PartsOf(skill);
  if (!p.cfg) return {};
  if (p.cfg->uniqueId == kFixedTextSkill) return LocalizationComponent::GS("[SkillDesc19]");
  // Without descFlash the text is fixed. With it the value grows with the layers: baseNum 5 at 3
  // layers gives "+", 15 and, for a percent effect, "%". A negative baseNum gets no sign here
  // because the number brings its own minus.
  if (!p.cfg->descFlash) return LocalizationComponent::GS(p.cfg->truedesc);
  const int layers = p.state ? p.state->nowLayer : 0;
  return LocalizationComponent::GS("[SkillDesc]", LocalizationComponent::GS(p.cfg->truedesc), p.cfg->baseNum > 0 ? "+" : "",
                                   p.cfg->baseNum * static_cast<float>(layers), p.effect && p.effect->isPercent ? "%" : "");
}

void GameSceneGroupDynamicContentSkills::ShowDescription(GameEntity* skill, engine::Transform* slot) {
  if (!skill || !slot || !m_SkillsBuffDescImage) return;
  engine::GameObject* bubble = m_SkillsBuffDescImage->gameObject();
  // Switching off first makes a bubble that is already open go through activation again.
  bubble->SetActive(false);
  bubble->SetActive(true);
  if (m_BuffDescDescriptionText) m_BuffDescDescriptionText->SetText(DescriptionOf(skill));
  // Just the height follows the slot; the bubble keeps its own x and z.
  engine::Vector3 p = bubble->transform()->position();
  p.y = slot->position().y;
  bubble->transform()->SetPosition(p);
  // The flag is cleared on the whole list before it is set, so a second tap moves it rather than
  // leaving two skills marked.
  for (GameEntity* s : Manager_Skill::Instance().GetMySkills())
    if (s && s->hasSkillUI()) s->skillUI().isShow = false;
  if (skill->hasSkillUI()) skill->skillUI().isShow = true;
}
