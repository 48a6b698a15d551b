/*
 * Runs the event window: a milestone tab driven by a running score, an egg-point shop with a buy
 * dialog, a mission list and a list of the milestones. Progress, claims and purchases live in the
 * player's save, while the id lists and records come from the event config. Records load on
 * demand, so the code that fills an item may run at once or only after a load. Claims and
 * purchases change the save in memory, then call SaveData and send messages that refresh the
 * player's info and the event panels. NewYearsActivities sets up the five panels, switches tabs
 * and keeps the red dots current.
 */
#include "screens/collection/new_years_activities.h"

#include <algorithm>

#include "battle/skills/manager_props.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_new_year_activity.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/mission_config.h"
#include "data/save/save_data.h"
#include "battle/skills/weapon.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/widgets.h"
#include "framework/core/runtime_utilities.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/collection/award_forms_common.h"

using namespace award_forms;
using Fmt = RuntimeUtilities::Text;
using MilestoneTab = NewYearsActivitiesGroupBaseActivitiesInfiniteRank;
using PointAwards = NewYearsActivitiesGroupDynamicContentBGPointAwards;
using Missions = NewYearsActivitiesGroupDynamicContentActivitiesMissions;
using Shop = NewYearsActivitiesGroupDynamicContentActivitiesShop;
using BuyConfirm = NewYearsActivitiesGroupBaseBGBuyConfirm;

namespace {

ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }
Manager_Config_NewYearActivity& Configs() { return Manager_Config_NewYearActivity::Instance(); }

// The member pointer picks which id list to read. Without a loaded index it returns a static empty
// list, so callers can keep the reference and simply loop zero times.
const std::vector<std::int32_t>& Ids(std::vector<std::int32_t> ActivitiesIllustrated::*list) {
  static const std::vector<std::int32_t> none;
  const ActivitiesIllustrated* index = Configs().ActivitiesIllustrated();
  return index ? index->*list : none;
}

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Looks the id up with find, because operator[] would add a zero entry to the save for each item
// that is merely displayed.
std::int32_t Bought(std::int32_t id) {
  const IntIntMap& bought = Save().NY_ShopProps();
  auto it = bought.find(id);
  return it == bought.end() ? 0 : it->second;
}

// A requirement of zero or less counts as met and fills the bar. Otherwise the plain ratio is
// passed on, so 30 of 120 gives 0.25 and 150 of 120 gives 1.25, with no clamping here.
void Fill(engine::Image* image, double done, double need) {
  if (image) image->SetFillAmount(need > 0 ? static_cast<float>(done / need) : 1.0f);
}

std::string Progress(std::int64_t done, std::int64_t need) { return Fmt::Format("{0} / {1}", done, need); }

// Loads an event config on demand and hands it on; a missing record is logged and skipped.
template <typename Cfg>
void WithConfig(std::int32_t id, const Cfg* (Manager_Config_NewYearActivity::*get)(std::int32_t) const,
                void (Manager_Config_NewYearActivity::*load)(std::int32_t, std::function<void()>),
                std::function<void(const Cfg*)> use) {
  // A record that is already loaded is used before this function returns. Otherwise `use` runs
  // later from the load callback, so callers must set their default look first and capture what
  // they need.
  if (const Cfg* cfg = (Configs().*get)(id)) {
    use(cfg);
    return;
  }
  (Configs().*load)(id, [id, get, use] {
    // The record is looked up again after the load, since the callback carries no result. A null
    // here is how a failed load shows itself.
    if (const Cfg* cfg = (Configs().*get)(id)) use(cfg);
    else engine::LogError("NewYearsActivities: event record ", id, " is missing");
  });
}

// These three colour the price in the shop list: kAllBuy for an item that cannot be sold, kNotBuy
// for one the player cannot afford, kNormal otherwise.
constexpr engine::Color kAllBuy{0.98f, 0.87f, 0.67f, 1};
constexpr engine::Color kNotBuy{0.8f, 0.25f, 0.23f, 1};
constexpr engine::Color kNormal{0.31f, 0.22f, 0.22f, 1};
// These two colour the total in the buy dialog, depending on whether the held points cover it.
constexpr engine::Color kEnough{0.94f, 0.81f, 0.66f, 1};
constexpr engine::Color kNotEnough{0.84f, 0.11f, 0.11f, 1};

}  // namespace

// ---- awards ----

std::int32_t NewYearAwardCredit(NewYearAwardType type, std::int32_t num) {
  // Computes what an award would credit without paying it. Callers treat a result above zero as
  // "this can be claimed", so buttons and red dots follow the same rule as the payment. A negative
  // amount becomes 0, and egg points go through EggPointGain because the credited amount may
  // differ from `num`.
  switch (type) {
    case NewYearAwardType::AgesGold:
    case NewYearAwardType::CatFoodGold:
    case NewYearAwardType::ExpBook:
    case NewYearAwardType::InfiniteKey: return std::max(num, 0);
    case NewYearAwardType::EggPoint: return Manager_UIHelper::Instance().EggPointGain(num);
    case NewYearAwardType::Skin: break;
  }
  // Reached by Skin and by a value outside the enum, both of which credit nothing.
  return 0;
}

// The default branch covers AgesGold but also Skin, which has no currency of its own. Callers have
// to rule a skin out before they use the result.
MoneyType NewYearAwardMoney(NewYearAwardType type) {
  switch (type) {
    case NewYearAwardType::CatFoodGold: return MoneyType::Mao;
    case NewYearAwardType::ExpBook: return MoneyType::ExpBook;
    case NewYearAwardType::InfiniteKey: return MoneyType::InfiniteKey;
    case NewYearAwardType::EggPoint: return MoneyType::EggPoint;
    default: return MoneyType::Ages;
  }
}

// Adds the award to the save in memory and returns true, or returns false with nothing changed
// when it would credit nothing. It neither records the claim nor calls SaveData, so both are left
// to the caller, and the claim should be recorded only after a true result.
bool PayNewYearAward(NewYearAwardType type, std::int32_t num) {
  if (NewYearAwardCredit(type, num) <= 0) {
    if (type == NewYearAwardType::Skin) engine::LogError("NewYearsActivities: a skin award grants nothing and is not paid");
    return false;
  }
  PlayerDataHelper& save = Save();
  switch (type) {
    case NewYearAwardType::AgesGold: save.AgesGold(save.AgesGold() + num); break;
    case NewYearAwardType::CatFoodGold: save.CatFood(save.CatFood() + num); break;
    case NewYearAwardType::ExpBook: save.ExpWaterNum(save.ExpWaterNum() + num); break;
    case NewYearAwardType::InfiniteKey: save.NoLimitModeKey(save.NoLimitModeKey() + num); break;
    // Passes on the raw amount, not the result of EggPointGain that NewYearAwardCredit reports.
    case NewYearAwardType::EggPoint: Manager_UIHelper::Instance().GatherEggPoint(num); break;
    // The credit test above has already returned for a skin. The case keeps the switch complete.
    case NewYearAwardType::Skin: return false;
  }
  return true;
}

// ---- the milestone tab ----

void MilestoneTab::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_SliderfillImage, "Slider/fill");
  QO_BIND(b, m_SliderProgressText, "Slider/Progress");
  QO_BIND(b, m_BorderTextText, "Border/Text");
  QO_BIND(b, m_BorderrootImage, "Border/root");
  QO_BIND(b, m_BorderPointImage, "Border/Point");
  QO_BIND(b, m_AccumulateGatherBorderButton, "AccumulateGather/Border");
  QO_BIND(b, m_AccumulateGatherDetailBtnButton, "AccumulateGather/DetailBtn");
}

void MilestoneTab::InitUI(::UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  RegisterButton(m_AccumulateGatherDetailBtnButton, [] { Messages().SendMessage_OpenInfiniteMissionDetail(); });
  RegisterButton(m_AccumulateGatherBorderButton, [this] { Claim(); });
}

void MilestoneTab::ResetUI() {
  UIFormGroupBase::ResetUI();
  // The button and the dot are switched off before the config is asked for. The tab then stays
  // unclaimable while a record loads, and SetMainItemInfo relies on this state when it returns
  // early for a claimed milestone.
  if (m_AccumulateGatherBorderButton) m_AccumulateGatherBorderButton->SetInteractable(false);
  SetShown(m_BorderPointImage, false);
  const std::vector<std::int32_t>& ids = Ids(&ActivitiesIllustrated::allInfiniteMission);
  if (ids.empty()) return;
  // Starts from the last milestone and moves to the first unclaimed one. With ids 1, 2, 3 and 1
  // claimed, currID becomes 2; with all three claimed it stays 3, so the tab still has something
  // to show.
  currID = ids.back();
  for (std::int32_t id : ids)
    if (!Contains(Save().NY_InfiniteFinishMission(), id)) {
      currID = id;
      break;
    }
  WithConfig<InfiniteMissionConfig>(currID, &Manager_Config_NewYearActivity::GetIniniteActivity,
                                    &Manager_Config_NewYearActivity::LoadInfiniteActivity,
                                    [this](const InfiniteMissionConfig* cfg) { SetMainItemInfo(cfg); });
}

// Fills the tab from one milestone record. ResetUI calls it for currID, and the window's
// CheckInfiniteMission calls it directly when the dots are refreshed.
void MilestoneTab::SetMainItemInfo(const InfiniteMissionConfig* cfg) {
  const std::int64_t s = Save().NY_InfiniteScore();
  Fill(m_SliderfillImage, static_cast<double>(s), cfg->requireNum);
  // The shown score is capped at the requirement, so 700 points towards 500 read "500 / 500".
  if (m_SliderProgressText) m_SliderProgressText->SetText(Progress(std::min<std::int64_t>(cfg->requireNum, s), cfg->requireNum));
  if (m_BorderTextText) m_BorderTextText->SetText(Fmt::Format("{0}", cfg->awardNum));
  // NewYearAwardMoney would return Ages for a skin, so the currency icon is left alone in that
  // case.
  if (cfg->awardType != NewYearAwardType::Skin)
    ManagerProps::SetMoneyChange(NewYearAwardMoney(cfg->awardType), m_BorderrootImage, true);
  if (Contains(Save().NY_InfiniteFinishMission(), cfg->uniqueID)) return;
  // Reaching the score is not enough: an award that credits nothing keeps the button disabled and
  // the dot hidden.
  const bool can = s >= cfg->requireNum && NewYearAwardCredit(cfg->awardType, cfg->awardNum) > 0;
  if (m_AccumulateGatherBorderButton) m_AccumulateGatherBorderButton->SetInteractable(can);
  SetShown(m_BorderPointImage, can);
}

// Pays the milestone in currID once and moves the tab on to the next one. It does not start a
// load, so it does nothing while the record is not loaded.
void MilestoneTab::Claim() {
  PlayerDataHelper& save = Save();
  if (Contains(save.NY_InfiniteFinishMission(), currID)) return;
  const InfiniteMissionConfig* cfg = Configs().GetIniniteActivity(currID);
  if (!cfg) return;
  // The credited amount is worked out before the payment and kept for the tip, which shows what
  // was received, not the configured number.
  const std::int32_t credited = NewYearAwardCredit(cfg->awardType, cfg->awardNum);
  if (credited <= 0 || !PayNewYearAward(cfg->awardType, cfg->awardNum)) return;
  if (m_AccumulateGatherBorderButton) m_AccumulateGatherBorderButton->SetInteractable(false);
  // The claim is recorded only after a successful payment, so a refused payment leaves the
  // milestone open.
  save.NY_InfiniteFinishMission().push_back(currID);
  const MoneyType mt = NewYearAwardMoney(cfg->awardType);
  Messages().SendMessage_InitMyInfo();
  // The callback holds copies of the amount and the currency, so it does not depend on currID,
  // which ResetUI changes below.
  OpenAwardTip([credited, mt] { ManagerUIMessages::Instance().SendMessage_AchievementAward(credited, mt, false); });
  // Saved once both the payment and the claim record are in place, so the stored state holds the
  // two together.
  save.SaveData();
  // Runs after the claim is recorded, because the search for the first unclaimed id would
  // otherwise stop at the same milestone again.
  ResetUI();
  Messages().SendMessage_NYRefreshInfinite();
}

// ---- the list of all milestones ----

void PointAwards::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_PointAwardsCloseButton, "Close");
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentItemRectTransform, "Viewport/Content/Item");
}

void PointAwards::InitUI(::UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  RegisterButton(m_PointAwardsCloseButton, [this] { gameObject()->SetActive(false); });
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentItemRectTransform);
}

void PointAwards::ResetUI() {
  UIFormGroupDynamicContent::ResetUI();
  InitLayout(static_cast<int>(Ids(&ActivitiesIllustrated::allInfiniteMission).size()));
}

// Fills the cached items in list order and then hands over to the base layout. The loop ends at
// the shorter of the id list and the item cache, so neither is read past its end.
engine::Routine PointAwards::ShowLayout() {
  const std::int64_t s = Save().NY_InfiniteScore();
  const std::vector<std::int32_t>& ids = Ids(&ActivitiesIllustrated::allInfiniteMission);
  for (std::size_t i = 0; i < ids.size() && i < itemCache.size(); ++i) {
    engine::Transform* item = itemCache[i];
    // The claimed mark needs only the id, so it is right even before the record has loaded.
    ShowChild(item, "AlreadyGet", Contains(Save().NY_InfiniteFinishMission(), ids[i]));
    WithConfig<InfiniteMissionConfig>(ids[i], &Manager_Config_NewYearActivity::GetIniniteActivity,
                                      &Manager_Config_NewYearActivity::LoadInfiniteActivity,
                                      [item, s](const InfiniteMissionConfig* cfg) {
                                        // Captures the item and the score by value, as this may
                                        // run after the loop has moved on. The text is not capped
                                        // here, so 700 points towards 500 read "700 / 500".
                                        Fill(ChildComponent<engine::Image>(item, "Slider/fill"), static_cast<double>(s), cfg->requireNum);
                                        SetChildText(item, "Slider/Progress", Progress(s, cfg->requireNum));
                                      });
    item->gameObject()->SetActive(true);
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

// ---- the activity missions ----

void Missions::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ScrollListStateText, "ScrollList/State");
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentItemRectTransform, "Viewport/Content/Item");
}

void Missions::InitUI(::UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentItemRectTransform);
}

void Missions::ResetUI() {
  UIFormGroupDynamicContent::ResetUI();
  SetMissionsState();
  InitLayout(static_cast<int>(Ids(&ActivitiesIllustrated::allActivityMissions).size()));
}

// Shows claimed against total missions, such as "3 / 10". It counts list entries and needs no
// mission record, and Claim calls it again after adding to the claimed list.
void Missions::SetMissionsState() {
  if (m_ScrollListStateText)
    m_ScrollListStateText->SetText(Progress(static_cast<std::int64_t>(Save().NY_HasFinfishMissions().size()),
                                            static_cast<std::int64_t>(Ids(&ActivitiesIllustrated::allActivityMissions).size())));
}

engine::Routine Missions::ShowLayout() {
  finished.clear();
  // Works on a copy, because the remaining missions are appended to it. Daily missions come first
  // and duplicates are skipped: daily 5, 6 and all 1, 5, 2 give 5, 6, 1, 2.
  std::vector<std::int32_t> order = Ids(&ActivitiesIllustrated::allDayActivity);
  for (std::int32_t id : Ids(&ActivitiesIllustrated::allActivityMissions))
    if (!Contains(order, id)) order.push_back(id);
  for (std::size_t i = 0; i < order.size() && i < itemCache.size(); ++i) {
    engine::Transform* item = itemCache[i];
    // Claimed items are only collected here and moved after the loop, so that filling the other
    // items does not disturb their place at the end.
    if (Contains(Save().NY_HasFinfishMissions(), order[i])) finished.push_back(item);
    WithConfig<ActivitiyMissionConfig>(order[i], &Manager_Config_NewYearActivity::GetNewYearActivityMission,
                                       &Manager_Config_NewYearActivity::LoadNYActivityMission,
                                       [this, item](const ActivitiyMissionConfig* cfg) { ShowMission(cfg, item); });
    item->gameObject()->SetActive(true);
  }
  // Moving them one by one to the end keeps their relative order. With the records loaded, the
  // list reads claimable, in progress, claimed.
  for (engine::Transform* item : finished) item->SetAsLastSibling();
  co_await UIFormGroupDynamicContent::ShowLayout();
}

// Draws one mission from the save. It serves both the first layout and the redraw after a claim,
// so it sets the dot, the button and the finished mark in both branches.
void Missions::ShowMission(const ActivitiyMissionConfig* cfg, engine::Transform* item) {
  const IntIntMap& progress = Save().NY_Missions();
  auto it = progress.find(cfg->uniqueID);
  // A mission without a progress entry counts as 0.
  const std::int32_t p = it == progress.end() ? 0 : it->second;
  ShowChild(item, "Day", cfg->everyDay);
  SetChildText(item, "Desc", Loc(cfg->nickName));
  SetChildText(item, "Get/Award", Fmt::Format("{0}", cfg->awardNum));
  Fill(ChildComponent<engine::Image>(item, "Slider/fill"), p, cfg->require);
  SetChildText(item, "Slider/Progress", Progress(std::min(cfg->require, p), cfg->require));
  auto* get = ChildComponent<engine::Button>(item, "Get");
  if (Contains(Save().NY_HasFinfishMissions(), cfg->uniqueID)) {
    ShowChild(item, "Get/Point", false);
    if (get) get->SetInteractable(false);
    ShowChild(item, "Finished", true);
  } else {
    // Uses the same credit test as the payment, so the button is not enabled for an award that
    // PayNewYearAward would refuse.
    const bool can = p >= cfg->require && NewYearAwardCredit(cfg->nyAward, cfg->awardNum) > 0;
    ShowChild(item, "Get/Point", can);
    if (get) get->SetInteractable(can);
    // Each claimable item goes to the very front, so of two claimable missions the one drawn later
    // ends up first.
    if (can) item->SetAsFirstSibling();
    ShowChild(item, "Finished", false);
  }
  // The handler keeps the raw config and item pointers, so both must outlive the button's
  // registration.
  if (get) RegisterButton(get, [this, cfg, item] { Claim(cfg, item); });
}

// Relies on ShowMission to enable the button only once the requirement is met. What it checks
// itself is that the mission is unclaimed and that the payment went through.
void Missions::Claim(const ActivitiyMissionConfig* cfg, engine::Transform* item) {
  PlayerDataHelper& save = Save();
  if (Contains(save.NY_HasFinfishMissions(), cfg->uniqueID)) return;
  if (!PayNewYearAward(cfg->nyAward, cfg->awardNum)) return;
  save.NY_HasFinfishMissions().push_back(cfg->uniqueID);
  // ShowMission does not move a claimed item, so the move to the end of the list happens here.
  item->SetAsLastSibling();
  // Has to follow the push into the claimed list, since ShowMission reads that list to choose the
  // finished look.
  ShowMission(cfg, item);
  SetMissionsState();
  Messages().SendMessage_InitMyInfo();
  Messages().SendMessage_NYRefreshMissions();
  save.SaveData();
}

// ---- the egg shop ----

void Shop::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_PointTextText, "Point/Text");
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentItemRectTransform, "Viewport/Content/Item");
}

void Shop::InitUI(::UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentItemRectTransform);
}

void Shop::ResetUI() {
  UIFormGroupDynamicContent::ResetUI();
  // Forgets the item chosen for buying. ReplaceOneRecord needs that item, so it has to run before
  // this reset.
  currItem = nullptr;
  RefreshMyEggPoint();
  InitLayout(static_cast<int>(Ids(&ActivitiesIllustrated::allShopProps).size()));
}

void Shop::RefreshMyEggPoint() {
  if (m_PointTextText) m_PointTextText->SetText(Fmt::Format("{0}", Save().NY_EggPoint()));
}

engine::Routine Shop::ShowLayout() {
  const std::vector<std::int32_t>& ids = Ids(&ActivitiesIllustrated::allShopProps);
  for (std::size_t i = 0; i < ids.size() && i < itemCache.size(); ++i) {
    engine::Transform* item = itemCache[i];
    // Items start hidden and ShowProp turns on those that should be seen. One whose record is
    // missing, or whose stage is not due, therefore stays hidden.
    item->gameObject()->SetActive(false);
    WithConfig<NYShopPropsConfig>(ids[i], &Manager_Config_NewYearActivity::GetNewYearProp,
                                  &Manager_Config_NewYearActivity::LoadNYShopProp,
                                  [this, item](const NYShopPropsConfig* cfg) { ShowProp(cfg, item); });
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

void Shop::ShowProp(const NYShopPropsConfig* cfg, engine::Transform* item) {
  // The stored flag is read only when an engine is running; otherwise it counts as 0.
  const std::int32_t k = engine::Engine::TryCurrent() ? engine::Prefs::GetInt(GameConstData::NY_TODAY_EGGIMPROVE, 0) : 0;
  const std::int32_t self = Bought(cfg->uniqueID);
  // Items can form a chain of stages, with -1 marking an end. An item with -1 on both sides stands
  // alone and is not hidden by the rules below.
  const bool first = cfg->lastPropID == -1, last = cfg->nextPropID == -1;
  bool hidden = false;
  // At most one stage of a chain A, B, C should show. With nothing bought that is A. After A is
  // bought, A stays while the flag is 1 and B takes over when it is not. B gives way to C in the
  // same way, and C has no successor, so it stays visible once bought.
  if (first && !last) hidden = Bought(cfg->nextPropID) > 0 || (k != 1 && self >= 1);
  else if (!first && !last)
    hidden = Bought(cfg->lastPropID) == 0 || Bought(cfg->nextPropID) > 0 || (k == 1 && self == 0) || (k != 1 && self >= 1);
  else if (!first && last) hidden = Bought(cfg->lastPropID) == 0 || (k == 1 && self == 0);
  if (hidden) return;
  // Clamped so that a count above the limit shows 0. With a limit of 5 and 2 bought the label
  // reads "3/5".
  const std::int32_t left = std::max(0, cfg->limitNum - self);
  SetChildText(item, "Limit/Num", Fmt::Format("{0}/{1}", left, cfg->limitNum));
  SetPicture(cfg->sp.key, ChildComponent<engine::Image>(item, "Border/root"));
  SetChildText(item, "Name", Loc(cfg->nickName));
  const std::int32_t c = Manager_UIHelper::Instance().GetPropPrice(cfg);
  SetChildText(item, "Buy/Price", Fmt::Format("{0}", c));
  auto* buy = ChildComponent<engine::Button>(item, "Buy");
  auto* price = ChildComponent<engine::Text>(item, "Buy/Price");
  // This type has nothing to hand out. It gets the sold-out look here, and Confirm refuses it as
  // well.
  const bool grants = cfg->propType != NYPropType::MainHallMusic;
  if (!grants) engine::LogError("NewYearsActivities: event item ", cfg->uniqueID, " grants nothing and is not sold");
  const bool sellable = left > 0 && grants;
  ShowChild(item, "Soldout", !sellable);
  if (buy) buy->SetInteractable(sellable && Save().NY_EggPoint() >= c);
  // Not being sellable takes priority over being too expensive, so a sold-out item keeps its own
  // colour whatever the player holds.
  if (price) price->SetColor(!sellable ? kAllBuy : Save().NY_EggPoint() < c ? kNotBuy : kNormal);
  const bool isWeapon = cfg->propType == NYPropType::NY_Weapon;
  if (buy)
    RegisterButton(buy, [this, cfg, item, isWeapon] {
      // Remembers which item the purchase started from, so that ReplaceOneRecord can find its
      // preview weapon afterwards.
      if (isWeapon) currItem = item;
      Messages().SendMessage_OpenNYBuyConfirm(cfg, nullptr);
    });
  // The preview weapon is made once per item and kept across resets, so redrawing the shop does
  // not create another.
  if (isWeapon && !weapons.count(item)) CreateWeapon(cfg->weaponID, item);
  if (auto* border = ChildComponent<engine::Button>(item, "Border"))
    RegisterButton(border, [this, cfg, item, isWeapon] {
      if (isWeapon) {
        // The weapon is looked up at the click and not captured, because ReplaceOneRecord may have
        // swapped it since the item was drawn.
        auto it = weapons.find(item);
        Weapon* w = it == weapons.end() ? nullptr : it->second;
        if (!w) return;
        OpenWindow(UIFormTag::UIForm_WeaponDetail, UIFormShowMode::StackHideLast, UIRoot::Up(),
                   [w] { ManagerUIMessages::Instance().SendMessage_WeaponDetail(w, false, false, 300, true, -270, false); });
      } else {
        OpenWindow(UIFormTag::UIForm_PropDetail, UIFormShowMode::Tip, UIRoot::Up(),
                   [cfg] { ManagerUIMessages::Instance().SendMessage_NYPropDetail(cfg, 0, 300); });
      }
    });
  item->gameObject()->SetActive(true);
}

void Shop::CreateWeapon(std::int32_t id, engine::Transform* item) {
  const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(id);
  if (!cfg) {
    engine::LogError("NewYearsActivities: the weapon ", id, " of an event item has no config");
    return;
  }
  weapons[item] = ManagerProps::Instance().CreateProp_Weapon2(cfg, 1, false);
}

// Gives the last chosen weapon item a new preview built from the same weapon id. It does nothing
// when no weapon item was chosen, and keeps the old preview if the weapon's config is missing.
void Shop::ReplaceOneRecord() {
  if (!currItem) return;
  auto it = weapons.find(currItem);
  if (it == weapons.end() || !it->second) return;
  if (const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(it->second->weaponId)) it->second = ManagerProps::Instance().CreateProp_Weapon2(cfg, 1, false);
}

// ---- the buy dialog ----

void BuyConfirm::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_BorderPicImage, "Border/Pic");
  QO_BIND(b, m_AwardsNameText, "Awards/Name");
  QO_BIND(b, m_PriceTextText, "Price/Text");
  QO_BIND(b, m_QuantityMinusButton, "Quantity/Minus");
  QO_BIND(b, m_QuantityAddButton, "Quantity/Add");
  QO_BIND(b, m_CurrentTextText, "Current/Text");
  QO_BIND(b, m_QuantityTextText, "Quantity/Text");
  QO_BIND(b, m_HoldTextText, "Hold/Text");
  QO_BIND(b, m_TotalTextText, "Total/Text");
  QO_BIND(b, m_AwardsCancelButton, "Awards/Cancel");
  QO_BIND(b, m_AwardsConfirmButton, "Awards/Confirm");
}

void BuyConfirm::InitUI(::UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  RegisterButton(m_AwardsCancelButton, [this] {
    // The repeat routine is stopped before the dialog is hidden, so it cannot go on changing the
    // amount.
    StopCoroutine(hold_);
    gameObject()->SetActive(false);
  });
  RegisterButton(m_AwardsConfirmButton, [this] { Confirm(); });
  // Both buttons change the amount first and let OnSelectNumChanged correct it and update the
  // limits. The argument tells it the direction.
  RegisterButton(m_QuantityAddButton, [this] {
    ++selectNum;
    OnSelectNumChanged(true);
  });
  RegisterButton(m_QuantityMinusButton, [this] {
    --selectNum;
    OnSelectNumChanged(false);
  });
  holdRepeat_.Hook(m_QuantityAddButton, m_QuantityMinusButton, "NewYearsActivities");
}

// Feeds the steps of a held button through the same path as single clicks; a positive step counts
// as adding.
engine::Routine BuyConfirm::SelectNumChange() {
  return holdRepeat_.Run([this](int step) {
    selectNum += step;
    OnSelectNumChanged(step > 0);
  });
}

// What is left of the purchase limit, or 0 without a selected item. It is not clamped, so it turns
// negative if more was bought than the limit, and the comparisons against the amount still fail as
// they should.
std::int32_t BuyConfirm::RestNum() const { return currProp ? currProp->limitNum - Bought(currProp->uniqueID) : 0; }

void BuyConfirm::OnReceive_BuyConfirm(WinData* data) {
  // GetAs returns a pointer to the stored pointer, so a missing entry and a stored null are
  // checked separately.
  const NYShopPropsConfig* const* prop = data ? data->GetAs<const NYShopPropsConfig*>("Prop") : nullptr;
  if (!prop || !*prop) {
    engine::LogError("NewYearsActivities: NEWYEAR_BUYCONFIRM without \"Prop\"");
    gameObject()->SetActive(false);
    return;
  }
  Weapon* const* w = data->GetAs<Weapon*>("Weapon");
  currProp = *prop;
  weapon = w ? *w : nullptr;
  // The previous repeat routine ends and its state is cleared before a new one starts. Two running
  // at once would both change selectNum.
  StopCoroutine(hold_);
  holdRepeat_.Clear();
  hold_ = StartCoroutine(SelectNumChange());
  selectNum = 1;
  // Needs currProp and selectNum to be set already. Passing false gives the starting look: Minus
  // hidden at 1 and Add shown.
  OnSelectNumChanged(false);
  SetPicture(currProp->sp.key, m_BorderPicImage);
  if (m_AwardsNameText) m_AwardsNameText->SetText(Loc(currProp->nickName));
  if (m_PriceTextText) m_PriceTextText->SetText(Fmt::Format("{0}", Manager_UIHelper::Instance().GetPropPrice(currProp)));
  SetShown(m_QuantityTextText, currProp->isLimit);
  if (m_QuantityTextText) m_QuantityTextText->SetText(Fmt::Format("（库存剩余 {0} 个）", RestNum()));
  if (m_HoldTextText) m_HoldTextText->SetText(Fmt::Format("{0}", Save().NY_EggPoint()));
}

// Brings the total, the buttons and the repeat flags in line with selectNum. Every change of the
// amount has to be followed by this call.
void BuyConfirm::OnSelectNumChanged(bool add) {
  if (!currProp) return;
  // Price and points are held in 64 bits, so that price times amount does not overflow 32 bits.
  const std::int64_t a = Manager_UIHelper::Instance().GetPropPrice(currProp);
  const std::int64_t held = Save().NY_EggPoint();
  // The amount does not drop below 1, and the minus flags are cleared when it gets there.
  if (!add && selectNum <= 1) {
    selectNum = 1;
    minusClick = numMinus = false;
  }
  const std::int64_t b = a * selectNum;
  if (m_CurrentTextText) m_CurrentTextText->SetText(Fmt::Format("{0}", selectNum));
  if (m_TotalTextText) {
    m_TotalTextText->SetText(Fmt::Format("{0}", b));
    m_TotalTextText->SetColor(held < b ? kNotEnough : kEnough);
  }
  if (add) {
    // Confirm looks at the current amount, the Add button at the next one. With a price of 30, 100
    // points and 5 left, an amount of 3 costs 90 and can be confirmed, but 4 would cost 120, so
    // Add is hidden and its flags are cleared.
    if (m_AwardsConfirmButton) m_AwardsConfirmButton->SetInteractable(RestNum() >= selectNum && held >= b);
    if (selectNum >= RestNum() || held < a * (selectNum + 1)) addClick = numAdd = false;
    SetShown(m_QuantityAddButton, selectNum < RestNum() && held >= a * (selectNum + 1));
    SetShown(m_QuantityMinusButton, true);
  } else {
    SetShown(m_QuantityMinusButton, selectNum > 1);
    // Going down makes room again, so Add comes back here; the stock and price limits are applied
    // on the next step up.
    SetShown(m_QuantityAddButton, true);
    if (m_AwardsConfirmButton) m_AwardsConfirmButton->SetInteractable(held >= b && RestNum() >= selectNum);
  }
}

// Takes the points, counts the purchase, hands out the goods and saves. Everything that can refuse
// the purchase comes before the first change to the save.
void BuyConfirm::Confirm() {
  if (!currProp) return;
  const std::int32_t n = selectNum;
  const std::int64_t a = Manager_UIHelper::Instance().GetPropPrice(currProp);
  PlayerDataHelper& save = Save();
  // Stock and points are checked against the save again, independently of the state the button was
  // left in.
  if (n <= 0 || RestNum() < n || save.NY_EggPoint() < a * n) return;
  if (currProp->propType == NYPropType::MainHallMusic) {
    engine::LogError("NewYearsActivities: event item ", currProp->uniqueID, " grants nothing and is not sold");
    return;
  }
  // The check above guarantees that the cost is covered, so the remainder is not negative and the
  // cast back to 32 bits loses nothing.
  save.NY_EggPoint(static_cast<std::int32_t>(save.NY_EggPoint() - a * n));
  // Raises the count that Bought reads, which lowers RestNum and can move a chain in the shop to
  // its next stage.
  save.NY_ShopProps()[currProp->uniqueID] += n;
  // The total for the currency types: a gather value of 10 bought 3 times credits 30.
  const std::int32_t g = currProp->gather * n;
  switch (currProp->propType) {
    // Switches the effect on; the amount bought makes no difference to the value passed.
    case NYPropType::DoubleEgg: Manager_UIHelper::Instance().SetEggPointImproveProp(1); break;
    case NYPropType::MainHallMusic: break;
    case NYPropType::NY_Weapon:
      // A weapon handed to the dialog goes to the first copy only. The others are created fresh,
      // so the same object is not collected twice.
      for (std::int32_t i = 0; i < n; ++i) GatherWeapon(currProp->weaponID, i == 0 ? weapon : nullptr);
      break;
    case NYPropType::DriverBook: save.ExpWaterNum(save.ExpWaterNum() + g); break;
    case NYPropType::InfiniteKey: save.NoLimitModeKey(save.NoLimitModeKey() + g); break;
    case NYPropType::AgesGold: save.AgesGold(save.AgesGold() + g); break;
    case NYPropType::CatGold: save.CatFood(save.CatFood() + g); break;
  }
  Messages().SendMessage_InitMyInfo();
  // The flag is true for a weapon, whose preview in the shop then has to be replaced.
  Messages().SendMessage_NYRefreshShop(currProp->propType == NYPropType::NY_Weapon);
  StopCoroutine(hold_);
  gameObject()->SetActive(false);
  save.SaveData();
}

// Collects the given weapon, or builds a new one from the config when it is null. An id without a
// config is logged and nothing is collected.
void BuyConfirm::GatherWeapon(std::int32_t id, Weapon* weapon_) {
  Manager_UIHelper::Instance().CheckWeaponIll(id);
  if (!weapon_) {
    const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(id);
    if (!cfg) {
      engine::LogError("NewYearsActivities: the weapon ", id, " of an event item has no config");
      return;
    }
    weapon_ = ManagerProps::Instance().CreateProp_Weapon2(cfg, 1, false);
  }
  if (weapon_) ManagerProps::Instance().CollectOneWeapon(weapon_);
  Messages().SendMessage_WarehouseRefalsh(false);
}

// ---- the window ----

void NewYearsActivities::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_SpurtRankBtnButtonButton, "BG/SpurtRankBtn/Button");
  QO_BIND(b, m_ShopBtnButtonButton, "BG/ShopBtn/Button");
  QO_BIND(b, m_DayActBtnButtonButton, "BG/DayActBtn/Button");
  QO_BIND(b, m_BGSpurtRankBtnRectTransform, "BG/SpurtRankBtn");
  QO_BIND(b, m_BGShopBtnRectTransform, "BG/ShopBtn");
  QO_BIND(b, m_BGDayActBtnRectTransform, "BG/DayActBtn");
  QO_BIND(b, m_TitleHelpButton, "BG/Title/Help");
  QO_BIND(b, m_HelpCloseButton, "BG/Help/Close");
  QO_BIND(b, m_BGHelpRectTransform, "BG/Help");
  QO_BIND(b, m_BGCloseButton, "BG/Close");
  QO_BIND(b, m_ActivitiesInfiniteRankNewYearsActivitiesGroupBaseActivitiesInfiniteRank, "BG/Activities/InfiniteRank");
  QO_BIND(b, m_ActivitiesShopNewYearsActivitiesGroupDynamicContentActivitiesShop, "BG/Activities/Shop");
  QO_BIND(b, m_ActivitiesMissionsNewYearsActivitiesGroupDynamicContentActivitiesMissions, "BG/Activities/Missions");
  QO_BIND(b, m_BGBuyConfirmNewYearsActivitiesGroupBaseBGBuyConfirm, "BG/BuyConfirm");
  QO_BIND(b, m_BGPointAwardsNewYearsActivitiesGroupDynamicContentBGPointAwards, "BG/PointAwards");
}

void NewYearsActivities::InitUI() {
  auto* rank = m_ActivitiesInfiniteRankNewYearsActivitiesGroupBaseActivitiesInfiniteRank;
  auto* shop = m_ActivitiesShopNewYearsActivitiesGroupDynamicContentActivitiesShop;
  auto* missions = m_ActivitiesMissionsNewYearsActivitiesGroupDynamicContentActivitiesMissions;
  auto* buy = m_BGBuyConfirmNewYearsActivitiesGroupBaseBGBuyConfirm;
  auto* list = m_BGPointAwardsNewYearsActivitiesGroupDynamicContentBGPointAwards;
  // Either all five panels exist or nothing is set up. In the second case no message or button
  // handler is registered, and Ready keeps the remaining entry points from touching a missing
  // panel.
  if (!rank || !shop || !missions || !buy || !list) {
    engine::LogError("NewYearsActivities: the template lacks one of the five panels");
    return;
  }
  rank->InitUI(GetUIFormTag());
  shop->InitUI(GetUIFormTag());
  missions->InitUI(GetUIFormTag());
  buy->InitUI(GetUIFormTag());
  list->InitUI(GetUIFormTag());
  // The panels do not call each other; they send messages and the window passes these on to the
  // panel concerned.
  RegisterMessage(UIMessageTag::NEWYEAR_OPEN_INFINITEM, &NewYearsActivities::OnReceive_ShowInfiniteDetail);
  RegisterMessage(UIMessageTag::NEWYEAR_BUYCONFIRM, &NewYearsActivities::OnReceive_ConfrimBuy);
  RegisterMessage(UIMessageTag::NEWYEAR_AFTERBUY_REFRESH, &NewYearsActivities::OnReceive_RefreshShop);
  RegisterMessage(UIMessageTag::NEWYEAR_AFTERGET_REFRESH, &NewYearsActivities::OnReceive_RefreshMissions);
  RegisterMessage(UIMessageTag::NEWYEAR_REFRESH_INFINITE, &NewYearsActivities::OnReceive_RefreshInfinite);
  // The numbers 1, 2 and 3 are the tab indexes that ChooseEffect maps to panels.
  RegisterButton(m_SpurtRankBtnButtonButton, [this] { ChooseEffect(m_BGSpurtRankBtnRectTransform, 1); });
  RegisterButton(m_ShopBtnButtonButton, [this] { ChooseEffect(m_BGShopBtnRectTransform, 2); });
  RegisterButton(m_DayActBtnButtonButton, [this] { ChooseEffect(m_BGDayActBtnRectTransform, 3); });
  RegisterButton(m_TitleHelpButton, [this] { SetShown(m_BGHelpRectTransform, true); });
  RegisterButton(m_HelpCloseButton, [this] { SetShown(m_BGHelpRectTransform, false); });
  RegisterButton(m_BGCloseButton, [this] { gameObject()->SetActive(false); });
}

bool NewYearsActivities::Ready() const {
  return m_ActivitiesInfiniteRankNewYearsActivitiesGroupBaseActivitiesInfiniteRank &&
         m_ActivitiesShopNewYearsActivitiesGroupDynamicContentActivitiesShop &&
         m_ActivitiesMissionsNewYearsActivitiesGroupDynamicContentActivitiesMissions &&
         m_BGBuyConfirmNewYearsActivitiesGroupBaseBGBuyConfirm && m_BGPointAwardsNewYearsActivitiesGroupDynamicContentBGPointAwards;
}

void NewYearsActivities::OnReceive_ShowInfiniteDetail(WinData*) {
  if (!Ready()) return;
  m_BGPointAwardsNewYearsActivitiesGroupDynamicContentBGPointAwards->gameObject()->SetActive(true);
  m_BGPointAwardsNewYearsActivitiesGroupDynamicContentBGPointAwards->ResetUI();
}

void NewYearsActivities::OnReceive_ConfrimBuy(WinData* data) {
  if (!Ready()) return;
  // The panel is shown before the data is checked; OnReceive_BuyConfirm hides it again when the
  // item is missing.
  m_BGBuyConfirmNewYearsActivitiesGroupBaseBGBuyConfirm->gameObject()->SetActive(true);
  m_BGBuyConfirmNewYearsActivitiesGroupBaseBGBuyConfirm->OnReceive_BuyConfirm(data);
}

void NewYearsActivities::OnReceive_RefreshShop(WinData* data) {
  if (!Ready()) return;
  const bool* replace = data ? data->GetAs<bool>("Replace") : nullptr;
  // Has to come before ResetUI, which clears the chosen item that ReplaceOneRecord works on. A
  // missing flag counts as false.
  if (replace && *replace) m_ActivitiesShopNewYearsActivitiesGroupDynamicContentActivitiesShop->ReplaceOneRecord();
  m_ActivitiesShopNewYearsActivitiesGroupDynamicContentActivitiesShop->ResetUI();
}

// Updates only the red dot. The claimed item has already been redrawn by the mission panel itself.
void NewYearsActivities::OnReceive_RefreshMissions(WinData*) { CheckActivityMission(); }
void NewYearsActivities::OnReceive_RefreshInfinite(WinData*) { CheckInfiniteMission(); }

void NewYearsActivities::ResetUI() {
  UIFormBase::ResetUI();
  if (!Ready()) return;
  CheckInfiniteMission();
  CheckActivityMission();
  // The window opens on the milestone tab, whatever was selected before.
  ChooseEffect(m_BGSpurtRankBtnRectTransform, 1);
}

void NewYearsActivities::ChooseEffect(engine::Transform* item, int idx) {
  // The old tab is switched off before the new one is switched on. If the same tab is clicked
  // again, it still ends up marked as chosen.
  if (lastChoose) {
    ShowChild(lastChoose, "NotChoose", true);
    ShowChild(lastChoose, "Choose", false);
  }
  if (item) {
    ShowChild(item, "Choose", true);
    ShowChild(item, "NotChoose", false);
  }
  lastChoose = item;
  // The old panel is hidden first for the same reason, and the new one is shown and then refilled,
  // so each click on a tab reloads its data.
  SetShown(lastShowing, false);
  lastShowing = nullptr;
  if (!Ready()) return;
  if (idx == 3) {
    lastShowing = m_ActivitiesMissionsNewYearsActivitiesGroupDynamicContentActivitiesMissions->transform();
    SetShown(lastShowing, true);
    m_ActivitiesMissionsNewYearsActivitiesGroupDynamicContentActivitiesMissions->ResetUI();
  } else if (idx == 2) {
    lastShowing = m_ActivitiesShopNewYearsActivitiesGroupDynamicContentActivitiesShop->transform();
    SetShown(lastShowing, true);
    m_ActivitiesShopNewYearsActivitiesGroupDynamicContentActivitiesShop->ResetUI();
  } else if (idx == 1) {
    lastShowing = m_ActivitiesInfiniteRankNewYearsActivitiesGroupBaseActivitiesInfiniteRank->transform();
    SetShown(lastShowing, true);
    m_ActivitiesInfiniteRankNewYearsActivitiesGroupBaseActivitiesInfiniteRank->ResetUI();
  }
}

// Looks at the first unclaimed milestone only, since milestones are claimed in list order. The dot
// is cleared first and set again by the callback, which may arrive after a load.
void NewYearsActivities::CheckInfiniteMission() {
  ShowChild(m_BGSpurtRankBtnRectTransform, "Point", false);
  const std::vector<std::int32_t>& ids = Ids(&ActivitiesIllustrated::allInfiniteMission);
  const std::vector<std::int32_t>& done = Save().NY_InfiniteFinishMission();
  if (done.size() >= ids.size()) return;
  for (std::int32_t id : ids) {
    if (Contains(done, id)) continue;
    WithConfig<InfiniteMissionConfig>(id, &Manager_Config_NewYearActivity::GetIniniteActivity,
                                      &Manager_Config_NewYearActivity::LoadInfiniteActivity,
                                      [this](const InfiniteMissionConfig* cfg) {
                                        ShowChild(m_BGSpurtRankBtnRectTransform, "Point",
                                             Save().NY_InfiniteScore() >= cfg->requireNum &&
                                                 NewYearAwardCredit(cfg->awardType, cfg->awardNum) > 0);
                                        // Refreshes the milestone tab from the same record,
                                        // whether or not it is the visible one.
                                        if (Ready()) m_ActivitiesInfiniteRankNewYearsActivitiesGroupBaseActivitiesInfiniteRank->SetMainItemInfo(cfg);
                                      });
    return;
  }
}

// Finds the first unclaimed mission and lets CheckOneMissionIsFinished search from there. Unlike
// milestones, missions can be claimed in any order, so that search goes on past unfinished ones.
void NewYearsActivities::CheckActivityMission() {
  ShowChild(m_BGDayActBtnRectTransform, "Point", false);
  const std::vector<std::int32_t>& ids = Ids(&ActivitiesIllustrated::allActivityMissions);
  const std::vector<std::int32_t>& done = Save().NY_HasFinfishMissions();
  if (done.size() >= ids.size()) return;
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (!Contains(done, ids[i])) {
      checkIdx = i;
      CheckOneMissionIsFinished(i);
      return;
    }
}

// Walks the list from `idx` until it finds a claimable mission. If a record is not loaded it
// starts the load and leaves, and the callback picks the walk up again.
void NewYearsActivities::CheckOneMissionIsFinished(std::size_t idx) {
  const std::vector<std::int32_t>& ids = Ids(&ActivitiesIllustrated::allActivityMissions);
  for (std::size_t i = idx; i < ids.size(); ++i) {
    const std::int32_t id = ids[i];
    const ActivitiyMissionConfig* cfg = Configs().GetNewYearActivityMission(id);
    if (!cfg) {
      Configs().LoadNYActivityMission(id, [this, i, id] {
        // With ids 1, 2, 3 and 2 not loaded, the walk stops at index 1. It resumes at 1 if the
        // load worked, or at 2 if it failed. Resuming at 1 without a record would request the same
        // load again and again.
        if (Configs().GetNewYearActivityMission(id)) CheckOneMissionIsFinished(i);
        else if (i + 1 < Ids(&ActivitiesIllustrated::allActivityMissions).size()) CheckOneMissionIsFinished(i + 1);
      });
      return;
    }
    const IntIntMap& progress = Save().NY_Missions();
    auto it = progress.find(id);
    const std::int32_t p = it == progress.end() ? 0 : it->second;
    // One claimable mission is enough for the dot, so the walk ends here.
    if (p >= cfg->require && !Contains(Save().NY_HasFinfishMissions(), id) && NewYearAwardCredit(cfg->nyAward, cfg->awardNum) > 0) {
      engine::LogInfo("找到可完成！ ID：", id);
      ShowChild(m_BGDayActBtnRectTransform, "Point", true);
      return;
    }
  }
}
