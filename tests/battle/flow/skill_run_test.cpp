// The demo pilot's conditioned skills in a seeded autopilot run over the battle world.
#include <string>

#include "battle/flow/autopilot.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_condition.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/skill_pool.h"
#include "data/config/assets_config_source.h"
#include "data/config/config_test_env.h"
#include "data/config/manager_config_skill.h"
#include "flow_fixture.h"
#include "framework/core/runtime_utilities.h"

namespace flow_test {
namespace {

// Loads two passive skills from the content, gives them to a player of 1000 HP and lets a seeded
// autopilot fly the run. One test sets the health by hand and follows how the skills arm, act and
// cool down; the other flies the same seed twice and compares the runs frame by frame. LoadSkills
// has to succeed before Start, which creates the skill entities from the loaded data. The skill
// managers are singletons, so they are reset around each test.
constexpr int kSecondWind = 104;   // HP at most 40 %: heals 10 %
constexpr int kBattleFocus = 105;  // HP at least 50 %: main attack + 2 % of current HP

class SkillRunTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    ResetSkills();
  }
  // The world is taken down while the skill managers still exist, and only then are they and the
  // loaded configs reset.
  void TearDown() override {
    FlowTest::TearDown();
    ResetSkills();
    ResetConfigState();
  }
  static void ResetSkills() {
    Manager_SkillEffect::ResetInstance();
    Manager_Skill::ResetInstance();
    Manager_SkillCreator::ResetInstance();
    Manager_SkillCheck::ResetInstance();
    Manager_SkillCondition::ResetInstance();
    ManagerProps::ResetInstance();
    SkillPool::ResetInstance();
  }
  // Loads the demo skills by id from the content.
  bool LoadSkills(std::initializer_list<int> ids) {
    ConfigAssets::Instance().SetSource(std::make_shared<AssetsConfigSource>());
    ConfigAssets::Instance().SetDevelopment(true);
    for (int id : ids) Manager_Config_Skill::Instance().LoadSkill(id);
    // Loading finishes over later frames, so the loop steps the world until each id has its data.
    // After 300 frames it gives up and returns false, which the tests turn into a stop.
    for (int i = 0; i < 300; ++i) {
      bool all = true;
      for (int id : ids) all = all && Manager_Config_Skill::Instance().GetSkillBase(id) != nullptr;
      if (all) return true;
      Frame();
    }
    return false;
  }
  // The seeded run: a player of 1000 HP carrying the pilot's two passives, flown by the
  // autopilot from GameReady.
  struct Run {
    GameEntity* player = nullptr;
    FlightData* flight = nullptr;
    GameEntity* secondWind = nullptr;
    GameEntity* battleFocus = nullptr;
  };
  Run Start(std::int32_t seed) {
    Run r;
    // The shared generator is seeded before the player and skills are made, and the autopilot gets
    // the same seed of its own below. Both are needed for a run that repeats.
    RuntimeUtilities::Random::SetSeed(seed);
    r.flight = MakePlayer({0, -7, 0});
    r.player = GameEntityHelper::Instance().MySelf();
    r.player->AddFlightIndex(0);
    r.flight->SetTotalHP(1000);
    r.flight->SetCurrentHP(1000, r.player);
    r.secondWind = Manager_SkillCreator::Instance().CreateSkillEntity(kSecondWind, r.player, false, false, false, 0);
    r.battleFocus = Manager_SkillCreator::Instance().CreateSkillEntity(kBattleFocus, r.player, false, false, false, 0);
    data_->leftBound = -6;
    data_->rightBound = 6;
    data_->bottomBound = -10.67f;
    data_->upBound = 10.67f;
    SetState(GameStateType::GameReady);
    manager_->gameObject()->AddComponent<Autopilot>()->SetSeed(seed);
    return r;
  }
  static float AttackFromFocus(GameEntity* player) {
    // GetSkillData writes its results into the two references. Only the first is used, and at 1000
    // HP it is 20.
    float f = 0, r = 0;
    Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::ConvertAttributes, player, f, r,
                                                 AttributeType::AttackMain, ObjType::Player);
    return f;
  }
};

TEST_F(SkillRunTest, ThePilotsSkillsArmAndActInASeededRun) {
  ASSERT_TRUE(LoadSkills({kSecondWind, kBattleFocus}));
  Run run = Start(3);
  ASSERT_NE(run.secondWind, nullptr);
  ASSERT_NE(run.battleFocus, nullptr);
  Frames(120);
  ASSERT_EQ(data_->state, GameStateType::GameStart) << "the autopilot started play";

  EXPECT_TRUE(run.battleFocus->isCanTrigger()) << "full HP holds Battle Focus's condition";
  EXPECT_FLOAT_EQ(AttackFromFocus(run.player), 1000 * 0.02f);
  EXPECT_FALSE(run.secondWind->isCanTrigger()) << "Second Wind waits for low HP";

  // 300 of 1000 is under Second Wind's 40 % limit, and the heal of 100 brings 400. That is below
  // the 50 % Battle Focus asks for, yet its bonus is still expected, now as 400 * 0.02 = 8.
  run.flight->SetCurrentHP(300, run.player);  // 30 %
  Frames(2);
  EXPECT_EQ(run.flight->m_currentHP, 400) << "Second Wind healed 10 % of the total";
  EXPECT_FLOAT_EQ(AttackFromFocus(run.player), 400 * 0.02f) << "the conversion follows the current HP";
  Frames(60);
  EXPECT_FALSE(run.secondWind->isCanTrigger()) << "one heal per arming, then its cooldown";
  EXPECT_TRUE(Manager_SkillCheck::Instance().IsSkillInCD(run.secondWind));
  EXPECT_EQ(run.flight->m_currentHP, 400);
  // 400 is exactly 40 %, which still meets the condition, so a second heal follows the cooldown.
  // It lifts the health to 500, above the limit, and the healing ends there.
  Frames(8 * 60);
  EXPECT_EQ(run.flight->m_currentHP, 500) << "armed again after the 8 s cooldown while HP stays low";
}

TEST_F(SkillRunTest, OneSeedOneRun) {
  ASSERT_TRUE(LoadSkills({kSecondWind, kBattleFocus}));
  auto fly = [this](std::int32_t seed) {
    Run run = Start(seed);
    std::string trace;
    for (int i = 0; i < 600; ++i) {
      // The drop to 25 % brings Second Wind into the compared run, so its healing has to repeat as
      // well.
      if (i == 200) run.flight->SetCurrentHP(250, run.player);
      Frame();
      trace += std::to_string(run.flight->m_currentHP) + "/" + std::to_string(AttackFromFocus(run.player)) + "/" +
               std::to_string(run.flight->m_position.x) + ";";
    }
    return trace;
  };
  const std::string first = fly(5);
  // The second flight needs a new world, and the skills must be loaded again because TearDown
  // resets the configs. The framework's own TearDown later closes this second SetUp.
  TearDown();
  SetUp();
  ASSERT_TRUE(LoadSkills({kSecondWind, kBattleFocus}));
  EXPECT_EQ(fly(5), first);
}

}  // namespace
}  // namespace flow_test
