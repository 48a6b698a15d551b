// The main hall: the gate, the tutorial's hold on the start, the lock look, banners and unlock
// animation, red dots, the return from a run and the countdowns.
#include "screens/hall/main_hall.h"

#include <gtest/gtest.h>

#include "battle/world/game_data.h"
#include "data/config/game_const_data.h"
#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "framework/account/login_data.h"
#include "framework/core/runtime_utilities.h"
#include "hall_screen_fixture.h"
#include "screens/hall/my_info_details.h"
#include "screens/hall/small_panels.h"

namespace hall_test {
namespace {

// Seen reads the stored preference that marks a system's unlock as already announced. InRun
// imitates a run by setting mode and state together; the first test later changes the state alone
// to end it.
class MainHallTest : public HallScreenTest {
 protected:
  MainHall* OpenHall() { return Open<MainHall>(UIFormTag::UIForm_MainHall); }
  static int Seen(SystemKind kind) { return engine::Prefs::GetInt(GameConstData::PlayPrefsSaveInfo.at(kind)); }
  void InRun() {
    Data().mode = GameModeType::GameNormal;
    Data().state = GameStateType::GameStart;
  }
};

TEST_F(MainHallTest, DuringARunTheGatedButtonsDoNothingButTheWarehouseStillShoots) {
  // Everything needed is unlocked, so a button that does nothing in the first part is held back by
  // the run and not by a lock.
  Save().GuideEnd(true);
  Save().HasUnLockSkillTree(true);
  Save().HasUnLockDriverRoom(true);
  Save().HasUnLockIllSys(true);
  Save().HasUnlockNolimtMode(true);
  MainHall* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  InRun();
  struct Case {
    engine::Button* button;
    UIFormTag opens;
  };
  const Case cases[] = {
      {hall->m_Layer1WarehouseButton, UIFormTag::UIForm_Warehouse},
      {hall->m_Layer1GongGao_ShopButton, UIFormTag::UIForm_GongGaoShop},
      {hall->m_illustratedButton, UIFormTag::UIForm_illustrated},
      {hall->m_SkillStateButton, UIFormTag::UIForm_SkillState},
      {hall->m_DriveRoomButton, UIFormTag::UIForm_DriveRoom},
      {hall->m_GameStartBGDayAwardButton, UIFormTag::UIForm_DayAward},
  };
  // Cleared before the clicks, so the true value read further down must have been set by one of
  // them.
  manager->ShotInUI(false);
  for (const Case& c : cases) c.button->onClick.Invoke();
  hall->m_GameStartBGNoLimitStartButton->onClick.Invoke();
  screen.Frames(3);
  for (const Case& c : cases) EXPECT_FALSE(Opened(c.opens)) << ToString(c.opens);
  EXPECT_FALSE(hall->m_LimitEnterRectTransform->gameObject()->activeSelf());
  EXPECT_TRUE(manager->ShotInUI()) << "the warehouse button sets the flag before its gate";

  // Once the run has ended the gate opens.
  Data().state = GameStateType::GameEnd;
  // The same clicks as before with the mode still GameNormal: the state alone decides whether the
  // gate is open.
  for (const Case& c : cases) c.button->onClick.Invoke();
  screen.Frames(3);
  for (const Case& c : cases) EXPECT_TRUE(Opened(c.opens)) << ToString(c.opens);
}

TEST_F(MainHallTest, BeforeTheTutorialEndsNoRunStartsAndNoGiftFormIsQueued) {
  Save().HasUnlockNolimtMode(true);
  // Both awards are due, so an empty queue afterwards is the result of the unfinished tutorial.
  Save().HasGetBuChang(false);
  Save().TodaySignUp(false);
  engine::Prefs::SetInt("NoLimitModeSys", 1);
  MainHall* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  // The button takes the click and stays usable, but the mode remains GameAll, the hall's value
  // outside a run.
  EXPECT_TRUE(screen.Click(hall->m_GameStartBGGameStartButton));
  EXPECT_TRUE(hall->m_GameStartBGGameStartButton->interactable());
  EXPECT_EQ(Data().mode, GameModeType::GameAll) << "no run started";
  hall->m_GameStartBGNoLimitStartButton->onClick.Invoke();
  EXPECT_FALSE(hall->m_LimitEnterRectTransform->gameObject()->activeSelf());
  EXPECT_TRUE(Manager_UIHelper::Instance().uIFormTags.empty());
  EXPECT_FALSE(Opened(UIFormTag::UIForm_SevenDays));
  EXPECT_FALSE(Opened(UIFormTag::UIForm_Compensate));

  // After it, a hall display queues the compensation and the seven-day award once.
  Save().GuideEnd(true);
  // Two displays in a row check for duplicates. The compensation opens, the seven-day award waits
  // in the queue, and the queue's size stays 1 although the second display finds the award still
  // due.
  hall->ResetUI();
  hall->ResetUI();
  screen.Frames(3);
  EXPECT_TRUE(Opened(UIFormTag::UIForm_Compensate));
  EXPECT_EQ(Manager_UIHelper::Instance().uIFormTags.size(), 1u) << "the seven-day award waits, queued once";
}

TEST_F(MainHallTest, LockedSystemsShowTheirShadeAndTip) {
  MainHall* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  EXPECT_FALSE(hall->m_DriveRoomButton->enabled());
  EXPECT_TRUE(ChildShown(hall->m_DriveRoomButton, "Shade"));
  EXPECT_TRUE(ChildShown(hall->m_DriveRoomButton, "State/Close"));
  EXPECT_FALSE(hall->m_GameStartBGStartCrystalButton->gameObject()->activeSelf());
  // The system's own button is disabled while locked; the shade is a separate button, and it
  // answers the tap with the text on how to unlock.
  EXPECT_TRUE(screen.Click(hall->m_DriveRoomShadeButton));
  EXPECT_TRUE(hall->m_TipsRectTransform->gameObject()->activeSelf());
  EXPECT_EQ(hall->m_TipsTextText->text(), LocalizationComponent::GS("[SystemOpenWay.DriverRoom]"));
  EXPECT_FALSE(ChildShown(hall->m_DriveRoomButton, "Unlock")) << "a locked system is never announced";
}

TEST_F(MainHallTest, ALockedSystemWithASeenFlagFromAnotherUserIsNotAnnounced) {
  // The seen flags are kept in the preferences, apart from the unlocks in the save, so they can
  // outlast a user. Seen flags without unlocks must not produce a mark or a banner.
  for (const auto& [kind, key] : GameConstData::PlayPrefsSaveInfo) engine::Prefs::SetInt(key, 1);
  MainHall* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  for (engine::Button* b : {hall->m_SkillStateButton, hall->m_DriveRoomButton, hall->m_WarSupplyButton,
                            hall->m_illustratedButton, hall->m_DayMissionButton})
    EXPECT_FALSE(ChildShown(b, "Unlock"));
  EXPECT_TRUE(Manager_UIHelper::Instance().openSystem.empty());
  EXPECT_FALSE(Opened(UIFormTag::UIForm_OpenSystem));
}

TEST_F(MainHallTest, TwoNewSystemsGiveTwoBannersInOrderTheSecondATenthAfterTheFirstCloses) {
  Save().GuideEnd(true);
  Save().HasUnLockSkillTree(true);
  Save().HasUnlockNolimtMode(true);
  MainHall* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(ChildShown(hall->m_SkillStateButton, "Unlock"));
  EXPECT_FALSE(ChildShown(hall->m_SkillStateButton, "Unlock/Touch")) << "the finger only while the tutorial runs";
  auto* banner = Form<SystemOpen>(UIFormTag::UIForm_OpenSystem);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->system, SystemKind::SkillTree);
  EXPECT_EQ(Manager_UIHelper::Instance().openSystem.size(), 1u) << "the no-limit mode waits";

  EXPECT_TRUE(screen.Click(banner->m_BGCloseButton));
  EXPECT_FALSE(banner->gameObject()->activeSelf());
  EXPECT_EQ(Seen(SystemKind::SkillTree), 0) << "the skill tree records its flag through the unlock animation";
  // The next banner is due 0.1 s after the close: at 0.05 s it is still hidden, and at 0.05 + 0.1
  // = 0.15 s it shows the second system.
  screen.Seconds(0.05f);
  EXPECT_FALSE(banner->gameObject()->activeSelf());
  screen.Seconds(0.1f);
  EXPECT_TRUE(banner->gameObject()->activeSelf());
  EXPECT_EQ(banner->system, SystemKind::NoLimitMode);
  EXPECT_TRUE(screen.Click(banner->m_BGCloseButton));
  EXPECT_EQ(Seen(SystemKind::NoLimitMode), 1) << "closing the no-limit banner records its flag";
  screen.Seconds(0.3f);
  EXPECT_FALSE(banner->gameObject()->activeSelf());
}

TEST_F(MainHallTest, TheUnlockAnimationRecordsItsFlagAndReenablesTheButton) {
  Save().GuideEnd(true);
  MainHall* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  EXPECT_FALSE(hall->m_DriveRoomButton->enabled());
  // The unlock happens after the hall was opened, so the reset message is what makes the hall
  // notice it.
  Save().HasUnLockDriverRoom(true);
  ManagerUIMessages::Instance().SendMessage_ResetHall();
  screen.Frames(3);
  EXPECT_FALSE(ChildShown(hall->m_DriveRoomButton, "Shade"));
  ASSERT_TRUE(ChildShown(hall->m_DriveRoomButton, "Unlock"));
  EXPECT_FALSE(hall->m_DriveRoomButton->enabled()) << "an open system is re-enabled by its animation only";
  auto* banner = Form<SystemOpen>(UIFormTag::UIForm_OpenSystem);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->system, SystemKind::DriverRoom);
  EXPECT_TRUE(screen.Click(banner->m_BGCloseButton));
  EXPECT_EQ(Seen(SystemKind::DriverRoom), 0) << "its banner records nothing";
  // This button starts the animation; m_DriveRoomButton is the one that opens the room. The flag
  // is written on the tap, before the animation has finished.
  EXPECT_TRUE(screen.Click(hall->m_DriverRoomButtonButton));
  EXPECT_TRUE(hall->driver);
  EXPECT_EQ(Seen(SystemKind::DriverRoom), 1);
  screen.Seconds(1.0f);
  EXPECT_TRUE(hall->m_DriveRoomButton->enabled());
  EXPECT_FALSE(ChildShown(hall->m_DriveRoomButton, "Unlock"));
  EXPECT_TRUE(screen.Click(hall->m_DriveRoomButton));
  screen.Frames(3);
  EXPECT_TRUE(Opened(UIFormTag::UIForm_DriveRoom));
}

TEST_F(MainHallTest, DuringTheTutorialTheMarkedSkillTreeOpensOnItsFirstTap) {
  Save().GuideEnd(false);
  MainHall* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  Save().HasUnLockSkillTree(true);
  ManagerUIMessages::Instance().SendMessage_ResetHall();
  screen.Frames(3);
  // A banner may or may not be up at this point. If it is, it has to be closed first, as it may
  // lie over the button tapped next.
  if (auto* banner = Form<SystemOpen>(UIFormTag::UIForm_OpenSystem); banner && banner->IsShowing())
    screen.Click(banner->m_BGCloseButton);
  ASSERT_TRUE(ChildShown(hall->m_SkillStateButton, "Unlock/Touch"));
  // Outside the tutorial the driver room needs a second tap after its animation. Here one tap
  // starts the animation and the form opens by itself once it ends.
  EXPECT_TRUE(screen.Click(hall->m_SkillStateButtonButton));
  EXPECT_FALSE(Opened(UIFormTag::UIForm_SkillState)) << "the animation plays first";
  screen.Seconds(1.0f);
  screen.Frames(3);
  EXPECT_TRUE(hall->m_SkillStateButton->enabled());
  EXPECT_TRUE(Opened(UIFormTag::UIForm_SkillState)) << "the one tap the tutorial asks for opens the trees";
}

TEST_F(MainHallTest, TheCodexDotCountsCopiesOfTheNextTier) {
  struct Case {
    int level, copies;
    bool dot;
  };
  // The copies needed depend on the level: 1 at level 1 and 20 at level 3, where 19 is one short.
  // At level 5, 100 are enough. At level 6 even 1000 give no dot.
  const Case cases[] = {{1, 0, false}, {1, 1, true}, {3, 19, false}, {3, 20, true}, {5, 100, true}, {6, 1000, false}};
  Save().HasUnLockIllSys(true);
  MainHall* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  for (const Case& c : cases) {
    // Both maps are emptied so that weapon 11 is the sole one counted and no earlier case leaves a
    // value behind.
    Save().WeaponAwardLevel().clear();
    Save().GatherWeapons().clear();
    Save().WeaponAwardLevel().insert(11, c.level);
    Save().GatherWeapons().insert(11, c.copies);
    hall->CheckIllGanGetState();
    EXPECT_EQ(ChildShown(hall->m_illustratedButton, "State/point"), c.dot) << c.level << " " << c.copies;
  }
  Save().HasUnLockIllSys(false);
  hall->CheckIllGanGetState();
  EXPECT_FALSE(ChildShown(hall->m_illustratedButton, "State/point"));
}

TEST_F(MainHallTest, TheReturnFromARunResetsTheRunAndSaves) {
  // The message's argument decides whether the skill trees open on return; the other expectations
  // are the same both ways.
  for (bool skillPoint : {false, true}) {
    Save().GuideEnd(true);
    Save().HasUnLockSkillTree(true);
    Save().SkillPoint(2);
    MainHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    hall->m_LimitEnterRectTransform->gameObject()->SetActive(true);
    Data().mode = GameModeType::GameNormal;
    Data().state = GameStateType::GameEnd;
    const int saves = store_.saves;
    ManagerUIMessages::Instance().SendMessage_ReturnHall(skillPoint);
    screen.Frames(3);
    EXPECT_EQ(Data().mode, GameModeType::GameAll);
    EXPECT_EQ(player->gatherExp().gather, 0);
    EXPECT_EQ(player->gatherGold().gather, 0);
    EXPECT_FALSE(hall->m_LimitEnterRectTransform->gameObject()->activeSelf());
    EXPECT_GT(store_.saves, saves);
    EXPECT_TRUE(Opened(UIFormTag::UIForm_MyInfoDetail));
    EXPECT_EQ(Opened(UIFormTag::UIForm_SkillState), skillPoint) << skillPoint;
    // Drops the windows of this round. Otherwise the forms opened here would still count as open
    // in the next round.
    ManagerWindows::ResetInstance();
  }
}

TEST_F(MainHallTest, AMinorReturningAtNineOnASaturdayEveningIsForbidden) {
  engine::Clock::SetNow(*engine::DateTime::Make(2026, 12, 26, 21, 0));  // a Saturday
  // An age of 15 at exactly 21:00 on a Saturday is forbidden, so the return itself must run the
  // check for minors.
  LoginData::Instance().SetOfflineAge(15);
  MainHall* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  ManagerUIMessages::Instance().SendMessage_ReturnHall(false);
  screen.Frames(3);
  EXPECT_TRUE(Opened(UIFormTag::UIForm_Forbid));
  engine::Clock::Reset();
}

TEST_F(MainHallTest, OneShopCountdownRunsAcrossHallsAndTakesOneSecondPerSecond) {
  Save().OutAutoRefreshTime(1000);
  for (int i = 0; i < 3; ++i) {
    // Each round throws the hall away and opens a new one. A countdown started anew per hall would
    // leave three running.
    ManagerWindows::ResetInstance();
    OpenHall();
  }
  EXPECT_TRUE(MainHall::ShopCountDownRunning());
  // Read after the halls are open, since the countdown may already have run while they opened.
  const int start = Save().OutAutoRefreshTime();
  screen.Seconds(5.0f);
  // One countdown takes 5 in five seconds; three would take 15.
  EXPECT_EQ(Save().OutAutoRefreshTime(), start - 5);
}

}  // namespace
}  // namespace hall_test
