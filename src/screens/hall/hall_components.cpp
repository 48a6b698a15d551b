/*
 * Enters the component classes of the main hall and its small forms into the process-wide
 * engine::ComponentRegistry, each under a string equal to its class name. Nested groups, such as
 * InitCrystalGroupBaseWatchAD, get an entry of their own next to the form that holds them.
 */
#include "screens/hall/hall_components.h"

#include "screens/hall/info_details.h"
#include "screens/hall/init_crystal.h"
#include "screens/hall/main_hall.h"
#include "screens/hall/main_hall_limit_enter.h"
#include "screens/hall/my_info_details.h"
#include "screens/hall/prop_detail.h"
#include "screens/hall/rank_list.h"
#include "screens/hall/set_center.h"
#include "screens/hall/small_panels.h"

// A class added to these screens needs its own line here; the string has to stay equal to the name
// it is looked up by.
void RegisterHallComponents() {
  auto& r = engine::ComponentRegistry::Global();
  r.Register<MainHall>("MainHall");
  r.Register<MyInfoDetails>("MyInfoDetails");
  r.Register<MyInfoDetailsGroupDynamicContentBGBuffs>("MyInfoDetailsGroupDynamicContentBGBuffs");
  r.Register<MyInfoDetailsGroupDynamicContentImageBuffs>("MyInfoDetailsGroupDynamicContentImageBuffs");
  r.Register<SetCenter>("SetCenter");
  r.Register<SystemOpen>("SystemOpen");
  r.Register<RatePrompt>("RatePrompt");
  r.Register<PropDetail>("PropDetail");
  r.Register<MainHallGroupBaseLimitEnter>("MainHallGroupBaseLimitEnter");
  r.Register<InitCrystal>("InitCrystal");
  r.Register<InitCrystalGroupBaseWatchAD>("InitCrystalGroupBaseWatchAD");
  r.Register<RankList>("RankList");
  r.Register<RankListGroupDynamicContentRankBGListScroll>("RankListGroupDynamicContentRankBGListScroll");
  r.Register<InfoDetails>("InfoDetails");
}
