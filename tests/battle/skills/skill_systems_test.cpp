/*
 * These tests run the skill systems over time: arming, cooldowns, delays, lifetimes, layers and
 * the actions effects carry out. A test registers configs, creates the skills, and then usually
 * feeds in events such as shots or hits, which are only counted at that moment. The next Frame
 * lets the judge turn those counts into arming, moves the timers, and applies the effects, in that
 * order. Results are read from the flight, the effect records or a Query. The timer tests step the
 * clock and run only the time system, so nothing else can change the skill.
 */
#include <string>

#include "battle/skills/manager_props.h"
#include "skill_runtime_fixture.h"

namespace qo_test {
namespace {

class SkillSystemsTest : public SkillRuntimeTest {
 protected:
  // A skill armed by one shot of its creator (so that arming happens when the test says).
  SkillStateBase& ShotArmed(int id) {
    SkillStateBase& s = AddSkill(id);
    // One shot meets the condition, but the skill is armed only when the judge runs in the next
    // Frame.
    Condition(s, SkillConditionType::AttackTime, ObjType::Player, 1);
    return s;
  }
  // The flight stands in for all three arguments. The shot counts for every skill of that flight
  // that waits for shots, so one call can arm several skills.
  void Shoot(GameEntity* flight) { Conditions().StaticAttackNum(flight, flight, flight); }
  // An effect that applies once per arming: one application, then its layer expires.
  static SkillEffectData& Once(SkillEffectData& e) {
    e.continueType = ContinueType::Number;
    e.continueData = 1;
    // Lets the last layer go. With the default minimum the layer would stay, and the skill would
    // remain armed instead of being ready for a new shot.
    e.minLayer = 0;
    return e;
  }
  static float Hp(GameEntity* f) { return f->flightEntityData().flight->m_currentHP; }
  static float Shield(GameEntity* f) { return f->flightEntityData().flight->m_currentShield; }
};

// ---- timers ----

enum class Timer { Cooldown, Delay, Lifetime, Window };

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
struct TimerCase {
  const char* name;
  Timer timer;
};

class SkillTimerTest : public SkillSystemsTest, public ::testing::WithParamInterface<TimerCase> {
 protected:
  // Makes a skill whose timer of one second starts now; `Running` tells whether it still runs.
  GameEntity* Start(Timer timer, GameEntity* player) {
    SkillStateBase& s = AddSkill(760);
    // The timers are what is tested; the effect only gives the skill something to carry.
    Effect(s, SkillEffectType::Lucky, 1);
    switch (timer) {
      case Timer::Cooldown:
        // Undoes the setting from AddSkill, with which the cooldown would already be over at
        // creation.
        s.affectInvoke = false;
        s.resueTime = 1;
        break;
      case Timer::Delay:
        s.affectInvoke = false;  // an invoked skill starts past its delay
        s.delayTime = 1;
        break;
      case Timer::Lifetime:
        s.exitTime = 1;
        break;
      case Timer::Window:
        // Five shots are wanted within one second and only one is fired. The condition stays
        // unmet, and the window can close on a partial count.
        Condition(s, SkillConditionType::AttackTime, ObjType::Player, 5, 1);
        break;
    }
    GameEntity* skill = Create(760, player);
    if (timer == Timer::Window) Shoot(player);
    // Delay and lifetime start with arming. The judge does not run in these tests, so the skill is
    // armed directly. The cooldown needs no such step, and the window starts with the shot.
    if (timer == Timer::Delay || timer == Timer::Lifetime) {
      Check().SetSkillCanTrigger(skill, s);
    }
    return skill;
  }
  static bool Running(Timer timer, GameEntity* skill) {
    switch (timer) {
      case Timer::Cooldown: return Check().IsSkillInCD(skill);
      case Timer::Delay: return Check().IsSkillInDelay(skill);
      // A lifetime that has run out marks the entity for deletion, and the test reads that mark.
      case Timer::Lifetime: return !skill->isIsDelete();
      // While the window is open the one shot stays counted; when it closes the count is dropped.
      case Timer::Window: return skill->conAttack().resumeNum == 1;
    }
    return false;
  }
};

TEST_P(SkillTimerTest, EndsOnTheFrameItsSummedTimeReachesTheMark) {
  const Timer timer = GetParam().timer;
  GameEntity* skill = Start(timer, Body(true));
  // 49 x 0.02 = 0.98 s, one step short of the mark. Fifty float steps of 0.02 need not add up to
  // exactly 1, yet the timer has to end on that very frame and not one later.
  for (int i = 0; i < 49; ++i) {
    eng().Step(0.02f);
    time_.Execute();
  }
  EXPECT_TRUE(Running(timer, skill)) << "49 frames of 0.02 s";
  eng().Step(0.02f);
  time_.Execute();
  EXPECT_FALSE(Running(timer, skill)) << "the 50th frame reaches one second";
}

TEST_P(SkillTimerTest, StandsStillAtTimeScaleZero) {
  const Timer timer = GetParam().timer;
  GameEntity* skill = Start(timer, Body(true));
  // Set after Start, so the timer is already running when time stops. The fixture's destructor
  // puts the scale back to 1 for the next test.
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 200; ++i) {
    eng().Step(0.02f);
    time_.Execute();
  }
  EXPECT_TRUE(Running(timer, skill));
}

TEST_P(SkillTimerTest, StandsStillOutsidePlay) {
  const Timer timer = GetParam().timer;
  GameEntity* skill = Start(timer, Body(true));
  Data().state = GameStateType::GameReady;
  // 200 x 0.02 = 4 s, four times the length of the timer, so any progress at all would show.
  for (int i = 0; i < 200; ++i) {
    eng().Step(0.02f);
    time_.Execute();
  }
  EXPECT_TRUE(Running(timer, skill));
}

INSTANTIATE_TEST_SUITE_P(Timers, SkillTimerTest,
                         ::testing::Values(TimerCase{"Cooldown", Timer::Cooldown}, TimerCase{"Delay", Timer::Delay},
                                           TimerCase{"Lifetime", Timer::Lifetime}, TimerCase{"Window", Timer::Window}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillSystemsTest, TheActiveSkillChargesOnlyInPlay) {
  GameEntity* player = Body(true);
  // The arguments are the skill id, the charge so far and the charge needed. Ten frames of 0.1 s
  // take the charge from 0 to 1.
  player->AddPlayerActiveSkillStateID(101, 0, 25);
  Frames(10, 0.1f);
  EXPECT_NEAR(player->playerActiveSkillStateID().resumeTime, 1.0f, 1e-5f);
  Data().state = GameStateType::GamePause;
  Frames(10, 0.1f);
  EXPECT_NEAR(player->playerActiveSkillStateID().resumeTime, 1.0f, 1e-5f);
}

TEST_F(SkillSystemsTest, ASoldWeaponsSkillKeepsItsTimersAndAppliesNothing) {
  GameEntity* player = Body(true);
  Weapon& w = weapons_.emplace_back();
  w.weaponId = 21;
  player->ReplaceWingman(&w, nullptr, nullptr);
  SkillStateBase& s = AddSkill(761);
  s.exitTime = 10;
  Effect(s, SkillEffectType::Lucky, 1);
  // The last argument ties the skill to weapon 21, which must sit in one of the player's slots for
  // the skill to work.
  GameEntity* skill = Create(761, player, false, false, false, 21);
  Frames(10, 0.1f);
  EXPECT_NEAR(skill->skillTotalTime().resumeTime, 1.0f, 1e-5f);
  EXPECT_EQ(Query(SkillEffectType::Lucky, player).f, 1);
  player->ReplaceWingman(nullptr, nullptr, nullptr);
  // Read after the weapon has gone, to compare with the count ten frames later.
  const int layers = Rec(skill, SkillEffectType::Lucky)->nowLayer;
  Frames(10, 0.1f);
  // Still 1.0 after another second of frames: the lifetime is frozen, not reset. Once the weapon
  // is back, five frames carry it on to 1.5.
  EXPECT_NEAR(skill->skillTotalTime().resumeTime, 1.0f, 1e-5f);
  EXPECT_EQ(Rec(skill, SkillEffectType::Lucky)->nowLayer, layers);
  EXPECT_EQ(Query(SkillEffectType::Lucky, player).f, 0);
  player->ReplaceWingman(&w, nullptr, nullptr);
  Frames(5, 0.1f);
  EXPECT_NEAR(skill->skillTotalTime().resumeTime, 1.5f, 1e-5f);
}

TEST_F(SkillSystemsTest, ATimeNoPassSkillKeepsItsLifetimeThroughASupportStop) {
  GameEntity* player = Body(true);
  SkillStateBase& s = AddSkill(762);
  s.exitTime = 10;
  s.timenopass = true;
  Effect(s, SkillEffectType::Lucky, 1);
  GameEntity* skill = Create(762, player);
  Frames(60, 0.1f);  // 6 s
  // The stop lasts 100 x 0.1 = 10 s. If it counted, the 6 s already spent would grow to 16 and the
  // skill, with its lifetime of 10, would be gone. Instead 10 - 6 = 4 s must remain.
  Data().support = SupportType::SupportShop;
  Data().state = GameStateType::GameSwitch;
  Frames(100, 0.1f);
  Data().support = SupportType::None;
  Data().state = GameStateType::GameStart;
  EXPECT_NEAR(skill->skillTotalTime().requireTime - skill->skillTotalTime().resumeTime, 4.0f, 1e-4f);
  EXPECT_FALSE(skill->isIsDelete());
}

// ---- layers and durations ----

TEST_F(SkillSystemsTest, ANumberDurationWaitsAppliesThreeTimesThenLosesItsLayer) {
  GameEntity* player = Body(true, 100);
  player->flightEntityData().flight->SetCurrentHP(50, player);
  SkillStateBase& s = ShotArmed(770);
  // Gives the cooldown a length, so that the last check can see it running.
  s.resueTime = 5;
  SkillEffectData& e = Effect(s, SkillEffectType::HpImprove, 10);
  e.continueType = ContinueType::Number;
  e.continueData = 3;
  // The wait comes before the first application. With frames of 0.25 s nothing happens for four
  // frames, frames five to seven heal 10 each (50 to 80), and the eighth takes the layer away.
  e.triggerDeltaTime = 1;
  e.minLayer = 0;
  GameEntity* skill = Create(770, player);
  Shoot(player);
  Frames(4, 0.25f);  // armed, then 1 s of waiting
  EXPECT_EQ(Hp(player), 50);
  Frame(0.25f);
  EXPECT_EQ(Hp(player), 60);
  Frames(2, 0.25f);
  EXPECT_EQ(Hp(player), 80) << "three consecutive frames";
  EXPECT_TRUE(skill->isCanTrigger());
  Frame(0.25f);
  EXPECT_EQ(Hp(player), 80);
  EXPECT_EQ(Rec(skill, SkillEffectType::HpImprove)->nowLayer, 0);
  EXPECT_FALSE(skill->isCanTrigger());
  EXPECT_TRUE(Check().IsSkillInCD(skill)) << "losing the last layer starts the cooldown";
}

TEST_F(SkillSystemsTest, AnEffectAtItsMinimumLayerKeepsItAndStopsApplying) {
  GameEntity* player = Body(true, 100);
  player->flightEntityData().flight->SetCurrentHP(10, player);
  SkillStateBase& s = ShotArmed(771);
  SkillEffectData& e = Effect(s, SkillEffectType::HpImprove, 10);
  e.continueType = ContinueType::Time;
  // Two frames of 0.05 s fill the duration, so 10 HP become 30. The minimum layer is left at its
  // default, which holds the single layer. The skill therefore stays armed but must not heal
  // again.
  e.continueData = 0.1f;
  GameEntity* skill = Create(771, player);
  Shoot(player);
  Frames(2, 0.05f);
  EXPECT_EQ(Hp(player), 30);
  Frames(5, 0.05f);
  EXPECT_EQ(Hp(player), 30);
  EXPECT_TRUE(skill->isCanTrigger());
  EXPECT_EQ(Rec(skill, SkillEffectType::HpImprove)->nowLayer, 1);
}

TEST_F(SkillSystemsTest, AnEffectWithoutDurationOrPeriodAppliesEveryArmedFrame) {
  GameEntity* player = Body(true, 100);
  player->flightEntityData().flight->SetCurrentHP(10, player);
  SkillStateBase& s = AddSkill(772);
  // With no condition the skill is armed in the first frame and heals in that frame too: 10 + 4 x
  // 5 = 30.
  Effect(s, SkillEffectType::HpImprove, 5);
  Create(772, player);
  Frames(4);
  EXPECT_EQ(Hp(player), 30);
}

TEST_F(SkillSystemsTest, LayersGrowToTheirLimitWithAutoAddAndOtherwiseOnArming) {
  for (bool autoAdd : {true, false}) {
    SCOPED_TRACE(autoAdd ? "autoAdd" : "by arming");
    // Both passes use id 773. The old world goes first and then its configs; nothing may look up
    // the id again until ShotArmed has registered it anew.
    ResetWorld();
    skills_.clear();
    GameEntity* player = Body(true);
    SkillStateBase& s = ShotArmed(773);
    SkillEffectData& e = Effect(s, SkillEffectType::Lucky, 2);
    e.maxLayer = 3;
    e.autoAdd = autoAdd;
    GameEntity* skill = Create(773, player);
    Shoot(player);
    Frames(5);
    // With autoAdd one arming is enough and the frames add the layers. Without it five frames add
    // nothing beyond the layer that the one shot gave.
    EXPECT_EQ(Rec(skill, SkillEffectType::Lucky)->nowLayer, autoAdd ? 3 : 1);
    // Without autoAdd the first two shots lift the count from 1 to 3, and the other two must
    // change nothing. Three layers of 2 then give 6.
    for (int i = 0; i < 4; ++i) {
      Shoot(player);
      Frame();
    }
    EXPECT_EQ(Rec(skill, SkillEffectType::Lucky)->nowLayer, 3) << "never past maxLayer";
    EXPECT_EQ(Query(SkillEffectType::Lucky, player).f, 6);
  }
}

TEST_F(SkillSystemsTest, TimedLayersExpireOneAtATimeOrAllAtOnce) {
  for (bool removeAll : {false, true}) {
    SCOPED_TRACE(removeAll ? "removeAll" : "one at a time");
    ResetWorld();
    skills_.clear();
    GameEntity* player = Body(true);
    SkillStateBase& s = ShotArmed(774);
    s.resueTime = 3;
    SkillEffectData& e = Effect(s, SkillEffectType::Lucky, 1);
    e.maxLayer = 3;
    e.autoAdd = true;
    e.minLayer = 0;
    e.continueType = ContinueType::Time;
    e.continueData = 0.5f;
    e.removeAll = removeAll;
    GameEntity* skill = Create(774, player);
    Shoot(player);
    // autoAdd brings one layer per frame, so three frames reach the limit and the 0.5 s duration
    // is measured from the last one.
    Frames(3, 0.1f);
    ASSERT_EQ(Rec(skill, SkillEffectType::Lucky)->nowLayer, 3);
    Frames(4, 0.1f);  // 0.5 s since the last layer
    Frame(0.1f);
    // Either one layer goes (3 to 2) and the skill stays armed, or all go together and the skill
    // is disarmed with them.
    EXPECT_EQ(Rec(skill, SkillEffectType::Lucky)->nowLayer, removeAll ? 0 : 2);
    EXPECT_EQ(skill->isCanTrigger(), !removeAll);
  }
}

TEST_F(SkillSystemsTest, StackedValuesFillUpToTheLimitAndAreEmptiedAfterThePass) {
  GameEntity* player = Body(true);
  SkillStateBase& s = ShotArmed(775);
  SkillEffectData& e = Effect(s, SkillEffectType::Lucky, 1);
  e.maxLayer = 3;
  GameEntity* skill = Create(775, player);
  Shoot(player);
  Frame();
  ASSERT_EQ(Rec(skill, SkillEffectType::Lucky)->nowLayer, 1);
  // One layer of three is taken, so there is room for two more. 5 and 6 get in; 7 and 8 find no
  // room and are dropped, not kept for a later frame.
  skill->ReplaceSkillSameAdd({5, 6, 7, 8});
  Shoot(player);
  Frame();
  EXPECT_EQ(Rec(skill, SkillEffectType::Lucky)->nowLayer, 3);
  EXPECT_EQ(Query(SkillEffectType::Lucky, player).f, 1 + 5 + 6);
  EXPECT_TRUE(skill->skillSameAdd().datas.empty());
}

// ---- immediate actions ----

TEST_F(SkillSystemsTest, AHealNeverKillsAndShowsItsNumber) {
  // Static, so the lambda reaches it without a capture. Statics outlive a run of the test, so it
  // is emptied first in case the test is repeated.
  static std::vector<std::pair<int, engine::Color>> numbers;
  numbers.clear();
  SkillHooks::numberJump = [](int n, engine::Vector3, engine::Color c) { numbers.emplace_back(n, c); };
  static int effects = 0;
  effects = 0;
  SkillHooks::healingEffect = [](engine::Vector3) { ++effects; };
  GameEntity* player = Body(true, 100);
  player->flightEntityData().flight->SetCurrentHP(30, player);
  SkillStateBase& hurt = ShotArmed(780);
  Once(Effect(hurt, SkillEffectType::HpImprove, -50));
  Create(780, player);
  Shoot(player);
  Frame();
  // 30 - 50 would be below zero, so the HP stops at 1. The number shown is still the full -50, and
  // the healing effect is not played for a loss.
  EXPECT_EQ(Hp(player), 1);
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0].first, -50);
  EXPECT_EQ(numbers[0].second.r, 1);
  EXPECT_EQ(effects, 0);

  SkillStateBase& heal = ShotArmed(781);
  SkillEffectData& e = Once(Effect(heal, SkillEffectType::HpImprove, 50));
  e.isPercent = true;  // half the total HP
  Create(781, player);
  Shoot(player);
  Frame();
  // 50 percent of the total of 100 is 50, added to the 1 HP left over from the first skill.
  EXPECT_EQ(Hp(player), 51);
  EXPECT_EQ(numbers.back().first, 50);
  EXPECT_EQ(numbers.back().second.g, 1);
  EXPECT_EQ(effects, 1);
}

TEST_F(SkillSystemsTest, TheHealthPackHealGrowsWithHpPackageAddMore) {
  GameEntity* player = Body(true, 1000);
  player->flightEntityData().flight->SetCurrentHP(100, player);
  SkillStateBase& more = AddSkill(782);
  // Makes the bonus count from creation, so it is already there when the pack heals.
  more.affectTrggle = true;
  Effect(more, SkillEffectType::HpPackageAddMore, 40);
  SkillStateBase& pack = ShotArmed(41);
  Effect(pack, SkillEffectType::HpImprove, 300);
  Create(782, player);
  Create(41, player);
  Shoot(player);
  Frame();
  // 100 + 300 + 40: the bonus is added as a flat amount and is not taken as 40 percent of the
  // heal.
  EXPECT_EQ(Hp(player), 440);
}

TEST_F(SkillSystemsTest, ShieldEffectsRaiseAndTakeTheShield) {
  SkillHooks::flightShieldResume = [](GameEntity*) { return 30.0f; };
  GameEntity* player = Body(true, 100, 100);
  player->flightEntityData().flight->SetCurrentShield(50, player);
  SkillStateBase& gain = ShotArmed(783);
  Once(Effect(gain, SkillEffectType::ShieldImprove, 12.7f));
  SkillStateBase& resume = ShotArmed(784);
  Once(Effect(resume, SkillEffectType::ShieldResume, 1));
  SkillStateBase& cost = ShotArmed(785);
  Once(Effect(cost, SkillEffectType::CostAttributes, 1));
  // The price comes from this condition and not from the effect's own value of 1: 50 percent of
  // the shield.
  ConditionData& pay = Condition(cost, SkillConditionType::Attributes, ObjType::Player, 50);
  pay.attribute = AttributeType::Shield;
  pay.isPercent = true;
  GameEntity* g = Create(783, player);
  GameEntity* r = Create(784, player);
  GameEntity* c = Create(785, player);
  auto fire = [&](GameEntity* skill) {
    // Sets the count on one skill only, since Shoot would arm all three. The first frame applies
    // the effect and the second removes its layer, so the same skill can be fired again.
    skill->conAttack().resumeNum = 1;
    Frames(2);
  };
  fire(g);
  // 50 + 12.7 gives 62: the fraction is dropped.
  EXPECT_EQ(Shield(player), 62);
  fire(r);
  EXPECT_EQ(Shield(player), 92);
  fire(r);
  EXPECT_EQ(Shield(player), 100) << "capped at the total";
  fire(c);
  EXPECT_EQ(Shield(player), 50) << "half the shield paid";
  // The hook is global and would otherwise stay in place for the tests that follow.
  SkillHooks::flightShieldResume = nullptr;
}

TEST_F(SkillSystemsTest, BulletClearsAskTheBulletStore) {
  static std::vector<bool> clears;
  clears.clear();
  SkillHooks::clearEnemyBulletToGold = [](bool create, bool play, bool clearShot) {
    EXPECT_FALSE(play);
    EXPECT_TRUE(clearShot);
    clears.push_back(create);
  };
  GameEntity* player = Body(true);
  Effect(ShotArmed(786), SkillEffectType::ClearBullet, 1);
  Effect(ShotArmed(787), SkillEffectType::ClearBulletToGold, 1);
  Create(786, player);
  Create(787, player);
  Shoot(player);
  Frame();
  // One shot arms both skills and they act in the order of their creation. Only the gold variant
  // passes true for create.
  EXPECT_EQ(clears, (std::vector<bool>{false, true}));
}

TEST_F(SkillSystemsTest, AddSkillTimeLengthensAnotherSkillsLifetimeAndDurations) {
  GameEntity* player = Body(true);
  SkillStateBase& lasting = AddSkill(788);
  lasting.exitTime = 10;
  Effect(lasting, SkillEffectType::Lucky, 1);
  SkillStateBase& timed = AddSkill(789);
  SkillEffectData& te = Effect(timed, SkillEffectType::Lucky, 1);
  te.continueType = ContinueType::Time;
  te.continueData = 4;
  SkillEffectData& a = Effect(ShotArmed(790), SkillEffectType::AddSkillTime, 2);
  // objID names the skill to lengthen. Here the 2 is flat and goes onto the lifetime: 10 + 2 = 12.
  a.objID = 788;
  SkillEffectData& b = Effect(ShotArmed(796), SkillEffectType::AddSkillTime, 50);
  b.objID = 789;
  // As a percentage it scales the effect's own duration instead: 4 s x 1.5 = 6 s.
  b.isPercent = true;
  GameEntity* l = Create(788, player);
  GameEntity* t = Create(789, player);
  Create(790, player);
  Create(796, player);
  Shoot(player);
  Frame();
  EXPECT_FLOAT_EQ(l->skillTotalTime().requireTime, 2 + 10);
  EXPECT_FLOAT_EQ(Rec(t, SkillEffectType::Lucky)->realProgress, 1.5f * 4);
}

TEST_F(SkillSystemsTest, SkillCdSubstaractMovesTheActiveSkillsCharge) {
  GameEntity* player = Body(true);
  player->AddPlayerActiveSkillStateID(101, 5, 20);
  SkillStateBase& s = ShotArmed(791);
  // The lifetime makes this a passing skill, so its cut moves the running charge. A skill without
  // exitTime stores the cut in the run state instead.
  s.exitTime = 3;
  SkillEffectData& e = Effect(s, SkillEffectType::SkillCdSubstaract, -10);
  e.isPercent = true;
  Create(791, player);
  Shoot(player);
  Frame();
  // A cut is negative, so taking it away raises the charge: 10 percent of the required 20 is 2.
  // The 0.02 is what the frame itself charges.
  EXPECT_NEAR(player->playerActiveSkillStateID().resumeTime, 5 + 0.02f + 2, 1e-4f) << "-(20 x -0.1)";
}

TEST_F(SkillSystemsTest, ConvertAttributesTurnsTheCreatorsHealthIntoItsValue) {
  GameEntity* player = Body(true, 200);
  player->flightEntityData().flight->SetCurrentHP(150, player);
  SkillStateBase& s = AddSkill(792);
  SkillEffectData& e = Effect(s, SkillEffectType::ConvertAttributes, 1, AttributeType::AttackMain, ObjType::Player);
  // The share to convert. It is applied to the current HP and not to the total: 150 x 0.1 = 15,
  // where the total of 200 would give 20.
  e.maxData = 0.1f;
  // Here the condition also names the attribute to convert from; its limit of 0 is no hurdle for a
  // living player.
  ConditionData& c = Condition(s, SkillConditionType::Attributes, ObjType::Player, 0);
  c.attribute = AttributeType::Health;
  GameEntity* skill = Create(792, player);
  Frame();
  EXPECT_FLOAT_EQ(Rec(skill, SkillEffectType::ConvertAttributes)->alreadyImproveData.back(), 15);
  EXPECT_FLOAT_EQ(Query(SkillEffectType::ConvertAttributes, player, AttributeType::AttackMain).f, 15);
}

// ---- spreading, choice and re-arming ----

TEST_F(SkillSystemsTest, ASpreadingSkillMovesOntoTheFlightsThePlayerHit) {
  GameEntity* player = Body(true);
  GameEntity* a = Body(false);
  GameEntity* b = Body(false);
  SkillStateBase& s = AddSkill(793);
  // Gives the source a cooldown, so that the check after the first frame can see it start.
  s.resueTime = 2;
  SkillEffectData& e = Effect(s, SkillEffectType::Attributes, -20, AttributeType::Defense, ObjType::PlayerAttackEnemy);
  e.continueType = ContinueType::Time;
  e.continueData = 1;
  Condition(s, SkillConditionType::IsAttacked, ObjType::PlayerAttackEnemy, 2);
  GameEntity* skill = Create(793, player);
  EXPECT_FALSE(skill->hasSkillAttributeEffect()) << "the source holds no effect of its own";
  Conditions().StaticSkillCondition(player, a, Bullet(player));
  Conditions().StaticSkillCondition(player, b, Bullet(player));
  // A second hit on the same flight. The list below still holds that flight once, in the order of
  // the first hits.
  Conditions().StaticSkillCondition(player, a, Bullet(player));
  EXPECT_EQ(skill->playerAttackEnemy().gameEntities,
            (std::vector<int>{a->flightIndex().index, b->flightIndex().index}));
  // This frame uses up the source: it passes the skill on, is disarmed and goes into cooldown. The
  // copies on the two flights are checked after one more frame.
  Frame();
  EXPECT_FALSE(skill->isCanTrigger());
  EXPECT_TRUE(Check().IsSkillInCD(skill));
  Frame();
  for (GameEntity* hit : {a, b}) {
    const auto& onHit = Manager_Skill::Instance().GetCreatorSkills(hit);
    ASSERT_EQ(onHit.size(), 1u);
    // The mark tells a passed-on copy from a skill that the flight was given directly.
    EXPECT_TRUE(onHit[0]->isSkillAddFromOther());
    EXPECT_FLOAT_EQ(Query(SkillEffectType::Attributes, hit, AttributeType::Defense, ObjType::PlayerAttackEnemy).f, -20);
  }
}

TEST_F(SkillSystemsTest, AnEnemyThatHitsThePlayerIsRecordedForAttackPlayerEnemy) {
  GameEntity* player = Body(true);
  GameEntity* enemy = Body(false);
  SkillStateBase& s = AddSkill(794);
  Effect(s, SkillEffectType::Attributes, -5, AttributeType::Defense, ObjType::AttackPlayerEnemy);
  Condition(s, SkillConditionType::IsAttacked, ObjType::AttackPlayerEnemy, 1);
  GameEntity* skill = Create(794, player);
  // The arguments are the attacker, the flight hit and the bullet. Swapping the first two, as in
  // the call below, is what makes the enemy count.
  Conditions().StaticSkillCondition(player, enemy, Bullet(player));  // the player is not the one hit
  EXPECT_FALSE(skill->hasAttackPlayerEnemy());
  Conditions().StaticSkillCondition(enemy, player, Bullet(enemy));
  EXPECT_EQ(skill->attackPlayerEnemy().gameEntities, std::vector<int>{enemy->flightIndex().index});
}

TEST_F(SkillSystemsTest, MaxEffectPicksEffectsByTheirWeight) {
  GameEntity* player = Body(true);
  SkillStateBase& s = AddSkill(795);
  s.maxEffect = 1;
  SkillEffectData& never = Effect(s, SkillEffectType::Lucky, 1);
  never.triggerChance = 0;
  SkillEffectData& always = Effect(s, SkillEffectType::CatCoinImprove, 1);
  // With maxEffect set, triggerChance serves as a weight and may exceed 1. Weights of 0 and 5
  // leave only one possible pick, so no seed is needed.
  always.triggerChance = 5;
  GameEntity* skill = Create(795, player);
  Frame();
  // The list holds positions in EffectDatas, so 1 is the second effect.
  EXPECT_EQ(skill->skillCurrentEffect().idx, std::vector<int>{1});
  EXPECT_EQ(Query(SkillEffectType::CatCoinImprove, player).f, 1);
  EXPECT_EQ(Query(SkillEffectType::Lucky, player).f, 0);
}

TEST_F(SkillSystemsTest, ClearSkillsReArmsMaxEffectDifferentSkillsByWeight) {
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    ResetWorld();
    skills_.clear();
    // Both generators are seeded, so each pass can be repeated and a failure can be traced to its
    // seed.
    RuntimeUtilities::Random::SetSeed(seed);
    engine::Random::InitState(seed);
    GameEntity* player = Body(true);
    for (int id : {801, 802, 803}) {
      SkillStateBase& t = AddSkill(id);
      Condition(t, SkillConditionType::KillEnemy, ObjType::Player, 99);  // never armed by its own conditions
      Effect(t, SkillEffectType::Lucky, 1);
    }
    SkillStateBase& s = ShotArmed(800);
    Effect(s, SkillEffectType::CatCoinImprove, 1);
    s.maxEffect = 2;
    // Pairs of skill id and weight. Two are drawn from three, and the weight of 0 leaves 801 and
    // 802 as the only valid result for every seed. A draw that could repeat itself would sometimes
    // arm just one.
    s.clearSkills = {{801, 1}, {802, 1}, {803, 0}};
    std::vector<GameEntity*> targets = {Create(801, player), Create(802, player), Create(803, player)};
    // 803 is armed by hand beforehand. Its absence from the result shows that the frame also
    // disarms a listed skill that was not drawn.
    targets[2]->isCanTrigger(true);
    Create(800, player);
    Shoot(player);
    Frame();
    std::vector<int> armed;
    for (GameEntity* t : targets)
      if (t->isCanTrigger()) armed.push_back(t->unique().id);
    EXPECT_EQ(armed, (std::vector<int>{801, 802})) << "two different ones, never the one of weight 0";
  }
}

TEST_F(SkillSystemsTest, ClearSkillsDrawsOnlyAmongTheWeightedAndSaysSo) {
  GameEntity* player = Body(true);
  SkillStateBase& t = AddSkill(811);
  Condition(t, SkillConditionType::KillEnemy, ObjType::Player, 99);
  Effect(t, SkillEffectType::Lucky, 1);
  SkillStateBase& s = ShotArmed(810);
  Effect(s, SkillEffectType::CatCoinImprove, 1);
  // Asks for three when only one entry has a weight. The draw must take that one, report the
  // shortage and stop, instead of looking for a second and third that do not exist.
  s.maxEffect = 3;
  s.clearSkills = {{811, 4}};
  GameEntity* target = Create(811, player);
  engine::LogCapture log;
  Create(810, player);
  Shoot(player);
  Frame();
  EXPECT_TRUE(target->isCanTrigger());
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Skill 810 re-arms 3 of its clearSkills but only 1"));
  // This text is logged when a draw runs into its retry bound, as in the test below; the shortage
  // has to be noticed before that.
  EXPECT_FALSE(log.Contains("循环问题"));
}

TEST_F(SkillSystemsTest, TheUniqueDrawGivesUpAfterItsBoundAndLogs) {
  auto& props = ManagerProps::Instance();
  props._idTorate() = {{5, 1}};
  props._randomIds() = {5};
  // The manager is a singleton, so ids drawn by earlier tests have to be forgotten before the
  // first draw.
  props.ClearRandomRecord();
  EXPECT_EQ(props.RandomUniqueWeaponId(1), 5);
  // Capturing starts after the first draw, so the message can only come from the second. By then
  // the only id, 5, is already recorded; the draw gives up after its bound and still returns 5.
  engine::LogCapture log;
  EXPECT_EQ(props.RandomUniqueWeaponId(1), 5);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "循环问题 5 1"));
}

}  // namespace
}  // namespace qo_test
