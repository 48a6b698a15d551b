/*
 * Runs a supply screen where up to three weapon offers can be bought, rerolled for gold and
 * improved by raising the supply level. The offers live in two tables under the same weapon id:
 * the save keeps whether each was sold, and ManagerProps keeps the rolled weapon; the goods panel
 * joins them into cards. Gold and supply level are read from the save whenever they are needed, so
 * code that changes them must write the save before it redraws or sends messages. The form listens
 * for purchase messages and then shows one of three notices: bought, compare or dropped.
 */
#include "screens/weapons/before_war_supply.h"

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/weapon.h"
#include "data/config/flight_config.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/widgets.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/weapons/weapon_bag_common.h"

namespace {

using namespace weapon_bag;
using Fmt = RuntimeUtilities::Text;

ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }
const engine::Color kRefreshColor{1, 0.75f, 0.2f, 1};

// The order is shared with Odds and the text arrays: entry k of the odds goes to text k. The words
// are also parts of field names and scene paths, so neither their order nor their spelling can
// change alone.
constexpr const char* kQualities[5] = {"White", "Blue", "Purple", "Orange", "Red"};

// The five odds texts of a level-up column: "m_C_WhiteNumText" on "Curr/C_White/Num" and so on.
void BindOdds(UIFieldBinder& b, const char* prefix, const char* column, std::array<engine::Text*, 5>& texts) {
  for (int k = 0; k < 5; ++k) {
    const std::string row = prefix + std::string(kQualities[k]);
    b.Bind("m_" + row + "NumText", texts[k], std::string(column) + "/" + row + "/Num");
  }
}

// Starts from zeros, so an entry that GetBeforeSupply leaves alone reads as 0 rather than as
// garbage.
std::array<int, 5> Odds(int level) {
  std::array<int, 5> o{};
  ManagerProps::GetBeforeSupply(level, o[0], o[1], o[2], o[3], o[4]);
  return o;
}

// Switches the text's parent, not the text, so the whole row disappears together with its label. A
// null text or one without a parent is ignored.
void ShowRowOf(engine::Text* text, bool shown) {
  if (text && text->transform()->parent()) text->transform()->parent()->gameObject()->SetActive(shown);
}

// Weapon frame, type icon, quality corner and element of a card's children.
void FillFrame(engine::Transform* card, const char* frame, const char* icon, const char* corner, const char* element,
               const WeaponConfig* cfg, const Weapon* weapon) {
  // Without a config the frame keeps whatever pictures it had before.
  if (!cfg) return;
  ManagerProps::SetSupportEquipsImage(cfg->weaponQuality, ChildAs<engine::Image>(card, frame));
  ManagerProps::SetShopWeaponIconImage(cfg->weaponType, ChildAs<engine::Image>(card, icon));
  ManagerProps::SetSupportEquipIcon(cfg->weaponQuality, ChildAs<engine::Image>(card, corner));
  if (auto* e = ChildAs<engine::Image>(card, element)) Manager_UIHelper::Instance().CheckWeaponElement(cfg, e, weapon);
}

}  // namespace

// ---- goods panel ----

void BeforeWarSupplyGroupBaseBGWeapons::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_Content1RectTransform, "Viewport/Content/Content1");
  QO_BIND(b, m_Content2RectTransform, "Viewport/Content/Content2");
  QO_BIND(b, m_Content3RectTransform, "Viewport/Content/Content3");
  QO_BIND(b, m_WeaponsRefleshButton, "Reflesh");
  QO_BIND(b, m_ViewportContentAnimator, "Viewport/Content");
  QO_BIND(b, m_WeaponsNoGoodsTipLocalizedText, "NoGoodsTip");
}

// Slots count from 1. Other numbers give null, which EmptyCard accepts and ignores.
engine::Transform* BeforeWarSupplyGroupBaseBGWeapons::Slot(int slot) const {
  switch (slot) {
    case 1: return m_Content1RectTransform;
    case 2: return m_Content2RectTransform;
    case 3: return m_Content3RectTransform;
    default: return nullptr;
  }
}

void BeforeWarSupplyGroupBaseBGWeapons::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  RegisterButton(m_WeaponsRefleshButton, [this] { Refresh(); });
  initCount = SupplySlots(SupplyLevel());
}

// Adds the entry animation to a redraw. Callers that only need fresh cards use RefreshUI, which
// does not replay it.
void BeforeWarSupplyGroupBaseBGWeapons::ResetUI() {
  if (m_ViewportContentAnimator) m_ViewportContentAnimator->Play("In");
  RefreshUI();
}

void BeforeWarSupplyGroupBaseBGWeapons::RefreshUI() {
  // Read again on each refresh, because a level-up since the last one may have opened another
  // slot.
  initCount = SupplySlots(SupplyLevel());
  CheckRefreshButton();
  Show();
}

void BeforeWarSupplyGroupBaseBGWeapons::CheckRefreshButton() {
  // The pending flag matters here because a purchase during the reroll wait also comes through
  // this method and would otherwise enable the button again. The price colour looks at gold alone,
  // so it does not turn red just because a reroll is running.
  const bool can = Save().AgesGold() >= kRefreshCost && !refreshing_;
  m_WeaponsRefleshButton->SetInteractable(can);
  auto* num = ChildAs<engine::Text>(m_WeaponsRefleshButton->transform(), "Num");
  SetColor(num, Save().AgesGold() < kRefreshCost ? Manager_UIHelper::Instance().deepRed : kRefreshColor);
}

void BeforeWarSupplyGroupBaseBGWeapons::Refresh() {
  // The pending flag keeps a second tap from starting another coroutine, which would charge for a
  // second reroll.
  if (refreshing_ || Save().AgesGold() < kRefreshCost) return;
  if (m_ViewportContentAnimator) m_ViewportContentAnimator->Play("Transition");
  StartCoroutine(RefreshRoutine());
}

engine::Routine BeforeWarSupplyGroupBaseBGWeapons::RefreshRoutine() {
  // Set before the wait, since other input and messages can arrive while the coroutine is
  // suspended. The old offers stay on the cards until the wait is over.
  refreshing_ = true;
  m_WeaponsRefleshButton->SetInteractable(false);
  co_await engine::Wait::Seconds(kRefreshDelay);
  // Cleared before either way out. If it were still set, CheckRefreshButton would leave the button
  // disabled both after a cancelled reroll and after a finished one.
  refreshing_ = false;
  // Paid now: a purchase during the wait may have left too little.
  if (Save().AgesGold() < kRefreshCost) {
    engine::LogInfo("BeforeWarSupply: the reroll is short of ", kRefreshCost, " gold and does not happen");
    CheckRefreshButton();
    co_return;
  }
  initCount = SupplySlots(SupplyLevel());
  // The gold is taken before the info message goes out, so listeners read the new balance. Saving
  // waits until the new offers have been set up, which puts the payment and its result in the same
  // save.
  Save().AgesGold(Save().AgesGold() - kRefreshCost);
  Messages().SendMessage_InitMyInfo();
  Manager_UIHelper::Instance().InitWaySupplyWeapons(initCount);
  Save().SaveData();
  ResetUI();
}

// Used for sold offers, closed slots, failed rolls and offers whose config is still loading. The
// card object itself stays active, so the slot shows a locked picture instead of a gap.
void BeforeWarSupplyGroupBaseBGWeapons::EmptyCard(engine::Transform* card) {
  if (!card) return;
  auto* pic = ChildAs<engine::Image>(card, "Pic");
  SetShown(pic, true);
  ManagerProps::SetWarSupplyLockState(pic);
  SetShown(Child(card, "NotBuy"), true);
  for (const char* name : {"Buy", "Detail", "Icon", "Border", "Name", "IconBorder", "CantUse", "Element"})
    SetShown(Child(card, name), false);
  card->gameObject()->SetActive(true);
}

void BeforeWarSupplyGroupBaseBGWeapons::FillCard(engine::Transform* card, std::int32_t id, const WeaponConfig* cfg,
                                                 bool cantUseSecond) {
  auto& supplys = ManagerProps::Instance().Supplys();
  Weapon* weapon = nullptr;
  // A weapon already rolled for this id is used again, so redrawing the panel does not change the
  // offer's properties.
  if (auto it = supplys.find(id); it != supplys.end() && it->second) weapon = it->second;
  if (!weapon) {
    weapon = ManagerProps::Instance().CreateProp_Weapon2(cfg, 1, false);
    if (!weapon) {
      engine::LogError("BeforeWarSupply: offer ", id, " could not be rolled");
      EmptyCard(card);
      return;
    }
    // Stored under the offer's id so that the next redraw finds this same weapon instead of
    // rolling another.
    supplys[id] = weapon;
  }
  // Cards are reused, so this has to undo what EmptyCard hid; a part added to one list usually
  // belongs in the other as well.
  for (const char* name : {"Name", "Buy", "Detail", "Icon", "Border", "IconBorder"}) SetShown(Child(card, name), true);
  SetShown(Child(card, "NotBuy"), false);
  const WeaponQuality q = cfg->weaponQuality;
  auto* name = ChildAs<engine::Text>(card, "Name");
  SetText(name, NameOf(weapon));
  SetColor(name, QualityColor(q));
  SetPicture(ChildAs<engine::Image>(card, "Pic"), cfg);
  // The mark needs both conditions, so offers of other weapon types stay unmarked even when
  // TwoWingman holds.
  SetShown(Child(card, "CantUse"), cantUseSecond && cfg->weaponType == WeaponType::SecondWeapon);
  if (auto* element = ChildAs<engine::Image>(card, "Element"))
    Manager_UIHelper::Instance().CheckWeaponElement(cfg, element, weapon);
  // The handler keeps the pointer and not a copy, so the weapon has to live for as long as this
  // card can be pressed.
  RegisterButton(ChildAs<engine::Button>(card, "Detail"), [weapon] { OpenShopDetail(weapon); });
  const std::int32_t price = SupplyPrice(q);
  const MoneyType mt = SupplyCurrency(q);
  auto* buy = ChildAs<engine::Button>(card, "Buy");
  ManagerProps::SetMoneyBuyBtnChange(mt, ChildAs<engine::Image>(card, "Buy"));
  ManagerProps::SetMoneyChange(mt, ChildAs<engine::Image>(card, "Buy/Image"), false);
  // The balance compared is that of the currency picked by quality. An exact match is enough: with
  // a price of 50, a balance of 50 enables the button and 49 disables it.
  const bool affordable = Balance(mt) >= price;
  if (buy) buy->SetInteractable(affordable);
  auto* priceText = ChildAs<engine::Text>(card, "Buy/Text");
  SetText(priceText, Fmt::Format("{0}", price));
  SetColor(priceText, affordable ? kYellow : Manager_UIHelper::Instance().deepRed);
  ManagerProps::SetSupportEquipsImage(q, ChildAs<engine::Image>(card, "Border"));
  ManagerProps::SetShopWeaponIconImage(cfg->weaponType, ChildAs<engine::Image>(card, "Icon"));
  ManagerProps::SetSupportEquipIcon(q, ChildAs<engine::Image>(card, "IconBorder"));
  // Nothing is paid here. The tap opens the confirm window, and the callback passes on the weapon,
  // currency and price as they were when the card was filled.
  RegisterButton(buy, [weapon, mt, price] {
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_ConfirmBuy, UIFormShowMode::Tip, UIRoot::Up(),
                                            [weapon, mt, price] {
                                              Messages().SendMessage_ConfirmBuy(nullptr, 0, weapon, mt, price, nullptr,
                                                                                nullptr);
                                            });
  });
  card->gameObject()->SetActive(true);
}

void BeforeWarSupplyGroupBaseBGWeapons::Show() {
  auto& goods = Save().WarSupplyWeapons();
  auto& props = ManagerProps::Instance();
  if (goods.empty()) {
    props.RandomForWarSupply(initCount, true);
    // The size check caps the table at initCount even if Supplys holds more weapons. A false entry
    // means not sold yet.
    for (const auto& [id, weapon] : props.Supplys())
      if (static_cast<int>(goods.size()) < initCount) goods[id] = false;
  } else if (static_cast<int>(goods.size()) < initCount) {
    // Asks only for the missing number: with 2 saved offers and 3 slots, one more is rolled. Ids
    // already in the table are skipped below, so a sold offer is not turned back into an unsold
    // one.
    props.RandomForWarSupply(initCount - static_cast<int>(goods.size()), false);
    for (const auto& [id, weapon] : props.Supplys())
      if (!goods.contains(id) && static_cast<int>(goods.size()) < initCount) goods[id] = false;
  }
  // One unsold offer is enough to hide the tip, while an empty table counts as all sold and shows
  // it.
  bool allSold = true;
  for (const auto& [id, sold] : goods) allSold = allSold && sold;
  SetShown(m_WeaponsNoGoodsTipLocalizedText, allSold);
  const bool cantUseSecond = TwoWingman();
  // Numbers this drawing, so that a config load finishing later can tell whether the cards have
  // been redrawn in the meantime.
  const int show = ++shows_;
  int slot = 1;
  for (const auto& [id, sold] : goods) {
    if (slot > 3) break;
    // The slot advances for sold offers too, so they keep their place and the offers after them do
    // not move up.
    engine::Transform* card = Slot(slot++);
    if (sold) {
      EmptyCard(card);
      continue;
    }
    auto& configs = Manager_Config_Weapon::Instance();
    if (const WeaponConfig* cfg = configs.GetWeapon(id)) {
      FillCard(card, id, cfg, cantUseSecond);
      continue;
    }
    // The config is not loaded yet, so the card shows as locked until the callback below fills it.
    EmptyCard(card);
    const std::int32_t key = id;
    configs.LoadWeapon(key, [ref = engine::Ref<BeforeWarSupplyGroupBaseBGWeapons>(this), card, key, show,
                             cantUseSecond] {
      auto* self = ref.get();
      const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(key);
      auto& table = Save().WarSupplyWeapons();
      auto it = table.find(key);
      // Drops a late result when the panel is gone, the cards were redrawn, the config failed to
      // load, or the offer was removed or sold. For example, a load begun in drawing 4 is ignored
      // once drawing 5 has started. The order matters: self and the iterator are tested before
      // they are used.
      if (!self || self->shows_ != show || !cfg || it == table.end() || it->second) return;
      self->FillCard(card, key, cfg, cantUseSecond);
    });
  }
  // The first loop locks the slots that the level has not opened, the second the open slots that
  // got no offer. With 2 open slots and 1 offer, slot is 2 here, so card 3 is locked first and
  // then card 2.
  for (int s = initCount + 1; s <= 3; ++s) EmptyCard(Slot(s));
  for (; slot <= initCount; ++slot) EmptyCard(Slot(slot));
}

// ---- level-up panel ----

void BeforeWarSupplyGroupBaseLevelUpConfirm::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_CurrCurrText, "Curr/Curr");
  QO_BIND(b, m_C_NumNumText, "Curr/C_Num/Num");
  BindOdds(b, "C_", "Curr", currOdds);
  QO_BIND(b, m_NextCurrText, "Next/Curr");
  QO_BIND(b, m_N_NumNumText, "Next/N_Num/Num");
  BindOdds(b, "N_", "Next", nextOdds);
  QO_BIND(b, m_CurrencyNumText, "Currency/Num");
  QO_BIND(b, m_DownTrainBtnButton, "DownTrainBtn");
  QO_BIND(b, m_LevelUpConfirmLeaveConfirmButton, "LeaveConfirm");
}

void BeforeWarSupplyGroupBaseLevelUpConfirm::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  RegisterButton(m_DownTrainBtnButton, [this] { LevelUp(); });
  RegisterButton(m_LevelUpConfirmLeaveConfirmButton, [this] { gameObject()->SetActive(false); });
}

// The order matters at the top level and below it: SetLevelUpInfo writes the currency text last,
// so it has the final say over the dashes that SetInfo may have put there.
void BeforeWarSupplyGroupBaseLevelUpConfirm::ResetUI() {
  SetInfo();
  SetLevelUpInfo();
}

// The namespace is required: inside the class the bare name finds this method first, which takes
// no argument, and the call would not compile.
int BeforeWarSupplyGroupBaseLevelUpConfirm::LevelUpPrice() const { return weapon_bag::LevelUpPrice(SupplyLevel()); }

void BeforeWarSupplyGroupBaseLevelUpConfirm::SetWeaponProbility(int level) {
  const auto odds = Odds(level);
  for (int k = 0; k < 5; ++k) {
    SetText(currOdds[k], Fmt::Format("{0}%", odds[k]));
    // Qualities that cannot appear lose their whole row. Odds of 60, 30, 10, 0 and 0, for
    // instance, would leave only the white, blue and purple rows.
    ShowRowOf(currOdds[k], odds[k] > 0);
  }
}

void BeforeWarSupplyGroupBaseLevelUpConfirm::SetNextWeaponProbility(int level) {
  // The argument is the level being previewed, so the current one is level - 1. A value that stays
  // at 30% gets the colour tag, while one going from 30% to 25% keeps the text's own colour and
  // stands out as a change.
  const auto now = Odds(level - 1), next = Odds(level);
  for (int k = 0; k < 5; ++k) {
    SetText(nextOdds[k], next[k] == now[k] ? Fmt::Format("<color=#C9EDF1>{0}%</color>", next[k])
                                           : Fmt::Format("{0}%", next[k]));
    ShowRowOf(nextOdds[k], next[k] > 0);
  }
}

void BeforeWarSupplyGroupBaseLevelUpConfirm::SetInfo() {
  const int level = SupplyLevel();
  SetText(m_CurrCurrText, Fmt::Format("{0}", level));
  SetText(m_C_NumNumText, Fmt::Format("{0}", SupplySlots(level)));
  SetWeaponProbility(level);
  // There is no next level to preview here, so dashes fill that column, and the return keeps the
  // lookups below from asking for a level above the maximum.
  if (level + 1 > kMaxSupplyLevel) {
    SetText(m_NextCurrText, " / ");
    SetText(m_N_NumNumText, "----");
    for (engine::Text* t : nextOdds) SetText(t, "----");
    SetText(m_CurrencyNumText, "----");
    // Index 4 is the red row, which SetWeaponProbility hides when its odds are 0; this has to come
    // after that call to bring it back.
    ShowRowOf(currOdds[4], true);
    return;
  }
  SetText(m_NextCurrText, Fmt::Format("{0}", level + 1));
  const int slots = SupplySlots(level), nextSlots = SupplySlots(level + 1);
  SetText(m_N_NumNumText, nextSlots == slots ? Fmt::Format("<color=#C9EDF1>{0}</color>", nextSlots)
                                             : Fmt::Format("{0}", nextSlots));
  SetNextWeaponProbility(level + 1);
}

void BeforeWarSupplyGroupBaseLevelUpConfirm::SetLevelUpInfo() {
  const int price = LevelUpPrice();
  const bool can = Save().AgesGold() >= price;
  SetText(m_CurrencyNumText, Fmt::Format("{0}", price));
  m_DownTrainBtnButton->SetInteractable(can);
  SetColor(m_CurrencyNumText, can ? kYellow : Manager_UIHelper::Instance().deepRed);
  // Replaces the price and the colour written just above, since at the top level there is nothing
  // left to buy.
  if (SupplyLevel() >= kMaxSupplyLevel) {
    SetText(m_CurrencyNumText, "----");
    SetColor(m_CurrencyNumText, kYellow);
  }
}

void BeforeWarSupplyGroupBaseLevelUpConfirm::LevelUp() {
  const int level = SupplyLevel();
  // The button's state depends on gold alone, so the level limit has to be enforced here.
  if (level >= kMaxSupplyLevel) return;
  // Read before the level changes, because the price is derived from the current supply level.
  const int price = LevelUpPrice();
  if (Save().AgesGold() < price) return;
  Save().AgesGold(Save().AgesGold() - price);
  // Gold and level are both stored before the messages go out, so receivers that redraw at once
  // see the new state. ResetUI then shows the next step's price in this panel.
  Save().WarSupplySysLevel(level + 1);
  Messages().SendMessage_InitMyInfo();
  Messages().SendMessage_WarSupplyRefreshAfterBuy();
  ResetUI();
  Save().SaveData();
}

// ---- form ----

void BeforeWarSupply::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_CloseButton, "Close");
  QO_BIND(b, m_BuyTipImage, "BuyTip");
  QO_BIND(b, m_BuyTipBuyBGImage, "BuyTip/BuyBG");
  QO_BIND(b, m_BuyBGPicImage, "BuyTip/BuyBG/Pic");
  QO_BIND(b, m_BuyBGNameText, "BuyTip/BuyBG/Name");
  QO_BIND(b, m_BuyBGCostText, "BuyTip/BuyBG/Cost");
  QO_BIND(b, m_BuyBGTypeText, "BuyTip/BuyBG/Type");
  QO_BIND(b, m_DestoryTipImage, "DestoryTip");
  QO_BIND(b, m_DestoryTipDestoryBGImage, "DestoryTip/DestoryBG");
  QO_BIND(b, m_ChangeTipImage, "ChangeTip");
  QO_BIND(b, m_ChangeTipChangeBGImage, "ChangeTip/ChangeBG");
  QO_BIND(b, m_ChangeBGYesButton, "ChangeTip/ChangeBG/Yes");
  QO_BIND(b, m_ChangeBGNoButton, "ChangeTip/ChangeBG/No");
  QO_BIND(b, m_ChangeBGToggleToggle, "ChangeTip/ChangeBG/Toggle");
  QO_BIND(b, m_LevelUpLevelUpButton, "LevelUp/LevelUp");
  QO_BIND(b, m_CurrLevelTextText, "CurrLevel/Text");
  // Names are built from the quality, so k = 0 binds "m_CurrLevelWhiteText" to "CurrLevel/White".
  // Unlike the level-up columns, there is no "Num" child.
  for (int k = 0; k < 5; ++k)
    b.Bind("m_CurrLevel" + std::string(kQualities[k]) + "Text", levelOdds[k], "CurrLevel/" + std::string(kQualities[k]));
  QO_BIND(b, m_BGWeaponsBeforeWarSupplyGroupBaseBGWeapons, "BG/Weapons");
  QO_BIND(b, m_LevelUpConfirmBeforeWarSupplyGroupBaseLevelUpConfirm, "LevelUpConfirm");
}

void BeforeWarSupply::InitUI() {
  const UIFormTag tag = GetUIFormTag();
  // The two panels are set up from here, before the form's own buttons and messages can lead to
  // them.
  m_BGWeaponsBeforeWarSupplyGroupBaseBGWeapons->InitUI(tag);
  m_LevelUpConfirmBeforeWarSupplyGroupBaseLevelUpConfirm->InitUI(tag);
  RegisterButton(m_CloseButton, [this] {
    Messages().SendMessage_HideMissionPoint();
    gameObject()->SetActive(false);
  });
  // Clearing lastShowing along with the notice keeps the record true: it names the notice on
  // screen, or null when there is none.
  RegisterButton(ChildAs<engine::Button>(m_BuyTipBuyBGImage->transform(), "Confirm"), [this] {
    SetShown(m_BuyTipImage, false);
    lastShowing = nullptr;
  });
  RegisterButton(ChildAs<engine::Button>(m_DestoryTipDestoryBGImage->transform(), "Confirm"), [this] {
    SetShown(m_DestoryTipImage, false);
    lastShowing = nullptr;
  });
  RegisterButton(m_ChangeBGYesButton, [this] { Replace(); });
  RegisterButton(m_ChangeBGNoButton, [this] { Keep(); });
  RegisterButton(m_LevelUpLevelUpButton, [this] { GoConfrim(); });
  // Clears the tick without raising the event. Old listeners are removed before the new one is
  // added, so running this again does not stack handlers.
  m_ChangeBGToggleToggle->SetIsOnWithoutNotify(false);
  m_ChangeBGToggleToggle->onValueChanged.RemoveAllListeners();
  m_ChangeBGToggleToggle->onValueChanged.AddListener([this](bool on) { notShowAnyMore = on; });
  RegisterMessage(UIMessageTag::WAR_SUPPLY_BUY, &BeforeWarSupply::OnReceive_WarSupplyBuy);
  RegisterMessage(UIMessageTag::MYINFO_DETAIL, &BeforeWarSupply::OnReceive_ResetInfo);
  RegisterMessage(UIMessageTag::WAR_SUPPLY_CONFIRM, &BeforeWarSupply::OnReceive_BuyConfirm);
}

// Brings the screen back to its opening state. All three notices are hidden directly, whichever
// was open, so lastShowing has to be cleared with them.
void BeforeWarSupply::ResetUI() {
  CheckLeveUpButton();
  m_BGWeaponsBeforeWarSupplyGroupBaseBGWeapons->ResetUI();
  SetShown(m_DestoryTipImage, false);
  SetShown(m_BuyTipImage, false);
  SetShown(m_ChangeTipImage, false);
  lastShowing = nullptr;
  SetWeaponProbility();
}

void BeforeWarSupply::CheckLeveUpButton() {
  const int level = SupplyLevel();
  SetText(m_CurrLevelTextText, Fmt::Format("{0}", level));
  engine::Transform* button = m_LevelUpLevelUpButton->transform();
  auto* image = m_LevelUpLevelUpButton->gameObject()->GetComponent<engine::Image>();
  if (level >= kMaxSupplyLevel) {
    SetShown(Child(button, "Max"), true);
    SetShown(Child(button, "NotMax"), false);
    m_LevelUpLevelUpButton->SetInteractable(false);
    // The button's own picture is made transparent instead of hiding the object, because the "Max"
    // label is its child and would vanish with it.
    if (image) {
      engine::Color c = image->color();
      c.a = 0;
      image->SetColor(c);
    }
    return;
  }
  SetShown(Child(button, "Max"), false);
  SetShown(Child(button, "NotMax"), true);
  // The point is a hint that the next level is affordable; having exactly the price is enough.
  SetShown(Child(button, "NotMax/Point"), Save().AgesGold() >= LevelUpPrice(level));
}

void BeforeWarSupply::SetWeaponProbility() {
  const auto odds = Odds(SupplyLevel());
  // Zero odds stay visible as "0%" here, whereas the level-up panel hides such rows.
  for (int k = 0; k < 5; ++k) SetText(levelOdds[k], Fmt::Format("{0}%", odds[k]));
}

void BeforeWarSupply::GoConfrim() {
  SetShown(m_LevelUpConfirmBeforeWarSupplyGroupBaseLevelUpConfirm, true);
  // The panel is filled on each opening, since gold or level may have changed while it was hidden.
  m_LevelUpConfirmBeforeWarSupplyGroupBaseLevelUpConfirm->ResetUI();
}

void BeforeWarSupply::OnReceive_ResetInfo(WinData*) { CheckLeveUpButton(); }

void BeforeWarSupply::OnReceive_BuyConfirm(WinData*) {
  // Uses RefreshUI rather than ResetUI, so the cards update without the entry animation and an
  // open notice stays open.
  m_BGWeaponsBeforeWarSupplyGroupBaseBGWeapons->RefreshUI();
  const int level = SupplyLevel();
  SetShown(Child(m_LevelUpLevelUpButton->transform(), "NotMax/Point"),
           Save().AgesGold() >= LevelUpPrice(level) && level < kMaxSupplyLevel);
  SetWeaponProbility();
}

void BeforeWarSupply::OnReceive_WarSupplyBuy(WinData* data) {
  // "Weapon" carries the config and "Weapon_" the rolled weapon, so the two keys must not be
  // swapped. GetAs gives a pointer to the stored pointer, which is why both levels are tested for
  // null below.
  const WeaponConfig* const* cfg = data ? data->GetAs<const WeaponConfig*>("Weapon") : nullptr;
  const bool* equip = data ? data->GetAs<bool>("Equip") : nullptr;
  const std::int32_t* price = data ? data->GetAs<std::int32_t>("Price") : nullptr;
  Weapon* const* weapon = data ? data->GetAs<Weapon*>("Weapon_") : nullptr;
  if (!cfg || !*cfg || !equip || !price || !weapon || !*weapon) {
    engine::LogError("BeforeWarSupply: WAR_SUPPLY_BUY without its weapon, \"Equip\" or \"Price\"");
    return;
  }
  currCfg = *cfg;
  // With this flag set there is nothing to choose, so only the bought notice appears. Otherwise
  // the weapon becomes the pending one that Replace or Keep works on.
  if (*equip) {
    ShowBought(*cfg, *weapon, *price);
    return;
  }
  curr = *weapon;
  // Once the toggle is ticked, the comparison is skipped and the new weapon goes straight to
  // Replace.
  if (notShowAnyMore) Replace();
  else ShowCompare();
}

void BeforeWarSupply::ShowNotice(engine::Image* notice) {
  // Allows one notice at a time. The second test leaves a notice alone when it is asked for again
  // while already open.
  if (lastShowing && lastShowing != notice) SetShown(lastShowing, false);
  SetShown(notice, true);
  lastShowing = notice;
}

void BeforeWarSupply::ShowBought(const WeaponConfig* cfg, Weapon* weapon, int price) {
  ShowNotice(m_BuyTipImage);
  const WeaponQuality q = cfg->weaponQuality;
  SetPicture(m_BuyBGPicImage, cfg);
  SetText(m_BuyBGNameText, NameOf(cfg));
  SetColor(m_BuyBGNameText, QualityColor(q));
  SetText(m_BuyBGCostText, Fmt::Format("<color=#FFE500>{0}</color>", price));
  ManagerProps::SetMoneyChange(SupplyCurrency(q), ChildAs<engine::Image>(m_BuyBGCostText->transform(), "Image"), false);
  engine::Transform* bg = m_BuyTipBuyBGImage->transform();
  FillFrame(bg, "Border", "Border/Image", "Border/IconBorder", "Border/Element", cfg, weapon);
  const auto& types = GameConstData::Instance().WeaponTypeString;
  auto it = types.find(cfg->weaponType);
  // A weapon type missing from the table puts an empty name into the sentence instead of stopping
  // the notice.
  SetText(m_BuyBGTypeText, LocalizationComponent::GS("[AutoEquiped]", it == types.end() ? std::string() : it->second));
  RegisterButton(ChildAs<engine::Button>(bg, "Border"), [weapon] { OpenShopDetail(weapon); });
}

void BeforeWarSupply::FillCompareCard(engine::Transform* card, const WeaponConfig* cfg, Weapon* weapon) {
  if (!card || !cfg || !weapon) return;
  // The frame picture is on the card object itself here, while FillFrame looks for it in a named
  // child.
  ManagerProps::SetSupportEquipsImage(cfg->weaponQuality, card->gameObject()->GetComponent<engine::Image>());
  SetPicture(ChildAs<engine::Image>(card, "Pic"), cfg);
  ManagerProps::SetShopWeaponIconImage(cfg->weaponType, ChildAs<engine::Image>(card, "Icon"));
  auto* name = ChildAs<engine::Text>(card, "Name");
  SetText(name, NameOf(weapon));
  SetColor(name, QualityColor(cfg->weaponQuality));
  ManagerProps::SetSupportEquipIcon(cfg->weaponQuality, ChildAs<engine::Image>(card, "IconBorder"));
  if (auto* e = ChildAs<engine::Image>(card, "Element")) Manager_UIHelper::Instance().CheckWeaponElement(cfg, e, weapon);
}

void BeforeWarSupply::ShowCompare() {
  ShowNotice(m_ChangeTipImage);
  engine::Transform* bg = m_ChangeTipChangeBGImage->transform();
  engine::Transform* newCard = Child(bg, "New") ? Child(bg, "New")->transform() : nullptr;
  FillCompareCard(newCard, currCfg, curr);
  Weapon* weapon = curr;
  RegisterButton(ChildAs<engine::Button>(bg, "New"), [weapon] { OpenShopDetail(weapon); });
  Weapon* old = currCfg ? EquippedOfType(currCfg->weaponType) : nullptr;
  // With no weapon of this type equipped, the old card is left as it was.
  if (!old) return;
  engine::Transform* oldCard = Child(bg, "Old") ? Child(bg, "Old")->transform() : nullptr;
  auto& configs = Manager_Config_Weapon::Instance();
  // The equipped weapon's config may not be loaded, so its card is filled either now or when the
  // load ends. The new card needs no such wait, because its config came with the message.
  if (const WeaponConfig* oldCfg = configs.GetWeapon(old->weaponId)) {
    FillCompareCard(oldCard, oldCfg, old);
    return;
  }
  configs.LoadWeapon(old->weaponId, [ref = engine::Ref<BeforeWarSupply>(this), oldCard, old] {
    const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(old->weaponId);
    if (ref && cfg && EquippedOfType(cfg->weaponType) == old) ref->FillCompareCard(oldCard, cfg, old);
  });
}

// Shows the weapon being given up, which is the equipped one when called from Replace and the new
// one when called from Keep. The last argument names the child button that opens its details.
void BeforeWarSupply::ShowDropped(const WeaponConfig* cfg, Weapon* weapon, const char* button) {
  engine::Transform* bg = m_DestoryTipDestoryBGImage->transform();
  SetPicture(ChildAs<engine::Image>(bg, "New"), cfg);
  FillFrame(bg, "Border", "Border/Image", "Border/IconBorder", "Border/Element", cfg, weapon);
  const auto& chars = GameConstData::WeaponQualityCharacter;
  auto it = chars.find(cfg->weaponQuality);
  SetText(ChildAs<engine::Text>(bg, "Name"), LocalizationComponent::GS("[DropWeaponToCircle]",
                                                                       it == chars.end() ? std::string() : it->second,
                                                                       NameOf(weapon)));
  RegisterButton(ChildAs<engine::Button>(bg, button), [weapon] { OpenShopDetail(weapon); });
}

void BeforeWarSupply::Replace() {
  ShowNotice(m_DestoryTipImage);
  if (!currCfg || !curr) return;
  // Looked up before the new weapon is equipped; afterwards the same lookup would no longer find
  // the weapon being dropped.
  Weapon* old = EquippedOfType(currCfg->weaponType);
  if (!old) return;
  const WeaponConfig* oldCfg = ConfigOf(old);
  if (!oldCfg) {
    engine::LogError("BeforeWarSupply: the equipped weapon ", old->weaponId, " has no loaded config");
    return;
  }
  ShowDropped(oldCfg, old, "Border");
  ManagerFlights::Instance().EquipOneWeapon(curr, true, false, false);
  Messages().SendMessage_WeaponEquip(curr, true, false, false);
  // The old config's type serves for the new weapon too, because the old one was found by the new
  // one's type.
  Manager_UIHelper::Instance().SetWeaponGrade(oldCfg->weaponType, curr->grade, false);
}

void BeforeWarSupply::Keep() {
  ShowNotice(m_DestoryTipImage);
  // Nothing is equipped here, so the current weapon stays in place and the new one is shown as
  // dropped.
  if (currCfg && curr) ShowDropped(currCfg, curr, "New");
}
