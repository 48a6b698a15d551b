// The warehouse: the stable sort of the bag, the figures with HP carried over a new maximum, the
// two-wingman layout, slot buttons after an unequip, the cannot-use marker and equipping from it.
#include "screens/weapons/warehouse.h"

#include <gtest/gtest.h>

#include "data/config/config_assets.h"
#include "data/config/config_source.h"
#include "engine/gfx/rect_transform.h"
#include "screens/weapons/details.h"
#include "weapon_bag_fixture.h"

namespace qo_test {
namespace {

// Drives the real warehouse form and checks the outcome in its texts and sprites, in the bag of
// collected weapons and in the messages the spy has recorded. The tests set up the pilot, and
// whatever weapons they need, before the form opens, so its first display is built from a finished
// state. After that they act through button clicks, a refresh message or a completed config load.
// Frames or scaled time are run wherever the outcome is not read straight after the action. The
// small helpers turn the form's scene objects and the bag into plain values that can be compared.
class WarehouseTest : public WeaponBagTest {
 protected:
  Warehouse* OpenWarehouse() { return Open<Warehouse>(UIFormTag::UIForm_Warehouse, UIFormShowMode::Normal); }
  static engine::Vector2 PosOf(engine::Transform* t) { return engine::RectTransform::Of(t->gameObject())->anchoredPosition(); }
  // The button is on the slot's "Image" child, not on the slot object itself. Slot numbers are the
  // form's own: the tests use 1 for the main weapon and 4 for the flank.
  static engine::Button* SlotButton(WarehouseGroupBaseEquips* equips, int slot) {
    return equips->Slot(slot)->Find("Image")->gameObject()->GetComponent<engine::Button>();
  }
  // Inactive entries of items() are skipped, so sizes and indexes in the tests refer only to items
  // that are switched on.
  static std::vector<engine::Transform*> Items(WarehouseGroupDynamicContentWeapons* list) {
    std::vector<engine::Transform*> out;
    for (engine::Transform* t : list->items())
      if (t->gameObject()->activeSelf()) out.push_back(t);
    return out;
  }
  static std::vector<int> BagIds() {
    std::vector<int> ids;
    for (Weapon* w : Bag()) ids.push_back(w->weaponId);
    return ids;
  }
};

// The bag is filled as 7, 3, 2, 7, 9. Red comes before Blue, and ids rise within a quality, which
// gives 3, 9 and then 2, 7, 7.
TEST_F(WarehouseTest, SortingOrdersByQualityThenIdAndKeepsEquals) {
  MakePlayer();
  AddWeapon(7, WeaponType::MainWeapon, WeaponQuality::Blue);
  AddWeapon(3, WeaponType::Flank, WeaponQuality::Red);
  AddWeapon(2, WeaponType::Engine, WeaponQuality::Blue);
  AddWeapon(9, WeaponType::Wingman, WeaponQuality::Red);
  // Both copies share id, quality and name, so only their addresses can show whether the sort kept
  // their order.
  Weapon* firstCopy = Roll(7);
  Weapon* secondCopy = Roll(7);
  for (Weapon* w : {firstCopy, Roll(3), Roll(2), secondCopy, Roll(9)}) ManagerProps::Instance().CollectOneWeapon(w);
  Warehouse* form = OpenWarehouse();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Items(form->m_WeaponsWarehouseGroupDynamicContentWeapons).size(), 5u);
  EXPECT_TRUE(screen.Click(form->m_WeaponsWarehouseGroupDynamicContentWeapons->m_ButtonsOrderButton));
  EXPECT_EQ(BagIds(), (std::vector<int>{3, 9, 2, 7, 7}));
  // The id list would read the same with the two 7s swapped; these pointer checks are what prove
  // the sort stable.
  EXPECT_EQ(Bag()[3], firstCopy);
  EXPECT_EQ(Bag()[4], secondCopy);
}

// What carries over is the amount of health lost, not the percentage: 500 - 300 = 200 lost, and
// 600 - 200 = 400 left. Keeping the percentage would give 360 instead.
TEST_F(WarehouseTest, LostHealthCarriesOverANewMaximum) {
  MakePlayer(false, 600);
  FlightData* flight = player->flightEntityData().flight;
  // Set after MakePlayer and before the form opens, so that opening it meets an old maximum of 500
  // beside the config's 600.
  flight->m_totalHP = 500;
  flight->m_currentHP = 300;
  Warehouse* form = OpenWarehouse();
  auto* figures = form->m_AttackValueWarehouseGroupBaseAttackValue;
  EXPECT_EQ(figures->m_HealthHealthPercText->text(), "400 / 600");
  EXPECT_FLOAT_EQ(figures->m_SliderFill_HImage->fillAmount(), 400.0f / 600.0f);
  // The flight's own data is changed as well as the display, so the next refresh starts from 400
  // of 600.
  EXPECT_FLOAT_EQ(flight->m_currentHP, 400);
  EXPECT_FLOAT_EQ(flight->m_totalHP, 600);
  ASSERT_NE(Last(UIMessageTag::FLIGHT_HP), nullptr);
  EXPECT_FLOAT_EQ(Last(UIMessageTag::FLIGHT_HP)->Get<float>("Percent"), 400.0f / 600.0f);
  // With the maximum already 600, all 600 points count as lost and the sum gives 0; the refresh
  // shows 1, the lowest value expected here.
  flight->m_currentHP = 0;
  ManagerUIMessages::Instance().SendMessage_WarehouseRefalsh(true);
  EXPECT_EQ(figures->m_HealthHealthPercText->text(), "1 / 600");
}

// A pilot who cannot take a second weapon gets a second wingman in that place, and the two slots
// and their two rows of figures trade positions.
TEST_F(WarehouseTest, ATwoWingmanPilotSwapsTheSecondSlotAndRows) {
  for (bool two : {false, true}) {
    SCOPED_TRACE(two);
    // Both passes run inside one fixture, so the world, the windows and the flights are made anew
    // by hand; otherwise the second pass would meet the first one's player and form.
    ResetWorld();
    ManagerWindows::ResetInstance();
    ManagerFlights::ResetInstance();
    MakePlayer(two);
    Equip(Make(31, WeaponType::Wingman));
    Warehouse* form = OpenWarehouse();
    auto* equips = form->m_EquipsWarehouseGroupBaseEquips;
    auto* figures = form->m_AttackValueWarehouseGroupBaseAttackValue;
    EXPECT_FLOAT_EQ(PosOf(equips->m_Equips2RectTransform).x, two ? equips->wingmanPos.x : equips->vicePos.x);
    EXPECT_FLOAT_EQ(PosOf(equips->m_Equips3RectTransform).x, two ? equips->vicePos.x : equips->wingmanPos.x);
    // If both positions were equal, the two checks above would pass even without a swap.
    EXPECT_NE(equips->vicePos.x, equips->wingmanPos.x);
    EXPECT_FLOAT_EQ(PosOf(figures->m_ViceViceWPText->transform()->parent()).y, two ? figures->wingmanPos : figures->secPos);
    EXPECT_FLOAT_EQ(PosOf(figures->m_WingManTextText->transform()->parent()).y, two ? figures->secPos : figures->wingmanPos);
    EXPECT_EQ(figures->m_ViceTextText->text(), two ? "[Wingman2AtkColor]" : "[SecondAtkColor]");
    // Only one wingman is equipped, so this row is empty in both passes, whether it stands for the
    // second weapon or the second wingman.
    EXPECT_EQ(figures->m_ViceViceWPText->text(), "<color=#747474>----</color>");
    EXPECT_EQ(screen.SpriteKey(ChildOf(equips->m_Equips2RectTransform->gameObject()->GetComponent<engine::RectTransform>(), "Icon")),
              std::string("Assets/Resource/Textures/pics/EquipsIcon/") + (two ? "Wingman" : "SecondWeapon") + "_Icon.svg");
  }
}

// Follows one weapon from its slot to the bag and back, checking the slot button, the grade text
// and the list after each move.
TEST_F(WarehouseTest, UnequippingDisablesTheSlotUntilSomethingIsEquippedAgain) {
  MakePlayer();
  Weapon* main = Make(11, WeaponType::MainWeapon, WeaponQuality::Blue, 50);
  Equip(main);
  // The grade is given to the helper separately, after equipping; the text expected below shows
  // this 50.
  Manager_UIHelper::Instance().SetWeaponGrade(WeaponType::MainWeapon, 50, false);
  Warehouse* form = OpenWarehouse();
  auto* equips = form->m_EquipsWarehouseGroupBaseEquips;
  EXPECT_EQ(equips->m_EquipsGradeText->text(), "<color=#FF9963>50</color>");
  EXPECT_FALSE(screen.Click(SlotButton(equips, 4)));  // empty flank slot
  ASSERT_TRUE(screen.Click(SlotButton(equips, 1)));
  // The details form is looked up only after these frames, which give the click time to open it.
  screen.Frames(3);
  auto* details = dynamic_cast<Details*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_WeaponDetail));
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->shownWeapon(), main);
  // The same button serves both directions: "[EquipDown]" for a weapon in a slot, and "[EquipUp]"
  // further down, once the weapon is in the bag.
  EXPECT_EQ(details->m_EquipBtnTextText->text(), "[EquipDown]");
  EXPECT_TRUE(screen.Click(details->m_MakeInfoEquipBtnButton));
  EXPECT_FALSE(SlotButton(equips, 1)->enabled());
  EXPECT_EQ(equips->m_EquipsGradeText->text(), "<color=#FF9963>0</color>");
  EXPECT_EQ(BagIds(), (std::vector<int>{11}));
  // The button, the grade and the bag are checked straight after the click, but the item list only
  // after this scaled time has passed.
  screen.ScaledSeconds(0.1f);
  EXPECT_EQ(Items(form->m_WeaponsWarehouseGroupDynamicContentWeapons).size(), 1u);
  EXPECT_FALSE(screen.Click(SlotButton(equips, 1)));

  // Equipping it again from the list enables the slot and empties the bag.
  ASSERT_TRUE(screen.Click(ChildOf(Items(form->m_WeaponsWarehouseGroupDynamicContentWeapons)[0]
                                       ->gameObject()->GetComponent<engine::RectTransform>(), "Button")));
  screen.Frames(3);
  // This is the pointer fetched at the first opening, so the test counts on the same details
  // object being shown again.
  EXPECT_EQ(details->m_EquipBtnTextText->text(), "[EquipUp]");
  EXPECT_TRUE(screen.Click(details->m_MakeInfoEquipBtnButton));
  EXPECT_TRUE(SlotButton(equips, 1)->enabled());
  EXPECT_EQ(PlayerSlots().mainWeapon, main);
  EXPECT_EQ(equips->m_EquipsGradeText->text(), "<color=#FF9963>50</color>");
  screen.ScaledSeconds(0.1f);
  EXPECT_TRUE(Items(form->m_WeaponsWarehouseGroupDynamicContentWeapons).empty());
}

// A weapon the pilot cannot use may still lie in the bag and be selected; it is marked, and no
// slot offers itself as its target.
TEST_F(WarehouseTest, ASecondWeaponOfATwoWingmanPilotCannotBeUsedAndHighlightsNoSlot) {
  MakePlayer(true);
  Weapon* second = Make(21, WeaponType::SecondWeapon);
  ManagerProps::Instance().CollectOneWeapon(second);
  Warehouse* form = OpenWarehouse();
  auto items = Items(form->m_WeaponsWarehouseGroupDynamicContentWeapons);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0]->Find("CantUse")->gameObject()->activeSelf());
  EXPECT_FALSE(items[0]->Find("up")->gameObject()->activeSelf());
  ASSERT_TRUE(screen.Click(items[0]->Find("Button")->gameObject()));
  screen.Frames(3);
  ASSERT_NE(Last(UIMessageTag::LOBBY_WEAPON_CHOOSED), nullptr);
  // Compares addresses, so the message has to carry the very weapon that was collected and not an
  // equal one.
  EXPECT_EQ(Last(UIMessageTag::LOBBY_WEAPON_CHOOSED)->Get<Weapon*>("Weapon"), second);
  EXPECT_EQ(form->m_EquipsWarehouseGroupBaseEquips->lastChooseItem, nullptr);
  EXPECT_FALSE(items[0]->Find("Image")->gameObject()->activeSelf());  // the item itself is highlighted
  EXPECT_TRUE(items[0]->Find("Choose")->gameObject()->activeSelf());
}

// Covers a bag item whose weapon config arrives after the form is already open.
TEST_F(WarehouseTest, AnItemWhoseConfigIsLoadingIsShownAtOnceAndFilledLater) {
  // Deferred delivery holds the config back until CompleteAll, which lets the test look at the
  // item both before and after loading.
  auto source = std::make_shared<MemoryConfigSource>(ConfigSourceDelivery::Deferred);
  ConfigAssets::Instance().SetSource(source);
  ConfigAssets::Instance().SetDevelopment(true);
  source->Set("Assets/Resource/Configs/LocalizationData/Configs/WeaponDB/Weapon_78.asset",
              R"({"$type": "WeaponConfig", "uniqueId": 78, "weaponType": "Flank", "weaponQuality": "Red"})");
  MakePlayer();
  // No AddWeapon comes first, so the config for id 78 can come only from the source. Roll falls
  // back to White when it finds none.
  Weapon* w = Roll(78);
  ManagerProps::Instance().CollectOneWeapon(w);
  Warehouse* form = OpenWarehouse();
  auto items = Items(form->m_WeaponsWarehouseGroupDynamicContentWeapons);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(screen.SpriteKey(items[0]->Find("Image")->gameObject()),
            "Assets/Resource/Textures/pics/SupportEquips/EquippedWhite_Icon.svg");
  source->CompleteAll();
  screen.Frames(3);
  EXPECT_EQ(screen.SpriteKey(items[0]->Find("Image")->gameObject()),
            "Assets/Resource/Textures/pics/SupportEquips/EquippedRed_Icon.svg");
  EXPECT_EQ(screen.SpriteKey(items[0]->Find("Icon")->gameObject()), "Assets/Resource/Textures/pics/EquipsIcon/Flank_Icon.svg");
}

}  // namespace
}  // namespace qo_test
