// The skill slots: which skills get one, the link to the skill entity and the bubble's text.
#include <deque>

#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_effect.h"
#include "data/config/manager_config_skill.h"
#include "data/config/skill_config.h"
#include "game_scene_test_env.h"

namespace {

// Fixture that builds skills from configs it owns and registers them in the global skill table.
// The managers are reset after the base setup, so skills and effect states of one test do not
// reach the next.
class SkillSlotsTest : public qo_test::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Manager_SkillEffect::ResetInstance();
    Manager_Skill::ResetInstance();
    Manager_SkillCreator::ResetInstance();
  }
  void TearDown() override {
    // The table holds plain pointers into configs_, which dies with the fixture. It must be
    // emptied here, or later tests would find dangling entries.
    Manager_Config_Skill::Instance().SkillBase.clear();
    GameSceneTest::TearDown();
  }
  // A skill of the player with one effect, shown in the UI, armed and holding `layers` layers.
  GameEntity* Skill(int id, int layers = 1) {
    // The order matters: the config has to be complete and registered under its id before the
    // creator is asked for an entity. The layers are set last, on the effect state that exists
    // once the entity does.
    SkillStateBase& s = configs_.emplace_back();
    s.uniqueId = id;
    s.affectInvoke = true;
    s.truedesc = "desc" + std::to_string(id);
    s.EffectDatas.emplace_back().effectType = SkillEffectType::ShowEnemyUI;
    Manager_Config_Skill::Instance().SkillBase[id] = &s;
    GameEntity* skill = Manager_SkillCreator::Instance().CreateSkillEntity(id, entity, false, false, false, 0);
    // A refused skill is passed on as null, so callers assert on the result before using it.
    if (!skill) return nullptr;
    skill->isShowInUI(true);
    skill->isCanTrigger(true);
    if (SkillEffectNeedData* state = Manager_SkillEffect::Instance().GetSkillEffect(skill, SkillEffectType::ShowEnemyUI, 0))
      state->nowLayer = layers;
    return skill;
  }
  // The table hands out const pointers, but the objects behind them are the fixture's own and not
  // const, so writing to them is allowed. The id must come from an earlier Skill call, since an
  // unknown one would yield a null entry.
  SkillStateBase& Config(int id) { return *const_cast<SkillStateBase*>(Manager_Config_Skill::Instance().SkillBase[id]); }
  GameSceneGroupDynamicContentSkills* Slots() { return Scene()->m_SkillsGameSceneGroupDynamicContentSkills; }
  // The list can hold slots that are switched off, so the active ones are counted instead of
  // taking the list's size.
  int ShownSlots() {
    int n = 0;
    for (engine::Transform* t : Slots()->items()) n += t->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }

  // A deque keeps its elements in place when it grows at the end. The pointers in the table rely
  // on this, and a vector could move the configs.
  std::deque<SkillStateBase> configs_;
};

TEST_F(SkillSlotsTest, OnlyLiveSkillsWithALayerGetASlotAndTheLinkFollowsTheRebuild) {
  ASSERT_NE(Open(), nullptr);
  GameEntity* shown = Skill(1);
  GameEntity* noLayer = Skill(2, 0);
  GameEntity* used = Skill(3);
  GameEntity* weapon = Skill(4);
  GameEntity* deleted = Skill(5);
  GameEntity* hidden = Skill(6);
  ASSERT_TRUE(shown && noLayer && used && weapon && deleted && hidden);
  SkillEffectNeedData* progress = Manager_SkillEffect::Instance().GetSkillEffect(used, SkillEffectType::ShowEnemyUI, 0);
  // Progress equal to its target, 5 of 5, means the skill is used up even though it still has a
  // layer.
  progress->realProgress = 5;
  progress->nowProgress = 5;
  weapon->AddSkillFromWeapon(77);  // a weapon the player does not carry
  weapon->AddSkillUI(nullptr, false, false);
  deleted->isIsDelete(true);
  hidden->isShowInUI(false);
  using Slots_ = GameSceneGroupDynamicContentSkills;
  // Each skill fails for one reason of its own, so a wrong result points at a single rule. The
  // table runs before any frame, while the states are still as set above.
  const struct {
    GameEntity* skill;
    bool slot;
    const char* why;
  } cases[] = {{shown, true, "shown"},        {noLayer, false, "no layer"},  {used, false, "progress used up"},
               {weapon, false, "weapon gone"}, {deleted, false, "deleted"}, {hidden, false, "not in the UI"}};
  for (const auto& c : cases) EXPECT_EQ(Slots_::Shown(c.skill), c.slot) << c.why;

  // The skill systems of the frames change layers: only the skill kept shown and the weapon's
  // are left in the list for the rebuild.
  for (GameEntity* gone : {noLayer, used, deleted, hidden}) gone->isIsDelete(true);
  // The message asks for a rebuild of the slots, and the frames that follow let it take place.
  Ui().SendMessage_SkillUpdate();
  Frames(3);
  EXPECT_EQ(ShownSlots(), 1);
  ASSERT_TRUE(shown->hasSkillUI());
  // The entity must point at the slot it now occupies, since taps and cooldown drawing go through
  // this link.
  EXPECT_EQ(shown->skillUI().ui, Slots()->items()[0]);
  EXPECT_FALSE(shown->skillUI().isFill);
  EXPECT_EQ(weapon->skillUI().ui, nullptr) << "a weapon skill whose weapon is gone loses its slot";

  // A skill whose cooldown is drawn keeps its fill; the others start full.
  auto* fill = Slots()->items()[0]->Find("Time")->gameObject()->GetComponent<engine::Image>();
  // 0.3 serves as a mark: it survives the rebuild while isFill is set, and becomes 1 once the flag
  // is cleared.
  fill->SetFillAmount(0.3f);
  shown->skillUI().isFill = true;
  Ui().SendMessage_SkillUpdate();
  Frames(3);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
  shown->skillUI().isFill = false;
  Ui().SendMessage_SkillUpdate();
  Frames(3);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
}

TEST_F(SkillSlotsTest, ATapOpensTheBubbleWithTheSkillsText) {
  ASSERT_NE(Open(), nullptr);
  // Three layers with a base number of 5 give the 15 in the expected text, and the percent flag
  // adds the sign behind it.
  GameEntity* flash = Skill(1, 3);
  GameEntity* plain = Skill(2);
  // Skill 19 takes its text from its own dictionary key and ignores the config's description.
  GameEntity* fixed = Skill(19);
  ASSERT_TRUE(flash && plain && fixed);
  Config(1).descFlash = true;
  Config(1).baseNum = 5;
  Config(1).EffectDatas[0].isPercent = true;
  Ui().SendMessage_SkillUpdate();
  Frames(3);
  ASSERT_EQ(ShownSlots(), 3);
  engine::Transform* slot = flash->skillUI().ui;
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(screen().Click(slot->Find("Button")->gameObject()));
  EXPECT_TRUE(Shown(Slots()->m_SkillsBuffDescImage));
  EXPECT_EQ(TextOf(Slots()->m_BuffDescDescriptionText), "<NoKey>desc1|+|15|%");
  EXPECT_TRUE(flash->skillUI().isShow);
  EXPECT_FALSE(plain->skillUI().isShow);
  // The bubble opens level with the slot that was tapped.
  EXPECT_FLOAT_EQ(Slots()->m_SkillsBuffDescImage->transform()->position().y, slot->position().y);

  ASSERT_TRUE(screen().Click(fixed->skillUI().ui->Find("Button")->gameObject()));
  EXPECT_EQ(TextOf(Slots()->m_BuffDescDescriptionText), "[SkillDesc19]{0}");
  EXPECT_FALSE(flash->skillUI().isShow) << "one bubble is live at a time";

  // A slot whose skill is gone does nothing.
  engine::Transform* plainSlot = plain->skillUI().ui;
  plain->isIsDelete(true);
  // Both the entity and its link are taken away, while the slot's button is still there to be
  // pressed.
  plain->skillUI().ui = nullptr;
  const std::string before = TextOf(Slots()->m_BuffDescDescriptionText);
  screen().Click(plainSlot->Find("Button")->gameObject());
  EXPECT_EQ(TextOf(Slots()->m_BuffDescDescriptionText), before);
}

}  // namespace
