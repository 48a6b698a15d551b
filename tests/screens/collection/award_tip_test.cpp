// The award popup: the three fills (count lines, names, descriptions, pictures, the ad-ticket
// marker, no line left from an earlier fill), the half-second tap lock in scaled time and the
// hall's popup queue on dismissal.
#include "screens/collection/award_tip.h"

#include <gtest/gtest.h>

#include "award_test_env.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_prop.h"
#include "data/config/prop_config.h"
#include "engine/core/time.h"
#include "engine/gfx/rect_transform.h"

namespace {

// Sends fill messages to the award popup and reads back its labels, icon and visibility. OpenWith
// opens it either with a callback that sends the first fill or with null, after which the test
// sends fills to the form already on screen; several fills on one popup show whether a later one
// clears what an earlier one wrote. The tap tests move scaled time forward in steps and take the
// result of a click as the sign of whether the lock still holds.
class AwardTipTest : public qo_test::AwardFormsTest {
 protected:
  AwardTip* OpenWith(std::function<void()> fill) {
    AwardTip* tip = Open<AwardTip>(UIFormTag::UIForm_AwardTip, UIFormShowMode::Tip, std::move(fill));
    // EXPECT_NE records the failure and goes on, so a caller that dereferences the result needs
    // its own ASSERT_NE.
    EXPECT_NE(tip, nullptr);
    return tip;
  }
  static ManagerUIMessages& Msg() { return ManagerUIMessages::Instance(); }
  // The popup's name label starts with a space. The name is read from the constants table, so a
  // renamed currency does not break the tests.
  static std::string MoneyName(MoneyType mt) { return " " + GameConstData::Instance().MoneyString[mt]; }
};

TEST_F(AwardTipTest, AnAmountShowsItsCountFromTwoItsNameAndTheDescriptionsOfItsKind) {
  Words({"gold up", "gold down"});
  OutGamePropConfig gold;
  gold.effect = OG_Prop_Effect::SwitchAges;
  gold.desc = "gold up";
  gold.descdown = "gold down";
  OutPropIllustrated index;
  // The index holds a single item, whose effect SwitchAges matches the Ages rows; the Mao row
  // therefore finds no description, and the Gold row takes its text from the dictionary.
  index.allOutProps = {&gold};
  Manager_Config_Prop::Instance().outProps = &index;
  struct Case {
    std::int32_t num;
    MoneyType kind;
    std::string count, desc, descdown;
  };
  // The order of the rows matters because they all fill the same popup: the Gold row must blank
  // "gold down" left by the Ages rows, and the Mao row must blank "Music". Amounts 0 and 1 leave
  // the count line empty, 2 gives "+ 2".
  const std::vector<Case> cases = {
      {0, MoneyType::Ages, "", "gold up", "gold down"},
      {1, MoneyType::Ages, "", "gold up", "gold down"},
      {2, MoneyType::Ages, "+ 2", "gold up", "gold down"},
      {300, MoneyType::Gold, "+ 300", "Music", ""},
      // No cat-food item in the index: both descriptions stay empty, nothing from the last fill.
      {40, MoneyType::Mao, "+ 40", "", ""},
      // A kind without a name shows the amount with an empty name.
      {3, MoneyType::EggPoint, "+ 3", "", ""},
  };
  AwardTip* tip = OpenWith(nullptr);
  ASSERT_NE(tip, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    // The marker is asked for in the row with amount 2 alone, so the next row also proves that it
    // is taken away again.
    Msg().SendMessage_AchievementAward(c.num, c.kind, c.num == 2);
    EXPECT_EQ(tip->m_ItemTitleText->text(), "Award");
    EXPECT_EQ(tip->m_ImageNumText->text(), c.count);
    EXPECT_EQ(tip->m_ItemTextText->text(), MoneyName(c.kind)) << "egg points are named too";
    EXPECT_EQ(tip->m_ItemDescText->text(), c.desc);
    EXPECT_EQ(tip->m_ItemDescdownText->text(), c.descdown);
    EXPECT_EQ(Visible(tip->m_ItemAdPropLocalizedText), c.num == 2);
  }
  // The index is a local of this test and the config manager holds its address, so the pointer is
  // cleared before the index goes out of scope.
  Manager_Config_Prop::Instance().outProps = nullptr;
}

TEST_F(AwardTipTest, AGoldAwardWithoutItsItemKeepsNoLineOfTheItemBoughtBefore) {
  Words({"pack", "pack up", "pack down"});
  OutGamePropConfig pack;
  pack.num = 5;
  pack.nickName = "pack";
  pack.desc = "pack up";
  pack.descdown = "pack down";
  AwardTip* tip = OpenWith([&] { Msg().SendMessage_ShopBuyAwardTip(&pack, false, 1); });
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->m_ItemDescdownText->text(), "pack down");
  // This test installs no item index, so the award has no description of its own and any leftover
  // "pack up" or "pack down" would show.
  Msg().SendMessage_AchievementAward(100, MoneyType::Ages, false);
  EXPECT_EQ(tip->m_ItemDescText->text(), "");
  EXPECT_EQ(tip->m_ItemDescdownText->text(), "");
}

TEST_F(AwardTipTest, ABoughtItemCountsItsPackSizeTimesTheQuantity) {
  struct Case {
    std::int32_t num, select;
    bool useProp;
    std::string count;
  };
  // A pack size of 1 leaves the count line blank even at quantity 3; otherwise the line shows the
  // product, 5 x 3 as "+ 15" and 2 x 1 as "+ 2".
  const std::vector<Case> cases = {{1, 3, false, ""}, {5, 3, true, "+ 15"}, {2, 1, false, "+ 2"}};
  Words({"item", "up"});
  AwardTip* tip = OpenWith(nullptr);
  ASSERT_NE(tip, nullptr);
  for (const Case& c : cases) {
    OutGamePropConfig prop;
    prop.num = c.num;
    prop.nickName = "item";
    prop.desc = "up";
    Msg().SendMessage_ShopBuyAwardTip(&prop, c.useProp, c.select);
    EXPECT_EQ(tip->m_ImageNumText->text(), c.count) << c.num << " x " << c.select;
    EXPECT_EQ(tip->m_ItemTitleText->text(), "Bought");
    EXPECT_EQ(tip->m_ItemTextText->text(), "item");
    EXPECT_EQ(tip->m_ItemDescText->text(), "up");
    EXPECT_EQ(tip->m_ItemDescdownText->text(), "");
    EXPECT_EQ(Visible(tip->m_ItemAdPropLocalizedText), c.useProp);
  }
}

TEST_F(AwardTipTest, ASkinIsTitledByHowItCame) {
  Words({"Aurora"});
  SkinInfo skin;
  skin.name = "Aurora";
  AwardTip* tip = OpenWith(nullptr);
  ASSERT_NE(tip, nullptr);
  // Puts "+ 7", a currency name and the ad marker on the popup first, so that the checks below
  // prove the skin fill clears them.
  Msg().SendMessage_AchievementAward(7, MoneyType::Ages, true);
  for (bool fromBuy : {false, true}) {
    Msg().SendMessage_SkinBuyAwardTip(&skin, fromBuy);
    EXPECT_EQ(tip->m_ItemTitleText->text(), fromBuy ? "Bought" : "Award");
    EXPECT_EQ(tip->m_ItemDescText->text(), "Aurora");
    EXPECT_EQ(tip->m_ItemDescdownText->text(), "Thanks");
    EXPECT_EQ(tip->m_ImageNumText->text(), "");
    EXPECT_EQ(tip->m_ItemTextText->text(), "");
    EXPECT_FALSE(Visible(tip->m_ItemAdPropLocalizedText));
  }
}

TEST_F(AwardTipTest, TheMusicCoinIconIsShownAtTwiceItsSizeAndTheNextIconAtItsOwn) {
  AwardTip* tip = OpenWith([] { Msg().SendMessage_AchievementAward(5, MoneyType::Gold, false); });
  ASSERT_NE(tip, nullptr);
  screen.Frames(3);
  engine::Image* image = tip->m_ItemImageImage;
  ASSERT_NE(image->sprite(), nullptr);
  // The shown size is read before SetNativeSize overwrites it. Comparing the two as a ratio keeps
  // the test independent of the picture's real size.
  const engine::Vector2 doubled = image->rectTransform()->sizeDelta();
  image->SetNativeSize();
  const engine::Vector2 native = image->rectTransform()->sizeDelta();
  // Without this check a picture of size zero would pass the doubling test, since 0 equals 0 x 2.
  EXPECT_GT(native.x, 0);
  EXPECT_FLOAT_EQ(doubled.x, native.x * 2);
  EXPECT_FLOAT_EQ(doubled.y, native.y * 2);
  Msg().SendMessage_AchievementAward(5, MoneyType::Ages, false);
  screen.Frames(3);
  const engine::Vector2 ages = image->rectTransform()->sizeDelta();
  // Same method for the second icon, which has to match its own width with no factor of two left
  // over.
  image->SetNativeSize();
  EXPECT_FLOAT_EQ(ages.x, image->rectTransform()->sizeDelta().x);
}

TEST_F(AwardTipTest, ATapInTheFirstHalfSecondOfScaledTimeIsIgnored) {
  AwardTip* tip = OpenWith([] { Msg().SendMessage_AchievementAward(5, MoneyType::Ages, false); });
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(screen.Click(tip->m_Button));
  // A full second passes with no scaled time in it, so the lock must still hold. The scale goes
  // back to 1 before the next step, as ScaledSeconds needs running time.
  engine::Time::SetTimeScale(0);
  screen.Seconds(1.0f);
  EXPECT_FALSE(screen.Click(tip->m_Button)) << "paused time does not pass the lock";
  engine::Time::SetTimeScale(1);
  screen.ScaledSeconds(0.3f);
  EXPECT_FALSE(screen.Click(tip->m_Button));
  EXPECT_TRUE(Visible(tip));
  // 0.3 s was still inside the lock; together with 0.25 s the popup has been up for more than 0.55
  // s, past the half second.
  screen.ScaledSeconds(0.25f);
  EXPECT_TRUE(screen.Click(tip->m_Button));
  EXPECT_FALSE(Visible(tip));
}

TEST_F(AwardTipTest, ASecondAwardWhileShownLocksTheTapForAnotherHalfSecond) {
  AwardTip* tip = OpenWith([] { Msg().SendMessage_AchievementAward(5, MoneyType::Ages, false); });
  ASSERT_NE(tip, nullptr);
  screen.ScaledSeconds(0.3f);
  // Opening the popup again reuses the same form, so the pointer from the first opening stays
  // valid and shows the new amount.
  OpenWith([] { Msg().SendMessage_AchievementAward(9, MoneyType::Mao, false); });
  EXPECT_EQ(tip->m_ImageNumText->text(), "+ 9");
  screen.ScaledSeconds(0.3f);  // past the first lock, within the second
  EXPECT_FALSE(screen.Click(tip->m_Button));
  // 0.3 s and 0.25 s after the second award make 0.55 s, which passes the lock counted from that
  // award.
  screen.ScaledSeconds(0.25f);
  EXPECT_TRUE(screen.Click(tip->m_Button));
}

TEST_F(AwardTipTest, DismissalOpensTheNextQueuedHallFormOrOnlyHides) {
  AwardTip* tip = OpenWith(nullptr);
  ASSERT_NE(tip, nullptr);
  screen.ScaledSeconds(0.6f);
  ASSERT_TRUE(screen.Click(tip->m_Button));
  EXPECT_FALSE(Visible(tip));
  // With an empty queue the dismissal just hides the popup and creates no other form.
  EXPECT_EQ(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_Compensate), nullptr);

  // The order of these two calls decides which form opens: the first one queued is shown, the
  // second stays in the queue and gives the size of 1 checked at the end.
  Manager_UIHelper::Instance().Enque(UIFormTag::UIForm_Compensate);
  Manager_UIHelper::Instance().Enque(UIFormTag::UIForm_SevenDays);
  tip = OpenWith(nullptr);
  // Showing the popup again starts a new lock, so the wait is repeated before the tap.
  screen.ScaledSeconds(0.6f);
  ASSERT_TRUE(screen.Click(tip->m_Button));
  screen.Frames(3);
  UIFormBase* next = ManagerWindows::Instance().GetForm(UIFormTag::UIForm_Compensate);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(Visible(next));
  EXPECT_EQ(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_SevenDays), nullptr) << "one form per dismissal";
  EXPECT_EQ(Manager_UIHelper::Instance().uIFormTags.size(), 1u);
}

}  // namespace
