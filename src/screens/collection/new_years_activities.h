// The New Year event window: the score milestones, the egg-point shop with its buy dialog, the
// activity missions, the list of all milestones and a help panel; red dots mark what can be claimed.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/config/config_enums.h"
#include "engine/core/templates.h"
#include "framework/ui/quantity_hold.h"
#include "framework/ui/ui_form_base.h"

// Forward declarations are enough here because these classes only hold or pass pointers to the
// four types. Code that reads a config field or calls a Weapon method has to include the full
// definition itself.
struct InfiniteMissionConfig;
struct ActivitiyMissionConfig;
struct NYShopPropsConfig;
class Weapon;

// What an event award of `type` and `num` credits now: 0 for a kind that grants nothing (logged)
// and for egg points the event would not add.
std::int32_t NewYearAwardCredit(NewYearAwardType type, std::int32_t num);
// Pays an event award; false (nothing changed) when it would credit nothing.
bool PayNewYearAward(NewYearAwardType type, std::int32_t num);
MoneyType NewYearAwardMoney(NewYearAwardType type);

class NewYearsActivitiesGroupBaseActivitiesInfiniteRank : public UIFormGroupBase {
  // The string repeats the class name and has to be changed along with it. The same pairing is
  // used for every component in this header.
  QO_COMPONENT(NewYearsActivitiesGroupBaseActivitiesInfiniteRank, "NewYearsActivitiesGroupBaseActivitiesInfiniteRank")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void ResetUI() override;
  void SetMainItemInfo(const InfiniteMissionConfig* cfg);
  void Claim();

  // Widget pointers start as null and BindFields is the hook that receives a binder for them, so
  // nothing may use one before binding has run. They are plain pointers and do not keep the
  // widgets alive.
  engine::Image* m_SliderfillImage = nullptr;
  engine::Text* m_SliderProgressText = nullptr;
  engine::Text* m_BorderTextText = nullptr;
  engine::Image* m_BorderrootImage = nullptr;
  engine::Image* m_BorderPointImage = nullptr;
  engine::Button* m_AccumulateGatherBorderButton = nullptr;
  engine::Button* m_AccumulateGatherDetailBtnButton = nullptr;
  // Holds -1 from construction, before any config has been passed to SetMainItemInfo. Claim takes
  // no argument, so the mission it acts on has to come from stored state.
  std::int32_t currID = -1;
};

class NewYearsActivitiesGroupDynamicContentBGPointAwards : public UIFormGroupDynamicContent {
  QO_COMPONENT(NewYearsActivitiesGroupDynamicContentBGPointAwards, "NewYearsActivitiesGroupDynamicContentBGPointAwards")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void ResetUI() override;
  // Returns a routine instead of finishing in a plain call, so the layout may be spread over
  // several steps. Code that starts it should not count on the items being there straight away.
  engine::Routine ShowLayout() override;

  engine::Button* m_PointAwardsCloseButton = nullptr;
  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;
};

class NewYearsActivitiesGroupDynamicContentActivitiesMissions : public UIFormGroupDynamicContent {
  QO_COMPONENT(NewYearsActivitiesGroupDynamicContentActivitiesMissions, "NewYearsActivitiesGroupDynamicContentActivitiesMissions")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;
  void SetMissionsState();
  // ShowMission and Claim take the same pair, a mission config and the list item that displays it.
  // Passing an item that belongs to another mission would change the wrong row.
  void ShowMission(const ActivitiyMissionConfig* cfg, engine::Transform* item);
  void Claim(const ActivitiyMissionConfig* cfg, engine::Transform* item);

  engine::Text* m_ScrollListStateText = nullptr;
  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;
  // Holds plain pointers to items. The vector neither owns them nor notices when one is destroyed,
  // so an entry must be removed before its item goes away.
  std::vector<engine::Transform*> finished;
};

class NewYearsActivitiesGroupDynamicContentActivitiesShop : public UIFormGroupDynamicContent {
  QO_COMPONENT(NewYearsActivitiesGroupDynamicContentActivitiesShop, "NewYearsActivitiesGroupDynamicContentActivitiesShop")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;
  void RefreshMyEggPoint();
  void ShowProp(const NYShopPropsConfig* cfg, engine::Transform* item);
  void CreateWeapon(std::int32_t id, engine::Transform* item);
  void ReplaceOneRecord();

  engine::Text* m_PointTextText = nullptr;
  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;
  // Keyed by item, so an item can have at most one weapon. Clearing or erasing entries does not
  // destroy the Weapon objects, and reading a missing key with [] would insert a null one.
  // Iteration follows pointer order, not the order of the shop list.
  std::map<engine::Transform*, Weapon*> weapons;
  // Null at first. ReplaceOneRecord has no parameter, so the item to replace must already be known
  // from state such as this before it is called.
  engine::Transform* currItem = nullptr;
};

class NewYearsActivitiesGroupBaseBGBuyConfirm : public UIFormGroupBase {
  QO_COMPONENT(NewYearsActivitiesGroupBaseBGBuyConfirm, "NewYearsActivitiesGroupBaseBGBuyConfirm")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void OnReceive_BuyConfirm(WinData* data);
  void OnSelectNumChanged(bool add);
  void Confirm();
  // Being const, it works the number out from current state and leaves the dialog unchanged, so it
  // can be called again whenever the quantity or the prop changes.
  std::int32_t RestNum() const;

  engine::Image* m_BorderPicImage = nullptr;
  engine::Text* m_AwardsNameText = nullptr;
  engine::Text* m_PriceTextText = nullptr;
  engine::Button* m_QuantityMinusButton = nullptr;
  engine::Button* m_QuantityAddButton = nullptr;
  engine::Text* m_CurrentTextText = nullptr;
  engine::Text* m_QuantityTextText = nullptr;
  engine::Text* m_HoldTextText = nullptr;
  engine::Text* m_TotalTextText = nullptr;
  engine::Button* m_AwardsCancelButton = nullptr;
  engine::Button* m_AwardsConfirmButton = nullptr;
  // Not owned, and null until a prop has been set, so anything that reads the price or the limit
  // through it depends on that having happened first.
  const NYShopPropsConfig* currProp = nullptr;
  Weapon* weapon = nullptr;
  std::int32_t selectNum = 1;
  bool addClick = false, numAdd = false, minusClick = false, numMinus = false;

 private:
  // The trailing underscore keeps the parameter apart from the member `weapon`. Dropping it would
  // make the parameter hide the member inside the method.
  void GatherWeapon(std::int32_t id, Weapon* weapon_);
  engine::Routine SelectNumChange();
  // Members are initialised in declaration order, so the four flags must stay declared above this
  // one. They are all bool, which means that swapping two arguments still compiles: the order is
  // the add pair first, then the minus pair.
  QuantityHold holdRepeat_{addClick, numAdd, minusClick, numMinus};
  engine::RoutineHandle hold_;
};

class NewYearsActivities : public UIFormBase {
  QO_COMPONENT(NewYearsActivities, "NewYearsActivities")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;
  void ChooseEffect(engine::Transform* item, int idx);
  void CheckInfiniteMission();
  void CheckActivityMission();
  void CheckOneMissionIsFinished(std::size_t idx);
  void OnReceive_ShowInfiniteDetail(WinData* data);
  // Easily confused with OnReceive_BuyConfirm, which belongs to the buy dialog. This one is a
  // separate handler on the window itself, and its spelling is part of the name that callers must
  // use.
  void OnReceive_ConfrimBuy(WinData* data);
  void OnReceive_RefreshShop(WinData* data);
  void OnReceive_RefreshMissions(WinData* data);
  void OnReceive_RefreshInfinite(WinData* data);

  engine::Button* m_SpurtRankBtnButtonButton = nullptr;
  engine::Button* m_ShopBtnButtonButton = nullptr;
  engine::Button* m_DayActBtnButtonButton = nullptr;
  engine::Transform* m_BGSpurtRankBtnRectTransform = nullptr;
  engine::Transform* m_BGShopBtnRectTransform = nullptr;
  engine::Transform* m_BGDayActBtnRectTransform = nullptr;
  engine::Button* m_TitleHelpButton = nullptr;
  engine::Button* m_HelpCloseButton = nullptr;
  engine::Transform* m_BGHelpRectTransform = nullptr;
  engine::Button* m_BGCloseButton = nullptr;
  NewYearsActivitiesGroupBaseActivitiesInfiniteRank* m_ActivitiesInfiniteRankNewYearsActivitiesGroupBaseActivitiesInfiniteRank = nullptr;
  NewYearsActivitiesGroupDynamicContentActivitiesShop* m_ActivitiesShopNewYearsActivitiesGroupDynamicContentActivitiesShop = nullptr;
  NewYearsActivitiesGroupDynamicContentActivitiesMissions* m_ActivitiesMissionsNewYearsActivitiesGroupDynamicContentActivitiesMissions = nullptr;
  NewYearsActivitiesGroupBaseBGBuyConfirm* m_BGBuyConfirmNewYearsActivitiesGroupBaseBGBuyConfirm = nullptr;
  NewYearsActivitiesGroupDynamicContentBGPointAwards* m_BGPointAwardsNewYearsActivitiesGroupDynamicContentBGPointAwards = nullptr;
  // Both pointers are null until a first choice has been made, so code that undoes the previous
  // choice must allow for there being none.
  engine::Transform* lastChoose = nullptr;
  engine::Transform* lastShowing = nullptr;
  // Unsigned like the parameter of CheckOneMissionIsFinished, so counting down past 0 would wrap
  // to a huge index instead of going negative.
  std::size_t checkIdx = 0;

 private:
  bool Ready() const;
};
