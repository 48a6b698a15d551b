// The achievement banner with the rules' banner queue: banners one after another in completion
// order, each started by the end of the previous one's animation; none while the missions are
// locked; the queue goes on when a banner is hidden or released before its animation ends.
#include "screens/collection/achievement_tip.h"

#include <gtest/gtest.h>

#include "award_test_env.h"
#include "data/config/mission_config.h"

namespace {

class AchievementTipTest : public qo_test::AwardFormsTest {
 protected:
  AchievementTipTest() {
    for (int i = 0; i < 3; ++i) {
      cfgs[i].uniqueId = 10 + i;
      cfgs[i].realName = "ach" + std::to_string(i);
      cfgs[i].level = static_cast<AchievementLevel>(i);
      Words({cfgs[i].realName.c_str()});
    }
    Save().HasUnlockDayMission(true);
  }
  AchievementTip* Tip() { return Form<AchievementTip>(UIFormTag::UIForm_AchievementTip); }
  std::string Shown() {
    AchievementTip* tip = Tip();
    return tip && Visible(tip) ? tip->m_TextText->text() : std::string();
  }
  // Steps frames until the banner shows another text or hides (at most `seconds`).
  std::string Next(float seconds = 4.0f) {
    const std::string now = Shown();
    for (float t = 0; t < seconds && Shown() == now; t += 0.05f) screen.Seconds(0.05f);
    return Shown();
  }
  static Manager_UIHelper& Rules() { return Manager_UIHelper::Instance(); }

  AchievementConfig cfgs[3];
};

TEST_F(AchievementTipTest, ThreeCompletionsGiveThreeBannersInOrderEachAfterThePreviousAnimation) {
  for (auto& c : cfgs) Rules().FinishAchievement(&c);
  screen.Frames(3);
  EXPECT_EQ(Shown(), "ach0");
  EXPECT_EQ(Rules().AchiCount(), 2);
  screen.Seconds(1.0f);
  EXPECT_EQ(Shown(), "ach0") << "the banner holds until its animation ends";
  EXPECT_EQ(Next(), "ach1");
  EXPECT_EQ(Next(), "ach2");
  EXPECT_EQ(Next(), "");
  EXPECT_EQ(Rules().AchiCount(), 0);
  EXPECT_FALSE(Rules().acTip.has_value());
  EXPECT_FALSE(Tip()->handOffPending());
}

TEST_F(AchievementTipTest, TheCupFollowsTheLevelAndALevelOutsideTheThreeKeepsThePicture) {
  Rules().FinishAchievement(&cfgs[2]);
  screen.Frames(3);
  AchievementTip* tip = Tip();
  ASSERT_NE(tip, nullptr);
  screen.Frames(2);
  EXPECT_NE(screen.SpriteKey(tip->m_ImageImage).find("medal_3"), std::string::npos);
  AchievementConfig odd = cfgs[0];
  odd.level = static_cast<AchievementLevel>(7);
  odd.realName = "odd";
  Words({"odd"});
  ManagerUIMessages::Instance().SendMessage_AchievementTip(&odd);
  screen.Frames(2);
  EXPECT_EQ(tip->m_TextText->text(), "odd");
  EXPECT_NE(screen.SpriteKey(tip->m_ImageImage).find("medal_3"), std::string::npos);
}

TEST_F(AchievementTipTest, NoBannerWhileTheMissionsAreLocked) {
  Save().HasUnlockDayMission(false);
  for (auto& c : cfgs) Rules().FinishAchievement(&c);
  screen.Seconds(3.0f);
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_EQ(Rules().AchiCount(), 0);
}

TEST_F(AchievementTipTest, ABannerReleasedBeforeItsAnimationEndsDoesNotStallTheOthers) {
  for (auto& c : cfgs) Rules().FinishAchievement(&c);
  screen.Frames(3);
  ASSERT_EQ(Shown(), "ach0");
  // The battle screen releases every other form when it opens.
  ManagerWindows::Instance().ReleaseUIWindow(UIFormTag::UIForm_AchievementTip);
  ManagerWindows::Instance().Release();
  screen.Frames(4);
  EXPECT_EQ(Shown(), "ach1") << "the next banner is built anew";
  AchievementTip* tip = Tip();
  ASSERT_NE(tip, nullptr);
  tip->gameObject()->SetActive(false);  // hidden early
  screen.Frames(4);
  EXPECT_EQ(Shown(), "ach2");
  EXPECT_EQ(Next(), "");
  EXPECT_EQ(Rules().AchiCount(), 0);
  EXPECT_FALSE(Rules().acTip.has_value());
}

}  // namespace
