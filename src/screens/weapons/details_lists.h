// The six item lists of the weapon detail window: for the chosen weapon and for the equipped
// weapon it is compared with, the main-info list (main attributes and the shot rate), the
// second-info list (secondary attributes and skill texts) and the bullet-info list (one button
// per named skill, which opens a skill tip). Each twin pair shares one implementation.
#pragma once

#include <string>
#include <vector>

#include "battle/skills/weapon.h"
#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

struct WeaponConfig;
struct SkillStateBase;

namespace details_lists {
// Attack attributes (a slot's attack) and attack-type ones (those plus the nine element attacks).
bool IsAttack(AttributeType type);
bool IsAttackType(AttributeType type);
// The fire, ice or thunder kind of an element attack or element bonus; -1 for none.
int ElementOf(AttributeType type);
// Shots per second of a weapon's shots as the detail shows it ("<size=70>∞</size>" for a one-bullet
// weapon); empty when the weapon has no shot line.
std::string ShotRateText(const WeaponConfig& cfg);
// The tip text of a named skill in the chosen pane.
std::string ChosenSkillTip(const WeaponConfig& cfg, const SkillStateBase& skill);
// The skills of a config with (named) or without (unnamed) a preskillname, in order.
std::vector<const SkillStateBase*> Skills(const WeaponConfig& cfg, bool named);
// The rich text of one secondary attribute line.
std::string SecondLine(const AttributeDetails& a, bool twoDecimals);
}  // namespace details_lists

// What the six lists share: the container and item template, the pane, the fill and the resize
// (a main list takes its container's height, the others that height + 30, or 0 when empty).
class DetailsInfoList : public UIFormGroupDynamicContent {
 public:
  void InitUI(UIFormTag tag) override;
  engine::Routine ShowLayout() override;
  void ContentSizeChange() override;

 protected:
  DetailsInfoList(bool chosen, bool padded) : chosen_(chosen), padded_(padded) {}
  virtual void Fill() = 0;

  engine::Transform* content_ = nullptr;
  engine::Transform* item_ = nullptr;
  bool chosen_;

 private:
  bool padded_;
};

// Main attributes, then the shot-rate line.
class DetailsMainInfoList : public DetailsInfoList {
 public:
  // `shown` is the pane's weapon, `other` the weapon of the other pane (may be null).
  void InitLayout(const Weapon* shown, const Weapon* other);
  // Up or down arrow by the sign of `temp`.
  static void State(float temp, engine::GameObject* up, engine::GameObject* down);

  const Weapon* weapon = nullptr;
  const Weapon* m_weapon = nullptr;  // the compared weapon (chosen pane) / the chosen one (compare pane)
  const WeaponConfig* cfg = nullptr;
  engine::Color normalColor{1, 0.88f, 0.52f, 1};

 protected:
  explicit DetailsMainInfoList(bool chosen) : DetailsInfoList(chosen, false) {}
  void Fill() override;
};

class DetailsGroupDynamicContentChooseMainInfo_Choose : public DetailsMainInfoList {
  QO_COMPONENT(DetailsGroupDynamicContentChooseMainInfo_Choose, "DetailsGroupDynamicContentChooseMainInfo_Choose")
 public:
  DetailsGroupDynamicContentChooseMainInfo_Choose() : DetailsMainInfoList(true) {}
  void BindFields(UIFieldBinder& b) override;
  static bool CheckAttrType(AttributeType type) { return details_lists::IsAttackType(type); }
};

class DetailsGroupDynamicContentNowMainInfo_Now : public DetailsMainInfoList {
  QO_COMPONENT(DetailsGroupDynamicContentNowMainInfo_Now, "DetailsGroupDynamicContentNowMainInfo_Now")
 public:
  DetailsGroupDynamicContentNowMainInfo_Now() : DetailsMainInfoList(false) {}
  void BindFields(UIFieldBinder& b) override;
};

// Secondary attributes, then the skills without a name.
class DetailsSecondInfoList : public DetailsInfoList {
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitLayout(const Weapon* shown);

  const Weapon* weapon = nullptr;
  std::vector<AttributeDetails> fire, ice, thunder;

 protected:
  explicit DetailsSecondInfoList(bool chosen) : DetailsInfoList(chosen, true) {}
  void Fill() override;
};

class DetailsGroupDynamicContentInfos_ChooseSecondInfo : public DetailsSecondInfoList {
  QO_COMPONENT(DetailsGroupDynamicContentInfos_ChooseSecondInfo, "DetailsGroupDynamicContentInfos_ChooseSecondInfo")
 public:
  DetailsGroupDynamicContentInfos_ChooseSecondInfo() : DetailsSecondInfoList(true) {}
};

class DetailsGroupDynamicContentInfos_NowSecondInfo : public DetailsSecondInfoList {
  QO_COMPONENT(DetailsGroupDynamicContentInfos_NowSecondInfo, "DetailsGroupDynamicContentInfos_NowSecondInfo")
 public:
  DetailsGroupDynamicContentInfos_NowSecondInfo() : DetailsSecondInfoList(false) {}
};

// One button per named skill; a tap sends the skill's tip.
class DetailsBulletInfoList : public DetailsInfoList {
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitLayout(const WeaponConfig* weapon);

  const WeaponConfig* weapon_ = nullptr;

 protected:
  explicit DetailsBulletInfoList(bool chosen) : DetailsInfoList(chosen, true) {}
  void Fill() override;
};

class DetailsGroupDynamicContentInfos_ChooseBulletInfo : public DetailsBulletInfoList {
  QO_COMPONENT(DetailsGroupDynamicContentInfos_ChooseBulletInfo, "DetailsGroupDynamicContentInfos_ChooseBulletInfo")
 public:
  DetailsGroupDynamicContentInfos_ChooseBulletInfo() : DetailsBulletInfoList(true) {}
};

class DetailsGroupDynamicContentInfos_NowBulletInfo : public DetailsBulletInfoList {
  QO_COMPONENT(DetailsGroupDynamicContentInfos_NowBulletInfo, "DetailsGroupDynamicContentInfos_NowBulletInfo")
 public:
  DetailsGroupDynamicContentInfos_NowBulletInfo() : DetailsBulletInfoList(false) {}
};
