// The driver room opened by tag from its authored template: the carousel, waking, setting the
// flown pilot, previews put back, levels and books, skins and their purchase, standings and the
// dormitory.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "battle/skills/manager_skill.h"
#include "framework/assets/assets_manager.h"
#include "battle/skills/weapon.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_weapon.h"
#include "engine/core/log.h"
#include "rules/driver_level_cost.h"
#include "screens/pilots/pilot_test_env.h"


namespace {

using qo_test::PilotTest;

std::string Text(engine::Text* t) { return t ? t->text() : std::string("<none>"); }
// Tests activeInHierarchy, not activeSelf, so a widget that is switched on under a hidden parent
// counts as not visible.
bool Visible(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
bool Visible(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
// Null passes through, so Visible(Sub(...)) is false for a missing child as well as for a hidden
// one. An EXPECT_TRUE on the same path is what proves that the child exists.
engine::Transform* Sub(engine::Component* c, const char* path) { return c ? c->transform()->Find(path) : nullptr; }

class DriverRoomTest : public PilotTest {};

// The panel is opened once and the switch is flipped between the cases, so the buttons have to
// read OpenCaDanPoint at the press and not when the panel opens.
TEST_F(DriverRoomTest, TheCarouselWrapsAndLeavesPilotThreeOutWhileTheSwitchIsOff) {
  struct Case {
    bool content;
    int from;
    bool next;
    int expected;
  };
  // With the switch on, the ring is 1, 2, 3: back from 1 gives 3 and on from 3 gives 1. With it
  // off, the ring is only 1, 2.
  const std::vector<Case> cases = {
      {true, 1, false, 3}, {true, 3, true, 1}, {true, 2, true, 3},
      {false, 2, true, 1},   // pilot 3 is last: "next" goes to the first
      {false, 1, false, 2},  // "previous" from the first skips pilot 3 to the one before it
  };
  auto* panel = OpenPanel(1);
  ASSERT_NE(panel, nullptr);
  for (const Case& c : cases) {
    gm->OpenCaDanPoint = c.content;
    // The message puts the panel on the starting pilot, so a case does not depend on where the one
    // before it ended.
    Send().SendMessage_LobbyDriverFlight(&Pilot(c.from));
    ASSERT_EQ(panel->currChooseDriver, &Pilot(c.from));
    EXPECT_TRUE(screen.Click(c.next ? panel->m_DriverInfoNextDriverButton : panel->m_DriverInfoLastDriverButton));
    EXPECT_EQ(panel->currChooseDriver, &Pilot(c.expected)) << c.content << " " << c.from << " " << c.next;
  }
}

// The balance equals the price, so this is the boundary where waking is just allowed. A woken
// pilot is one with an entry in Drivers, and the entry starts at level 0.
TEST_F(DriverRoomTest, WakingAtTheExactPriceLeavesNothingAndShowsLevelZero) {
  for (int id : {2, 3}) {
    SCOPED_TRACE(id);
    // Pilot 2 costs 3000 gold and pilot 3 costs 200 cat food, as BuildPilots sets them, so both
    // currencies go through the same checks.
    if (id == 2) Save().AgesGold(3000);
    else Save().CatFood(200);
    auto* panel = OpenPanel(id);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Visible(panel->m_DriverInfoNotUnLockImage));
    // A pilot not yet woken has no level and shows "/". After the waking the same label reads "0",
    // which keeps "no entry" apart from "level 0".
    EXPECT_EQ(Text(panel->m_LevelTextText), "/");
    EXPECT_TRUE(screen.Click(panel->m_NotUnLockUnLockButton));
    // The dictionary echoes the key and its arguments, so the text proves the price and the
    // pronoun key handed in, for example [DriverWakeUp]|3000|[DriverShe].
    EXPECT_EQ(Text(panel->m_ConfirmDesc2Text),
              "[DriverWakeUp]|" + std::string(id == 2 ? "3000" : "200") + "|[DriverShe]");
    // Counted after the confirmation is open, so a higher number later can only come from the
    // confirming click.
    const int saves = store_.saves;
    EXPECT_TRUE(screen.Click(panel->m_ConfirmUnLockButton));
    EXPECT_EQ(id == 2 ? Save().AgesGold() : Save().CatFood(), 0);
    // at() throws when the key is absent, so this also proves that waking created the entry
    // instead of leaving the level to a default.
    EXPECT_EQ(Save().Drivers().at(id), 0);
    EXPECT_EQ(Save().DriversExp().at(id), 0);
    EXPECT_GT(store_.saves, saves);
    EXPECT_TRUE(Visible(panel->m_DriverInfoHasUnLockImage));
    EXPECT_EQ(Text(panel->m_LevelTextText), "0");
    // Waking does not put the pilot on the flight: pilot 1 still flies, and the button offers the
    // change.
    EXPECT_TRUE(Visible(Sub(panel->m_HasUnLockSetDriverButton, "NotSetting")));
    EXPECT_FALSE(Visible(Sub(panel->m_HasUnLockSetDriverButton, "Setting")));
  }
}

// One coin below the 3000 that pilot 2 costs, the other side of the boundary tested above.
TEST_F(DriverRoomTest, AShortBalanceWakesNobody) {
  Save().AgesGold(2999);
  auto* panel = OpenPanel(2);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(screen.Interactable(panel->m_NotUnLockUnLockButton));
  panel->WakeDriver();  // even when reached, the handler re-tests the balance
  // The missing entry is the proof here. An entry holding 0 would already mean a woken pilot at
  // level 0.
  EXPECT_FALSE(Save().Drivers().contains(2));
  EXPECT_EQ(Save().AgesGold(), 2999);
}

// Each case flies pilot 1, changes to pilot 2 at the given level, and changes back so that the
// next case starts from the same state.
TEST_F(DriverRoomTest, SettingAPilotTakesOffWeaponsSwapsPassivesAndSetsTheActiveSkillAndHPOnce) {
  struct Case {
    int level;
    int active;
    float required;
  };
  // The awards open skill 101 at level 5 and replace it with 102 at level 10. Level 4 therefore
  // has no active skill, level 5 has 101 with its 20 s, and levels 10 and 12 have 102 with its 15
  // s. Level 12 lies above the pilot's maximum of 10 and still resolves to 102.
  for (const Case& c : std::vector<Case>{{4, 0, 0}, {5, 101, 20}, {10, 102, 15}, {12, 102, 15}}) {
    SCOPED_TRACE(c.level);
    Save().FlightID(1);
    Flight()->m_configId = 1;
    Save().Drivers()[2] = c.level;
    auto* panel = OpenPanel(2);
    ASSERT_NE(panel, nullptr);
    // Opening the panel may send messages of its own; only those of the click are to be counted.
    sent.clear();
    EXPECT_TRUE(screen.Click(panel->m_HasUnLockSetDriverButton));
    EXPECT_EQ(Save().FlightID(), 2);
    EXPECT_EQ(Flight()->m_configId, 2);
    EXPECT_EQ(player->playerActiveSkillStateID().unique, c.active);
    EXPECT_FLOAT_EQ(player->playerActiveSkillStateID().requireTime, c.required);
    // The stat formula holds the level award: it is not added a second time.
    EXPECT_FLOAT_EQ(Flight()->m_totalHP, Flights().GetFlightHP(player));
    // Worked out apart from GetFlightHP, so the formula is not merely compared with itself: base
    // 1000 plus 50 a level gives 1200 at level 4 and 1600 at level 12.
    EXPECT_FLOAT_EQ(Flight()->m_totalHP, 1000.0f + 50.0f * static_cast<float>(c.level));
    // The change of pilot also fills the flight up to its new total.
    EXPECT_FLOAT_EQ(Flight()->m_currentHP, Flight()->m_totalHP);
    EXPECT_FLOAT_EQ(Flight()->m_totalShield, Flights().GetFlightShield(player));
    EXPECT_EQ(Count(UIMessageTag::CURRENT_DRIVER), 1);
    EXPECT_EQ(Count(UIMessageTag::WAREHOUSE_REFLASH), 1);
    bool oldPassive = false, newPassive = false;
    // Pilot 1 brings passive 103 and pilot 2 brings 104. A removed skill can stay in the list with
    // its delete mark set, so the mark is tested and not just the presence.
    for (GameEntity* s : Manager_Skill::Instance().GetMySkills()) {
      // Entities without the unique component are passed over before unique() is read.
      if (!s->hasUnique()) continue;
      if (s->unique().id == 103 && !s->isIsDelete()) oldPassive = true;
      if (s->unique().id == 104 && !s->isIsDelete()) newPassive = true;
    }
    EXPECT_FALSE(oldPassive);
    EXPECT_TRUE(newPassive);
    EXPECT_TRUE(Visible(Sub(panel->m_HasUnLockSetDriverButton, "Setting")));
    // Setting the pilot who already flies changes nothing.
    sent.clear();
    EXPECT_TRUE(screen.Click(panel->m_HasUnLockSetDriverButton));
    EXPECT_EQ(Count(UIMessageTag::CURRENT_DRIVER), 0);
    // Back to pilot 1 for the next case.
    Send().SendMessage_LobbyDriverFlight(&Pilot(1));
    EXPECT_TRUE(screen.Click(panel->m_HasUnLockSetDriverButton));
    // Closed so that the next case opens the room again and the panel is filled from the new
    // level.
    ManagerWindows::Instance().CloseUIWindow(UIFormTag::UIForm_DriveRoom);
  }
}

TEST_F(DriverRoomTest, SettingAPilotTakesEveryWeaponOff) {
  WeaponConfig cfg;
  cfg.uniqueId = 1;
  cfg.weaponType = WeaponType::MainWeapon;
  // The config map holds a plain pointer to this local, and the gun finds its config through
  // weaponId 1.
  Manager_Config_Weapon::Instance().Weapons[1] = &cfg;
  Weapon gun;
  gun.weaponId = 1;
  player->ReplaceMainWeapon(&gun);
  // Level 0 is enough to make pilot 2 a woken pilot, and only a woken pilot shows the set button.
  Save().Drivers()[2] = 0;
  auto* panel = OpenPanel(2);
  ASSERT_NE(panel, nullptr);
  sent.clear();
  EXPECT_TRUE(screen.Click(panel->m_HasUnLockSetDriverButton));
  // A fatal check, because Last returns null when no such message was sent and the next line
  // dereferences it.
  ASSERT_EQ(Count(UIMessageTag::EQUIP_WEAPON), 1);
  // Refers into `sent`, so it holds only until that vector is cleared or grows.
  const WinData::Map& m = *Last(UIMessageTag::EQUIP_WEAPON);
  // any_cast needs the exact stored type and throws on another, so these lines also pin the types
  // the receivers of the message rely on.
  EXPECT_EQ(std::any_cast<Weapon*>(m.at("Weapon")), &gun);
  EXPECT_FALSE(std::any_cast<bool>(m.at("Equip")));
  EXPECT_EQ(player->mainWeapon().mainWeapon, nullptr);
  // The config is a local of this test, so its address must not stay in the shared map.
  Manager_Config_Weapon::Instance().Weapons.erase(1);
}

// A preview writes the config id and the model path to the player's flight but leaves the saved
// FlightID alone. Both ways out, the close button and another form covering the room, have to
// bring back the saved pilot.
TEST_F(DriverRoomTest, APreviewIsPutBackOnCloseAndWhenTheRoomIsHidden) {
  Save().Drivers()[2] = 0;
  auto* panel = OpenPanel(2);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Flight()->m_configId, 2);
  EXPECT_EQ(Flight()->m_assetPath, "Models/Flight_2.prefab");
  EXPECT_EQ(Save().FlightID(), 1);  // a look is no change
  EXPECT_TRUE(screen.Click(panel->m_DriverInfoCloseButton));
  EXPECT_EQ(Flight()->m_configId, 1);
  EXPECT_EQ(Flight()->m_assetPath, "Models/Flight_1.prefab");
  EXPECT_TRUE(Visible(room->m_DormitoryDriverRoomGroupDynamicContentDormitory));

  // Another form shown over the room (the info bar's shop) puts the flown flight back too.
  Send().SendMessage_LobbyDriverFlight(&Pilot(3));
  EXPECT_EQ(Flight()->m_configId, 3);
  bool shown = false;
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_GongGaoShop, UIFormShowMode::Normal, UIRoot::Bottom(),
                                          [&] { shown = true; });
  // The form reports through its callback, possibly some frames later, so frames are run until it
  // does, ten at the most.
  for (int i = 0; i < 10 && !shown; ++i) screen.Frames(1);
  ASSERT_TRUE(shown);
  // The room is hidden, not closed, so putting the flight back cannot depend on the close button's
  // handler.
  EXPECT_FALSE(room->IsShowing());
  EXPECT_EQ(Flight()->m_configId, 1);
}

// A finished load may touch the flight only while its pilot is still the one on show.
TEST_F(DriverRoomTest, AFlightLoadThatEndsAfterAnotherPilotIsShownPreviewsNothing) {
  // Pilot 2's flight is not loaded: its preview waits for the load.
  Manager_Config_Flight::Instance().Flights.erase(2);
  Save().Drivers()[2] = 0;
  auto* panel = OpenPanel(2);
  ASSERT_NE(panel, nullptr);
  // Sent before another frame is run by the test, so pilot 2's load has not been given time to end
  // when pilot 1 takes over.
  Send().SendMessage_LobbyDriverFlight(&Pilot(1));
  EXPECT_EQ(Flight()->m_configId, 1);
  screen.Frames(20);  // whatever the load brings, the pilot shown now is pilot 1
  EXPECT_EQ(Flight()->m_configId, 1);
  EXPECT_EQ(Flight()->m_assetPath, "Models/Flight_1.prefab");
}

// The path goes on the flight at once and the model follows when it has loaded. The second half
// checks that a late model is dropped when the shown pilot has changed.
TEST_F(DriverRoomTest, AModelNotLoadedYetGoesOnTheFlightOnceItIsInUnlessAnotherPilotCameFirst) {
  // A full asset path in place of the fixture's short "Models/Flight_2.prefab", because this test
  // needs the model to load. flights_[1] belongs to pilot 2, as the index is the id less one.
  const std::string model = "Assets/Resource/Resource/Flights/Models/Flight_2.prefab";
  flights_[1].objPath = model;
  flights_[1].obj.key = model;
  Save().Drivers()[2] = 0;
  auto* panel = OpenPanel(2);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(std::string_view(Flight()->m_assetPath), model);
  screen.Frames(20);
  ASSERT_NE(Flight()->m_transform, nullptr);
  // rfind with position 0 is a "starts with" test, so a suffix on the name of the created object
  // does not matter.
  EXPECT_EQ(Flight()->m_transform->gameObject()->name().rfind("Flight_2", 0), 0u);
  // Released and loaded again: pilot 1 is shown before the load ends.
  AssetsManager::Instance().Release(model);
  // The order 1, 2, 1 with no frame between asks for pilot 2's model and leaves pilot 1 on show
  // before it can arrive.
  Send().SendMessage_LobbyDriverFlight(&Pilot(1));
  Send().SendMessage_LobbyDriverFlight(&Pilot(2));
  Send().SendMessage_LobbyDriverFlight(&Pilot(1));
  screen.Frames(20);
  EXPECT_EQ(Flight()->m_assetPath, "Models/Flight_1.prefab");
  EXPECT_EQ(Flight()->m_configId, 1);
}

// The cost rule and the hall's red dot are checked on the same figures, so the dot cannot light
// for a level up the panel would refuse.
TEST_F(DriverRoomTest, TheLevelCostAndTheHallsRedDotAgree) {
  // These are the levels before the level up. Gold grows by 150 a level, so level 9 costs 100 + 9
  // x 150 = 1450. The experience does not grow evenly (200 more from level 2 to 3, 300 more from 3
  // to 4), so it is listed value by value.
  const int levels[] = {0, 1, 2, 3, 4, 5, 6, 9, 14, 19};
  const int exp[] = {500, 700, 900, 1100, 1400, 1600, 2000, 3000, 5100, 7600};
  const int gold[] = {100, 250, 400, 550, 700, 850, 1000, 1450, 2200, 2950};
  // Raised from the fixture's 10, or the rows from level 14 on would be past the maximum and the
  // dot would stay off.
  Pilot(1).maxLevel = 20;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(levels[i]);
    EXPECT_EQ(DriverLevelCost::NeedExp(levels[i]), exp[i]);
    EXPECT_EQ(DriverLevelCost::Gold(levels[i]), gold[i]);
    Save().Drivers()[1] = levels[i];
    Save().AgesGold(gold[i]);
    // The gold is already enough, so the single missing point of experience decides: at level 0,
    // 499 keeps the dot off and 500 lights it.
    Save().DriversExp()[1] = exp[i] - 1;
    EXPECT_FALSE(Manager_UIHelper::Instance().CheckDriversCanLevelUp());
    Save().DriversExp()[1] = exp[i];
    EXPECT_TRUE(Manager_UIHelper::Instance().CheckDriversCanLevelUp());
  }
}

TEST_F(DriverRoomTest, HeldBooksFeedTheLevelUpWhichKeepsTheSurplus) {
  Save().ExpWaterNum(7);
  Save().AgesGold(100);
  auto* panel = OpenPanel(1);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(screen.Click(panel->m_HasUnLockLevelUpButton));
  EXPECT_EQ(Text(panel->m_FillBGPercentText), "0 / 500");
  // With 0 of 500 experience the level up is off although the gold suffices.
  EXPECT_FALSE(screen.Interactable(panel->m_DownTrainBtnButton));
  // The button is held, not clicked: books are used for as long as the pointer stays down.
  ASSERT_TRUE(screen.PointerDown(panel->m_ExpBookButton->gameObject()));
  screen.ScaledSeconds(1.0f);
  // One book each 0.1 s until the need is met: five books, then the button turns off.
  EXPECT_EQ(Save().DriversExp().at(1), 500);
  // Five of the seven books went for 500 experience, 100 each. A full second had time for more, so
  // it is the met need that stopped them.
  EXPECT_EQ(Save().ExpWaterNum(), 2);
  EXPECT_FALSE(panel->countdown);
  EXPECT_FALSE(screen.Interactable(panel->m_ExpBookButton));
  screen.PointerUp(panel->m_ExpBookButton->gameObject());
  EXPECT_TRUE(screen.Interactable(panel->m_DownTrainBtnButton));
  // Written straight to the save to create a surplus, since whole books land exactly on 500.
  Save().DriversExp()[1] = 560;
  EXPECT_TRUE(screen.Click(panel->m_DownTrainBtnButton));
  EXPECT_EQ(Save().Drivers().at(1), 1);
  // 560 less the 500 needed at level 0 leaves 60, and the bar then counts towards the 700 of level
  // 1.
  EXPECT_EQ(Save().DriversExp().at(1), 60);
  EXPECT_EQ(Save().AgesGold(), 0);
  EXPECT_EQ(Text(panel->m_FillBGPercentText), "60 / 700");
  // The flown pilot's flight takes the new level at once, once.
  EXPECT_FLOAT_EQ(Flight()->m_totalHP, 1050.0f);
  // Base 300 plus one level of 20. A level added twice would give 340.
  EXPECT_FLOAT_EQ(Flight()->m_totalShield, 320.0f);
}

// The routine that uses books runs from the opening of the panel, not from the press, so it has to
// stop when the form closes.
TEST_F(DriverRoomTest, OneBookRoutinePerPanelAndItEndsWithThePanel) {
  auto* panel = OpenPanel(1);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->bookRoutineRunning());
  ManagerWindows::Instance().CloseUIWindow(UIFormTag::UIForm_DriveRoom);
  screen.Frames(1);
  EXPECT_FALSE(panel->bookRoutineRunning());
}

TEST_F(DriverRoomTest, AtTheMaximumLevelNothingLevelsUp) {
  // Level 10 is the pilot's maximum. Experience, gold and books are all plentiful, so nothing but
  // the maximum can stop the level up.
  Save().Drivers()[1] = 10;
  Save().DriversExp()[1] = 9000;
  Save().AgesGold(9000);
  Save().ExpWaterNum(3);
  auto* panel = OpenPanel(1);
  ASSERT_NE(panel, nullptr);
  panel->OpenLevelUpConfirm();
  EXPECT_EQ(Text(panel->m_FillBGPercentText), "9000 / ----");
  EXPECT_EQ(Text(panel->m_CurrencyNumText), "----");
  EXPECT_FALSE(screen.Interactable(panel->m_DownTrainBtnButton));
  EXPECT_FALSE(screen.Interactable(panel->m_ExpBookButton));
  // Both handlers are called past their disabled buttons, so the limit has to hold inside them
  // too.
  panel->LevelUp();
  panel->UseBook();
  EXPECT_EQ(Save().Drivers().at(1), 10);
  EXPECT_EQ(Save().AgesGold(), 9000);
}

// The current list shows the figures of the pilot's level and the next list those of one level
// more. A skill is listed only when that next level is the one that opens it.
TEST_F(DriverRoomTest, TheAwardListsShowTheLevelsFiguresAndTheSkillJustBeforeItOpens) {
  Save().Drivers()[1] = 4;
  auto* panel = OpenPanel(1);
  ASSERT_NE(panel, nullptr);
  panel->OpenLevelUpConfirm();
  screen.Frames(3);
  // Collects the filled rows as "label=figure", leaving out inactive items and the item the list
  // names as its child().
  auto rows = [&](UIFormGroupDynamicContent* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->content()->childCount(); ++i) {
      engine::Transform* item = list->content()->GetChild(i);
      if (!item->gameObject()->activeSelf() || item == list->child()) continue;
      out.push_back(Text(item->Find("Type")->gameObject()->GetComponent<engine::Text>()) + "=" +
                    Text(item->Find("Num")->gameObject()->GetComponent<engine::Text>()));
    }
    return out;
  };
  // Labels come from the same table the game uses, so the test pins figures and order but not
  // wording.
  const auto& labels = GameConstData::Instance().DriverAwardString;
  const std::string hp = labels.at(AwardType::Health), shield = labels.at(AwardType::Shield),
                    dmg = labels.at(AwardType::WeaponDamage), lock = labels.at(AwardType::LockSkill);
  // 0.05 + 0.05 x 4 = 0.25 shows 25, and 0.3 at level 5 shows 30 (no float noise rounding up).
  EXPECT_EQ(rows(panel->m_CurrAwardsDriverRoomGroupDynamicContentCurrAwards),
            (std::vector<std::string>{hp + "=1200", shield + "=380", dmg + "=+25%"}));
  // Level 5 gives 1000 + 5 x 50 = 1250 and 300 + 5 x 20 = 400. Skill 101 opens at level 5, so it
  // appears here and not in the current list.
  EXPECT_EQ(rows(panel->m_NextAwardsDriverRoomGroupDynamicContentNextAwards),
            (std::vector<std::string>{hp + "=1250", shield + "=400", dmg + "=+30%", lock + "=[Skill.101]"}));
  // From level 2 the next level is 3: 1150, 360 and 0.05 + 3 x 0.05 = 20%. The skill is still two
  // levels further on, so its row is gone.
  Save().Drivers()[1] = 2;
  panel->OpenLevelUpConfirm();
  screen.Frames(3);
  EXPECT_EQ(rows(panel->m_NextAwardsDriverRoomGroupDynamicContentNextAwards),
            (std::vector<std::string>{hp + "=1150", shield + "=360", dmg + "=+20%"}));
}

TEST_F(DriverRoomTest, TheSkinCarouselRotatesPreviewsAndRestoresTheWornSkin) {
  auto* panel = OpenPanel(1);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(screen.Click(panel->m_HasUnLockSkinButton));
  screen.Frames(3);
  auto* skins = panel->m_DriverInfoSkinsDriverRoomGroupDynamicContentDriverInfoSkins;
  // The worn skin is the first of the list: the last on the left, the worn one in the centre.
  ASSERT_EQ(skins->skins.size(), 3u);
  // Three skins with 0 worn sit as 2, 0, 1, and the centre is index 1.
  EXPECT_EQ(skins->skins[0]->uniqueId, 2);
  EXPECT_EQ(skins->skins[1]->uniqueId, 0);
  EXPECT_EQ(skins->skins[2]->uniqueId, 1);
  EXPECT_FALSE(Visible(skins->m_SkinsUnLockButton));
  // Exactly the price of skin 1, so its buy button must be on.
  Save().AgesGold(800);
  EXPECT_TRUE(screen.Click(skins->m_SkinsRightButton));
  // Presses while the move runs find the arrows off.
  EXPECT_FALSE(screen.Click(skins->m_SkinsRightButton));
  // One step right from index 1. The refused second press did not move it further.
  EXPECT_EQ(skins->index, 2);
  EXPECT_EQ(Flight()->m_assetPath, "Models/Skin_1_1.prefab");  // previewed ...
  EXPECT_EQ(Save().CurrSkin().at(1), 0);                       // ... but not worn: not owned
  EXPECT_TRUE(Visible(skins->m_SkinsUnLockButton));
  EXPECT_TRUE(screen.Interactable(skins->m_SkinsUnLockButton));
  EXPECT_EQ(Text(skins->m_SkinsSkinEffectText), "[SkinEffect]|5");
  // Gives the move time to end, after which the arrows are on again.
  screen.Seconds(1.0f);
  EXPECT_TRUE(screen.Interactable(skins->m_SkinsRightButton));
  // Buying opens the confirmation by tag and fills it with the skin, its pilot and its price.
  sent.clear();
  EXPECT_TRUE(screen.Click(skins->m_SkinsUnLockButton));
  screen.Frames(5);
  EXPECT_TRUE(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_ConfirmBuy) != nullptr);
  ASSERT_EQ(Count(UIMessageTag::CONFIRM_BUY), 1);
  const WinData::Map& m = *Last(UIMessageTag::CONFIRM_BUY);
  // Compares addresses: the message has to carry the pilot's own skin entry, not a copy of it.
  EXPECT_EQ(std::any_cast<const SkinInfo*>(m.at("Skin")), &Pilot(1).skins[1]);
  EXPECT_EQ(std::any_cast<const DriverConfig*>(m.at("Driver")), &Pilot(1));
  EXPECT_EQ(std::any_cast<std::int32_t>(m.at("Price")), 800);
  // Left without buying, so skin 1 stays not owned for the close that follows.
  ManagerWindows::Instance().GetForm(UIFormTag::UIForm_ConfirmBuy)->Hide();
  // Closing the view on the skin not owned gives way to the worn one.
  EXPECT_TRUE(screen.Click(panel->m_DriverInfoCloseButton));
  EXPECT_FALSE(panel->inSkin);
  EXPECT_EQ(Flight()->m_assetPath, "Models/Flight_1.prefab");
  EXPECT_EQ(Save().CurrSkin().at(1), 0);
}

// A move turns the arrows off until it ends. Closing the view cuts it short, so the arrows must be
// turned on again by something other than the end of the move.
TEST_F(DriverRoomTest, ClosingMidMoveLeavesTheArrowsWorkingNextTime) {
  auto* panel = OpenPanel(1);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(screen.Click(panel->m_HasUnLockSkinButton));
  screen.Frames(3);
  auto* skins = panel->m_DriverInfoSkinsDriverRoomGroupDynamicContentDriverInfoSkins;
  EXPECT_TRUE(screen.Click(skins->m_SkinsLeftButton));
  EXPECT_TRUE(screen.Click(panel->m_DriverInfoCloseButton));  // the move stops with the view
  EXPECT_TRUE(screen.Click(panel->m_HasUnLockSkinButton));
  screen.Frames(3);
  // Click returns false on a button that is off, so this one result shows that the arrows
  // recovered.
  EXPECT_TRUE(screen.Click(skins->m_SkinsLeftButton));
}

TEST_F(DriverRoomTest, ABoughtSkinIsPresentedAndTheCarouselRebuiltAroundIt) {
  auto* panel = OpenPanel(1);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(screen.Click(panel->m_HasUnLockSkinButton));
  screen.Frames(3);
  // What the confirmation does on its side, then its message.
  Save().AllSkins()[1] = {0, 1};
  // Owned and worn skins are written before the message, because the carousel is rebuilt from the
  // save.
  Save().CurrSkin()[1] = 1;
  Send().SendMessage_AfterBuySkin(&Pilot(1));
  screen.Frames(3);
  auto* skins = panel->m_DriverInfoSkinsDriverRoomGroupDynamicContentDriverInfoSkins;
  EXPECT_FALSE(Visible(room->m_DriverPicImage));
  // While the new skin is presented, the pilot's picture gives way to the return button; the click
  // below swaps them back.
  EXPECT_TRUE(Visible(panel->m_DriverInfoReturnBuyButton));
  ASSERT_EQ(skins->skins.size(), 3u);
  // The skin just bought is now the worn one and so takes the centre, index 1.
  EXPECT_EQ(skins->skins[1]->uniqueId, 1);
  EXPECT_FALSE(Visible(skins->curr->Find("NotUnLock")));
  EXPECT_FALSE(Visible(skins->m_SkinsUnLockButton));
  EXPECT_EQ(Flight()->m_assetPath, "Models/Skin_1_1.prefab");
  EXPECT_TRUE(screen.Click(panel->m_DriverInfoReturnBuyButton));
  EXPECT_TRUE(Visible(room->m_DriverPicImage));
  EXPECT_FALSE(Visible(panel->m_DriverInfoReturnBuyButton));
}

// A standing holds a list of goals, and the number of awards already taken picks the one being
// worked on.
TEST_F(DriverRoomTest, StandingsShowGoalsHoursAndPayClaims) {
  auto& d = Pilot(1);
  d.standings = {{1, StandingsType::MainWeaponKill, {10, 50, 100}, "[Std.1]", "[Std.1.award]", false,
                  StandingsAwardType::AgesGold, 300, true, {}, {}, {}},
                 {2, StandingsType::UseDriverHours, {600}, "[Std.2]", "[Std.2.award]", false,
                  StandingsAwardType::Health, 40, true, {}, {}, {}},
                 {3, StandingsType::FinishStandingsNum, {5}, "[Std.3]", "[Std.3.award]", false,
                  StandingsAwardType::Shield, 20, true, {}, {}, {}}};
  // 60 kills with one award taken puts standing 1 on its second goal, 50. The count shown stops at
  // the goal, hence "50 / 50".
  Save().DriverStandings()[1][1] = 60;
  Save().DriverStandingsAwardTimes()[1][1] = 1;
  // Flying time is kept in minutes and shown in whole hours: 125 reads 2, and the goal of 600
  // reads 10.
  Save().DriverStandings()[1][2] = 125;
  Save().DriverStandings()[1][3] = 0;
  auto* panel = OpenPanel(1);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(screen.Click(panel->m_HasUnLockBtnStandingsButton));
  screen.Frames(3);
  auto* list = panel->m_DriverInfoStandingsDriverRoomGroupDynamicContentDriverInfoStandings;
  auto text = [](engine::Transform* item, const char* path) {
    return Text(item->Find(path)->gameObject()->GetComponent<engine::Text>());
  };
  engine::Transform* kills = list->items()[0];
  engine::Transform* hours = list->items()[1];
  EXPECT_EQ(text(kills, "Progress/Text"), "50 / 50");
  EXPECT_TRUE(screen.Interactable(kills->Find("GetBtn")->gameObject()));
  EXPECT_EQ(text(hours, "Progress/Text"), "2 / 10");
  EXPECT_EQ(text(hours, "Desc"), "[Std.2]|10");
  sent.clear();
  const int gold = Save().AgesGold();
  EXPECT_TRUE(screen.Click(kills->Find("GetBtn")->gameObject()));
  // The claim moves on to the third goal, 100. The full count of 60 shows again, and the bar
  // stands at 60 / 100 = 0.6.
  EXPECT_EQ(text(kills, "Progress/Text"), "60 / 100");
  EXPECT_FLOAT_EQ(screen.Fill(kills->Find("Progress/Fill")->gameObject()), 0.6f);
  EXPECT_FALSE(screen.Interactable(kills->Find("GetBtn")->gameObject()));
  EXPECT_EQ(Save().AgesGold(), gold + 300);
  EXPECT_EQ(Save().DriverStandingsAwardTimes()[1][1], 2);
  // Standing 3 counts finished standings, so a claim on one standing also moves another one.
  EXPECT_EQ(Save().DriverStandings()[1][3], 1);  // one more finished standing
  EXPECT_EQ(text(list->items()[2], "Progress/Text"), "1 / 5");
  EXPECT_EQ(Count(UIMessageTag::MYINFO_DETAIL), 1);
  // A claim the goal does not cover pays nothing.
  list->Claim(kills, &d.standings[0]);
  // Still a single payment of 300: the goal is now 100 and the count is 60.
  EXPECT_EQ(Save().AgesGold(), gold + 300);
}

TEST_F(DriverRoomTest, TheDormitoryHasARoomPerPilotAndAnEmptyOneLast) {
  for (bool content : {true, false}) {
    SCOPED_TRACE(content);
    // Set before the room opens, so the dormitory is built under this value.
    gm->OpenCaDanPoint = content;
    DriverRoom* form = OpenRoom();
    ASSERT_NE(form, nullptr);
    auto* dorm = form->m_DormitoryDriverRoomGroupDynamicContentDormitory;
    screen.Frames(3);
    int shown = 0;
    for (engine::Transform* r : dorm->items()) shown += r->gameObject()->activeSelf() ? 1 : 0;
    // Pilots 1, 2 and 3 plus the empty room make 4. With the switch off pilot 3 drops out, leaving
    // 3.
    EXPECT_EQ(shown, content ? 4 : 3);
    EXPECT_EQ(dorm->allDrivers.contains(3), content);
    // The empty room follows the last pilot shown, so its index equals the number of pilots.
    engine::Transform* empty = dorm->items()[content ? 3 : 2];
    EXPECT_FALSE(empty->Find("Driver")->gameObject()->activeSelf());
    EXPECT_EQ(Text(empty->Find("Name/Text")->gameObject()->GetComponent<engine::Text>()).rfind("[DriverRoom", 0), 0u);
    // Pilot 1 flies, so the marked room is the one stored under id 1.
    EXPECT_EQ(dorm->curDriver, dorm->allDrivers.at(1));
    EXPECT_TRUE(dorm->curDriver->Find("Curr")->gameObject()->activeSelf());
    EXPECT_FALSE(dorm->curDriver->Find("BG")->gameObject()->activeSelf());
    // Not owned: a black silhouette.
    EXPECT_EQ(screen.ColorOf(dorm->allDrivers.at(2)->Find("Driver")->gameObject()), engine::Color::black());
    ManagerWindows::Instance().CloseUIWindow(UIFormTag::UIForm_DriveRoom);
  }
}

TEST_F(DriverRoomTest, AMessageWithoutItsPilotIsLoggedAndChangesNothing) {
  DriverRoom* form = OpenRoom();
  ASSERT_NE(form, nullptr);
  // Starts after the room is open, so it holds only what the three empty messages cause.
  engine::LogCapture log;
  const int saves = store_.saves;
  for (UIMessageTag tag : {UIMessageTag::LOBBY_DRIVERROOM_FLIGHT, UIMessageTag::CHANGE_DRIVER,
                           UIMessageTag::COMFIRM_BUY_SKIN})
    ManagerMessages::Instance().SendMessage(tag);
  EXPECT_TRUE(log.Contains("LOBBY_DRIVERROOM_FLIGHT: the message carries no \"Driver\""));
  EXPECT_TRUE(log.Contains("CHANGE_DRIVER: the message carries no \"Driver\""));
  EXPECT_TRUE(log.Contains("COMFIRM_BUY_SKIN: the message carries no \"Driver\""));
  EXPECT_EQ(store_.saves, saves);
  EXPECT_EQ(Flight()->m_configId, 1);
}

}  // namespace
