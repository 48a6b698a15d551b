// The goods panel of a shop stop: three rolled goods, buying, the detail window, the reroll
// with its growing price and the pity counter.
#include <cmath>
#include <string>

#include "battle/flow/manager_map_helper.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/weapon.h"
#include "battle/world/game_data.h"
#include "data/config/manager_config_prop.h"
#include "data/config/prop_config.h"
#include "data/config/skill_config.h"
#include "data/config/weapon_config.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/core/runtime_utilities.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/widgets.h"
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
// The lift in position units for a chosen item. ChoosedEffect moves the item by this much and its
// Button child by the opposite amount, so the price button stays where it was while the rest
// rises.
constexpr float kChooseLift = 40.0f;

// Initialising this constant runs the registrations during static initialisation, so both event
// names are known before a clip can fire them. The value itself carries nothing.
const bool kAnimEventsRegistered = [] {
  engine::AnimationEvents::Register<GameSceneGroupBaseSupportShopShops>("AnimEvent", &GameSceneGroupBaseSupportShopShops::AnimEvent);
  engine::AnimationEvents::Register<GameSceneGroupBaseSupportShopShops>("OpenAnim", &GameSceneGroupBaseSupportShopShops::OpenAnim);
  return true;
}();
}  // namespace

void GameSceneGroupBaseSupportShopShops::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ShopsItem1RectTransform, "Item1");
  QO_BIND(b, m_ShopsItem2RectTransform, "Item2");
  QO_BIND(b, m_ShopsItem3RectTransform, "Item3");
  QO_BIND(b, m_ShopsReflashBtnButton, "ReflashBtn");
  QO_BIND(b, m_ReflashBtnTextText, "ReflashBtn/Text");
  QO_BIND(b, m_ShopsReturnBagBtnButton, "ReturnBagBtn");
  QO_BIND(b, m_GoldImageGoldTextText, "GoldImage/GoldText");
  QO_BIND(b, m_ShopsMinimumTextText, "MinimumText");
}

// Slots count from 1. Another index gives null, on which SetItem and SetProp return without
// drawing.
engine::Transform* GameSceneGroupBaseSupportShopShops::Item(int i) const {
  switch (i) {
    case 1: return m_ShopsItem1RectTransform;
    case 2: return m_ShopsItem2RectTransform;
    case 3: return m_ShopsItem3RectTransform;
    default: return nullptr;
  }
}

void GameSceneGroupBaseSupportShopShops::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  myAnim = gameObject()->GetComponent<engine::Animator>();
  RegisterButton(m_ShopsReturnBagBtnButton, [this] {
    Messages().SendMessage_SupportReturnBag();
    gameObject()->SetActive(false);
  });
  RegisterButton(m_ShopsReflashBtnButton, [this] { Reflash(); });
}

// The base steps up by 15 for every five waves and by 70 for every boss passed; k, the rerolls
// already made, multiplies it by 1.1 each time. After a boss the wave counts as five higher.
// Example: one boss, wave 7 gives (12 / 5) * 15 + 140 - 75 = 95, then 104 for k = 1 and 114 for k
// = 2, fractions dropped. With no boss and a wave below 5 the base is -5, which the last line
// turns into a free reroll.
int GameSceneGroupBaseSupportShopShops::RefreshPrice(int passedBoss, int wave, int k) {
  const int base = ((passedBoss != 0 ? wave + 5 : wave) / 5) * 15 + (passedBoss + 1) * 70 - 75;
  const float rate = std::pow(1.1f, static_cast<float>(k));
  const int price = static_cast<int>(rate * static_cast<float>(base));
  return price < 0 ? 0 : price;
}

void GameSceneGroupBaseSupportShopShops::DrawRefresh() {
  SetText(m_ReflashBtnTextText, std::to_string(refleshShopPrice));
  SetColor(m_ReflashBtnTextText, PriceColor(refleshShopPrice));
  // The running() test matters because a purchase or OnUpdateShop may redraw while a reroll still
  // waits for its goods; gold alone must not enable the button then.
  SetInteractable(m_ShopsReflashBtnButton, Gold() >= refleshShopPrice && !refleshShop.running());
  SetText(m_GoldImageGoldTextText, std::to_string(Gold()));
}

void GameSceneGroupBaseSupportShopShops::WriteMinimumTip() {
  SetText(m_ShopsMinimumTextText,
          Data().shopReflash ? LocalizationComponent::GS("[FrashTips]", Data().shopMinimumTimes) : std::string());
}

void GameSceneGroupBaseSupportShopShops::ResetUI() {
  UIFormGroupBase::ResetUI();
  refleshShopTimes = 0;
  // The price starts again at k = 0, so growth from earlier rerolls doesn't carry over a reset. It
  // is computed before DrawRefresh, which shows and tests the stored price.
  refleshShopPrice = RefreshPrice(ManagerMapHelper::GetPassedBoss(), ManagerMapHelper::GetWaveIdx(), 0);
  DrawRefresh();
  GameData& data = Data();
  if (data.shopReflash) {
    // A reset gives two rerolls back to the pity counter, capped at 5, and a counter of 0 starts
    // at 5. So 2 becomes 4, while 4 becomes 6 and is cut to 5.
    data.shopMinimumTimes = data.shopMinimumTimes == 0 ? 5 : data.shopMinimumTimes + 2;
    if (data.shopMinimumTimes > 5) data.shopMinimumTimes = 5;
  }
  WriteMinimumTip();
}

// Puts an item into the state in which it can't be bought: mark shown, button off with an empty
// handler, dashes in gray for the price.
void GameSceneGroupBaseSupportShopShops::SoldOut(engine::Transform* item) {
  ShowChild(item, "SoldOut", true);
  auto* button = ChildOf<engine::Button>(item, "Button");
  SetInteractable(button, false);
  RegisterButton(button, [] {});
  if (auto* text = ChildOf<engine::Text>(item, "Button/Text")) {
    text->SetText("----");
    text->SetColor(kGray);
  }
  // Zero is the mark for a sold item: OnUpdateShop skips such entries, so a gold change neither
  // re-enables the button nor recolours the dashes.
  priceRecord[item] = 0;
}

// Lays out the current goods over the three items. Three or more weapons fill all three items and
// the rest are ignored; fewer leave the third item to the prop. With one weapon, item 1 shows it,
// item 2 is shown sold out and item 3 holds the prop.
void GameSceneGroupBaseSupportShopShops::OnRecive_ShopUpdate() {
  ShopGoods& goods = Props().ShopWeapons();
  const int n = static_cast<int>(goods.size());
  if (n != 2 && n != 3) engine::LogError("商品未有3个！");
  // Both maps describe the previous roll. SetProp writes no type, so without the clear a third
  // item that changes from weapon to prop would keep its old weapon type.
  types.clear();
  priceRecord.clear();
  // Lower the chosen item before redrawing. The lift is a relative move, so forgetting the choice
  // here would leave the item 40 units too high.
  if (lastChoosedItem) ChoosedEffect(lastChoosedItem, false);
  int slot = 1;
  const int weaponSlots = n >= 3 ? 3 : 2;
  for (auto& [weapon, price] : goods) {
    if (slot > weaponSlots) break;
    SetItem(Item(slot++), weapon, price);
  }
  // Items the roll left without a weapon sell nothing.
  for (; slot <= weaponSlots; ++slot) {
    engine::LogError("support stop: goods item ", slot, " has no weapon; shown sold out");
    SoldOut(Item(slot));
  }
  if (weaponSlots == 3) return;
  // A reference to the manager's own pointer: the fallback to the first entry of ShopProps is
  // stored there, not just used for this drawing.
  const PropConfig*& prop = Props().ShopProp();
  engine::LogDebug("道具: ", prop != nullptr);
  if (!prop && !Props().ShopProps().empty()) prop = Props().ShopProps().front();
  // The prop's price grows by its rate times 100 per boss passed. A rate of 0.5 after two bosses
  // gives 0.5 * 300 = 150. Without a prop the price is 0 and SetProp shows the item sold out.
  const float price = prop ? prop->pricerate * static_cast<float>(Data().passedBoss * 100 + 100) : 0.0f;
  SetProp(Item(3), prop, static_cast<int>(price));
}

void GameSceneGroupBaseSupportShopShops::SetItem(engine::Transform* item, Weapon* weapon, int price) {
  if (!item) return;
  // Recorded before the config check; for a weapon without a config, SoldOut then overwrites it
  // with 0.
  priceRecord[item] = price;
  const WeaponConfig* cfg = ConfigOf(weapon);
  if (!cfg) {
    engine::LogDebug("装备配置空");
    SoldOut(item);
    return;
  }
  types[item] = cfg->weaponType;
  GameData& data = Data();
  // An orange weapon on offer ends the pity run, whether it came by chance or by the guarantee:
  // the flag set by Reflash is cleared and the countdown returns to 5.
  if (cfg->weaponQuality == WeaponQuality::Orange && data.shopReflash) {
    Props().minimum = false;
    data.shopMinimumTimes = 5;
    WriteMinimumTip();
  }
  Manager_UIHelper& helper = Manager_UIHelper::Instance();
  ShowChild(item, "IconBorder", false);
  helper.CheckWeaponElement(cfg, ChildOf<engine::Image>(item, "Element"), weapon);
  ShowChild(item, "SoldOut", false);
  ManagerProps::SetShopWeaponImage(cfg->weaponQuality, ChildOf<engine::Image>(item, "Image"));
  ManagerProps::SetShopWeaponChoosedImage(cfg->weaponQuality, ChildOf<engine::Image>(item, "Choose"));
  ShowChild(item, "Image", true);
  ShowChild(item, "Choose", false);
  // Just a mark for a pilot whose second weapon slot is taken by a wingman. The buy button below
  // depends on gold alone.
  ShowChild(item, "CantUse", PilotEffect1() && cfg->weaponType == WeaponType::SecondWeapon);
  ManagerProps::SetSupportEquipsImage(cfg->weaponQuality, ChildOf<engine::Image>(item, "EquipBar"));
  ManagerProps::SetSupportEquipsChoosedImage(cfg->weaponQuality, ChildOf<engine::Image>(item, "EquipChooseBar"));
  ShowChild(item, "EquipBar", true);
  ShowChild(item, "EquipChooseBar", false);
  helper.CanEquipWeaponTip(item, cfg->weaponType);
  ShowChild(item, "Icon", true);
  ManagerProps::SetShopWeaponIconImage(cfg->weaponType, ChildOf<engine::Image>(item, "Icon"));
  if (auto* text = ChildOf<engine::Text>(item, "Text")) {
    text->SetText(WeaponName(weapon));
    text->SetColor(QualityColor(cfg->weaponQuality));
  }
  ShowChild(item, "root", true);
  weapon_icons::ShowSprite(ChildOf<engine::Image>(item, "root"), cfg->obj.key);
  auto* button = ChildOf<engine::Button>(item, "Button");
  SetInteractable(button, Gold() >= price);
  if (auto* text = ChildOf<engine::Text>(item, "Button/Text")) {
    text->SetText(std::to_string(price));
    text->SetColor(PriceColor(price));
  }
  RegisterButton(button, [this, item, weapon] { BuyWeapon(item, weapon); });
  // The previous choice is lowered before this one is raised. Clicking the same item twice
  // therefore lowers and raises it, and the lift doesn't add up.
  RegisterButton(ChildOf<engine::Button>(item, "EquipBar"), [this, item, weapon] {
    if (lastChoosedItem) ChoosedEffect(lastChoosedItem, false);
    ChoosedEffect(item, true);
    OpenWindow(UIFormTag::UIForm_WeaponDetail, UIFormShowMode::StackHideLast, UpLayer(), [weapon] {
      Messages().SendMessage_WeaponDetail(weapon, false, false, 530, true, -270, false);
      Messages().SendMessage_WeaponChoosed(weapon);
    });
  });
}

void GameSceneGroupBaseSupportShopShops::SetProp(engine::Transform* item, const PropConfig* prop, int price) {
  if (!item) return;
  if (!prop) {
    engine::LogDebug("空道具");
    engine::LogError("support stop: the prop item has no prop; shown sold out");
    // The third item may have shown a weapon in an earlier roll, so its leftover parts and its
    // name are cleared before it is marked sold out.
    for (const char* c : {"Icon", "IconBorder", "Choose", "Element", "CantUse", "up"}) ShowChild(item, c, false);
    ShowChild(item, "root", false);
    SetText(ChildOf<engine::Text>(item, "Text"), "");
    SoldOut(item);
    return;
  }
  priceRecord[item] = price;
  ManagerProps::SetSupportShopProp(false, ChildOf<engine::Image>(item, "EquipBar"));
  ManagerProps::SetSupportShopProp(true, ChildOf<engine::Image>(item, "EquipChooseBar"));
  ShowChild(item, "EquipBar", true);
  ShowChild(item, "EquipChooseBar", false);
  for (const char* c : {"Icon", "IconBorder", "Choose", "Element", "CantUse", "up", "SoldOut"}) ShowChild(item, c, false);
  ManagerProps::SetShopWeaponImage(WeaponQuality::White, ChildOf<engine::Image>(item, "Image"));
  ManagerProps::SetShopWeaponChoosedImage(WeaponQuality::White, ChildOf<engine::Image>(item, "Choose"));
  ShowChild(item, "Image", true);
  if (auto* text = ChildOf<engine::Text>(item, "Text")) {
    text->SetText(LocalizationComponent::GS(prop->nickName));
    text->SetColor(engine::Color(0, 1, 0, 1));
  }
  ShowChild(item, "root", true);
  weapon_icons::ShowSprite(ChildOf<engine::Image>(item, "root"), prop->sprite.key);
  auto* button = ChildOf<engine::Button>(item, "Button");
  SetInteractable(button, Gold() >= price);
  if (auto* text = ChildOf<engine::Text>(item, "Button/Text")) {
    text->SetText(std::to_string(price));
    text->SetColor(PriceColor(price));
  }
  RegisterButton(button, [this, item, prop] { BuyProp(item, prop); });
  RegisterButton(ChildOf<engine::Button>(item, "EquipBar"), [this, item, prop] {
    if (lastChoosedItem) ChoosedEffect(lastChoosedItem, false);
    ChoosedEffect(item, true);
    OpenWindow(UIFormTag::UIForm_PropDetail, UIFormShowMode::Tip, UpLayer(),
               [prop] { Messages().SendMessage_PropDetail(prop, nullptr, 270, 500); });
  });
}

// Repaints the items after a purchase has lowered the gold. Callers must show the SoldOut child of
// the bought item first, since that child decides between gray and the price colour.
void GameSceneGroupBaseSupportShopShops::AfterSale(engine::Transform* bought) {
  for (auto& [item, price] : priceRecord) {
    auto* button = ChildOf<engine::Button>(item, "Button");
    // Only buttons that are still on are tested again. Gold has just fallen, so one that was off
    // has no reason to come back, and sold items stay off.
    if (button && button->interactable()) button->SetInteractable(Gold() >= price);
    if (auto* text = ChildOf<engine::Text>(item, "Button/Text"))
      text->SetColor(Shown(Sub(item, "SoldOut")) ? kGray : PriceColor(price));
  }
  SetInteractable(ChildOf<engine::Button>(bought, "Button"), false);
  RegisterButton(ChildOf<engine::Button>(bought, "Button"), [] {});
  // Zeroed after the loop; the item is already a key there, and from now on OnUpdateShop passes it
  // over.
  priceRecord[bought] = 0;
}

// Each condition is checked again at the click, since the handler was registered when the goods
// were drawn and gold or goods may have changed since. No gold is taken until all checks have
// passed.
void GameSceneGroupBaseSupportShopShops::BuyWeapon(engine::Transform* item, Weapon* weapon) {
  auto found = priceRecord.find(item);
  const int price = found == priceRecord.end() ? 0 : found->second;
  if (found == priceRecord.end() || Shown(Sub(item, "SoldOut"))) return;
  // The goods still hold the weapon: a released one was rolled away and sells nothing.
  if (!Props().ShopWeapons().count(weapon)) {
    engine::LogError("support stop: goods weapon no longer on sale");
    SoldOut(item);
    return;
  }
  if (Gold() < price) return;
  AddGold(-price);
  Props().CollectOneWeaponInGame(weapon);
  Manager_UIHelper::Instance().CheckWeaponIll(weapon->weaponId);
  DrawRefresh();
  ShowChild(item, "SoldOut", true);
  if (auto* text = ChildOf<engine::Text>(item, "Button/Text")) {
    text->SetText("----");
    text->SetColor(kGray);
  }
  Manager_UIHelper::Instance().CheckGainWeaponMission(weapon);
  AfterSale(item);
  Messages().SendMessage_WarehouseRefalsh(false);
}

void GameSceneGroupBaseSupportShopShops::BuyProp(engine::Transform* item, const PropConfig* prop) {
  auto found = priceRecord.find(item);
  if (found == priceRecord.end() || !prop) return;
  const int price = found->second;
  if (Shown(Sub(item, "SoldOut")) || Gold() < price) return;
  AddGold(-price);
  DrawRefresh();
  if (auto* text = ChildOf<engine::Text>(item, "Button/Text")) text->SetText("----");
  // The config is looked up by id, and one skill entity is created for the player from each
  // non-null skill in it.
  if (const PropConfig* cfg = Manager_Config_Prop::Instance().GetProp(prop->uniqueId)) {
    for (const SkillStateBase* skill : cfg->skills)
      if (skill) Manager_SkillCreator::Instance().CreateSkillEntity(skill->uniqueId, Player(), false, false, true, 0);
  }
  // Must precede AfterSale, which reads this child to gray the dashes; unlike BuyWeapon, no colour
  // is set in this method.
  ShowChild(item, "SoldOut", true);
  AfterSale(item);
}

void GameSceneGroupBaseSupportShopShops::OnUpdateShop() {
  DrawRefresh();
  for (auto& [item, price] : priceRecord) {
    if (price == 0) continue;
    SetInteractable(ChildOf<engine::Button>(item, "Button"), Gold() >= price);
    SetColor(ChildOf<engine::Text>(item, "Button/Text"), PriceColor(price));
  }
}

// Redraws the equip tip on items of the weapon type named in the payload. A prop has no entry in
// types and is left alone. With a missing or mistyped value, Payload logs the error and nothing
// changes.
void GameSceneGroupBaseSupportShopShops::OnReceive_RefreshShops(WinData* data) {
  const WeaponType* type = Payload<WeaponType>(data, UIMessageTag::SUPPORT_SHOP_REFRESH, "Type");
  if (!type) return;
  for (auto& [item, t] : types)
    if (t == *type) Manager_UIHelper::Instance().CanEquipWeaponTip(item, t);
}

void GameSceneGroupBaseSupportShopShops::OnReceive_ShopChoosed() {
  if (lastChoosedItem) ChoosedEffect(lastChoosedItem, false);
}

// Raises or lowers an item and swaps its plain images for the chosen ones. The moves are relative,
// so calls must alternate between up and down for one item; lastChoosedItem remembers which one is
// up, at most one at a time.
void GameSceneGroupBaseSupportShopShops::ChoosedEffect(engine::Transform* item, bool up) {
  if (!item) return;
  const float dy = up ? kChooseLift : -kChooseLift;
  MoveY(item, dy);
  MoveY(Sub(item, "Button"), -dy);
  ShowChild(item, "Choose", up);
  ShowChild(item, "EquipChooseBar", up);
  ShowChild(item, "Image", !up);
  ShowChild(item, "EquipBar", !up);
  lastChoosedItem = up ? item : nullptr;
}

void GameSceneGroupBaseSupportShopShops::Reflash() {
  if (Gold() < refleshShopPrice) return;
  refleshShop.Stop();
  GameData& data = Data();
  if (data.shopReflash) {
    // Counts down to a guaranteed roll. From 5, the fifth reroll reaches 0, sets the flag and
    // restarts the count. This has to happen before the routine starts, because the routine makes
    // the roll.
    data.shopMinimumTimes -= 1;
    if (data.shopMinimumTimes <= 0) {
      Props().minimum = true;
      data.shopMinimumTimes = 5;
    }
    WriteMinimumTip();
  }
  refleshShop = CoroutineExtension::Start(ReflashShop());
}

engine::Routine GameSceneGroupBaseSupportShopShops::ReflashShop() {
  engine::Ref<GameSceneGroupBaseSupportShopShops> self(this);
  // Pays the price shown on the button. It has to come before the count and the price are
  // advanced, otherwise the player would be charged for the next reroll.
  AddGold(-refleshShopPrice);
  SetInteractable(m_ShopsReflashBtnButton, false);
  ++refleshShopTimes;
  engine::LogDebug("support stop: reroll ", refleshShopTimes);
  refleshShopPrice = RefreshPrice(ManagerMapHelper::GetPassedBoss(), ManagerMapHelper::GetWaveIdx(), refleshShopTimes);
  SetText(m_GoldImageGoldTextText, std::to_string(Gold()));
  SetText(m_ReflashBtnTextText, std::to_string(refleshShopPrice));
  SetColor(m_ReflashBtnTextText, PriceColor(refleshShopPrice));
  const bool withProp = Props().RandomForShop();
  const double deadline = engine::Time::realtimeSinceStartup() + kRerollTimeout;
  // What counts as complete depends on the roll: with a prop, two weapons and the prop; without
  // one, three weapons.
  auto arrived = [withProp] {
    ManagerProps& props = ManagerProps::Instance();
    return withProp ? props.ShopWeapons().size() >= 2 && props.ShopProp() != nullptr : props.ShopWeapons().size() >= 3;
  };
  // The lambda may capture locals by reference because they live in the coroutine's frame, which
  // survives the suspension. The deadline ends the wait even if some goods never arrive.
  co_await engine::Wait::Until([&] { return arrived() || engine::Time::realtimeSinceStartup() >= deadline; });
  // The panel may be gone after the wait, so this test comes before any member is touched.
  if (!self) co_return;
  if (!arrived()) engine::LogError("support stop: the reroll's goods did not all arrive in 5 s; laying out what came");
  OnRecive_ShopUpdate();
  // Set directly and not through DrawRefresh, which also requires that no reroll is running, while
  // this routine hasn't ended yet.
  SetInteractable(m_ShopsReflashBtnButton, Gold() >= refleshShopPrice);
}

void GameSceneGroupBaseSupportShopShops::AnimEvent() {
  if (myAnim) myAnim->SetEnabled(false);
}
void GameSceneGroupBaseSupportShopShops::OpenAnim() {
  if (myAnim) myAnim->SetEnabled(true);
}
