// The weapon detail window: the panes for each opener, prices by run state, the equip table, the
// wingman switch, closing, skill tips and a payload or config it cannot use.
#include "screens/weapons/details.h"

#include <gtest/gtest.h>

#include "battle/world/game_entity_helper.h"
#include "data/config/config_assets.h"
#include "data/config/config_source.h"
#include "engine/gfx/rect_transform.h"
#include "weapon_bag_fixture.h"

namespace qo_test {
namespace {

// Fixture for the window as a whole: Send delivers a payload the way an opener would, and the
// tests then check positions, visibility, sent messages and the player's slots.
class DetailsTest : public WeaponBagTest {
 protected:
  Details* OpenDetails() { return Open<Details>(UIFormTag::UIForm_WeaponDetail); }
  // Keeps the horizontal offset at -270 for all callers; only the vertical offset varies. The two
  // frames let the window settle before it is read.
  void Send(Weapon* w, bool showBtn, bool equip, float offset, bool fromShop, bool isSec = false) {
    ManagerUIMessages::Instance().SendMessage_WeaponDetail(w, showBtn, equip, offset, fromShop, -270, isSec);
    screen.Frames(2);
  }
  static engine::Vector2 PosOf(engine::Component* c) {
    return engine::RectTransform::Of(c->gameObject())->anchoredPosition();
  }
  // A form that was not found counts as closed, and so does one that exists but is inactive.
  bool FormOpen() {
    auto* f = ManagerWindows::Instance().GetForm(UIFormTag::UIForm_WeaponDetail);
    return f && f->gameObject()->activeSelf();
  }
};

TEST_F(DetailsTest, EachOpenerPlacesThePanesAndTheButton) {
  MakePlayer();
  Weapon* equipped = Make(11, WeaponType::MainWeapon);
  Weapon* bagged = Make(12, WeaponType::MainWeapon);
  Equip(equipped);
  struct Case {
    const char* opener;
    Weapon* weapon;
    bool showBtn, equip, fromShop;
    float offset;
    float x;
    bool compare;
  };
  // With a weapon to compare, the chosen pane sits at x -260; the equipped weapon on its own sits
  // at 0. The vertical offset moves both panes, the chosen one 80 lower: 530 puts it at 450 and
  // the compare pane at 530.
  const Case cases[] = {
      {"warehouse list item", bagged, true, false, false, 530, -260, true},
      {"warehouse equipped slot", equipped, true, true, false, 530, 0, false},
      {"battle backpack item", bagged, true, false, false, 530, -260, true},
      {"battle shop offer", bagged, false, false, true, 530, -260, true},
      {"equipped weapon card", equipped, false, true, false, 380, 0, false},
      {"rating weapon card", bagged, false, false, false, 450, -260, true},
      {"war supply and buy confirmation", bagged, false, false, true, 300, -260, true},
  };
  Details* form = OpenDetails();
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    // All seven payloads go to the same open window, so each one must also undo what the previous
    // one showed, such as the compare pane or the button.
    Send(c.weapon, c.showBtn, c.equip, c.offset, c.fromShop);
    EXPECT_FLOAT_EQ(PosOf(form->m_ChooseImage).x, c.x);
    EXPECT_FLOAT_EQ(PosOf(form->m_ChooseImage).y, c.offset - 80);
    EXPECT_EQ(Visible(form->m_NowImage), c.compare);
    // The compare pane's place and name mean something only while it is shown, so they are read
    // only then.
    if (c.compare) {
      EXPECT_FLOAT_EQ(PosOf(form->m_NowImage).y, c.offset);
      EXPECT_EQ(form->m_BaseInfo_NownickText->text(), "[W11]");
    }
    EXPECT_EQ(Visible(form->m_MakeInfoEquipBtnButton), c.showBtn);
    if (c.showBtn) EXPECT_EQ(form->m_EquipBtnTextText->text(), c.equip ? "[EquipDown]" : "[EquipUp]");
    EXPECT_EQ(form->m_BaseInfo_ChoosenickText->text(), c.weapon == equipped ? "[W11]" : "[W12]");
  }
}

TEST_F(DetailsTest, AnEquippedWeaponNeverShowsTheComparePane) {
  MakePlayer();
  Weapon* a = Make(11, WeaponType::MainWeapon);
  Weapon* b = Make(12, WeaponType::MainWeapon);
  Details* form = OpenDetails();
  // The payload is built by hand to combine Equip = true with a NowWeapon. Nothing is equipped on
  // the player, so NowWeapon is the only source of a compared weapon here.
  auto data = ManagerMessages::Instance().GetOneData();
  data->AddData("Weapon", b);
  data->AddData("ShowBtn", true);
  data->AddData("Equip", true);
  data->AddData("Offset", 530.0f);
  data->AddData("xOffset", -270.0f);
  data->AddData("FromShop", false);
  data->AddData("IsSecWingman", false);
  data->AddData("NowWeapon", a);
  ManagerMessages::Instance().SendMessage(UIMessageTag::WEAPON_DETAIL, std::move(data));
  screen.Frames(2);
  // The two results part ways: the given NowWeapon still moves the chosen pane aside to -260,
  // while Equip keeps the compare pane hidden.
  EXPECT_FLOAT_EQ(PosOf(form->m_ChooseImage).x, -260);
  EXPECT_FALSE(Visible(form->m_NowImage));
}

TEST_F(DetailsTest, PricesShowByRunStateAndShop) {
  MakePlayer();
  Weapon* equipped = Make(11, WeaponType::MainWeapon);
  Equip(equipped);
  AddWeapon(12, WeaponType::MainWeapon);
  // The last argument is the base price, 33, which the window shows as a sale price of 19.
  Weapon* offer = Roll(12, 0, 33);
  struct Case {
    GameStateType state;
    bool fromShop, chosen, compare;
  };
  Details* form = OpenDetails();
  // Outside a run no price is shown. During a run both panes show theirs, except that a shop offer
  // hides the chosen one and leaves only the price of the equipped weapon.
  for (const Case c : {Case{GameStateType::GameEnd, false, false, false}, Case{GameStateType::GameEnd, true, false, false},
                       Case{GameStateType::GameStart, false, true, true}, Case{GameStateType::GameStart, true, false, true}}) {
    // The state has to be set before the payload is sent, because visibility is checked right
    // after that one delivery.
    Data().state = c.state;
    Send(offer, false, false, 530, c.fromShop);
    EXPECT_EQ(Visible(form->m_ChoosePriceTextText), c.chosen) << static_cast<int>(c.state) << c.fromShop;
    EXPECT_EQ(Visible(form->m_NowPriceTextText), c.compare) << static_cast<int>(c.state) << c.fromShop;
  }
  // The last case hides this label, but its text can still be read.
  EXPECT_EQ(form->m_ChoosePriceTextText->text(), "[CirclePrice]|19");
  EXPECT_EQ(form->m_ChoosePingFenTextText->text(), "[WeaponPoints]|0");
}

TEST_F(DetailsTest, SalePriceAndPictureScale) {
  // The pairs fit six tenths of the price, cut to a whole number: 33 gives 19.8 and shows 19, 5
  // gives exactly 3, and 1 gives 0.6 and so 0.
  for (auto [price, shown] : {std::pair{1, 0}, {5, 3}, {33, 19}, {0, 0}}) EXPECT_EQ(Details::SalePrice(price), shown) << price;
  // Pins the boundary: 299 still draws at full size, 300 is the first value to be scaled down.
  EXPECT_FLOAT_EQ(Details::PictureScale(299), 1.0f);
  EXPECT_FLOAT_EQ(Details::PictureScale(300), 0.66f);
}

// One case per row of the equip table.
TEST_F(DetailsTest, TheEquipButtonFollowsTheTable) {
  struct Case {
    const char* row;
    bool twoWingmen;
    WeaponType type;
    bool equipFirst, equipSecond;  // wingmen already equipped
    bool openEquipped;
    bool switchFirst;
    // False means the click is refused: no message goes out and the window stays open.
    bool acts;
    // The flags expected in the EQUIP_WEAPON message. secWingman also selects which wingman slot
    // is checked afterwards.
    bool secWingman, oldWingman;
  };
  // With both wingmen equipped, the switch decides which one is replaced, the first by default.
  // With only the first equipped, the new one goes to the second slot without a switch, and
  // oldWingman is still true.
  const Case cases[] = {
      {"unequip", false, WeaponType::MainWeapon, false, false, true, false, true, false, false},
      {"second weapon of a two-wingman pilot", true, WeaponType::SecondWeapon, false, false, false, false, false, false, false},
      {"both wingmen, no switch", true, WeaponType::Wingman, true, true, false, false, true, false, true},
      {"both wingmen, switched", true, WeaponType::Wingman, true, true, false, true, true, true, true},
      {"first wingman only", true, WeaponType::Wingman, true, false, false, false, true, true, true},
      {"any other", false, WeaponType::Flank, false, false, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The rows share one test body, so the world, the windows and the flights are rebuilt by hand
    // for each row.
    ResetWorld();
    ManagerWindows::ResetInstance();
    ManagerFlights::ResetInstance();
    // The grade total is checked for exact values, 77 or 0, below, so it must not carry over from
    // the previous row.
    Manager_UIHelper::Instance().ResetMyWeaponsGrade();
    // Last searches the recorded messages; without this, a refused row could find the equip
    // message of an earlier one.
    sent.clear();
    MakePlayer(c.twoWingmen);
    Weapon* first = nullptr;
    Weapon* second = nullptr;
    // first and second stay null when their slot is empty, and the slot check further down
    // compares against them as they are.
    if (c.equipFirst) Equip(first = Make(31, WeaponType::Wingman));
    if (c.equipSecond) Equip(second = Make(32, WeaponType::Wingman), true);
    Weapon* shown = Make(40, c.type, WeaponQuality::Blue, 77);
    // The shown weapon must already be owned, either in its slot or in the bag, before the window
    // gets it.
    if (c.openEquipped) Equip(shown);
    else ManagerProps::Instance().CollectOneWeapon(shown);
    Details* form = OpenDetails();
    Send(shown, true, c.openEquipped, 530, false);
    if (c.switchFirst) {
      // The switch is offered only when both wingman slots are taken. One click announces the
      // second wingman and puts it, [W32], in the compare pane.
      ASSERT_TRUE(Visible(form->m_StateChangeButton));
      EXPECT_TRUE(screen.Click(form->m_StateChangeButton));
      ASSERT_NE(Last(UIMessageTag::DETAIL_CHANGE_WEAPON), nullptr);
      EXPECT_TRUE(Last(UIMessageTag::DETAIL_CHANGE_WEAPON)->Get<bool>("IsSecWingman"));
      EXPECT_EQ(form->m_BaseInfo_NownickText->text(), "[W32]");
    } else if (c.equipFirst && c.equipSecond) {
      EXPECT_TRUE(Visible(form->m_StateChangeButton));
    } else {
      EXPECT_FALSE(Visible(form->m_StateChangeButton));
    }
    EXPECT_TRUE(screen.Click(form->m_MakeInfoEquipBtnButton));
    const SentMessage* equip = Last(UIMessageTag::EQUIP_WEAPON);
    if (!c.acts) {
      EXPECT_EQ(equip, nullptr);
      EXPECT_TRUE(FormOpen());
      EXPECT_TRUE(Visible(form->m_ChooseCantUseTipImage));
      // The checks below are about a successful change and the closed window, so a refused row
      // ends here.
      continue;
    }
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(equip->Get<bool>("Equip"), !c.openEquipped);
    EXPECT_EQ(equip->Get<bool>("SecWingman"), c.secWingman);
    EXPECT_EQ(equip->Get<bool>("OldWingman"), c.oldWingman);
    const PlayerWeaponSlots slots = PlayerSlots();
    if (c.openEquipped) {
      // The row that opens an equipped weapon uses a main weapon, so this is the slot it must have
      // left, taking its grade of 77 out of the total.
      EXPECT_EQ(slots.mainWeapon, nullptr);
      EXPECT_EQ(Manager_UIHelper::Instance().AllGrades(), 0);
    } else {
      EXPECT_EQ(Manager_UIHelper::Instance().AllGrades(), 77);
      if (c.type == WeaponType::Wingman) {
        EXPECT_EQ(c.secWingman ? slots.secWingman : slots.wingman, shown);
        // The other wingman must be untouched: the first when the second slot was filled, the
        // second when the first slot was.
        EXPECT_EQ(c.secWingman ? slots.wingman : slots.secWingman, c.secWingman ? first : second);
      } else {
        // The flank row is the only one left here, since the second weapon row has already been
        // skipped.
        EXPECT_EQ(slots.flank, shown);
      }
    }
    EXPECT_FALSE(FormOpen());
    // The refresh is delayed: none directly after the click, then exactly one once 0.1 seconds of
    // scaled time have passed. Checking both sides catches an early refresh as well as a doubled
    // one.
    EXPECT_EQ(Count(UIMessageTag::WAREHOUSE_REFLASH), 0);
    screen.ScaledSeconds(0.1f);
    ASSERT_EQ(Count(UIMessageTag::WAREHOUSE_REFLASH), 1);
    // Detail is false after an equip, while closing the window with its close button sends true.
    EXPECT_FALSE(Last(UIMessageTag::WAREHOUSE_REFLASH)->Get<bool>("Detail"));
  }
}

TEST_F(DetailsTest, ClosingTellsTheOpenerWhatWasShown) {
  MakePlayer();
  Weapon* w = Make(12, WeaponType::MainWeapon);
  // With the button shown the window acts as opened from the warehouse, without it as opened from
  // the shop; the same flag drives both arguments.
  for (bool showBtn : {true, false}) {
    sent.clear();
    Details* form = OpenDetails();
    Send(w, showBtn, false, 530, !showBtn);
    EXPECT_TRUE(screen.Click(form->m_CloseBtnButton));
    if (showBtn) {
      // The whole list is compared, so an extra message or a changed order fails too. The shop
      // path sends its own tag in place of the lobby and warehouse ones.
      EXPECT_EQ(Tags(), (std::vector<UIMessageTag>{UIMessageTag::LOBBY_WEAPON_CHOOSED, UIMessageTag::WAREHOUSE_REFLASH,
                                                   UIMessageTag::WEAPONS_CHOOSED}));
      EXPECT_TRUE(Last(UIMessageTag::WAREHOUSE_REFLASH)->Get<bool>("Detail"));
    } else {
      EXPECT_EQ(Tags(), (std::vector<UIMessageTag>{UIMessageTag::SUPPORT_SHOP_CHOOSED, UIMessageTag::WEAPONS_CHOOSED}));
    }
    // Both paths end by sending a null weapon as the chosen one.
    EXPECT_EQ(Last(UIMessageTag::WEAPONS_CHOOSED)->Get<Weapon*>("Weapon"), nullptr);
    EXPECT_FALSE(FormOpen());
  }
}

TEST_F(DetailsTest, SkillTipsOpenTheirBubbleAndATapHidesThem) {
  MakePlayer();
  // The skill is attached to the config before the weapon is rolled and shown, since the window
  // needs it to build the skill items.
  WeaponConfig& cfg = AddWeapon(12, WeaponType::MainWeapon);
  AddSkill(501, "[Pierce]", "[PierceDesc]");
  cfg.skillIds = {501};
  Weapon* w = Roll(12);
  Details* form = OpenDetails();
  Send(w, false, false, 530, true);
  auto& items = form->m_Infos_ChooseBulletInfoDetailsGroupDynamicContentInfos_ChooseBulletInfo->items();
  // Has to be an ASSERT, as the first item is dereferenced on the next line.
  ASSERT_FALSE(items.empty());
  EXPECT_TRUE(screen.Click(ChildOf(items[0]->gameObject()->GetComponent<engine::RectTransform>(), "Button")));
  EXPECT_TRUE(Visible(form->m_ChooseBulletTipImage));
  // The tip belongs to the chosen pane, so the bubble of the compare pane must stay hidden.
  EXPECT_FALSE(Visible(form->m_NowNBulletTipImage));
  EXPECT_EQ(TextAt(form->m_ChooseBulletTipImage, "Text"), "[Pierce] [PierceDesc]");
  // This button takes the tap that closes the bubble, and it goes away together with it.
  EXPECT_TRUE(screen.Click(form->m_BulletEffectButton));
  EXPECT_FALSE(Visible(form->m_ChooseBulletTipImage));
  EXPECT_FALSE(Visible(form->m_BulletEffectButton));
}

TEST_F(DetailsTest, APayloadWithoutAKeyIsLoggedAndShowsNothing) {
  MakePlayer();
  Weapon* w = Make(12, WeaponType::MainWeapon);
  Details* form = OpenDetails();
  // A valid payload comes first, so there is a shown weapon that the broken ones could overwrite.
  Send(w, true, false, 530, false);
  // Differs from the shown weapon in id and type, so a payload that was applied even partly would
  // show in the name.
  Weapon* other = Make(13, WeaponType::Flank);
  for (const char* missing : {"Weapon", "ShowBtn", "Equip", "Offset", "FromShop", "IsSecWingman"}) {
    auto data = ManagerMessages::Instance().GetOneData();
    // Comparing through string_view compares the characters; two const char pointers would only
    // compare addresses.
    if (std::string_view(missing) != "Weapon") data->AddData("Weapon", other);
    if (std::string_view(missing) != "ShowBtn") data->AddData("ShowBtn", true);
    if (std::string_view(missing) != "Equip") data->AddData("Equip", false);
    if (std::string_view(missing) != "Offset") data->AddData("Offset", 100.0f);
    if (std::string_view(missing) != "FromShop") data->AddData("FromShop", false);
    if (std::string_view(missing) != "IsSecWingman") data->AddData("IsSecWingman", false);
    // A new capture for each key, so a record from an earlier round cannot satisfy this one.
    engine::LogCapture log;
    ManagerMessages::Instance().SendMessage(UIMessageTag::WEAPON_DETAIL, std::move(data));
    bool named = false;
    for (const auto& r : log.records()) named = named || (r.level == engine::LogLevel::Error && r.message.find(missing) != std::string::npos);
    EXPECT_TRUE(named) << missing;
    // The payload must be rejected as a whole: both the stored weapon and the name on screen are
    // still those of the first one.
    EXPECT_EQ(form->shownWeapon(), w) << missing;
    EXPECT_EQ(form->m_BaseInfo_ChoosenickText->text(), "[W12]") << missing;
  }
}

TEST_F(DetailsTest, AWeaponWhoseConfigIsLoadingIsFilledWhenItArrives) {
  // Deferred delivery holds the config back until CompleteAll, which gives the test a stretch in
  // which the window has to wait.
  auto source = std::make_shared<MemoryConfigSource>(ConfigSourceDelivery::Deferred);
  ConfigAssets::Instance().SetSource(source);
  ConfigAssets::Instance().SetDevelopment(true);
  source->Set("Assets/Resource/Configs/LocalizationData/Configs/WeaponDB/Weapon_77.asset",
              R"({"$type": "WeaponConfig", "uniqueId": 77, "nickName": "[W77]", "weaponType": "MainWeapon"})");
  MakePlayer();
  // No config is added for 77, so the source set up above is the only place it can come from.
  Weapon* w = Roll(77);
  w->nickName = "[W77]";
  Details* form = OpenDetails();
  // Sent directly and not through Send, so the waiting state is checked before any frame has run.
  ManagerUIMessages::Instance().SendMessage_WeaponDetail(w, true, false, 530, false, -270, false);
  EXPECT_TRUE(form->waitingForConfig());
  // While the config is missing the button takes no click, and the slot stays empty.
  EXPECT_FALSE(screen.Click(form->m_MakeInfoEquipBtnButton));
  EXPECT_EQ(PlayerSlots().mainWeapon, nullptr);
  // Delivers the config. The window must then fill itself and enable the button without a second
  // message.
  source->CompleteAll();
  screen.Frames(2);
  EXPECT_FALSE(form->waitingForConfig());
  EXPECT_EQ(form->m_BaseInfo_ChoosenickText->text(), "[W77]");
  EXPECT_TRUE(screen.Click(form->m_MakeInfoEquipBtnButton));
  EXPECT_EQ(PlayerSlots().mainWeapon, w);
}

}  // namespace
}  // namespace qo_test
