/*
 * Fills the attribute panel from the player's flight, the equipped weapons and the current pilot.
 * ResetUI redraws the whole panel from live data, while the health and shield messages update just
 * their own bar in between. The form keeps no copy of the figures: they are read again through
 * ManagerFlights, PlayerEquipment and the save on each redraw. A missing player or flight ends the
 * affected step early and leaves its widgets as they were. The element buttons open a separate
 * tooltip window and hand it their text by message.
 */
#include "screens/hall/info_details.h"

#include <algorithm>
#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/weapon.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/flight_config.h"
#include "data/config/game_const_data.h"
#include "data/config/skill_config.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/hall/hall_widgets.h"
#include "data/save/save_data.h"

namespace {
PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
using LC = LocalizationComponent;
using RuntimeUtilities::Text;
using Utility::Math;

ManagerFlights& Flights() { return ManagerFlights::Instance(); }
// Null when there is no player or it carries no flight data; callers test the result before
// reading it.
FlightData* PlayerFlight(GameEntity* player) {
  return player && player->hasFlightEntityData() ? player->flightEntityData().flight : nullptr;
}
int Floor(float v) { return Math::GetFloorToInt(v); }
// "{0} / {1}" of a bar with a current and total value, both at least 1.
std::string BarText(float current, float total) {
  // The current value is capped at the total before rounding down: 120 of 100 gives "100 / 100",
  // and 0.4 of 100 gives "1 / 100" because of the lower bound.
  return Text::Format("{0} / {1}", std::max(Floor(std::min(total, current)), 1), std::max(Floor(total), 1));
}
// A total of zero or less gives an empty bar instead of a division by zero.
float Ratio(float current, float total) { return total > 0 ? current / total : 0.0f; }
// An unset sprite reference leaves the picture already on the image.
void SetIcon(engine::Image* img, const AssetRef& sprite) {
  if (img && sprite.IsSet()) ManagerProps::SetImage(sprite.key, img);
}
}  // namespace

const std::array<InfoDetails::ElementTip, 6>& InfoDetails::ElementTips() {
  // The rows stand in the same order as the button array in InitUI, which pairs the two by index.
  // The table is static because the tap handlers keep references into it.
  static const std::array<ElementTip, 6> tips = {{
      {AttributeType::FireAdd, 0, -130, -50, 300},
      {AttributeType::FireFree, 1, 260, -50, 300},
      {AttributeType::IceAdd, 2, 130, -50, 300},
      {AttributeType::IceFree, 3, 260, -50, 300},
      {AttributeType::ThunderAdd, 4, 0, -50, 300},
      {AttributeType::ThunderFree, 5, 260, -50, 300},
  }};
  return tips;
}

// Ties the widget pointers to their paths in the form's layout. The other methods use nearly all
// of them without a null check, so a path renamed in the layout has to be changed here as well.
void InfoDetails::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_CloseBtnButton, "CloseBtn");
  QO_BIND(b, m_Life_SliderSliderImage, "Life_Slider/Slider");
  QO_BIND(b, m_Life_SliderHealthPercText, "Life_Slider/HealthPerc");
  QO_BIND(b, m_Shield_SliderSliderImage, "Shield_Slider/Slider");
  QO_BIND(b, m_Shield_SliderShieldPercText, "Shield_Slider/ShieldPerc");
  QO_BIND(b, m_PhysicalPenetrationValueText, "Ratings/PhysicalPenetration/Value");
  QO_BIND(b, m_PhysicalPenetrationSliderImage, "Ratings/PhysicalPenetration/Slider");
  QO_BIND(b, m_CriticalValueText, "Ratings/Critical/Value");
  QO_BIND(b, m_CriticalSliderImage, "Ratings/Critical/Slider");
  QO_BIND(b, m_DodgeValueText, "Ratings/Dodge/Value");
  QO_BIND(b, m_DodgeSliderImage, "Ratings/Dodge/Slider");
  QO_BIND(b, m_DamageDeepenedValueText, "Ratings/DamageDeepened/Value");
  QO_BIND(b, m_DamageDeepenedSliderImage, "Ratings/DamageDeepened/Slider");
  QO_BIND(b, m_ReduceInjuryValueText, "Ratings/ReduceInjury/Value");
  QO_BIND(b, m_ReduceInjurySliderImage, "Ratings/ReduceInjury/Slider");
  QO_BIND(b, m_ViolenceValueText, "Ratings/Violence/Value");
  QO_BIND(b, m_ViolenceSliderImage, "Ratings/Violence/Slider");
  QO_BIND(b, m_MainMainWPText, "Weapons/Main/MainWP");
  QO_BIND(b, m_MainElementImage, "Weapons/Main/Element");
  QO_BIND(b, m_ViceViceWPText, "Weapons/Vice/ViceWP");
  QO_BIND(b, m_ViceSecWingmanImage, "Weapons/Vice/SecWingman");
  QO_BIND(b, m_ViceViceWeponImage, "Weapons/Vice/ViceWepon");
  QO_BIND(b, m_ViceElementImage, "Weapons/Vice/Element");
  QO_BIND(b, m_WingManWinManWPText, "Weapons/WingMan/WinManWP");
  QO_BIND(b, m_WingManElementImage, "Weapons/WingMan/Element");
  QO_BIND(b, m_ElementFireUpButton, "Element/FireUp");
  QO_BIND(b, m_ElementFireToleranceButton, "Element/FireTolerance");
  QO_BIND(b, m_ElementIceUpButton, "Element/IceUp");
  QO_BIND(b, m_ElementIceToleranceButton, "Element/IceTolerance");
  QO_BIND(b, m_ElementThunderUpButton, "Element/ThunderUp");
  QO_BIND(b, m_ElementThunderToleranceButton, "Element/ThunderTolerance");
  QO_BIND(b, m_FireUpTextText, "Element/FireUp/Text");
  QO_BIND(b, m_IceUpTextText, "Element/IceUp/Text");
  QO_BIND(b, m_ThunderUpTextText, "Element/ThunderUp/Text");
  QO_BIND(b, m_FireToleranceTextText, "Element/FireTolerance/Text");
  QO_BIND(b, m_IceToleranceTextText, "Element/IceTolerance/Text");
  QO_BIND(b, m_ThunderToleranceTextText, "Element/ThunderTolerance/Text");
  QO_BIND(b, m_ActivenameText, "Skills/Active/name");
  QO_BIND(b, m_ActiveDescText, "Skills/Active/Desc");
  QO_BIND(b, m_ActiveIconImage, "Skills/Active/Icon");
  QO_BIND(b, m_PassivenameText, "Skills/Passive/name");
  QO_BIND(b, m_PassiveDescText, "Skills/Passive/Desc");
  QO_BIND(b, m_PassiveIconImage, "Skills/Passive/Icon");
}

// Wires the close button, the two live bar messages and the six element buttons.
void InfoDetails::InitUI() {
  RegisterButton(m_CloseBtnButton, [this] { Close(); });
  RegisterMessage(UIMessageTag::FLIGHT_HP, &InfoDetails::OnReceive_HealthUI);
  RegisterMessage(UIMessageTag::FLIGHT_SHIELD, &InfoDetails::OnReceive_ShieldUI);
  // Must follow the order of ElementTips(): fire bonus, fire resistance, then the same pair for
  // ice and thunder. Swapping two entries would open the wrong explanation.
  engine::Button* buttons[] = {m_ElementFireUpButton,  m_ElementFireToleranceButton,    m_ElementIceUpButton,
                               m_ElementIceToleranceButton, m_ElementThunderUpButton, m_ElementThunderToleranceButton};
  for (size_t i = 0; i < ElementTips().size(); ++i) {
    const ElementTip& tip = ElementTips()[i];
    // The captured reference outlives this loop because it points into the static table, not at a
    // local copy.
    RegisterButton(buttons[i], [this, &tip] { OpenElementTip(tip); });
  }
}

// Looks up the title by attribute and the explanation by index, then opens the tooltip window. A
// missing title or an index past the end of the list gives an empty text rather than a failure.
void InfoDetails::OpenElementTip(const ElementTip& tip) {
  const GameConstData& consts = GameConstData::Instance();
  auto name = consts.AttributeTypeString.find(tip.attribute);
  const std::string nameText = name != consts.AttributeTypeString.end() ? name->second : "";
  const std::string desc = tip.desc < static_cast<int>(consts.descs.size()) ? consts.descs[tip.desc] : "";
  // The callback owns copies of both texts and of the tip, so it does not depend on the locals of
  // this call when it runs.
  OpenWindow(UIFormTag::UIForm_PropDetail, UIFormShowMode::Tip, UIRoot::Up(), [nameText, desc, tip] {
    ManagerUIMessages::Instance().SendMessage_InfoDetailDesc(nameText, desc, tip.x, tip.y,
                                                             static_cast<std::int32_t>(tip.height));
  });
}

// The three steps write separate groups of widgets: the ratings, then the bars with weapons and
// elements, then the skills. Each one fetches its own data.
void InfoDetails::ResetUI() {
  GetPlayerFlightInfo();
  ShowPlayerInfo();
  ShowDriverSkill();
}

// The payload is a fraction, not a percentage: it goes straight into the bar and is multiplied by
// the total for the text. With 0.25 and a total of 200 the text reads "50/200". Without the value
// or the flight the bar stays unchanged.
void InfoDetails::OnReceive_HealthUI(WinData* data) {
  const float* percent = data ? data->GetAs<float>("Percent") : nullptr;
  FlightData* flight = PlayerFlight(Flights().GetMySelf());
  if (!percent || !flight) return;
  m_Life_SliderSliderImage->SetFillAmount(*percent);
  m_Life_SliderHealthPercText->SetText(
      Text::Format("{0}/{1}", Floor(*percent * flight->m_totalHP), Floor(flight->m_totalHP)));
}

// Works like the health handler, with the flight's total shield as the base.
void InfoDetails::OnReceive_ShieldUI(WinData* data) {
  const float* percent = data ? data->GetAs<float>("Percent") : nullptr;
  FlightData* flight = PlayerFlight(Flights().GetMySelf());
  if (!percent || !flight) return;
  m_Shield_SliderSliderImage->SetFillAmount(*percent);
  m_Shield_SliderShieldPercText->SetText(
      Text::Format("{0}/{1}", Floor(*percent * flight->m_totalShield), Floor(flight->m_totalShield)));
}

// In a paused game the mask message goes out before the window closes; in other states the window
// just closes.
void InfoDetails::Close() {
  if (GameEntityHelper::Instance().GetGameData()->state == GameStateType::GamePause)
    ManagerUIMessages::Instance().SendMessage_ReturnMask();
  CloseWindow();
}

// Writes the ratings that show a plain number and bar from one table, then handles violence apart
// because its colour and scale differ.
void InfoDetails::GetPlayerFlightInfo() {
  GameEntity* player = Flights().GetMySelf();
  if (!player) return;
  struct Row {
    float v;
    engine::Text* text;
    engine::Image* bar;
    const char* format;
  };
  // Each row pairs a rating with its text, bar and format. Dodge is the one shown without a
  // percent sign.
  const Row rows[] = {
      {Flights().GetFlightPhysical(player), m_PhysicalPenetrationValueText, m_PhysicalPenetrationSliderImage, "{0}%"},
      {Flights().GetFlightCritical(player), m_CriticalValueText, m_CriticalSliderImage, "{0}%"},
      {Flights().GetFlightDodage(player), m_DodgeValueText, m_DodgeSliderImage, "{0}"},
      {Flights().GetFlightInjureAdd(player), m_DamageDeepenedValueText, m_DamageDeepenedSliderImage, "{0}%"},
      {Flights().GetFlightInjureFree(player), m_ReduceInjuryValueText, m_ReduceInjurySliderImage, "{0}%"},
  };
  for (const Row& r : rows) {
    r.text->SetText(Text::Format(r.format, Math::GetFloorFloat(r.v)));
    // Ratings are on a scale of 100, so 37.5 fills 0.375 of the bar.
    r.bar->SetFillAmount(r.v * 0.01f);
  }
  // Violence above 100 is written in the first colour; exactly 100 still takes the second one.
  const float violence = Flights().GetFlightViolence(player);
  m_ViolenceValueText->SetText(Text::Format(violence > 100 ? "<color=#41F4CA>{0}</color>%" : "<color=#FF3333>{0}%</color>",
                                            Math::GetFloorFloat(violence)));
  // This bar is full at 200, not at 100: a value of 150 fills three quarters of it.
  m_ViolenceSliderImage->SetFillAmount(violence / 200.0f);
}

// Shows the icon of the weapon's element. The first main attribute that names an element decides
// and ends the search; an empty slot or a weapon without such an attribute hides the icon.
void InfoDetails::CheckWeaponElement(const Weapon* weapon, engine::Image* img) {
  if (!img) return;
  // Switched on up front because an earlier redraw may have hidden it; the early returns below
  // then leave it visible.
  img->gameObject()->SetActive(true);
  if (weapon) {
    for (const AttributeDetails& a : weapon->mainAttributes) {
      using A = AttributeType;
      using E = ManagerProps::ElementType;
      switch (a.attributeType) {
        // An element has separate attribute types for main weapon, second weapon and wingman; they
        // share one icon.
        case A::FireElementMain: case A::FireElementSecond: case A::FireElementWingman:
          ManagerProps::SetWeaponDetailElement(E::Fire, img, false);
          return;
        case A::IceElementMain: case A::IceElementSecond: case A::IceElementWingman:
          ManagerProps::SetWeaponDetailElement(E::Ice, img, false);
          return;
        case A::ThunderElementMain: case A::ThunderElementSecond: case A::ThunderElementWingman:
          ManagerProps::SetWeaponDetailElement(E::Thunder, img, false);
          return;
        default: break;
      }
    }
  }
  // Reached when no attribute matched or the slot is empty.
  img->gameObject()->SetActive(false);
}

// Swaps the heights of the second-slot row and the wingman row. With isSec the second slot moves
// to -60 and the wingman to 20; otherwise it is the other way round.
void InfoDetails::ChangePos(bool isSec) {
  // The rows are laid out by their rect transforms: the anchored position is their local one.
  auto place = [](engine::Text* t, float y) {
    // The text sits inside its row, so the parent is what has to move; x is kept.
    auto* row = t->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>();
    if (!row) return;
    engine::Vector2 p = row->anchoredPosition();
    p.y = y;
    row->SetAnchoredPosition(p);
  };
  place(m_ViceViceWPText, isSec ? -60.0f : 20.0f);
  place(m_WingManWinManWPText, isSec ? 20.0f : -60.0f);
}

// Draws the bars, the attack and element of the weapon slots and the six element percentages. It
// needs both the player and its flight data, and otherwise changes nothing.
void InfoDetails::ShowPlayerInfo() {
  GameEntity* player = Flights().GetMySelf();
  FlightData* flight = PlayerFlight(player);
  if (!player || !flight) return;
  const float hpTotal = Flights().GetFlightHP(player);
  m_Life_SliderSliderImage->SetFillAmount(Ratio(flight->m_currentHP, hpTotal));
  m_Life_SliderHealthPercText->SetText(BarText(flight->m_currentHP, hpTotal));
  const float shieldTotal = Flights().GetFlightShield(player);
  // Capped first, so that the ratio below cannot pass 1 when the stored shield is larger than the
  // total.
  const float shield = std::min(flight->m_currentShield, shieldTotal);
  m_Shield_SliderSliderImage->SetFillAmount(Ratio(shield, shieldTotal));
  m_Shield_SliderShieldPercText->SetText(BarText(shield, shieldTotal));

  Manager_UIHelper& helper = Manager_UIHelper::Instance();
  // An empty slot counts as 0. The second argument tells the slot: 1 main weapon, 2 second weapon,
  // 3 wingman, 4 second wingman.
  auto attack = [&helper](const Weapon* w, int from) { return w ? helper.GetAttack(w->weaponId, from) : 0; };
  if (const Weapon* main = PlayerEquipment::MainWeapon()) {
    m_MainMainWPText->SetText(LC::GS("[MainWeaponInfos]", attack(main, 1)));
    CheckWeaponElement(main, m_MainElementImage);
  } else {
    // Without a main weapon the flight's own gun is shown. The figure stays 0 if the configuration
    // lists no flies or the first one has no shots.
    int own = 0;
    const FlightConfig* cfg = Flights().GetFlightCfg(player);
    if (cfg && !cfg->flightFlies.empty() && !cfg->flightFlies.front().shots.empty()) {
      // Slot 0: the flight's own gun.
      const float sum = Flights().GetFlightAttack(player, 0, 0) + Flights().GetFlightFireElement(player, 0, 0) +
                        Flights().GetFlightIceElement(player, 0, 0) + Flights().GetFlightThunderElement(player, 0, 0);
      // The sum is rounded down before it is multiplied by the shot count: 10.6 attack plus 2.5
      // fire makes 13.1, hence 13, and three shots give 39. Rounding only at the end could give a
      // different number.
      own = Floor(std::floor(sum) * Flights().GetFlightShotCount(player, cfg->flightFlies.front().shots.front(), 0));
    }
    m_MainMainWPText->SetText(LC::GS("[MainWeaponInfos]", own));
    // The own gun has no weapon object to take an element from, so the icon is hidden.
    m_MainElementImage->gameObject()->SetActive(false);
  }
  const Weapon* wingman = PlayerEquipment::Wingman();
  const DriverConfig* driver = Flights().GetDriverCfg();
  // A pilot with this effect carries a second wingman in place of the second weapon. The second
  // slot then changes picture, caption, attack source and position. Both branches set all of
  // these, so a redraw after a change of pilot leaves nothing over from the other layout.
  if (driver && driver->effect == DriverEffect::CantTakeSecondWeapon) {
    m_ViceSecWingmanImage->gameObject()->SetActive(true);
    m_ViceViceWeponImage->gameObject()->SetActive(false);
    const Weapon* second = PlayerEquipment::SecWingman();
    m_ViceViceWPText->SetText(LC::GS("[Wingman2Infos]", attack(second, 4)));
    CheckWeaponElement(second, m_ViceElementImage);
    m_WingManWinManWPText->SetText(LC::GS("[Wingman1Infos]", attack(wingman, 3)));
    ChangePos(true);
  } else {
    ChangePos(false);
    m_ViceSecWingmanImage->gameObject()->SetActive(false);
    m_ViceViceWeponImage->gameObject()->SetActive(true);
    const Weapon* second = PlayerEquipment::SecondWeapon();
    m_ViceViceWPText->SetText(LC::GS("[SecondWeaponInfos]", attack(second, 2)));
    CheckWeaponElement(second, m_ViceElementImage);
    m_WingManWinManWPText->SetText(LC::GS("[WingmanWeaponInfos]", attack(wingman, 3)));
  }
  // Common to both layouts, since the first wingman exists in either of them.
  CheckWeaponElement(wingman, m_WingManElementImage);

  struct Element {
    engine::Text* text;
    float v;
  };
  // Bonuses come first, then resistances, which is a different order from the tooltip table; each
  // text is paired with its value here, so the order has no effect.
  const Element elements[] = {
      {m_FireUpTextText, Flights().GetFlightFireAdd(player)},
      {m_IceUpTextText, Flights().GetFlightIceAdd(player)},
      {m_ThunderUpTextText, Flights().GetFlightThunderAdd(player)},
      {m_FireToleranceTextText, Flights().GetFlightFireFree(player)},
      {m_IceToleranceTextText, Flights().GetFlightIceFree(player)},
      {m_ThunderToleranceTextText, Flights().GetFlightThunderFree(player)},
  };
  for (const Element& e : elements) e.text->SetText(Text::Format("{0}%", Math::GetFloorFloat(e.v)));
}

// Fills the active and the passive skill blocks. Without a pilot both are shown as locked;
// otherwise the active skill depends on the pilot's saved level, while the passive one depends
// only on being configured.
void InfoDetails::ShowDriverSkill() {
  const DriverConfig* driver = Flights().GetDriverCfg();
  const engine::Color grey = Manager_UIHelper::Instance().c_05;
  const engine::Color white = engine::Color::white();
  // Writes the locked captions and greys the block. The icon's sprite is not touched, so a picture
  // can still be set afterwards and appears in grey.
  auto locked = [&](engine::Text* name, engine::Text* desc, engine::Image* icon) {
    name->SetText(LC::GS("[UnLock]"));
    desc->SetText(LC::GS("[UpgradeDriver]"));
    desc->SetColor(grey);
    name->SetColor(grey);
    icon->SetColor(grey);
  };
  if (!driver) {
    locked(m_ActivenameText, m_ActiveDescText, m_ActiveIconImage);
    locked(m_PassivenameText, m_PassiveDescText, m_PassiveIconImage);
    return;
  }
  auto& drivers = Save().Drivers();
  auto it = drivers.find(driver->uniqueId);
  // A pilot without an entry in the save counts as level 0 and therefore shows a locked active
  // skill.
  const int level = it != drivers.end() ? it->second : 0;
  const bool atMax = level == driver->maxLevel;
  // At the pilot's highest level the promoted skill takes the place of the one unlocked earlier.
  const SkillStateBase* active = atMax ? driver->promoteSkill : driver->unLockSkill;
  // The active skill opens at level 5: level 4 shows the locked block, level 5 the real one if a
  // skill is configured.
  if (level < 5 || !active) {
    locked(m_ActivenameText, m_ActiveDescText, m_ActiveIconImage);
  } else {
    const GameData* data = GameEntityHelper::Instance().GetGameData();
    m_ActivenameText->SetText(
        Text::Format("{0}{1}", LC::GS(active->realName), active->isActive ? std::string() : LC::GS("[PassitiveSkill]")));
    // The ratio is a relative change and the extra a flat one. A base of 20 with ratio -0.1 and
    // extra 1 gives 1 + 20 * 0.9 = 19.
    const float cooldown = data->cdExtra + active->resueTime * (data->cdRatio + 1.0f);
    m_ActiveDescText->SetText(LC::GS(active->truedesc, cooldown));
    m_ActiveDescText->SetColor(white);
    m_ActivenameText->SetColor(white);
    m_ActiveIconImage->SetColor(white);
  }
  // Set outside the branch above on purpose of the display: a locked skill also shows its picture,
  // tinted grey by then.
  const SkillStateBase* iconSkill = atMax ? driver->promoteSkill : driver->unLockSkill;
  if (iconSkill) SetIcon(m_ActiveIconImage, iconSkill->sp);
  // Only the first passive skill of the list is displayed.
  const SkillStateBase* passive = driver->passiveSkill.empty() ? nullptr : driver->passiveSkill.front();
  if (!passive) {
    locked(m_PassivenameText, m_PassiveDescText, m_PassiveIconImage);
    return;
  }
  m_PassivenameText->SetText(Text::Format("{0}{1}", LC::GS(passive->realName), LC::GS("[PassitiveSkill]")));
  m_PassiveDescText->SetText(LC::GS(passive->truedesc));
  SetIcon(m_PassiveIconImage, passive->sp);
  // Resets the tint, since an earlier redraw may have greyed these three widgets.
  for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{m_PassivenameText, m_PassiveDescText, m_PassiveIconImage})
    g->SetColor(white);
}
