// The collection codex: the weapon one-click claim and the page claim by level, the weapons red
// dot, the lists packed with collected weapons, the area buttons, the area one-click claim by
// the kill table and its top level, and the monster page's texts and claim.
#include "screens/collection/illustrated.h"

#include <gtest/gtest.h>

#include <map>

#include "award_test_env.h"
#include "battle/flow/game_manager.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_skill.h"
#include "data/config/skill_config.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/weapon_config.h"
#include "screens/collection/award_forms_common.h"

namespace {

using award_forms::Save;

// Exercises the codex from saved progress to paid claims, using four weapons and three monsters
// built by the constructor. The config managers and indexes hold pointers into the fixture's maps,
// while a test writes copies, meetings and kills to the save record and then opens the form with
// Codex. Detail messages lead on to the page of one weapon, area or monster. A claim raises the
// saved level, adds cat food and sends an award popup message, and the tests compare all three
// with the texts, buttons and red dots.
class CodexTest : public qo_test::AwardFormsTest {
 protected:
  CodexTest() {
    RegisterCodexForms();
    // Starting from zero lets the tests read the balance as the sum of the claims.
    Save().CatFood(0);
    // Formats read as "key|argument".
    for (const char* k : {"[Gets]", "[Meets]", "[Destroies]", "[DestroyTimes]", "[DefeatTimes]", "[AchieveValue]"})
      loc->AddRawString(k, std::string(k) + "|{0}");
    Words({"[UnLock1]", "[UnLock2]", "[UnLock3]", "[UnLock4]", "[AchieveGetAll]",
           "[Acheive1]", "[Acheive2]", "[Acheive3]"});
    auto weapon = [this](std::int32_t id, WeaponType type) {
      WeaponConfig& w = weapons[id];
      w.uniqueId = id;
      w.weaponType = type;
      w.nickName = "W" + std::to_string(id);
      Manager_Config_Weapon::Instance().Weapons[id] = &w;
      Words({w.nickName.c_str()});
    };
    // The comma joins both steps for each id, so 1, 2 and 3 are created and listed as main
    // weapons. With engine 41 that makes the total of four shown as "2 / 4" later.
    for (std::int32_t id : {1, 2, 3}) weapon(id, WeaponType::MainWeapon), windex.allMains.push_back({id});
    weapon(41, WeaponType::Engine);
    windex.allEngines.push_back({41});
    Manager_Config_Weapon::Instance().SetWeaponillustrated(&windex);
    // The number of description lines sets the top level: a monster with two lines ends at level
    // 3, one with three lines at level 4.
    auto monster = [this](std::int32_t id, EnemyType et, AreaType area, int lines) {
      FlightConfig& f = flights[id];
      f.uniqueId = id;
      f.et = et;
      f.areaType = area;
      f.isIllustrated = true;
      f.realName = "M" + std::to_string(id);
      for (int i = 0; i < lines; ++i) f.desc.push_back("d" + std::to_string(id) + "_" + std::to_string(i));
      Words({f.realName.c_str()});
      for (const auto& d : f.desc) Words({d.c_str()});
      (et == EnemyType::Boss ? findex.allBoss : et == EnemyType::Elite ? findex.allElites : findex.allTrashes).push_back(&f);
      (lines == 2 ? findex.twoDesc : findex.threeDesc).push_back(id);
      // A level entry of 0 means listed but not yet unlocked; the tests raise it by claiming.
      Save().MonsterIllAwardTimes().set(id, 0);
      Save().KillRecord().set(id, 0);
    };
    monster(101, EnemyType::Trash, AreaType::Area_First, 2);
    monster(201, EnemyType::Elite, AreaType::Area_First, 3);
    monster(301, EnemyType::Boss, AreaType::Area_First, 3);
    // The sum of the top levels of the three monsters, 3 for the trash monster and 4 each for
    // elite and boss; the area page shows it as "7 / 11".
    findex.area_1 = 3 + 4 + 4;
    Manager_Config_Flight::Instance().SetFlightillustrated(&findex);
    // Opens the first area alone, so its button has no lock while the next one still shows one.
    Save().UnLockPlaces().push_back(1);
  }

  illustrated* Codex() {
    auto* form = Open<illustrated>(UIFormTag::UIForm_illustrated, UIFormShowMode::StackHideLast);
    EXPECT_NE(form, nullptr);
    return form;
  }
  // The level is the next one to claim, not the last one paid: a new weapon starts at 1, and 6
  // means that all five are claimed.
  void Gather(std::int32_t id, std::int32_t copies, std::int32_t level) {
    Save().GatherWeapons().set(id, copies);
    Save().WeaponAwardLevel().set(id, level);
  }
  std::int32_t Level(std::int32_t id) { return Save().WeaponAwardLevel().at(id); }
  std::vector<qo_test::Sent> Popups() { return Of(UIMessageTag::AWARD_TIP); }
  engine::Transform* Tip(engine::Button* b) { return award_forms::Child(b->transform(), "HasNewTip"); }

  // A map does not move its entries when more are added, so the pointers given to the managers and
  // indexes stay valid.
  std::map<std::int32_t, WeaponConfig> weapons;
  std::map<std::int32_t, FlightConfig> flights;
  Weaponillustrated windex;
  Flightillustrated findex;
};

// ---- weapons ----

TEST_F(CodexTest, OneClickClaimsEveryReadyLevelAtFiveEach) {
  struct Case {
    std::int32_t level, copies, paid, after;
  };
  // From level 1, 100 copies make five levels ready: 5 x 5 = 25 and the next level is 6. From
  // level 3, 49 copies pay one level and fall short of the one after it. Level 6 is finished, and
  // the values 0 and 9 lie outside the range, so they pay nothing and stay as they are.
  for (const Case& c : {Case{1, 100, 25, 6}, Case{3, 49, 5, 4}, Case{6, 500, 0, 6}, Case{0, 100, 0, 0}, Case{9, 100, 0, 9}}) {
    SCOPED_TRACE(c.level);
    sent.clear();
    Save().CatFood(0);
    // The save record outlives a pass, so copies and levels of the last case are removed before
    // the next one is set up.
    Save().GatherWeapons().clear();
    Save().WeaponAwardLevel().clear();
    Gather(1, c.copies, c.level);
    illustrated* codex = Codex();
    // Called directly rather than by a click, so that the cases with nothing ready reach the claim
    // code too.
    codex->OnClickWeaponGet();
    screen.Frames(2);
    EXPECT_EQ(Save().CatFood(), c.paid);
    EXPECT_EQ(Level(1), c.after);
    EXPECT_EQ(Popups().size(), c.paid > 0 ? 1u : 0u);
    if (c.paid > 0) EXPECT_EQ(Popups()[0].num, c.paid);
    // Closes the form so that the next pass opens it anew on the changed save.
    ManagerWindows::Instance().CloseUIWindow(UIFormTag::UIForm_illustrated);
  }
}

TEST_F(CodexTest, TwoWeaponsShareOnePopup) {
  Gather(1, 5, 1);   // levels 1 and 2
  Gather(41, 20, 1);  // levels 1, 2 and 3
  illustrated* codex = Codex();
  EXPECT_TRUE(Visible(Tip(codex->m_AllillustratSysEquipmentsButton)));
  EXPECT_TRUE(codex->m_WeaponsWeaponGetButton->interactable());
  EXPECT_TRUE(screen.Click(codex->m_WeaponsWeaponGetButton));
  screen.Frames(2);
  ASSERT_EQ(Popups().size(), 1u);
  // Two levels of weapon 1 and three of weapon 41 at 5 each: 10 + 15 = 25, paid in a single popup.
  EXPECT_EQ(Popups()[0].num, 25);
  EXPECT_EQ(Popups()[0].kind, MoneyType::Mao);
  EXPECT_EQ(Level(1), 3);
  EXPECT_EQ(Level(41), 4);
  EXPECT_FALSE(Visible(Tip(codex->m_AllillustratSysEquipmentsButton)));
  EXPECT_FALSE(codex->m_WeaponsWeaponGetButton->interactable());
  // Counts collected weapons, not levels: 2 of the 4 in the index.
  EXPECT_EQ(codex->m_AllillustratSysHasUnLockNumText->text(), "2 / 4");
}

TEST_F(CodexTest, ListsHoldOnlyCollectedWeaponsPacked) {
  // Weapon 1 is left out on purpose. The list must not keep a gap for it, so weapons 2 and 3 move
  // up to the first two cells.
  Gather(2, 1, 1);
  Gather(3, 1, 2);
  illustrated* codex = Codex();
  screen.Frames(3);
  auto* mains = codex->m_ContentallMainsillustratedGroupDynamicContentContentallMains;
  EXPECT_EQ(mains->m_ImageUnLockNUmText->text(), " 2 / 3");
  ASSERT_GE(mains->items().size(), 2u);
  EXPECT_TRUE(Visible(mains->items()[0]));
  EXPECT_EQ(award_forms::ChildComponent<engine::Text>(mains->items()[0], "nick")->text(), "W2");
  // One copy is enough for level 1, so weapon 2 can be claimed; weapon 3 waits at level 2, for
  // which one copy is too few.
  EXPECT_TRUE(Visible(award_forms::Child(mains->items()[0], "CanGet")));
  EXPECT_EQ(award_forms::ChildComponent<engine::Text>(mains->items()[1], "nick")->text(), "W3");
  EXPECT_FALSE(Visible(award_forms::Child(mains->items()[1], "CanGet")));
  // A list may hold more cells than it has weapons to show, and those left over have to be hidden.
  for (std::size_t i = 2; i < mains->items().size(); ++i) EXPECT_FALSE(Visible(mains->items()[i]));
  auto* engines = codex->m_ContentallEnginesillustratedGroupDynamicContentContentallEngines;
  EXPECT_EQ(engines->m_ImageUnLockNUmText->text(), " 0 / 1");
  // A type with nothing collected shows its empty line and is the taller for it; a filled one hides it.
  EXPECT_FALSE(Visible(award_forms::Child(mains->transform(), "Empty")));
  EXPECT_TRUE(Visible(award_forms::Child(engines->transform(), "Empty")));
  // The list without weapons has to be more than 50 taller than its content, which leaves room for
  // the empty line.
  EXPECT_GT(codex::Height(engines->transform()), 50 + codex::Height(engines->m_ListContentRectTransform));
}

TEST_F(CodexTest, PageClaimsByLevelAndShowsWhatTheNextClaimPays) {
  Gather(1, 100, 1);
  illustrated* codex = Codex();
  auto* page = codex->m_BackGroundWeaponDetailsillustratedGroupBaseBackGroundWeaponDetails;
  // Sends the message that brings up the page for this weapon.
  ManagerUIMessages::Instance().SendMessage_WeaponillustratedDetail(&weapons[1]);
  ASSERT_TRUE(Visible(page));
  auto* amount = award_forms::ChildComponent<engine::Text>(page->m_AwardIconImage->transform(), "Text");
  std::int32_t before = Save().CatFood();
  // The page claims one level per click at rising amounts, 5 + 5 + 10 + 15 + 20 = 55, unlike the
  // one-click claim, which pays 5 for each level. The label has to announce the amount before the
  // click that pays it.
  for (std::int32_t pay : {5, 5, 10, 15, 20}) {
    SCOPED_TRACE(pay);
    EXPECT_EQ(amount->text(), "+" + std::to_string(pay));
    ASSERT_TRUE(page->m_AwardGetBtnButton->interactable());
    screen.Click(page->m_AwardGetBtnButton);
    EXPECT_EQ(Save().CatFood(), before + pay);
    before += pay;
  }
  EXPECT_EQ(Level(1), 6);
  EXPECT_FALSE(page->m_AwardGetBtnButton->interactable());
  EXPECT_EQ(amount->text(), "");
  // After the last claim the line keeps the final requirement of 100 copies.
  EXPECT_EQ(page->m_AwardDescText->text(), "[Gets]|100");
  EXPECT_TRUE(Visible(page->m_DeschasImage));
  auto* label = award_forms::ChildComponent<engine::Text>(page->m_AwardGetBtnButton->transform(), "Text");
  // The button's label turns grey together with the disabled button.
  EXPECT_FLOAT_EQ(label->color().r, 0.5f);
  // A second press pays nothing more.
  page->Claim();
  EXPECT_EQ(Save().CatFood(), before);
  screen.Frames(2);
  // Each of the five page claims sends its own popup; the refused one adds none.
  EXPECT_EQ(Popups().size(), 5u);
}

TEST_F(CodexTest, PageStepsThroughCollectedWeaponsOfEveryType) {
  Gather(2, 1, 1);
  Gather(41, 1, 1);
  illustrated* codex = Codex();
  auto* page = codex->m_BackGroundWeaponDetailsillustratedGroupBaseBackGroundWeaponDetails;
  ManagerUIMessages::Instance().SendMessage_WeaponillustratedDetail(&weapons[41]);
  EXPECT_EQ(page->m_TitleTextText->text(), "W41");
  // Weapons 2 and 41 form a ring across the types. Going forward from 41 wraps round to 2, and
  // going back passes the start to 41 again; weapons 1 and 3 are not collected and are skipped.
  screen.Click(page->m_WeaponDetailsNextWeaponButton);
  EXPECT_EQ(page->m_TitleTextText->text(), "W2");
  screen.Click(page->m_WeaponDetailsLastWeaponButton);
  EXPECT_EQ(page->m_TitleTextText->text(), "W41");
  screen.Click(page->m_WeaponDetailsLastWeaponButton);
  EXPECT_EQ(page->m_TitleTextText->text(), "W2");
}

// ---- the page's text lists ----

class CodexRowsTest : public CodexTest {
 protected:
  // The texts used here are the key followed by the arguments, so a row shows the values that were
  // computed for it.
  CodexRowsTest() {
    for (const char* k : {"[WeaponShots1]", "[SkillDesc86_1]", "[RandomAttributes1]", "[RandomAttributes2]", "[BulletDamage]"})
      loc->AddRawString(k, std::string(k) + "|{0}");
    loc->AddRawString("[RandomDamage]", "[RandomDamage]|{0}|{1}");
    loc->AddRawString("[SkillDesc59_1]", "[SkillDesc59_1]|{0}");
    loc->AddRawString("[SkillDesc88_1]", "[SkillDesc88_1]|{0}|{1}");
    // Gives five bullets a shot, 5 x 1, which the shots row multiplies by the shot rate.
    bullet.bulletVerticalNum = 5;
    bullet.bulletHorizonNum = 1;
    split.bulletVerticalNum = 3;
    bullet.stateCfgs.push_back({});
    // The split bullet is reached through a state of the main one; its 3 bullets are the number
    // shown for skill 59.
    bullet.stateCfgs.back().stateConfig = &split;
    bullet.maxDamageTime = 4;
    bullet.maxLife = 2.5f;
    Words({"s59", "s86", "s88", "plain", "name"});
    // Skills 59, 86 and 88 have a name and go to the list of named skills; 500 has none, so its
    // plain text ends up among the second rows.
    for (std::int32_t id : {59, 86, 88, 500}) {
      SkillStateBase& sk = skills[id];
      sk.uniqueId = id;
      sk.preskillname = id == 500 ? "" : "name";
      sk.truedesc = id == 500 ? "plain" : "s" + std::to_string(id);
      Manager_Config_Skill::Instance().AddSkillBase(&sk);
    }
  }
  // The shown rows of a list.
  static std::vector<std::string> Rows(UIFormGroupDynamicContent* list) {
    // Looks at the row's own active state, so unused rows are left out but a hidden parent does
    // not matter.
    std::vector<std::string> out;
    for (engine::Transform* item : list->items())
      if (item->gameObject()->activeSelf()) out.push_back(item->gameObject()->GetComponent<engine::Text>()->text());
    return out;
  }
  // The weapon has to be set up before this call, because the rows are built when the detail
  // message arrives.
  illustratedGroupBaseBackGroundWeaponDetails* Page(std::int32_t id) {
    Gather(id, 1, 1);
    illustrated* codex = Codex();
    ManagerUIMessages::Instance().SendMessage_WeaponillustratedDetail(&weapons[id]);
    screen.Frames(3);
    return codex->m_BackGroundWeaponDetailsillustratedGroupBaseBackGroundWeaponDetails;
  }
  // Each pair is the lowest and highest value of one attribute. The entry lives in a map, so its
  // address can be put into a weapon's equipDB while more are added.
  EquipConfig& Equip(std::int32_t id, EquipType et, std::vector<std::pair<float, float>> fixed) {
    EquipConfig& e = equips[id];
    e.uniqueId = id;
    e.et = et;
    for (auto [lo, hi] : fixed) e.fixedAttributes.push_back({AttributeType::Health, 0.2f, lo, hi});
    return e;
  }

  // Members rather than locals, because shots and states keep pointers to them while the page is
  // open.
  BulletConfig bullet, split;
  std::map<std::int32_t, EquipConfig> equips;
  std::map<std::int32_t, SkillStateBase> skills;
};

TEST_F(CodexRowsTest, MainRowsShowValuesShotsAndRandomAttributes) {
  WeaponConfig& w = weapons[1];
  // Three main entries with one of them fixed in equipDB leave two random ones, the "+2" of the
  // last row.
  w.mainCount = 3;
  w.equipDB = {{&Equip(1, EquipType::Main, {{20, 20}}), 2}};
  w.shots = {{}};
  w.shots[0].shotRate = 0.5f;
  w.shots[0].bulletDB = &bullet;
  auto rows = Rows(Page(1)->m_ChooseMainInfoillustratedGroupDynamicContentChooseMainInfo);
  ASSERT_EQ(rows.size(), 3u);
  // The fixed value 20 times the count of 2.
  EXPECT_NE(rows[0].find(": 40"), std::string::npos) << rows[0];
  // Shot rate 0.5 times five bullets.
  EXPECT_EQ(rows[1], "[WeaponShots1]|2.5");
  EXPECT_EQ(rows[2], "+2[RandomAttributes1]|{0}");
}

TEST_F(CodexRowsTest, RandomDamageWithShotsAndRandomsGetsEveryRow) {
  // The row count once fell one short here: a range row, the shots row and two random rows.
  WeaponConfig& w = weapons[1];
  // Four main entries less the two in equipDB leave two random ones.
  w.mainCount = 4;
  EquipConfig& range = Equip(104, EquipType::Main, {});
  range.rangeAttributes.push_back({});
  range.rangeAttributes[0].minValue = 10;
  range.rangeAttributes[0].maxValue = 30;
  w.equipDB = {{&Equip(1, EquipType::Main, {{1, 3}}), 1}, {&range, 2}};
  w.shots = {{}};
  w.shots[0].shotRate = 1;
  w.shots[0].bulletDB = &bullet;
  auto rows = Rows(Page(1)->m_ChooseMainInfoillustratedGroupDynamicContentChooseMainInfo);
  ASSERT_EQ(rows.size(), 4u);
  // The lowest and highest values differ here, so the row shows a range instead of one number.
  EXPECT_NE(rows[0].find("1 ～ 3"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[1], "[WeaponShots1]|5.0");
  // A search from position 0 that returns 0 tests the start of the row; the second argument is not
  // compared.
  EXPECT_EQ(rows[2].rfind("[RandomDamage]|20", 0), 0u) << rows[2];
  EXPECT_EQ(rows[3], "+2[RandomAttributes1]|{0}");
}

TEST_F(CodexRowsTest, FlankShowsOnlyItsAttributes) {
  WeaponConfig& w = weapons[41];
  w.weaponType = WeaponType::Flank;
  // One main entry, already fixed in equipDB, leaves no random row, and without shots there is no
  // shots row, so a single row remains.
  w.mainCount = 1;
  w.equipDB = {{&Equip(1, EquipType::Main, {{5, 5}}), 1}};
  auto rows = Rows(Page(41)->m_ChooseMainInfoillustratedGroupDynamicContentChooseMainInfo);
  ASSERT_EQ(rows.size(), 1u);
}

TEST_F(CodexRowsTest, SecondRowsAndNamedSkills) {
  WeaponConfig& w = weapons[1];
  // Two second entries less the one in equipDB give "+1".
  w.secondCount = 2;
  EquipConfig& second = Equip(2, EquipType::Second, {{3, 3}});
  // The range attribute on a second entry adds no row: the three are the fixed value, the random
  // count and the unnamed skill.
  second.rangeAttributes.push_back({});
  w.equipDB = {{&second, 1}};
  // The unnamed skill comes first, yet the named list starts with 59, so the lists are packed
  // separately.
  w.skillIds = {500, 59, 86, 88};
  w.shots = {{}};
  w.shots[0].bulletDB = &bullet;
  auto* page = Page(1);
  auto seconds = Rows(page->m_SecondBGSecondInfoillustratedGroupDynamicContentSecondBGSecondInfo);
  ASSERT_EQ(seconds.size(), 3u);
  EXPECT_EQ(seconds[1], "+1[RandomAttributes2]|{0}");
  EXPECT_EQ(seconds[2], "plain");
  auto* named = page->m_SecondBGBulletInfoillustratedGroupDynamicContentSecondBGBulletInfo;
  ASSERT_EQ(Rows(named).size(), 3u);
  auto desc = [&](std::size_t i) { return award_forms::ChildComponent<engine::Text>(named->items()[i], "Text")->text(); };
  EXPECT_EQ(desc(0), "[SkillDesc59_1]|3");
  // The bullet has no hit limit set at this point, so the text says unlimited; with the limit of 3
  // set below, the number appears.
  EXPECT_EQ(desc(1), "[SkillDesc86_1]|无限");
  // Takes the two arguments from the bullet: maxDamageTime 4 and maxLife 2.5.
  EXPECT_EQ(desc(2), "[SkillDesc88_1]|4|2.5");
  bullet.hitCountLimit = 3;
  // The function is static and gets the weapon as it is now, so the new id takes effect without
  // opening the page again. With id 10, skill 59 shows 18 in place of the split bullet's 3.
  w.uniqueId = 10;
  EXPECT_EQ(illustratedGroupDynamicContentSecondBGBulletInfo::SkillDescription(w, 86, "s86"), "[SkillDesc86_1]|3");
  EXPECT_EQ(illustratedGroupDynamicContentSecondBGBulletInfo::SkillDescription(w, 59, "s59"), "[SkillDesc59_1]|18");
}

// ---- monsters ----

TEST_F(CodexTest, ReadyLevelsFollowTheKillTable) {
  struct Case {
    EnemyType type;
    // Current level, meetings, kills, top level and the number of further levels expected.
    std::int32_t t, met, kills, top, add;
  };
  // The first level depends on meetings: a trash monster needs 10, so 9 give nothing even with 500
  // kills. Later levels depend on kills: from level 1, 120 kills pass 50 and 100 and give two, 49
  // give none. Elites and bosses need one meeting; an elite with 7 kills then has all four levels
  // ready, a boss with 3 kills has three. Nothing is added at the top level.
  for (const Case& c : {Case{EnemyType::Trash, 0, 9, 500, 3, 0}, Case{EnemyType::Trash, 0, 10, 0, 3, 1},
                        Case{EnemyType::Trash, 1, 10, 120, 3, 2}, Case{EnemyType::Trash, 1, 10, 49, 3, 0},
                        Case{EnemyType::Elite, 1, 1, 2, 4, 1}, Case{EnemyType::Elite, 0, 1, 7, 4, 4},
                        Case{EnemyType::Boss, 0, 1, 5, 4, 4}, Case{EnemyType::Boss, 0, 1, 3, 4, 3},
                        Case{EnemyType::Boss, 0, 0, 5, 4, 0}, Case{EnemyType::Elite, 4, 1, 99, 4, 0}}) {
    // Joins type, level and kills into one number, so a failure can be traced to its row.
    SCOPED_TRACE(static_cast<int>(c.type) * 1000 + c.t * 100 + c.kills);
    EXPECT_EQ(codex::ReadyLevels(c.t, c.met, c.kills, c.type, c.top), c.add);
  }
  // The kills needed to leave the given level: 50 for each level with trash monsters, a short list
  // of small numbers for elites and bosses.
  EXPECT_EQ(codex::KillNeed(1, EnemyType::Trash), 50);
  EXPECT_EQ(codex::KillNeed(3, EnemyType::Trash), 150);
  EXPECT_EQ(codex::KillNeed(2, EnemyType::Elite), 5);
  EXPECT_EQ(codex::KillNeed(3, EnemyType::Elite), 7);
  EXPECT_EQ(codex::KillNeed(2, EnemyType::Boss), 3);
}

TEST_F(CodexTest, AreaOneClickClaimsUpToTheTopLevel) {
  // Ten meetings and 120 kills make three levels of the trash monster ready; one meeting and 5
  // kills make all four of the boss. The elite is never met and adds nothing.
  Save().HasMeetEnemies().set(101, 10);
  Save().KillRecord().set(101, 120);
  Save().HasMeetEnemies().set(301, 1);
  Save().KillRecord().set(301, 5);
  illustrated* codex = Codex();
  EXPECT_TRUE(Visible(Tip(codex->m_AllillustratSysEnemiesButton)));
  EXPECT_TRUE(screen.Click(codex->m_AllillustratSysEnemiesButton));
  auto* panel = codex->m_AllillustratSysMonstersillustratedGroupBaseAllillustratSysMonsters;
  EXPECT_TRUE(Visible(award_forms::Child(panel->areaButtons[0]->transform(), "canGet")));
  EXPECT_FALSE(Visible(award_forms::Child(panel->areaButtons[0]->transform(), "UnLock")));
  // The second area is not among the unlocked places.
  EXPECT_TRUE(Visible(award_forms::Child(panel->areaButtons[1]->transform(), "UnLock")));
  EXPECT_TRUE(screen.Click(panel->areaButtons[0]));
  auto* area = codex->m_BackGroundAreaDetailsillustratedGroupBaseBackGroundAreaDetails;
  ASSERT_TRUE(Visible(area));
  EXPECT_TRUE(area->m_AreaDetailsOnClickGetButton->interactable());
  screen.Click(area->m_AreaDetailsOnClickGetButton);
  screen.Frames(2);
  // The trash monster: unlock and two kill levels, stopping at 3; the boss: all four.
  EXPECT_EQ(Save().MonsterIllAwardTimes().at(101), 3);
  EXPECT_EQ(Save().MonsterIllAwardTimes().at(301), 4);
  // The area's counter goes up by the levels claimed in it, 3 + 4.
  EXPECT_EQ(Save().MonsterIllAreaTimes().at(1), 7);
  // Seven levels at 5 each, joined in one popup.
  EXPECT_EQ(Save().CatFood(), 35);
  ASSERT_EQ(Popups().size(), 1u);
  EXPECT_EQ(Popups()[0].num, 35);
  EXPECT_EQ(area->m_BGUnLockNumText->text(), "7 / 11");
  EXPECT_FALSE(Visible(Tip(codex->m_AllillustratSysEnemiesButton)));
  EXPECT_FALSE(area->m_AreaDetailsOnClickGetButton->interactable());
  // Nothing left: a second press pays nothing and opens nothing.
  area->OnClickGet();
  screen.Frames(2);
  EXPECT_EQ(Save().CatFood(), 35);
  EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(CodexTest, AreaSlotsShowLockedAndSurplusMonstersStayHidden) {
  // Four more trash monsters: seven for the area's six slots.
  std::vector<FlightConfig> more(4);
  // The vector has its full size from the start and does not grow, so the pointers placed in the
  // index stay valid.
  for (std::size_t i = 0; i < more.size(); ++i) {
    more[i].uniqueId = 110 + static_cast<std::int32_t>(i);
    more[i].areaType = AreaType::Area_First;
    more[i].isIllustrated = true;
    more[i].desc = {"a", "b"};
    findex.allTrashes.push_back(&more[i]);
  }
  // A monster without a level entry is shown locked.
  Save().MonsterIllAwardTimes().clear();
  // One meeting is enough to unlock an elite, so its slot offers a claim although it has no level
  // entry.
  Save().HasMeetEnemies().set(201, 1);
  illustrated* codex = Codex();
  ManagerUIMessages::Instance().SendMessage_MonsterIllustratedAreaDetail(AreaType::Area_First);
  auto* area = codex->m_BackGroundAreaDetailsillustratedGroupBaseBackGroundAreaDetails;
  engine::Transform* slots = area->containers[0];
  ASSERT_EQ(slots->childCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(slots->GetChild(i)->gameObject()->activeSelf());
  // Slot order: trash monsters, then elites, then bosses; the boss is the one left out.
  EXPECT_TRUE(Visible(award_forms::Child(slots->GetChild(5), "CanGet")));
  EXPECT_TRUE(area->m_AreaDetailsOnClickGetButton->interactable());
  auto* page = codex->m_BackGroundMonsterDetailsillustratedGroupBaseBackGroundMonsterDetails;
  ManagerUIMessages::Instance().SendMessage_MonsterIllustratedDetail(&flights[201]);
  // A locked monster is shown as a black silhouette.
  EXPECT_FLOAT_EQ(page->m_BaseInfopicImage->color().r, 0.0f);
  EXPECT_EQ(page->m_AwardDescText->text(), "[Meets]|1");
}

TEST_F(CodexTest, SeventhAreaFollowsTheContentSwitch) {
  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  // Set before the codex opens, since the area buttons are checked right after opening.
  gm->OpenCaDanPoint = false;
  illustrated* codex = Codex();
  auto* panel = codex->m_AllillustratSysMonstersillustratedGroupBaseAllillustratSysMonsters;
  // The list counts from 0, so entry 6 is the seventh area; the sixth must stay.
  EXPECT_FALSE(panel->areaButtons[6]->gameObject()->activeSelf());
  EXPECT_TRUE(panel->areaButtons[5]->gameObject()->activeSelf());
}

TEST_F(CodexTest, MonsterPageUnlocksAndRevealsLines) {
  Save().HasMeetEnemies().set(201, 1);
  illustrated* codex = Codex();
  auto* page = codex->m_BackGroundMonsterDetailsillustratedGroupBaseBackGroundMonsterDetails;
  ManagerUIMessages::Instance().SendMessage_MonsterIllustratedDetail(&flights[201]);
  ASSERT_TRUE(Visible(page));
  EXPECT_FLOAT_EQ(page->m_BaseInfopicImage->color().r, 0.0f);
  EXPECT_EQ(page->m_AwardDescText->text(), "[Meets]|1");
  // A line not yet revealed shows the hint for its level instead of the description.
  EXPECT_EQ(page->m_ContentDescText->text(), "[Acheive1]");
  EXPECT_TRUE(page->m_AwardGetBtnButton->interactable());
  screen.Click(page->m_AwardGetBtnButton);
  EXPECT_EQ(Save().CatFood(), 5);
  EXPECT_EQ(Save().MonsterIllAwardTimes().at(201), 1);
  EXPECT_FLOAT_EQ(page->m_BaseInfopicImage->color().r, 1.0f);
  // After the unlock the page asks for the next requirement, 2 kills for an elite at level 1. None
  // are recorded, so the button is off.
  EXPECT_EQ(page->m_AwardDescText->text(), "[Destroies]|2");
  EXPECT_FALSE(page->m_AwardGetBtnButton->interactable());
  EXPECT_EQ(page->m_ExperienceKillTimesText->text(), "[DestroyTimes]|0");
  // Two more levels with 5 kills: line 1 shows, then line 2; level 3 of a three-line monster
  // still offers the fourth.
  Save().KillRecord().set(201, 5);
  // The save was changed while the page is open, so its text and button are refreshed before the
  // clicks.
  page->SetAwardText(&flights[201]);
  // The page claims one level per click. Five kills cover the needs of 2 and 5 but not the 7 of
  // the last level, so two clicks succeed.
  screen.Click(page->m_AwardGetBtnButton);
  screen.Click(page->m_AwardGetBtnButton);
  EXPECT_EQ(Save().MonsterIllAwardTimes().at(201), 3);
  EXPECT_EQ(page->m_ContentDescText->text(), "d201_0");
  EXPECT_EQ(page->m_ContentDesc2Text->text(), "d201_1");
  EXPECT_EQ(page->m_ContentDesc3Text->text(), "[Acheive3]");
  EXPECT_EQ(page->m_AwardDesc2Text->text(), "[UnLock4]");
  EXPECT_FALSE(page->m_AwardGetBtnButton->interactable());
  // Three levels claimed, the unlock included; at 5 each they make the 15 cat food checked below.
  EXPECT_EQ(Save().MonsterIllAreaTimes().at(1), 3);
  // The claim re-tests its level: nothing is paid for a level not ready.
  page->Claim();
  EXPECT_EQ(Save().CatFood(), 15);
}

TEST_F(CodexTest, TwoLineMonsterAtLevelThreeIsDone) {
  Save().HasMeetEnemies().set(101, 10);
  Save().MonsterIllAwardTimes().set(101, 3);
  // Far more kills than needed, to show that the two description lines end the levels at 3 and not
  // the kill count.
  Save().KillRecord().set(101, 999);
  illustrated* codex = Codex();
  auto* page = codex->m_BackGroundMonsterDetailsillustratedGroupBaseBackGroundMonsterDetails;
  ManagerUIMessages::Instance().SendMessage_MonsterIllustratedDetail(&flights[101]);
  EXPECT_EQ(page->m_AwardDesc2Text->text(), "[AchieveGetAll]");
  EXPECT_TRUE(Visible(page->m_DeschasImage));
  // With two description lines the third text has nothing to show and is hidden.
  EXPECT_FALSE(Visible(page->m_ContentDesc3Text));
  EXPECT_FALSE(page->m_AwardGetBtnButton->interactable());
  // The only visible monster of its area: stepping shows it again.
  screen.Click(page->m_MonsterDetailsNextMonsterButton);
  EXPECT_EQ(page->m_TitleTextText->text(), "M101");
}

}  // namespace
