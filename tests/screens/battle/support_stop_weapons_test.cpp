// The weapons page, the backpack and the overload popup: slot redraws and highlights, the
// figures, sale mode, sorting, fill colours, leaving with too many weapons and the mended
// double sale.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_props.h"
#include "engine/gfx/widgets.h"
#include "screens/battle/support_stop_common.h"
#include "screens/battle/support_stop_fixture.h"

namespace {

using qo_test::SupportStopTest;

// Exercises the weapons page, the backpack and the overload popup of a support stop as one
// connected screen. Tests change the bag, the gold or the equipped weapons and then send the UI
// message that makes the page redraw, since the widgets are checked after such a message or a
// click. Gold starts at 1000 and the backpack's default capacity is 4, which the expected sums and
// popups build on. Selling pays 60 percent of a weapon's price, rounded down, both in sale mode
// and in the popup. Leaving is a timed sequence, so its end is checked after stepping the clock.
class WeaponsPageTest : public SupportStopTest {
 protected:
  // The flight manager is updated before the messages go out, so that listeners redraw from the
  // new state. With on set to false the same path takes the weapon off.
  void Equip(Weapon* w, bool on = true, bool sec = false) {
    // What the weapon detail window does.
    ManagerFlights::Instance().EquipOneWeapon(w, on, false, sec);
    ManagerUIMessages::Instance().SendMessage_WeaponEquip(w, on, sec, false);
    ManagerUIMessages::Instance().SendMessage_WarehouseRefalsh(true);
  }
  engine::Transform* SlotT(int i) { return equips->Slot(i); }
};

// The highlight goes by the type of the chosen weapon and not by what is equipped: flank is never
// equipped here, yet slot 4 lights up.
TEST_F(WeaponsPageTest, EquippingRedrawsItsSlotAndTheChosenTypeIsHighlighted) {
  Weapon* main = Carry(11, WeaponQuality::Orange, WeaponType::MainWeapon);
  Weapon* flank = Carry(12, WeaponQuality::Blue, WeaponType::Flank);
  Open(SupportType::SupportShop);
  EXPECT_FALSE(ChildShown(SlotT(1), "root"));
  Equip(main);
  EXPECT_TRUE(ChildShown(SlotT(1), "root"));
  EXPECT_TRUE(ChildOf<engine::Button>(SlotT(1), "Image")->enabled());
  ManagerUIMessages::Instance().SendMessage_WeaponChoosed(flank);
  EXPECT_EQ(equips->chosen(), SlotT(4));
  EXPECT_TRUE(ChildShown(SlotT(4), "BG2"));
  // A second weapon highlights nothing; the window closing sends none.
  ManagerUIMessages::Instance().SendMessage_WeaponChoosed(MakeWeapon(13, WeaponQuality::White, WeaponType::SecondWeapon));
  EXPECT_EQ(equips->chosen(), nullptr);
  // This message moves the highlight to slot 2 although no weapon was chosen for it.
  ManagerUIMessages::Instance().SendMessage_DetailWeaponChange(true);
  EXPECT_EQ(equips->chosen(), SlotT(2));
  Equip(main, false);
  EXPECT_FALSE(ChildShown(SlotT(1), "root"));
  EXPECT_FALSE(ChildOf<engine::Button>(SlotT(1), "Image")->enabled());
  // Sale mode drops the highlight.
  ManagerUIMessages::Instance().SendMessage_WeaponChoosed(flank);
  EXPECT_TRUE(screen.Click(bag->m_ButtonsSaleButton));
  EXPECT_EQ(equips->chosen(), nullptr);
}

TEST_F(WeaponsPageTest, AnEffectOnePilotsWingmanHighlightsSlotTwoAndTheRowsSwap) {
  // Static because the flight config holds a pointer to it, which must not dangle after the test
  // body ends.
  static DriverConfig pilot;
  pilot.effect = DriverEffect::CantTakeSecondWeapon;
  AddFlightConfig(1, EnemyType::Trash).driver = &pilot;
  // The pilot must be selected before Open, as the slot positions are checked right after it.
  Save().FlightID(1);
  Weapon* wing = Carry(31, WeaponQuality::Blue, WeaponType::Wingman);
  Open(SupportType::SupportShop);
  // Slot 2 sits where the wingman's slot sits for other pilots, and the other way round.
  EXPECT_FLOAT_EQ(support_stop::AnchoredPos(SlotT(2)).x, 0);
  EXPECT_FLOAT_EQ(support_stop::AnchoredPos(SlotT(3)).x, -206);
  Equip(wing);
  ManagerUIMessages::Instance().SendMessage_WeaponChoosed(MakeWeapon(32, WeaponQuality::Blue, WeaponType::Wingman));
  EXPECT_EQ(equips->chosen(), SlotT(2));
  // rfind with position 0 is a starts-with test: the equipped wingman's row has more text after
  // this prefix. The second row below is compared whole, as no second wingman is equipped.
  EXPECT_EQ(TextOf(mid->m_WingManTextText).rfind("[Wingman1Atk", 0), 0u);
  EXPECT_EQ(TextOf(mid->m_ViceTextText), "[Wingman2AtkColor]");
  // The second wingman's row takes the wingman row's place and the other way round.
  engine::Transform* vice = mid->m_ViceViceWPText->transform()->parent();
  engine::Transform* wingRow = mid->m_WingManWinManWPText->transform()->parent();
  EXPECT_GT(support_stop::AnchoredPos(wingRow).y, support_stop::AnchoredPos(vice).y);
}

TEST_F(WeaponsPageTest, BarsNeverShowZeroAndAnUnequipLowersTheCurrentHp) {
  Open(SupportType::SupportShop);
  // A round total makes the figures easy to follow: 0.001 x 300 is 0.3, which is shown as 1 and
  // not 0, and 0.5 x 300 is 150.
  player->flightEntityData().flight->m_totalHP = 300;
  mid->OnReceive_HealthUI(0.001f);
  EXPECT_EQ(TextOf(mid->m_HealthHealthPercText), "1/300");
  mid->OnReceive_HealthUI(0.5f);
  EXPECT_EQ(TextOf(mid->m_HealthHealthPercText), "150/300");
  EXPECT_FLOAT_EQ(mid->m_SliderFill_HImage->fillAmount(), 0.5f);
  FlightData* f = player->flightEntityData().flight;
  // The totals follow the stat formula; a lower total lowers the current value by as much.
  const float total = ManagerFlights::Instance().GetFlightHP(player);
  // Raising the stored total by 100 imitates a piece of equipment that is then taken off:
  // ShowPlayerInfo recomputes the total and finds it lower.
  f->m_totalHP = total + 100;
  f->SetCurrentHP(50, player);
  mid->ShowPlayerInfo();
  EXPECT_FLOAT_EQ(f->m_totalHP, std::floor(total));
  // The loss of about 100 exceeds the 50 HP left. The floored value is -50 whatever fraction total
  // has, so the clamp makes the expected HP 0.
  EXPECT_FLOAT_EQ(f->m_currentHP, std::max(0.0f, std::floor(50 - 100 + (total - std::floor(total)))));
}

TEST_F(WeaponsPageTest, SaleModeSumsSixtyPercentAndSells) {
  Weapon* a = Carry(11, WeaponQuality::White, WeaponType::MainWeapon, 100);
  Weapon* b = Carry(12, WeaponQuality::White, WeaponType::MainWeapon, 125);
  Weapon* c = Carry(13, WeaponQuality::White, WeaponType::MainWeapon, 1);
  Open(SupportType::SupportShop);
  screen.Frames(3);
  EXPECT_TRUE(screen.Click(bag->m_ButtonsSaleButton));
  EXPECT_TRUE(bag->saleMode());
  EXPECT_EQ(TextOf(bag->m_SalePriceTitleText), "[SalesTip]");
  // The shares are 60, 75 and 0, since 0.6 of price 1 rounds down to nothing; together 135. The
  // title counts the three selected weapons, including the one worth 0.
  for (int i = 0; i < 3; ++i) bag->ItemClick(i);
  EXPECT_EQ(bag->salePrice, 135);
  EXPECT_EQ(TextOf(bag->m_SalePriceTitleText), "[SalesTips]3");
  // A second click takes b out of the selection again, and its 75 with it: 135 - 75 = 60.
  bag->ItemClick(1);
  EXPECT_EQ(bag->salePrice, 60);
  EXPECT_TRUE(screen.Click(bag->m_SalePriceSubmitButton));
  EXPECT_EQ(Gold(), 1060);
  // The weapon priced 1 is sold along with a although it adds nothing; a share of 0 blocks the
  // sale only when the whole sum is 0.
  EXPECT_EQ(Props().GetCollected(), std::vector<Weapon*>{b});
  EXPECT_FALSE(bag->saleMode());
  (void)a;
  (void)c;
  // A weapon priced 1 alone fetches 0: nothing is sold.
  Weapon* cheap = Carry(14, WeaponQuality::White, WeaponType::MainWeapon, 1);
  // The weapon was added after the page opened, so the list must be refreshed before its item can
  // be clicked.
  ManagerUIMessages::Instance().SendMessage_WarehouseRefalsh(false);
  screen.Frames(3);
  EXPECT_TRUE(screen.Click(bag->m_ButtonsSaleButton));
  // The bag now holds b and then cheap, so index 1 is cheap.
  bag->ItemClick(1);
  EXPECT_TRUE(screen.Click(bag->m_SalePriceSubmitButton));
  EXPECT_TRUE(Props().IsInCollected(cheap));
  EXPECT_TRUE(screen.Click(bag->m_SalePriceCancelButton));
  EXPECT_FALSE(bag->saleMode());
}

TEST_F(WeaponsPageTest, SortingOrdersByQualityThenId) {
  Weapon* o30 = Carry(30, WeaponQuality::Orange);
  Weapon* red = Carry(50, WeaponQuality::Red);
  Weapon* o12 = Carry(12, WeaponQuality::Orange);
  Open(SupportType::SupportShop);
  EXPECT_TRUE(screen.Click(bag->m_ButtonsOrderButton));
  // Highest quality comes first and equal qualities go by rising id, so 12 precedes 30 although it
  // was added later. The button reorders the bag itself, not just its display.
  EXPECT_EQ(Props().GetCollected(), (std::vector<Weapon*>{red, o12, o30}));
}

TEST_F(WeaponsPageTest, TheFillTextIsYellowAtCapacityAndRedAbove) {
  for (int i = 0; i < 4; ++i) Carry(11 + i, WeaponQuality::White);
  Open(SupportType::SupportShop);
  EXPECT_EQ(TextOf(bag->m_BagpackOverloadText), "[OverloadNumber]4|4");
  const engine::Color yellow = screen.ColorOf(bag->m_BagpackOverloadText);
  Carry(20, WeaponQuality::White);
  ManagerUIMessages::Instance().SendMessage_WarehouseRefalsh(false);
  EXPECT_EQ(TextOf(bag->m_BagpackOverloadText), "[OverloadNumber]5|4");
  const engine::Color red = screen.ColorOf(bag->m_BagpackOverloadText);
  // The colours are compared by channel, so the test does not depend on exact shades.
  EXPECT_GT(red.r, red.g);
  EXPECT_GT(yellow.g, red.g);
}

TEST_F(WeaponsPageTest, GoldFromAnywhereRefreshesTheGoldPricedButtons) {
  Weapon* w = MakeWeapon(11, WeaponQuality::Blue);
  // The price of 1500 lies above the starting 1000 gold and below the 2000 set later, so the
  // button has to change state.
  Props().ShopWeapons()[w] = 1500;
  Open(SupportType::SupportShop);
  auto* buy = ChildOf<engine::Button>(shops->Item(1), "Button");
  EXPECT_FALSE(screen.Interactable(buy));
  // Both steps are needed: this one changes the stored gold, the message tells the page about it.
  Game().ReplaceGatherGold(2000);
  ManagerUIMessages::Instance().SendMessage_GatherGold(2000);
  EXPECT_TRUE(screen.Interactable(buy));
  EXPECT_EQ(TextOf(mid->m_GoldImageinsupporshopGoldTextText), "2000");
}

TEST_F(WeaponsPageTest, LeavingWithinTheCapacityNeedsNoPopup) {
  // Six weapons would exceed the default capacity of 4; with this setting they fit.
  Save().OverLoadPropNum(2);
  for (int i = 0; i < 6; ++i) Carry(11 + i, WeaponQuality::White);
  Open(SupportType::SupportShop);
  EXPECT_TRUE(screen.Click(mid->m_MidMainWorkLeaveBtnButton));
  EXPECT_FALSE(screen.Active(overload));
  EXPECT_TRUE(mid->leaving());
  // The support type is cleared at the end of the leave sequence, not at the click.
  screen.Seconds(2.2f);
  EXPECT_EQ(Data().support, SupportType::None);
}

// Six weapons against a capacity of 4 leave two to sell. Three are white, and the earliest of
// them, A, is kept; the later C and F go, whatever their prices.
TEST_F(WeaponsPageTest, TheOverloadPopupSellsTheLowestQualityExcessOnce) {
  Weapon* A = Carry(11, WeaponQuality::White, WeaponType::MainWeapon, 100);
  Weapon* B = Carry(12, WeaponQuality::Orange, WeaponType::MainWeapon, 100);
  Weapon* C = Carry(13, WeaponQuality::White, WeaponType::MainWeapon, 155);
  Weapon* D = Carry(14, WeaponQuality::Blue, WeaponType::MainWeapon, 100);
  Weapon* E = Carry(15, WeaponQuality::Purple, WeaponType::MainWeapon, 100);
  Weapon* F = Carry(16, WeaponQuality::White, WeaponType::MainWeapon, 99);
  Open(SupportType::SupportShop);
  EXPECT_TRUE(screen.Click(mid->m_MidMainWorkLeaveBtnButton));
  ASSERT_TRUE(screen.Active(overload));
  EXPECT_FALSE(mid->leaving());
  EXPECT_EQ(overload->ToSell(), (std::vector<Weapon*>{C, F}));
  // Each weapon is rounded down by itself: 155 x 0.6 = 93, and 99 x 0.6 = 59.4 gives 59.
  EXPECT_EQ(overload->saleSum(), 93 + 59);
  EXPECT_EQ(TextOf(overload->m_MainContentUpText), "[OverloadTips]6|4");
  EXPECT_EQ(TextOf(overload->m_OverLoadTextText), "[OverloadGets]152");
  // The page behind the popup takes no tap.
  EXPECT_FALSE(screen.Click(mid->m_MidMainWorkBtn_WarehouseButton));
  EXPECT_TRUE(screen.Click(overload->m_OverLoadYesSaleButton));
  EXPECT_EQ(Gold(), 1152);
  EXPECT_EQ(Props().GetCollected(), (std::vector<Weapon*>{A, B, D, E}));
  // A second press while the sequence runs sells and pays nothing more.
  overload->OnReceive_YesSale();
  EXPECT_EQ(Gold(), 1152);
  screen.Seconds(2.2f);
  EXPECT_EQ(Data().support, SupportType::None);
  EXPECT_FALSE(screen.Active(overload));
}

TEST_F(WeaponsPageTest, TheOverloadSaleSkipsWeaponsNoLongerInTheBackpack) {
  std::vector<Weapon*> w;
  for (int i = 0; i < 6; ++i) w.push_back(Carry(11 + i, WeaponQuality::White, WeaponType::MainWeapon, 100));
  Open(SupportType::SupportShop);
  EXPECT_TRUE(screen.Click(mid->m_MidMainWorkLeaveBtnButton));
  ASSERT_TRUE(screen.Active(overload));
  // One of the named weapons was equipped meanwhile (the popup lists w[4], w[5]).
  Props().RemoveOneWeaponInGame(w[4]);
  overload->OnReceive_YesSale();
  // The payout covers what is still in the bag: w[5] brings 60, and the removed w[4] adds no
  // second 60.
  EXPECT_EQ(Gold(), 1060);
  EXPECT_FALSE(Props().IsInCollected(w[5]));
}

// Ten weapons against 4 leave six to sell: five get a name and the sixth item reads as a count of
// 1. The first four carried, 11 to 14, are kept, so the names start at W15.
TEST_F(WeaponsPageTest, TheOverloadListShowsFiveNamesAndTheRestAsACount) {
  for (int i = 0; i < 10; ++i) Carry(11 + i, WeaponQuality::White);
  Open(SupportType::SupportShop);
  EXPECT_TRUE(screen.Click(mid->m_MidMainWorkLeaveBtnButton));
  screen.Frames(3);
  auto* list = overload->m_MainContentDownGameSceneGroupDynamicContentMainContentDown;
  ASSERT_EQ(list->items().size(), 6u);
  EXPECT_EQ(screen.TextOf(list->items()[0]->gameObject()), "<color=#A5BACA>W15</color>");
  EXPECT_EQ(screen.TextOf(list->items()[5]->gameObject()), "[WeaponNum]1");
  EXPECT_TRUE(screen.Click(overload->m_OverLoadDonotSaleButton));
  EXPECT_FALSE(screen.Active(overload));
  // Declining closes the popup without selling.
  EXPECT_EQ(Props().GetCollected().size(), 10u);
}

}  // namespace
