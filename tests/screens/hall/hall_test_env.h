// The hall's forms for one test: a fresh battle world and save record, a UI root, the echoing
// test dictionary ("key|a|b"), a screen driver and a spy on the messages a form sends.
#pragma once

#include <map>
#include <string>

#include "framework/core/manager_messages.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "screens/hall/hall_components.h"
#include "support/battle_test_env.h"
#include "support/screen_driver.h"

namespace qo_test {

// `Base` is the battle world fixture below (BattleTest, or one with flight builders).
template <typename Base = BattleTest>
class HallFormsTestOf : public Base {
 protected:
  HallFormsTestOf() : screen(this->eng()) {
    ManagerMessages::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerWindows::ResetInstance();
    loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationComponent>();
    loc->SetEchoKeys(true);
    RegisterHallComponents();
    UIRoot::Create();
    counts_ = &sent;
    Spy<UIMessageTag::MYINFO_DETAIL>();
    Spy<UIMessageTag::RETURN_MASK>();
    Spy<UIMessageTag::CRYSTAL_RETUI>();
    Spy<UIMessageTag::INFO_DETAIL_DESC>();
  }
  ~HallFormsTestOf() override {
    ManagerWindows::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerMessages::ResetInstance();
    counts_ = nullptr;
  }

  // Opens the form of `tag` as its openers do and returns it once shown.
  template <typename F>
  F* Open(UIFormTag tag, UIFormShowMode mode = UIFormShowMode::StackHideLast) {
    ManagerWindows::Instance().ShowUIWindow(tag, mode, UIRoot::Up());
    screen.Frames(3);
    return dynamic_cast<F*>(ManagerWindows::Instance().GetForm(tag));
  }
  int Sent(UIMessageTag tag) const { return sent.count(tag) ? sent.at(tag) : 0; }
  static std::string Text(engine::Text* t) { return t ? t->text() : "<none>"; }
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  static bool Shown(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }

  ScreenDriver screen;
  LocalizationComponent* loc = nullptr;
  std::map<UIMessageTag, int> sent;

 private:
  template <UIMessageTag Tag>
  static void Spy() {
    ManagerMessages::Instance().RegisterMsgHandler(Tag, MessageDelegate(+[](WinData*) {
      if (counts_) ++(*counts_)[Tag];
    }));
  }
  static inline std::map<UIMessageTag, int>* counts_ = nullptr;
};

using HallFormsTest = HallFormsTestOf<>;

}  // namespace qo_test
