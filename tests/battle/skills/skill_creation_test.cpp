/*
 * Checks what a skill entity holds directly after Create: its timers, arming flags, owner marks
 * and stacked values, and whether the call made a new entity or reused a held one. No frame is
 * stepped, so the values come from creation itself or were set by the test. After the id and the
 * creator, the fourth argument of Create marks a skill received from another flight, the fifth
 * asks for a restart of a held skill, and the sixth is the id of the weapon it came from.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <set>

#include "battle/skills/skill_fixture.h"
#include "engine/core/log.h"

namespace qo_test {
namespace {

class SkillCreationTest : public SkillTest {};

TEST_F(SkillCreationTest, RestartReArmsTheHeldSkillPlainCreationMakesAnother) {
  GameEntity* player = Flight(true);
  Effect(AddSkill(1), SkillEffectType::Lucky, 1);
  GameEntity* first = Create(1, player);
  // The flags are cleared by hand so that the checks below can only pass if the restart sets them
  // again.
  first->isCanTrigger(false);
  first->isSkillAddLayer(false);
  Data().updateSkill = false;
  EXPECT_EQ(Create(1, player, false, false, true), first);
  EXPECT_TRUE(first->isCanTrigger());
  EXPECT_TRUE(first->isSkillAddLayer());
  EXPECT_TRUE(first->isSkillResetStart());
  EXPECT_TRUE(Data().updateSkill);
  EXPECT_EQ(Manager_Skill::Instance().GetCreatorSkills(player).size(), 1u);

  // Without the restart argument a second entity with the same id is made beside the first.
  GameEntity* second = Create(1, player);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->unique().id, 1);
  EXPECT_EQ(Manager_Skill::Instance().GetCreatorSkills(player).size(), 2u);
  EXPECT_EQ(Manager_Skill::Instance().GetMySkills().size(), 2u);
}

TEST_F(SkillCreationTest, ANewSkillStartsInCooldownUnlessInvoked) {
  GameEntity* player = Flight(true);
  SkillStateBase& s = AddSkill(1);
  // With affectInvoke off the cooldown starts empty, at 0 of the 8 seconds in resueTime, so the
  // skill is not ready at once.
  s.affectInvoke = false;
  s.resueTime = 8;
  s.delayTime = 2;
  s.exitTime = 12;
  Effect(s, SkillEffectType::Lucky, 1);
  GameEntity* skill = Create(1, player, false, false, false, 9);
  EXPECT_EQ(skill->cdTimeStatistic().resumeTime, 0);
  EXPECT_EQ(skill->cdTimeStatistic().requireTime, 8);
  EXPECT_TRUE(Manager_SkillCheck::Instance().IsSkillInCD(skill));
  EXPECT_EQ(skill->delayTime().requireTime, 2);
  EXPECT_EQ(skill->skillTotalTime().requireTime, 12);
  EXPECT_EQ(skill->skillFromWeapon().weaponID, 9);
  EXPECT_TRUE(skill->isIsMyselfSkill());
  EXPECT_TRUE(skill->isSkillAddLayer());
}

struct Layers {
  int minLayer, maxLayer;
  std::set<std::size_t> counts;  // possible numbers of stacked values
};
// gtest finds this by argument lookup in the namespace of Layers; without it a failing case would
// be shown as raw bytes.
void PrintTo(const Layers& c, std::ostream* os) { *os << "layers " << c.minLayer << " to " << c.maxLayer; }


class LayeringTest : public SkillCreationTest, public ::testing::WithParamInterface<Layers> {};

TEST_P(LayeringTest, StackedValuesFollowTheLayerRangeWithTheTopExcluded) {
  GameEntity* player = Flight(true);
  SkillStateBase& base = AddSkill(10);
  base.maxEffect = 0;
  Effect(base, SkillEffectType::Attributes, 0, AttributeType::Health);
  // The stacked values are drawn from this range of the base record, not from the stacking record,
  // whose own value is 0.
  base.EffectDatas[0].minData = 3;
  base.EffectDatas[0].maxData = 6;
  SkillStateBase& given = AddSkill(11);
  given.sameEffectId = 10;
  SkillEffectData& e = Effect(given, SkillEffectType::Attributes, 0, AttributeType::Health);
  e.minLayer = GetParam().minLayer;
  e.maxLayer = GetParam().maxLayer;
  GameEntity* held = Create(10, player);
  std::set<std::size_t> seen;
  // The number of layers is random, so many rounds are needed to make it very unlikely that a
  // possible count never turns up.
  for (int i = 0; i < 60; ++i) {
    // Emptied each round, so the size afterwards is what a single Create stacked.
    held->ReplaceSkillSameAdd({});
    EXPECT_EQ(Create(11, player, false, false, true), held) << "stacks onto the held base skill";
    const auto& values = held->skillSameAdd().datas;
    seen.insert(values.size());
    for (float v : values) {
      EXPECT_GE(v, 3);
      EXPECT_LE(v, 6);
    }
  }
  EXPECT_EQ(seen, GetParam().counts);
}

// The upper bound is left out unless both bounds are equal: 1 to 3 gives 1 or 2 layers, 0 to 2
// gives 0 or 1, and 2 to 2 gives exactly 2.
INSTANTIATE_TEST_SUITE_P(Ranges, LayeringTest,
                         ::testing::Values(Layers{1, 1, {1}}, Layers{1, 3, {1, 2}}, Layers{2, 2, {2}},
                                           Layers{0, 2, {0, 1}}));

// Asking for 11 with no skill 10 held yields an entity with id 10 whose first stacked value is 2,
// taken from the base record and not the 0 of record 11.
TEST_F(SkillCreationTest, AStackingSkillWithoutItsBaseBecomesTheBase) {
  GameEntity* player = Flight(true);
  SkillStateBase& base = AddSkill(10);
  Effect(base, SkillEffectType::Lucky, 2);
  SkillStateBase& given = AddSkill(11);
  given.sameEffectId = 10;
  Effect(given, SkillEffectType::Lucky, 0);
  GameEntity* s = Create(11, player);
  EXPECT_EQ(s->unique().id, 10);
  EXPECT_EQ(s->skillSameAdd().datas, (std::vector<float>{2}));
}

TEST_F(SkillCreationTest, SpreadingSkillsCarryNoEffectsOnTheirOwner) {
  GameEntity* player = Flight(true);
  SkillStateBase& s = AddSkill(1);
  s.exitTime = 5;
  // The target type PlayerAttackEnemy is what makes the skill a spreading one. The owner's entity
  // gets neither the effect nor the exit time; the copy on the enemy gets both.
  Effect(s, SkillEffectType::Lucky, 1, AttributeType::InvalidType, ObjType::PlayerAttackEnemy);
  EXPECT_TRUE(Manager_SkillCheck::Instance().IsSpecial(1));
  GameEntity* own = Create(1, player);
  EXPECT_FALSE(own->hasLucky());
  EXPECT_EQ(own->skillTotalTime().requireTime, 0);
  GameEntity* enemy = Flight(false);
  GameEntity* copy = Create(1, enemy, false, true, false);
  EXPECT_TRUE(copy->hasLucky());
  EXPECT_TRUE(copy->isSkillAddFromOther());
  EXPECT_EQ(copy->skillTotalTime().requireTime, 5);
  EXPECT_FALSE(copy->isIsMyselfSkill());
}

TEST_F(SkillCreationTest, AlwaysInNoLimitNeverExpiresInEndlessRuns) {
  GameEntity* player = Flight(true);
  SkillStateBase& s = AddSkill(1);
  s.exitTime = 5;
  s.alwaysInNoLimit = true;
  Data().mode = GameModeType::GameInfinite;
  // A required time of 0 means no limit. The mode is read when the skill is created, so each call
  // takes the mode set just before it.
  EXPECT_EQ(Create(1, player)->skillTotalTime().requireTime, 0);
  Data().mode = GameModeType::GameNormal;
  EXPECT_EQ(Create(1, player)->skillTotalTime().requireTime, 5);
}

TEST_F(SkillCreationTest, PoolRecordsComeBackWithoutLayers) {
  SkillPool& pool = SkillPool::Instance();
  SkillEffectNeedData* a = pool.GetSkillEffectData(3, true, 0.2f, true);
  EXPECT_EQ(a->nowLayer, 1);
  EXPECT_EQ(a->alreadyImproveRatio, (std::vector<float>{0.2f}));
  EXPECT_EQ(a->realProgress, 3);
  pool.RecyleSkillEffectData(a);
  SkillEffectNeedData* b = pool.GetSkillEffectData(0, false, 5, false);
  // The pool hands out the very record that was returned, so whatever recycling failed to clear
  // from the first use would show up here.
  EXPECT_EQ(b, a);
  EXPECT_EQ(b->nowLayer, 0);
  EXPECT_TRUE(b->alreadyImproveRatio.empty());
  EXPECT_TRUE(b->alreadyImproveData.empty());
}

TEST_F(SkillCreationTest, MissingSkillIsALoggedErrorNamingIt) {
  engine::LogCapture log;
  // The caller gets a null entity and has to check for it.
  EXPECT_EQ(Create(4321, Flight(true)), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "4321"));
}

}  // namespace
}  // namespace qo_test
