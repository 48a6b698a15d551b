// The talk window with the tutorial controller: the authored template opened by the controller,
// the bubbles and talks of each step, taps forwarded, the picture, the name and the skip.
#include "screens/hall/guide_talks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/account/illegal_word_detection.h"
#include "framework/account/user_names.h"
#include "framework/core/manager_messages.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_play_guide.h"
#include "screens/hall/main_hall.h"
#include "support/guide_test_env.h"
#include "support/screen_driver.h"

namespace {

// A namespace-scope counter, since the registered handler is a plain function with no fixture to
// write to. The constructor sets it back to zero, so counts do not carry over between tests.
int g_myInfo = 0;
void OnMyInfo(WinData*) { ++g_myInfo; }

// Drives the talk window through guide steps and taps. Time is advanced explicitly by the screen
// driver, so the waits in the tests decide how much of a talk has been typed when a tap arrives.
class GuideTalksTest : public qo_test::GuideTestEnv {
 protected:
  GuideTalksTest() : screen(eng()) {
    g_myInfo = 0;
    ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::MYINFO_DETAIL, MessageDelegate(&OnMyInfo));
  }

  // The cast yields null both when the window does not exist and when it has another type, which
  // is why tests assert on the result before using it.
  GuideTalks* Form() { return dynamic_cast<GuideTalks*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_GuideTalks)); }
  // Opens the window as the start of the first run does.
  GuideTalks* Open() {
    // Starting the first run makes the controller open the window, and the frames let it finish.
    // Tests that use this helper therefore begin at FirstLoad1, with talk 1 running, and send
    // their own step from there.
    Guide().StartFirst();
    screen.Frames(3);
    return Form();
  }
  void Send(GuideStep step) { ManagerUIMessages::Instance().SendMessage_GuideTalks(step); }
  // Checks the whole parent chain, so a bubble under a hidden parent counts as hidden. A null
  // component is simply not visible.
  bool Visible(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

  ScreenDriver screen;
};

TEST_F(GuideTalksTest, EachStepTypesItsTalksInItsBubble) {
  struct Case {
    // The flag right says which bubble must show, and first and last are the talk numbers expected
    // in Current and Target: SkillTree starts at 11 and runs up to 13.
    GuideStep step;
    bool right;
    int first, last;
  };
  const std::vector<Case> cases = {
      {GuideStep::FirstLoad1, true, 1, 1},       {GuideStep::SecondStepStart, false, 4, 5},
      {GuideStep::ThirdStepStart, false, 6, 6},  {GuideStep::BoyTalk, false, 10, 10},
      {GuideStep::SkillTree, false, 11, 13},     {GuideStep::SkillIn, false, 17, 17},
      {GuideStep::EndGuide, false, 14, 16},
  };
  GuideTalks* form = Open();
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    // Both bubbles are hidden before each step; one left showing by the previous case could
    // otherwise satisfy the check.
    form->m_skip_rightButton->gameObject()->SetActive(false);
    form->m_skip_leftButton->gameObject()->SetActive(false);
    Send(c.step);
    EXPECT_EQ(form->currentStep(), c.step);
    EXPECT_EQ(Guide().Current(), c.first) << static_cast<int>(c.step);
    EXPECT_EQ(Guide().Target(), c.last) << static_cast<int>(c.step);
    EXPECT_EQ(Visible(form->m_skip_rightButton), c.right) << static_cast<int>(c.step);
    EXPECT_EQ(Visible(form->m_skip_leftButton), !c.right) << static_cast<int>(c.step);
  }
}

TEST_F(GuideTalksTest, TheFirstRunTalkThenThePictureThenTalkTwo) {
  GuideTalks* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(steps, std::vector<GuideStep>{GuideStep::FirstLoad1});
  screen.Seconds(0.6f);
  EXPECT_EQ(form->m_skip_righttalkText->text(), "talk1");
  // With talk 1 fully typed, the tap ends it and brings up the picture instead of talk 2.
  // FirstLoadControl stays false until the picture is closed and talk 2 has been typed.
  EXPECT_TRUE(screen.Click(form->m_skip_rightButton));
  EXPECT_TRUE(form->pictureShown());
  EXPECT_FALSE(Guide().FirstLoadControl);
  EXPECT_TRUE(screen.Click(form->m_BGButtonButton));
  EXPECT_FALSE(form->pictureShown());
  EXPECT_EQ(Guide().Current(), 2);
  screen.Seconds(0.6f);
  EXPECT_EQ(form->m_skip_righttalkText->text(), "talk2");
  EXPECT_TRUE(Guide().FirstLoadControl);
}

TEST_F(GuideTalksTest, ATapBeforeAnythingIsTypedIsIgnoredAndTalkSixNamesThePlayer) {
  GuideTalks* form = Open();
  ASSERT_NE(form, nullptr);
  // The name is saved before the step is sent, because talk 6 puts it into its text.
  Save().NickName("Ana");
  Send(GuideStep::ThirdStepStart);
  // So short a wait that no character is out yet. The click reaches the button but must not
  // complete or end the talk; 0.2 seconds after the step, the whole greeting has been typed
  // normally.
  screen.Seconds(0.05f);
  EXPECT_TRUE(screen.Click(form->m_skip_leftButton));  // nothing typed yet: ignored
  EXPECT_EQ(form->m_skip_lefttalkText->text(), "");
  screen.Seconds(0.15f);
  EXPECT_EQ(form->m_skip_lefttalkText->text(), "Hi Ana");
}

TEST_F(GuideTalksTest, ConfirmingTheNameStoresItAndTypesTalkSix) {
  GuideTalks* form = Open();
  ASSERT_NE(form, nullptr);
  Send(GuideStep::CheckName);
  EXPECT_TRUE(form->nameShown());
  // The input field is filled in with the current generated name, so confirming without typing
  // must store exactly this one.
  const std::string offered = UserNames::Instance().GetCurrent();
  EXPECT_EQ(form->m_checkNamenameInputField->text(), offered);
  // The store's save count is taken before the click and compared as greater, so the test demands
  // a write without fixing how many there are.
  const int saves = store_.saves;
  EXPECT_TRUE(screen.Click(form->m_checkNameyesButton));
  EXPECT_EQ(Save().NickName(), offered);
  EXPECT_TRUE(Save().SecondGuideEnd());
  EXPECT_GT(store_.saves, saves);
  EXPECT_FALSE(form->nameShown());
  // Exactly one MYINFO_DETAIL message must be sent for the new name.
  EXPECT_EQ(g_myInfo, 1);
  EXPECT_EQ(Guide().Current(), 6);
  screen.Seconds(0.3f);
  EXPECT_EQ(form->m_skip_lefttalkText->text(), "Hi " + offered);
}

TEST_F(GuideTalksTest, SkippingTheTutorialUnlocksTheTreeAndHidesEveryMark) {
  std::vector<engine::GameObject*> marks;
  // Plain objects take the place of the hall's marks, which lets the test run without opening the
  // hall. They start active, so finding them inactive later shows that the skip hid them.
  for (const char* name : {"start", "shop", "others", "tree"}) marks.push_back(engine::GameObject::Create(name));
  Guide().SetGuideInfo(marks[0], marks[1], marks[2], marks[3]);
  GuideTalks* form = Open();
  ASSERT_NE(form, nullptr);
  Send(GuideStep::ThirdStepStart);
  EXPECT_FALSE(form->skipOffered());
  // The waits let each talk finish typing, so that one tap moves on by one talk: 6 to 7, then 7 to
  // 8, where the skip is offered.
  screen.Seconds(0.3f);
  EXPECT_TRUE(screen.Click(form->m_skip_leftButton));  // talk 7
  screen.Seconds(0.6f);
  EXPECT_TRUE(screen.Click(form->m_skip_leftButton));  // talk 8 offers the skip
  EXPECT_TRUE(form->skipOffered());
  EXPECT_TRUE(screen.Click(form->m_skip_leftbtnButton));
  EXPECT_TRUE(form->skipConfirmShown());
  EXPECT_TRUE(screen.Click(form->m_skipJumpButton));
  screen.Frames(2);
  EXPECT_TRUE(Save().GuideEnd());
  EXPECT_TRUE(Save().HasUnLockSkillTree());
  for (auto* mark : marks) EXPECT_FALSE(mark->activeSelf());
  EXPECT_FALSE(form->gameObject()->activeSelf());
  // Another second passes to show that the tutorial has really stopped: no delayed talk may move
  // the number on after the skip.
  const int current = Guide().Current();
  screen.Seconds(1.0f);
  EXPECT_EQ(Guide().Current(), current);
}

TEST_F(GuideTalksTest, TheHallTourStartsWithTheNameOrAfterARestartWithTalkSix) {
  // Without a stored name the tour starts at talk 4, which leads to the name; with one it goes
  // straight to talk 6.
  for (bool named : {false, true}) {
    // Dropping the windows and the recorded steps gives the second round a fresh start, so its
    // results cannot come from the first.
    ManagerWindows::ResetInstance();
    steps.clear();
    Save().SecondGuideEnd(named);
    Save().FirstGuideEnd(true);
    Guide().CheckGuidStep();
    // The step is sent after a delay: nothing may have happened at 0.4 seconds, and it must have
    // been sent by 0.6.
    screen.Seconds(0.4f);
    EXPECT_TRUE(steps.empty()) << named;
    screen.Seconds(0.2f);
    screen.Frames(3);
    EXPECT_EQ(steps, std::vector<GuideStep>{named ? GuideStep::ThirdStepStart : GuideStep::SecondStepStart})
        << named;
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Guide().Current(), named ? 6 : 4);
  }
}

TEST_F(GuideTalksTest, TheHallHandsItsFourMarksHiddenToTheController) {
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, UIRoot::Bottom());
  screen.Frames(3);
  auto* hall = dynamic_cast<MainHall*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_MainHall));
  ASSERT_NE(hall, nullptr);
  // Kept for the end of the test, where the same object must turn from hidden to active once talk
  // 6 is tapped away.
  engine::GameObject* start = hall->m_GameStartBG_GuideRectTransform->gameObject();
  for (engine::Transform* mark : {hall->m_GameStartBG_GuideRectTransform, hall->m_GongGao_Shop_GuideRectTransform,
                                  hall->m_Others_GuideRectTransform, hall->m_SkillTree_GuideRectTransform})
    EXPECT_FALSE(mark->gameObject()->activeSelf());
  // Talk 6 ends by marking the start button.
  GuideTalks* form = Open();
  ASSERT_NE(form, nullptr);
  Send(GuideStep::ThirdStepStart);
  screen.Seconds(0.3f);
  EXPECT_TRUE(screen.Click(form->m_skip_leftButton));
  EXPECT_TRUE(start->activeSelf());
}

TEST_F(GuideTalksTest, TheNicknameCheckKeepsYesForAcceptableNamesOnly) {
  // The word tables are static, so they are reset before the test and again at its end; otherwise
  // the banned word would also apply in later tests.
  IllegalWordDetection::ResetTables();
  IllegalWordDetection::Init(std::vector<std::string>{"evil"});
  loc->AddRawString("[NickNameLimit]", "too long");
  GuideTalks* form = Open();
  ASSERT_NE(form, nullptr);
  Send(GuideStep::CheckName);
  struct Case {
    std::string name;
    bool yes;
    std::string warning;  // "" hidden
  };
  // The limit is seven letters, and blanks and middle dots are not counted: the spaced name is 13
  // characters long but has seven letters and passes.
  const std::vector<Case> cases = {
      {"Ada\u00B7Vale", true, ""},          // seven letters and a middle dot
      {"A d a V a l e", true, ""},          // seven letters with blanks
      {"AdaVales", false, "too long"},      // eight letters
      {"evil", false, std::string(GuideTalks::kIllegalName)},
      {"evilevils", false, "too long"},     // banned and too long: the length warning wins
      {"  \u00B7 ", false, ""},             // blanks and dots alone are no name
  };
  // All names go through the same field in order, so the changes between them are tested too: the
  // length warning must give way to the banned-word one, and the last case must hide a warning
  // that was showing.
  for (const Case& c : cases) {
    EXPECT_TRUE(screen.SetInputText(form->m_checkNamenameInputField, c.name)) << c.name;
    EXPECT_EQ(screen.Interactable(form->m_checkNameyesButton), c.yes) << c.name;
    EXPECT_EQ(screen.Active(form->m_checkNameWarningText), !c.warning.empty()) << c.name;
    if (!c.warning.empty()) EXPECT_EQ(form->m_checkNameWarningText->text(), c.warning) << c.name;
  }
  // Clearing the field disables yes and leaves the warning as it was.
  EXPECT_TRUE(screen.SetInputText(form->m_checkNamenameInputField, "AdaVales"));
  // An empty field differs from one holding only blanks and dots: both disable yes, but only the
  // latter hides the warning.
  EXPECT_TRUE(screen.SetInputText(form->m_checkNamenameInputField, ""));
  EXPECT_FALSE(screen.Interactable(form->m_checkNameyesButton));
  EXPECT_EQ(form->m_checkNameWarningText->text(), "too long");
  // An accepted name is stored trimmed.
  EXPECT_TRUE(screen.SetInputText(form->m_checkNamenameInputField, "  Ada Vale "));
  // Trimming removes the outer blanks alone; the one between the two words is stored.
  EXPECT_TRUE(screen.Click(form->m_checkNameyesButton));
  EXPECT_EQ(Save().NickName(), "Ada Vale");
  IllegalWordDetection::ResetTables();
}

TEST_F(GuideTalksTest, TheRollDrawsANewNameAndTheKeepButtonClosesTheSkipConfirm) {
  // Small tables keep each possible draw acceptable: the longest pair, Ada and Vale, has seven
  // letters, so yes must be enabled after the roll.
  UserNames::Instance().m_FirstNames = UserNamesConfig{{"Ada", "Bo"}};
  UserNames::Instance().m_LastNames = UserNamesConfig{{"Vale", "Rex"}};
  GuideTalks* form = Open();
  ASSERT_NE(form, nullptr);
  // The skip is normally offered at talk 8. This message offers it early, so its button can be
  // clicked in the left bubble of talk 4.
  ManagerUIMessages::Instance().SendMessage_ShowSkip();
  Send(GuideStep::SecondStepStart);
  EXPECT_TRUE(screen.Click(form->m_skip_leftbtnButton));
  EXPECT_TRUE(form->skipConfirmShown());
  EXPECT_TRUE(screen.Click(form->m_skipKeepButton));
  EXPECT_FALSE(form->skipConfirmShown());
  EXPECT_FALSE(Save().GuideEnd());
  Send(GuideStep::CheckName);
  EXPECT_TRUE(screen.Click(form->m_checkNamerollButton));
  // Which pair is drawn is not fixed, so the field is compared with the generator's current name
  // and not with a literal.
  EXPECT_EQ(form->m_checkNamenameInputField->text(), UserNames::Instance().GetCurrent());
  EXPECT_TRUE(screen.Interactable(form->m_checkNameyesButton));
}

TEST_F(GuideTalksTest, LeavingTheFirstBattleShowsTheFade) {
  GuideTalks* form = Open();
  ASSERT_NE(form, nullptr);
  // Checked hidden first, so that the later check shows it was FirstLoadLeave that turned the fade
  // on.
  EXPECT_FALSE(Visible(form->m_maskAnimator));
  Send(GuideStep::FirstLoadLeave);
  EXPECT_TRUE(Visible(form->m_maskAnimator));
}

}  // namespace
