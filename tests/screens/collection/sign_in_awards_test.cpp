// The hall's gifts: the seven-day calendar doubled and not, day 7's skin or cat food, one claim
// a day, the cycle's restart and Back; the daily award of 100 or 200 gold with its tips line;
// the one-time compensation; the hall's popup queue from one gift to the next.
#include "screens/collection/sign_in_awards.h"

#include <gtest/gtest.h>

#include "award_test_env.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_flight.h"
#include "screens/collection/award_forms_common.h"

namespace {

using award_forms::Child;
using award_forms::ChildComponent;

// Each test starts with zero balances and with pilot 1 owning skin 0 alone, so a test can compare
// either absolute amounts or differences. The helpers reopen the calendar, reach a day's claim
// button and move the save record to the next day.
class SignInTest : public qo_test::AwardFormsTest {
 protected:
  // The catalogue knows skin 3 but the owned list for pilot 1 holds just 0, so the calendar opens
  // in its doubled form unless a test adds 3 first. The flight index keeps a pointer to the pilot
  // member and the manager a pointer to the index member, so both must live as long as the manager
  // may read them.
  SignInTest() {
    SkinInfo skin;
    skin.uniqueId = 3;
    skin.name = "Aurora";
    pilot.uniqueId = 1;
    pilot.skins = {skin};
    flightIndex.allDriver = {&pilot};
    Manager_Config_Flight::Instance().SetFlightillustrated(&flightIndex);
    Save().AllSkins() = IntListMap{{1, {0}}};
    Save().AgesGold(0);
    Save().CatFood(0);
    Save().ExpWaterNum(0);
  }
  // The manager is a singleton and outlives the fixture. The pointer is cleared here, before the
  // members are destroyed, or it would dangle into the next test.
  ~SignInTest() override { Manager_Config_Flight::Instance().SetFlightillustrated(nullptr); }

  SevenDaysAward* OpenDays(UIFormShowMode mode = UIFormShowMode::StackHideLast) {
    return Open<SevenDaysAward>(UIFormTag::UIForm_SevenDays, mode);
  }
  engine::GameObject* Get(engine::Transform* item) { return Child(item, "Get")->gameObject(); }
  void ClosePopup() {
    // The popup gets two frames to appear before it is looked up. With no popup, nothing is hidden
    // and the call has no effect.
    screen.Frames(2);
    if (AwardTip* tip = Popup()) tip->gameObject()->SetActive(false);
  }
  // A new day as the daily reset makes it.
  void NewDay() {
    // The claim list is emptied once it holds all seven days. With six entries it is kept and day
    // 7 comes next; with seven it is cleared and day 1 can be claimed again.
    Save().TodaySignUp(false);
    if (Save().SevenDaysState().size() > 6) Save().SevenDaysState().clear();
  }
  struct Balances {
    std::int32_t gold, cat, books;
  };
  Balances Now() { return {Save().AgesGold(), Save().CatFood(), Save().ExpWaterNum()}; }

  DriverConfig pilot;
  Flightillustrated flightIndex;
};

// Walks days 1 to 6 through the real buttons, with a reset and a reopened form between them, then
// takes the skin on day 7 and checks when the cycle may start over.
TEST_F(SignInTest, AFullCycleWithoutTheSkinPaysDoubleAndDaySevenGivesTheSkin) {
  struct Day {
    int gold, cat, books;
    MoneyType kind;
  };
  // These are the doubled amounts: day 4 pays 400 here, against 200 once the skin is owned. Day 7
  // is left out because it gives a skin, not a balance.
  const Day days[] = {{200, 0, 0, MoneyType::Ages},   {0, 40, 0, MoneyType::Mao}, {0, 0, 10, MoneyType::ExpBook},
                      {400, 0, 0, MoneyType::Ages},   {0, 80, 0, MoneyType::Mao}, {0, 0, 20, MoneyType::ExpBook}};
  SevenDaysAward* form = OpenDays();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Visible(form->m_DetailBGDoubleLocalizedImage));
  EXPECT_TRUE(Visible(form->m_DetailBGDays_7RectTransform));
  EXPECT_FALSE(Visible(form->m_DetailBGDays_7_2RectTransform));
  for (int d = 1; d <= 6; ++d) {
    SCOPED_TRACE(d);
    // Balances add up over the days, so each payment is checked as a difference: day 4 takes the
    // gold from 200 to 600, which counts as 400.
    const Balances before = Now();
    // The formula picks the following day and wraps at the end: day 2 checks day 3, while day 6
    // checks day 1, which is already claimed.
    EXPECT_FALSE(screen.Interactable(Get(form->Day(d % 6 + 1)))) << "only one day is claimable";
    ASSERT_TRUE(screen.Click(Get(form->Day(d))));
    EXPECT_EQ(Now().gold - before.gold, days[d - 1].gold);
    EXPECT_EQ(Now().cat - before.cat, days[d - 1].cat);
    EXPECT_EQ(Now().books - before.books, days[d - 1].books);
    screen.Frames(3);
    ASSERT_FALSE(Of(UIMessageTag::AWARD_TIP).empty());
    EXPECT_EQ(Of(UIMessageTag::AWARD_TIP).back().kind, days[d - 1].kind);
    // AWARD_GET messages pile up over the whole test, so after day d there must be exactly d of
    // them, one for each claim.
    EXPECT_EQ(Of(UIMessageTag::AWARD_GET).size(), static_cast<size_t>(d));
    EXPECT_TRUE(Save().TodaySignUp());
    EXPECT_FALSE(screen.Interactable(Get(form->Day(d))));
    EXPECT_EQ(ChildComponent<engine::Text>(form->Day(d), "Day")->text(), "Claimed");
    ClosePopup();
    // Calling Claim directly goes past the disabled button, which proves that the method itself
    // refuses a second claim on the same day. On day 6 the call repeats day 6, since day 7 is
    // claimed separately below.
    form->Claim(d + 1 <= 6 ? d + 1 : 6);  // the next day waits for tomorrow
    EXPECT_EQ(Save().SevenDaysState().size(), static_cast<size_t>(d));
    NewDay();
    form->Hide();
    form = OpenDays();
  }
  // The loop ended with six claims saved, the daily flag cleared and a freshly opened form, which
  // is just the state in which day 7 is claimable.
  ASSERT_TRUE(screen.Click(Get(form->m_DetailBGDays_7RectTransform)));
  EXPECT_TRUE(SevenDaysAward::OwnsSkin3());
  screen.Frames(3);
  ASSERT_EQ(Of(UIMessageTag::AWARD_TIP_3).size(), 1u);
  EXPECT_FALSE(Of(UIMessageTag::AWARD_TIP_3)[0].flag) << "an award, not a purchase";
  EXPECT_EQ(Popup()->m_ItemDescText->text(), "<NoKey>Aurora");
  EXPECT_EQ(Save().SevenDaysState(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
  ClosePopup();
  // Nothing the rest of the day, nothing until the reset starts the cycle again.
  form->Hide();
  // The flag is cleared by hand because NewDay would also empty the list. With all seven entries
  // still there, ClaimableDay returns 0, meaning that no day can be claimed.
  Save().TodaySignUp(false);
  form = OpenDays();
  EXPECT_EQ(SevenDaysAward::ClaimableDay(), 0);
  NewDay();
  EXPECT_EQ(SevenDaysAward::ClaimableDay(), 1);
}

TEST_F(SignInTest, WithTheSkinOwnedDaysPayTheirBaseAndDaySevenPaysCatFood) {
  // Owning skin 3 before the form opens selects the plain calendar: no doubling sign, and the
  // second version of the day 7 panel.
  Save().AllSkins()[1] = {0, 3};
  Save().SevenDaysState() = {1, 2, 3};
  SevenDaysAward* form = OpenDays();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Visible(form->m_DetailBGDoubleLocalizedImage));
  EXPECT_TRUE(Visible(form->m_DetailBGDays_7_2RectTransform));
  EXPECT_FALSE(Visible(form->m_DetailBGDays_7RectTransform));
  EXPECT_EQ(ChildComponent<engine::Text>(form->Day(3), "Day")->text(), "Claimed");
  ASSERT_TRUE(screen.Click(Get(form->Day(4))));
  EXPECT_EQ(Save().AgesGold(), 200);
  Save().SevenDaysState() = {1, 2, 3, 4, 5, 6};
  NewDay();
  // The cat food amount varies within 120 to 199, both included, so twenty claims sample the
  // range. Every round puts back six claimed days and clears the daily flag, otherwise the next
  // claim would be refused.
  for (int round = 0; round < 20; ++round) {
    Save().SevenDaysState() = {1, 2, 3, 4, 5, 6};
    NewDay();
    const std::int32_t before = Save().CatFood();
    form->ClaimDay7CatFood();
    const std::int32_t got = Save().CatFood() - before;
    EXPECT_GE(got, 120);
    EXPECT_LE(got, 199);
  }
}

// The form opens with the skin version of day 7, and the skin becomes owned afterwards. The claim
// must therefore look at the save record at the moment of the click, not at what the form showed
// when it opened.
TEST_F(SignInTest, ADaySevenSkinClaimWithTheSkinAlreadyOwnedPaysTheCatFood) {
  Save().SevenDaysState() = {1, 2, 3, 4, 5, 6};
  SevenDaysAward* form = OpenDays();
  ASSERT_NE(form, nullptr);
  Save().AllSkins()[1].push_back(3);  // bought elsewhere while the form was open
  ASSERT_TRUE(screen.Click(Get(form->m_DetailBGDays_7RectTransform)));
  EXPECT_GE(Save().CatFood(), 120);
  EXPECT_EQ(Save().AllSkins()[1], (std::vector<std::int32_t>{0, 3})) << "no second copy of the skin";
  EXPECT_EQ(Save().SevenDaysState().back(), 7);
}

TEST_F(SignInTest, BackClosesThroughTheWindowManagerFromTheButtonAndHidesFromTheQueue) {
  SevenDaysAward* form = OpenDays(UIFormShowMode::StackHideLast);
  ASSERT_NE(form, nullptr);
  // The stack must hold the form at this point, or finding it empty after the click would prove
  // nothing.
  ASSERT_EQ(ManagerWindows::Instance().StackForms().size(), 1u);
  ASSERT_TRUE(screen.Click(form->m_BackButton));
  EXPECT_FALSE(Visible(form));
  EXPECT_TRUE(ManagerWindows::Instance().StackForms().empty()) << "the stack is left";
  // In the second mode the same button still has to hide the form, although it was not opened as a
  // stack window.
  form = OpenDays(UIFormShowMode::AlwaysShow);
  ASSERT_TRUE(Visible(form));
  ASSERT_TRUE(screen.Click(form->m_BackButton));
  EXPECT_FALSE(Visible(form));
}

TEST_F(SignInTest, TheDailyAwardPaysOnceAndTheTipsCountTheAdvertsLeft) {
  Save().WatchADTimes(2);
  auto* form = Open<DayAwardDetail>(UIFormTag::UIForm_DayAward, UIFormShowMode::StackHideLast);
  ASSERT_NE(form, nullptr);
  // The tip shows three minus the adverts watched: 2 watched leaves 1 here, and 0 watched gives 3
  // further down.
  EXPECT_EQ(form->m_BGtipsText->text(), "ads 1");
  EXPECT_FALSE(Visible(form->m_BGUseADPropLocalizedText));
  screen.Tap({20, 20});  // beside the panel
  EXPECT_FALSE(Visible(form));
  // Closing beside the panel pays nothing, sets no flag and sends no message, so the award is
  // still there for the second half of the test.
  EXPECT_EQ(Save().AgesGold(), 0);
  EXPECT_FALSE(Save().HasGetDayAward());
  EXPECT_TRUE(Of(UIMessageTag::GET_DAYAWARD).empty());

  Save().WatchADTimes(0);
  Save().ADPropNum(1);
  form = Open<DayAwardDetail>(UIFormTag::UIForm_DayAward, UIFormShowMode::StackHideLast);
  EXPECT_EQ(form->m_BGtipsText->text(), "ads 3");
  EXPECT_TRUE(Visible(form->m_BGUseADPropLocalizedText));
  ASSERT_TRUE(screen.Click(form->m_BGDoubleGetBtnButton));
  EXPECT_EQ(Save().AgesGold(), 200);
  EXPECT_TRUE(Save().HasGetDayAward());
  EXPECT_EQ(Of(UIMessageTag::GET_DAYAWARD).size(), 1u);
  screen.Frames(3);
  ASSERT_EQ(Of(UIMessageTag::AWARD_TIP).size(), 1u);
  EXPECT_EQ(Of(UIMessageTag::AWARD_TIP)[0].num, 200);
  EXPECT_EQ(Of(UIMessageTag::AWARD_TIP)[0].kind, MoneyType::Ages);
  EXPECT_EQ(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_DayAward), nullptr) << "released";
  form = Open<DayAwardDetail>(UIFormTag::UIForm_DayAward, UIFormShowMode::StackHideLast);
  ASSERT_NE(form, nullptr);
  // Reward is called directly on a reopened form. The saved flag must block it, so the gold stays
  // at 200 and does not become 300.
  form->Reward(100);
  EXPECT_EQ(Save().AgesGold(), 200) << "one take a day";
}

TEST_F(SignInTest, TheCompensationIsPaidOnceAndItsPopupLeadsToTheNextQueuedGift) {
  Manager_UIHelper::Instance().Enque(UIFormTag::UIForm_Compensate);
  Manager_UIHelper::Instance().Enque(UIFormTag::UIForm_SevenDays);
  Manager_UIHelper::Instance().Enque(UIFormTag::UIForm_Compensate);
  // Three calls leave two entries, because a tag that is already waiting is not queued again.
  EXPECT_EQ(Manager_UIHelper::Instance().uIFormTags.size(), 2u);
  Manager_UIHelper::Instance().CheckUIFormTags();
  screen.Frames(3);
  auto* gift = Form<Compensate>(UIFormTag::UIForm_Compensate);
  ASSERT_NE(gift, nullptr);
  ASSERT_TRUE(screen.Click(gift->m_BGGetButton));
  EXPECT_EQ(Save().CatFood(), 100);
  EXPECT_TRUE(Save().HasGetBuChang());
  screen.Frames(3);
  ASSERT_EQ(Of(UIMessageTag::AWARD_TIP).size(), 1u);
  EXPECT_EQ(Of(UIMessageTag::AWARD_TIP)[0].num, 100);
  EXPECT_EQ(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_Compensate), nullptr) << "released";
  screen.ScaledSeconds(0.6f);
  // The test does not call CheckUIFormTags again. Dismissing the reward popup is what must bring
  // up the seven-day form waiting in the queue.
  ASSERT_TRUE(screen.Click(Popup()->m_Button));
  screen.Frames(3);
  auto* days = Form<SevenDaysAward>(UIFormTag::UIForm_SevenDays);
  ASSERT_NE(days, nullptr);
  EXPECT_TRUE(Visible(days));
  // Opened outside the queue, so that Get meets a save record that already has its flag set; a
  // second payment would show as 200.
  Compensate* again = Open<Compensate>(UIFormTag::UIForm_Compensate, UIFormShowMode::AlwaysShow);
  ASSERT_NE(again, nullptr);
  again->Get();
  EXPECT_EQ(Save().CatFood(), 100) << "never twice";
}

}  // namespace
