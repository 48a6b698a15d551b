// Stand-ins for the template components of the hall forms, for test binaries below the screens
// layer that start the game with the authored content: the hall and its info bar then load as
// plain forms that bind nothing.
#pragma once

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

namespace qo_test {

class HallFormStandIn : public UIFormBase {
 public:
  const char* typeName() const override { return "HallFormStandIn"; }
};

class HallPanelStandIn : public engine::Component {
 public:
  const char* typeName() const override { return "HallPanelStandIn"; }
};

inline void RegisterHallStandIns() {
  auto& r = engine::ComponentRegistry::Global();
  for (const char* form : {"MainHall", "MyInfoDetails", "SetCenter", "SystemOpen", "RatePrompt", "PropDetail",
                           "InitCrystal", "RankList", "InfoDetails"})
    r.Register<HallFormStandIn>(form);
  for (const char* panel : {"MyInfoDetailsGroupDynamicContentBGBuffs", "MyInfoDetailsGroupDynamicContentImageBuffs",
                            "MainHallGroupBaseLimitEnter", "InitCrystalGroupBaseWatchAD",
                            "RankListGroupDynamicContentRankBGListScroll"})
    r.Register<HallPanelStandIn>(panel);
}

}  // namespace qo_test
