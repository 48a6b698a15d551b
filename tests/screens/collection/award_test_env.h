// The award forms for one test: a fresh battle world and save record, the authored templates,
// a dictionary holding the forms' texts, the UI root and a spy on the messages the forms send.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "framework/core/manager_messages.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/collection/award_forms_registry.h"
#include "screens/collection/award_tip.h"
#include "support/battle_test_env.h"
#include "support/screen_driver.h"

namespace qo_test {

// Builds a screen environment on top of the battle world and records what the forms send. The
// fixture's constructor resets the shared managers, registers the form templates, fills the
// dictionary, creates the UI root and then puts one static listener on each watched message tag. A
// listener turns its message data into one Sent entry and appends it to the fixture's vector
// through a static pointer. Tests open a form, act on it and read the entries back by tag.
struct Sent {
  UIMessageTag tag;
  std::int32_t num = 0;
  MoneyType kind = MoneyType::EggPoint;
  bool flag = false;
};

class AwardFormsTest : public BattleTest {
 protected:
  AwardFormsTest() : screen(eng()) {
    // The message manager has to be reset before Listen registers on it; a later reset would drop
    // the spies.
    ManagerMessages::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerWindows::ResetInstance();
    Manager_UIHelper::ResetInstance();
    RegisterAwardForms();
    loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationComponent>();
    for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
             {"[Award]", "Award"}, {"[BoughtSuccess]", "Bought"}, {"[ThanksStranger]", "Thanks"},
             {"[MusicCoinDesc]", "Music"}, {"[MissionAward]", "Reward {0}"}, {"[HasGet]", "Claimed"},
             {"[ADFreeTips]", "ads {0}"}})
      loc->AddRawString(k, v);
    UIRoot::Create();
    // The spies are static functions and reach this fixture's vector through this pointer, so it
    // is set before they are registered.
    sent_ = &sent;
    Listen<UIMessageTag::AWARD_TIP>();
    Listen<UIMessageTag::AWARD_TIP_3>();
    Listen<UIMessageTag::MYINFO_DETAIL>();
    Listen<UIMessageTag::AWARD_GET>();
    Listen<UIMessageTag::GET_DAYAWARD>();
    Listen<UIMessageTag::SWITCH_MAP2>();
    Listen<UIMessageTag::MAINHALL_MISSION_POINT>();
    Listen<UIMessageTag::ACHIEVEMENT_GETNEW>();
    Save().HasUnlockDayMission(false);
  }
  ~AwardFormsTest() override {
    ManagerWindows::ResetInstance();
    Manager_UIHelper::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerMessages::ResetInstance();
    // Cleared last, after the managers are reset, so a spy called during that teardown still finds
    // the vector.
    sent_ = nullptr;
  }

  // Dictionary entries that read as their own keys (texts of test records).
  void Words(std::initializer_list<const char*> words) {
    for (const char* w : words) loc->AddRawString(w, w);
  }
  template <typename T>
  T* Form(UIFormTag tag) {
    // The cast gives null both for a form that is not there and for a form of another type.
    return dynamic_cast<T*>(ManagerWindows::Instance().GetForm(tag));
  }
  // Opens a form by tag as its opener would and lets its template arrive.
  template <typename T>
  T* Open(UIFormTag tag, UIFormShowMode mode, std::function<void()> callback = nullptr) {
    ManagerWindows::Instance().ShowUIWindow(tag, mode, UIRoot::Up(), std::move(callback));
    screen.Frames(3);
    return Form<T>(tag);
  }
  AwardTip* Popup() { return Form<AwardTip>(UIFormTag::UIForm_AwardTip); }
  // Uses the state in the hierarchy, so an active object under a hidden parent counts as hidden;
  // null does too.
  bool Visible(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  bool Visible(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
  std::vector<Sent> Of(UIMessageTag tag) const {
    std::vector<Sent> out;
    for (const Sent& s : sent)
      if (s.tag == tag) out.push_back(s);
    return out;
  }

  LocalizationComponent* loc = nullptr;
  ScreenDriver screen;
  std::vector<Sent> sent;

 private:
  template <UIMessageTag Tag>
  static void Listen() {
    // The handler receives the data but not the tag, so a separate Spy is instantiated for each
    // tag.
    ManagerMessages::Instance().RegisterMsgHandler(Tag, MessageDelegate(&Spy<Tag>));
  }
  template <UIMessageTag Tag>
  static void Spy(WinData* d) {
    Sent s{Tag};
    // A message without data is still recorded, with the default values of Sent.
    if (d) {
      if (auto* n = d->GetAs<std::int32_t>("Num")) s.num = *n;
      // Num and Count share one field, as Spurt and FromBuy do; if both are present the later read
      // wins, so Num 5 with Count 7 records 7.
      if (auto* n = d->GetAs<std::int32_t>("Count")) s.num = *n;
      if (auto* k = d->GetAs<MoneyType>("MoneyType")) s.kind = *k;
      if (auto* f = d->GetAs<bool>("Spurt")) s.flag = *f;
      if (auto* f = d->GetAs<bool>("FromBuy")) s.flag = *f;
    }
    sent_->push_back(s);
  }
  static inline std::vector<Sent>* sent_ = nullptr;
};

}  // namespace qo_test
