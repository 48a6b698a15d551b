// The in-run extra award opened by tag at a map switch with a prepared run: taking puts the
// prop's skills on the player or raises the revives to 4/4, declining gives nothing, both hand
// the map switch back with its dash flag and end the run's offer; with nothing to offer the
// form declines itself at once.
#include "screens/collection/extra_award.h"

#include <gtest/gtest.h>

#include <deque>

#include "award_test_env.h"
#include "battle/skills/manager_skill.h"
#include "battle/world/entity_record_pools.h"
#include "battle/world/flight_data.h"
#include "data/config/manager_config_prop.h"
#include "data/config/manager_config_skill.h"
#include "data/config/prop_config.h"
#include "data/config/skill_config.h"

namespace {

// Runs the extra award form against a real player entity and checks the player's skills and
// revives, the SWITCH_MAP2 message and the run's hasExtraAward flag. The constructor prepares
// player and run, Offer builds a drop table and hands it to ManagerProps, and OpenOffer opens the
// form with a callback that passes the dash flag. Offer has to come before OpenOffer, since the
// form has picked its reward by the time it is open.
class ExtraAwardTest : public qo_test::AwardFormsTest {
 protected:
  ExtraAwardTest() {
    skill.uniqueId = 301;
    skill.affectInvoke = true;
    SkillEffectData& e = skill.EffectDatas.emplace_back();
    e.effectType = SkillEffectType::Lucky;
    e.minData = e.maxData = 1;
    Manager_Config_Skill::Instance().SkillBase[301] = &skill;
    player = Game().CreateEntity();
    FlightData* f = FlightEntityHelper::Instance().GetOneFlight();
    player->AddFlightEntityData(f);
    player->AddFlightIndex(1);
    player->isIsMyself(true);
    // One revive out of three differs from the 4/4 of the revive prop, so both a change and the
    // lack of one can be seen.
    player->AddResurgence(1, 3);
    Data().hasExtraAward = true;
    Data().mode = GameModeType::GameNormal;
  }

  // The start props on offer.
  void Offer(std::vector<std::pair<int, bool>> props) {
    for (auto [id, withSkill] : props) {
      // A deque keeps its elements in place when it grows at the end, so the pointers stored in
      // Props and in the drop table stay valid.
      PropConfig& p = configs.emplace_back();
      p.uniqueId = id;
      p.propType = PropTypeOrder::InStart;
      p.dropWeight = 10;
      p.desc = "prop" + std::to_string(id);
      if (withSkill) p.skills = {&skill};
      Manager_Config_Prop::Instance().Props[id] = &p;
      drops.drops.push_back(&p);
    }
    ManagerProps::Instance().init(drops);
  }
  ExtraAward* OpenOffer(bool spurt) {
    return Open<ExtraAward>(UIFormTag::UIForm_ExtraAward, UIFormShowMode::StackHideLast,
                            [spurt] { ManagerUIMessages::Instance().SendMessage_FromSpurt(spurt); });
  }
  size_t Skills() { return Manager_Skill::Instance().GetCreatorSkills(player).size(); }

  SkillStateBase skill;
  std::deque<PropConfig> configs;
  PropDropConfig drops;
  GameEntity* player = nullptr;
};

TEST_F(ExtraAwardTest, TakingAPropWithSkillsGivesOnlyItsSkillsAndHandsTheSwitchBack) {
  Offer({{10, true}});
  ExtraAward* form = OpenOffer(true);
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->rewardCfg, nullptr);
  // The description is not in the dictionary, so the label shows the key behind the prefix for
  // missing texts.
  EXPECT_EQ(form->m_BGeffectText->text(), "<NoKey>prop10");
  EXPECT_EQ(form->m_BGtipsText->text(), "ads 3");
  ASSERT_TRUE(screen.Click(form->m_BGwatchButton));
  EXPECT_EQ(Skills(), 1u);
  EXPECT_EQ(player->resurgence().count, 1) << "the skills only, even for prop 10";
  ASSERT_EQ(Of(UIMessageTag::SWITCH_MAP2).size(), 1u);
  EXPECT_TRUE(Of(UIMessageTag::SWITCH_MAP2)[0].flag);
  EXPECT_FALSE(Data().hasExtraAward);
  EXPECT_FALSE(Visible(form));
}

TEST_F(ExtraAwardTest, TheReviveGivesFourOfFourAndOtherPropsWithoutSkillsGiveNothing) {
  struct Case {
    int id;
    int count, limit;
  };
  // Prop 10 without skills raises the revives from 1/3 to 4/4; prop 7 leaves them at 1/3.
  for (const Case& c : {Case{10, 4, 4}, Case{7, 1, 3}}) {
    SCOPED_TRACE(c.id);
    // The drop table and Props point into configs, so the three are emptied together before Offer
    // fills them again.
    configs.clear();
    drops.drops.clear();
    Manager_Config_Prop::Instance().Props.clear();
    // The pass before may have left 4/4 and has ended the offer, so the revives and the flag are
    // set back.
    player->ReplaceResurgence(1, 3);
    Data().hasExtraAward = true;
    Offer({{c.id, false}});
    ExtraAward* form = OpenOffer(false);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->rewardCfg, nullptr);
    form->Reward();
    EXPECT_EQ(player->resurgence().count, c.count);
    EXPECT_EQ(player->resurgence().limit, c.limit);
    EXPECT_EQ(Skills(), 0u);
    EXPECT_FALSE(Data().hasExtraAward);
    // Messages pile up over the passes, so the newest one is read.
    EXPECT_FALSE(Of(UIMessageTag::SWITCH_MAP2).back().flag);
  }
}

TEST_F(ExtraAwardTest, DecliningGivesNothingAndEndsTheOffer) {
  Offer({{5, true}});
  ExtraAward* form = OpenOffer(true);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(screen.Click(form->m_BGnoButton));
  EXPECT_EQ(Skills(), 0u);
  EXPECT_FALSE(Data().hasExtraAward);
  ASSERT_EQ(Of(UIMessageTag::SWITCH_MAP2).size(), 1u);
  EXPECT_TRUE(Of(UIMessageTag::SWITCH_MAP2)[0].flag);
  // Calls the method directly because the form is already closed; the repeat must neither add a
  // skill nor send a second map switch.
  form->Reward();  // a late tap after the choice
  EXPECT_EQ(Skills(), 0u);
  EXPECT_EQ(Of(UIMessageTag::SWITCH_MAP2).size(), 1u);
}

TEST_F(ExtraAwardTest, WithNothingToOfferTheFormDeclinesAtOnce) {
  // An empty table leaves the form without a reward. It declines while it opens, so the message is
  // already recorded when OpenOffer returns.
  Offer({});
  ExtraAward* form = OpenOffer(true);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->rewardCfg, nullptr);
  ASSERT_EQ(Of(UIMessageTag::SWITCH_MAP2).size(), 1u);
  EXPECT_TRUE(Of(UIMessageTag::SWITCH_MAP2)[0].flag) << "the dash flag of the switch";
  EXPECT_FALSE(Data().hasExtraAward);
  EXPECT_FALSE(Visible(form));
}

}  // namespace
