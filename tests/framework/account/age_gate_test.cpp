// The minors' play-time gate: verdicts by age, weekday and hour, and the result form it opens.
#include <gtest/gtest.h>

#include "account_test_env.h"
#include "engine/core/assets.h"
#include "framework/account/auth_forbidden.h"
#include "framework/account/forbidden.h"
#include "framework/account/login_data.h"
#include "framework/account/login_manager.h"
#include "framework/core/manager_messages.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"

namespace {

using account_test::AccountTest;
using account_test::At;

// 2026-01-01 is a Thursday; the 2nd to the 4th are Friday to Sunday.
TEST(AgeGate, LoginVerdictsByAgeWeekdayAndHour) {
  // An empty verdict means that no message is due.
  struct Case {
    int age;
    engine::DateTime now;
    std::optional<UIMessageTag> verdict;
  };
  const auto F = UIMessageTag::AUTH_FORBIDDEN, W = UIMessageTag::AUTH_WARNING, C = UIMessageTag::AUTH_CONGRATS;
  // Under 18 the warning comes only from Friday to Sunday within the hour from 20:00:00 to
  // 20:59:59; one second earlier, or 21:00 sharp, is forbidden. From 18 on the hour does not
  // matter, and an age of 0 or below gives no verdict.
  const Case cases[] = {
      {17, At(2026, 1, 2, 20, 30), W},       // Friday 20:30
      {17, At(2026, 1, 2, 21, 0), F},        // Friday 21:00
      {17, At(2026, 1, 2, 19, 59, 59), F},   // Friday just before
      {17, At(2026, 1, 1, 20, 30), F},       // Thursday
      {17, At(2026, 1, 3, 20, 59, 59), W},   // Saturday, last second
      {17, At(2026, 1, 4, 20, 0, 0), W},     // Sunday, first second
      {17, At(2026, 1, 5, 20, 15), F},       // Monday
      {1, At(2026, 1, 4, 20, 15), W},
      {12, At(2026, 1, 4, 10, 0), F},
      {18, At(2026, 1, 1, 3, 0), C},
      {45, At(2026, 1, 2, 20, 30), C},
      {0, At(2026, 1, 1, 3, 0), std::nullopt},
      {-4, At(2026, 1, 1, 3, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AuthForbidden::LoginVerdict(c.age, c.now), c.verdict)
        << "age " << c.age << " on day " << c.now.dayOfWeek << " at " << c.now.hour << ":" << c.now.minute;
  }
}

// Unlike the login verdict, this one stays silent when play is allowed: a 12-year-old on Saturday
// at 20:10 gets nothing here, where the login would warn.
TEST(AgeGate, HallVerdictForbidsOnlyMinorsOutsideTheWindow) {
  EXPECT_EQ(AuthForbidden::HallVerdict(12, At(2026, 1, 3, 21, 0)), UIMessageTag::AUTH_FORBIDDEN);  // Saturday 21:00
  EXPECT_EQ(AuthForbidden::HallVerdict(12, At(2026, 1, 3, 20, 10)), std::nullopt);
  EXPECT_EQ(AuthForbidden::HallVerdict(18, At(2026, 1, 1, 10, 0)), std::nullopt);
  EXPECT_EQ(AuthForbidden::HallVerdict(0, At(2026, 1, 1, 10, 0)), std::nullopt);
}

// Runs the gate with the real message centre and window manager. Handlers note each verdict
// message in Sent, while the form itself is checked through the window manager.
class AgeGateFormTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    std::vector<std::string> keys = account_test::DictionaryKeys();
    // The form's prefab must be among the keys before the content is made, or the window manager
    // would have nothing to load.
    keys.push_back("Assets/Resource/UIForm/Forbidden.prefab");
    account_test::MakeContent(data_ / "content", keys);
    ASSERT_TRUE(engine::Assets::Get().UseContentRoot(data_ / "content"));
    UIRoot::Create();
    for (const auto& [tag, fn] : Handlers()) ManagerMessages::Instance().RegisterMsgHandler(tag, MessageDelegate(fn));
    // The list is static and outlives a test, so messages from the previous one have to go.
    Sent().clear();
  }
  void TearDown() override {
    // These delegates are new objects built from the same functions that SetUp registered, so
    // removal depends on matching by function, not by object.
    for (const auto& [tag, fn] : Handlers()) ManagerMessages::Instance().UnregisterMsgHandler(tag, MessageDelegate(fn));
    AccountTest::TearDown();
  }
  static std::vector<UIMessageTag>& Sent() {
    static std::vector<UIMessageTag> sent;
    return sent;
  }
  // Lambdas without captures convert to plain function pointers. They cannot reach the fixture,
  // which is why Sent is static.
  static std::vector<std::pair<UIMessageTag, void (*)(WinData*)>> Handlers() {
    return {{UIMessageTag::AUTH_FORBIDDEN, [](WinData*) { Sent().push_back(UIMessageTag::AUTH_FORBIDDEN); }},
            {UIMessageTag::AUTH_CONGRATS, [](WinData*) { Sent().push_back(UIMessageTag::AUTH_CONGRATS); }},
            {UIMessageTag::AUTH_WARNING, [](WinData*) { Sent().push_back(UIMessageTag::AUTH_WARNING); }}};
  }

  // Null until the form is loaded, so waits test the pointer before calling IsShowing.
  Forbidden* Form() { return dynamic_cast<Forbidden*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_Forbid)); }
  // A text counts as shown only if its parents are active too, so switching off a whole panel
  // hides it.
  bool Shows(engine::Text* t) { return t && t->gameObject()->activeInHierarchy(); }
};

TEST_F(AgeGateFormTest, AMinorOutsideTheWindowGetsTheForbiddenTextWhoseButtonQuits) {
  // The hour is right and the day is wrong, so this verdict rests on the weekday alone.
  engine::Clock::SetNow(At(2026, 1, 1, 20, 30));  // Thursday
  EXPECT_TRUE(AuthForbidden::Instance()->ShowForbiddenPanel(17));
  // The first showing needs frames to load the form, although the call above has already returned.
  ASSERT_TRUE(StepUntil([&] { return Form() && Form()->IsShowing(); }));
  Forbidden* form = Form();
  EXPECT_EQ(form->gameObject()->parent(), engine::GameObject::Find("UIRoot/Up"));
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_TRUE(Shows(form->m_forbiddenText));
  EXPECT_FALSE(Shows(form->m_congratsText));
  EXPECT_FALSE(Shows(form->m_warningText));
  // Showing the text alone must not quit; only the button press does.
  EXPECT_FALSE(eng->quitRequested());
  form->m_forbiddenButtonButton->Press();
  EXPECT_TRUE(eng->quitRequested());
}

TEST_F(AgeGateFormTest, CongratulationAndWarningLetTheLoginGoOn) {
  auto* loginObj = engine::GameObject::Create("LoginStandIn");
  LoginManager* login = loginObj->AddComponent<LoginManager>();
  int entered = 0;
  // Counts how often the login goes on, which is what the two buttons below have to bring about.
  login->AddLoginSuccessCallback([&] { ++entered; });

  engine::Clock::SetNow(At(2026, 1, 4, 20, 5));  // Sunday in the window
  EXPECT_TRUE(AuthForbidden::Instance()->ShowForbiddenPanel(16));
  ASSERT_TRUE(StepUntil([&] { return Form() && Form()->IsShowing(); }));
  EXPECT_TRUE(Shows(Form()->m_warningText));
  EXPECT_FALSE(Shows(Form()->m_forbiddenText));
  // The press hides the form and continues the login in the same call, with no frame between.
  Form()->m_warningButtonButton->Press();
  EXPECT_FALSE(Form()->IsShowing());
  EXPECT_EQ(entered, 1);

  EXPECT_TRUE(AuthForbidden::Instance()->ShowForbiddenPanel(30));
  EXPECT_TRUE(Form()->IsShowing()) << "the loaded form is shown again at once";
  EXPECT_TRUE(Shows(Form()->m_congratsText));
  // The form is reused, so the text of the previous verdict must be switched off when the new one
  // goes on.
  EXPECT_FALSE(Shows(Form()->m_warningText));
  Form()->m_congratsButtonButton->Press();
  EXPECT_EQ(entered, 2);
  EXPECT_EQ(Sent(), (std::vector<UIMessageTag>{UIMessageTag::AUTH_WARNING, UIMessageTag::AUTH_CONGRATS}));
}

TEST_F(AgeGateFormTest, NoAgeShowsNothingAndTheHallCheckUsesTheRecordedAge) {
  engine::Clock::SetNow(At(2026, 1, 3, 21, 0));  // Saturday 21:00
  // An explicit 0 returns false, while the call without an argument returns true when no age is
  // known. Neither opens a form, so callers can't read true as "a form is showing".
  EXPECT_FALSE(AuthForbidden::Instance()->ShowForbiddenPanel(0));
  EXPECT_TRUE(AuthForbidden::Instance()->ShowForbiddenPanel()) << "no age recorded";
  eng->StepFrames(3);
  EXPECT_FALSE(ManagerWindows::Instance().HasEntry(UIFormTag::UIForm_Forbid));

  // Saturday 21:00 is just past the window, so 14 is forbidden as soon as an age is on record.
  LoginData::Instance().SetOfflineAge(14);
  EXPECT_TRUE(AuthForbidden::Instance()->ShowForbiddenPanel());
  ASSERT_TRUE(StepUntil([&] { return Form() && Form()->IsShowing(); }));
  EXPECT_TRUE(Shows(Form()->m_forbiddenText));

  // A recorded user age comes before the offline age.
  Form()->Hide();
  Sent().clear();
  // With the offline age of 14 still stored, the forbidden form would come up again if that age
  // were used. Age 20 gives no message, because the hall check does not congratulate adults.
  LoginData::Instance().ResetUserAge(20);
  EXPECT_TRUE(AuthForbidden::Instance()->ShowForbiddenPanel());
  eng->StepFrames(2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(Form()->IsShowing());
}

}  // namespace
