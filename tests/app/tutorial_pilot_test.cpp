// The autopilot plays the tutorial's talk window: the first run's talks and picture, then the
// hall tour with the offered name, up to the unlocked skill tree.
#include "app/tutorial_pilot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/account/user_names.h"
#include "framework/core/manager_messages.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_play_guide.h"
#include "support/guide_test_env.h"

namespace {

class TutorialPilotTest : public qo_test::GuideTestEnv {
 protected:
  // Frames with the pilot looking at the window after each; the taps it made.
  int Fly(float seconds) {
    int taps = 0;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      eng().StepFrames(1);
      taps += TutorialPilot::Step() ? 1 : 0;
    }
    return taps;
  }
};

TEST_F(TutorialPilotTest, WithoutTheWindowItDoesNothing) { EXPECT_EQ(Fly(1), 0); }

TEST_F(TutorialPilotTest, PlaysTheFirstRunTalksAndTheHallTour) {
  ManagerPlayGuide& guide = ManagerPlayGuide::Instance();
  guide.StartFirst();
  // Talk 1, the picture, talk 2: the player steers.
  EXPECT_EQ(Fly(3), 3);
  EXPECT_EQ(steps, (std::vector<GuideStep>{GuideStep::FirstLoad1, GuideStep::SkipImg}));
  EXPECT_TRUE(guide.FirstLoadControl);

  std::vector<engine::GameObject*> marks;
  for (const char* name : {"start", "shop", "others", "tree"}) {
    marks.push_back(engine::GameObject::Create(name));
    marks.back()->SetActive(false);
  }
  guide.SetGuideInfo(marks[0], marks[1], marks[2], marks[3]);
  steps.clear();
  ManagerUIMessages::Instance().SendMessage_GuideTalks(GuideStep::SecondStepStart);
  Fly(12);
  EXPECT_EQ(steps, (std::vector<GuideStep>{GuideStep::SecondStepStart, GuideStep::CheckName, GuideStep::BoyTalk}));
  EXPECT_EQ(Save().NickName(), UserNames::Instance().GetCurrent());
  EXPECT_FALSE(Save().NickName().empty());
  EXPECT_TRUE(Save().SecondGuideEnd());
  EXPECT_TRUE(Save().HasUnLockSkillTree());
  EXPECT_FALSE(Save().GuideEnd());
  EXPECT_TRUE(marks[3]->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(marks[i]->activeSelf());
  EXPECT_EQ(guide.Current(), ManagerPlayGuide::BoyTalk_End + 1);
}

}  // namespace
