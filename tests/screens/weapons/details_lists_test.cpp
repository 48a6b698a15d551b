// The detail window's info lists: slot attacks on attack-type lines, flank arrows, the shot rate,
// the secondary attributes with their element pairs, and the skill tips.
#include "screens/weapons/details_lists.h"

#include <gtest/gtest.h>

#include "data/config/game_const_data.h"
#include "screens/weapons/details.h"
#include "weapon_bag_fixture.h"

namespace qo_test {
namespace {

using AT = AttributeType;

// Fixture that opens the detail window, feeds it one weapon by message and reads the resulting
// lines back from the dynamic lists. The expected texts come from the same name table the fixture
// reads, so they follow changes to the attribute names.
class DetailsListsTest : public WeaponBagTest {
 protected:
  // Sends the weapon as an unequipped, non-shop item with its button shown. The call can be
  // repeated inside one test; the lists are read only after the three frames below.
  Details* Show(Weapon* w) {
    Details* form = Open<Details>(UIFormTag::UIForm_WeaponDetail);
    ManagerUIMessages::Instance().SendMessage_WeaponDetail(w, true, false, 530, false, -270, false);
    screen.Frames(3);
    return form;
  }
  // The shown lines of a list: (label, value) of main lines, label of others.
  static std::vector<engine::Transform*> Lines(UIFormGroupDynamicContent* list) {
    // A list can hold inactive items as well, so they are filtered out here. Sizes and indexes in
    // the tests therefore count visible lines only.
    std::vector<engine::Transform*> out;
    for (engine::Transform* t : list->items())
      if (t->gameObject()->activeSelf()) out.push_back(t);
    return out;
  }
  // The label is the text on the line's own object; the number sits in a child called "Num", which
  // the tests read separately.
  static std::string Label(engine::Transform* line) { return line->gameObject()->GetComponent<engine::Text>()->text(); }
  static std::string Name(AT type) { return GameConstData::Instance().AttributeTypeString[type]; }
};

TEST_F(DetailsListsTest, AttackTypeLinesShowTheSlotAttackInTheChosenPaneOnly) {
  MakePlayer();
  Weapon* equipped = Make(11, WeaponType::MainWeapon);
  equipped->mainAttributes = {Attr(AT::AttackMain, 3)};
  Equip(equipped);
  AddWeapon(12, WeaponType::MainWeapon);
  // The fire value 5.6 must not appear in the chosen pane: both the attack line and the fire line
  // are expected to show the attack of the whole slot.
  Weapon* w = Roll(12, 0, 0, {Attr(AT::AttackMain, 10.7f), Attr(AT::FireElementMain, 5.6f)});
  Details* form = Show(w);
  // The expected number comes from GetAttack, floored, and not from a literal, so this test pins
  // which value is shown and leaves the attack formula to the helper.
  const std::string attack =
      std::to_string(static_cast<int>(std::floor(Manager_UIHelper::Instance().GetAttack(w, WeaponType::MainWeapon))));
  auto chosen = Lines(form->m_ChooseMainInfo_ChooseDetailsGroupDynamicContentChooseMainInfo_Choose);
  ASSERT_EQ(chosen.size(), 2u);  // no shots: no shot-rate line
  EXPECT_EQ(Label(chosen[0]), "\u3000[BulletDamage]");
  EXPECT_EQ(TextAt(chosen[0]->gameObject()->GetComponent<engine::Text>(), "Num"), attack);
  EXPECT_EQ(Label(chosen[1]), "\u3000" + Name(AT::FireElementMain));
  EXPECT_EQ(TextAt(chosen[1]->gameObject()->GetComponent<engine::Text>(), "Num"), attack);
  // Only the elemental line carries the element icon; the plain bullet damage line must keep it
  // hidden.
  EXPECT_TRUE(ChildOf(chosen[1]->gameObject()->GetComponent<engine::Text>(), "Element")->activeSelf());
  EXPECT_FALSE(ChildOf(chosen[0]->gameObject()->GetComponent<engine::Text>(), "Element")->activeSelf());

  // The equipped weapon opened from its slot compares nothing; shown as the chosen weapon of
  // a compare, its own fire value is plain.
  Weapon* fire = Roll(12, 0, 0, {Attr(AT::FireElementMain, 5.6f)});
  Equip(fire);
  form = Show(w);
  auto now = Lines(form->m_NowMainInfo_NowDetailsGroupDynamicContentNowMainInfo_Now);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(TextAt(now[0]->gameObject()->GetComponent<engine::Text>(), "Num"), "5");
}

TEST_F(DetailsListsTest, NegativeValuesAreFlooredInRedAndFlankArrowsCompare) {
  MakePlayer();
  Weapon* equipped = Make(21, WeaponType::Flank);
  equipped->mainAttributes = {Attr(AT::Defense, 7)};
  Equip(equipped);
  AddWeapon(22, WeaponType::Flank);
  // The three attributes cover a lower value, one the equipped flank lacks, and a negative one
  // that keeps its fraction.
  Weapon* w = Roll(22, 0, 0, {Attr(AT::Defense, 5), Attr(AT::Dodage, 3), Attr(AT::ShieldResume, -2.5f)});
  Details* form = Show(w);
  auto lines = Lines(form->m_ChooseMainInfo_ChooseDetailsGroupDynamicContentChooseMainInfo_Choose);
  ASSERT_EQ(lines.size(), 3u);
  // Returns (Up, Down) for a line. It captures lines by reference, so it reads whatever list that
  // variable holds when called.
  auto arrows = [&](int i) {
    auto* t = lines[i]->gameObject()->GetComponent<engine::Text>();
    return std::pair{ChildOf(t, "Up")->activeSelf(), ChildOf(t, "Down")->activeSelf()};
  };
  EXPECT_EQ(arrows(0), (std::pair{false, true}));  // 5 against 7
  EXPECT_EQ(arrows(1), (std::pair{true, false}));  // missing on the equipped flank
  auto* num = ChildOf(lines[2]->gameObject()->GetComponent<engine::Text>(), "Num");
  EXPECT_EQ(screen.TextOf(num), "-2.5");  // shield resume keeps two decimals
  EXPECT_EQ(screen.ColorOf(num), Manager_UIHelper::Instance().deepRed);

  AddWeapon(23, WeaponType::Engine);
  // Defense has no decimals, and -2.5 has to become -3: flooring goes away from zero here, where a
  // plain cast to int would give -2.
  Weapon* engine = Roll(23, 0, 0, {Attr(AT::Defense, -2.5f)});
  form = Show(engine);
  lines = Lines(form->m_ChooseMainInfo_ChooseDetailsGroupDynamicContentChooseMainInfo_Choose);
  ASSERT_EQ(lines.size(), 1u);
  num = ChildOf(lines[0]->gameObject()->GetComponent<engine::Text>(), "Num");
  EXPECT_EQ(screen.TextOf(num), "-3");
  EXPECT_EQ(screen.ColorOf(num), Manager_UIHelper::Instance().deepRed);
}

// Checks the rate text directly on configs first, then once through the window.
TEST_F(DetailsListsTest, TheShotRateLine) {
  // The shots below store pointers to these configs, so the references AddBullet returns must stay
  // valid while further bullets are added.
  BulletConfig& one = AddBullet(100);
  one.isOneBullet = true;
  BulletConfig& three = AddBullet(101);
  three.bulletVerticalNum = 3;
  BulletConfig& nine = AddBullet(109);
  nine.bulletVerticalNum = 2;
  nine.bulletHorizonNum = 2;
  auto shot = [](float rate, const BulletConfig* b) {
    FlightShot s;
    s.shotRate = rate;
    s.bulletDB = b;
    return s;
  };
  struct Case {
    WeaponType type;
    std::vector<FlightShot> shots;
    std::string rate;
  };
  // A one-bullet shot shows the infinity sign. For a wingman 2 shots of 3 bullets make 6, and the
  // expected 12.0 is twice that; a second weapon gets 1.5 * 3 = 4.5 with no doubling. Adding the
  // second shot, 5 times 2 by 2 bullets, changes neither text. A flank gets an empty text.
  const Case cases[] = {
      {WeaponType::MainWeapon, {shot(2, &one)}, "<size=70>\u221E</size>"},
      {WeaponType::Wingman, {shot(2, &three)}, "12.0"},
      {WeaponType::Wingman, {shot(2, &three), shot(5, &nine)}, "12.0"},
      {WeaponType::SecondWeapon, {shot(1.5f, &three), shot(5, &nine)}, "4.5"},
      {WeaponType::Flank, {shot(2, &three)}, ""},
  };
  // The ids run from 31 in table order. The window check after the loop uses 32, the plain wingman
  // row, so reordering the cases changes what it shows.
  int id = 30;
  for (const Case& c : cases) {
    WeaponConfig& cfg = AddWeapon(++id, c.type);
    cfg.shots = c.shots;
    EXPECT_EQ(details_lists::ShotRateText(cfg), c.rate) << id;
  }
  MakePlayer();
  // The weapon is rolled without attributes, which leaves the shot rate as the only line.
  Details* form = Show(Roll(32));
  auto lines = Lines(form->m_ChooseMainInfo_ChooseDetailsGroupDynamicContentChooseMainInfo_Choose);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Label(lines[0]), "[WeaponShots]");
  EXPECT_EQ(TextAt(lines[0]->gameObject()->GetComponent<engine::Text>(), "Num"), "12.0");
}

TEST_F(DetailsListsTest, ElementPairsPutTheAddKindFirst) {
  MakePlayer();
  const std::string add = Name(AT::IceAdd), free = Name(AT::IceFree);
  struct Case {
    std::vector<AttributeDetails> seconds;
    std::vector<std::string> order;
  };
  // Both input orders of a pair must end with the add kind first, and a lone free kind is still
  // shown. In the last row the plain Defense line moves ahead of both element lines, although it
  // was given between them.
  const Case cases[] = {
      {{Attr(AT::IceFree, 3), Attr(AT::IceAdd, 2)}, {add, free}},
      {{Attr(AT::IceAdd, 2), Attr(AT::IceFree, 3)}, {add, free}},
      {{Attr(AT::IceFree, 3)}, {free}},
      {{Attr(AT::FireFree, 1), Attr(AT::Defense, 2), Attr(AT::IceFree, 3)}, {Name(AT::Defense), Name(AT::FireFree), free}},
  };
  AddWeapon(40, WeaponType::MainWeapon);
  for (const Case& c : cases) {
    Details* form = Show(Roll(40, 0, 0, {}, c.seconds));
    auto lines = Lines(form->m_Infos_ChooseSecondInfoDetailsGroupDynamicContentInfos_ChooseSecondInfo);
    // Has to be an ASSERT: the loop below indexes the expected order with the line count.
    ASSERT_EQ(lines.size(), c.order.size());
    // rfind with position 0 matches at the start only, so this is a prefix test: name, then the
    // full-width colon. The value behind it is left open.
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(Label(lines[i]).rfind(c.order[i] + "\uFF1A", 0), 0u) << Label(lines[i]);
  }
  // Zero takes the red branch with a minus sign. On the positive side 2.7 loses its fraction and
  // shows as +2 in yellow.
  EXPECT_EQ(details_lists::SecondLine(Attr(AT::Defense, 0), false), Name(AT::Defense) + "\uFF1A<color=#FF3333>- 0</color>");
  EXPECT_EQ(details_lists::SecondLine(Attr(AT::Defense, 2.7f), false), Name(AT::Defense) + "\uFF1A<color=#FFCC00>+2</color>");
}

TEST_F(DetailsListsTest, SkillTipsOfTheChosenPane) {
  BulletConfig& state = AddBullet(201);
  state.bulletVerticalNum = 3;
  BulletConfig& shotBullet = AddBullet(200);
  // The state bullet hangs below the shot bullet, so a tip that needs its count has to go through
  // the shot's bullet config to reach it.
  shotBullet.stateCfgs.emplace_back().stateConfig = &state;
  shotBullet.hitCountLimit = 0;
  shotBullet.maxDamageTime = 4;
  shotBullet.maxLife = 2.5f;
  FlightShot s;
  s.bulletDB = &shotBullet;
  struct Case {
    int weapon, skill;
    std::string tip;
  };
  // Weapons 10 and 11 get the same shots, yet skill 59 yields 18 for one and 3 for the other, so
  // the tip depends on the weapon id too. Skill 86 turns a hit limit of 0 into infinity, 88 prints
  // the damage time 4 and the life 2.5, and 90 falls back to name and description.
  const Case cases[] = {
      {10, 59, "[SkillDesc59]|[S]|18"},
      {11, 59, "[SkillDesc59]|[S]|3"},
      {11, 86, "[SkillDesc86]|[S]|[Infinity]"},
      {11, 88, "[SkillDesc88]|[S]|4|2.5"},
      {11, 90, "[S] [D]"},
  };
  for (const Case& c : cases) {
    WeaponConfig& cfg = AddWeapon(c.weapon, WeaponType::MainWeapon);
    cfg.shots = {s};
    SkillStateBase& skill = AddSkill(c.skill, "[S]", "[D]");
    EXPECT_EQ(details_lists::ChosenSkillTip(cfg, skill), c.tip) << c.weapon << " " << c.skill;
  }
  // The shot stored in the weapon's config points at this bullet, so the new limit is seen without
  // setting the shots again.
  shotBullet.hitCountLimit = 5;
  EXPECT_EQ(details_lists::ChosenSkillTip(*Manager_Config_Weapon::Instance().GetWeapon(11), AddSkill(86, "[S]", "[D]")),
            "[SkillDesc86]|[S]|5");
}

}  // namespace
}  // namespace qo_test
