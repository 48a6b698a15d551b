// The crystal store: its figures per level, the inspirations and their caps, the advert confirm
// and its ten-fold cap (clamped again at yes), the level-up and the two percentage forms.
#include "screens/hall/init_crystal.h"

#include <gtest/gtest.h>

#include "framework/account/ads_manager.h"
#include "framework/account/local_ads_platform.h"
#include "framework/core/runtime_utilities.h"
#include "hall_test_env.h"
#include "rules/manager_ui_helper.h"
#include "screens/hall/hall_widgets.h"

namespace {

class InitCrystalTest : public qo_test::HallFormsTest {
 protected:
  InitCrystal* Store() { return Open<InitCrystal>(UIFormTag::UIForm_InitCrystal); }
  // The advert confirm is a part of the store form and not a window of its own, so tests show,
  // hide and click it through the store.
  InitCrystalGroupBaseWatchAD* Advert(InitCrystal* form) { return form->m_WatchADInitCrystalGroupBaseWatchAD; }
};

// Each table is indexed by level - 1. The cost table has nine entries, since level 10 has no next
// level, and the guard in the loop keeps the last pass from reading beyond its end.
TEST_F(InitCrystalTest, SpeedCapAndLevelUpCostPerLevel) {
  const int speed[] = {2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  const int cap[] = {40, 50, 70, 90, 110, 130, 140, 160, 180, 200};
  const int cost[] = {100, 150, 200, 250, 350, 450, 650, 900, 1350};
  for (int level = 1; level <= 10; ++level) {
    Save().CrystalSysLevel(level);
    EXPECT_EQ(Manager_UIHelper::Instance().SaveSpeed(), speed[level - 1]) << level;
    EXPECT_EQ(Manager_UIHelper::Instance().TakeMax(), cap[level - 1]) << level;
    EXPECT_EQ(InitCrystal::CatAward(), 5 * level);
    if (level < 10) EXPECT_EQ(InitCrystal::LevelUpCost(level), cost[level - 1]) << level;
  }
}

// Starts one crystal below the cap of 40. 39 / 40 is 97.5 percent and prints as 97, so the
// percentage is cut and not rounded. One inspiration costs one gold and fills the store.
TEST_F(InitCrystalTest, AGoldInspirationFillsUpToTheCapAndTheStoreTurnsFull) {
  Save().CrystalSysLevel(1);
  Save().TakeCrystal(39);
  Save().AgesGold(10);
  InitCrystal* form = Store();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Text(form->m_TakeSliderprogressText), "97%");
  EXPECT_TRUE(screen.Click(form->m_InSpireAgesGoldButton));
  EXPECT_EQ(Save().TakeCrystal(), 40);
  EXPECT_EQ(Save().AgesGold(), 9);
  EXPECT_EQ(Text(form->m_TakeSliderprogressText), "100%");
  EXPECT_FLOAT_EQ(form->m_TakeSliderfillImage->fillAmount(), 1.0f);
  EXPECT_EQ(screen.ColorOf(form->m_TakeSliderpercentText), Manager_UIHelper::Instance().deepRed);
  // A full store locks both paid inspirations, so the player cannot spend currency on crystals
  // that would not fit.
  EXPECT_FALSE(screen.Interactable(form->m_InSpireAgesGoldButton));
  EXPECT_FALSE(screen.Interactable(form->m_InSpireCatFoodButton));
  EXPECT_FALSE(screen.Active(form->m_TakeSliderfillImage));
  EXPECT_GE(Sent(UIMessageTag::MYINFO_DETAIL), 1);
}

// A click with 4 cat food takes nothing, grants nothing and locks the button. At level 3 a paid
// one grants 5 * 3 = 15. From 60 it would reach 75, but the cap of 70 holds and the full price is
// still due.
TEST_F(InitCrystalTest, ACatFoodInspirationNeedsFiveAndAddsFiveTimesTheLevel) {
  Save().CrystalSysLevel(3);
  Save().TakeCrystal(0);
  Save().CatFood(4);
  InitCrystal* form = Store();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(screen.Click(form->m_InSpireCatFoodButton));
  EXPECT_EQ(Save().TakeCrystal(), 0);
  EXPECT_EQ(Save().CatFood(), 4);
  EXPECT_FALSE(screen.Interactable(form->m_InSpireCatFoodButton));
  Save().CatFood(5);
  // Writing the record directly does not update the open form, so the test unlocks the button by
  // hand before it clicks again.
  form->m_InSpireCatFoodButton->SetInteractable(true);
  EXPECT_TRUE(screen.Click(form->m_InSpireCatFoodButton));
  EXPECT_EQ(Save().TakeCrystal(), 15);
  EXPECT_EQ(Save().CatFood(), 0);
  EXPECT_EQ(Save().CatInspire(), 1);
  Save().TakeCrystal(60);  // cap 70
  Save().CatFood(5);
  form->m_InSpireCatFoodButton->SetInteractable(true);
  EXPECT_TRUE(screen.Click(form->m_InSpireCatFoodButton));
  EXPECT_EQ(Save().TakeCrystal(), 70);
}

// The offer is the cap plus a tenth of it per earlier use, limited by the room left under ten
// times the cap. At level 1 that gives 40, then 44 after one use, 10 when 390 of 400 are stored,
// and 0 at 400.
TEST_F(InitCrystalTest, TheAdvertOfferGrowsWithUseAndStopsAtTenTimesTheCap) {
  Save().CrystalSysLevel(1);
  struct Case {
    int uses, stored, offer;
  };
  const Case cases[] = {{0, 0, 40}, {1, 0, 44}, {0, 390, 10}, {0, 400, 0}};
  InitCrystal* form = Store();
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    Data().gramophoneADCount = c.uses;
    Save().TakeCrystal(c.stored);
    // The button is unlocked before every case, so the state left by the case before cannot block
    // the click.
    form->m_InSpireAdvertiseButton->SetInteractable(true);
    EXPECT_TRUE(screen.Click(form->m_InSpireAdvertiseButton));
    EXPECT_TRUE(Shown(Advert(form)));
    EXPECT_EQ(Advert(form)->take, c.offer) << c.uses << " " << c.stored;
    EXPECT_EQ(Text(Advert(form)->m_CurrTakeAddText), "+ " + std::to_string(c.offer));
    EXPECT_EQ(Text(Advert(form)->m_YesMaxText), "[MaxTakenNumber]|400");
    Advert(form)->gameObject()->SetActive(false);
  }
  // Full at ten times the cap: yes does nothing, even with a ticket.
  Save().ADPropNum(1);
  // The last case left 400 stored, so this offer is 0. The ticket must survive a yes that grants
  // nothing.
  EXPECT_TRUE(screen.Click(form->m_InSpireAdvertiseButton));
  EXPECT_TRUE(screen.Click(Advert(form)->m_YesButton));
  EXPECT_EQ(Save().ADPropNum(), 1);
  EXPECT_EQ(Save().TakeCrystal(), 400);
}

// The offer of 20 is computed when the confirm opens, at 380 of 400. By the time of yes the store
// holds 395, so adding the old offer would give 415. The room is checked again and the store stops
// at 400.
TEST_F(InitCrystalTest, AnAdvertTicketGrantsAndIncomeSinceTheOfferIsClampedAtYes) {
  Save().CrystalSysLevel(1);
  Save().TakeCrystal(380);
  Save().ADPropNum(1);
  InitCrystal* form = Store();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(screen.Click(form->m_InSpireAdvertiseButton));
  EXPECT_EQ(Advert(form)->take, 20);
  Save().TakeCrystal(395);  // income while the confirm is open
  // The save count is taken just before yes, so a higher number afterwards shows that the grant
  // was written out and not just held in memory.
  const int saves = store_.saves;
  EXPECT_TRUE(screen.Click(Advert(form)->m_YesButton));
  EXPECT_EQ(Save().TakeCrystal(), 400);
  EXPECT_EQ(Save().ADPropNum(), 0);
  EXPECT_EQ(Save().ADInspire(), 1);
  // The run-time use counter rises together with the saved one. It is the number that makes the
  // next offer larger.
  EXPECT_EQ(Data().gramophoneADCount, 1);
  EXPECT_EQ(Sent(UIMessageTag::CRYSTAL_RETUI), 1);
  EXPECT_GT(store_.saves, saves);
  EXPECT_FALSE(Shown(Advert(form)));
}

TEST_F(InitCrystalTest, AnAdvertGrantsOnlyWhenItsVideoPaysAndCountsTheWatch) {
  auto platform = std::dynamic_pointer_cast<LocalAdsPlatform>(AdsManager::Instance()->adsPlatform);
  // The cast fails when the settings supply another advert platform or none. The test is then
  // skipped, since it has no way to steer the video.
  if (!platform) GTEST_SKIP() << "adverts are off in these settings";
  Save().CrystalSysLevel(1);
  Save().TakeCrystal(0);
  InitCrystal* form = Store();
  ASSERT_NE(form, nullptr);
  // No ticket and no video ready: nothing is granted.
  platform->holdOpen = true;
  EXPECT_TRUE(screen.Click(form->m_InSpireAdvertiseButton));
  EXPECT_TRUE(screen.Click(Advert(form)->m_YesButton));
  screen.Frames(3);
  // Nothing plays and nothing is granted, but the confirm stays usable: the next yes is clicked
  // without opening it again.
  EXPECT_FALSE(platform->playing());
  EXPECT_EQ(Save().TakeCrystal(), 0);
  EXPECT_EQ(Save().ADInspire(), 0);
  // A ready video pays when it ends.
  platform->MakeReady(AdsConstData::Ads_REWORDVIDEO_ANDROID_INTER());
  EXPECT_TRUE(screen.Click(Advert(form)->m_YesButton));
  ASSERT_TRUE(platform->playing());
  EXPECT_EQ(Save().TakeCrystal(), 0) << "nothing before the video pays";
  // Ends the video as paid. The reward is checked a few frames later, so it need not arrive inside
  // this call.
  EXPECT_TRUE(platform->Finish(true));
  screen.Frames(2);
  EXPECT_EQ(Save().TakeCrystal(), 40);
  EXPECT_EQ(Save().WatchADTimes(), 1);
  EXPECT_EQ(Save().ADInspire(), 1);
  EXPECT_FALSE(Shown(Advert(form)));
}

// The step from 9 to 10 costs 1350, so 1400 gold leaves 50, and the confirm previews the speed of
// 6 that level 10 brings. Once at the top there is no next step: the confirm's button locks and
// the store's own button stops responding.
TEST_F(InitCrystalTest, LevelNineToTenCostsTheTableAndTenShowsMax) {
  Save().CrystalSysLevel(9);
  Save().AgesGold(1400);
  InitCrystal* form = Store();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(screen.Click(form->m_LevelUpButton));
  EXPECT_TRUE(Shown(form->m_LevelUpConfirmRectTransform));
  EXPECT_EQ(Text(form->m_CurrencyNumText), "1350");
  EXPECT_EQ(Text(form->m_NextImageAwardText), "[TakenEffects3]|#2EDEEF|6");
  EXPECT_TRUE(screen.Click(form->m_DownLevelUPButton));
  EXPECT_EQ(Save().CrystalSysLevel(), 10);
  EXPECT_EQ(Save().AgesGold(), 50);
  EXPECT_EQ(Text(form->m_NextImageCurrText), "[NowLevel2]");
  EXPECT_FALSE(screen.Interactable(form->m_DownLevelUPButton));
  // The confirm stays open after a level-up. It is hidden by hand so that the last check can tell
  // whether the click opened it again.
  form->m_LevelUpConfirmRectTransform->gameObject()->SetActive(false);
  EXPECT_TRUE(screen.Active(HallWidgets::Child(form->m_LevelUpButton, "Max")));
  EXPECT_FALSE(screen.Click(form->m_LevelUpButton));
  EXPECT_FALSE(Shown(form->m_LevelUpConfirmRectTransform));
}

// 33 of 90 is 36.67 percent. The display cuts it to the integer 36, while an income tick formats a
// float instead.
TEST_F(InitCrystalTest, ThePercentageIsAnIntegerOnDisplayAndAFloatOnAnIncomeTick) {
  Save().CrystalSysLevel(4);  // cap 90
  Save().TakeCrystal(33);
  InitCrystal* form = Store();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Text(form->m_TakeSliderprogressText), "36%");
  ManagerUIMessages::Instance().SendMessage_RefreshCrystalTime();
  // The expected text is built with the same float product and formatter. A literal "36%" would
  // depend on how 0.36f * 100 happens to round and print.
  EXPECT_EQ(Text(form->m_TakeSliderprogressText), RuntimeUtilities::Text::Format("{0}%", 0.36f * 100.0f));
  EXPECT_EQ(Text(HallWidgets::ChildText(form->m_TakeSliderpercentText, "percentplus")), "+1");
}

}  // namespace
