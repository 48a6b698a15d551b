/*
 * Builds the weapon bag screen: a form owns three groups (equipment slots, flight figures, list of
 * collected weapons), initialises and resets them, and forwards UI messages to them. Taps on a
 * slot or a list cell open the detail window and pass it the weapon; later messages come back here
 * to redraw slots, highlights and figures. Equipment is read afresh through weapon_bag::Slots()
 * instead of being cached, so the stored slots must be up to date before a redraw. Highlights are
 * relative moves remembered in one pointer per group, so each one has to be released exactly once.
 * Weapon looks come from configs that may still be loading, and the list fills such cells when the
 * load finishes.
 */
#include "screens/weapons/warehouse.h"

#include <algorithm>
#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/flow/camera_controller.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/weapon.h"
#include "battle/world/flight_data.h"
#include "battle/world/contexts.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_weapon.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/weapons/weapon_bag_common.h"

namespace {

using weapon_bag::SetShown;
using Fmt = RuntimeUtilities::Text;

ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }

// Passes null through, so callers can test the result once instead of checking the transform
// first.
engine::RectTransform* RectOf(engine::Transform* t) {
  return t ? engine::RectTransform::Of(t->gameObject()) : nullptr;
}

// The shift is relative to the current position, so a move is undone only by a second call with
// the opposite vector.
void MoveBy(engine::Transform* t, engine::Vector2 by) {
  if (auto* rect = RectOf(t)) rect->SetAnchoredPosition(rect->anchoredPosition() + by);
}

const char* kGreyDashes = "<color=#747474>----</color>";

}  // namespace

// ---- equips panel ----

void WarehouseGroupBaseEquips::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_Equips1RectTransform, "Equips1");
  QO_BIND(b, m_Equips2RectTransform, "Equips2");
  QO_BIND(b, m_Equips3RectTransform, "Equips3");
  QO_BIND(b, m_Equips4RectTransform, "Equips4");
  QO_BIND(b, m_Equips5RectTransform, "Equips5");
  QO_BIND(b, m_EquipsGradeText, "Grade");
}

engine::Transform* WarehouseGroupBaseEquips::Slot(int slot) const {
  switch (slot) {
    case 1: return m_Equips1RectTransform;
    case 2: return m_Equips2RectTransform;
    case 3: return m_Equips3RectTransform;
    case 4: return m_Equips4RectTransform;
    case 5: return m_Equips5RectTransform;
    default: return nullptr;
  }
}

// Reads the equipment on each call, so the result follows equips and unequips at once. A second
// wingman hides a second weapon in slot 2.
Weapon* WarehouseGroupBaseEquips::SlotWeapon(int slot) {
  const PlayerWeaponSlots s = weapon_bag::Slots();
  switch (slot) {
    case 1: return s.mainWeapon;
    case 2: return s.secWingman ? s.secWingman : s.secondWeapon;
    case 3: return s.wingman;
    case 4: return s.flank;
    case 5: return s.engine;
    default: return nullptr;
  }
}

void WarehouseGroupBaseEquips::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  // The home positions must be saved before the first ChangePos, which overwrites the x of both
  // slots.
  if (auto* r = RectOf(m_Equips2RectTransform)) vicePos = {r->anchoredPosition().x, r->anchoredPosition().y, 0};
  if (auto* r = RectOf(m_Equips3RectTransform)) wingmanPos = {r->anchoredPosition().x, r->anchoredPosition().y, 0};
  for (int slot = 1; slot <= 5; ++slot) {
    auto* button = weapon_bag::ChildAs<engine::Button>(Slot(slot), "Image");
    if (!button) continue;
    // An empty slot cannot be tapped. ResetUI does not touch this flag; OnReceive_EquipWeapon
    // updates it after an equip or unequip.
    button->SetEnabled(SlotWeapon(slot) != nullptr);
    // The slot number is captured by value and the weapon looked up at tap time, so the handler
    // stays right when the slot's weapon changes.
    RegisterButton(button, [this, slot] { SlotTap(slot); });
  }
}

// With two wingmen, slots 2 and 3 trade places so that the first wingman stands at the second
// weapon's usual x. The x values come from the saved positions, so repeated calls do not drift.
// The current y is kept because a highlight may have lowered the slot.
void WarehouseGroupBaseEquips::ChangePos() {
  auto* second = RectOf(m_Equips2RectTransform);
  auto* wingman = RectOf(m_Equips3RectTransform);
  if (!second || !wingman) return;
  const bool two = weapon_bag::TwoWingman();
  second->SetAnchoredPosition({two ? wingmanPos.x : vicePos.x, second->anchoredPosition().y});
  wingman->SetAnchoredPosition({two ? vicePos.x : wingmanPos.x, wingman->anchoredPosition().y});
}

void WarehouseGroupBaseEquips::SetGrade() {
  weapon_bag::SetText(m_EquipsGradeText, Fmt::Format("<color=#FF9963>{0}</color>", Manager_UIHelper::Instance().AllGrades()));
}

// Draws one slot. A null weapon gives the empty look: no picture, no element, white frames. A
// weapon whose config is not loaded is logged and drawn the same way.
void WarehouseGroupBaseEquips::FillSlot(int slot, Weapon* weapon, bool ownTypeIcon) {
  engine::Transform* item = Slot(slot);
  if (!item) return;
  const WeaponConfig* cfg = weapon_bag::ConfigOf(weapon);
  auto* root = weapon_bag::ChildAs<engine::Image>(item, "root");
  auto* frame = weapon_bag::ChildAs<engine::Image>(item, "Image");
  auto* chosen = weapon_bag::ChildAs<engine::Image>(item, "BGImage");
  auto* border = weapon_bag::ChildAs<engine::Image>(item, "IconBorder");
  auto* element = weapon_bag::ChildAs<engine::Image>(item, "Element");
  if (weapon && !cfg) engine::LogError("Warehouse: the equipped weapon ", weapon->weaponId, " has no loaded config");
  if (weapon && cfg) {
    SetShown(root, true);
    weapon_bag::SetPicture(root, cfg);
    ManagerProps::SetSupportEquipsImage(cfg->weaponQuality, frame);
    ManagerProps::SetSupportEquipsChoosedImage(cfg->weaponQuality, chosen);
    ManagerProps::SetSupportEquipIcon(cfg->weaponQuality, border);
    if (element) Manager_UIHelper::Instance().CheckWeaponElement(cfg, element, weapon);
  } else {
    SetShown(root, false);
    ManagerProps::SetSupportEquipsImage(WeaponQuality::White, frame);
    ManagerProps::SetSupportEquipsChoosedImage(WeaponQuality::White, chosen);
    ManagerProps::SetSupportEquipIcon(WeaponQuality::White, border);
    SetShown(element, false);
  }
  // Shows the normal frame and hides the chosen one but does not move the slot back, so a
  // highlight has to be released through ChooesedEffect before the slot is filled.
  SetShown(frame, true);
  SetShown(chosen, false);
  // Slot 2 is the one slot whose type icon changes. It follows the two-wingman mode, unless
  // ownTypeIcon asks for the type of the weapon itself and its config is loaded.
  if (slot == 2) {
    WeaponType icon = weapon_bag::TwoWingman() ? WeaponType::Wingman : WeaponType::SecondWeapon;
    if (ownTypeIcon && cfg) icon = cfg->weaponType;
    ManagerProps::SetShopWeaponIconImage(icon, weapon_bag::ChildAs<engine::Image>(item, "Icon"));
  }
}

void WarehouseGroupBaseEquips::ResetUI() {
  ChangePos();
  // Has to come before the FillSlot loop: this moves the lowered slot back up, while FillSlot
  // merely swaps the frames.
  if (lastChooseItem) ChooesedEffect(lastChooseItem, false);
  SetGrade();
  for (int slot = 1; slot <= 5; ++slot) FillSlot(slot, SlotWeapon(slot), false);
}

void WarehouseGroupBaseEquips::SlotTap(int slot) {
  Weapon* weapon = SlotWeapon(slot);
  if (!weapon) return;
  Messages().SendMessage_CloseDetails();
  // The old highlight is released before the new one is set, because lastChooseItem remembers a
  // single slot. Tapping the highlighted slot again raises it and lowers it once more, for no net
  // movement.
  if (lastChooseItem) ChooesedEffect(lastChooseItem, false);
  ChooesedEffect(Slot(slot), true);
  const WeaponConfig* cfg = weapon_bag::ConfigOf(weapon);
  // Slot 2 can hold either a second weapon or a second wingman, so the flag comes from the
  // weapon's identity and type, not from the slot number.
  const bool isSec = weapon == weapon_bag::Slots().secWingman && cfg && cfg->weaponType == WeaponType::Wingman;
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_WeaponDetail, UIFormShowMode::StackHideLast, UIRoot::Up(),
                                          [weapon, isSec] {
                                            // The weapon is sent from the callback given to
                                            // ShowUIWindow, not straight after the call, so that
                                            // it is tied to the window being shown.
                                            Messages().SendMessage_WeaponDetail(weapon, true, true, 530, false, -270,
                                                                                isSec);
                                          });
}

// Calls must alternate between true and false for a slot. Choosing moves it by -40 and releasing
// by +40, so two choices in a row would leave it 80 lower, and one release would bring back just
// 40. Releasing also clears lastChooseItem.
void WarehouseGroupBaseEquips::ChooesedEffect(engine::Transform* item, bool choose) {
  if (!item) return;
  SetShown(weapon_bag::Child(item, "Image"), !choose);
  SetShown(weapon_bag::Child(item, "BGImage"), choose);
  MoveBy(item, {0, choose ? -40.0f : 40.0f});
  lastChooseItem = choose ? item : nullptr;
}

void WarehouseGroupBaseEquips::OnReceive_EquipWeapon(WinData* data) {
  Weapon* const* weapon = data ? data->GetAs<Weapon*>("Weapon") : nullptr;
  const bool* equip = data ? data->GetAs<bool>("Equip") : nullptr;
  const bool* sec = data ? data->GetAs<bool>("SecWingman") : nullptr;
  // All three entries are required. The log names the first one that is absent, in the order
  // Weapon, Equip, SecWingman, and a null weapon counts as absent.
  if (!weapon || !*weapon || !equip || !sec) {
    engine::LogError("Warehouse: EQUIP_WEAPON without ", !weapon || !*weapon ? "\"Weapon\"" : !equip ? "\"Equip\"" : "\"SecWingman\"");
    return;
  }
  const WeaponConfig* cfg = weapon_bag::ConfigOf(*weapon);
  if (!cfg) {
    engine::LogError("Warehouse: EQUIP_WEAPON of weapon ", (*weapon)->weaponId, ", which has no loaded config");
    return;
  }
  int slot = 1;
  switch (cfg->weaponType) {
    case WeaponType::MainWeapon: slot = 1; break;
    case WeaponType::SecondWeapon: slot = 2; break;
    // Wingmen are the one type with two possible slots, so the message has to say which one is
    // meant.
    case WeaponType::Wingman: slot = *sec ? 2 : 3; break;
    case WeaponType::Flank: slot = 4; break;
    case WeaponType::Engine: slot = 5; break;
  }
  if (auto* button = weapon_bag::ChildAs<engine::Button>(Slot(slot), "Image")) button->SetEnabled(*equip);
  // ResetUI afterwards refills all five slots from the current equipment, so that data decides the
  // final look. The button's enabled state, in contrast, comes from the message.
  FillSlot(slot, *equip ? *weapon : nullptr, *equip);
  ResetUI();
}

void WarehouseGroupBaseEquips::OnReceive_WeaponChoosed(WinData* data) {
  Weapon* const* weapon = data ? data->GetAs<Weapon*>("Weapon") : nullptr;
  // A null weapon means that nothing is chosen: the reset releases the highlight and redraws the
  // slots.
  if (!weapon || !*weapon) {
    ResetUI();
    return;
  }
  const WeaponConfig* cfg = weapon_bag::ConfigOf(*weapon);
  if (!cfg) return;
  const bool two = weapon_bag::TwoWingman();
  const PlayerWeaponSlots s = weapon_bag::Slots();
  int slot = 0;
  switch (cfg->weaponType) {
    case WeaponType::MainWeapon: slot = 1; break;
    // In two-wingman mode slot 2 belongs to a wingman, so a second weapon has no slot to point at
    // and 0 means no highlight.
    case WeaponType::SecondWeapon: slot = two ? 0 : 2; break;
    // Points at slot 2 when two wingmen are allowed, the first is equipped and the second place is
    // free. In the other cases, such as both places filled or both empty, it points at slot 3.
    case WeaponType::Wingman: slot = two && s.wingman && !s.secWingman ? 2 : 3; break;
    case WeaponType::Flank: slot = 4; break;
    case WeaponType::Engine: slot = 5; break;
  }
  // Does not release an earlier highlight. ItemTap sends a null weapon before the real one, which
  // does that through ResetUI.
  if (slot) ChooesedEffect(Slot(slot), true);
}

void WarehouseGroupBaseEquips::OnReceive_DetailChange(WinData* data) {
  const bool* sec = data ? data->GetAs<bool>("IsSecWingman") : nullptr;
  if (!sec) {
    engine::LogError("Warehouse: DETAIL_CHANGE_WEAPON without \"IsSecWingman\"");
    return;
  }
  engine::Transform* target = Slot(*sec ? 2 : 3);
  // Without this return, a repeated message for the same slot would release and lower it again for
  // nothing.
  if (target == lastChooseItem) return;
  if (lastChooseItem) ChooesedEffect(lastChooseItem, false);
  ChooesedEffect(target, true);
}

void WarehouseGroupBaseEquips::OnReceive_WeaponGradeUpdate(WinData*) { SetGrade(); }

void WarehouseGroupBaseEquips::AnimDefault() {
  // The animators go off before the colours are written, so they cannot animate the alpha away
  // from 1 again.
  for (auto* animator : gameObject()->GetComponentsInChildren<engine::Animator>(true)) animator->SetEnabled(false);
  for (auto* image : gameObject()->GetComponentsInChildren<engine::Image>(true)) {
    // Copies the colour and changes the alpha alone, which keeps each image's tint.
    engine::Color c = image->color();
    c.a = 1;
    image->SetColor(c);
    image->SetNativeSize();
  }
}

// ---- figures panel ----

void WarehouseGroupBaseAttackValue::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_MainMainWPText, "Main/MainWP");
  QO_BIND(b, m_ViceViceWPText, "Vice/ViceWP");
  QO_BIND(b, m_WingManWinManWPText, "WingMan/WinManWP");
  QO_BIND(b, m_ViceTextText, "Vice/Text");
  QO_BIND(b, m_WingManTextText, "WingMan/Text");
  QO_BIND(b, m_HealthHealthPercText, "Health/HealthPerc");
  QO_BIND(b, m_ShieldShieldPercText, "Shield/ShieldPerc");
  QO_BIND(b, m_SliderFill_HImage, "Health/Slider/Fill_H");
  QO_BIND(b, m_SliderFill_SImage, "Shield/Slider/Fill_S");
  QO_BIND(b, m_AttackValueButtonButton, "Button");
}

void WarehouseGroupBaseAttackValue::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  // The saved heights are those of the rows, the parents of the texts. They must be read before
  // ChangePos first swaps the rows.
  if (auto* r = RectOf(m_ViceViceWPText->transform()->parent())) secPos = r->anchoredPosition().y;
  if (auto* r = RectOf(m_WingManTextText->transform()->parent())) wingmanPos = r->anchoredPosition().y;
  RegisterButton(m_AttackValueButtonButton, [] {
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_PlayerDetail, UIFormShowMode::StackHideLast, UIRoot::Up());
  });
}

void WarehouseGroupBaseAttackValue::ResetUI() { ShowPlayerInfo(); }

// Swaps the heights of the second-weapon and wingman rows for two-wingman mode. It writes saved
// absolute values, so it can run on each refresh without drift.
void WarehouseGroupBaseAttackValue::ChangePos(bool isSec) {
  auto* second = RectOf(m_ViceViceWPText->transform()->parent());
  auto* wingman = RectOf(m_WingManWinManWPText->transform()->parent());
  if (second) second->SetAnchoredPosition({second->anchoredPosition().x, isSec ? wingmanPos : secPos});
  if (wingman) wingman->SetAnchoredPosition({wingman->anchoredPosition().x, isSec ? secPos : wingmanPos});
}

// More than a display step: besides the bars and texts it sends the health and shield ratios as
// messages and writes the rounded figures back into the flight data. Without a player flight it
// logs and leaves the panel unchanged.
void WarehouseGroupBaseAttackValue::ShowPlayerInfo() {
  ManagerFlights& flights = ManagerFlights::Instance();
  GameEntity* player = flights.GetMySelf();
  if (!player || !player->hasFlightEntityData() || !player->flightEntityData().flight) {
    engine::LogError("Warehouse: no player flight to show");
    return;
  }
  FlightData* data = player->flightEntityData().flight;
  Manager_UIHelper& helper = Manager_UIHelper::Instance();
  struct Bar {
    float max, current, total;
    engine::Image* fill;
    engine::Text* text;
    bool hp;
  };
  // Both bars copy their figures before the loop body runs, so what the health pass writes back
  // does not alter the numbers used for the shield.
  for (const Bar& bar : {Bar{flights.GetFlightHP(player), data->m_currentHP, data->m_totalHP, m_SliderFill_HImage,
                             m_HealthHealthPercText, true},
                         Bar{flights.GetFlightShield(player), data->m_currentShield, data->m_totalShield,
                             m_SliderFill_SImage, m_ShieldShieldPercText, false}}) {
    // Keeps the missing amount constant when the maximum changes. With 70 of 100 and a new maximum
    // of 120, the result is 120 + 70 - 100 = 90, still 30 short. The cap stops the bar from
    // exceeding the new maximum.
    const float cur = std::min(bar.max + bar.current - bar.total, bar.max);
    // The test avoids a division by zero, for example for a flight without a shield.
    const float ratio = bar.max > 0 ? cur / bar.max : 0;
    if (bar.fill) bar.fill->SetFillAmount(ratio);
    if (bar.hp) Messages().SendMessage_FlightHp(ratio);
    else Messages().SendMessage_FlightShield(ratio);
    // The text shows at least 1, so a remainder such as 0.4 does not read as 0. This affects the
    // text alone, not the value written back.
    const int shown = std::max(static_cast<int>(std::floor(cur)), 1);
    weapon_bag::SetText(bar.text, Fmt::Format("{0} / {1}", shown, static_cast<int>(std::floor(bar.max))));
    if (bar.hp) {
      // The total is stored together with the current value so that the next refresh measures the
      // same gap. With a maximum of 120.6, a current value of 70 and a total of 100, cur is 90.6,
      // and 90 and 120 are written; from those the next call gets 90.6 again.
      data->SetCurrentHP(std::floor(cur), player);
      data->m_totalHP = std::floor(bar.max);
    } else {
      data->SetCurrentShield(std::floor(cur), player);
      data->m_totalShield = std::floor(bar.max);
    }
  }
  const PlayerWeaponSlots s = weapon_bag::Slots();
  if (s.mainWeapon) {
    weapon_bag::SetText(m_MainMainWPText, Fmt::Format("{0}", helper.GetAttack(s.mainWeapon->weaponId, 1)));
  } else {
    // Without a main weapon the figure is computed from the flight's own attack and its three
    // element attacks.
    const float a = flights.GetFlightAttack(player, 0, 0), f = flights.GetFlightFireElement(player, 0, 0),
                i = flights.GetFlightIceElement(player, 0, 0), t = flights.GetFlightThunderElement(player, 0, 0);
    const FlightConfig* cfg = flights.GetFlightCfg(player);
    // Stays 0 when the flight has no config, no flies or no shots in the first one, and the figure
    // is then 0.
    float n = 0;
    if (cfg && !cfg->flightFlies.empty() && !cfg->flightFlies[0].shots.empty())
      n = flights.GetFlightShotCount(player, cfg->flightFlies[0].shots[0], 0);
    // The damage sum is rounded down before it is multiplied by the shot count, and the product
    // again after. A sum of 12.7 with a count of 2.5 gives 12 * 2.5 = 30, not 31.
    weapon_bag::SetText(m_MainMainWPText,
                        Fmt::Format("{0}", static_cast<int>(std::floor(std::floor(a + f + i + t) * n))));
  }
  // An attack of 0, which is also what an empty slot yields below, appears as grey dashes.
  auto value = [](int v) { return v != 0 ? Fmt::Format("{0}", v) : std::string(kGreyDashes); };
  auto gs = [](const char* key) { return LocalizationComponent::GS(key); };
  const int w = s.wingman ? helper.GetAttack(s.wingman->weaponId, 3) : 0;
  weapon_bag::SetText(m_WingManWinManWPText, value(w));
  // In this mode the second-weapon row is reused for the second wingman, so both labels change to
  // numbered wingmen and the rows swap heights. A zero attack picks the label key ending in Color,
  // to go with the dashes.
  if (weapon_bag::TwoWingman()) {
    const int v = s.secWingman ? helper.GetAttack(s.secWingman->weaponId, 4) : 0;
    weapon_bag::SetText(m_ViceViceWPText, value(v));
    weapon_bag::SetText(m_ViceTextText, gs(v != 0 ? "[Wingman2Atk]" : "[Wingman2AtkColor]"));
    weapon_bag::SetText(m_WingManTextText, gs(w != 0 ? "[Wingman1Atk]" : "[Wingman1AtkColor]"));
    ChangePos(true);
  } else {
    const int v = s.secondWeapon ? helper.GetAttack(s.secondWeapon->weaponId, 2) : 0;
    weapon_bag::SetText(m_ViceViceWPText, value(v));
    weapon_bag::SetText(m_ViceTextText, gs(v != 0 ? "[SecondAtk]" : "[SecondAtkColor]"));
    weapon_bag::SetText(m_WingManTextText, gs(w != 0 ? "[WingmanAtk]" : "[WingmanAtkColor]"));
    ChangePos(false);
  }
}

// ---- weapons list ----

void WarehouseGroupDynamicContentWeapons::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_WeaponsCloseButton, "Close");
  QO_BIND(b, m_ButtonsOrderButton, "Buttons/Order");
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentItemRectTransform, "Viewport/Content/Item");
  QO_BIND(b, m_ViewportEmptyRectTransform, "Viewport/Empty");
}

void WarehouseGroupDynamicContentWeapons::InitUI(UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  RegisterButton(m_WeaponsCloseButton, [] {
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, UIRoot::Bottom());
  });
  RegisterButton(m_ButtonsOrderButton, [this] { OrderWeapon(); });
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentItemRectTransform);
}

void WarehouseGroupDynamicContentWeapons::ResetUI() {
  const int owned = static_cast<int>(ManagerProps::Instance().GetAllCollected().size());
  m_ViewportEmptyRectTransform->gameObject()->SetActive(owned == 0);
  InitLayout(owned);
  // ShowLayout clears lastChoose itself, so this acts only if a choice is still remembered at this
  // point.
  if (lastChoose) ChooseEffect(lastChoose, false);
}

// Needs a loaded config; without one the cell keeps its old look and gets no tap handler.
// ShowLayout therefore calls it either at once or when the load has finished.
void WarehouseGroupDynamicContentWeapons::FillItem(engine::Transform* item, Weapon* weapon) {
  const WeaponConfig* cfg = weapon_bag::ConfigOf(weapon);
  if (!cfg) return;
  const WeaponQuality q = cfg->weaponQuality;
  auto* frame = weapon_bag::ChildAs<engine::Image>(item, "Image");
  ManagerProps::SetSupportEquipsImage(q, frame);
  SetShown(frame, true);
  auto* chosen = weapon_bag::ChildAs<engine::Image>(item, "Choose");
  ManagerProps::SetSupportEquipsChoosedImage(q, chosen);
  SetShown(chosen, false);
  auto* root = weapon_bag::ChildAs<engine::Image>(item, "root");
  SetShown(root, true);
  weapon_bag::SetPicture(root, cfg);
  ManagerProps::SetShopWeaponIconImage(cfg->weaponType, weapon_bag::ChildAs<engine::Image>(item, "Icon"));
  ManagerProps::SetSupportEquipIcon(q, weapon_bag::ChildAs<engine::Image>(item, "IconBorder"));
  // Marks second weapons as unusable while two-wingman mode gives slot 2 to a wingman.
  SetShown(weapon_bag::Child(item, "CantUse"), cfg->weaponType == WeaponType::SecondWeapon && weapon_bag::TwoWingman());
  Manager_UIHelper::Instance().CanEquipWeaponTip(item, cfg->weaponType);
  if (auto* element = weapon_bag::ChildAs<engine::Image>(item, "Element"))
    Manager_UIHelper::Instance().CheckWeaponElement(cfg, element, weapon);
  RegisterButton(weapon_bag::ChildAs<engine::Button>(item, "Button"), [this, item, weapon] { ItemTap(item, weapon); });
}

engine::Routine WarehouseGroupDynamicContentWeapons::ShowLayout() {
  // The cells are about to get absolute positions, which wipes out the lift of a chosen cell.
  // Keeping the pointer would make the next release move that cell down from its proper place.
  lastChoose = nullptr;
  const std::vector<Weapon*> bag = ManagerProps::Instance().GetAllCollected();
  auto& configs = Manager_Config_Weapon::Instance();
  // Stops at the shorter of the two lists, so a weapon without a cell is skipped and not read out
  // of range.
  for (std::size_t i = 0; i < bag.size() && i < itemCache.size(); ++i) {
    engine::Transform* item = itemCache[i];
    Weapon* weapon = bag[i];
    if (auto* rect = RectOf(item)) {
      // Fills rows from the left and places each cell by its centre, with y running downwards.
      // Index 5 is column 1, row 1, which gives x = 1.5 * 220 = 330 and y = -330.
      const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
      rect->SetAnchoredPosition({(static_cast<float>(col) + 0.5f) * kCell, -(static_cast<float>(row) + 0.5f) * kCell});
    }
    if (configs.GetWeapon(weapon->weaponId)) {
      FillItem(item, weapon);
    } else {
      // The load may finish after the list or the cell is gone, or after the weapon has left the
      // bag. The two references are tested for that, and the raw weapon pointer is looked up in
      // the current bag before FillItem uses it.
      configs.LoadWeapon(weapon->weaponId, [ref = engine::Ref<WarehouseGroupDynamicContentWeapons>(this),
                                            item = engine::Ref<engine::GameObject>(item->gameObject()), weapon] {
        auto& bagNow = ManagerProps::Instance().GetAllCollected();
        if (ref && item && std::find(bagNow.begin(), bagNow.end(), weapon) != bagNow.end())
          ref->FillItem(item->transform(), weapon);
      });
    }
    item->gameObject()->SetActive(true);
  }
  if (auto* content = RectOf(m_ViewportContentRectTransform)) {
    // Rounds up to whole rows: 8 weapons need (8 + 3) / 4 = 2 rows, 9 need 3, which makes the
    // content 660 high. An empty bag gives height 0.
    const int rows = (static_cast<int>(bag.size()) + kColumns - 1) / kColumns;
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, static_cast<float>(rows) * kCell);
  }
  // The base layout step runs last, when the cells are placed and the content has its final
  // height.
  co_await UIFormGroupDynamicContent::ShowLayout();
}

void WarehouseGroupDynamicContentWeapons::ItemTap(engine::Transform* item, Weapon* weapon) {
  // Clears the slot highlight left by an earlier choice. The callback below then sends the tapped
  // weapon, and OnReceive_WeaponChoosed highlights the slot it would go to.
  Messages().SendMessage_LobbyWeaponChoosed(nullptr, false);
  Messages().SendMessage_CloseDetails();
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_WeaponDetail, UIFormShowMode::StackHideLast, UIRoot::Up(),
                                          [weapon] {
                                            Messages().SendMessage_WeaponDetail(weapon, true, false, 530, false, -270,
                                                                                false);
                                            Messages().SendMessage_LobbyWeaponChoosed(weapon, true);
                                          });
  // Release first, then choose: ChooseEffect(item, true) overwrites lastChoose, and the earlier
  // cell would otherwise stay lifted.
  if (lastChoose) ChooseEffect(lastChoose, false);
  ChooseEffect(item, true);
}

// The counterpart of ChooesedEffect for list cells, which rise by upPos.y where slots sink. The
// move is relative, so choose and release have to alternate here too.
void WarehouseGroupDynamicContentWeapons::ChooseEffect(engine::Transform* item, bool choose) {
  if (!item) return;
  MoveBy(item, {0, choose ? upPos.y : -upPos.y});
  SetShown(weapon_bag::Child(item, "Image"), !choose);
  SetShown(weapon_bag::Child(item, "Choose"), choose);
  lastChoose = choose ? item : nullptr;
}

void WarehouseGroupDynamicContentWeapons::OrderWeapon() {
  std::vector<Weapon*> bag = ManagerProps::Instance().GetAllCollected();
  // Falls back to the quality stored in the weapon while its config is not loaded, so the sort
  // works before all loads are done.
  auto quality = [](const Weapon* w) {
    const WeaponConfig* cfg = weapon_bag::ConfigOf(w);
    return static_cast<int>(cfg ? cfg->weaponQuality : w->quality);
  };
  std::stable_sort(bag.begin(), bag.end(), [&](const Weapon* a, const Weapon* b) {
    const int qa = quality(a), qb = quality(b);
    if (qa != qb) return qa > qb;
    return a->weaponId < b->weaponId;
  });
  // The sorted copy has to be stored before InitLayout, because ShowLayout reads the bag from
  // ManagerProps again.
  ManagerProps::Instance().ResetAllList(bag);
  InitLayout(static_cast<int>(bag.size()));
}

// ---- form ----

void Warehouse::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_WeaponsWarehouseGroupDynamicContentWeapons, "Weapons");
  QO_BIND(b, m_EquipsWarehouseGroupBaseEquips, "Equips");
  QO_BIND(b, m_AttackValueWarehouseGroupBaseAttackValue, "AttackValue");
  QO_BIND(b, m_RawImageRawImage, "RawImage");
  // The preview image and its button sit on the same node, hence the same path twice.
  QO_BIND(b, m_RawImageButton, "RawImage");
  QO_BIND(b, m_RawImageTextLocalizedText, "RawImage/Text");
}

// Messages are registered on the form, and its handlers pass them on to the groups. The group
// pointers must already be bound, as they are used here without a null check.
void Warehouse::InitUI() {
  RegisterMessage(UIMessageTag::REMAINGOLD_UPDATE, &Warehouse::OnRecive_RemainGold);
  RegisterMessage(UIMessageTag::EQUIP_WEAPON, &Warehouse::OnRecive_EquipWeapon);
  RegisterMessage(UIMessageTag::WAREHOUSE_REFLASH, &Warehouse::OnRecive_WarehouseReflash);
  RegisterMessage(UIMessageTag::DETAIL_CHANGE_WEAPON, &Warehouse::OnReceive_DetailChange);
  RegisterMessage(UIMessageTag::LOBBY_WEAPON_CHOOSED, &Warehouse::OnReceive_WeaponChoosed);
  RegisterMessage(UIMessageTag::WEAPONGRADE_UPDATE, &Warehouse::OnReceive_WeaponGradeUpdate);
  const UIFormTag tag = GetUIFormTag();
  m_WeaponsWarehouseGroupDynamicContentWeapons->InitUI(tag);
  m_EquipsWarehouseGroupBaseEquips->InitUI(tag);
  m_AttackValueWarehouseGroupBaseAttackValue->InitUI(tag);
  SetShown(m_AttackValueWarehouseGroupBaseAttackValue, true);
  // A tap on the preview moves the support camera and hides the hint text, which stays hidden
  // until the next ResetUI.
  RegisterButton(m_RawImageButton, [this] {
    if (CameraController::HasInstance()) CameraController::Instance()->PullSupportCamera();
    SetShown(m_RawImageTextLocalizedText, false);
  });
}

void Warehouse::ResetUI() {
  m_WeaponsWarehouseGroupDynamicContentWeapons->ResetUI();
  m_EquipsWarehouseGroupBaseEquips->ResetUI();
  m_AttackValueWarehouseGroupBaseAttackValue->ResetUI();
  // The screen also works without a camera controller; the preview then gets no new source.
  if (CameraController::HasInstance()) {
    CameraController::Instance()->SetSupportCamera(true);
    m_RawImageRawImage->SetSourceCamera(CameraController::Instance()->SupportCamera());
  }
  SetShown(m_RawImageRawImage, true);
  SetShown(m_RawImageTextLocalizedText, true);
}

void Warehouse::OnRecive_EquipWeapon(WinData* data) { m_EquipsWarehouseGroupBaseEquips->OnReceive_EquipWeapon(data); }
// Refreshes the list and the figures but not the slots, which are redrawn on EQUIP_WEAPON.
void Warehouse::OnRecive_WarehouseReflash(WinData*) {
  m_WeaponsWarehouseGroupDynamicContentWeapons->ResetUI();
  m_AttackValueWarehouseGroupBaseAttackValue->ResetUI();
}
void Warehouse::OnReceive_DetailChange(WinData* data) { m_EquipsWarehouseGroupBaseEquips->OnReceive_DetailChange(data); }
void Warehouse::OnReceive_WeaponChoosed(WinData* data) { m_EquipsWarehouseGroupBaseEquips->OnReceive_WeaponChoosed(data); }
void Warehouse::OnReceive_WeaponGradeUpdate(WinData* data) {
  m_EquipsWarehouseGroupBaseEquips->OnReceive_WeaponGradeUpdate(data);
}
