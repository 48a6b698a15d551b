// The synthesis panel: costs, placing and replacing, the automatic fill, the type locks, the
// synthesis through its animation, the result and the return; the mended placed-list faults.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/skills/manager_props.h"
#include "engine/gfx/widgets.h"
#include "screens/battle/support_stop_fixture.h"

namespace {

using qo_test::SupportStopTest;

// Drives the synthesis panel of a support stop through its buttons and its update call, then reads
// back the slots, the bag and the gold. A test puts weapons in the bag, opens the stop, fills
// input slots 1 and 2, and checks what left the bag and what came back. One weapon is tracked in
// three places: the slots in the props manager, the bag, and the picker's placed list. These have
// to agree, or a weapon could be lost or handed back twice. Slot 3 receives the result once the
// animation has run.
class SynthesisTest : public SupportStopTest {
 protected:
  // Past the first boss inputs cost their full synthesis price.
  SynthesisTest() { Data().passedBoss = 1; }
  // Returns a reference to the picker's own list, so a push_back here changes what the panel works
  // with.
  std::vector<Weapon*>& Placed() {
    return syn->m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->AllWeapon();
  }
  Weapon* Slot(int i) { return Props().GetSynthesis()[i]; }
  // Counts by pointer, not by id: 2 means the same weapon was returned twice, 0 that it sits in a
  // slot or is gone.
  int Count(Weapon* w) {
    auto& bag = Props().GetCollected();
    return static_cast<int>(std::count(bag.begin(), bag.end(), w));
  }
};

// To illustrate with s = 100: the base is 200 x 0.4 = 80, one lock makes it 1.4 times as much, and
// three secondary attributes on one input give (145 + 100) x 0.4 = 98.
TEST_F(SynthesisTest, TheCostGrowsWithSynthesesLocksAndSecondaryAttributes) {
  Weapon* w1 = Carry(11, WeaponQuality::White);
  Weapon* w2 = Carry(12, WeaponQuality::White);
  Open(SupportType::SupportSynthesis);
  EXPECT_TRUE(screen.Active(syn));
  EXPECT_EQ(TextOf(syn->m_SynthesisCostgoldText), "----");
  // One input alone has no price, so the dashes stay until the second slot is filled.
  syn->OnRecive_SyncthesisUpdate(w1, true, false);
  EXPECT_EQ(TextOf(syn->m_SynthesisCostgoldText), "----");
  syn->OnRecive_SyncthesisUpdate(w2, true, false);
  const int s = Manager_UIHelper::Instance().GetWeaponSynthesicPrice(WeaponQuality::White, 2);
  const int base = static_cast<int>(static_cast<float>(2 * s) * 0.4f);
  EXPECT_EQ(syn->CalCost(), base);
  syn->count = 1;
  // The factor is the float 1.3 widened to double, a little below 1.3, and the cast truncates:
  // with s = 100 the product falls just under 104 and the cost is 103. A plain 1.3 here would
  // expect 104.
  EXPECT_EQ(syn->CalCost(), static_cast<int>(1.2999999523162842 * static_cast<float>(2 * s) * 0.4f));
  syn->count = 0;
  // False means the type is locked. The count is back at 0 first, so the lock's factor is measured
  // alone. CalCost reads these fields at the call, so no click is needed.
  syn->main = false;
  EXPECT_EQ(syn->CalCost(), static_cast<int>((0.4 + 1.0) * static_cast<double>(static_cast<float>(2 * s) * 0.4f)));
  syn->main = true;
  // Three secondary attributes: the input counts x 1.45, floored.
  w1->secondAttributes.resize(3);
  // The raised price is truncated for its own input before the sum; w2 has no attributes added and
  // still counts s.
  const int p1 = static_cast<int>(1.45f * static_cast<float>(s));
  EXPECT_EQ(syn->CalCost(), static_cast<int>(static_cast<float>(p1 + s) * 0.4f));
}

TEST_F(SynthesisTest, PlacingAFullPairReplacesTheLowerInputAndReturnsIt) {
  Weapon* blue = Carry(11, WeaponQuality::Blue);
  Weapon* white = Carry(12, WeaponQuality::White);
  Weapon* purple = Carry(13, WeaponQuality::Purple);
  Open(SupportType::SupportSynthesis);
  for (Weapon* w : {blue, white}) {
    // Fills the placed list by hand, because the direct update call below bypasses the picker,
    // which lists a tapped weapon itself.
    Placed().push_back(w);
    syn->OnRecive_SyncthesisUpdate(w, true, false);
  }
  EXPECT_EQ(Slot(1), blue);
  EXPECT_EQ(Slot(2), white);
  // Placing moves a weapon out of the bag; while it is in a slot the bag must not hold it too.
  EXPECT_EQ(Count(blue) + Count(white), 0);
  Placed().push_back(purple);
  // Both slots are taken, so the purple weapon pushes out the white one, the lower of blue and
  // white, and blue keeps slot 1.
  syn->OnRecive_SyncthesisUpdate(purple, true, false);
  EXPECT_EQ(Slot(2), purple);
  EXPECT_EQ(Count(white), 1);
  // The replaced input leaves the placed list, so the return button cannot collect it again.
  EXPECT_EQ(std::count(Placed().begin(), Placed().end(), white), 0);
  EXPECT_TRUE(screen.Click(syn->m_SynthesisReturnBagBtnButton));
  EXPECT_EQ(Count(white), 1);
  EXPECT_EQ(Count(blue), 1);
  EXPECT_EQ(Count(purple), 1);
  EXPECT_TRUE(Placed().empty());
  EXPECT_FALSE(screen.Active(syn));
}

// Equal qualities keep their bag order: of the two whites, 12 goes to slot 1 and 13 to slot 2,
// while the blue one carried first stays behind.
TEST_F(SynthesisTest, TheAutomaticFillTakesTheLowestQualityFirstAndStopsWhenTheBagIsEmpty) {
  Weapon* blue = Carry(11, WeaponQuality::Blue);
  Weapon* white = Carry(12, WeaponQuality::White);
  Weapon* white2 = Carry(13, WeaponQuality::White);
  Open(SupportType::SupportSynthesis);
  EXPECT_TRUE(screen.Click(syn->m_SynthesisAddBtnButton));
  EXPECT_EQ(Slot(1), white);
  EXPECT_EQ(Slot(2), white2);
  EXPECT_EQ(Count(blue), 1);
  EXPECT_NE(TextOf(syn->m_SynthesisCostgoldText), "----");
  // One weapon in the bag and both inputs empty: input 1 only.
  EXPECT_TRUE(screen.Click(syn->m_SynthesisReturnBagBtnButton));
  // The return has put the whites back, so the bag is reset to leave the blue weapon alone in it.
  Props().ResetCollected({blue});
  Open(SupportType::SupportSynthesis);
  syn->FillOneKey();
  EXPECT_EQ(Slot(1), blue);
  EXPECT_EQ(Slot(2), nullptr);
}

TEST_F(SynthesisTest, TwoLocksAreTheMostAndTheyRaiseTheCost) {
  Data().shopChoose = true;
  Carry(11, WeaponQuality::White);
  Carry(12, WeaponQuality::White);
  Open(SupportType::SupportSynthesis);
  EXPECT_TRUE(screen.Active(syn->m_SynthesisWeaponProbabilityRectTransform->gameObject()));
  syn->FillOneKey();
  const int cost0 = syn->CalCost();
  EXPECT_TRUE(screen.Click(syn->m_WeaponProbabilityMainButton));
  EXPECT_TRUE(screen.Click(syn->m_WeaponProbabilityFlankButton));
  // The click lands, but with two types already locked it changes nothing: engine_ stays true and
  // lockCount stays 2.
  EXPECT_TRUE(screen.Click(syn->m_WeaponProbabilityEngineButton));
  EXPECT_EQ(syn->lockCount, 2);
  EXPECT_FALSE(syn->main);
  EXPECT_FALSE(syn->flank);
  EXPECT_TRUE(syn->engine_);
  EXPECT_GT(syn->CalCost(), cost0);
  // The label has to follow the lock clicks without a new placement.
  EXPECT_EQ(TextOf(syn->m_SynthesisCostgoldText), std::to_string(syn->CalCost()));
  EXPECT_TRUE(ChildShown(syn->m_WeaponProbabilityMainButton->transform(), "Lock"));
  // Clicking a locked type again releases it and frees one of the two locks.
  EXPECT_TRUE(screen.Click(syn->m_WeaponProbabilityMainButton));
  EXPECT_EQ(syn->lockCount, 1);
}

TEST_F(SynthesisTest, ThePickerPlacesABackpackWeaponAndMarksThePlacedOnes) {
  Weapon* w1 = Carry(11, WeaponQuality::White);
  Carry(12, WeaponQuality::Blue);
  Open(SupportType::SupportSynthesis);
  EXPECT_TRUE(screen.Click(ChildOf<engine::Button>(syn->m_SynthesisItem1RectTransform, "Button")));
  auto* picker = syn->m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent;
  EXPECT_TRUE(screen.Active(picker));
  // The list items need some frames before they can be indexed.
  screen.Frames(3);
  ASSERT_GE(picker->items().size(), 2u);
  EXPECT_TRUE(screen.Click(ChildOf<engine::Button>(picker->items()[0], "Button")));
  EXPECT_EQ(Slot(1), w1);
  EXPECT_FALSE(screen.Active(picker));
  // The picker has entered the weapon in the placed list itself, which the marking below relies
  // on.
  EXPECT_EQ(Placed(), std::vector<Weapon*>{w1});
  // Opened again, the placed weapon comes first, marked and not clickable.
  EXPECT_TRUE(screen.Click(ChildOf<engine::Button>(syn->m_SynthesisItem2RectTransform, "Button")));
  screen.Frames(3);
  EXPECT_TRUE(ChildShown(picker->items()[0], "AddInfo"));
  EXPECT_FALSE(screen.Interactable(ChildOf<engine::Button>(picker->items()[0], "Button")));
}

TEST_F(SynthesisTest, ASynthesisRunsThroughItsAnimationAndTheResultGoesToTheBag) {
  AddWeapon(21, WeaponQuality::White).nickName = "R21";
  AddWeapon(22, WeaponQuality::Blue).nickName = "R22";
  Carry(11, WeaponQuality::White);
  Carry(12, WeaponQuality::White);
  Open(SupportType::SupportSynthesis);
  syn->FillOneKey();
  const int cost = syn->CalCost();
  // A cost of 0 would let the gold check below pass without a payment.
  ASSERT_GT(cost, 0);
  EXPECT_TRUE(screen.Interactable(syn->m_SynthesisSynthesisBtnButton));
  EXPECT_TRUE(screen.Click(syn->m_SynthesisSynthesisBtnButton));
  // While the animation runs the return is disabled, so the inputs cannot be taken back in
  // mid-synthesis.
  EXPECT_FALSE(screen.Interactable(syn->m_SynthesisReturnBagBtnButton));
  screen.ScaledSeconds(1.5f);
  Weapon* result = Slot(3);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Slot(1), nullptr);
  EXPECT_EQ(Slot(2), nullptr);
  EXPECT_EQ(Gold(), 1000 - cost);
  // The raised count makes the next synthesis dearer, by the factor checked in the cost test.
  EXPECT_EQ(syn->count, 1);
  EXPECT_TRUE(screen.Interactable(syn->m_SynthesisReturnBagBtnButton));
  EXPECT_TRUE(Placed().empty());
  // The return takes the result out; the consumed inputs do not come back.
  EXPECT_TRUE(screen.Click(syn->m_SynthesisReturnBagBtnButton));
  EXPECT_EQ(Props().GetCollected(), std::vector<Weapon*>{result});
}

// If the capacity were tested first, the 3 weapons in the bag would pass against 4, and the
// returning pair would then bring it to 5 unnoticed.
TEST_F(SynthesisTest, LeavingReturnsTheInputsBeforeTheCapacityTest) {
  for (int i = 0; i < 4; ++i) Carry(11 + i, WeaponQuality::White);
  Weapon* extra = Carry(20, WeaponQuality::White);
  Open(SupportType::SupportSynthesis);
  syn->FillOneKey();  // two of five in the inputs: the bag holds 3, within the capacity of 4
  EXPECT_EQ(Props().GetCollected().size(), 3u);
  EXPECT_TRUE(screen.Click(mid->m_MidMainWorkLeaveBtnButton));
  // The inputs are back first, so the five weapons exceed the capacity and the popup decides.
  EXPECT_EQ(Props().GetCollected().size(), 5u);
  EXPECT_TRUE(screen.Active(overload));
  EXPECT_FALSE(mid->leaving());
  EXPECT_EQ(Data().support, SupportType::SupportSynthesis);
  EXPECT_EQ(Count(extra), 1);
}

TEST_F(SynthesisTest, ANewStopStartsFromEmptySlotsAndAnEmptyPlacedList) {
  Weapon* w = Carry(11, WeaponQuality::White);
  Open(SupportType::SupportSynthesis);
  Placed().push_back(w);
  syn->OnRecive_SyncthesisUpdate(w, true, false);
  // A leftover count would raise the first price of the next stop.
  syn->count = 2;
  // Closing, resetting the slots and opening again stand for the move to a new stop. The weapon
  // left in slot 1 must be back in the bag exactly once afterwards.
  ManagerUIMessages::Instance().SendMessage_SupportShop(false, SupportType::SupportSynthesis);
  Props().SynthesisDefault();
  Open(SupportType::SupportSynthesis);
  EXPECT_TRUE(Placed().empty());
  EXPECT_EQ(syn->count, 0);
  EXPECT_EQ(Count(w), 1);
}

}  // namespace
