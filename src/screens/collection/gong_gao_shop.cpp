/*
 * Fills the shop shelf from the save's rolled props and day counts, and turns taps into purchases
 * or re-rolls. The form itself only passes calls and messages to its panel, which does the work.
 * ResetUI has a new set rolled when the saved list is empty, then redraws the button and the
 * shelf. Reward and Refresh both change the save first and end in ResetUI, so what the shelf shows
 * comes from the save. A rolled prop is known by its index in the saved list, which is also the
 * key to its bought flag.
 */
#include "screens/collection/gong_gao_shop.h"

#include "battle/skills/manager_props.h"
#include "data/config/manager_config_prop.h"
#include "data/config/prop_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/widgets.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "rules/shop_prop_grant.h"
#include "screens/collection/award_forms_common.h"

using namespace award_forms;
using Fmt = RuntimeUtilities::Text;
using Panel = GongGaoShopGroupDynamicContentBGFuctionalProp;

namespace {

// Stands in for a list index on the two fixed props; being negative, it cannot collide with a
// rolled prop's index, and Reward skips the bought flags for it.
constexpr std::int32_t kFixedSlot = -99;
// Compared with >, so a rolled overload prop shows as sold out from a count of 8 on.
constexpr std::int32_t kMaxOverLoad = 7;
constexpr std::size_t kRolled = 6;

ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }

// Switches the contents only; the cell object itself can stay active, so an empty cell still keeps
// its place in the grid.
void ShowParts(engine::Transform* item, bool shown) {
  for (int i = 0; i < item->childCount(); ++i) item->GetChild(i)->gameObject()->SetActive(shown);
}

// Every currency but Mao is measured against AgesGold; SetItem handles GuangGao props before it
// asks for a balance.
std::int32_t Balance(MoneyType mt) { return mt == MoneyType::Mao ? Save().CatFood() : Save().AgesGold(); }

// Hours are not padded: 1, 2 and 5 give "1:02:05".
std::string Clock(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
  return Fmt::Format("{0}:{1:00}:{2:00}", hours, minutes, seconds);
}

}  // namespace

// ---- the shelf ----

void Panel::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_GridGroupContentRectTransform, "GridGroup/Content");
  QO_BIND(b, m_ContentItemRectTransform, "GridGroup/Content/Item");
  QO_BIND(b, m_GridGroupShelf3RectTransform, "GridGroup/Shelf3");
  QO_BIND(b, m_FuctionalPropRefreshButton, "Refresh");
  QO_BIND(b, m_FuctionalPropCountDownRectTransform, "CountDown");
  QO_BIND(b, m_CountDownTimeText, "CountDown/Time");
  QO_BIND(b, m_FuctionalPropCloseButton, "Close");
}

void Panel::InitUI(::UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_GridGroupContentRectTransform, m_ContentItemRectTransform);
  RegisterButton(m_FuctionalPropCloseButton,
                 [] { OpenWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, UIRoot::Bottom()); });
  RegisterButton(m_FuctionalPropRefreshButton, [this] { Refresh(); });
  // Gives the countdown a value until the first SHOW_TIME message. A saved 3725 seconds splits
  // into 3725 / 3600 = 1, 125 / 60 = 2 and 3725 % 60 = 5.
  const std::int32_t t = Save().OutAutoRefreshTime();
  if (m_CountDownTimeText) m_CountDownTimeText->SetText(Clock(t / 3600, (t % 3600) / 60, t % 60));
}

void Panel::OnReceive_ShowTime(WinData* data) {
  const float* hour = data ? data->GetAs<float>("Hour") : nullptr;
  const std::int32_t* minutes = data ? data->GetAs<std::int32_t>("Minutes") : nullptr;
  const std::int32_t* seconds = data ? data->GetAs<std::int32_t>("Seconds") : nullptr;
  if (!hour || !minutes || !seconds) {
    engine::LogError("GongGaoShop: SHOW_TIME without \"Hour\", \"Minutes\" or \"Seconds\"");
    return;
  }
  if (m_CountDownTimeText) m_CountDownTimeText->SetText(Clock(Utility::Math::GetFloorToInt(*hour), *minutes, *seconds));
}

// Keyed by re-rolls left, not re-rolls used: 3 left costs 5, 2 left 10, 1 left 15. At 0 the 15 is
// only displayed, as the button is disabled.
std::int32_t Panel::Cost() {
  switch (Save().outRefreshTimes()) {
    case 0:
    case 1: return 15;
    case 2: return 10;
    case 3: return 5;
    default: return 0;
  }
}

void Panel::SetRefreshButton() {
  if (!m_FuctionalPropRefreshButton) return;
  engine::Transform* button = m_FuctionalPropRefreshButton->transform();
  const std::int32_t times = Save().outRefreshTimes();
  SetChildText(button, "Times", LocalizationComponent::GS("[RestTimes]", times));
  const std::int32_t c = Cost();
  const bool affordable = Save().CatFood() >= c;
  SetChildText(button, "Cost", Fmt::Format("{0}", c));
  if (auto* cost = ChildComponent<engine::Text>(button, "Cost"))
    cost->SetColor(affordable ? Manager_UIHelper::Instance().reviveYellow : Manager_UIHelper::Instance().deepRed);
  m_FuctionalPropRefreshButton->SetInteractable(affordable && times > 0);
}

void Panel::ResetUI() {
  UIFormGroupDynamicContent::ResetUI();
  // Refresh relies on this step: it empties the list, and the new roll is made here. It has to
  // come before SetShop, which needs the ids.
  if (Save().OutProps().empty()) Manager_UIHelper::Instance().InitOutGameProps();
  SetRefreshButton();
  SetShop();
}

void Panel::SetShop() {
  InitLayout(kCells);
  if (m_FuctionalPropCountDownRectTransform) m_FuctionalPropCountDownRectTransform->gameObject()->SetActive(true);
  if (m_FuctionalPropRefreshButton) m_FuctionalPropRefreshButton->gameObject()->SetActive(true);
  if (m_GridGroupShelf3RectTransform) m_GridGroupShelf3RectTransform->gameObject()->SetActive(true);
}

void Panel::SoldOut(engine::Transform* item, bool soldOut) {
  ShowChild(item, "Buy", !soldOut);
  ShowChild(item, "NotBuy", soldOut);
  ShowChild(item, "SoldOut", soldOut);
}

// Cells 0 and 1 hold the fixed props, cell 2 stays an empty place, and the rolled props start at
// cell 3. The base's layout routine runs last, once the cells are filled.
engine::Routine Panel::ShowLayout() {
  PlayerDataHelper& save = Save();
  IntIntMap& limitRecord = save.DayLockPropsState();
  const Manager_Config_Prop& configs = Manager_Config_Prop::Instance();
  if (itemCache.size() >= 3) {
    const std::int32_t fixed[2] = {kFirstFixed, kSecondFixed};
    for (int i = 0; i < 2; ++i) {
      engine::Transform* item = itemCache[static_cast<std::size_t>(i)];
      ShowParts(item, false);
      const OutGamePropConfig* prop = configs.GetOutProp(fixed[i]);
      if (!prop) {
        engine::LogError("获取道具配置失败");
        continue;
      }
      // Every part comes on first, because SetItem then hides the ones this prop does not need;
      // the other order would bring them back.
      ShowParts(item, true);
      SetItem(item, prop, kFixedSlot, limitRecord);
      if (i == 1) SoldOut(item, limitRecord[prop->uniqueId] >= prop->dayLockNum);
    }
    ShowParts(itemCache[2], false);
    for (int i = 0; i < 3; ++i) itemCache[static_cast<std::size_t>(i)]->gameObject()->SetActive(true);
  }
  const std::vector<std::int32_t>& ids = save.OutProps();
  if (ids.size() < kRolled) engine::LogError("商店出错， 不足6个商品");
  std::size_t cell = 3;
  for (std::size_t index = 0; index < ids.size() && index < kRolled && cell < itemCache.size(); ++index) {
    const OutGamePropConfig* prop = configs.GetOutProp(ids[index]);
    if (!prop) {
      engine::LogError("GongGaoShop: rolled prop ", ids[index], " has no config");
      continue;
    }
    if (!prop->saleInShop) continue;
    // The cell moves on only when a prop is shown, while `index` keeps the saved position. If
    // ids[1] is not for sale, ids[2] lands in cell 4 but is still bought as index 2.
    engine::Transform* item = itemCache[cell++];
    ShowParts(item, true);
    SetItem(item, prop, static_cast<std::int32_t>(index), limitRecord);
    // The flag list can be shorter than the id list, in which case the prop counts as not bought.
    const bool bought = index < save.PropState().size() && save.PropState()[index];
    const bool full = prop->effect == OG_Prop_Effect::OverLoadNumAdd && save.OverLoadPropNum() > kMaxOverLoad;
    SoldOut(item, bought || full || !shop_props::Grants(prop->effect));
    item->gameObject()->SetActive(true);
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

void Panel::SetItem(engine::Transform* item, const OutGamePropConfig* prop) {
  SetChildText(item, "Num", prop->num >= 2 ? Fmt::Format("X {0}", prop->num) : std::string());
  SetPicture(prop->sp.key, ChildComponent<engine::Image>(item, "root"));
  SetChildText(item, "Name", LocalizationComponent::GS(prop->nickName));
  SoldOut(item, false);
  auto* buy = ChildComponent<engine::Button>(item, "Buy");
  auto* price = ChildComponent<engine::Text>(item, "Buy/Price");
  Manager_UIHelper& helper = Manager_UIHelper::Instance();
  if (prop->mt == MoneyType::GuangGao) {
    if (buy) buy->SetInteractable(true);
    if (price) price->SetColor(helper.reviveYellow);
    SetChildText(item, "Buy/Price", LocalizationComponent::GS("[Shop]"));
    ShowChild(item, "Buy/Image", false);
  } else {
    // The balance is whole, so this agrees with the rounded-up price that Buy sends: at 9.5, a
    // balance of 9 fails and 10 passes, and Buy asks for 10.
    const bool affordable = prop->origPrice <= static_cast<float>(Balance(prop->mt));
    if (buy) buy->SetInteractable(affordable);
    if (price) price->SetColor(affordable ? helper.reviveYellow : helper.deepRed);
    ShowChild(item, "Buy/Image", true);
    ManagerProps::SetMoneyChange(prop->mt, ChildComponent<engine::Image>(item, "Buy/Image"), false);
    SetChildText(item, "Buy/Price", prop->origPrice == 0 ? LocalizationComponent::GS("[Free]") : Fmt::Format("{0}", prop->origPrice));
  }
  ManagerProps::SetShopMoneyButton(prop->mt, ChildComponent<engine::Image>(item, "Buy"));
  if (auto* detail = ChildComponent<engine::Button>(item, "Detail"))
    RegisterButton(detail, [prop] {
      OpenWindow(UIFormTag::UIForm_PropDetail, UIFormShowMode::Tip, UIRoot::Up(),
                 [prop] { ManagerUIMessages::Instance().SendMessage_PropDetail(nullptr, prop, 0, 500); });
    });
  ShowChild(item, "DayLock", prop->dayLock);
  ShowChild(item, "Off", false);
}

void Panel::SetItem(engine::Transform* item, const OutGamePropConfig* prop, std::int32_t idx, IntIntMap& limitRecord) {
  SetItem(item, prop);
  if (auto* buy = ChildComponent<engine::Button>(item, "Buy")) RegisterButton(buy, [this, idx, prop] { Buy(idx, prop); });
  if (!prop->dayLock) return;
  const std::int32_t today = limitRecord[prop->uniqueId];
  // Shows what is left and the limit: a limit of 3 with 1 bought today gives 2 and 3.
  SetChildText(item, "DayLock/Text", LocalizationComponent::GS("[DailyLimit]", prop->dayLockNum - today, prop->dayLockNum));
}

void Panel::Buy(std::int32_t idx, const OutGamePropConfig* prop) {
  if (prop->mt == MoneyType::GuangGao) {
    Reward(idx, prop, false);
    return;
  }
  const std::int32_t price = Utility::Math::GetCeilToInt(prop->origPrice);
  OpenWindow(UIFormTag::UIForm_ConfirmBuy, UIFormShowMode::Tip, UIRoot::Up(), [prop, idx, price] {
    ManagerUIMessages::Instance().SendMessage_ConfirmBuy(prop, idx, nullptr, prop->mt, price, nullptr, nullptr);
  });
}

// Refusals come first and change nothing. The bought flag and the day count are written only after
// Grant succeeds, so a failed grant uses up neither; the final ResetUI shows both on the shelf.
void Panel::Reward(std::int32_t index, const OutGamePropConfig* prop, bool fromADProp) {
  PlayerDataHelper& save = Save();
  if (index != kFixedSlot) {
    if (index < 0 || static_cast<std::size_t>(index) >= save.PropState().size() || save.PropState()[static_cast<std::size_t>(index)]) {
      engine::LogError("GongGaoShop: the prop at index ", index, " is bought already or not on the shelf");
      return;
    }
  }
  if (prop->dayLock && save.DayLockPropsState()[prop->uniqueId] >= prop->dayLockNum) {
    engine::LogError("GongGaoShop: prop ", prop->uniqueId, " is sold out today");
    return;
  }
  if (!shop_props::Grant(*prop, 1)) return;
  if (index != kFixedSlot) save.PropState()[static_cast<std::size_t>(index)] = true;
  if (prop->dayLock) save.DayLockPropsState()[prop->uniqueId] += 1;
  Messages().SendMessage_InitMyInfo();
  OpenAwardTip([prop, fromADProp] { ManagerUIMessages::Instance().SendMessage_ShopBuyAwardTip(prop, fromADProp, 1); });
  save.SaveData();
  ResetUI();
}

void Panel::Refresh() {
  PlayerDataHelper& save = Save();
  const std::int32_t c = Cost();
  // Tested again although the button is disabled in these cases, since the balance can have
  // changed after it was drawn.
  if (save.outRefreshTimes() <= 0 || save.CatFood() < c) return;
  save.CatFood(save.CatFood() - c);
  save.outRefreshTimes(save.outRefreshTimes() - 1);
  Messages().SendMessage_InitMyInfo();
  // Emptying the list is what makes ResetUI roll new props. The payment and the count are settled
  // above, so the redrawn button shows the next cost: with 3 left 5 is paid, then 10 is shown.
  save.OutProps().clear();
  ResetUI();
}

// ---- the form ----

void GongGaoShop::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_BGFuctionalPropGongGaoShopGroupDynamicContentBGFuctionalProp, "BG/FuctionalProp");
}

void GongGaoShop::InitUI() {
  // Without its panel the form registers no messages, so no time update is bound to a null panel.
  if (!m_BGFuctionalPropGongGaoShopGroupDynamicContentBGFuctionalProp) return;
  m_BGFuctionalPropGongGaoShopGroupDynamicContentBGFuctionalProp->InitUI(GetUIFormTag());
  RegisterMessage(UIMessageTag::AFTER_BUY_REFRESH_SHOP, &GongGaoShop::OnReceive_RefreshShop);
  // Bound to the panel rather than the form, so the time reaches it directly.
  RegisterMessage(UIMessageTag::SHOW_TIME,
                  MessageDelegate(m_BGFuctionalPropGongGaoShopGroupDynamicContentBGFuctionalProp, &Panel::OnReceive_ShowTime));
}

void GongGaoShop::ResetUI() {
  UIFormBase::ResetUI();
  if (m_BGFuctionalPropGongGaoShopGroupDynamicContentBGFuctionalProp) m_BGFuctionalPropGongGaoShopGroupDynamicContentBGFuctionalProp->ResetUI();
}

void GongGaoShop::OnReceive_RefreshShop(WinData*) {
  if (m_BGFuctionalPropGongGaoShopGroupDynamicContentBGFuctionalProp) m_BGFuctionalPropGongGaoShopGroupDynamicContentBGFuctionalProp->ResetUI();
}
