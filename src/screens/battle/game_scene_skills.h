// The battle screen's row of skill slots: one for every skill of the player that shows in the
// UI, can trigger and holds a layer. The list only builds the slots and links each one to its
// skill (SkillUI); the skill systems draw the cooldown, layers and live text through the link.
// A tap on a slot opens the description bubble.
#pragma once

#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

class GameEntity;

class GameSceneGroupDynamicContentSkills : public UIFormGroupDynamicContent {
  QO_COMPONENT(GameSceneGroupDynamicContentSkills, "GameSceneGroupDynamicContentSkills")
 public:
  // The skill whose bubble always shows its own text.
  static constexpr int kFixedTextSkill = 19;

  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;

  engine::RectTransform* m_SkillsContentRectTransform = nullptr;
  engine::RectTransform* m_ContentitemRectTransform = nullptr;
  engine::Image* m_SkillsBuffDescImage = nullptr;
  engine::Text* m_BuffDescDescriptionText = nullptr;

  // Whether the skill gets a slot.
  static bool Shown(GameEntity* skill);
  // The bubble's text for the skill.
  static std::string DescriptionOf(GameEntity* skill);
  // A tap on the slot of `skill`.
  void ShowDescription(GameEntity* skill, engine::Transform* slot);

 private:
  std::vector<GameEntity*> skills_;  // the skills being laid out, kept between layouts
};
