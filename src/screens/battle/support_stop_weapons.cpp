// The weapons page of the support stop: the equipped slots, the player's figures with the
// warehouse and leave buttons, and the preview of the player's flight.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/combat/flight_manager.h"
#include "battle/flow/camera_controller.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/weapon.h"
#include "battle/world/flight_data.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_flight.h"
#include "data/config/weapon_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/widgets.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "rules/weapon_icons.h"
#include "screens/battle/support_stop.h"
#include "screens/battle/support_stop_common.h"

using namespace support_stop;

namespace {
ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }
constexpr float kChooseDrop = 40.0f;
// Stands in for a second weapon or wingman figure that comes to 0 in ShowPlayerInfo.
constexpr const char* kNoFigure = "<color=#747474>----</color>";

// Gives null when there is no player or the player has no flight data, so callers test the result
// before reading totals from it.
FlightData* PlayerFlight() {
  GameEntity* p = Player();
  return p && p->hasFlightEntityData() ? p->flightEntityData().flight : nullptr;
}

void EnableButton(engine::Transform* slot, bool on) {
  if (auto* b = ChildOf<engine::Button>(slot, "Image")) b->SetEnabled(on);
}
}  // namespace

// ---- equipped slots ----

void GameSceneGroupBaseWeaponsEquips::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_Equips1RectTransform, "1");
  QO_BIND(b, m_Equips2RectTransform, "2");
  QO_BIND(b, m_Equips3RectTransform, "3");
  QO_BIND(b, m_Equips4RectTransform, "4");
  QO_BIND(b, m_Equips5RectTransform, "5");
  QO_BIND(b, m_EquipsGradeText, "Grade");
}

// Slots count from 1, so slot 5 reads index 4. Any number outside 1 to 5 gives null, which
// DrawSlot and ChooesedEffect both ignore.
engine::Transform* GameSceneGroupBaseWeaponsEquips::Slot(int slot) const {
  engine::Transform* slots[] = {m_Equips1RectTransform, m_Equips2RectTransform, m_Equips3RectTransform,
                                m_Equips4RectTransform, m_Equips5RectTransform};
  return slot >= 1 && slot <= 5 ? slots[slot - 1] : nullptr;
}

// Slot 2 is shared: a second wingman takes it ahead of the second weapon, which is returned only
// when there is no second wingman. An empty slot gives null.
Weapon* GameSceneGroupBaseWeaponsEquips::SlotWeapon(int slot) const {
  switch (slot) {
    case 1: return PlayerEquipment::MainWeapon();
    case 2: return PlayerEquipment::SecWingman() ? PlayerEquipment::SecWingman() : PlayerEquipment::SecondWeapon();
    case 3: return PlayerEquipment::Wingman();
    case 4: return PlayerEquipment::Flank();
    case 5: return PlayerEquipment::Engine();
    default: return nullptr;
  }
}

void GameSceneGroupBaseWeaponsEquips::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  // Both home positions must be read before the ResetUI call below, because that runs ChangePos,
  // which may swap the two slots. Read after a swap, they would be crossed and later placements
  // would be wrong.
  wingmanPos = AnchoredPos(m_Equips3RectTransform);
  vicePos = AnchoredPos(m_Equips2RectTransform);
  for (int i = 1; i <= 5; ++i) {
    // The slot number is captured by value, so each button keeps its own number once the loop has
    // moved on.
    RegisterButton(ChildOf<engine::Button>(Slot(i), "Image"), [this, i] { SlotClick(i); });
    ShowChild(Slot(i), "BG2", false);
  }
  ResetUI();
}

void GameSceneGroupBaseWeaponsEquips::WriteGrade() {
  SetText(m_EquipsGradeText, RuntimeUtilities::Text::Format("<color=#FF9963>{0}</color>", Manager_UIHelper::Instance().AllGrades()));
}

// Redraws one slot, both for a full reset and for a single equipment change. It restores the plain
// background but neither moves the slot nor clears lastChoosedItem, so a choice on that slot has
// to be undone with RemoveLastChoosedEffect first.
void GameSceneGroupBaseWeaponsEquips::DrawSlot(int slot, Weapon* weapon) {
  engine::Transform* t = Slot(slot);
  if (!t) return;
  const WeaponConfig* cfg = ConfigOf(weapon);
  if (slot == 2) {
    // An empty slot 2 shows the kind of item it could take: a wingman under PilotEffect1,
    // otherwise a second weapon. A fitted weapon with a config overrides this with its own type.
    WeaponType icon = PilotEffect1() ? WeaponType::Wingman : WeaponType::SecondWeapon;
    if (weapon && cfg) icon = cfg->weaponType;
    ManagerProps::SetShopWeaponIconImage(icon, ChildOf<engine::Image>(t, "Icon"));
  }
  EnableButton(t, weapon != nullptr);
  ShowChild(t, "BG2", false);
  ShowChild(t, "BGImage", true);
  // The empty look also resets the three quality images to White, so the colours of a removed
  // weapon do not linger.
  if (!weapon || !cfg) {
    ShowChild(t, "root", false);
    ShowChild(t, "Element", false);
    ManagerProps::SetSupportEquipsImage(WeaponQuality::White, ChildOf<engine::Image>(t, "BGImage"));
    ManagerProps::SetSupportEquipsChoosedImage(WeaponQuality::White, ChildOf<engine::Image>(t, "BG2"));
    ManagerProps::SetSupportEquipIcon(WeaponQuality::White, ChildOf<engine::Image>(t, "IconBorder"));
    return;
  }
  ShowChild(t, "root", true);
  weapon_icons::ShowSprite(ChildOf<engine::Image>(t, "root"), cfg->obj.key);
  ManagerProps::SetSupportEquipsImage(cfg->weaponQuality, ChildOf<engine::Image>(t, "BGImage"));
  ManagerProps::SetSupportEquipsChoosedImage(cfg->weaponQuality, ChildOf<engine::Image>(t, "BG2"));
  ManagerProps::SetSupportEquipIcon(cfg->weaponQuality, ChildOf<engine::Image>(t, "IconBorder"));
  Manager_UIHelper::Instance().CheckWeaponElement(cfg, ChildOf<engine::Image>(t, "Element"), weapon);
}

void GameSceneGroupBaseWeaponsEquips::ResetUI() {
  WriteGrade();
  ChangePos();
  // Has to run while lastChoosedItem still names the moved slot. The redraw below resets
  // backgrounds only and would leave that slot out of line.
  RemoveLastChoosedEffect();
  for (int i = 1; i <= 5; ++i) DrawSlot(i, SlotWeapon(i));
}

// Swaps slots 2 and 3 sideways under PilotEffect1. The x values come from the saved home
// positions, not the current ones, so repeated calls agree: with homes at 100 and 200, slot 2 goes
// to 200 and slot 3 to 100 however often this runs. The current y is kept.
void GameSceneGroupBaseWeaponsEquips::ChangePos() {
  engine::Vector2 two = AnchoredPos(m_Equips2RectTransform);
  engine::Vector2 three = AnchoredPos(m_Equips3RectTransform);
  const bool swap = PilotEffect1();
  two.x = swap ? wingmanPos.x : vicePos.x;
  three.x = swap ? vicePos.x : wingmanPos.x;
  SetAnchoredPos(m_Equips2RectTransform, two);
  SetAnchoredPos(m_Equips3RectTransform, three);
}

// Choosing passes -40 to MoveY and undoing passes +40, so the calls must come in pairs. Choosing a
// second slot without undoing the first would overwrite lastChoosedItem and leave the first one
// displaced, which is why callers run RemoveLastChoosedEffect beforehand.
void GameSceneGroupBaseWeaponsEquips::ChooesedEffect(engine::Transform* slot, bool chosen) {
  if (!slot) return;
  ShowChild(slot, "BG2", chosen);
  ShowChild(slot, "BGImage", !chosen);
  MoveY(slot, chosen ? -kChooseDrop : kChooseDrop);
  lastChoosedItem = chosen ? slot : nullptr;
}

void GameSceneGroupBaseWeaponsEquips::RemoveLastChoosedEffect() {
  // The call sets lastChoosedItem back to null, so running this twice moves the slot back only
  // once.
  if (lastChoosedItem) ChooesedEffect(lastChoosedItem, false);
}

void GameSceneGroupBaseWeaponsEquips::SlotClick(int slot) {
  Messages().SendMessage_CloseDetails();
  Weapon* weapon = SlotWeapon(slot);
  if (!weapon) return;
  const WeaponConfig* cfg = ConfigOf(weapon);
  // The slot number alone cannot tell, since slot 2 may hold either a second weapon or a second
  // wingman. The weapon is therefore compared with SecWingman and its config type checked as well.
  const bool secWingman = weapon == PlayerEquipment::SecWingman() && cfg && cfg->weaponType == WeaponType::Wingman;
  // The callback holds the weapon pointer, not the slot, so the message names the weapon that was
  // clicked even if the slot's content changes before the callback runs.
  OpenWindow(UIFormTag::UIForm_WeaponDetail, UIFormShowMode::StackHideLast, UpLayer(), [weapon, secWingman] {
    Messages().SendMessage_WeaponDetail(weapon, true, true, 530, false, -270, secWingman);
  });
  engine::LogDebug("support stop: slot ", slot, " opened ", weapon->ToString());
  // Clicking the slot that is already chosen undoes and reapplies the effect, so its offset does
  // not build up.
  RemoveLastChoosedEffect();
  ChooesedEffect(Slot(slot), true);
}

void GameSceneGroupBaseWeaponsEquips::OnReceive_WeaponChoosed(WinData* data) {
  Weapon* const* weapon = Payload<Weapon*>(data, UIMessageTag::WEAPONS_CHOOSED, "Weapon");
  if (!weapon) return;
  // The full reset also undoes any earlier choice, so the ChooesedEffect call at the end starts
  // with nothing chosen.
  ResetUI();
  const WeaponConfig* cfg = ConfigOf(*weapon);
  if (!cfg) return;
  int slot = 0;
  switch (cfg->weaponType) {
    case WeaponType::MainWeapon: slot = 1; break;
    case WeaponType::Wingman:
      // A wingman points to slot 3 unless PilotEffect1 is on, the first wingman place is filled
      // and the second is free. Only then is slot 2 marked.
      slot = PilotEffect1() && PlayerEquipment::Wingman() && !PlayerEquipment::SecWingman() ? 2 : 3;
      break;
    case WeaponType::Flank: slot = 4; break;
    case WeaponType::Engine: slot = 5; break;
    default: return;
  }
  ChooesedEffect(Slot(slot), true);
}

void GameSceneGroupBaseWeaponsEquips::OnReceive_DetailChange(WinData* data) {
  const bool* sec = Payload<bool>(data, UIMessageTag::DETAIL_CHANGE_WEAPON, "IsSecWingman");
  if (!sec) return;
  engine::Transform* slot = Slot(*sec ? 2 : 3);
  // The flag picks slot 2 for the second wingman and slot 3 for the first. If that slot is already
  // marked there is nothing to undo or redo.
  if (lastChoosedItem == slot) return;
  RemoveLastChoosedEffect();
  ChooesedEffect(slot, true);
}

// The weapon is needed even when it is being taken off, because its type decides which slot to
// redraw. A false "Equip" then draws that slot as empty. Missing payload values or a null weapon
// end the call before anything changes.
void GameSceneGroupBaseWeaponsEquips::OnRecive_EquipWeapon(WinData* data) {
  Weapon* const* weapon = Payload<Weapon*>(data, UIMessageTag::EQUIP_WEAPON, "Weapon");
  const bool* equip = Payload<bool>(data, UIMessageTag::EQUIP_WEAPON, "Equip");
  const bool* sec = Payload<bool>(data, UIMessageTag::EQUIP_WEAPON, "SecWingman");
  if (!weapon || !equip || !sec || !*weapon) return;
  const WeaponConfig* cfg = ConfigOf(*weapon);
  if (!cfg) {
    engine::LogError("support stop: equipped weapon ", (*weapon)->weaponId, " has no config");
    return;
  }
  int slot = 0;
  switch (cfg->weaponType) {
    case WeaponType::MainWeapon: slot = 1; break;
    case WeaponType::Wingman: slot = *sec ? 2 : 3; break;
    case WeaponType::SecondWeapon: slot = 2; break;
    case WeaponType::Flank: slot = 4; break;
    case WeaponType::Engine: slot = 5; break;
    default: return;
  }
  // Only a choice on the slot being redrawn is undone. A choice on another slot stays as it is.
  if (lastChoosedItem == Slot(slot)) RemoveLastChoosedEffect();
  DrawSlot(slot, *equip ? *weapon : nullptr);
  // The attack figures are worked out from the fitted equipment, so the figures panel is reset
  // after each slot change handled here.
  if (weaponsControl) weaponsControl->m_WeaponsMidMainWorkGameSceneGroupBaseWeaponsMidMainWork->ResetUI();
}

void GameSceneGroupBaseWeaponsEquips::OnReceive_WeaponGradeUpdate() { WriteGrade(); }

// ---- figures and buttons ----

void GameSceneGroupBaseWeaponsMidMainWork::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_MidMainWorkBtn_WarehouseButton, "Btn_Warehouse");
  QO_BIND(b, m_MidMainWorkLeaveBtnButton, "LeaveBtn");
  QO_BIND(b, m_AttackValueButtonButton, "AttackValue/Button");
  QO_BIND(b, m_GoldImageinsupporshopGoldTextText, "GoldImageinsupporshop/GoldText");
  QO_BIND(b, m_MainMainWPText, "Main/MainWP");
  QO_BIND(b, m_ViceViceWPText, "Vice/ViceWP");
  QO_BIND(b, m_ViceTextText, "Vice/Text");
  QO_BIND(b, m_WingManWinManWPText, "WingMan/WinManWP");
  QO_BIND(b, m_WingManTextText, "WingMan/Text");
  QO_BIND(b, m_HealthHealthPercText, "Health/HealthPerc");
  QO_BIND(b, m_ShieldShieldPercText, "Shield/ShieldPerc");
  QO_BIND(b, m_SliderFill_HImage, "Health/Slider/Fill_H");
  QO_BIND(b, m_SliderFill_SImage, "Shield/Slider/Fill_S");
}

void GameSceneGroupBaseWeaponsMidMainWork::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  // The home heights of the two rows must be read before ChangePos first runs, since it may swap
  // them and has no other record of where they belong.
  secPos = AnchoredPos(m_ViceViceWPText->transform()->parent()).y;
  wingmanPos = AnchoredPos(m_WingManWinManWPText->transform()->parent()).y;
  gold = engine::Animator::StringToHash("GoldText");
  RegisterButton(m_MidMainWorkBtn_WarehouseButton, [this] { Warehouse(); });
  RegisterButton(m_MidMainWorkLeaveBtnButton, [this] { Leave(); });
  RegisterButton(m_AttackValueButtonButton, [this] {
    // Once the frame has started leaving, the player detail window may no longer open. Warehouse
    // and Leave apply the same check.
    if (weaponsControl && weaponsControl->frame && weaponsControl->frame->leaving()) return;
    OpenWindow(UIFormTag::UIForm_PlayerDetail, UIFormShowMode::StackHideLast, UpLayer());
  });
}

int GameSceneGroupBaseWeaponsMidMainWork::OverloadNum() const { return Capacity(); }

// Brings the flight's health and shield into line with the current maximums, then writes the
// attack figures. Without a player or flight the bars are left alone, but the figures are still
// written.
void GameSceneGroupBaseWeaponsMidMainWork::ShowPlayerInfo() {
  GameEntity* player = Player();
  FlightData* flight = PlayerFlight();
  ManagerFlights& flights = ManagerFlights::Instance();
  if (player && flight) {
    const float hp = flights.GetFlightHP(player);
    // Keeps the amount of damage taken, not the percentage. With 60 of 100 left and a new maximum
    // of 120, this gives min(120, 120 + 60 - 100) = 80. The sum needs the old total, so SetTotalHP
    // has to come afterwards. The shield follows the same order.
    flight->SetCurrentHP(std::floor(std::min(hp, hp + flight->m_currentHP - flight->m_totalHP)), player);
    flight->SetTotalHP(std::floor(hp));
    const float shield = flights.GetFlightShield(player);
    flight->SetCurrentShield(std::floor(std::min(shield, shield + flight->m_currentShield - flight->m_totalShield)), player);
    flight->SetTotalShield(std::floor(shield));
    // The two handlers read the totals back from the flight, so both totals must be stored by now.
    // A total of 0 gives a fraction of 0 instead of a division by zero.
    OnReceive_HealthUI(flight->m_totalHP > 0 ? flight->m_currentHP / flight->m_totalHP : 0.0f);
    OnReceive_ShieldUI(flight->m_totalShield > 0 ? flight->m_currentShield / flight->m_totalShield : 0.0f);
  }
  Manager_UIHelper& helper = Manager_UIHelper::Instance();
  int mainFigure = 0;
  if (Weapon* main = PlayerEquipment::MainWeapon()) {
    mainFigure = helper.GetAttack(main->weaponId, 1);
  } else if (player) {
    // Without a main weapon the figure comes from the flight's own attack plus its fire, ice and
    // thunder values. The sum is rounded down before it is multiplied: 12.7 with 3 shots gives 12
    // * 3 = 36, not 38. The shot count stays 1 if the config lists no first shot.
    const float sum = flights.GetFlightAttack(player, 0, 0) + flights.GetFlightFireElement(player, 0, 0) +
                      flights.GetFlightIceElement(player, 0, 0) + flights.GetFlightThunderElement(player, 0, 0);
    float shots = 1;
    const FlightConfig* cfg = flights.GetFlightCfg(player);
    if (cfg && !cfg->flightFlies.empty() && !cfg->flightFlies.front().shots.empty())
      shots = flights.GetFlightShotCount(player, cfg->flightFlies.front().shots.front(), 0);
    mainFigure = static_cast<int>(std::floor(std::floor(sum) * shots));
  }
  SetText(m_MainMainWPText, std::to_string(mainFigure));
  // Fills one row. A missing weapon counts as 0, and 0 selects both the dashes and the gray label,
  // so figure and label cannot disagree.
  auto row = [&](engine::Text* figure, engine::Text* label, Weapon* w, int from, const char* key, const char* grayKey) {
    const int g = w ? static_cast<int>(std::floor(static_cast<float>(helper.GetAttack(w->weaponId, from)))) : 0;
    SetText(figure, g == 0 ? std::string(kNoFigure) : RuntimeUtilities::Text::Format("{0}", static_cast<float>(g)));
    SetText(label, LocalizationComponent::GS(g == 0 ? grayKey : key));
  };
  // Under PilotEffect1 both rows show wingmen. The second wingman uses the vice row, and
  // ChangePos(true) exchanges the heights so that the first wingman's row takes the vice row's
  // place.
  if (PilotEffect1()) {
    row(m_ViceViceWPText, m_ViceTextText, PlayerEquipment::SecWingman(), 4, "[Wingman2Atk]", "[Wingman2AtkColor]");
    row(m_WingManWinManWPText, m_WingManTextText, PlayerEquipment::Wingman(), 3, "[Wingman1Atk]", "[Wingman1AtkColor]");
    ChangePos(true);
  } else {
    row(m_ViceViceWPText, m_ViceTextText, PlayerEquipment::SecondWeapon(), 2, "[SecondAtk]", "[SecondAtkColor]");
    row(m_WingManWinManWPText, m_WingManTextText, PlayerEquipment::Wingman(), 3, "[WingmanAtk]", "[WingmanAtkColor]");
    ChangePos(false);
  }
}

// Heights are set from the values saved in InitUI, so calling this again with the same flag
// changes nothing. The x of each row is kept.
void GameSceneGroupBaseWeaponsMidMainWork::ChangePos(bool secondWingman) {
  engine::Transform* vice = m_ViceViceWPText->transform()->parent();
  engine::Transform* wing = m_WingManWinManWPText->transform()->parent();
  engine::Vector2 v = AnchoredPos(vice), w = AnchoredPos(wing);
  v.y = secondWingman ? wingmanPos : secPos;
  w.y = secondWingman ? secPos : wingmanPos;
  SetAnchoredPos(vice, v);
  SetAnchoredPos(wing, w);
}

void GameSceneGroupBaseWeaponsMidMainWork::SetGoldText(float value) {
  SetText(m_GoldImageinsupporshopGoldTextText, RuntimeUtilities::Text::Format("{0}", value));
  // The number is written in any case, but the animation is played only while the text is active
  // in the hierarchy.
  if (m_GoldImageinsupporshopGoldTextText && m_GoldImageinsupporshopGoldTextText->gameObject()->activeInHierarchy())
    if (auto* anim = m_GoldImageinsupporshopGoldTextText->gameObject()->GetComponent<engine::Animator>())
      anim->Play("GoldText", 0, 0.0f);
}

namespace {
// Takes the filled share as a fraction of the total: 250 at 0.5 prints 125/250. The printed value
// is held at 1 or more, so 250 at 0.001 prints 1/250 while the bar itself still gets 0.001.
void DrawBar(engine::Image* bar, engine::Text* text, float total, float f) {
  int v = static_cast<int>(std::floor(total * f));
  if (v <= 1) v = 1;
  if (bar) bar->SetFillAmount(f);
  SetText(text, RuntimeUtilities::Text::Format("{0}/{1}", v, static_cast<int>(total)));
}
}  // namespace

void GameSceneGroupBaseWeaponsMidMainWork::OnReceive_HealthUI(float f) {
  FlightData* flight = PlayerFlight();
  DrawBar(m_SliderFill_HImage, m_HealthHealthPercText, flight ? flight->m_totalHP : 0.0f, f);
}

void GameSceneGroupBaseWeaponsMidMainWork::OnReceive_ShieldUI(float f) {
  FlightData* flight = PlayerFlight();
  DrawBar(m_SliderFill_SImage, m_ShieldShieldPercText, flight ? flight->m_totalShield : 0.0f, f);
}

void GameSceneGroupBaseWeaponsMidMainWork::Warehouse() {
  if (!weaponsControl || (weaponsControl->frame && weaponsControl->frame->leaving())) return;
  weaponsControl->OnReceive_MoveSupportShop();
  if (weaponsControl->IsShowingSynthesis()) Messages().SendMessage_UpdateSynthesis();
}

void GameSceneGroupBaseWeaponsMidMainWork::Leave() {
  GameSceneGroupBaseSupportShop* frame = weaponsControl ? weaponsControl->frame : nullptr;
  // The running check stops a second press from starting another leave sequence while the first is
  // still under way.
  if (!frame || frame->leaving() || leave.running()) return;
  // Runs before the bag is counted, so that whatever it puts back counts towards the limit.
  frame->ReturnSynthesisSlots();
  std::vector<Weapon*>& bag = ManagerProps::Instance().GetCollected();
  // A bag that is exactly full may leave. With a capacity of 20, 20 weapons pass, while 21 send
  // the overload message and keep the player here.
  if (static_cast<int>(bag.size()) > OverloadNum()) {
    Messages().SendMessage_Overload(bag);
    return;
  }
  leave = StartCoroutine(GoButton());
  Messages().SendMessage_CloseDetails();
}

// Uses weaponsControl and its frame unchecked, relying on Leave having tested both. Any new caller
// has to do the same.
engine::Routine GameSceneGroupBaseWeaponsMidMainWork::GoButton() {
  GameSceneGroupBaseSupportShop* frame = weaponsControl->frame;
  co_await frame->LeaveSequence(false);
}

// ---- the page ----

void GameSceneGroupBaseSupportShopWeapons::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_WeaponsEquipsGameSceneGroupBaseWeaponsEquips, "Equips");
  QO_BIND(b, m_WeaponsMidMainWorkGameSceneGroupBaseWeaponsMidMainWork, "MidMainWork");
  QO_BIND(b, m_WeaponsBagpackGameSceneGroupDynamicContentWeaponsBagpack, "Bagpack");
  QO_BIND(b, m_WeaponsRawImageRawImage, "RawImage");
  // The picture and its button are two components of the same "RawImage" node, hence the repeated
  // path.
  QO_BIND(b, m_WeaponsRawImageButton, "RawImage");
  QO_BIND(b, m_RawImageTextRectTransform, "RawImage/Text");
}

void GameSceneGroupBaseSupportShopWeapons::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  m_WeaponsBagpackGameSceneGroupDynamicContentWeaponsBagpack->InitUI(tag);
  // The panels get their pointer to the page before their own InitUI, so it is in place by the
  // time a button handler registered there can run.
  m_WeaponsEquipsGameSceneGroupBaseWeaponsEquips->weaponsControl = this;
  m_WeaponsEquipsGameSceneGroupBaseWeaponsEquips->InitUI(tag);
  m_WeaponsMidMainWorkGameSceneGroupBaseWeaponsMidMainWork->weaponsControl = this;
  m_WeaponsMidMainWorkGameSceneGroupBaseWeaponsMidMainWork->InitUI(tag);
  RegisterButton(m_WeaponsRawImageButton, [this] {
    if (CameraController::HasInstance()) CameraController::Instance()->PullSupportCamera();
    // The text stays hidden after the click until ResetUI shows it again.
    Show(m_RawImageTextRectTransform, false);
  });
}

void GameSceneGroupBaseSupportShopWeapons::ResetUI() {
  m_WeaponsEquipsGameSceneGroupBaseWeaponsEquips->ResetUI();
  m_WeaponsBagpackGameSceneGroupDynamicContentWeaponsBagpack->ResetUI();
  m_WeaponsMidMainWorkGameSceneGroupBaseWeaponsMidMainWork->ResetUI();
  // The support camera is switched on before it is asked for. If there is none, the picture keeps
  // its current source.
  if (CameraController::HasInstance()) {
    CameraController::Instance()->SetSupportCamera(true);
    if (engine::Camera* cam = CameraController::Instance()->SupportCamera())
      m_WeaponsRawImageRawImage->SetSourceCamera(cam);
  }
  Show(m_WeaponsRawImageRawImage, true);
  Show(m_RawImageTextRectTransform, true);
}

// Passes the request on to the frame, so the figures panel can ask the page. Without a frame
// nothing happens.
void GameSceneGroupBaseSupportShopWeapons::OnReceive_MoveSupportShop() {
  if (frame) frame->OnReceive_MoveSupportShop();
}

void GameSceneGroupBaseSupportShopWeapons::AnimDefault() {
  for (engine::Animator* a : gameObject()->GetComponentsInChildren<engine::Animator>(true)) a->SetEnabled(false);
}
