// The backpack of the weapons page and the overload popup that sells what exceeds it.
#include <algorithm>
#include <string>

#include "battle/skills/manager_props.h"
#include "battle/skills/weapon.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/weapon_config.h"
#include "engine/core/log.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/widgets.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "rules/weapon_icons.h"
#include "screens/battle/support_stop.h"
#include "screens/battle/support_stop_common.h"

using namespace support_stop;

namespace {
ManagerProps& Props() { return ManagerProps::Instance(); }
ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }
constexpr float kChooseLift = 40.0f;
// Colours of the fill count: red above the capacity, yellow when exactly full, gray while there is
// still room.
const engine::Color kFillRed{0.9f, 0.2f, 0.2f, 1};
const engine::Color kFillYellow{1, 0.85f, 0.2f, 1};
const engine::Color kFillGray{0.6f, 0.65f, 0.7f, 1};

// Sells one weapon of the backpack for 60 % of its price: false when it is no longer there.
bool SellOne(Weapon* w, int gold) {
  // The lists of weapons to sell are built before the sale, so membership is tested again here. A
  // missing weapon pays nothing and the callers simply go on with their next one.
  if (!w || !Props().IsInCollected(w)) {
    engine::LogError("support stop: a weapon to sell is no longer in the backpack; skipped");
    return false;
  }
  // The weapon is taken out of the backpack before it is released. Its price is not read here but
  // arrives as gold, worked out by the caller while the weapon still existed.
  Props().RemoveOneWeaponInGame(w);
  Props().ReleaseWeapon(w);
  // Zero means the caller has paid already, as Sell does with one sum for all its weapons.
  if (gold) AddGold(gold);
  return true;
}
}  // namespace

// ---- backpack ----

void GameSceneGroupDynamicContentWeaponsBagpack::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentItemRectTransform, "Viewport/Content/Item");
  QO_BIND(b, m_ButtonsOrderButton, "Buttons/Order");
  QO_BIND(b, m_ButtonsSaleButton, "Buttons/Sale");
  QO_BIND(b, m_BagpackSalePriceImage, "SalePrice");
  QO_BIND(b, m_SalePriceTitleText, "SalePrice/Title");
  QO_BIND(b, m_PriceTextText, "SalePrice/PriceText");
  QO_BIND(b, m_SalePriceCancelButton, "SalePrice/Cancel");
  QO_BIND(b, m_SalePriceSubmitButton, "SalePrice/Submit");
  QO_BIND(b, m_BagpackAllScreenButton, "AllScreen");
  QO_BIND(b, m_BagpackOverloadText, "Overload");
}

void GameSceneGroupDynamicContentWeaponsBagpack::InitUI(UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentItemRectTransform);
  RegisterButton(m_ButtonsOrderButton, [this] { OrderWeapon(); });
  RegisterButton(m_ButtonsSaleButton, [this] { EnterSale(); });
  RegisterButton(m_SalePriceCancelButton, [this] { CancelSale(); });
  RegisterButton(m_SalePriceSubmitButton, [this] { Sell(); });
  // This button is shown while a sale is being put together; its empty handler means that a press
  // on it does nothing.
  RegisterButton(m_BagpackAllScreenButton, [] {});
}

int GameSceneGroupDynamicContentWeaponsBagpack::OverLoadNum() const { return Capacity(); }
// There is no separate flag: the sale is on exactly while the price panel is active, so showing or
// hiding that panel is what switches the meaning of a click in ItemClick.
bool GameSceneGroupDynamicContentWeaponsBagpack::saleMode() const { return Shown(m_BagpackSalePriceImage); }

// Counts the live backpack, not the copy in shown_. With a capacity of 20, 21 weapons give red, 20
// yellow and 19 gray.
void GameSceneGroupDynamicContentWeaponsBagpack::WriteFill() {
  const int n = static_cast<int>(Props().GetCollected().size());
  const int cap = OverLoadNum();
  SetText(m_BagpackOverloadText, LocalizationComponent::GS("[OverloadNumber]", n, cap));
  SetColor(m_BagpackOverloadText, n > cap ? kFillRed : n == cap ? kFillYellow : kFillGray);
}

// Returns the page to its resting state: sale panel hidden, selection dropped, and a fresh copy of
// the backpack taken for the layout.
void GameSceneGroupDynamicContentWeaponsBagpack::ResetUI() {
  UIFormGroupDynamicContent::ResetUI();
  Show(m_BagpackSalePriceImage, false);
  Show(m_BagpackAllScreenButton, false);
  // The raised item is lowered before the items are laid out again, because ChooseEffect moves by
  // an offset and a leftover lift would stay with that item.
  if (lastChoosedItem) ChooseEffect(lastChoosedItem, false);
  // The copy fixes which weapon belongs to which index. ShowLayout, ItemClick and selected all
  // rely on shown_[i] matching itemCache[i] until the next reset.
  shown_ = Props().GetCollected();
  InitLayout(static_cast<int>(shown_.size()));
  if (engine::Transform* empty = transform()->Find("Viewport/Empty")) empty->gameObject()->SetActive(shown_.empty());
  WriteFill();
  selected.clear();
  salePrice = 0;
}

// Fills each cached item from the weapon at the same index. A weapon without a config is logged
// and passed over, so its item gets neither pictures nor a click handler here.
engine::Routine GameSceneGroupDynamicContentWeaponsBagpack::ShowLayout() {
  allToggles.clear();
  const bool effect1 = PilotEffect1();
  for (std::size_t i = 0; i < shown_.size() && i < itemCache.size(); ++i) {
    engine::Transform* item = itemCache[i];
    Weapon* w = shown_[i];
    const WeaponConfig* cfg = ConfigOf(w);
    if (!cfg) {
      engine::LogError("backpack: weapon ", w ? w->weaponId : 0, " has no config");
      continue;
    }
    ManagerProps::SetSupportEquipsImage(cfg->weaponQuality, ChildOf<engine::Image>(item, "Image"));
    ShowChild(item, "Image", true);
    ManagerProps::SetSupportEquipsChoosedImage(cfg->weaponQuality, ChildOf<engine::Image>(item, "Choosed"));
    ShowChild(item, "Choosed", false);
    ManagerProps::SetShopWeaponIconImage(cfg->weaponType, ChildOf<engine::Image>(item, "Icon"));
    ManagerProps::SetSupportEquipIcon(cfg->weaponQuality, ChildOf<engine::Image>(item, "IconBorder"));
    weapon_icons::ShowSprite(ChildOf<engine::Image>(item, "root"), cfg->obj.key);
    ShowChild(item, "CantUse", effect1 && cfg->weaponType == WeaponType::SecondWeapon);
    // Set without notifying, so that clearing the mark does not run the toggle's own change
    // handlers.
    if (auto* toggle = ChildOf<engine::Toggle>(item, "Toggle")) toggle->SetIsOnWithoutNotify(false);
    ShowChild(item, "Toggle/Selected", false);
    // CancelSale clears the marks through this list. Skipped weapons add nothing to it, so its
    // positions need not match those of shown_.
    if (engine::Transform* t = Sub(item, "Toggle")) allToggles.push_back(t->gameObject());
    Manager_UIHelper::Instance().CanEquipWeaponTip(item, cfg->weaponType);
    Manager_UIHelper::Instance().CheckWeaponElement(cfg, ChildOf<engine::Image>(item, "Element"), w);
    // The handler captures the index by value and looks the weapon up on the click; ItemClick
    // checks the range again, since shown_ may have become shorter by then.
    const int index = static_cast<int>(i);
    RegisterButton(ChildOf<engine::Button>(item, "Button"), [this, index] { ItemClick(index); });
    Show(item, true);
  }
  WriteFill();
  return UIFormGroupDynamicContent::ShowLayout();
}

void GameSceneGroupDynamicContentWeaponsBagpack::WriteSaleTitle() {
  SetText(m_SalePriceTitleText, selected.empty() ? LocalizationComponent::GS("[SalesTip]")
                                                 : LocalizationComponent::GS("[SalesTips]", static_cast<int>(selected.size())));
  SetText(m_PriceTextText, std::to_string(salePrice));
}

// Outside a sale a click opens the weapon's details; during a sale it adds the weapon to the
// selection or takes it out again.
void GameSceneGroupDynamicContentWeaponsBagpack::ItemClick(int index) {
  if (index < 0 || index >= static_cast<int>(shown_.size()) || index >= static_cast<int>(itemCache.size())) return;
  Weapon* w = shown_[index];
  engine::Transform* item = itemCache[index];
  if (!saleMode()) {
    Messages().SendMessage_CloseDetails();
    OpenWindow(UIFormTag::UIForm_WeaponDetail, UIFormShowMode::StackHideLast, UpLayer(), [this, item, w] {
      // Only one raised item is remembered, so the previous one must come down first. Clicking the
      // same item twice lowers and raises it, which leaves it at the same height.
      if (lastChoosedItem) ChooseEffect(lastChoosedItem, false);
      ChooseEffect(item, true);
      Messages().SendMessage_WeaponDetail(w, true, false, 530, false, -270, false);
      Messages().SendMessage_WeaponChoosed(w);
    });
    return;
  }
  if (selected.empty()) salePrice = 0;
  auto* toggle = ChildOf<engine::Toggle>(item, "Toggle");
  if (auto it = selected.find(index); it != selected.end()) {
    // Takes off what the earlier click added, through the same rounding. Prices of 101 and 50 add
    // 60 and 30 for a total of 90; clicking the first again leaves 30.
    salePrice -= SalePrice(it->second);
    selected.erase(it);
    if (toggle) toggle->SetIsOnWithoutNotify(false);
    ShowChild(item, "Toggle/Selected", false);
  } else {
    salePrice += SalePrice(w);
    selected[index] = w;
    if (toggle) toggle->SetIsOnWithoutNotify(true);
    ShowChild(item, "Toggle/Selected", true);
  }
  WriteSaleTitle();
}

// Raising and lowering shift the item by equal and opposite amounts, so the calls must come in
// pairs: two raises in a row would leave it twice as high. lastChoosedItem records whether a
// lowering is still due.
void GameSceneGroupDynamicContentWeaponsBagpack::ChooseEffect(engine::Transform* item, bool up) {
  if (!item) return;
  MoveY(item, up ? kChooseLift : -kChooseLift);
  ShowChild(item, "Image", !up);
  ShowChild(item, "Choosed", up);
  lastChoosedItem = up ? item : nullptr;
}

// Sorts a copy, stores it back as the order of the backpack and redraws from there, so the new
// order outlasts this page's own list.
void GameSceneGroupDynamicContentWeaponsBagpack::OrderWeapon() {
  std::vector<Weapon*> list = Props().GetCollected();
  // Higher quality comes first and a lower weaponId breaks ties: (quality 3, id 7), (4, 9), (3, 2)
  // become 9, 2, 7. Weapons equal in both keep their order.
  std::stable_sort(list.begin(), list.end(), [](Weapon* a, Weapon* b) {
    const int qa = QualityOf(a), qb = QualityOf(b);
    if (qa != qb) return qa > qb;
    return a->weaponId < b->weaponId;
  });
  Props().ResetCollected(list);
  ResetUI();
}

// Starts with an empty selection and a price of 0, so nothing carries over from an earlier sale.
void GameSceneGroupDynamicContentWeaponsBagpack::EnterSale() {
  Show(m_BagpackAllScreenButton, true);
  Show(m_BagpackSalePriceImage, true);
  Messages().SendMessage_CloseEquipsButton();
  selected.clear();
  salePrice = 0;
  WriteSaleTitle();
}

void GameSceneGroupDynamicContentWeaponsBagpack::CancelSale() {
  SetText(m_PriceTextText, "0");
  Show(m_BagpackSalePriceImage, false);
  Show(m_BagpackAllScreenButton, false);
  selected.clear();
  salePrice = 0;
  // Marks are cleared on all listed toggles, not just the selected ones, so selected can be
  // emptied beforehand.
  for (engine::GameObject* t : allToggles) {
    if (auto* toggle = t->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(false);
    ShowChild(t->transform(), "Selected", false);
  }
}

void GameSceneGroupDynamicContentWeaponsBagpack::Sell() {
  // Stops a submit with nothing chosen. As the price is set back to 0 at the end, a second press
  // does not sell again either.
  if (salePrice == 0) return;
  // The sale runs on its own copy, so changes to selected cannot disturb the loops below.
  std::map<int, Weapon*> sold = selected;
  const int total = salePrice;
  int paid = 0;
  Show(m_BagpackAllScreenButton, false);
  // Prices are added up before any weapon is released, since SalePrice reads the weapon. One that
  // has left the backpack is not counted, matching the test in SellOne.
  for (auto& [index, w] : sold)
    if (Props().IsInCollected(w)) paid += SalePrice(w);
  if (paid != total) engine::LogError("backpack: the selected weapons fetch ", paid, ", not ", total);
  if (paid) AddGold(paid);
  // The gold is already paid as one sum, hence the 0 for each weapon.
  for (auto& [index, w] : sold) SellOne(w, 0);
  Messages().SendMessage_WarehouseRefalsh(false);
  Messages().SendMessage_UpdateShop(nullptr);
  SetText(m_PriceTextText, "0");
  salePrice = 0;
}

// ---- overload ----

const std::map<WeaponQuality, const char*> GameSceneGroupDynamicContentMainContentDown::overLoadColor = {
    {WeaponQuality::White, "#A5BACA"}, {WeaponQuality::Blue, "#60F1F3"}, {WeaponQuality::Purple, "#D70AD1"},
    {WeaponQuality::Orange, "#F46D0D"}, {WeaponQuality::Red, "#E93E24"}};

void GameSceneGroupDynamicContentMainContentDown::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_DownContentRectTransform, "Content");
  QO_BIND(b, m_ContentItemRectTransform, "Content/Item");
}

void GameSceneGroupDynamicContentMainContentDown::InitUI(UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_DownContentRectTransform, m_ContentItemRectTransform);
}

// Keeps the whole list but lays out at most kRows rows; the full count is needed for the last row,
// which sums up the rest.
void GameSceneGroupDynamicContentMainContentDown::InitLayout(const std::vector<Weapon*>& list) {
  weapons = list;
  UIFormGroupDynamicContent::InitLayout(std::min(static_cast<int>(weapons.size()), kRows));
}

engine::Routine GameSceneGroupDynamicContentMainContentDown::ShowLayout() {
  const int n = static_cast<int>(weapons.size());
  for (int i = 0; i < n && i < kRows && i < static_cast<int>(itemCache.size()); ++i) {
    engine::Transform* row = itemCache[i];
    // The text may sit on the row itself or on a child named Text.
    auto* text = row->gameObject()->GetComponent<engine::Text>();
    if (!text) text = ChildOf<engine::Text>(row, "Text");
    // Once the list has kRows weapons or more, the last row shows a number instead of a name. If
    // kRows were 5, 8 weapons would give four names and then 4, and 5 weapons four names and then
    // 1.
    if (i == kRows - 1 && n > kRows - 1) {
      SetText(text, LocalizationComponent::GS("[WeaponNum]", n - (kRows - 1)));
      Show(row, true);
      break;
    }
    Weapon* w = weapons[i];
    // This also serves as the callback of LoadWeapon, so it looks the config up afresh and tests
    // the text reference before writing. A quality without an entry in the table is written in
    // white.
    auto write = [ref = engine::Ref<engine::Text>(text), w] {
      const WeaponConfig* cfg = ConfigOf(w);
      if (!ref || !cfg) return;
      auto it = overLoadColor.find(cfg->weaponQuality);
      ref->SetText(RuntimeUtilities::Text::Format("<color={0}>{1}</color>", it == overLoadColor.end() ? "#FFFFFF" : it->second,
                                                  WeaponName(w)));
    };
    if (ConfigOf(w))
      write();
    else if (w)
      Manager_Config_Weapon::Instance().LoadWeapon(w->weaponId, write);
    Show(row, true);
  }
  return UIFormGroupDynamicContent::ShowLayout();
}

// Copies the content's height to this object and keeps its width, before the base class handles
// the change.
void GameSceneGroupDynamicContentMainContentDown::ContentSizeChange() {
  auto* self = engine::RectTransform::Of(gameObject());
  auto* content = m_DownContentRectTransform ? engine::RectTransform::Of(m_DownContentRectTransform->gameObject()) : nullptr;
  if (self && content) self->SetSizeDelta({self->sizeDelta().x, content->rect().height});
  UIFormGroupDynamicContent::ContentSizeChange();
}

void GameSceneGroupBaseSupportShopOverLoad::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_OverLoadYesSaleButton, "YesSale");
  QO_BIND(b, m_OverLoadDonotSaleButton, "DonotSale");
  QO_BIND(b, m_MainContentUpText, "MainContent/Up");
  QO_BIND(b, m_OverLoadTextText, "Text");
  QO_BIND(b, m_MainContentDownGameSceneGroupDynamicContentMainContentDown, "MainContent/Down");
}

void GameSceneGroupBaseSupportShopOverLoad::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  RegisterButton(m_OverLoadYesSaleButton, [this] { OnReceive_YesSale(); });
  RegisterButton(m_OverLoadDonotSaleButton, [this] { OnReceive_DontSale(); });
  m_MainContentDownGameSceneGroupDynamicContentMainContentDown->InitUI(tag);
}

// Works out which weapons go if the player agrees. It must run before OnReceive_YesSale, which
// sells the list prepared here; without a payload the previous state stays.
void GameSceneGroupBaseSupportShopOverLoad::InitLayOut(WinData* data) {
  const auto* list = Payload<std::vector<Weapon*>>(data, UIMessageTag::SUPPORT_OVERLOAD, "Weapons");
  if (!list) return;
  weapons = *list;
  wps.clear();
  sold_ = false;
  sum_ = 0;
  const int cap = Capacity();
  SetText(m_MainContentUpText, LocalizationComponent::GS("[OverloadTips]", static_cast<int>(weapons.size()), cap));
  // Best quality first, so the weapons within the capacity are the ones kept. The sort is stable:
  // among equals, those later in the list are sold.
  std::stable_sort(weapons.begin(), weapons.end(), [](Weapon* a, Weapon* b) { return QualityOf(a) > QualityOf(b); });
  // Everything from index cap on is surplus: with 12 weapons and a capacity of 10, those at 10 and
  // 11. The lower bound of 0 keeps a negative capacity from turning into a huge unsigned index.
  for (std::size_t k = static_cast<std::size_t>(std::max(cap, 0)); k < weapons.size(); ++k) {
    wps.push_back(weapons[k]);
    // Each price is rounded down on its own, as in the payment later: two weapons at 101 give 60 +
    // 60 = 120, not 121.
    sum_ += Utility::Math::GetFloorToInt(0.6f * static_cast<float>(weapons[k]->price));
  }
  SetText(m_OverLoadTextText, LocalizationComponent::GS("[OverloadGets]", sum_));
  // Sorted again for display, lowest quality first, so the better ones fall under the summary row
  // when the list is long.
  std::stable_sort(wps.begin(), wps.end(), [](Weapon* a, Weapon* b) { return QualityOf(a) < QualityOf(b); });
  m_MainContentDownGameSceneGroupDynamicContentMainContentDown->InitLayout(wps);
}

void GameSceneGroupBaseSupportShopOverLoad::OnReceive_YesSale() {
  // sold_ lets each prepared list be sold once; InitLayOut clears it. A repeated press skips the
  // sale and goes straight to ReturnGame.
  if (static_cast<int>(weapons.size()) > Capacity() && !sold_) {
    sold_ = true;
    for (Weapon* w : wps) SellOne(w, Utility::Math::GetFloorToInt(0.6f * static_cast<float>(w->price)));
    Messages().SendMessage_WarehouseRefalsh(false);
  }
  ReturnGame();
}

// Closes the popup without selling or leaving. Once the leave sequence runs, the press is ignored.
void GameSceneGroupBaseSupportShopOverLoad::OnReceive_DontSale() {
  if (leave.running()) return;
  gameObject()->SetActive(false);
}

// The running check keeps repeated presses from starting a second leave sequence.
void GameSceneGroupBaseSupportShopOverLoad::ReturnGame() {
  if (leave.running()) return;
  leave = StartCoroutine(StartGame());
}

engine::Routine GameSceneGroupBaseSupportShopOverLoad::StartGame() { co_await frame->LeaveSequence(true); }
