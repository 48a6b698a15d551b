// The shared rules' fixture with a headless engine: a content folder holding a stand-in form
// for every form tag (except those a test leaves out), the UI root, the preference store and
// the rules installed on the player's save record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/config/config_assets.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_new_year_activity.h"
#include "data/config/manager_config_prop.h"
#include "data/config/manager_config_skill.h"
#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "framework/core/runtime_utilities.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "rules/hall_save_rules.h"
#include "rules_fixture.h"
#include "support/temp_folder.h"

namespace rules_test {

// A form that only shows itself.
class HallStandInForm : public UIFormBase {
  QO_COMPONENT(HallStandInForm, "HallStandInForm")
};

// Every message of the tags a test listens to, in order.
struct SentMessage {
  UIMessageTag tag;
  std::any value;
};
inline std::vector<SentMessage>* hallSent = nullptr;

class HallTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    engine::Application::SetPersistentDataPath((folder / "data").string());
    for (const auto& [tag, path] : UIFormConst::_dicUIFormTagToPath()) {
      if (std::find(missingForms.begin(), missingForms.end(), tag) != missingForms.end()) continue;
      folder.Write("content/" + path,
                   R"({"name": "Form", "components": [{"$type": "RectTransform"}, {"$type": "HallStandInForm"}]})");
    }
    eng.emplace();
    ASSERT_TRUE(engine::Assets::Get().UseContentRoot(folder / "content"));
    UIRoot::Create();
    InstallHallRules();
    RuntimeUtilities::Random::SetSeed(7);
    hallSent = &messages;
  }

  void TearDown() override {
    hallSent = nullptr;
    SaveData::Instance().m_PlayerDataHelper.SetRules(nullptr);
    RulesTest::TearDown();
    ManagerWindows::ResetInstance();
    eng.reset();
    ConfigAssets::ResetInstance();
    Manager_Config_Achievements::ResetInstance();
    Manager_Config_NewYearActivity::ResetInstance();
    Manager_Config_Prop::ResetInstance();
    Manager_Config_Skill::ResetInstance();
    engine::Application::SetPersistentDataPath("");
  }

  // Records every message of `tag` with the payload value of `key` ("" for none).
  template <UIMessageTag Tag>
  static void Record(WinData* d) {
    const std::any* v = d ? d->GetData(keyOf<Tag>) : nullptr;
    hallSent->push_back({Tag, v ? *v : std::any()});
  }
  template <UIMessageTag Tag>
  static inline const char* keyOf = "";
  template <UIMessageTag Tag>
  void Listen(const char* key = "") {
    keyOf<Tag> = key;
    ManagerMessages::Instance().RegisterMsgHandler(Tag, MessageDelegate(&Record<Tag>));
  }
  int CountOf(UIMessageTag tag) const {
    return static_cast<int>(std::count_if(messages.begin(), messages.end(), [tag](const SentMessage& m) { return m.tag == tag; }));
  }

  qo_test::TempFolder folder;
  std::vector<UIFormTag> missingForms;
  std::optional<engine::Engine> eng;
  std::vector<SentMessage> messages;
};

}  // namespace rules_test
