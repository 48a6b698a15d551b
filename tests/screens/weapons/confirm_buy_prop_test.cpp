// The buy confirmation's prop purchase: the fixed slots' quantity with the held + button, the day
// limit, the charge, the one effect table and the refusals.
#include <gtest/gtest.h>

#include "data/config/prop_config.h"
#include "screens/collection/award_forms_registry.h"
#include "screens/weapons/confirm_buy.h"
#include "weapon_bag_fixture.h"

namespace qo_test {
namespace {

// Each test opens the form with Confirm, changes the quantity by pointer or directly, and then
// reads the outcome from the save and from the messages sent. The purchase is judged by those, not
// by what the click returns.
class ConfirmBuyPropTest : public WeaponBagTest {
 protected:
  ConfirmBuyPropTest() {
    // The award forms are registered because a successful purchase opens the award popup that Buy
    // puts away.
    RegisterAwardForms();
    Listen<UIMessageTag::AFTER_BUY_REFRESH_SHOP, UIMessageTag::MYINFO_SKILL_REFRESH, UIMessageTag::AWARD_TIP_2>();
    // Six rolled props make slots 0 to 5 valid, which the refusal test relies on when it passes 6.
    Save().OutProps({301, 302, 303, 304, 306, 307});
  }
  ConfirmBuy* Confirm(const OutGamePropConfig& prop, int index, int price = -1) {
    // Without an explicit price the shown one is rounded up, so 12.5 is sent as 13. The total on
    // the form is worked out separately and rounded down.
    const int shown = price >= 0 ? price : static_cast<int>(std::ceil(prop.origPrice));
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_ConfirmBuy, UIFormShowMode::Tip, UIRoot::Up(), [&] {
      // The prop is passed by address and the form keeps it as currProp, so it must outlive the
      // confirmation. Index -99 stands for a fixed slot, and 0 to 5 for a rolled one.
      ManagerUIMessages::Instance().SendMessage_ConfirmBuy(&prop, index, nullptr, prop.mt, shown, nullptr, nullptr);
    });
    screen.Frames(2);
    return dynamic_cast<ConfirmBuy*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_ConfirmBuy));
  }
  // Buys through the confirmation and puts the award popup away.
  bool Buy(ConfirmBuy* c) {
    // True means only that the click reached the button; a refused purchase can return true as
    // well, so callers check the balance.
    const bool reached = screen.Click(c->m_ConfirmBuyButton);
    screen.Frames(2);
    // The popup is absent after a refusal, hence the null check. It is hidden so that it does not
    // cover the next confirmation in tests that buy more than once.
    if (auto* tip = ManagerWindows::Instance().GetForm(UIFormTag::UIForm_AwardTip)) tip->gameObject()->SetActive(false);
    return reached;
  }
  bool CanBuy(ConfirmBuy* c) { return c->m_ConfirmBuyButton->interactable(); }
};

TEST_F(ConfirmBuyPropTest, HeldPlusStepsOncePerTwentiethOfASecondAndAFrame) {
  // At a price of 1 with no day limit, 1000 gold keeps both the balance and the limit from
  // stopping the count during the measurement.
  Save().AgesGold(1000);
  ConfirmBuy* c = Confirm(AddOutProp(502, OG_Prop_Effect::SwitchAges, 1), -99);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(screen.PointerDown(c->m_QuantityAddButton->gameObject()));
  screen.ScaledSeconds(1.0f);
  // Read after the first second, which uses up the delay before repeating, so that only the steady
  // rate is measured.
  const int start = c->selectNum;
  screen.Frames(60);
  // A twentieth of a second is three frames at 60 a second, and one more frame passes per step,
  // which makes four: 60 / 4 = 15.
  EXPECT_EQ(c->selectNum - start, 15) << "one step per four frames at 60 frames a second";
}

TEST_F(ConfirmBuyPropTest, HeldPlusRepeatsAfterASecondUpToTheDayLimit) {
  Save().AgesGold(100);
  OutGamePropConfig& p = AddOutProp(501, OG_Prop_Effect::SwitchAges, 10);
  p.dayLock = true;
  p.dayLockNum = 3;
  ConfirmBuy* c = Confirm(p, -99);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(Visible(c->m_QuantityAddButton));
  EXPECT_FALSE(Visible(c->m_QuantityMinusButton));
  // Released after half a second: no repeat; the tap adds one.
  ASSERT_TRUE(screen.PointerDown(c->m_QuantityAddButton->gameObject()));
  // The press itself adds nothing: the count is still 1 while the button is held and becomes 2 on
  // release.
  screen.ScaledSeconds(0.5f);
  EXPECT_EQ(c->selectNum, 1);
  ASSERT_TRUE(screen.PointerUp(c->m_QuantityAddButton->gameObject()));
  EXPECT_EQ(c->selectNum, 2);
  // A further second after the release shows that the hold timer no longer runs.
  screen.ScaledSeconds(1.0f);
  EXPECT_EQ(c->selectNum, 2);
  EXPECT_TRUE(Visible(c->m_QuantityMinusButton));
  // Held: after one second it climbs and stops at the units left today.
  ASSERT_TRUE(screen.PointerDown(c->m_QuantityAddButton->gameObject()));
  // 0.9 seconds is just short of the delay, so the count stays at 2. The next 0.5 brings the hold
  // to 1.4 seconds, time enough for several steps, so stopping at 3 is due to the limit.
  screen.ScaledSeconds(0.9f);
  EXPECT_EQ(c->selectNum, 2);
  screen.ScaledSeconds(0.5f);
  EXPECT_EQ(c->selectNum, 3);
  EXPECT_FALSE(Visible(c->m_QuantityAddButton));
  // Reaching the limit also ends the press, so the release that follows does not add a fourth
  // unit.
  EXPECT_FALSE(c->addClick);
  screen.PointerUp(c->m_QuantityAddButton->gameObject());
  EXPECT_EQ(c->selectNum, 3);
  EXPECT_TRUE(CanBuy(c));
  EXPECT_EQ(c->m_TotalTextText->text(), "30");
  // Held -, no repeat (the release is one tap); taps lower to 1, where - goes.
  screen.PointerDown(c->m_QuantityMinusButton->gameObject());
  screen.ScaledSeconds(2.0f);
  EXPECT_EQ(c->selectNum, 3);
  screen.PointerUp(c->m_QuantityMinusButton->gameObject());
  EXPECT_EQ(c->selectNum, 2);
  ASSERT_TRUE(screen.Click(c->m_QuantityMinusButton));
  EXPECT_EQ(c->selectNum, 1);
  EXPECT_FALSE(Visible(c->m_QuantityMinusButton));
  // Buying three takes 30 and grants 3, counted for today.
  c->SelectNum(3);
  ASSERT_TRUE(Buy(c));
  // The prop pays out the same currency it costs: 100 - 30 + 3 leaves 73.
  EXPECT_EQ(Save().AgesGold(), 100 - 30 + 3);
  EXPECT_EQ(Save().DayLockPropsState()[501], 3);
  EXPECT_FALSE(Visible(c));
  ASSERT_NE(Last(UIMessageTag::AWARD_TIP_2), nullptr);
  EXPECT_EQ(Last(UIMessageTag::AWARD_TIP_2)->Get<std::int32_t>("SelectNum"), 3);
  EXPECT_EQ(Count(UIMessageTag::AFTER_BUY_REFRESH_SHOP), 1);
}

TEST_F(ConfirmBuyPropTest, OneUnitLeftTodayOffersPlusButNotTheSecondPurchase) {
  // 20 gold covers two units at 10 each, so the refusal at quantity 2 comes from the day limit and
  // not from the balance.
  Save().AgesGold(20);
  OutGamePropConfig& p = AddOutProp(501, OG_Prop_Effect::SwitchAges, 10);
  p.dayLock = true;
  p.dayLockNum = 2;
  // One of the two units allowed per day is already counted. The + button still raises the
  // quantity to 2, and it is the buy button that is then disabled.
  Save().DayLockPropsState()[501] = 1;
  ConfirmBuy* c = Confirm(p, -99);
  EXPECT_TRUE(Visible(c->m_QuantityAddButton));
  ASSERT_TRUE(screen.Click(c->m_QuantityAddButton));
  EXPECT_EQ(c->selectNum, 2);
  EXPECT_FALSE(CanBuy(c));
  EXPECT_FALSE(Visible(c->m_QuantityAddButton));
  // Reached anyway, the purchase above today's limit is refused and charges nothing.
  c->m_ConfirmBuyButton->SetInteractable(true);
  ASSERT_TRUE(screen.Click(c->m_ConfirmBuyButton));
  EXPECT_EQ(Save().AgesGold(), 20);
  EXPECT_EQ(Save().DayLockPropsState()[501], 1);
}

TEST_F(ConfirmBuyPropTest, TheFormShowsAndTakesFloorOfPriceTimesQuantity) {
  struct Case { int qty; int charge; };
  // Rounding applies to the whole product: 12.5 gives 12 for one unit, but two give 25, where
  // rounding each unit first would give 24.
  for (const Case k : {Case{1, 12}, Case{2, 25}}) {
    SCOPED_TRACE(k.qty);
    Save().AgesGold(100);
    OutGamePropConfig& p = AddOutProp(305, OG_Prop_Effect::SwitchAges, 12.5f, MoneyType::Ages, 5);
    ConfirmBuy* c = Confirm(p, -99);
    c->SelectNum(k.qty);
    EXPECT_EQ(c->m_TotalTextText->text(), std::to_string(k.charge));
    ASSERT_TRUE(Buy(c));
    // Each unit grants 5, so the balance ends at 100 - 12 + 5 = 93 for one and 100 - 25 + 10 = 85
    // for two.
    EXPECT_EQ(Save().AgesGold(), 100 - k.charge + 5 * k.qty);
  }
}

TEST_F(ConfirmBuyPropTest, EveryEffectGrantsThroughOneTableFromFixedAndRolledSlots) {
  struct Case { OG_Prop_Effect effect; int index; };
  for (const Case k : {Case{OG_Prop_Effect::DriverExpWater, -99}, Case{OG_Prop_Effect::SkipAD, 1},
                       Case{OG_Prop_Effect::CatFoods, 2}, Case{OG_Prop_Effect::NoLimitModeKey, -99},
                       Case{OG_Prop_Effect::OverLoadNumAdd, 3}}) {
    SCOPED_TRACE(static_cast<int>(k.effect));
    // Every round starts with all slots unsold and the counters at zero, since the previous round
    // marked its slot and granted its units.
    Save().PropState(std::vector<bool>(6, false));
    Save().AgesGold(50);
    Save().CatFood(0);
    Save().ExpWaterNum(0);
    Save().ADPropNum(0);
    Save().NoLimitModeKey(0);
    Save().OverLoadPropNum(0);
    OutGamePropConfig& p = AddOutProp(300, k.effect, 10, MoneyType::Ages, 2);
    ConfirmBuy* c = Confirm(p, k.index);
    ASSERT_TRUE(CanBuy(c));
    ASSERT_TRUE(Buy(c));
    EXPECT_EQ(Save().AgesGold(), 40);
    // One purchase grants 2 units, and the sum over all five counters shows that nothing was
    // granted twice or added to a second counter.
    const int got = Save().ExpWaterNum() + Save().ADPropNum() + Save().CatFood() + Save().NoLimitModeKey() +
                    Save().OverLoadPropNum();
    EXPECT_EQ(got, 2);
    // Only the bought rolled slot is marked. For -99 no i matches, so all six must stay false.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Save().PropState()[i], i == k.index) << i;
  }
}

TEST_F(ConfirmBuyPropTest, RefusedConfirmationsChargeNothing) {
  Save().AgesGold(5);
  Save().PropState(std::vector<bool>(6, false));
  OutGamePropConfig& cheap = AddOutProp(302, OG_Prop_Effect::SkipAD, 10);
  // The balance does not cover it: not offered, and a reached purchase ends silently.
  ConfirmBuy* c = Confirm(cheap, 1);
  EXPECT_FALSE(CanBuy(c));
  c->m_ConfirmBuyButton->SetInteractable(true);
  ASSERT_TRUE(screen.Click(c->m_ConfirmBuyButton));
  EXPECT_EQ(Save().AgesGold(), 5);
  EXPECT_EQ(Save().ADPropNum(), 0);
  EXPECT_FALSE(Save().PropState()[1]);
  // Overload capacity above 7, an effect that grants nothing, a buff without its skill, a bought
  // slot: no purchase.
  Save().AgesGold(100);
  Save().OverLoadPropNum(8);
  OutGamePropConfig& over = AddOutProp(303, OG_Prop_Effect::OverLoadNumAdd, 10);
  OutGamePropConfig& none = AddOutProp(304, OG_Prop_Effect::None, 10);
  OutGamePropConfig& unknownBuff = AddOutProp(306, OG_Prop_Effect::GreenDrink, 10);
  for (OutGamePropConfig* p : {&over, &none, &unknownBuff}) {
    c = Confirm(*p, 2);
    EXPECT_FALSE(CanBuy(c));
    c->m_ConfirmBuyButton->SetInteractable(true);
    // The result of the click is ignored; what matters is that the balance stays at 100.
    screen.Click(c->m_ConfirmBuyButton);
    EXPECT_EQ(Save().AgesGold(), 100);
  }
  // Slot 4 is marked as bought beforehand, so the same prop that is now affordable is refused
  // because of its slot.
  Save().PropState()[4] = true;
  c = Confirm(cheap, 4);
  ASSERT_TRUE(screen.Click(c->m_ConfirmBuyButton));
  EXPECT_EQ(Save().AgesGold(), 100);
  // An index outside the rolled props is logged and leaves the form as it was.
  sent.clear();
  c = Confirm(cheap, 6);
  EXPECT_EQ(c->currProp, &cheap);
  EXPECT_EQ(Save().AgesGold(), 100);
  EXPECT_EQ(Count(UIMessageTag::AFTER_BUY_REFRESH_SHOP), 0);
}

TEST_F(ConfirmBuyPropTest, ANewConfirmationStopsTheHeldPlus) {
  Save().AgesGold(1000);
  OutGamePropConfig& p = AddOutProp(305, OG_Prop_Effect::SwitchAges, 1);
  ConfirmBuy* c = Confirm(p, -99);
  ASSERT_TRUE(screen.PointerDown(c->m_QuantityAddButton->gameObject()));
  // The hold passes the one second delay, so the count is already climbing. The button is never
  // released, which leaves the press active when the second confirmation arrives.
  screen.ScaledSeconds(1.2f);
  EXPECT_GT(c->selectNum, 1);
  c = Confirm(p, -99);
  // Longer than the delay, so a press carried over from the first confirmation would have started
  // repeating again. A count of 1 shows that both the quantity and the hold were reset.
  screen.ScaledSeconds(1.5f);
  EXPECT_EQ(c->selectNum, 1);
}

}  // namespace
}  // namespace qo_test
