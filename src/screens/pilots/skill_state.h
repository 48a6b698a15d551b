// The skill-tree screen: three permanent trees (attack, defence, support) bought with skill
// points, the description of the chosen node with its upgrade button, the refund of a whole
// tree, the skill-tree achievements and the fruit bonuses of a completed tree.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/config/config_enums.h"
#include "data/config/skill_config.h"
#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

// ---- description and fruits --------------------------------------------------------------

class SkillStateGroupBaseDesc : public UIFormGroupBase {
  QO_COMPONENT(SkillStateGroupBaseDesc, "SkillStateGroupBaseDesc")
 public:
  void BindFields(UIFieldBinder& b) override;
  void OnRecive_ShowSkillDesc(WinData* data);
  // Takes a plain node id, so the description can be filled directly as well as through the
  // message handler above.
  void ShowSkillDesc(std::int32_t id);

  engine::Text* m_NumberTextText = nullptr;
  engine::Text* m_SkillDescnickText = nullptr;
  engine::Text* m_SkillDescdescText = nullptr;
  engine::Text* m_BorderlevelText = nullptr;
  engine::Image* m_BorderpicImage = nullptr;
  engine::Text* m_SkillDescattributeText = nullptr;
  engine::Text* m_SkillDescnextAttrText = nullptr;
  engine::Transform* m_upgradeNumRectTransform = nullptr;
  engine::Button* m_SkillDescupgradeButton = nullptr;
  engine::Text* m_upgradeTextText = nullptr;
  engine::Text* m_NumTextText = nullptr;
  engine::Image* m_NumIconImage = nullptr;

  // Channels run from 0 to 1, so 0.45 is about 115 of 255, and the last value is an opaque alpha.
  // As const members they also rule out assigning one panel object to another.
  const engine::Color priceRed{1, 0.3f, 0.3f, 1}, labelGreen{0.3f, 0.45f, 0.45f, 1}, grey{0.45f, 0.45f, 0.45f, 1},
      lightCyan{0.65f, 1, 1, 1};
};

// Covers seven fruit effects, three for attack, two for defence and two for support, each with an
// entry transform and a detail button of its own. An added effect therefore needs both fields as
// well as a FruitEffectType value.
class SkillStateGroupBaseFruitConfirm : public UIFormGroupBase {
  QO_COMPONENT(SkillStateGroupBaseFruitConfirm, "SkillStateGroupBaseFruitConfirm")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void OnReceive_ShowSkillFruits(int group);
  void OpenUI(engine::Transform* group);
  void OpenFruitDetail(FruitEffectType type);
  void SetChooseEffect(engine::Transform* entry);
  void OpenLevelUpConfirm(FruitEffectType type);
  void BuyFruitLevel(FruitEffectType type);
  void SetSkillFruitInfo();
  void SetSkillPointNum();
  void OnCloseUI();

  engine::Transform* m_FruitConfirmAttackRectTransform = nullptr;
  engine::Transform* m_FruitConfirmDefenseRectTransform = nullptr;
  engine::Transform* m_FruitConfirmSupportRectTransform = nullptr;
  engine::Transform* m_AttackAttack_1RectTransform = nullptr;
  engine::Transform* m_AttackAttack_2RectTransform = nullptr;
  engine::Transform* m_AttackAttack_3RectTransform = nullptr;
  engine::Transform* m_DefenseDefense_1RectTransform = nullptr;
  engine::Transform* m_DefenseDefense_2RectTransform = nullptr;
  engine::Transform* m_SupportSupport_1RectTransform = nullptr;
  engine::Transform* m_SupportSupport_2RectTransform = nullptr;
  engine::Button* m_Attack_1DetailButton = nullptr;
  engine::Button* m_Attack_2DetailButton = nullptr;
  engine::Button* m_Attack_3DetailButton = nullptr;
  engine::Button* m_Defense_1DetailButton = nullptr;
  engine::Button* m_Defense_2DetailButton = nullptr;
  engine::Button* m_Support_1DetailButton = nullptr;
  engine::Button* m_Support_2DetailButton = nullptr;
  engine::Text* m_FruitConfirmTitleText = nullptr;
  engine::Image* m_FruitConfirmLevelUpImage = nullptr;
  engine::Text* m_LevelUpTitleText = nullptr;
  engine::Text* m_CurrEffectTypeText = nullptr;
  engine::Text* m_NextEffectTypeText = nullptr;
  engine::Text* m_CurrLevelText = nullptr;
  engine::Text* m_CurrEffectNumText = nullptr;
  engine::Text* m_NextLevelText = nullptr;
  engine::Text* m_NextEffectNumText = nullptr;
  engine::Button* m_LevelUpupgradeButton = nullptr;
  engine::Text* m_NumTextText = nullptr;
  engine::Text* m_NumberNumText = nullptr;
  engine::Image* m_FruitConfirmSubmitImage = nullptr;
  engine::Button* m_ImagesubmitButton = nullptr;
  engine::Button* m_ImagecancelButton = nullptr;

  // Holds a valid effect from construction on, so its value alone does not tell whether the player
  // has chosen anything yet.
  FruitEffectType currEffect = FruitEffectType::MainDamage;
  // Points at a scene object that the panel does not own. It starts null, so code that undoes the
  // previous choice has to allow for there being none.
  engine::Transform* lastChoose = nullptr;
  engine::Transform* lastShowingUI = nullptr;
  const engine::Color enable{0.65f, 1, 1, 1};

 private:
  // Ties an entry's transform to the effect it stands for. Neither member has a default value, so
  // both must be given when an Entry is made.
  struct Entry {
    engine::Transform* entry;
    FruitEffectType type;
  };
  // Returns a new vector by value on each call; the transforms in it are still the shared scene
  // objects.
  std::vector<Entry> Entries(engine::Transform* group) const;
};

// ---- the trees ---------------------------------------------------------------------------

// One tree: its nodes "Item_{id}" and lines "Line_{parent}_{id}" under the child "Trees_{n}".
class SkillStateTreePanel : public UIFormGroupBase {
 public:
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;

  // This is the number in the child name "Trees_{n}", not a position counted from zero or one: the
  // three subclasses return 2, 3 and 4.
  virtual int TreeNumber() const = 0;
  // A tree can have more than one root, so a walk over its nodes has to start from every id in
  // this list.
  virtual std::vector<std::int32_t> Roots() const = 0;
  // Each subclass binds an effect image under its own field name, and this lets the shared code
  // reach it. The result is null as long as that field has not been bound.
  virtual engine::Image* EffectImage() const = 0;

  void Init(std::int32_t id);
  void SetItems(std::int32_t id);
  void AnimDefault();
  void ChooseEffect(engine::Transform* node);
  void SetDefaultChoose();
  void PlayLevelUpEffect();
  // Whether some parent of the node is below its needed level.
  static bool Locked(const SkillStateConfig& cfg);
  std::int32_t UnLockNum() const;
  std::int32_t AllLevel() const;
  // Both sums are worked out again on each call, so the answer is not a cached one. With 11 of 12
  // levels the tree is incomplete, with 12 of 12 it is complete, and a total of 0 also counts as
  // complete because 0 >= 0.
  bool Complete() const { return UnLockNum() >= AllLevel(); }
  std::vector<std::int32_t> NodeIds() const;

  engine::Transform* TreeRoot() const;
  // The id becomes part of a child name, so 10101 stands for "Item_10101"; renaming a node in the
  // scene breaks the link to its config.
  engine::Transform* Node(std::int32_t id) const;
  engine::Transform* TapTarget(std::int32_t id) const;

  // Node config -> at its maximum level, in registration order.
  std::vector<std::pair<const SkillStateConfig*, bool>> allSkills;
  std::int32_t allcost = 0;
  // Kept per panel, so each of the three trees remembers its own chosen node. The fruit panel has
  // a separate field of the same name.
  engine::Transform* lastChoose = nullptr;

 private:
  void Init(std::int32_t id, std::set<std::int32_t>& path);
  void SetFlag(const SkillStateConfig* cfg, bool max);
  // A node can have several parents, so a walk from parent to child may arrive at it more than
  // once. The set is passed by reference, so calls that are handed the same set share what it
  // holds.
  void SetItems(std::int32_t id, std::set<std::int32_t>& drawn);
  // The order of the ids matters, because a line is named parent first: ids 1 and 2 give
  // "Line_1_2", while swapping them would ask for "Line_2_1".
  void SetLine(std::int32_t parent, std::int32_t id, bool can);
};

// Supplies only what differs between trees, namely the number, the roots and the effect image, and
// leaves the shared work to SkillStateTreePanel.
class SkillStateGroupBaseTrees_2 : public SkillStateTreePanel {
  QO_COMPONENT(SkillStateGroupBaseTrees_2, "SkillStateGroupBaseTrees_2")
 public:
  void BindFields(UIFieldBinder& b) override;
  int TreeNumber() const override { return 2; }
  std::vector<std::int32_t> Roots() const override { return {10101}; }
  engine::Image* EffectImage() const override { return m_Trees_2EffectImage; }
  engine::Image* m_Trees_2EffectImage = nullptr;
};
// The one tree here with two roots, so shared code that took only the first entry of Roots() would
// miss whatever hangs from 20102 alone.
class SkillStateGroupBaseTrees_3 : public SkillStateTreePanel {
  QO_COMPONENT(SkillStateGroupBaseTrees_3, "SkillStateGroupBaseTrees_3")
 public:
  void BindFields(UIFieldBinder& b) override;
  int TreeNumber() const override { return 3; }
  std::vector<std::int32_t> Roots() const override { return {20101, 20102}; }
  engine::Image* EffectImage() const override { return m_Trees_3EffectImage; }
  engine::Image* m_Trees_3EffectImage = nullptr;
};
// A tree number cannot be read straight from a node id: root 30101 begins with 3 but belongs to
// tree 4, just as 10101 belongs to tree 2 and 20101 to tree 3.
class SkillStateGroupBaseTrees_4 : public SkillStateTreePanel {
  QO_COMPONENT(SkillStateGroupBaseTrees_4, "SkillStateGroupBaseTrees_4")
 public:
  void BindFields(UIFieldBinder& b) override;
  int TreeNumber() const override { return 4; }
  std::vector<std::int32_t> Roots() const override { return {30101}; }
  engine::Image* EffectImage() const override { return m_Trees_4EffectImage; }
  engine::Image* m_Trees_4EffectImage = nullptr;
};

// ---- the form ----------------------------------------------------------------------------

class SkillState : public UIFormBase {
  QO_COMPONENT(SkillState, "SkillState")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  void SkillTreeShow(int tree);
  void RefreshUI(bool playEffect);
  void OnRecive_SkillPointUpdate(WinData* data);
  void OnRecive_SkillStateSubmit(WinData* data);
  void OnRecive_SkillTreeShow(WinData* data);
  void OnReceive_ResetSkill();
  void ConfirmPurchase(std::int32_t id);
  void Reward(std::int32_t count, int tree);
  void UnLockSkillAchievement(std::int32_t id);
  void Close();
  void OpenFruits();

  // Returns the base type, so the form can drive the three differently typed panels through the
  // same virtual methods.
  SkillStateTreePanel* Tree(int tree) const;
  SkillStateTreePanel* VisibleTree() const;

  engine::Button* m_CloseBtnButton = nullptr;
  engine::Button* m_LastTreeButton = nullptr;
  engine::Button* m_NextTreeButton = nullptr;
  engine::Button* m_ResetSkillBtnButton = nullptr;
  engine::Button* m_ExtendButton = nullptr;
  engine::Text* m_NumberTextText = nullptr;
  engine::Image* m_ResetImage = nullptr;
  engine::Text* m_ImageDesc1Text = nullptr;
  engine::Text* m_ImageDesc2Text = nullptr;
  engine::Button* m_ImageYesButton = nullptr;
  engine::Button* m_ImageNoButton = nullptr;
  engine::Image* m_SubmitImage = nullptr;
  engine::Text* m_ImageTextText = nullptr;
  engine::Button* m_ImagesubmitButton = nullptr;
  engine::Button* m_ImagecancelButton = nullptr;
  engine::Image* m_FruitTipImage = nullptr;
  // The five panels from here on are separate components with their own BindFields and InitUI.
  // These pointers are null until the form's own binding has run, so nothing may go through them
  // earlier.
  SkillStateGroupBaseDesc* m_DescSkillStateGroupBaseDesc = nullptr;
  SkillStateGroupBaseTrees_2* m_Trees_2SkillStateGroupBaseTrees_2 = nullptr;
  SkillStateGroupBaseTrees_3* m_Trees_3SkillStateGroupBaseTrees_3 = nullptr;
  SkillStateGroupBaseTrees_4* m_Trees_4SkillStateGroupBaseTrees_4 = nullptr;
  SkillStateGroupBaseFruitConfirm* m_FruitConfirmSkillStateGroupBaseFruitConfirm = nullptr;

  // Has the same shape as the list in each tree panel but is a separate copy. The flag is stored
  // by value, so it does not follow a later level change unless the entry is written again.
  std::vector<std::pair<const SkillStateConfig*, bool>> allSkills;
  // Refers to one of the bound panels without owning it, and is null until a tree has been
  // recorded.
  SkillStateTreePanel* lastShowingTree = nullptr;

 private:
  void WriteSkillPoint();
  void ShowAdMarker();
};

// The node id carried under "SkillState", or null with a logged error naming the message.
const std::int32_t* SkillStateIdOf(WinData* data, const char* message);
// The maximum level of a node: the entries of its first effect's values, 1 without effect data.
std::int32_t SkillNodeMaxLevel(const SkillStateConfig& cfg);
