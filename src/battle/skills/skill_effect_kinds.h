// The 38 skill effect kinds: the component that stores each kind on a skill entity, the name of
// its group getter and whether it keeps a table of records by effect index.
#pragma once

#include <map>

#include "battle/world/contexts.h"
#include "data/config/skill_config.h"

// X(kind, component, group getter, table)
#define QO_SKILL_EFFECT_KINDS(X)                                                    \
  X(AddHealthInSupport, SupportShipResumeHp, GetShipResumes, false)                 \
  X(ClearBulletToGold, ClearBulletToCoin, GetClearBulletToGold, false)              \
  X(ReduceGoldCost, DownShipShopCost, GetDownShipCost, false)                       \
  X(ClearBullet, ClearBullet, GetClearBullet, false)                                \
  X(AddBloodDrop, AddHpPackageDownRatio, GetAddBloodDrop, false)                    \
  X(ShowEnemyUI, ShowEnemyUIState, GetShowEnemyUI, false)                           \
  X(TriggerBullet, SkillTriggerBullet, GetTriggerBullet, false)                     \
  X(Attributes, SkillAttributeEffect, GetSkillAttributeEffects, true)               \
  X(BigDamagePlus, BigDamagePlus, GetBigDamagePlus, false)                          \
  X(AvoidDeath, SkillAvoidDeath, GetAvoidDeath, false)                              \
  X(HpPackageDrop, SkillHpPackageDrop, GetHpPackageDrop, false)                     \
  X(CheckNoDamage, SkillCheckNoDamage, GetCheckNoDamage, false)                     \
  X(DropProp, StartDropProp, GetStartDropProp, false)                               \
  X(AddPointPercent, AddEndPointPercent, GetAddEndPointPercent, false)              \
  X(AttractStone, SkillAttractStone, GetAttractStone, false)                        \
  X(CutShield, BreakShield, GetCutShield, false)                                    \
  X(ShieldResume, ShieldResume, GetShieldResume, false)                             \
  X(ShieldCD, ShieldResumeCD, GetShieldCD, false)                                   \
  X(HpImprove, AddHP, GetAddHP, true)                                               \
  X(AllSupportReduceCost, AllSupportReduce, GetAllSupportReduce, false)             \
  X(ExperienceImprove, ImproveExperienceRatio, GetExpImprove, true)                 \
  X(CoinImprove, ImproveDownCoinRatio, GetGoldImprove, false)                       \
  X(Lucky, Lucky, GetLucky, false)                                                  \
  X(ConvertAttributes, SkillConvertAttributes, GetConvert, true)                    \
  X(CoinCreator, CreateCoinEffect, GetCreateCoin, false)                            \
  X(AddBulletShotVertical, AddBulletShotVertical, GetAddBulletShotVertical, false)  \
  X(AddSkillTime, AddSkillTime, GetAddSkillTime, false)                             \
  X(ShieldImprove, AddShield, GetAddShield, false)                                  \
  X(AvoidBreakShieldDamage, AvoidBreakShieldDamage, GetAvoidBreakDamage, false)     \
  X(UnlockShopReflash, UnlockSupportShopReflash, GetUnlockShopReflash, false)       \
  X(UnlockShopChoose, UnlockSupportShopChoose, GetUnlockShopChoose, false)          \
  X(CatCoinImprove, CatCoinImprove, GetCatCoinImprove, false)                       \
  X(CostAttributes, CostAttributes, GetCostAttributes, true)                        \
  X(SkillCdSubstaract, SkillCdSubstract, GetSkillCDReduce, false)                   \
  X(TimeStaticStop, TimeStaticStop, GetTimeStaticStop, false)                       \
  X(DriverExpImprove, DriverExpImprove, GetDriverExpImprove, false)                 \
  X(HpPackageAddMore, HpPackageAddMore, GetHPPackageAddMore, false)                 \
  X(HealthRecorveAdd, HealthRecoverAdd, GetHealthRecoverAdd, false)

namespace SkillEffectKinds {

// Kinds start at 1, so a table index is the kind minus this: ShieldCD, the 18th row, sits at index
// 17.
constexpr int kFirst = 1;
// Serves both as the highest kind and as the length of the arrays built from the list, which holds
// only while kFirst is 1. A new kind needs a new last row in the list, the next enum value and a
// higher number here; the static_assert beside the table checks that they agree.
constexpr int kLast = 38;

// Accepts 1 to 38, both ends included; 0 and 39 are refused. The lookup depends on this before it
// indexes, and the skill record check uses it to find at least one effect that can be applied.
inline bool IsKind(SkillEffectType kind) {
  const int k = static_cast<int>(kind);
  return k >= kFirst && k <= kLast;
}

// How one kind is stored on a skill entity. `single` is null for table kinds, `table` null for
// the others.
struct Ops {
  // The lookup index used to test for and fetch the component; -1 marks an Ops that was not filled
  // from the list.
  int componentIndex = -1;
  // Test this before calling through the pointers below, since half of them are null for either
  // form. It is true for Attributes, HpImprove, ExperienceImprove, ConvertAttributes and
  // CostAttributes.
  bool isTable = false;
  // Set for both storage forms, so entities that carry a kind can be matched without looking at
  // isTable.
  const ::engine::ecs::Matcher& (*matcher)() = nullptr;
  // There are two different nulls here: the pointer itself is null for a table kind, while a null
  // result means that the entity lacks the component. The result is the stored record, so changes
  // to it show on the entity.
  SkillEffectNeedData* (*single)(GameEntity& e) = nullptr;
  // Gives the entity's live map, or null without the component. The address points into the
  // component and must not be kept beyond its life.
  std::map<int, SkillEffectNeedData*>* (*table)(GameEntity& e) = nullptr;
  // Puts `rec` into the component through its Replace method; the pointer is passed on and the
  // record is not copied.
  void (*replaceSingle)(GameEntity& e, SkillEffectNeedData* rec) = nullptr;
  // The map is taken by value and moved on, so a caller can move its own in. Its records are plain
  // pointers: copying the map would still share them.
  void (*replaceTable)(GameEntity& e, std::map<int, SkillEffectNeedData*> table) = nullptr;
};

// The storage of a kind 1-38; null outside.
const Ops* Of(SkillEffectType kind);

}  // namespace SkillEffectKinds
