// The hall shop: the nine cells, sold-out looks, prices, advert grants, the paid re-rolls and the
// countdown, and a purchase through the buy confirmation.
#include <gtest/gtest.h>

#include "data/config/manager_config_prop.h"
#include "data/config/prop_config.h"
#include "engine/gfx/rect_transform.h"
#include "screens/collection/award_forms_registry.h"
#include "screens/collection/gong_gao_shop.h"
#include "screens/collection/shop_forms_registry.h"
#include "screens/weapons/confirm_buy.h"
#include "screens/weapons/weapon_bag_fixture.h"

namespace qo_test {
namespace {

using Panel = GongGaoShopGroupDynamicContentBGFuctionalProp;

// Drives the hall shop from save data and a small set of props to cell texts, purchases and
// re-rolls. The constructor builds the item index and a saved shelf of six ids, and OpenShop draws
// the cells from them; tests set save fields before opening, or change them later and call Reset
// to redraw. Cells 0 and 1 hold fixed props, cell 2 is empty and cells 3 to 8 show the saved shelf
// in order, so shelf slot n is cell n + 3.
class GongGaoShopTest : public WeaponBagTest {
 protected:
  GongGaoShopTest() {
    RegisterAwardForms();
    RegisterShopForms();
    Listen<UIMessageTag::AFTER_BUY_REFRESH_SHOP, UIMessageTag::AWARD_TIP_2>();
    // Props 305 and 501 stand in the fixed cells 0 and 1 although saleInShop is false.
    AddOutProp(305, OG_Prop_Effect::SwitchAges, 10, MoneyType::Mao, 100).saleInShop = false;
    OutGamePropConfig& limited = AddOutProp(501, OG_Prop_Effect::SkipAD, 500);
    limited.saleInShop = false;
    limited.dayLock = true;
    limited.dayLockNum = 2;
    // After the effect come price, currency and amount: this prop costs 10 gold and grants 2.
    AddOutProp(1, OG_Prop_Effect::SkipAD, 10, MoneyType::Ages, 2);
    AddOutProp(2, OG_Prop_Effect::CatFoods, 0, MoneyType::GuangGao, 20);
    AddOutProp(3, OG_Prop_Effect::OverLoadNumAdd, 50);
    AddOutProp(4, OG_Prop_Effect::NoLimitModeKey, 0);
    AddOutProp(5, OG_Prop_Effect::SwitchAges, 0, MoneyType::GuangGao, 300);
    AddOutProp(6, OG_Prop_Effect::DriverExpWater, 12.5f, MoneyType::Mao);
    AddOutProp(7, OG_Prop_Effect::SkipAD, 20);
    // Filled once all nine props are added, so the index covers each of them.
    for (auto& p : outProps_) index_.allOutProps.push_back(&p);
    Manager_Config_Prop::Instance().SetOutProps(&index_);
    Save().OutProps({1, 2, 3, 4, 5, 6});
    // Runs parallel to OutProps: entry i tells whether shelf slot i is bought.
    Save().PropState(std::vector<bool>(6, false));
    Save().outRefreshTimes(3);
    Save().OutAutoRefreshTime(3725);
  }
  // The config manager holds the address of index_, so it is reset here, before the member is
  // destroyed.
  ~GongGaoShopTest() override { Manager_Config_Prop::ResetInstance(); }
  Panel* OpenShop() {
    auto* f = Open<GongGaoShop>(UIFormTag::UIForm_GongGaoShop, UIFormShowMode::Normal);
    return f ? f->m_BGFuctionalPropGongGaoShopGroupDynamicContentBGFuctionalProp : nullptr;
  }
  void Reset(Panel* p) {
    p->ResetUI();
    screen.Frames(3);
  }
  static engine::Component* Cell(Panel* p, int i) {
    return p->items()[static_cast<std::size_t>(i)]->gameObject()->GetComponent<engine::RectTransform>();
  }
  static std::string At(Panel* p, int cell, std::string_view path) { return TextAt(Cell(p, cell), path); }
  static bool SoldOut(Panel* p, int cell) {
    // Both signs are required: the sold-out mark is shown and the buy button is hidden.
    return Visible(ChildOf(Cell(p, cell), "SoldOut")) && !Visible(ChildOf(Cell(p, cell), "Buy"));
  }
  std::string RefreshText(Panel* p, std::string_view child) { return TextAt(p->m_FuctionalPropRefreshButton, child); }
  void CloseAwardTip() {
    // Hides the popup directly, so a test need not wait for its tap lock before it goes on with
    // the shop.
    if (auto* tip = ManagerWindows::Instance().GetForm(UIFormTag::UIForm_AwardTip)) tip->gameObject()->SetActive(false);
  }
  OutPropIllustrated index_;
};

TEST_F(GongGaoShopTest, NineCellsFixedPropsAnEmptyCellAndTheRolledSixInOrder) {
  Save().AgesGold(30);
  Save().CatFood(0);
  Save().OverLoadPropNum(8);
  Save().PropState()[0] = true;
  // Two purchases against the daily limit of two leave none, which the cell shows as
  // "[DailyLimit]|0|2".
  Save().DayLockPropsState()[501] = 2;
  Panel* p = OpenShop();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->items().size(), 9u);
  EXPECT_EQ(At(p, 0, "Name"), "[P305]");
  EXPECT_EQ(At(p, 0, "Num"), "X 100");
  EXPECT_FALSE(SoldOut(p, 0));
  EXPECT_EQ(At(p, 1, "Name"), "[P501]");
  EXPECT_EQ(At(p, 1, "DayLock/Text"), "[DailyLimit]|0|2");
  EXPECT_TRUE(SoldOut(p, 1));
  for (const char* part : {"Name", "root", "Buy", "Detail"}) EXPECT_FALSE(Visible(ChildOf(Cell(p, 2), part))) << part;
  const char* names[] = {"[P1]", "[P2]", "[P3]", "[P4]", "[P5]", "[P6]"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(p, 3 + i, "Name"), names[i]) << i;
  EXPECT_TRUE(SoldOut(p, 3));   // bought
  EXPECT_TRUE(SoldOut(p, 5));   // overload above 7
  EXPECT_FALSE(SoldOut(p, 4));
  // Props 2 and 4 both have price 0. The advert currency makes prop 2 read "[Shop]" with no
  // currency icon, while prop 4 reads "[Free]".
  EXPECT_EQ(At(p, 4, "Buy/Price"), "[Shop]");
  EXPECT_FALSE(Visible(ChildOf(Cell(p, 4), "Buy/Image")));
  EXPECT_EQ(At(p, 6, "Buy/Price"), "[Free]");
  EXPECT_EQ(At(p, 8, "Buy/Price"), "12.5");
  // The button picture follows the currency: adverts in cell 4, gold in cell 3, cat food in cell
  // 8.
  EXPECT_EQ(screen.SpriteKey(ChildOf(Cell(p, 4), "Buy")), "Assets/Resource/Textures/pics/Buttons/Shop_tip4.svg");
  EXPECT_EQ(screen.SpriteKey(ChildOf(Cell(p, 3), "Buy")), "Assets/Resource/Textures/pics/Buttons/Shop_tip1.svg");
  EXPECT_EQ(screen.SpriteKey(ChildOf(Cell(p, 8), "Buy")), "Assets/Resource/Textures/pics/Buttons/Shop_tip2.svg");
  // 30 gold does not cover the 500 of prop 501; the 12.5 cat food of prop 6 neither (no cat food).
  EXPECT_FALSE(screen.Interactable(ChildOf(Cell(p, 8), "Buy")));
}

TEST_F(GongGaoShopTest, AdvertPricedPropsAreGrantedAtOnceAndMarkedBought) {
  Save().CatFood(0);
  Save().AgesGold(0);
  Panel* p = OpenShop();
  // Cell 4 holds prop 2 in shelf slot 1. With no gold and no cat food the click still grants its
  // 20 cat food, without a confirmation form.
  ASSERT_TRUE(screen.Click(ChildOf(Cell(p, 4), "Buy")));
  screen.Frames(3);
  EXPECT_EQ(Save().CatFood(), 20);
  EXPECT_TRUE(Save().PropState()[1]);
  ASSERT_NE(Last(UIMessageTag::AWARD_TIP_2), nullptr);
  EXPECT_EQ(Last(UIMessageTag::AWARD_TIP_2)->Get<std::int32_t>("SelectNum"), 1);
  CloseAwardTip();
  EXPECT_TRUE(SoldOut(p, 4));
  // The gold one grants its effect too (once).
  ASSERT_TRUE(screen.Click(ChildOf(Cell(p, 7), "Buy")));
  screen.Frames(3);
  CloseAwardTip();
  EXPECT_EQ(Save().AgesGold(), 300);
  // Repeats the grant for prop 5 in slot 4, which the click on cell 7 has already marked bought,
  // so the gold stays at 300. It is entry 6 because the two fixed props come first.
  p->Reward(4, &outProps_[6], false);
  EXPECT_EQ(Save().AgesGold(), 300);
}

TEST_F(GongGaoShopTest, ReRollsCostFiveTenFifteenThreeADay) {
  Save().CatFood(100);
  Panel* p = OpenShop();
  struct Step { const char* times; const char* cost; int catFood; };
  // Each row is the state before its re-roll: 100 - 5 = 95, 95 - 10 = 85, 85 - 15 = 70. With no
  // re-rolls left the cost stays at 15.
  const Step steps[] = {{"[RestTimes]|3", "5", 100}, {"[RestTimes]|2", "10", 95}, {"[RestTimes]|1", "15", 85},
                        {"[RestTimes]|0", "15", 70}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(RefreshText(p, "Times"), steps[i].times);
    EXPECT_EQ(RefreshText(p, "Cost"), steps[i].cost);
    EXPECT_EQ(Save().CatFood(), steps[i].catFood);
    // In the fourth pass 70 cat food would still cover the 15, so it is the used-up count that
    // disables the button.
    EXPECT_EQ(screen.Interactable(p->m_FuctionalPropRefreshButton->gameObject()), i < 3);
    if (i < 3) {
      // Marks a slot as bought to show that a re-roll clears the marks while the shelf keeps six
      // entries.
      Save().PropState()[0] = true;
      ASSERT_TRUE(screen.Click(p->m_FuctionalPropRefreshButton));
      screen.Frames(3);
      EXPECT_EQ(Save().OutProps().size(), 6u);
      EXPECT_FALSE(Save().PropState()[0]);
    }
  }
  // A direct call gets past the disabled button and shows that Refresh itself refuses when no
  // re-roll is left.
  p->Refresh();
  EXPECT_EQ(Save().CatFood(), 70);
}

TEST_F(GongGaoShopTest, CountdownTextAndTheAutomaticReRoll) {
  Panel* p = OpenShop();
  // The saved 3725 seconds are 1 hour, 2 minutes and 5 seconds; minutes and seconds are padded to
  // two digits.
  EXPECT_EQ(p->m_CountDownTimeText->text(), "1:02:05");
  // The hours arrive as a fraction and are cut, not rounded: 2.9 shows as 2.
  ManagerUIMessages::Instance().SendMessage_RefreshShopTime(2.9f, 5, 7);
  screen.Frames(1);
  EXPECT_EQ(p->m_CountDownTimeText->text(), "2:05:07");
  Save().OutProps({7, 7, 7, 7, 7, 7});
  Save().OutAutoRefreshTime(0);
  // Setting the remaining time to 0 starts a new period of 14400 seconds, which is four hours.
  EXPECT_EQ(Save().OutAutoRefreshTime(), 14400);
  Reset(p);
  int sevens = 0;
  for (int i = 3; i < 9; ++i) sevens += At(p, i, "Name") == "[P7]";
  // The new shelf is not predicted; it is enough that at least one of the six cells no longer
  // shows prop 7.
  EXPECT_LT(sevens, 6);
}

TEST_F(GongGaoShopTest, APropBoughtThroughTheConfirmationIsSoldOutOnTheShelf) {
  Save().AgesGold(100);
  Panel* p = OpenShop();
  ASSERT_TRUE(screen.Click(ChildOf(Cell(p, 3), "Buy")));
  screen.Frames(3);
  auto* confirm = dynamic_cast<ConfirmBuy*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_ConfirmBuy));
  ASSERT_NE(confirm, nullptr);
  // Cell 3 is shelf slot 0, prop 1, which is entry 2 of outProps_ behind the two fixed props.
  EXPECT_EQ(confirm->currProp, &outProps_[2]);
  EXPECT_FALSE(Visible(confirm->m_QuantityAddButton));
  ASSERT_TRUE(screen.Click(confirm->m_ConfirmBuyButton));
  screen.Frames(3);
  CloseAwardTip();
  // Price 10 takes the gold from 100 to 90, and the amount of 2 goes to the ad props.
  EXPECT_EQ(Save().AgesGold(), 90);
  EXPECT_EQ(Save().ADPropNum(), 2);
  EXPECT_TRUE(SoldOut(p, 3));
  // Prop 501 bought twice today through its fixed cell reads sold out.
  Save().AgesGold(1000);
  // Redraws the cells with the new gold: the 90 left did not cover the price of 500, while 1000
  // covers both purchases.
  Reset(p);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(screen.Click(ChildOf(Cell(p, 1), "Buy")));
    screen.Frames(3);
    // The confirmation form found at the first purchase is used again, since the same form object
    // serves later purchases.
    ASSERT_TRUE(screen.Click(confirm->m_ConfirmBuyButton));
    screen.Frames(3);
    CloseAwardTip();
  }
  EXPECT_EQ(Save().DayLockPropsState()[501], 2);
  EXPECT_TRUE(SoldOut(p, 1));
  // Two from prop 1 and one from each of the two purchases of prop 501.
  EXPECT_EQ(Save().ADPropNum(), 4);
}

}  // namespace
}  // namespace qo_test
