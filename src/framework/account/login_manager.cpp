/*
 * Drives the login form: Awake finds the widgets and wires the buttons, Start begins a coroutine
 * that eases the bar towards the loading target, and the end of that coroutine offers the fast or
 * the guest login. Both handlers set loginTaken_ and pass code 1 to LoginFail, which is the way to
 * success: it asks the age gate and then runs the success callbacks. The asset loader moves the
 * target through a callback that Awake installs and OnDestroy removes. The phone and real-name
 * panels check their input here before HttpHandler gets it. A missing widget leaves a null
 * pointer, which is tested before use.
 */
#include "framework/account/login_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/gfx/text_layout.h"
#include "framework/account/auth_forbidden.h"
#include "framework/account/login_data.h"
#include "framework/assets/assets_manager.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/ui_form_base.h"

namespace {

// The message box's auto-hide component in templates, with its two authored delays.
[[maybe_unused]] const bool g_hideRegistered = [] {
  // Evaluated during static initialisation for its effect on the global registry; the variable is
  // not read afterwards, hence maybe_unused.
  engine::ComponentRegistry::Entry e;
  e.name = "Controller_HideObjCalled";
  e.type = typeid(Controller_HideObjCalled);
  e.create = [] { return std::unique_ptr<engine::Component>(new Controller_HideObjCalled()); };
  e.readFields = [](engine::Component& c, const engine::FieldReader& in) {
    // The cast holds because create above makes exactly this type.
    auto& hide = static_cast<Controller_HideObjCalled&>(c);
    in.Read("selector", hide.selector);
    in.Read("selector_", hide.selector_);
  };
  return engine::ComponentRegistry::Global().Add(std::move(e));
}();

std::string GS(std::string_view key) { return LocalizationComponent::GS(key); }

void SetActive(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
// Switches the whole game object, not just the component, so a button passed here disappears from
// the form. Null is accepted, as in the overload above, so callers need not test for missing
// widgets.
void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// Logs what the template lacks and returns null instead of stopping, so the rest of the form still
// works.
template <typename T>
T* LoginManager::FindElement(std::string_view path) {
  engine::Transform* t = transform()->Find(path);
  if (!t) {
    engine::LogError("LoginManager: the login form has no \"", path, "\"");
    return nullptr;
  }
  // The branch is picked at compile time, since the GameObject pointer returned here would not
  // convert to a widget type.
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    return t->gameObject();
  } else {
    T* c = t->gameObject()->GetComponent<T>();
    if (!c) engine::LogError("LoginManager: \"", path, "\" of the login form lacks its widget");
    return c;
  }
}

void LoginManager::Awake() {
  using engine::GameObject;
  m_login = FindElement<GameObject>("Login");
  m_fastLogin = FindElement<engine::Button>("Login/FastLogin");
  m_progress = FindElement<engine::Slider>("Login/Progress");
  m_progressValue = FindElement<engine::Text>("Login/Progress/Value");
  m_announcement = FindElement<GameObject>("Login/Announcement");
  m_loginChoose = FindElement<GameObject>("Login/LoginChoose");
  m_youkeBtn = FindElement<engine::Button>("Login/LoginChoose/YouKeBtn");
  m_telephoneBtn = FindElement<engine::Button>("Login/LoginChoose/TelephoneBtn");
  m_telephonePanel = FindElement<GameObject>("Login/LoginChoose/TelephoneInput");
  m_phoneInput = FindElement<engine::InputField>("Login/LoginChoose/TelephoneInput/PhoneInput");
  m_smsInput = FindElement<engine::InputField>("Login/LoginChoose/TelephoneInput/SmsCodeInput");
  m_phoneSubmit = FindElement<engine::Button>("Login/LoginChoose/TelephoneInput/Submit");
  m_smsRequest = FindElement<engine::Button>("Login/LoginChoose/TelephoneInput/SmsRequest");
  m_closePhone = FindElement<engine::Button>("Login/LoginChoose/TelephoneInput/Close");
  m_mask = FindElement<GameObject>("Login/LoginChoose/TelephoneInput/Mask");
  m_maskText = FindElement<engine::Text>("Login/LoginChoose/TelephoneInput/Mask/Text");
  m_authentication = FindElement<GameObject>("Login/Authentication");
  m_nameInput = FindElement<engine::InputField>("Login/Authentication/NameInput");
  m_idCardInput = FindElement<engine::InputField>("Login/Authentication/IDCardInput");
  m_authSubmit = FindElement<engine::Button>("Login/Authentication/Submit");
  m_quit = FindElement<engine::Button>("Login/Authentication/Quit");
  m_tip = FindElement<GameObject>("Login/Tips");
  // Looked up without a log entry; when it is null, SetTip shows nothing.
  tipCalled = m_tip ? m_tip->GetComponent<Controller_HideObjCalled>() : nullptr;
  m_desc = FindElement<engine::Text>("Login/Tips/Desc");

  auto bind = [](engine::Button* b, std::function<void()> action) {
    if (b) UIFormHelpers::RegisterButton(b, std::move(action));
  };
  bind(m_fastLogin, [this] { FastLogin(); });
  bind(m_youkeBtn, [this] { GuestLogin(); });
  bind(m_telephoneBtn, [this] { ShowTelephoneInputPanel(); });
  bind(m_phoneSubmit, [this] { PhoneSubmit(); });
  bind(m_smsRequest, [this] { SmsRequest(); });
  bind(m_closePhone, [this] { SetActive(m_telephonePanel, false); });
  bind(m_authSubmit, [this] { AuthSubmit(); });
  bind(m_quit, [] { engine::Application::Quit(); });

  // The choices and panels are hidden whatever state the template was authored in; Progress later
  // shows the one that fits.
  SetActive(m_fastLogin, false);
  if (m_progress) m_progress->SetValueWithoutNotify(0);
  if (m_progressValue) m_progressValue->SetText(GS("[Connecting]"));
  m_currentValue = 0;
  m_targetValue = 0;
  SetActive(m_announcement, false);
  SetActive(m_loginChoose, false);
  SetActive(m_telephonePanel, false);
  SetActive(m_mask, false);
  SetActive(m_authentication, false);
  SetActive(m_tip, false);

  // The callback is stored in a singleton that may outlive this form, so it holds a Ref and tests
  // it instead of capturing this.
  engine::Ref<LoginManager> self(this);
  AssetsManager::Instance().OnLoadProgress = [self](float value) {
    if (LoginManager* me = self.get()) me->SetProgressTargetValue(value);
  };
}

void LoginManager::Start() {
  // Replaces the member's default of 0.02: each step now covers a tenth of the remaining way.
  speed = 0.1f;
  StartProgress();
}

void LoginManager::OnDestroy() {
  // Cleared before the base class does its own teardown, so the loader no longer reports to this
  // form.
  AssetsManager::Instance().OnLoadProgress = nullptr;
  MonoSingleton<LoginManager>::OnDestroy();
}

void LoginManager::AddLoginSuccessCallback(std::function<void()> callback) {
  // An empty function is dropped here because calling it in LoginSuccess would throw.
  if (callback) m_success.push_back(std::move(callback));
}

void LoginManager::LoginSuccess() {
  // Loops over a copy, since a callback may add another one and so reallocate the vector. One
  // added this way first runs at the next success.
  const auto callbacks = m_success;
  for (const auto& cb : callbacks) cb();
}

void LoginManager::StartProgress() {
  if (progress.running()) return;
  const float t = AssetsManager::Instance().CheckIsAllLoaded();
  // A result of 0 keeps a target that OnLoadProgress may already have set.
  if (t != 0) m_targetValue = t;
  // Progress ends as soon as value and target are equal, and both start at 0; the tiny target
  // gives its first pass something to ease towards.
  if (m_targetValue == 0) m_targetValue = 0.001f;
  progress = StartCoroutine(Progress());
}

void LoginManager::ShowProgressText(float value) {
  if (!m_progressValue) return;
  if (value < 0.01f) {
    m_progressValue->SetText(GS("[Connecting]"));
  } else {
    // Rounds down, so 0.996 shows 99%; the full 100% is written by Progress itself.
    m_progressValue->SetText(RuntimeUtilities::Text::Format("{0}%", static_cast<int>(std::floor(value * 100))));
  }
}

// Reads m_targetValue afresh on each pass, so reports that arrive during a wait change the course
// of the bar. After the loop it swaps the bar for the login buttons.
engine::Routine LoginManager::Progress() {
  for (;;) {
    float a = m_currentValue;
    float t = m_targetValue;
    if (a == t) break;
    // Each step covers only a fraction of what is left, so the last percent would take many
    // passes; the bar is filled at once instead.
    if (a > 0.99f) {
      if (m_progress) m_progress->SetValueWithoutNotify(1);
      if (m_progressValue) m_progressValue->SetText(RuntimeUtilities::Text::Format("{0}%", 100));
      break;
    }
    // Below 0.4 the target is capped at 0.5, which keeps the start gentle when loading is already
    // complete. With target 1 and speed 0.1 the first step goes from 0 to 0.05 instead of 0.1.
    if (a < 0.4f) t = std::min(0.5f, t);
    const float next = a + (t - a) * speed;
    // Float easing stalls a few steps short of its target; it then takes the target.
    a = next == a ? t : next;
    if (m_progress) m_progress->SetValueWithoutNotify(a);
    ShowProgressText(a);
    m_currentValue = a;
    co_await RuntimeUtilities::WaitFor::Second_0_0_5;
  }
  co_await RuntimeUtilities::WaitFor::Second_0_1;
  SetActive(m_progress, false);
  const bool recorded = LoginData::Instance().GetUserId() != 0;
  if (recorded) {
    SetActive(m_fastLogin, true);
  } else {
    SetActive(m_loginChoose, true);
    // The phone login is not offered with the choices; LoginFail hides its button in the same way
    // for code 2.
    SetActive(m_telephoneBtn, false);
  }
  if (autoLogin_) {
    engine::Button* offered = recorded ? m_fastLogin : m_youkeBtn;
    // Pressing the offered button takes the path of a real click. If it is missing or cannot be
    // pressed, the handler is called directly, so an unattended run still goes on.
    if (offered && offered->IsInteractable()) offered->Press();
    else if (recorded) FastLogin();
    else GuestLogin();
  }
}

void LoginManager::FastLogin() {
  if (loginTaken_) return;
  loginTaken_ = true;
  // Only the login time is new here; LoginFail reads the recorded ages itself.
  LoginData::Instance().SetLoginTime(engine::Clock::Now());
  LoginFail(1);
}

// Makes an id from a random fraction: 0.25 gives 25000000. The existing password is passed back in
// because SetUserData would erase it for an empty text, and age 0 makes LoginFail turn to the
// offline age.
void LoginManager::GuestLogin() {
  if (loginTaken_) return;
  loginTaken_ = true;
  // User ids are positive: a draw of 0 takes 1.
  const int id = std::max(1, static_cast<int>(RuntimeUtilities::Random::GetRandomDouble() * 100000000.0));
  LoginData& data = LoginData::Instance();
  data.SetUserData(id, 0, data.GetPassword(), LoginData::FormatDateTime(engine::Clock::Now()));
  LoginFail(1);
}

// Code 1 continues the login, 2 returns to the login choices, 3 to 5 only show a message, and
// other codes do nothing.
void LoginManager::LoginFail(int errorCode) {
  switch (errorCode) {
    case 1: {
      LoginData& data = LoginData::Instance();
      int age = data.GetUserAge();
      // Zero stands for an unknown age. If the offline age is 0 as well, the test below sees 0,
      // which is under 18, and the gate is asked.
      if (age <= 0) age = data.GetOfflineAge();
      // A true result ends the attempt here without running the success callbacks.
      if (age < 18 && AuthForbidden::HasInstance() && AuthForbidden::Instance()->ShowForbiddenPanel(age)) return;
      LoginSuccess();
      break;
    }
    case 2:
      SetActive(m_fastLogin, false);
      SetActive(m_loginChoose, true);
      SetActive(m_telephoneBtn, false);
      SetActive(m_telephonePanel, false);
      break;
    case 3: SetTip(GS("[SmsCodeError]")); break;
    case 4: SetTip(GS("[PhoneError]")); break;
    case 5: SetTip(GS("[CardError]")); break;
    default: break;
  }
}

void LoginManager::ShowTelephoneInputPanel() {
  SetActive(m_telephonePanel, true);
  // Both fields are emptied each time the panel opens, so no earlier number or code is left in
  // them.
  if (m_phoneInput) m_phoneInput->SetText("");
  if (m_smsInput) m_smsInput->SetText("");
}

void LoginManager::ShowAuthPanel() { SetActive(m_authentication, true); }

void LoginManager::SetTip(std::string_view text) {
  // Without the auto-hide component nothing here would take the box down again, so no message is
  // shown at all.
  if (!m_tip || !tipCalled) return;
  m_tip->SetActive(true);
  tipCalled->CallHide();
  if (m_desc) m_desc->SetText(std::string(text));
}

void LoginManager::PhoneSubmit() {
  // A missing input field counts as empty text. The checks below run in order, and only the first
  // that fails shows its message.
  const std::string phone = m_phoneInput ? m_phoneInput->text() : std::string();
  const std::string sms = m_smsInput ? m_smsInput->text() : std::string();
  if (!RuntimeUtilities::Text::RegexPhone(phone)) {
    SetTip(GS("[InvalidPhone]"));
  } else if (sms.empty()) {
    SetTip(GS("[SmsCodeEmpty]"));
  } else if (HttpHandler* http = HttpHandler::Instance()) {
    http->Login_Telephone(phone, sms);
  }
}

void LoginManager::SmsRequest() {
  const std::string phone = m_phoneInput ? m_phoneInput->text() : std::string();
  if (!RuntimeUtilities::Text::RegexPhone(phone)) {
    SetTip(GS("[InvalidPhone]"));
    return;
  }
  if (HttpHandler* http = HttpHandler::Instance()) http->SmsCodeRequest(phone);
  // An older countdown is stopped first; otherwise two routines would write the same text and the
  // older one would lift the mask too early.
  if (coolDown.running()) StopCoroutine(coolDown);
  coolDown = StartCoroutine(CoolDown());
}

// Shows 60 down to 1, one second each, and only then lifts the mask and enables the button again.
engine::Routine LoginManager::CoolDown() {
  if (m_smsRequest) m_smsRequest->SetInteractable(false);
  SetActive(m_mask, true);
  int n = 60;
  while (n > 0) {
    if (m_maskText) m_maskText->SetText(RuntimeUtilities::Text::Format("{0}", n));
    --n;
    co_await RuntimeUtilities::WaitFor::Second_1;
  }
  SetActive(m_mask, false);
  if (m_smsRequest) m_smsRequest->SetInteractable(true);
}

void LoginManager::AuthSubmit() {
  const std::string name = m_nameInput ? m_nameInput->text() : std::string();
  const std::string idCard = m_idCardInput ? m_idCardInput->text() : std::string();
  if (!RuntimeUtilities::Text::RegexIdCard(idCard)) {
    SetTip(GS("[InvalidCard]"));
    return;
  }
  if (name.empty()) {
    SetTip(GS("[NameEmpty]"));
    return;
  }
  const std::u32string cps = engine::DecodeUtf8(name);  // malformed bytes read as U+FFFD
  // Each character must lie between U+4E00 and U+9FA5, the basic Chinese ideographs. A Latin
  // letter fails, and so does the U+FFFD left by malformed bytes.
  if (std::any_of(cps.begin(), cps.end(), [](char32_t c) { return c < 0x4E00 || c > 0x9FA5; })) {
    SetTip(GS("[NameError]"));
    return;
  }
  // The pair is remembered just before it is sent, so this catches the same data submitted twice
  // in a row. The local path below does not record it.
  if (name == lastName && idCard == lastIdCard) {
    SetTip(GS("[SubmitRepeat]"));
    return;
  }
  if (!fromErrorAuth) {
    lastName = name;
    lastIdCard = idCard;
    if (HttpHandler* http = HttpHandler::Instance()) http->SendAuthentication(name, idCard, 1);
    return;
  }
  // The age is stored first, so that LoginFail can find it later when no user age is known. Unlike
  // there, the panel is asked for any age, not only for one under 18.
  const int age = CalAge(idCard);
  LoginData::Instance().SetOfflineAge(age);
  if (AuthForbidden::HasInstance() && AuthForbidden::Instance()->ShowForbiddenPanel(age)) return;
  LoginSuccess();
}

int LoginManager::CalAge(std::string_view idCard) { return CalAge(idCard, engine::Clock::Now()); }

// The birth date starts at position 6: yyyyMMdd in an 18-character number, yyMMdd in a
// 15-character one. For a birth on 2008-06-15 and today 2026-06-14, the years give 18 and the
// birthday still to come makes it 17.
int LoginManager::CalAge(std::string_view idCard, const engine::DateTime& today) {
  // Does not check the length itself; the size tests below guarantee that the last index read, 13
  // or 11, exists.
  auto digits = [&](size_t pos, size_t n, int& out) {
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
      if (idCard[i] < '0' || idCard[i] > '9') return false;
      v = v * 10 + (idCard[i] - '0');
    }
    out = v;
    return true;
  };
  int year = 0, month = 0, day = 0;
  bool ok = false;
  if (idCard.size() == 18) {
    ok = digits(6, 4, year) && digits(10, 2, month) && digits(12, 2, day);
  } else if (idCard.size() == 15) {
    ok = digits(6, 2, year) && digits(8, 2, month) && digits(10, 2, day);
    // The short form has a two-digit year: 85 becomes 1985.
    year += 1900;
  } else {
    return 0;
  }
  if (!ok) return 0;
  int age = today.year - year;
  if (age < 0) return 0;
  if (today.month < month || (today.month == month && today.day < day)) --age;
  // A birthday later in the current year makes the age -1, which becomes 0 here.
  return std::max(0, age);
}
