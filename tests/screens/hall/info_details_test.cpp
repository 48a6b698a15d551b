// The attribute panel over the player flight: health and shield texts, the violence colours,
// the second-wingman rows, the pilot's skills by level, closing while paused and the element
// tooltips.
#include "screens/hall/info_details.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/combat/flight_fixture.h"
#include "battle/skills/weapon.h"
#include "battle/world/flight_data.h"
#include "data/config/game_const_data.h"
#include "hall_test_env.h"

namespace {

// A copy of one tooltip request. The values are copied out of the message, so they can be checked
// after the message is gone.
struct Tip {
  std::string name, desc;
  float x, y;
  int height;
};
// The handler is a plain function without an object, so it reaches the running test's list through
// this pointer. It is null whenever no test of this fixture is alive.
std::vector<Tip>* g_tips = nullptr;
// Reads five payload fields and dereferences each result directly. A sender must therefore supply
// all five with exactly these types: strings for the texts, floats for the offsets and a 32-bit
// integer for the height.
void OnTip(WinData* data) {
  if (!g_tips || !data) return;
  g_tips->push_back({*data->GetAs<std::string>("Name"), *data->GetAs<std::string>("Desc"), *data->GetAs<float>("OffsetX"),
                     *data->GetAs<float>("OffsetY"), *data->GetAs<std::int32_t>("Height")});
}

class InfoDetailsTest : public qo_test::HallFormsTestOf<qo_test::FlightTest> {
 protected:
  // The base fixture has already replaced the message manager, so the handler is registered on the
  // fresh one. Pilot 1 is tied to flight 1 here, and tests then change the pilot through the
  // stored pointer before they create a player.
  InfoDetailsTest() {
    g_tips = &tips;
    screen.SetScreenSize(1080, 1920);
    ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::INFO_DETAIL_DESC, MessageDelegate(&OnTip));
    driver = &AddDriver(1);
    AddFlight(1).driver = driver;
  }
  // Clears the pointer before the list is destroyed, so that a late message is ignored instead of
  // written into dead memory.
  ~InfoDetailsTest() override { g_tips = nullptr; }

  // A skill whose name and description are its dictionary keys.
  SkillStateBase& AddKeyedSkill(int id, bool active, float cooldown = 0) {
    SkillStateBase& skill = AddSkill(id);
    skill.realName = "[Skill." + std::to_string(id) + ".realName]";
    skill.truedesc = "[Skill." + std::to_string(id) + ".truedesc]";
    skill.isActive = active;
    skill.resueTime = cooldown;
    return skill;
  }

  // Closes the panel before opening it, so that every call displays it anew. Tests that change the
  // level or the game state in a loop rely on this to see fresh texts.
  InfoDetails* Panel() {
    ManagerWindows::Instance().CloseUIWindow(UIFormTag::UIForm_PlayerDetail);
    return Open<InfoDetails>(UIFormTag::UIForm_PlayerDetail);
  }
  // The player carrying a main weapon whose attributes add `violence` to the base 120.
  GameEntity* PlayerWithViolence(float violence) {
    GameEntity* player = MakePlayer();
    Weapon& w = RollWeapon(11);
    // The attribute is the difference from the base of 120, so the argument is the total the panel
    // should show: 100 gives -20 and 100.5 gives -19.5.
    w.mainAttributes.push_back({AttributeType::Violence, violence - 120.0f, false});
    player->ReplaceMainWeapon(&w);
    return player;
  }

  // The text sits inside its row, and it is the row that moves when the two lines trade places.
  // The height is therefore read from the parent.
  static float RowY(engine::Text* t) {
    return t->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().y;
  }

  DriverConfig* driver = nullptr;
  std::vector<Tip> tips;
};

// A living flight must not read as zero, so 0.4 health is shown as 1 while the bar keeps the true
// fraction, 0.4 / total. A missing shield reads 1 / 1 with an empty bar.
TEST_F(InfoDetailsTest, HealthBelowOneShowsOneAndAFlightWithoutShieldShowsOneOfOne) {
  GameEntity* player = MakePlayer();
  const float total = Flights().GetFlightHP(player);
  player->flightEntityData().flight->m_currentHP = 0.4f;
  player->flightEntityData().flight->m_currentShield = 0;
  InfoDetails* form = Panel();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Text(form->m_Life_SliderHealthPercText), "1 / " + std::to_string(static_cast<int>(total)));
  EXPECT_FLOAT_EQ(form->m_Life_SliderSliderImage->fillAmount(), 0.4f / total);
  EXPECT_EQ(Text(form->m_Shield_SliderShieldPercText), "1 / 1");
  EXPECT_FLOAT_EQ(form->m_Shield_SliderSliderImage->fillAmount(), 0.0f);
}

// The bar is violence / 200, so 100 fills 0.5 and 100.5 fills 0.5025. The colour depends on the
// unrounded value: 100.5 prints as 100 yet is already teal. The percent sign also lies inside the
// colour tag for red and outside it for teal.
TEST_F(InfoDetailsTest, ViolenceAtAHundredIsRedAndAboveItTeal) {
  struct Case {
    float violence;
    std::string text;
    float bar;
  };
  const std::vector<Case> cases = {{100.0f, "<color=#FF3333>100%</color>", 0.5f},
                                   {100.5f, "<color=#41F4CA>100</color>%", 0.5025f}};
  for (const Case& c : cases) {
    // Starts from an empty world, so the player of the previous case and its weapon cannot add to
    // this one.
    ResetWorld();
    PlayerWithViolence(c.violence);
    InfoDetails* form = Panel();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(form->m_ViolenceValueText), c.text) << c.violence;
    EXPECT_FLOAT_EQ(form->m_ViolenceSliderImage->fillAmount(), c.bar) << c.violence;
  }
}

// A pilot who cannot take a second weapon flies two wingmen. The secondary row then becomes the
// row of wingman 2 and swaps heights with the other, -60 against 20, so wingman 1 stands in the
// upper place. The other effect checks the usual layout.
TEST_F(InfoDetailsTest, ASecondWingmanPilotSwapsTheRows) {
  for (DriverEffect effect : {DriverEffect::CantTakeSecondWeapon, DriverEffect::MoreProbabilityProp}) {
    const bool two = effect == DriverEffect::CantTakeSecondWeapon;
    // The effect is set before the player is made, so the player and the panel both start from the
    // pilot under test.
    driver->effect = effect;
    ResetWorld();
    MakePlayer();
    InfoDetails* form = Panel();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(form->m_ViceViceWPText), two ? "[Wingman2Infos]|0" : "[SecondWeaponInfos]|0");
    EXPECT_EQ(Text(form->m_WingManWinManWPText), two ? "[Wingman1Infos]|0" : "[WingmanWeaponInfos]|0");
    EXPECT_EQ(Shown(form->m_ViceSecWingmanImage), two);
    EXPECT_EQ(Shown(form->m_ViceViceWeponImage), !two);
    EXPECT_FALSE(Shown(form->m_ViceElementImage));
    EXPECT_FALSE(Shown(form->m_WingManElementImage));
    EXPECT_FLOAT_EQ(RowY(form->m_ViceViceWPText), two ? -60.0f : 20.0f);
    EXPECT_FLOAT_EQ(RowY(form->m_WingManWinManWPText), two ? 20.0f : -60.0f);
  }
}

TEST_F(InfoDetailsTest, WithoutAMainWeaponTheMainLineShowsTheFlightsOwnGun) {
  BulletConfig& bullet = AddBullet(7);
  bullet.bulletHorizonNum = 3;
  bullet.bulletVerticalNum = 1;
  bullet.maxDamageTime = 1;
  // The config manager hands out a const flight. The cast lets the test give that same shared
  // object a gun, which must happen before the player is created from it.
  FlightConfig& cfg = const_cast<FlightConfig&>(*Manager_Config_Flight::Instance().GetFlight(1));
  cfg.damage = 40;
  cfg.flightFlies.front().shots.push_back({});
  cfg.flightFlies.front().shots.back().shotRate = 2;
  cfg.flightFlies.front().shots.back().bulletDB = &bullet;
  MakePlayer();
  InfoDetails* form = Panel();
  ASSERT_NE(form, nullptr);
  // 40 per bullet, 2 shots of 3 bullets: the same figure as the warehouse's attack panel.
  EXPECT_EQ(Text(form->m_MainMainWPText), "[MainWeaponInfos]|240");
  EXPECT_FALSE(Shown(form->m_MainElementImage));
}

// Checks both sides of the unlock level and then the top level: 4 is locked, 5 shows the first
// skill, and 10, the pilot's maxLevel, replaces it with the promoted one.
TEST_F(InfoDetailsTest, TheActiveSkillUnlocksAtFiveAndPromotesAtTheTopLevel) {
  SkillStateBase& unlock = AddKeyedSkill(101, true, 10);
  SkillStateBase& promote = AddKeyedSkill(102, true, 8);
  driver->unLockSkill = &unlock;
  driver->promoteSkill = &promote;
  driver->maxLevel = 10;
  MakePlayer();
  // The cooldown is scaled first and the extra second added after: 10 * 1.5 + 1 = 16 and 8 * 1.5 +
  // 1 = 13. Adding first would give 16.5 for the first skill.
  Data().cdExtra = 1;
  Data().cdRatio = 0.5f;
  struct Case {
    int level;
    std::string name, desc;
  };
  // Names and descriptions are dictionary keys; the cooldown fills the description.
  const std::vector<Case> cases = {{4, "[UnLock]", "[UpgradeDriver]"},
                                   {5, "[Skill.101.realName]", "[Skill.101.truedesc]|16"},
                                   {10, "[Skill.102.realName]", "[Skill.102.truedesc]|13"}};
  for (const Case& c : cases) {
    // The level is stored under the pilot's id, 1 here. The panel is reopened after each change to
    // pick it up.
    Save().Drivers()[1] = c.level;
    InfoDetails* form = Panel();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(form->m_ActivenameText), c.name) << c.level;
    EXPECT_EQ(Text(form->m_ActiveDescText), c.desc) << c.level;
    // White marks an unlocked description. The comparison yields a bool, so the locked case also
    // fails if its text turns white.
    EXPECT_EQ(screen.ColorOf(form->m_ActiveDescText) == engine::Color::white(), c.level >= 5) << c.level;
  }
  // No passive skill: the locked texts.
  EXPECT_EQ(Text(Panel()->m_PassivenameText), "[UnLock]");
}

TEST_F(InfoDetailsTest, SkillNamesAndDescriptionsComeFromTheDictionary) {
  SkillStateBase& active = AddKeyedSkill(101, true, 10);
  SkillStateBase& passive = AddKeyedSkill(103, false);
  driver->unLockSkill = &active;
  driver->maxLevel = 10;
  driver->passiveSkill.push_back(&passive);
  // Echo mode would return each key with its arguments, which could hide a missing lookup. With it
  // off, the entries added below must really be found and their placeholder filled.
  loc->SetEchoKeys(false);
  for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
           {"[Skill.101.realName]", "Burst"}, {"[Skill.101.truedesc]", "every {0}s"},
           {"[Skill.103.realName]", "Steady Hands"}, {"[Skill.103.truedesc]", "Calm"},
           {"[PassitiveSkill]", " (passive)"}})
    loc->AddRawString(k, v);
  // Level 5 unlocks the active skill, and it is enough for the passive one to show as well.
  Save().Drivers()[1] = 5;
  MakePlayer();
  InfoDetails* form = Panel();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Text(form->m_ActivenameText), "Burst");
  EXPECT_EQ(Text(form->m_ActiveDescText), "every 10s");
  // The passive name is put together from two entries, the skill's own name and a suffix that
  // carries its own leading space.
  EXPECT_EQ(Text(form->m_PassivenameText), "Steady Hands (passive)");
  EXPECT_EQ(Text(form->m_PassiveDescText), "Calm");
}

// The panel can be opened during a pause or before the start. Closing it must bring the mask back
// in the first case, and must not put one up in the second.
TEST_F(InfoDetailsTest, ClosingWhilePausedBringsThePauseMaskBack) {
  MakePlayer();
  for (GameStateType state : {GameStateType::GamePause, GameStateType::GameReady}) {
    Data().state = state;
    // The counts grow for the whole test, so they are cleared for each state. Otherwise the
    // message from the paused case would be counted again in the ready case.
    sent.clear();
    InfoDetails* form = Panel();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(screen.Click(form->m_CloseBtnButton));
    screen.Frames(1);
    EXPECT_EQ(Sent(UIMessageTag::RETURN_MASK), state == GameStateType::GamePause ? 1 : 0);
    EXPECT_FALSE(screen.Active(form->gameObject()));
  }
}

TEST_F(InfoDetailsTest, EachElementButtonOpensItsTooltipWithItsOffsets) {
  // The descriptions are indexed in the order of the buttons below: up and then tolerance, for
  // fire, ice and thunder. The text "d3" therefore belongs to the ice tolerance button.
  GameConstData::Instance().descs = {"d0", "d1", "d2", "d3", "d4", "d5"};
  GameConstData::Instance().AttributeTypeString[AttributeType::IceFree] = "ice free";
  MakePlayer();
  InfoDetails* form = Panel();
  ASSERT_NE(form, nullptr);
  engine::Button* buttons[] = {form->m_ElementFireUpButton,     form->m_ElementFireToleranceButton,
                               form->m_ElementIceUpButton,      form->m_ElementIceToleranceButton,
                               form->m_ElementThunderUpButton,  form->m_ElementThunderToleranceButton};
  const float xs[] = {-130, 260, 130, 260, 0, 260};
  for (int i = 0; i < 6; ++i) {
    tips.clear();
    // The tooltip closes itself as a Tip does: by hiding its object.
    if (UIFormBase* tip = ManagerWindows::Instance().GetForm(UIFormTag::UIForm_PropDetail)) tip->gameObject()->SetActive(false);
    EXPECT_TRUE(screen.Click(buttons[i])) << i;
    screen.Frames(3);
    // The size is asserted first, because the checks below index the first entry. It also shows
    // that one click sends one request.
    ASSERT_EQ(tips.size(), 1u) << i;
    EXPECT_EQ(tips[0].desc, "d" + std::to_string(i));
    EXPECT_FLOAT_EQ(tips[0].x, xs[i]);
    EXPECT_FLOAT_EQ(tips[0].y, -50);
    EXPECT_EQ(tips[0].height, 300);
    // The test registers a name for a single attribute, IceFree, which belongs to the fourth
    // button, so the name is compared for that index alone.
    if (i == 3) EXPECT_EQ(tips[0].name, "ice free");
  }
}

}  // namespace
