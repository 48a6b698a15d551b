/*
 * Checks how skill tree nodes are bought with skill points, what value a bought level gives, and
 * how a level-up in flight creates a skill or re-arms it. The tests prepare the fixture's save,
 * call the tree manager singleton, then read back levels, points, saves and skills. Manager and
 * save are shared state, so a test puts what it needs in place before it calls the manager.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "battle/skills/skill_fixture.h"

namespace qo_test {
namespace {

class SkillTreeTest : public SkillTest {};

// cost[i] is the price of going from level i to level i + 1. The first three fields are the input,
// the other three what must hold afterwards.
struct Purchase {
  std::vector<int> cost;
  int points;
  int calls;
  int level;   // after the calls
  int left;    // points after the calls
  int saves;
};
void PrintTo(const Purchase& c, std::ostream* os) {
  *os << c.cost.size() << " levels, " << c.points << " points, " << c.calls << " calls";
}


class TreePurchaseTest : public SkillTreeTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(TreePurchaseTest, LevelsAreBoughtOnlyWithThePointsInHand) {
  const Purchase c = GetParam();
  AddNode(501, c.cost);
  Save().SkillPoint(c.points);
  int updates = 0;
  // The hook lambda captures nothing, so it reaches the local count through a static pointer,
  // aimed anew for each case.
  static int* counter = nullptr;
  counter = &updates;
  SkillHooks::skillPointUpdate = [] { ++*counter; };
  for (int i = 0; i < c.calls; ++i) Manager_SkillTree::Instance().UpdateUserSkillState(501);
  EXPECT_EQ(Manager_SkillTree::Instance().GetUserSkillTreeLevel(501), c.level);
  EXPECT_EQ(Save().SkillPoint(), c.left);
  EXPECT_EQ(store_.saves, c.saves);
  // The hook runs once per bought level, just as the save does; a refused call triggers neither.
  EXPECT_EQ(updates, c.saves);
}

// In the first case call one takes 3 of the 4 points and leaves 1; call two needs 5, so level 1
// and the 1 point stay, with one save.
INSTANTIATE_TEST_SUITE_P(Nodes, TreePurchaseTest,
                         ::testing::Values(Purchase{{3, 5}, 4, 2, 1, 1, 1},    // the second level is not covered
                                           Purchase{{3, 5}, 8, 3, 2, 0, 2},    // the third call is past the top
                                           Purchase{{3, 5}, 2, 1, 0, 2, 0},    // nothing is covered
                                           Purchase{{0, 0}, 0, 2, 2, 0, 2},    // free levels
                                           Purchase{{}, 10, 1, 0, 10, 0}));    // no levels at all

TEST_F(SkillTreeTest, UnknownNodeChangesNothing) {
  Save().SkillPoint(9);
  Manager_SkillTree::Instance().UpdateUserSkillState(777);
  EXPECT_EQ(Save().SkillPoint(), 9);
  // Asking for an unknown id must not leave even a level 0 entry in the save.
  EXPECT_TRUE(Save().SkillTrees().empty());
  EXPECT_EQ(store_.saves, 0);
}

struct PerLevel {
  bool percent;
  int level;
  float expected;
};
void PrintTo(const PerLevel& c, std::ostream* os) { *os << (c.percent ? "percent" : "flat") << " level " << c.level; }


class TreeValueTest : public SkillTreeTest, public ::testing::WithParamInterface<PerLevel> {};

TEST_P(TreeValueTest, PercentValuesAreCutToTwoDecimals) {
  SkillEffectData e;
  e.attriPerLevel = {5, 12.345f};
  e.isPercent = GetParam().percent;
  // Level 0 is a missing entry here, the state of a node that was never bought.
  if (GetParam().level > 0) Save().SkillTrees()[501] = GetParam().level;
  EXPECT_FLOAT_EQ(Manager_SkillTree::Instance().GetUserSkillTreeData(501, e), GetParam().expected);
}

// Level n reads entry n - 1. A percent value is divided by 100 and then cut, not rounded up:
// 12.345 gives 0.12345, then 0.12. Flat values keep their decimals.
INSTANTIATE_TEST_SUITE_P(Levels, TreeValueTest,
                         ::testing::Values(PerLevel{true, 0, 0}, PerLevel{true, 1, 0.05f}, PerLevel{true, 2, 0.12f},
                                           PerLevel{false, 1, 5}, PerLevel{false, 2, 12.345f},
                                           PerLevel{false, 3, 12.345f}));  // past the list: its last value

TEST_F(SkillTreeTest, LevelUpsCreateThenReArmTheTreeSkillWithTheNewValue) {
  GameEntity* player = Flight(true);
  SkillStateConfig& node = AddNode(502, {1, 1});
  SkillEffectData& e = node.EffectDatas.emplace_back();
  e.effectType = SkillEffectType::Attributes;
  e.attribute = AttributeType::Health;
  e.attriPerLevel = {10, 25};
  node.affectTrggle = true;
  node.affectInvoke = true;
  Save().SkillPoint(2);
  Manager_SkillTree::Instance().UpdateUserSkillState(502);
  auto& mine = Manager_Skill::Instance().GetCreatorSkills(player);
  ASSERT_EQ(mine.size(), 1u);
  GameEntity* skill = mine[0];
  EXPECT_TRUE(skill->isSkillTreeState());
  float f = 0, r = 0;
  Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::Attributes, player, f, r, AttributeType::Health);
  EXPECT_FLOAT_EQ(f, 10);
  // Cleared by hand, so that the check at the end can pass only if the second purchase sets the
  // flag again.
  skill->isSkillEffectUpdate(false);
  Manager_SkillTree::Instance().UpdateUserSkillState(502);
  // Still one skill: the second level reuses the entity of the first.
  EXPECT_EQ(Manager_Skill::Instance().GetCreatorSkills(player).size(), 1u);
  EXPECT_TRUE(skill->isSkillEffectUpdate()) << "the next application takes the new level's value";
}

TEST_F(SkillTreeTest, NodeWithoutEffectsIsLevelledWithoutASkill) {
  GameEntity* player = Flight(true);
  AddNode(503, {1});
  Save().SkillPoint(1);
  Manager_SkillTree::Instance().UpdateUserSkillState(503);
  EXPECT_EQ(Manager_SkillTree::Instance().GetUserSkillTreeLevel(503), 1);
  EXPECT_TRUE(Manager_Skill::Instance().GetCreatorSkills(player).empty());
  EXPECT_EQ(store_.saves, 1);
}

}  // namespace
}  // namespace qo_test
