// The tutorial with its talk window for one test: a fresh battle world and save record, a
// dictionary holding every talk ("talkN"; talk 6 greets the player by name), the offered
// random names, a UI root and a spy on the GuideTalks steps.
#pragma once

#include <string>
#include <vector>

#include "framework/account/user_names.h"
#include "framework/core/manager_messages.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_play_guide.h"
#include "support/battle_test_env.h"

namespace qo_test {

class GuideTestEnv : public BattleTest {
 protected:
  GuideTestEnv() {
    ManagerMessages::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerPlayGuide::ResetInstance();
    ManagerWindows::ResetInstance();
    UserNames::ResetInstance();
    log_ = &steps;
    ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::GuideTalks, MessageDelegate(&OnGuideTalks));
    loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationComponent>();
    for (int n = 1; n <= ManagerPlayGuide::kTalkCount; ++n)
      loc->AddRawString("[GuideTalks.talk" + std::to_string(n) + "]", n == 6 ? "$Hi {0}$" : "talk" + std::to_string(n));
    UserNames::Instance().m_FirstNames = UserNamesConfig{{"Ada"}};
    UserNames::Instance().m_LastNames = UserNamesConfig{{"Vale"}};
    UIRoot::Create();
  }
  ~GuideTestEnv() override {
    ManagerWindows::ResetInstance();
    ManagerPlayGuide::ResetInstance();
    UserNames::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerMessages::ResetInstance();
    log_ = nullptr;
  }

  static ManagerPlayGuide& Guide() { return ManagerPlayGuide::Instance(); }

  // The steps sent, in order.
  std::vector<GuideStep> steps;
  LocalizationComponent* loc = nullptr;

 private:
  static void OnGuideTalks(WinData* data) {
    const GuideStep* step = data ? data->GetAs<GuideStep>("Step") : nullptr;
    log_->push_back(step ? *step : GuideStep::None);
  }
  static inline std::vector<GuideStep>* log_ = nullptr;
};

}  // namespace qo_test
