/*
 * Drives skills through their arming conditions and checks which events count, when a skill arms
 * and what it does once armed. A typical test fills a record with AddSkill, Effect and Condition,
 * binds it to a flight with Create, raises events through Conditions() and then steps a frame.
 * Events change the counters at once, while arming and the reset that goes with it wait for the
 * frame, so a test reads a raw count before stepping and the armed state after. The later fixtures
 * cover the crystals dropped by hits and the records that are refused with a logged error.
 */
#include <string>

#include "engine/core/log.h"
#include "skill_runtime_fixture.h"

namespace qo_test {
namespace {

class SkillConditionTest : public SkillRuntimeTest {};

// One counted condition kind and the event that feeds it.
struct CountCase {
  // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  SkillConditionType type;
};

// Uses WithParamInterface and not TestWithParam, because the base fixture already derives from
// testing::Test and a second Test base would make the class ambiguous.
class CountedConditionTest : public SkillConditionTest, public ::testing::WithParamInterface<CountCase> {
 protected:
  // Raises the condition's event once: a shot of the player, a hit on the player, a kill by the
  // player.
  void Event(SkillConditionType type, GameEntity* player, GameEntity* enemy) {
    switch (type) {
      case SkillConditionType::AttackTime:
        Conditions().StaticAttackNum(player, player, player);
        break;
      case SkillConditionType::IsAttacked:
        // The attacker comes first and the flight that is hit second, so here the enemy's bullet
        // hits the player; the kill below has them the other way round.
        Conditions().StaticSkillCondition(enemy, player, Bullet(enemy));
        break;
      default:
        // The HP has to be zero before the call, since a hit on a flight with HP left counts no
        // kill. Raising the event again on the same dead enemy counts again, which lets a test
        // reach a count of 3 with one enemy.
        enemy->flightEntityData().flight->SetCurrentHP(0, enemy);
        Conditions().StaticSkillCondition(player, enemy, Bullet(player));
        break;
    }
  }
  // A Lucky skill of `creator` with one condition of the tested kind.
  GameEntity* CountedSkill(GameEntity* creator, float count) {
    SkillStateBase& s = AddSkill(700);
    Effect(s, SkillEffectType::Lucky, 1);
    Condition(s, GetParam().type, ObjType::Player, count);
    return Create(700, creator);
  }
  // Each counted kind keeps its number in a component of its own, so the type passed here must be
  // the one the skill was created with.
  static int Counter(GameEntity* skill, SkillConditionType type) {
    switch (type) {
      case SkillConditionType::AttackTime: return skill->conAttack().resumeNum;
      case SkillConditionType::IsAttacked: return static_cast<int>(skill->conBeAttacked().resumeNum);
      default: return skill->conKillEnemy().resumeNum;
    }
  }
};

// Walks a needed count of 3 through both sides of its limit, for each counted kind.
TEST_P(CountedConditionTest, CountsItsEventsArmsAtTheCountAndResets) {
  const SkillConditionType type = GetParam().type;
  GameEntity* player = Body(true);
  GameEntity* enemy = Body(false);
  GameEntity* skill = CountedSkill(player, 3);
  ASSERT_NE(skill, nullptr);

  // Two of three events: the frame neither arms the skill nor clears the partial count.
  Event(type, player, enemy);
  Event(type, player, enemy);
  Frame();
  EXPECT_EQ(Counter(skill, type), 2);
  EXPECT_FALSE(skill->isCanTrigger());

  // The third event completes the count, and the frame after it arms the skill, sets the counter
  // back to 0 and applies the effect.
  Event(type, player, enemy);
  Frame();
  EXPECT_TRUE(skill->isCanTrigger());
  EXPECT_EQ(Counter(skill, type), 0) << "arming resets the counter";
  EXPECT_EQ(Query(SkillEffectType::Lucky, player).f, 1) << "the armed skill applied its effect";
}

TEST_P(CountedConditionTest, AnEventOfAnotherFlightIsNotCounted) {
  const SkillConditionType type = GetParam().type;
  GameEntity* player = Body(true);
  GameEntity* enemy = Body(false);
  GameEntity* skill = CountedSkill(Body(false), 1);  // the condition names its creator, not the player
  // No frame is stepped before the counter is read. With a needed count of 1, a wrongly counted
  // event would arm the skill in the frame and reset the counter to 0, which would hide the
  // mistake.
  Event(type, player, enemy);
  EXPECT_EQ(Counter(skill, type), 0);
}

TEST_P(CountedConditionTest, ASkillInCooldownCountsNothing) {
  const SkillConditionType type = GetParam().type;
  GameEntity* player = Body(true);
  GameEntity* enemy = Body(false);
  GameEntity* skill = CountedSkill(player, 1);
  skill->ReplaceCdTimeStatistic(0, 5);
  // Makes sure the times set above really put the skill in cooldown; otherwise the zero counter
  // below would prove nothing about it.
  ASSERT_TRUE(Check().IsSkillInCD(skill));
  Event(type, player, enemy);
  EXPECT_EQ(Counter(skill, type), 0);
}

// KillEnemy is handled by the default branches of Event and Counter. A further kind added here
// needs its own case in both, or it would be tested as a kill.
INSTANTIATE_TEST_SUITE_P(Kinds, CountedConditionTest,
                         ::testing::Values(CountCase{"KillEnemy", SkillConditionType::KillEnemy},
                                           CountCase{"AttackTime", SkillConditionType::AttackTime},
                                           CountCase{"IsAttacked", SkillConditionType::IsAttacked}),
                         [](const auto& info) { return std::string(info.param.name); });

// Five kills arrive before the first frame while three are needed. Arming clears the whole
// counter, so the surplus of two is not carried over to the next count.
TEST_F(SkillConditionTest, KillsCountedBeforeTheArmingFrameAreCleared) {
  SkillStateBase& s = AddSkill(700);
  Effect(s, SkillEffectType::Lucky, 1);
  Condition(s, SkillConditionType::KillEnemy, ObjType::Player, 3);
  GameEntity* player = Body(true);
  GameEntity* skill = Create(700, player);
  for (int i = 0; i < 5; ++i) {
    // The second argument is the HP, so each enemy is dead before the hit is reported.
    GameEntity* enemy = Body(false, 0);
    Conditions().StaticSkillCondition(player, enemy, Bullet(player));
  }
  EXPECT_EQ(skill->conKillEnemy().resumeNum, 5);
  Frame();
  EXPECT_TRUE(skill->isCanTrigger());
  EXPECT_EQ(skill->conKillEnemy().resumeNum, 0);
}

TEST_F(SkillConditionTest, AHitThatDoesNotKillCountsNoKill) {
  SkillStateBase& s = AddSkill(700);
  Effect(s, SkillEffectType::Lucky, 1);
  Condition(s, SkillConditionType::KillEnemy, ObjType::Player, 1);
  GameEntity* player = Body(true);
  GameEntity* skill = Create(700, player);
  // The enemy still has 50 HP when the hit is reported, so the needed count of 1 is not reached.
  Conditions().StaticSkillCondition(player, Body(false, 50), Bullet(player));
  EXPECT_EQ(skill->conKillEnemy().resumeNum, 0);
}

TEST_F(SkillConditionTest, TheWindowRestartsOnEachEventAndClearsWhenItRunsOut) {
  SkillStateBase& s = AddSkill(700);
  Effect(s, SkillEffectType::Lucky, 1);
  // Needs 10 shots within a window of 5 seconds. The test fires only two, so the skill cannot arm
  // and nothing but the window can clear the counter.
  Condition(s, SkillConditionType::AttackTime, ObjType::Player, 10, 5);
  GameEntity* player = Body(true);
  GameEntity* skill = Create(700, player);
  EXPECT_EQ(skill->conditionLimitTime().requireTimes, 5);

  Conditions().StaticAttackNum(player, player, player);
  Frames(100, 0.04f);  // 4 s
  // Comes 4 s after the first shot, inside the window, and sets the elapsed time back to 0.
  Conditions().StaticAttackNum(player, player, player);
  EXPECT_EQ(skill->conditionLimitTime().resumeTimes, 0) << "a matching event restarts the window";
  // Another 4 s pass. The first shot is now 8 s old, yet both shots still count, because the
  // window runs from the last event and not from the first.
  Frames(100, 0.04f);
  EXPECT_EQ(skill->conAttack().resumeNum, 2);
  // 25 frames of 0.04 s add the last second: 4 s + 1 s reaches the window of 5 and the counter
  // drops to 0.
  Frames(25, 0.04f);  // 5 s since the last event
  EXPECT_EQ(skill->conAttack().resumeNum, 0);
  EXPECT_FALSE(skill->isCanTrigger());
}

// With a weapon, bullet or enemy target, the IsAttacked condition counts hits that the skill's
// creator lands on others, whereas with a player target it counts hits on the player. Each row
// changes the target filter or the event and says whether the hit counts.
TEST_F(SkillConditionTest, WeaponBulletAndEnemyTargetsFilterTheEvent) {
  GameEntity* player = Body(true);
  Weapon& main = weapons_.emplace_back();
  main.weaponId = 3;
  player->ReplaceMainWeapon(&main);
  GameEntity* trash = Body(false, 100, 0, EnemyType::Trash);
  GameEntity* boss = Body(false, 100, 0, EnemyType::Boss);

  struct Case {
    const char* name;
    ObjType target;
    int kindId, objId;
    GameEntity* hit;
    int from;
    // When false, the player itself is passed in place of a bullet, so a weapon filter has nothing
    // to match.
    bool bullet;
    bool counts;
  };
  // For a weapon target, kindId 1 accepts bullets from slots 0 and 1, and kindId 2 refuses slot 0.
  // A non-zero objId must equal the held weapon's id: 3 passes and 4 fails, while 0 asks for no
  // particular weapon. For an enemy target, kindId 0 accepts any enemy, 1 accepts trash, and 3
  // accepts the boss but not trash.
  const Case cases[] = {
      {"main weapon slot 0", ObjType::Weapon, 1, 3, trash, 0, true, true},
      {"main weapon slot 1", ObjType::Weapon, 1, 0, trash, 1, true, true},
      {"main weapon, other id held", ObjType::Weapon, 1, 4, trash, 0, true, false},
      {"second weapon slot, main fired", ObjType::Weapon, 2, 0, trash, 0, true, false},
      {"weapon target, no bullet", ObjType::Weapon, 0, 0, trash, 0, false, false},
      {"bullet id", ObjType::Bullet, 0, 1001, trash, 0, true, true},
      {"bullet, other id", ObjType::Bullet, 0, 1002, trash, 0, true, false},
      {"any enemy", ObjType::Enemy, 0, 0, trash, 0, true, true},
      {"trash kind", ObjType::Enemy, 1, 0, trash, 0, true, true},
      {"boss kind, trash hit", ObjType::Enemy, 3, 0, trash, 0, true, false},
      {"boss kind, boss hit", ObjType::Enemy, 3, 0, boss, 0, true, true},
  };
  int id = 800;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh id for each row gives it a skill with its own counter. The skills of earlier rows
    // stay on the player and may see later hits, but only the newest one is read.
    SkillStateBase& s = AddSkill(++id);
    Effect(s, SkillEffectType::Lucky, 1);
    ConditionData& cond = Condition(s, SkillConditionType::IsAttacked, c.target, 1);
    cond.kindId = c.kindId;
    cond.objId = c.objId;
    GameEntity* skill = Create(id, player);
    Conditions().StaticSkillCondition(player, c.hit, c.bullet ? Bullet(player, c.from) : player);
    EXPECT_EQ(skill->conBeAttacked().resumeNum, c.counts ? 1 : 0);
  }
}

TEST_F(SkillConditionTest, AShotNeverCountsForWeaponOrBulletConditions) {
  SkillStateBase& s = AddSkill(700);
  Effect(s, SkillEffectType::Lucky, 1);
  Condition(s, SkillConditionType::AttackTime, ObjType::Bullet, 1);
  GameEntity* player = Body(true);
  GameEntity* skill = Create(700, player);
  // The same call does count for an AttackTime condition with a player target, so the zero comes
  // from the bullet target alone.
  Conditions().StaticAttackNum(player, player, player);
  EXPECT_EQ(skill->conAttack().resumeNum, 0);
}

// (current HP, minData, maxData, isPercent, holds) on a flight of 200 HP.
struct HealthCase {
  const char* name;
  float hp, minData, maxData;
  bool percent, holds;
};

class HealthConditionTest : public SkillConditionTest, public ::testing::WithParamInterface<HealthCase> {};

// The HP is set before the skill is created, so the first frame already judges the value under
// test.
TEST_P(HealthConditionTest, HoldsInsideItsRange) {
  const HealthCase& c = GetParam();
  SkillStateBase& s = AddSkill(700);
  Effect(s, SkillEffectType::Lucky, 1);
  // The last argument, which is the needed count for the counted kinds, serves as the upper bound
  // of the range here.
  ConditionData& cond = Condition(s, SkillConditionType::Attributes, ObjType::Player, c.maxData);
  cond.attribute = AttributeType::Health;
  cond.minData = c.minData;
  cond.isPercent = c.percent;
  GameEntity* player = Body(true, 200);
  player->flightEntityData().flight->SetCurrentHP(c.hp, player);
  GameEntity* skill = Create(700, player);
  Frame();
  EXPECT_EQ(skill->isCanTrigger(), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Bounds, HealthConditionTest,
                         ::testing::Values(HealthCase{"percent_at_30", 60, 0, 30, true, true},
                                           HealthCase{"percent_above_30", 61, 0, 30, true, false},
                                           HealthCase{"absolute_at_least_50", 50, 50, 0, false, true},
                                           HealthCase{"absolute_below_50", 49, 50, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillConditionTest, DodgeConditionReadsTheFlightsDodge) {
  // A dodge of 12 lies inside the first skill's range of 10 to 20 and below the second skill's
  // minimum of 15.
  SkillHooks::flightDodge = [](GameEntity*) { return 12.0f; };
  SkillStateBase& s = AddSkill(700);
  Effect(s, SkillEffectType::Lucky, 1);
  ConditionData& cond = Condition(s, SkillConditionType::Attributes, ObjType::Player, 20);
  cond.attribute = AttributeType::Dodage;
  cond.minData = 10;
  SkillStateBase& t = AddSkill(701);
  Effect(t, SkillEffectType::Lucky, 1);
  ConditionData& high = Condition(t, SkillConditionType::Attributes, ObjType::Player, 0);
  high.attribute = AttributeType::Dodage;
  high.minData = 15;
  GameEntity* player = Body(true);
  GameEntity* in = Create(700, player);
  GameEntity* out = Create(701, player);
  Frame();
  // The hook is static and does not end with the test, so it is cleared as soon as the frame has
  // read it.
  SkillHooks::flightDodge = nullptr;
  EXPECT_TRUE(in->isCanTrigger());
  EXPECT_FALSE(out->isCanTrigger());
}

// When two skills name each other, the one created first arms and the other stays unarmed,
// whichever of the two it is.
TEST_F(SkillConditionTest, MutualExclusionHoldsBothWays) {
  for (bool firstIsA : {true, false}) {
    SCOPED_TRACE(firstIsA ? "A made first" : "B made first");
    // Both passes register the ids 710 and 711, so the entities and the records of the first pass
    // have to go before the second begins.
    ResetWorld();
    skills_.clear();
    SkillStateBase& a = AddSkill(710);
    Effect(a, SkillEffectType::Lucky, 1);
    a.MutexSkills = {711};
    SkillStateBase& b = AddSkill(711);
    Effect(b, SkillEffectType::Lucky, 2);
    b.MutexSkills = {710};
    GameEntity* player = Body(true);
    GameEntity* first = Create(firstIsA ? 710 : 711, player);
    GameEntity* second = Create(firstIsA ? 711 : 710, player);
    Frame();
    EXPECT_TRUE(first->isCanTrigger());
    EXPECT_FALSE(second->isCanTrigger());
    EXPECT_TRUE(first->mutexSkillTrigger().trigger);
    Frames(3);
    EXPECT_FALSE(second->isCanTrigger()) << "stays unarmed while the first is armed";
    // The two records carry different values, 1 and 2, so the result shows which skill applied its
    // effect.
    EXPECT_EQ(Query(SkillEffectType::Lucky, player).f, firstIsA ? 1 : 2);
  }
}

// The exclusion is one-sided: 710 names 711, but 711 names nothing. The excluded skill is already
// armed with one layer and loses its armed state, its mutex flag and the layer when 710 applies.
TEST_F(SkillConditionTest, AnApplyingSkillDisarmsAndResetsTheSkillItExcludes) {
  SkillStateBase& a = AddSkill(710);
  Effect(a, SkillEffectType::Lucky, 1);
  a.MutexSkills = {711};
  SkillStateBase& b = AddSkill(711);
  b.affectTrggle = true;  // armed with a layer from its creation
  Effect(b, SkillEffectType::Lucky, 2);
  GameEntity* player = Body(true);
  GameEntity* excluded = Create(711, player);
  excluded->AddMutexSkillTrigger(true);
  ASSERT_EQ(Rec(excluded, SkillEffectType::Lucky)->nowLayer, 1);
  GameEntity* skill = Create(710, player);
  skill->isCanTrigger(true);
  // Runs the update system alone instead of a whole frame, so the change comes from applying the
  // skill and not from a new check of its conditions.
  update_.Execute();
  EXPECT_FALSE(excluded->isCanTrigger());
  EXPECT_FALSE(excluded->mutexSkillTrigger().trigger);
  EXPECT_EQ(Rec(excluded, SkillEffectType::Lucky)->nowLayer, 0);
}

// Nothing but the MutexSkills entry of 720 ties it to 721, so that list names the skill the
// condition looks at. The mutex flag of 721 is set to false by hand, and the follower is still
// unarmed after the frame.
TEST_F(SkillConditionTest, OtherSkillTriggerWaitsForTheNamedSkillToArmOverItsMutex) {
  SkillStateBase& a = AddSkill(720);
  Effect(a, SkillEffectType::Lucky, 1);
  Condition(a, SkillConditionType::OtherSkillTrigger, ObjType::None, 0);
  a.MutexSkills = {721};
  SkillStateBase& b = AddSkill(721);
  Effect(b, SkillEffectType::Lucky, 2);
  GameEntity* player = Body(true);
  GameEntity* follower = Create(720, player);
  GameEntity* named = Create(721, player);
  named->AddMutexSkillTrigger(false);
  Frame();
  EXPECT_FALSE(follower->isCanTrigger());
}

// The skill has no conditions that could hold it back, so it stays unarmed because its creator is
// marked for deletion. It is only flagged in this frame, which is why the entity can still be read
// afterwards.
TEST_F(SkillConditionTest, ASkillOfADeadCreatorIsFlaggedForDeletion) {
  SkillStateBase& s = AddSkill(700);
  Effect(s, SkillEffectType::Lucky, 1);
  GameEntity* enemy = Body(false);
  GameEntity* skill = Create(700, enemy);
  enemy->isIsDelete(true);
  Frame();
  EXPECT_TRUE(skill->isIsDelete());
  EXPECT_FALSE(skill->isCanTrigger());
}

// The coin drop of CoinCreator.
class CoinDropTest : public SkillConditionTest {
 protected:
  // Leaves the player with an armed coin skill and a limit of 3 crystals, and an enemy at (1, 2),
  // a place that cannot be mistaken for the origin.
  CoinDropTest() {
    // Records each crystal request instead of creating a crystal. The lambda captures nothing, so
    // it can reach only static storage.
    SkillHooks::createCrystal = [](PropType type, engine::Vector3 from, engine::Vector3 to) {
      drops.push_back({type, from, to});
    };
    // The list is static and outlives each fixture object, so it has to be emptied before every
    // test.
    drops.clear();
    SkillStateBase& s = AddSkill(900);
    s.affectTrggle = true;
    Effect(s, SkillEffectType::CoinCreator, 1);
    player = Body(true);
    player->AddPlayerSkillEffectCountLimit(3);
    Create(900, player);
    enemy = Body(false);
    enemy->flightEntityData().flight->m_position = engine::Vector3(1, 2, 0);
  }
  struct Drop {
    PropType type;
    engine::Vector3 from, to;
  };
  static inline std::vector<Drop> drops;
  GameEntity* player = nullptr;
  GameEntity* enemy = nullptr;
};

// Each drop takes 200 from the stored damage and 1 from the limit. Three hits on 450 go 450, 250,
// 50: the third finds less than 200 and drops nothing, which leaves 50 damage and 1 of 3 crystals.
TEST_F(CoinDropTest, EachTwoHundredDamageLetsAHitDropOneCrystal) {
  Data().coinDamage = 450;
  for (int i = 0; i < 3; ++i) Conditions().StaticSkillCondition(player, enemy, Bullet(player));
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(Data().coinDamage, 50);
  EXPECT_EQ(player->playerSkillEffectCountLimit().coinCreator, 1);
  for (const Drop& d : drops) {
    EXPECT_EQ(d.type, PropType::YellowCrystal);
    EXPECT_EQ(d.from.x, 1);
    EXPECT_EQ(d.from.y, 2);
    const float dx = d.to.x - 1, dy = d.to.y - 2;
    // An offset of 2 on both axes gives a squared distance of 4 + 4 = 8; the 0.01 allows for float
    // rounding.
    EXPECT_LE(dx * dx + dy * dy, 2 * 2 * 2 + 0.01f) << "within k (< 3) of the scatter point";
  }
}

// The two refusals are tried one after the other, each with the other cause removed: first a spent
// limit against a real enemy, then a limit of 5 with the player hitting itself. A refused drop
// leaves the stored damage at 1000.
TEST_F(CoinDropTest, NoCrystalWhenTheCountIsSpentOrTheAttackerHitsItself) {
  Data().coinDamage = 1000;
  player->ReplacePlayerSkillEffectCountLimit(0);
  Conditions().StaticSkillCondition(player, enemy, Bullet(player));
  player->ReplacePlayerSkillEffectCountLimit(5);
  Conditions().StaticSkillCondition(player, player, player);
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(Data().coinDamage, 1000);
}

// During the award neither the damage nor the limit holds a drop back: both start at 0 and three
// hits still give three crystals. The limit has no floor, so it ends at -3, while the stored
// damage is not touched.
TEST_F(CoinDropTest, TheAwardInterludeDropsOnEveryHitAndTheCountStillFalls) {
  Data().isAward = true;
  Data().coinDamage = 0;
  player->ReplacePlayerSkillEffectCountLimit(0);
  for (int i = 0; i < 3; ++i) Conditions().StaticSkillCondition(player, enemy, Bullet(player));
  EXPECT_EQ(drops.size(), 3u);
  EXPECT_EQ(player->playerSkillEffectCountLimit().coinCreator, -3);
  EXPECT_EQ(Data().coinDamage, 0);
}

TEST_F(CoinDropTest, TheSkillEndsWhenItsCrystalsAreSpent) {
  // The constructor created only one skill, so the front entry is the coin skill.
  GameEntity* skill = Manager_Skill::Instance().GetMySkills().front();
  skill->isCanTrigger(true);
  Frame();
  EXPECT_EQ(player->playerSkillEffectCountLimit().coinCreator, 3) << "no new layer, no refill";
  // The limit of 3 survived the first frame along with the skill; once it is 0, the next frame
  // flags the skill for deletion.
  player->ReplacePlayerSkillEffectCountLimit(0);
  Frame();
  EXPECT_TRUE(skill->isIsDelete());
}

// Records that cannot be armed.
struct BadRecordCase {
  const char* name;
  // Breaks a record that was valid until then. A plain function pointer is enough, because the
  // lambdas in the table capture nothing.
  void (*spoil)(SkillStateBase&);
  // The text expected right after the skill's id in the error log, so a change to the wording of a
  // message has to be made here too.
  const char* fault;
};

class BadSkillRecordTest : public SkillConditionTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(BadSkillRecordTest, IsLoggedNamingTheRecordAndStaysUnarmed) {
  SkillStateBase& s = AddSkill(740);
  // A valid record with this flag is armed from its creation, so staying unarmed can only come
  // from the fault.
  s.affectTrggle = true;
  Effect(s, SkillEffectType::Lucky, 1);
  GetParam().spoil(s);
  // A second, valid skill on the same player shows that one bad record does not stop the others.
  SkillStateBase& good = AddSkill(741);
  Effect(good, SkillEffectType::Lucky, 2);
  GameEntity* player = Body(true);
  engine::LogCapture log;
  GameEntity* bad = Create(740, player);
  Create(741, player);
  Frames(3);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, std::string("Skill 740 ") + GetParam().fault));
  EXPECT_FALSE(bad->isCanTrigger());
  EXPECT_EQ(Query(SkillEffectType::Lucky, player).f, 2) << "the other skill still runs";
}

// The 740 in the last two rows must match the id the test registers; otherwise the record would
// name another skill and not itself.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadSkillRecordTest,
    ::testing::Values(
        BadRecordCase{"NoEffect", [](SkillStateBase& s) { s.EffectDatas.clear(); }, "has no effect of a known kind"},
        BadRecordCase{"OnlyAnEffectWithoutKind",
                      [](SkillStateBase& s) { s.EffectDatas[0].effectType = SkillEffectType::Default; },
                      "has no effect of a known kind"},
        BadRecordCase{"UnknownConditionKind",
                      [](SkillStateBase& s) {
                        // The new condition is the record's only one, hence index 0 in the
                        // expected message.
                        s.conditionDatas.emplace_back().type = static_cast<SkillConditionType>(9);
                      },
                      "condition 0 has the unknown kind 9"},
        BadRecordCase{"NegativeWindow", [](SkillStateBase& s) { s.conditionDatas.emplace_back().time = -1; },
                      "condition 0 has a negative window"},
        BadRecordCase{"NegativePeriod", [](SkillStateBase& s) { s.EffectDatas[0].triggerDeltaTime = -2; },
                      "effect 0 has a negative period"},
        BadRecordCase{"ActiveSkillWithoutChargeTime",
                      [](SkillStateBase& s) {
                        s.isActive = true;
                        s.resueTime = 0;
                      },
                      "is an active skill without a charge time"},
        BadRecordCase{"ExcludesItself", [](SkillStateBase& s) { s.MutexSkills = {740}; }, "excludes itself"},
        BadRecordCase{"RearmsItself",
                      [](SkillStateBase& s) {
                        s.maxEffect = 1;
                        s.clearSkills = {{740, 1}};
                      },
                      "re-arms itself"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qo_test
