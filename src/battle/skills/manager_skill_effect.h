// The effects of skill entities: one component per effect kind, their runtime records, the 38
// kind groups and the one query every formula asks of skills, GetSkillData.
#pragma once

#include <array>
#include <vector>

#include "battle/skills/skill_effect_kinds.h"
#include "battle/world/contexts.h"
#include "data/config/skill_config.h"
#include "framework/core/singleton.h"

class Manager_SkillEffect : public Singleton<Manager_SkillEffect> {
 public:
  void OnSingletonInit() override;

  // One effect component (or table entry) per effect of the skill's config.
  void AddSkillEffect(GameEntity* skill);

  // The flat and ratio sums of the live effects of `effectType` that apply to `target` in the
  // role `objType`. `attribute` counts only for Attributes and ConvertAttributes, `from` and
  // `weapon` only for weapon-bound queries. Reads an index by kind and attribute; the sums are
  // recomputed on every call (some effects draw their chance per query).
  void GetSkillData(SkillEffectType effectType, GameEntity* target, float& dataExtra, float& dataRatio,
                    AttributeType attribute = AttributeType::InvalidType, ObjType objType = ObjType::None,
                    int from = 0, int weapon = 0);

  // The group getters: the entities carrying a kind's component, in one list per kind that
  // the next call of the same getter refills.
#define QO_DECLARE_GROUP_GETTER(kind, Component, getter, table) std::vector<GameEntity*>& getter();
  QO_SKILL_EFFECT_KINDS(QO_DECLARE_GROUP_GETTER)
#undef QO_DECLARE_GROUP_GETTER
  // The same by kind; an empty list outside 1 to 38.
  std::vector<GameEntity*>& GetGroupEntities(SkillEffectType effectType);

  // The record of effect `idx` of the skill's config: the kind's single record, or the table
  // entry under `idx`; none for a kind outside 1 to 38 or a skill without the component.
  SkillEffectNeedData* GetSkillEffect(GameEntity* skill, SkillEffectType effectType, int idx);
  // Puts the record back as the component's value and replaces the component.
  void ReplaceSkillEffect(GameEntity* skill, SkillEffectType effectType, int idx, SkillEffectNeedData* skillEffect);
  // Resets every record of the skill's effects (DefaultData).
  void ClearSkillEffectData(GameEntity* skill);
  // Returns every record and table of the skill to SkillPool (the entity is being destroyed).
  void RecycleSkillEffctNeedData(GameEntity* skill);

 private:
  friend class Singleton<Manager_SkillEffect>;
  Manager_SkillEffect() = default;

  // One effect of one skill entity, under its kind (and attribute).
  struct IndexEntry {
    GameEntityRef skill;
    int effectIdx = 0;
    const SkillStateBase* config = nullptr;  // the skill's config (records are read-only)
  };
  static constexpr int kAttributeSlots = static_cast<int>(AttributeType::InvalidMax) + 1;

  std::vector<IndexEntry>* IndexList(SkillEffectType kind, AttributeType attribute);

  Contexts* _contexts = nullptr;
  std::array<::engine::ecs::Group<GameEntity>*, SkillEffectKinds::kLast + 1> groups_{};
  std::array<std::vector<GameEntity*>, SkillEffectKinds::kLast + 1> lists_{};
  // Kinds other than Attributes and ConvertAttributes.
  std::array<std::vector<IndexEntry>, SkillEffectKinds::kLast + 1> byKind_{};
  // Attributes (0) and ConvertAttributes (1), by attribute.
  std::array<std::array<std::vector<IndexEntry>, kAttributeSlots>, 2> byAttribute_{};
};
