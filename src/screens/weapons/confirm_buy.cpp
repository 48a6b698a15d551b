/*
 * Fills one popup from a CONFIRM_BUY message and carries out the purchase it offers.
 * OnReceive_Confirm checks the message, resets the quantity state and passes the offer to one of
 * three GoBuy methods; these draw it and hang the matching Buy method on the shared buy button.
 * The Buy methods test the balance again at the tap, because the display may be older than the
 * money. currProp and selectNum belong to the prop path: currProp stays null for a weapon or skin,
 * so the quantity code refreshes nothing there. The button handlers keep raw pointers to the
 * offer, which must stay alive while the popup can be confirmed.
 */
#include "screens/weapons/confirm_buy.h"

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/weapon.h"
#include "data/config/flight_config.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/prop_config.h"
#include "data/config/weapon_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/widgets.h"
#include "framework/assets/assets_manager.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "rules/shop_prop_grant.h"
#include "rules/weapon_icons.h"
#include "screens/collection/award_forms_common.h"
#include "screens/weapons/weapon_bag_common.h"

namespace {

using namespace weapon_bag;
using Fmt = RuntimeUtilities::Text;

ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }

// Stands in for a slot index. It is negative, so it cannot collide with a rolled slot, and it
// skips both the range check and the bought mark.
constexpr std::int32_t kFixedSlot = -99;
constexpr std::int32_t kMaxOverLoad = 7;
// Takes the place of the remaining units for a prop without a day limit, so one comparison in
// OnSelectNumChanged serves both kinds; the quantity then stops at 9999 if the balance allows that
// many.
constexpr std::int32_t kNoDayLimit = 9999;

// Switches the button and its press trigger together, so that a hidden button is not left with a
// live trigger. A button without an EventTrigger is just shown or hidden.
void SetTrigger(engine::Button* button, bool on) {
  if (!button) return;
  SetShown(button, on);
  if (auto* trigger = button->gameObject()->GetComponent<engine::EventTrigger>()) trigger->SetEnabled(on);
}

}  // namespace

void ConfirmBuy::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ConfirmPicImage, "Confirm/Pic");
  QO_BIND(b, m_ConfirmNameText, "Confirm/Name");
  QO_BIND(b, m_ConfirmBuyButton, "Confirm/Buy");
  QO_BIND(b, m_ConfirmCancelButton, "Confirm/Cancel");
  QO_BIND(b, m_PicNumText, "Confirm/Pic/Num");
  QO_BIND(b, m_ConfirmW_BorderImage, "Confirm/W_Border");
  QO_BIND(b, m_W_BorderIconBorderImage, "Confirm/W_Border/IconBorder");
  QO_BIND(b, m_W_BorderElementImage, "Confirm/W_Border/Element");
  QO_BIND(b, m_W_BorderImageImage, "Confirm/W_Border/Image");
  QO_BIND(b, m_ConfirmBorderImage, "Confirm/Border");
  QO_BIND(b, m_QuantityMinusButton, "Confirm/Quantity/Minus");
  QO_BIND(b, m_QuantityAddButton, "Confirm/Quantity/Add");
  QO_BIND(b, m_PriceTextText, "Confirm/Price/Text");
  QO_BIND(b, m_CurrentTextText, "Confirm/Current/Text");
  QO_BIND(b, m_HoldTextText, "Confirm/Hold/Text");
  QO_BIND(b, m_TotalTextText, "Confirm/Total/Text");
  QO_BIND(b, m_PriceIconImage, "Confirm/Price/Icon");
  QO_BIND(b, m_HoldIconImage, "Confirm/Hold/Icon");
  QO_BIND(b, m_TotalIconImage, "Confirm/Total/Icon");
}

// The buy button gets no handler here, because what it does depends on the offer; each GoBuy
// method registers its own.
void ConfirmBuy::InitUI() {
  RegisterMessage(UIMessageTag::CONFIRM_BUY, &ConfirmBuy::OnReceive_Confirm);
  RegisterButton(m_ConfirmCancelButton, [this] { gameObject()->SetActive(false); });
  RegisterButton(m_QuantityMinusButton, [this] { SelectNum(selectNum - 1); });
  RegisterButton(m_QuantityAddButton, [this] { SelectNum(selectNum + 1); });
  holdRepeat_.Hook(m_QuantityAddButton, m_QuantityMinusButton, "ConfirmBuy");
}

void ConfirmBuy::ClickTriggerAdd() { holdRepeat_.PressAdd(); }
void ConfirmBuy::UpTriggerAdd() { holdRepeat_.ReleaseAdd(); }
void ConfirmBuy::ClickTriggerMinus() { holdRepeat_.PressMinus(); }
void ConfirmBuy::UpTriggerMinus() { holdRepeat_.ReleaseMinus(); }

// Feeds the repeat steps of a held button through SelectNum, so they meet the same limits as
// single taps. The sign of the step decides which branch of OnSelectNumChanged runs.
engine::Routine ConfirmBuy::SelectNumChange() {
  return holdRepeat_.Run([this](int step) { SelectNum(selectNum + step); });
}

// The direction is taken from the requested value, not the clamped one. At quantity 1 a minus asks
// for 0, the quantity stays 1, and 1 < 0 is false, so the lowering branch runs and hides the minus
// button.
void ConfirmBuy::SelectNum(std::int32_t value) {
  const std::int32_t old = selectNum;
  selectNum = std::max(1, value);
  if (currProp) OnSelectNumChanged(old < value);
}

// A prop with no entry for today counts as zero bought: a limit of 5 with 2 bought leaves 3. The
// result can drop below zero if the saved count exceeds the limit.
std::int32_t ConfirmBuy::RestNum() const {
  if (!currProp) return 0;
  const auto& today = Save().DayLockPropsState();
  const auto it = today.find(currProp->uniqueId);
  return currProp->dayLockNum - (it == today.end() ? 0 : it->second);
}

// Rounds the total down once, not each unit. At an origPrice of 2.5, three units cost floor(7.5) =
// 7, whereas three rounded units would cost 6. A null prop costs 0.
std::int32_t ConfirmBuy::Charge(const OutGamePropConfig* prop, std::int32_t units) {
  return prop ? Utility::Math::GetFloorToInt(prop->origPrice * static_cast<float>(units)) : 0;
}

// Reads currProp without a test, so it may run only while a prop is confirmed; SelectNum checks
// that. Raising has to look at the day limit and the balance, while lowering from an allowed
// quantity can only make the purchase cheaper.
void ConfirmBuy::OnSelectNumChanged(bool add) {
  SetText(m_CurrentTextText, Fmt::Format("{0}", selectNum));
  const std::int32_t balance = Balance(currProp->mt);
  if (add) {
    const std::int32_t rest = currProp->dayLock ? RestNum() : kNoDayLimit;
    const std::int32_t charge = Charge(currProp, selectNum);
    // Looks one unit ahead so the plus button disappears at the last quantity that can be bought.
    // With a price of 10 and a balance of 35, quantity 3 hides it because 4 would cost 40; a rest
    // of 3 hides it too, since 3 < 3 is false.
    const bool canRaise = selectNum < rest && Charge(currProp, selectNum + 1) <= balance;
    if (m_ConfirmBuyButton) m_ConfirmBuyButton->SetInteractable(rest >= selectNum && charge <= balance);
    // These flags were handed to holdRepeat_ at construction. Clearing them ends a held repeat at
    // the limit, without waiting for a release from a button that is about to be hidden.
    if (!canRaise) addClick = numAdd = false;
    SetShown(m_QuantityAddButton, canRaise);
    SetShown(m_QuantityMinusButton, true);
  } else {
    if (selectNum <= 1) {
      minusClick = numMinus = false;
      selectNum = 1;
    }
    SetShown(m_QuantityMinusButton, selectNum > 1);
    // Needs no test: the quantity just left was one unit higher, so going back up to it is
    // possible again.
    SetShown(m_QuantityAddButton, true);
    if (m_ConfirmBuyButton) m_ConfirmBuyButton->SetInteractable(Charge(currProp, selectNum) <= balance);
  }
  const std::int32_t charge = Charge(currProp, selectNum);
  SetText(m_TotalTextText, Fmt::Format("{0}", charge));
  ColorTotal(charge, balance);
}

void ConfirmBuy::ResetUI() {}

// PropIndex, MoneyType and Price are required for every kind of offer, even a skin, which uses
// neither the index nor the price. A rejected message returns before any state changes, so the
// popup keeps what it showed.
void ConfirmBuy::OnReceive_Confirm(WinData* data) {
  const std::int32_t* index = data ? data->GetAs<std::int32_t>("PropIndex") : nullptr;
  const MoneyType* type = data ? data->GetAs<MoneyType>("MoneyType") : nullptr;
  const std::int32_t* price = data ? data->GetAs<std::int32_t>("Price") : nullptr;
  if (!index || !type || !price) {
    engine::LogError("ConfirmBuy: CONFIRM_BUY without \"", !index ? "PropIndex" : !type ? "MoneyType" : "Price", "\"");
    return;
  }
  auto* prop0 = data->GetAs<const OutGamePropConfig*>("Prop");
  const std::int32_t slots = static_cast<std::int32_t>(Save().OutProps().size());
  // Rolled props must lie inside the saved list: with 6 props, indices 0 to 5 pass. The fixed-slot
  // value is exempt because it is no position in that list.
  if (prop0 && *prop0 && *index != kFixedSlot && (*index < 0 || *index >= slots)) {
    engine::LogError("ConfirmBuy: prop ", (*prop0)->uniqueId, " offered at index ", *index, ", outside the shop's ", slots,
                     " rolled props");
    return;
  }
  // The routine of the previous offer has to stop first; otherwise two routines would step the
  // same quantity while a button is held.
  StopCoroutine(hold_);
  holdRepeat_.Clear();
  hold_ = StartCoroutine(SelectNumChange());
  // Both resets matter for weapons and skins as well: a leftover prop would keep the quantity code
  // active, and SetPriceText multiplies by selectNum, so a leftover 3 would triple the displayed
  // total.
  currProp = nullptr;
  selectNum = 1;
  // An earlier prop may have left the button disabled, and the weapon and skin paths do not enable
  // it themselves.
  if (m_ConfirmBuyButton) m_ConfirmBuyButton->SetInteractable(true);
  // Erases the pointer type so one helper serves four keys. The casts below are valid only while
  // each key carries its own type, such as a Weapon* under "Weapon"; a missing key gives null.
  auto pointer = [data](const char* key) -> const void* {
    if (auto* p = data->GetAs<const OutGamePropConfig*>(key)) return *p;
    if (auto* p = data->GetAs<Weapon*>(key)) return *p;
    if (auto* p = data->GetAs<const SkinInfo*>(key)) return *p;
    if (auto* p = data->GetAs<const DriverConfig*>(key)) return *p;
    return nullptr;
  };
  auto* prop = static_cast<const OutGamePropConfig*>(pointer("Prop"));
  auto* weapon = const_cast<Weapon*>(static_cast<const Weapon*>(pointer("Weapon")));
  auto* skin = static_cast<const SkinInfo*>(pointer("Skin"));
  auto* driver = static_cast<const DriverConfig*>(pointer("Driver"));
  // The first non-null pointer wins, in the order prop, weapon, skin. A message should therefore
  // carry one kind of goods; the driver merely accompanies a skin.
  if (prop) GoBuyProp(prop, *index, *price);
  else if (weapon) GoBuyWeapon(weapon, *type, *price);
  else if (skin) GoBuySkin(skin, *type, driver);
}

// The minus button is hidden in both cases, since an offer starts at quantity 1. Closing also
// empties the bundle label, so GoBuyProp must write that label after this call.
void ConfirmBuy::HideSelectNumChangeBtn(bool open) {
  SetTrigger(m_QuantityMinusButton, false);
  SetTrigger(m_QuantityAddButton, open);
  if (!open) SetText(m_PicNumText, "");
}

void ConfirmBuy::SetIcon(MoneyType type) {
  for (engine::Image* icon : {m_PriceIconImage, m_HoldIconImage, m_TotalIconImage})
    ManagerProps::SetMoneyChange(type, icon, false);
}

// Uses the whole-number price of the message. That suits weapons and skins; GoBuyProp overwrites
// the price and total because a prop's origPrice can have a fraction.
void ConfirmBuy::SetPriceText(MoneyType type, std::int32_t price) {
  SetText(m_PriceTextText, Fmt::Format("{0}", price));
  SetText(m_CurrentTextText, Fmt::Format("{0}", selectNum));
  if (type == MoneyType::Mao) SetText(m_HoldTextText, Fmt::Format("{0}", Save().CatFood()));
  else if (type == MoneyType::Ages) SetText(m_HoldTextText, Fmt::Format("{0}", Save().AgesGold()));
  SetText(m_TotalTextText, Fmt::Format("{0}", price * selectNum));
}

void ConfirmBuy::ShowBorder(bool isWeapon, const WeaponConfig* cfg) {
  SetShown(m_ConfirmW_BorderImage, isWeapon);
  SetShown(m_ConfirmBorderImage, !isWeapon);
  if (!isWeapon || !cfg) return;
  ManagerProps::SetSupportEquipsImage(cfg->weaponQuality, m_ConfirmW_BorderImage);
  Manager_UIHelper::Instance().CheckWeaponElement(cfg, m_W_BorderElementImage, nullptr);
  ManagerProps::SetShopWeaponIconImage(cfg->weaponType, m_W_BorderImageImage);
  ManagerProps::SetSupportEquipIcon(cfg->weaponQuality, m_W_BorderIconBorderImage);
}

// A total equal to the balance still counts as affordable, matching the purchase tests, which
// refuse only when the balance is smaller than the cost.
void ConfirmBuy::ColorTotal(std::int32_t total, std::int32_t balance) {
  SetColor(m_TotalTextText, total <= balance ? kYellow : Manager_UIHelper::Instance().deepRed);
}

void ConfirmBuy::GoBuyProp(const OutGamePropConfig* prop, std::int32_t index, std::int32_t price) {
  currProp = prop;
  const std::int32_t balance = Balance(prop->mt);
  if (index == kFixedSlot) {
    HideSelectNumChangeBtn(true);
    // The quantity is 1 here, so this asks whether two units can be paid for and otherwise hides
    // the plus button from the start.
    SetShown(m_QuantityAddButton, Charge(prop, selectNum + 1) <= balance);
  } else {
    HideSelectNumChangeBtn(false);
  }
  SetText(m_PicNumText, prop->num > 1 ? Fmt::Format("x{0}", prop->num) : std::string());
  SetIcon(prop->mt);
  SetPriceText(prop->mt, price);
  // The unit price as the shelf shows it, and the total as the purchase charges it.
  SetText(m_PriceTextText, Fmt::Format("{0}", prop->origPrice));
  SetText(m_TotalTextText, Fmt::Format("{0}", Charge(prop, selectNum)));
  ColorTotal(Charge(prop, selectNum), balance);
  ShowBorder(false, nullptr);
  SetText(m_ConfirmNameText, Fmt::Format("{0}", LocalizationComponent::GS(prop->nickName)));
  award_forms::SetPicture(prop->sp.key, m_ConfirmPicImage);
  // With this effect the prop is drawn but cannot be bought once the saved count is above 7: at 7
  // it is still sold, at 8 it is not.
  if (prop->effect == OG_Prop_Effect::OverLoadNumAdd && Save().OverLoadPropNum() > kMaxOverLoad) {
    OfferNoPurchase();
    return;
  }
  // Stops an effect the grant code does not handle before any money is taken for it.
  if (!shop_props::Grants(prop->effect)) {
    engine::LogError("ConfirmBuy: prop ", prop->uniqueId, " grants nothing and is not sold");
    OfferNoPurchase();
    return;
  }
  if (m_ConfirmBuyButton) m_ConfirmBuyButton->SetInteractable(Charge(prop, 1) <= balance);
  // The prop and index are fixed in the handler, but the quantity is read from selectNum at the
  // tap, so later changes count.
  RegisterButton(m_ConfirmBuyButton, [this, prop, index] { BuyProp(prop, index); });
}

// The empty handler replaces that of an earlier offer. Disabling the button alone would leave the
// old purchase attached to it.
void ConfirmBuy::OfferNoPurchase() {
  SetShown(m_QuantityAddButton, false);
  SetShown(m_QuantityMinusButton, false);
  if (m_ConfirmBuyButton) m_ConfirmBuyButton->SetInteractable(false);
  RegisterButton(m_ConfirmBuyButton, [] {});
}

void ConfirmBuy::BuyProp(const OutGamePropConfig* prop, std::int32_t index) {
  if (selectNum <= 0) return;
  PlayerDataHelper& save = Save();
  auto refuse = [this](auto&&... why) {
    engine::LogError("ConfirmBuy: ", why...);
    gameObject()->SetActive(false);
  };
  if (index != kFixedSlot) {
    // PropState runs parallel to the rolled slots, by index. A missing or already set mark refuses
    // the sale before payment, which also stops a second tap from buying the same slot twice.
    if (index < 0 || index >= static_cast<std::int32_t>(save.PropState().size()))
      return refuse("prop ", prop->uniqueId, " at index ", index, " has no bought mark");
    if (save.PropState()[static_cast<std::size_t>(index)])
      return refuse("the shop's prop at index ", index, " is already bought");
  }
  // Repeats the day-limit test at the moment of purchase. With a limit of 5 and 3 units bought, a
  // quantity of 3 is refused because 2 are left.
  if (prop->dayLock && selectNum > RestNum())
    return refuse("prop ", prop->uniqueId, " has ", RestNum(), " units left today, not ", selectNum);
  gameObject()->SetActive(false);
  const std::int32_t cost = Charge(prop, selectNum);
  // A negative cost would pass the balance comparison, so it is refused separately. The popup is
  // already hidden by now, so this exit closes it without a purchase.
  if (cost < 0 || Balance(prop->mt) < cost) return;
  Pay(prop->mt, cost);
  // The mark, the goods and the day count are all written before the shop is told to refresh and
  // before SaveData, so both work from the finished purchase.
  if (index != kFixedSlot) save.PropState()[static_cast<std::size_t>(index)] = true;
  shop_props::Grant(*prop, selectNum);
  if (prop->dayLock) save.DayLockPropsState()[prop->uniqueId] += selectNum;
  Messages().SendMessage_RefreshShopAfterConfirmBuy();
  // Copied because the award tip's callback may run later, when another CONFIRM_BUY could have
  // reset selectNum to 1.
  const std::int32_t units = selectNum;
  award_forms::OpenAwardTip([prop, units] { ManagerUIMessages::Instance().SendMessage_ShopBuyAwardTip(prop, false, units); });
  Messages().SendMessage_InitMyInfo();
  auto& prefs = engine::Prefs::Store();
  prefs.SetInt("AutoRefreshTime", save.OutAutoRefreshTime());
  prefs.Save();
  save.SaveData();
}

void ConfirmBuy::GoBuyWeapon(Weapon* weapon, MoneyType type, std::int32_t price) {
  HideSelectNumChangeBtn(false);
  SetIcon(type);
  SetPriceText(type, price);
  const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(weapon->weaponId);
  // Name, picture, frame and slot all come from the config, so the popup closes rather than offer
  // a weapon it cannot describe.
  if (!cfg) {
    engine::LogError("ConfirmBuy: CONFIRM_BUY of weapon ", weapon->weaponId, ", which has no loaded config");
    gameObject()->SetActive(false);
    return;
  }
  ColorTotal(price, Balance(type));
  SetPicture(m_ConfirmPicImage, cfg);
  SetText(m_ConfirmNameText, Fmt::Format("{0}", NameOf(cfg)));
  ShowBorder(true, cfg);
  if (auto* frame = m_ConfirmW_BorderImage->gameObject()->GetComponent<engine::Button>())
    RegisterButton(frame, [weapon] { OpenShopDetail(weapon); });
  RegisterButton(m_ConfirmBuyButton, [this, weapon, cfg, type, price] { BuyWeapon(weapon, cfg, type, price); });
}

// Unlike a prop, a weapon that cannot be paid for leaves the popup open, because the balance test
// comes before hiding.
void ConfirmBuy::BuyWeapon(Weapon* weapon, const WeaponConfig* cfg, MoneyType type, std::int32_t price) {
  auto& goods = Save().WarSupplyWeapons();
  // Offers are keyed by config id, not by shop position. A missing entry means unsold, so only an
  // entry that is present and true blocks the sale.
  if (auto it = goods.find(cfg->uniqueId); it != goods.end() && it->second) {
    engine::LogError("ConfirmBuy: war-supply offer ", cfg->uniqueId, " is already sold");
    gameObject()->SetActive(false);
    return;
  }
  if (price < 0 || Balance(type) < price) return;
  Pay(type, price);
  gameObject()->SetActive(false);
  Messages().SendMessage_InitMyInfo();
  goods[cfg->uniqueId] = true;
  Manager_UIHelper& helper = Manager_UIHelper::Instance();
  helper.CheckOneNewYearMission(NYMissionType::BuyNYProp, 1);
  ManagerProps::Instance().CollectOneWeapon(weapon);
  helper.CheckGainWeaponMission(weapon);
  const PlayerWeaponSlots slots = Slots();
  const bool two = TwoWingman();
  bool isSecondWingman = false;
  Weapon* target = EquippedOfType(cfg->weaponType);
  // With the first wingman slot filled and the second free, the purchase goes to the second. The
  // condition makes target null here, so the code runs on to the equip step instead of the notice
  // for an occupied slot.
  if (cfg->weaponType == WeaponType::Wingman && two && slots.wingman && !slots.secWingman) {
    isSecondWingman = true;
    target = slots.secWingman;
  }
  Messages().SendMessage_WarSupplyRefreshAfterBuy();
  Save().SaveData();
  // While TwoWingman() holds, a SecondWeapon is not equipped, just as Details::Equip refuses it.
  // It is paid for and collected, and the warehouse is refreshed without a war-supply notice.
  if (cfg->weaponType == WeaponType::SecondWeapon && two) {
    Messages().SendMessage_WarehouseRefalsh(false);
    return;
  }
  // An occupied slot is left alone: the weapon is collected but not equipped, and the false flag
  // tells the war-supply screen so.
  if (target) {
    Messages().SendMessage_WarSupply(cfg, false, price, weapon);
    return;
  }
  // A free slot is filled at once. isSecondWingman has to reach the equip call, the message and
  // the grade alike, or they would describe different slots.
  ManagerFlights::Instance().EquipOneWeapon(weapon, true, false, isSecondWingman);
  Messages().SendMessage_WeaponEquip(weapon, true, isSecondWingman, false);
  Messages().SendMessage_WarSupply(cfg, true, price, weapon);
  helper.SetWeaponGrade(cfg->weaponType, weapon->grade, isSecondWingman);
}

void ConfirmBuy::GoBuySkin(const SkinInfo* skin, MoneyType mt, const DriverConfig* driver) {
  HideSelectNumChangeBtn(false);
  SetIcon(mt);
  // The price comes from the skin, as in BuySkin, and not from the message, so the amount shown is
  // the amount charged.
  SetPriceText(mt, skin->price);
  ColorTotal(skin->price, Balance(mt));
  weapon_icons::ShowSprite(m_ConfirmPicImage, skin->sp.key);
  SetText(m_ConfirmNameText, Fmt::Format("{0}", LocalizationComponent::GS(skin->name)));
  ShowBorder(false, nullptr);
  RegisterButton(m_ConfirmBuyButton, [this, skin, driver] { BuySkin(skin, driver); });
}

void ConfirmBuy::BuySkin(const SkinInfo* skin, const DriverConfig* driver) {
  // Owned skins are stored under the pilot's id, so without a pilot the purchase could not be
  // recorded. It is refused before payment.
  if (!driver) {
    engine::LogError("ConfirmBuy: skin ", skin->uniqueId, " offered without its pilot");
    gameObject()->SetActive(false);
    return;
  }
  // The currency is chosen by the skin's own flag. The MoneyType sent by the opener must agree
  // with it, because the icons and the balance on the popup follow the message.
  const MoneyType mt = skin->catFoodBuy ? MoneyType::Mao : MoneyType::Ages;
  if (skin->price < 0 || Balance(mt) < skin->price) return;
  Pay(mt, skin->price);
  gameObject()->SetActive(false);
  Messages().SendMessage_InitMyInfo();
  // The lookup creates an empty list for a pilot's first skin, and the search keeps an id from
  // being listed twice. The bought skin also becomes the current one straight away.
  auto& owned = Save().AllSkins()[driver->uniqueId];
  if (std::find(owned.begin(), owned.end(), skin->uniqueId) == owned.end()) owned.push_back(skin->uniqueId);
  Save().CurrSkin()[driver->uniqueId] = skin->uniqueId;
  Manager_UIHelper::Instance().CheckOneStandings(driver, StandingsType::CollectSkinNum, 1, 0);
  Save().SaveData();
  const std::string key(GameConstData::ASSET_SKIN_EFFECT);
  // AfterBuySkin goes out at once when the effect is in memory, otherwise when its load completes.
  // That callback captures the driver and key but not this popup, which may be gone by then.
  if (AssetsManager::Instance().CheckLoaded(key)) {
    Messages().SendMessage_AfterBuySkin(driver);
    return;
  }
  // The driver room shows the bought skin whether or not its effect arrives.
  AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key).Completed([driver, key](const engine::AssetHandle& h) {
    if (!h.succeeded()) engine::LogError("ConfirmBuy: the skin effect '", key, "' did not load; the skin is shown without it");
    ManagerUIMessages::Instance().SendMessage_AfterBuySkin(driver);
  });
}
