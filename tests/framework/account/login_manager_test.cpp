// The login screen over its authored template: the loading bar, the fast and guest logins, the
// age gate at login, the message box, the phone and real-name panels, and the age from an ID
// card number.
#include <gtest/gtest.h>

#include <cmath>

#include "account_test_env.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/gfx/widgets.h"
#include "framework/account/auth_forbidden.h"
#include "framework/account/login_data.h"
#include "framework/account/login_manager.h"
#include "framework/assets/assets_manager.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "support/screen_driver.h"

namespace {

using account_test::AccountTest;
using account_test::At;

constexpr const char* kLoginForm = "Assets/Resource/UIForm/Login.prefab";

// Each test starts on the login screen with its loading bar still running, since StartScreen does
// not wait for it. A test that uses the login buttons calls FinishLoading first. entered collects
// one user id per successful login, so its size tells how often the screen let the player in.
class LoginScreenTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    // Auto login is a static switch, so it is set before StartScreen builds a form that could act
    // on it.
    LoginManager::SetAutoLogin(false);
    engine::Clock::SetNow(At(2026, 3, 12, 9, 30, 0));  // a Thursday morning
    StartScreen();
  }
  void TearDown() override {
    // The switch outlives the form, and the auto-login test leaves it on, so it is put back here
    // for the next test.
    LoginManager::SetAutoLogin(false);
    AccountTest::TearDown();
  }
  // The start-up of the program: UI root, dictionary, the login form under the bottom layer.
  void StartScreen() {
    // A test may call this again after Restart. The ASSERT macros leave only this function, not
    // the calling test.
    screen().SetScreenSize(1080, 1920);
    UIRoot::Create();
    bool loaded = false;
    LocalizationComponent::Instance()->LoadLanguageDictionary([&] { loaded = true; });
    // The dictionary arrives over several frames. Stepping until it is there keeps the captured
    // local alive and gives the form its texts from the start.
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    // Logins from an earlier start in the same test must not count for the new screen.
    entered.clear();
    engine::AssetHandle h = engine::Assets::Get().Instantiate(kLoginForm, UIRoot::Bottom());
    ASSERT_TRUE(StepUntil([&] { return h.IsDone(); }));
    ASSERT_NE(h.instance(), nullptr);
    form = h.instance();
    login = LoginManager::Instance();
    // The singleton has to be the component on the form just made, not one left from before a
    // restart.
    ASSERT_EQ(login->gameObject(), form);
    // The id is read at the moment of the callback, so a login must store its user data before it
    // reports success.
    login->AddLoginSuccessCallback([this] { entered.push_back(LoginData::Instance().GetUserId()); });
  }
  // Until the loading bar has finished and the screen offers a login.
  void FinishLoading() {
    // The hidden bar is the sign that loading has ended.
    ASSERT_TRUE(StepUntil([&] { return !screen().Active(login->m_progress); }));
  }
  std::string GS(const char* key) { return LocalizationComponent::GS(key); }

  // A fresh driver for each call works on whatever engine eng points at now, which matters after
  // Restart.
  ScreenDriver screen() { return ScreenDriver(*eng); }
  engine::GameObject* form = nullptr;
  LoginManager* login = nullptr;
  std::vector<int> entered;
};

TEST_F(LoginScreenTest, ANewDeviceIsOfferedOnlyTheGuestLogin) {
  EXPECT_EQ(screen().TextOf(login->m_progressValue), GS("[Connecting]"));
  // The line above compares two lookups of the same key and could pass on a fallback text, so this
  // one looks for real words from the dictionary.
  EXPECT_NE(GS("[Connecting]").find("连接"), std::string::npos) << "the dictionary has the key";
  for (engine::GameObject* hidden : {login->m_announcement, login->m_loginChoose, login->m_telephonePanel,
                                     login->m_mask, login->m_authentication, login->m_tip})
    EXPECT_FALSE(screen().Active(hidden)) << hidden->name();
  EXPECT_FALSE(screen().Active(login->m_fastLogin));
  FinishLoading();
  EXPECT_TRUE(screen().Active(login->m_youkeBtn));
  EXPECT_FALSE(screen().Active(login->m_telephoneBtn));
  EXPECT_FALSE(screen().Active(login->m_fastLogin));
  EXPECT_TRUE(entered.empty());
}

TEST_F(LoginScreenTest, GuestLoginRecordsANewIdAndEntersOnce) {
  FinishLoading();
  // The guest id is the first random double times 100000000, cut to an int: a draw of 0.25 would
  // give 25000000. The test draws that number itself, then sets the same seed again so that the
  // click draws it too. No other draw may come between the second seeding and the click.
  RuntimeUtilities::Random::SetSeed(1234);
  const int expected = static_cast<int>(RuntimeUtilities::Random::GetRandomDouble() * 100000000.0);
  RuntimeUtilities::Random::SetSeed(1234);
  // A time other than the 9:30:00 of SetUp shows that the login time is taken at the click and not
  // when the screen opened.
  engine::Clock::SetNow(At(2026, 3, 12, 9, 31, 7));
  ASSERT_TRUE(screen().Click(screen().Find(form, "Login/LoginChoose/YouKeBtn")));
  ASSERT_EQ(entered, std::vector<int>{expected});
  EXPECT_GE(expected, 0);
  EXPECT_LT(expected, 100000000);
  LoginData& data = LoginData::Instance();
  EXPECT_EQ(engine::Prefs::GetInt("UserIdRecord"), expected);
  EXPECT_EQ(data.GetUserAge(), 0);
  EXPECT_EQ(data.GetLoginTime(), At(2026, 3, 12, 9, 31, 7));
  // The result of this click is left open. What counts is that neither the login count nor the
  // recorded id changes.
  screen().Click(login->m_youkeBtn);
  EXPECT_EQ(entered.size(), 1u) << "a second click logs in no second time";
  EXPECT_EQ(engine::Prefs::GetInt("UserIdRecord"), expected);
}

TEST_F(LoginScreenTest, ARecordedDeviceGetsTheFastLoginWhichOnlyTakesTheTime) {
  // The record is written before the restart, so the new screen can know of user 777 only from
  // what was saved.
  LoginData::Instance().SetUserData(777, 0, "pw", "2026-03-01 08:00:00");
  Restart();
  StartScreen();
  FinishLoading();
  EXPECT_TRUE(screen().Active(login->m_fastLogin));
  EXPECT_FALSE(screen().Active(login->m_loginChoose));
  engine::Clock::SetNow(At(2026, 3, 12, 23, 59, 0));
  ASSERT_TRUE(screen().Click(login->m_fastLogin));
  EXPECT_EQ(entered, std::vector<int>{777});
  // The login time moves from the recorded 1 March to the moment of the click, while the id and
  // the password stay as they were.
  EXPECT_EQ(LoginData::Instance().GetLoginTime(), At(2026, 3, 12, 23, 59, 0));
  EXPECT_EQ(LoginData::Instance().GetPassword(), "pw");
}

TEST_F(LoginScreenTest, HeadlessAutoLoginKeepsTheGuestIdAcrossStarts) {
  // SetUp has already opened a screen with auto login off, so the program restarts before the
  // switch is turned on.
  Restart();
  LoginManager::SetAutoLogin(true);
  StartScreen();
  ASSERT_TRUE(StepUntil([&] { return !entered.empty(); }));
  ASSERT_EQ(entered.size(), 1u);
  const int first = entered.front();
  EXPECT_EQ(engine::Prefs::GetInt("UserIdRecord"), first);

  Restart();
  // The switch is still on from the first start. This start finds the recorded id and must use it
  // instead of drawing a new guest id.
  StartScreen();
  ASSERT_TRUE(StepUntil([&] { return !entered.empty(); }));
  EXPECT_EQ(entered, std::vector<int>{first}) << "the next start logs in with the same user id";
  EXPECT_TRUE(screen().Active(login->m_fastLogin));
}

TEST_F(LoginScreenTest, LoginAsksTheAgeGateForRecordedMinorsOnly) {
  AuthForbidden::Instance();
  auto gateShown = [] {
    UIFormBase* f = ManagerWindows::Instance().GetForm(UIFormTag::UIForm_Forbid);
    return f && f->IsShowing();
  };
  struct Case {
    int userAge, offlineAge;
    bool gate;
  };
  // The recorded user age wins when it is not 0, else the offline age counts, and 0 in both means
  // no age is known. An age of 1 to 17 brings up the gate. So 30/12 logs in on the 30, 17/40 is
  // stopped on the 17, and 0/12 falls back to the 12.
  const Case cases[] = {{12, 0, true}, {0, 12, true}, {0, 0, false}, {18, 0, false}, {30, 12, false}, {17, 40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.userAge) + "/" + std::to_string(c.offlineAge));
    LoginData::Instance().ResetUserAge(c.userAge);
    LoginData::Instance().SetOfflineAge(c.offlineAge);
    entered.clear();
    // Despite the name of the method, code 1 goes on with the login: the player either enters or
    // meets the gate.
    login->LoginFail(1);
    EXPECT_EQ(entered.empty(), c.gate);
    // The form may need some frames to open, so only the cases that expect it wait for it.
    if (c.gate) ASSERT_TRUE(StepUntil(gateShown));
    EXPECT_EQ(gateShown(), c.gate);
    // Hidden again, or the next case would take the old form for its own.
    if (UIFormBase* f = ManagerWindows::Instance().GetForm(UIFormTag::UIForm_Forbid)) f->Hide();
  }
}

TEST_F(LoginScreenTest, ErrorCodesOfTheServiceShowTheirMessages) {
  FinishLoading();
  struct Case {
    int code;
    const char* key;
  };
  for (const Case& c : {Case{3, "[SmsCodeError]"}, Case{4, "[PhoneError]"}, Case{5, "[CardError]"}}) {
    login->LoginFail(c.code);
    EXPECT_TRUE(screen().Active(login->m_tip)) << c.code;
    EXPECT_EQ(screen().TextOf(login->m_desc), GS(c.key));
  }
  // Long enough for the last message to time out, so the next checks start with the box closed.
  screen().Seconds(2.5f);
  EXPECT_FALSE(screen().Active(login->m_tip)) << "the message box hides itself";

  // Codes without a meaning here, 9 and 0, neither open the message box nor log in.
  login->LoginFail(9);
  login->LoginFail(0);
  EXPECT_FALSE(screen().Active(login->m_tip));
  EXPECT_TRUE(entered.empty());

  // 2: the guest login is offered again.
  login->m_fastLogin->gameObject()->SetActive(true);
  // Together with the line above this sets up the screen of a recorded device, so that code 2 has
  // something to turn round.
  login->m_loginChoose->SetActive(false);
  login->LoginFail(2);
  EXPECT_FALSE(screen().Active(login->m_fastLogin));
  EXPECT_TRUE(screen().Active(login->m_youkeBtn));
  EXPECT_FALSE(screen().Active(login->m_telephoneBtn));
  EXPECT_FALSE(screen().Active(login->m_telephonePanel));
}

// Restarts the bar from 0 towards `target` (the bar started with the screen).
void RestartBar(LoginManager* login, float target) {
  // The running bar is stopped first, or two runs would move the same value.
  login->progress.Stop();
  login->m_currentValue = 0;
  login->m_progress->SetValueWithoutNotify(0);
  // The target is set before the start, so the new run has it from its first step.
  login->SetProgressTargetValue(target);
  login->StartProgress();
}

TEST_F(LoginScreenTest, ProgressEasesTowardsHalfThenTowardsTheTarget) {
  eng->StepFrames(1);
  std::vector<float> shown;
  std::vector<std::string> texts;
  float last = 0;
  RestartBar(login, 1.0f);
  ASSERT_TRUE(StepUntil([&] {
    const float v = login->m_progress->value();
    // Only changes are recorded, so a frame in which the bar stands still adds no entry and the
    // list can be compared step by step.
    if (v != last) {
      shown.push_back(v);
      texts.push_back(login->m_progressValue->text());
      last = v;
    }
    return !screen().Active(login->m_progress);
  }));
  // The same easing, step by step.
  std::vector<float> expected;
  float a = 0;
  while (a <= 0.99f) {
    // Each step covers a tenth of the way to the goal. The goal is 0.5 while the value is below
    // 0.4, then 1. From 0 that gives 0.05, then 0.095, and so on. Above 0.99 the bar jumps to 1.
    const float t = a < 0.4f ? 0.5f : 1.0f;
    a = a + (t - a) * 0.1f;
    expected.push_back(a);
  }
  expected.push_back(1.0f);
  // The floats are compared exactly, so the loop above must do the same operations in the same
  // order as the bar. Another form of the formula could differ in the last bit.
  EXPECT_EQ(shown, expected);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front(), "5%");
  EXPECT_EQ(texts.back(), "100%");
  // The percentage is rounded down: 0.095 shows as 9%. The last entry was checked above.
  for (size_t i = 0; i + 1 < expected.size(); ++i)
    EXPECT_EQ(texts[i], std::to_string(static_cast<int>(std::floor(expected[i] * 100))) + "%");
  EXPECT_TRUE(screen().Active(login->m_youkeBtn));
}

TEST_F(LoginScreenTest, ASmallTargetShowsConnectingAndTheBarStillEnds) {
  eng->StepFrames(1);
  RestartBar(login, 0.05f);
  EXPECT_LT(login->m_progress->value(), 0.01f);
  EXPECT_EQ(screen().TextOf(login->m_progressValue), GS("[Connecting]"));
  FinishLoading();
  // The bar stops at its target of 0.05 and never reaches 1, yet it still hides and offers the
  // login.
  EXPECT_FLOAT_EQ(login->m_currentValue, 0.05f);
  EXPECT_TRUE(screen().Active(login->m_youkeBtn));
}

TEST_F(LoginScreenTest, RecordedLoadsDriveTheBar) {
  AssetsManager& assets = AssetsManager::Instance();
  ASSERT_TRUE(assets.OnLoadProgress);
  // A reported load moves the target only; the shown value eases after it over the next frames.
  assets.OnLoadProgress(0.75f);
  EXPECT_FLOAT_EQ(login->m_targetValue, 0.75f);
}

TEST_F(LoginScreenTest, PhonePanelChecksItsFieldsAndCountsDown) {
  FinishLoading();
  // Old text is put in first, so that the emptied field below proves the panel clears it on
  // opening.
  login->m_phoneInput->SetText("123");
  login->ShowTelephoneInputPanel();
  EXPECT_TRUE(screen().Active(login->m_telephonePanel));
  EXPECT_EQ(login->m_phoneInput->text(), "");

  // The phone field is empty here, and so is the code field. The tip is about the phone, so the
  // number is checked before the code.
  ASSERT_TRUE(screen().Click(login->m_phoneSubmit));
  EXPECT_EQ(screen().TextOf(login->m_desc), GS("[InvalidPhone]"));
  ASSERT_TRUE(screen().SetInputText(login->m_phoneInput, "13800138000"));
  ASSERT_TRUE(screen().Click(login->m_phoneSubmit));
  EXPECT_EQ(screen().TextOf(login->m_desc), GS("[SmsCodeEmpty]"));

  ASSERT_TRUE(screen().Click(login->m_smsRequest));
  EXPECT_TRUE(screen().Active(login->m_mask));
  EXPECT_FALSE(screen().Interactable(login->m_smsRequest));
  EXPECT_EQ(screen().TextOf(login->m_maskText), "60");
  // The half second keeps the check away from the tick: after 5.5 seconds five whole seconds are
  // gone and 55 is shown.
  screen().ScaledSeconds(5.5f);
  EXPECT_EQ(screen().TextOf(login->m_maskText), "55");
  EXPECT_FALSE(screen().Click(login->m_smsRequest)) << "the mask covers the button";
  // The mask stops a real click, so the button is enabled and pressed directly to reach the
  // restart of a running countdown.
  login->m_smsRequest->SetInteractable(true);
  login->m_smsRequest->Press();
  EXPECT_EQ(screen().TextOf(login->m_maskText), "60") << "a new request restarts the countdown";
  screen().ScaledSeconds(60.5f);
  EXPECT_FALSE(screen().Active(login->m_mask));
  EXPECT_TRUE(screen().Interactable(login->m_smsRequest));

  ASSERT_TRUE(screen().Click(login->m_closePhone));
  EXPECT_FALSE(screen().Active(login->m_telephonePanel));
}

TEST_F(LoginScreenTest, RealNamePanelChecksItsFieldsInOrder) {
  FinishLoading();
  login->ShowAuthPanel();
  struct Case {
    const char* name;
    const char* card;
    const char* tip;
  };
  // Each row has just one bad field, so the tip can only come from that field. The last row shows
  // that a trailing space is not trimmed but refused.
  const Case cases[] = {
      {"张三", "12345", "[InvalidCard]"},
      {"", "11010519491231002X", "[NameEmpty]"},
      {"Zhang", "11010519491231002X", "[NameError]"},
      {"张三 ", "11010519491231002X", "[NameError]"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(screen().SetInputText(login->m_nameInput, c.name));
    ASSERT_TRUE(screen().SetInputText(login->m_idCardInput, c.card));
    ASSERT_TRUE(screen().Click(login->m_authSubmit));
    EXPECT_EQ(screen().TextOf(login->m_desc), GS(c.tip)) << c.name << " " << c.card;
  }
  // The local branch computes the age and asks the gate; the same pair again is refused.
  login->fromErrorAuth = true;
  AuthForbidden::Instance();
  ASSERT_TRUE(screen().SetInputText(login->m_nameInput, "张三"));
  ASSERT_TRUE(screen().SetInputText(login->m_idCardInput, "110105201501010018"));
  ASSERT_TRUE(screen().Click(login->m_authSubmit));
  // The card holds the birth date 2015-01-01 and the clock stands at 12 March 2026, which makes 11
  // whole years. That is under 18, so the gate is asked and nobody enters.
  EXPECT_EQ(LoginData::Instance().GetOfflineAge(), 11);
  // An entry is enough here; the form itself may still be loading.
  EXPECT_TRUE(ManagerWindows::Instance().HasEntry(UIFormTag::UIForm_Forbid));
  EXPECT_TRUE(entered.empty());

  login->fromErrorAuth = false;
  // The last submitted pair is set by hand to what the fields still hold, which makes the next
  // submit a repeat.
  login->lastName = "张三";
  login->lastIdCard = "110105201501010018";
  ASSERT_TRUE(screen().Click(login->m_authSubmit));
  EXPECT_EQ(screen().TextOf(login->m_desc), GS("[SubmitRepeat]"));

  ASSERT_TRUE(screen().Click(login->m_quit));
  EXPECT_TRUE(eng->quitRequested());
}

// The day is passed in, so the result does not depend on the engine clock. In 18 characters the
// birth date is the eight digits after the first six; in 15 it is six digits with 19 put in front
// of the year. The age is the difference of the years, less one before the birthday: 20080616 on
// 2026-06-15 gives 18 - 1 = 17.
TEST(CalAge, WholeYearsFromTheIdCardNumber) {
  const engine::DateTime today = At(2026, 6, 15);
  struct Case {
    const char* card;
    int age;
  };
  const Case cases[] = {
      {"110105200806150011", 18},  // birthday today
      {"110105200806160011", 17},  // birthday tomorrow
      {"110105200805310011", 18},  // earlier month
      {"110105200807010011", 17},  // later month
      {"11010520260801001X", 0},   // born later this year: never negative
      {"110105202606150011", 0},   // born today
      {"110105203001010011", 0},   // born in a later year
      {"110105900615001", 36},     // 15 digits: 1990-06-15
      {"110105900616001", 35},
      {"1101052008061", 0},        // other lengths
      {"", 0},
      {"110105ab0806150011", 0},   // not digits
  };
  for (const Case& c : cases) EXPECT_EQ(LoginManager::CalAge(c.card, today), c.age) << c.card;
}

}  // namespace
