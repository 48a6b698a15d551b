/*
 * These tests check how skill effects are summed when somebody asks for them. Each one registers
 * skill configs, creates skill entities for a flight, and reads the totals back through Query or
 * looks up single records in Manager_SkillEffect. No frames are run here: affectTrggle makes an
 * effect count from creation, so a total depends only on the configs, the flight asked about and
 * the state the test sets. Configs must be filled in before Create, which builds the records from
 * them.
 */
#include <gtest/gtest.h>

#include "battle/skills/skill_fixture.h"

namespace qo_test {
namespace {

class SkillEffectTest : public SkillTest {};

TEST_F(SkillEffectTest, LiveLayersCountAndCooldownOrNoLayersCountNothing) {
  GameEntity* player = Flight(true);
  SkillStateBase& s = AddSkill(1);
  s.affectTrggle = true;
  // Gives the cooldown a length, so that setting resumeTime to 0 further down really puts the
  // skill in cooldown.
  s.resueTime = 5;
  Effect(s, SkillEffectType::Attributes, 40, AttributeType::Defense);
  // Percent values are summed apart from flat ones and as a fraction: 25 comes back as r = 0.25,
  // while the flat 40 stays in f.
  Effect(s, SkillEffectType::Attributes, 25, AttributeType::Defense).isPercent = true;
  GameEntity* skill = Create(1, player);
  Sums d = Query(SkillEffectType::Attributes, player, AttributeType::Defense);
  EXPECT_FLOAT_EQ(d.f, 40);
  EXPECT_FLOAT_EQ(d.r, 0.25f);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, player, AttributeType::Health).f, 0) << "another attribute";

  skill->cdTimeStatistic().resumeTime = 0;  // in cooldown
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, player, AttributeType::Defense).f, 0);
  // The cooldown is ended again first, so that the next zero can come only from the cleared
  // layers.
  skill->cdTimeStatistic().resumeTime = skill->cdTimeStatistic().requireTime;
  Manager_SkillEffect::Instance().ClearSkillEffectData(skill);  // layers to 0
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, player, AttributeType::Defense).f, 0);
}

TEST_F(SkillEffectTest, AimAtNoneReachesEnemiesAskedAsNoneAimAtPlayerDoesNot) {
  GameEntity* player = Flight(true);
  GameEntity* enemy = Flight(false, EnemyType::Elite, 201);
  SkillStateBase& none = AddSkill(1);
  none.affectTrggle = true;
  Effect(none, SkillEffectType::Attributes, 5, AttributeType::AttackMain, ObjType::None);
  SkillStateBase& self = AddSkill(2);
  self.affectTrggle = true;
  Effect(self, SkillEffectType::Attributes, 7, AttributeType::AttackMain, ObjType::Player);
  SkillStateBase& vsElite = AddSkill(3);
  vsElite.affectTrggle = true;
  // The enemy made above is an Elite, which kind 2 matches and kind 3 does not. The 13 of skill 4
  // must therefore be missing from its total.
  Effect(vsElite, SkillEffectType::Attributes, 11, AttributeType::AttackMain, ObjType::Enemy).kind = 2;
  SkillStateBase& vsBoss = AddSkill(4);
  vsBoss.affectTrggle = true;
  Effect(vsBoss, SkillEffectType::Attributes, 13, AttributeType::AttackMain, ObjType::Enemy).kind = 3;
  for (int id : {1, 2, 3, 4}) Create(id, player);

  // 5 aimed at None plus 7 aimed at Player. The enemy gets only the 5, although the player created
  // all four skills.
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, player, AttributeType::AttackMain).f, 12);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, enemy, AttributeType::AttackMain).f, 5);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, enemy, AttributeType::AttackMain, ObjType::Enemy).f, 11);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, player, AttributeType::AttackMain, ObjType::Enemy).f, 0)
      << "the creator's own Enemy effects do not reach it";
}

TEST_F(SkillEffectTest, TableKindsKeepRecordsByEffectIndex) {
  GameEntity* player = Flight(true);
  SkillStateBase& s = AddSkill(1);
  s.affectTrggle = true;
  Effect(s, SkillEffectType::HpImprove, 3);
  Effect(s, SkillEffectType::Attributes, 9, AttributeType::Shield);
  GameEntity* skill = Create(1, player);
  // The index is the effect's position in EffectDatas, not a count within its kind. Position 0
  // holds HpImprove, so asking for Attributes there finds nothing, and the Attributes record sits
  // at 1.
  EXPECT_EQ(Manager_SkillEffect::Instance().GetSkillEffect(skill, SkillEffectType::Attributes, 0), nullptr);
  ASSERT_NE(Manager_SkillEffect::Instance().GetSkillEffect(skill, SkillEffectType::Attributes, 1), nullptr);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, player, AttributeType::Shield).f, 9);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::HpImprove, player).f, 3);
  // Each kind has its own table, so one skill with two effects leaves one entry in each.
  EXPECT_EQ(Manager_SkillEffect::Instance().GetAddHP().size(), 1u);
  EXPECT_EQ(Manager_SkillEffect::Instance().GetSkillAttributeEffects().size(), 1u);
}

TEST_F(SkillEffectTest, ChanceDrawnOutsideCountsInAboutItsShareOfQueries) {
  GameEntity* player = Flight(true);
  SkillStateBase& s = AddSkill(1);
  s.affectTrggle = true;
  SkillEffectData& e = Effect(s, SkillEffectType::Lucky, 1);
  // The chance is drawn anew at each query and not once when the skill is armed, so the same
  // living skill counts in some queries and not in others.
  e.triggerOut = true;
  e.triggerChance = 0.3f;
  Create(1, player);
  int counted = 0;
  for (int i = 0; i < 2000; ++i) counted += Query(SkillEffectType::Lucky, player).f != 0;
  // 2000 queries at 0.3 give about 600 hits. For independent draws the standard deviation is about
  // 20, so the limits of 500 and 700 lie almost five deviations away and a chance failure is very
  // unlikely.
  EXPECT_GT(counted, 500);
  EXPECT_LT(counted, 700);
}

TEST_F(SkillEffectTest, TriggerBulletAnswersTheLaterSkillsId) {
  GameEntity* player = Flight(true);
  for (int id : {31, 32}) {
    SkillStateBase& s = AddSkill(id);
    s.affectTrggle = true;
    Effect(s, SkillEffectType::TriggerBullet, 1, AttributeType::InvalidType, ObjType::Weapon).kind = 1;
    Create(id, player);
  }
  // This kind answers with a skill id in f instead of a sum: 32, and neither the effect values
  // added up (2) nor the ids added up (63).
  EXPECT_FLOAT_EQ(Query(SkillEffectType::TriggerBullet, player, AttributeType::InvalidType, ObjType::Weapon, 1).f, 32);
}

TEST_F(SkillEffectTest, NoAffectEffectsCountOnlyInPlayOutsideStops) {
  GameEntity* player = Flight(true);
  SkillStateBase& s = AddSkill(1);
  s.affectTrggle = true;
  // Ties the effect to the game state, which is read at query time. The one skill created here
  // therefore serves all the cases below.
  s.effectnoaffect = true;
  Effect(s, SkillEffectType::Lucky, 2);
  Create(1, player);
  struct Case {
    GameStateType state;
    SupportType support;
    float expected;
  };
  // The fourth case has the same state as the first and differs only in the support stop, so a
  // stop alone is enough to silence the effect.
  const Case cases[] = {{GameStateType::GameStart, SupportType::None, 2},
                        {GameStateType::GameSpurt, SupportType::None, 2},
                        {GameStateType::GameSettleBefore, SupportType::None, 2},
                        {GameStateType::GameStart, SupportType::SupportShop, 0},
                        {GameStateType::GameReady, SupportType::None, 0},
                        {GameStateType::GameSettle, SupportType::None, 0},
                        {GameStateType::GameWaitRevive, SupportType::None, 0}};
  for (const Case& c : cases) {
    Data().state = c.state;
    Data().support = c.support;
    EXPECT_FLOAT_EQ(Query(SkillEffectType::Lucky, player).f, c.expected) << static_cast<int>(c.state);
  }
}

TEST_F(SkillEffectTest, WeaponSkillsCountOnlyWhileTheWeaponIsHeld) {
  GameEntity* player = Flight(true);
  SkillStateBase& s = AddSkill(1);
  s.affectTrggle = true;
  Effect(s, SkillEffectType::Attributes, 6, AttributeType::AttackMain, ObjType::Weapon).kind = 4;
  Weapon& w = weapons_.emplace_back();
  // Must equal the weapon id handed to Create and to the queries, since that id links the skill to
  // the held weapon.
  w.weaponId = 5;
  player->mainWeapon().mainWeapon = &w;
  Create(1, player, false, false, false, 5);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, player, AttributeType::AttackMain, ObjType::Weapon, 1, 5).f, 6);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, player, AttributeType::AttackMain, ObjType::Weapon, 1, 4).f, 0)
      << "another weapon's query";
  // The skill entity stays alive; taking the weapon out of its slot is enough to drop its effect
  // from the sum.
  player->mainWeapon().mainWeapon = nullptr;
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, player, AttributeType::AttackMain, ObjType::Weapon, 1, 5).f, 0);
}

TEST_F(SkillEffectTest, LastingCooldownCutsGoIntoTheRunState) {
  GameEntity* player = Flight(true);
  SkillStateBase& s = AddSkill(1);
  s.affectTrggle = true;
  // Without an exitTime the skill is a lasting one, and its cut is stored in the run state at
  // creation: flat values in cdExtra, percent values in cdRatio.
  Effect(s, SkillEffectType::SkillCdSubstaract, -2);
  Effect(s, SkillEffectType::SkillCdSubstaract, 10).isPercent = true;  // a second single record is refused
  Create(1, player);
  EXPECT_FLOAT_EQ(Data().cdExtra, -2);
  EXPECT_FLOAT_EQ(Data().cdRatio, 0);
}

TEST_F(SkillEffectTest, DestroyedSkillsLeaveTheIndexAndTheirRecordsReturnToThePool) {
  GameEntity* player = Flight(true);
  SkillStateBase& s = AddSkill(1);
  s.affectTrggle = true;
  Effect(s, SkillEffectType::Attributes, 4, AttributeType::Defense);
  Effect(s, SkillEffectType::Lucky, 1);
  GameEntity* skill = Create(1, player);
  // Recycling works on the living skill entity, so it comes before Destroy. One record for each of
  // the two effects goes back to the queue.
  Manager_SkillEffect::Instance().RecycleSkillEffctNeedData(skill);
  EXPECT_EQ(SkillPool::Instance().queuedRecords(), 2u);
  skill->Destroy();
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, player, AttributeType::Defense).f, 0);
  // A new skill reuses the records, reset.
  GameEntity* again = Create(1, player);
  EXPECT_EQ(SkillPool::Instance().queuedRecords(), 0u);
  // The layer count was part of the record's former life; 1 shows that reuse starts it afresh.
  EXPECT_EQ(Manager_SkillEffect::Instance().GetSkillEffect(again, SkillEffectType::Lucky, 1)->nowLayer, 1);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, player, AttributeType::Defense).f, 4);
}

TEST_F(SkillEffectTest, KindsOutsideTheRangeAnswerNothing) {
  GameEntity* player = Flight(true);
  SkillStateBase& s = AddSkill(1);
  s.affectTrggle = true;
  // The bad kind comes first on purpose. Creation has to step over it and still build the record
  // of the Lucky effect at index 1.
  Effect(s, static_cast<SkillEffectType>(40), 1);
  Effect(s, SkillEffectType::Lucky, 1);
  GameEntity* skill = Create(1, player);
  EXPECT_FLOAT_EQ(Query(static_cast<SkillEffectType>(40), player).f, 0);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Default, player).f, 0);
  EXPECT_EQ(Manager_SkillEffect::Instance().GetSkillEffect(skill, static_cast<SkillEffectType>(40), 0), nullptr);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::Lucky, player).f, 1) << "the loop went on after the bad kind";
}

}  // namespace
}  // namespace qo_test
