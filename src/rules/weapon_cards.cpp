// Weapon cards, element icons and the weapon's special note.
#include "data/config/flight_config.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_weapon.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/core/object.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/text_layout.h"
#include "engine/gfx/widgets.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_form_base.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "rules/rule_hooks.h"
#include "rules/save_tables.h"

using namespace rules_detail;

namespace {

// A named child of a card; logged when the card lacks it.
engine::GameObject* Child(engine::Transform* item, std::string_view name) {
  // A null item is treated like a missing child: it is logged as "(none)" and null comes back.
  // Callers here therefore test the result and carry on with the rest of the card.
  engine::Transform* child = item ? item->Find(name) : nullptr;
  if (!child) {
    engine::LogError("Manager_UIHelper: card ", item ? item->gameObject()->path() : std::string("(none)"),
                     " has no child ", name);
    return nullptr;
  }
  return child->gameObject();
}

// Logs once per failure: Child has already reported a missing object, so the second message is for
// an object that exists but lacks the component.
template <class T>
T* ChildComponent(engine::Transform* item, std::string_view name) {
  engine::GameObject* child = Child(item, name);
  if (!child) return nullptr;
  T* component = child->GetComponent<T>();
  if (!component)
    engine::LogError("Manager_UIHelper: card child ", child->path(), " has no ", engine::DemangledName(typeid(T)));
  return component;
}

void SetActive(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

// The three element attribute types of a slot kind, in fire, ice, thunder order.
bool ElementTypes(WeaponType type, AttributeType (&out)[3]) {
  switch (type) {
    case WeaponType::MainWeapon:
      out[0] = AttributeType::FireElementMain, out[1] = AttributeType::IceElementMain,
      out[2] = AttributeType::ThunderElementMain;
      return true;
    case WeaponType::SecondWeapon:
      out[0] = AttributeType::FireElementSecond, out[1] = AttributeType::IceElementSecond,
      out[2] = AttributeType::ThunderElementSecond;
      return true;
    case WeaponType::Wingman:
      out[0] = AttributeType::FireElementWingman, out[1] = AttributeType::IceElementWingman,
      out[2] = AttributeType::ThunderElementWingman;
      return true;
    default: return false;
  }
}

// The code points of UTF-8 text, each as its bytes (a malformed byte stands alone).
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the length: below 0x80 is one byte, 110xxxxx two,
    // 1110xxxx three, 11110xxx four. 0xE5, for example, shifted right by 4 is 0xE, so three bytes
    // are taken. Any other lead byte counts as one.
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text falls back to one byte, which also keeps the check
    // below from reading past the end.
    if (i + n > text.size()) n = 1;
    // Following bytes must look like 10xxxxxx. On the first that does not, n becomes 1, which ends
    // this loop too, and the next round starts right after the lead byte.
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) n = 1;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text cannot loop forever: "a" to "aa" turns "aba" into "aabaa". The searched text must not be
// empty; the callers here pass fixed tokens.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// Reads a run weapon through the installed weaponFacts hook. A null weapon quietly gives default
// facts, while a missing hook is logged and gives the same defaults, so callers still have to
// check the config they look up from the id.
RunWeaponFacts Manager_UIHelper::FactsOf(const Weapon* weapon) {
  if (weapon && queries.weaponFacts) return queries.weaponFacts(weapon);
  if (weapon) engine::LogError("Manager_UIHelper: no reader of run weapons is installed");
  return {};
}

// ---- element icons ----

std::optional<PropsElementType> Manager_UIHelper::WeaponElementKind(WeaponType type,
                                                                    const std::vector<AttributeType>& attributes) {
  AttributeType kinds[3];
  // Only the three attributes belonging to the weapon's own slot kind count. A main weapon with
  // FireElementMain, then IceElementMain, answers Ice, and a FireElementWingman on it is passed
  // over.
  if (!ElementTypes(type, kinds)) return std::nullopt;
  std::optional<PropsElementType> last;
  for (AttributeType a : attributes) {
    if (a == kinds[0]) last = PropsElementType::Fire;
    else if (a == kinds[1]) last = PropsElementType::Ice;
    else if (a == kinds[2]) last = PropsElementType::Thunder;
  }
  return last;
}

// A run weapon answers with its own current attributes; without one, the fixed attributes of the
// config's equipment are listed. Order and duplicates are kept, because WeaponElementKind lets the
// last match decide. Equipment entries with a null equipDB are skipped.
std::vector<AttributeType> Manager_UIHelper::ElementAttributes(const WeaponConfig& cfg, const Weapon* weapon) {
  if (weapon) return FactsOf(weapon).mainAttributeTypes;
  std::vector<AttributeType> out;
  for (const EquipData& equip : cfg.equipDB)
    if (equip.equipDB)
      for (const auto& fixed : equip.equipDB->fixedAttributes) out.push_back(fixed.attributeType);
  return out;
}

namespace {

// Hides the icon and answers the element to show; none for a type without icons.
template <class Widget>
std::optional<PropsElementType> ElementToShow(Manager_UIHelper& helper, const WeaponConfig* cfg, Widget* image,
                                              const Weapon* weapon) {
  if (!cfg || !image) {
    engine::LogError("Manager_UIHelper: element icon without ", cfg ? "a widget" : "a weapon config");
    return std::nullopt;
  }
  // This relies on the order of the WeaponType values: anything after Engine returns before the
  // icon is hidden, so such a widget keeps the state it had.
  if (cfg->weaponType > WeaponType::Engine) return std::nullopt;
  // Hiding comes first so that a reused card does not keep the icon of its previous weapon when no
  // element is found. The element setters switch the object on again.
  image->gameObject()->SetActive(false);
  // One setter call for the last match: a later match wins even when sprites load out of order.
  return Manager_UIHelper::WeaponElementKind(cfg->weaponType, helper.ElementAttributes(*cfg, weapon));
}

}  // namespace

// When no element is found or no setter is installed, the icon simply stays as ElementToShow left
// it.
void Manager_UIHelper::CheckWeaponElement(const WeaponConfig* cfg, engine::Image* image, const Weapon* weapon) {
  if (auto kind = ElementToShow(*this, cfg, image, weapon); kind && icons.setWeaponElement)
    icons.setWeaponElement(*kind, image);
}

void Manager_UIHelper::CheckWeaponElement(const WeaponConfig* cfg, engine::SpriteRenderer* image, const Weapon* weapon) {
  if (auto kind = ElementToShow(*this, cfg, image, weapon); kind && icons.setWeaponElementSprite)
    icons.setWeaponElementSprite(*kind, image);
}

// Passing a null weapon makes the config's fixed attributes decide, whatever a run weapon may
// carry. The final false asks for the element's own picture instead of the "Point" one.
void Manager_UIHelper::CheckWeaponDetailElement(const WeaponConfig* cfg, engine::Image* image) {
  if (auto kind = ElementToShow(*this, cfg, image, nullptr); kind && icons.setWeaponDetailElement)
    icons.setWeaponDetailElement(*kind, image, false);
}

// ---- weapon cards ----

void Manager_UIHelper::OpenWeaponDetail(Weapon* weapon, bool isEquip, float offset, bool isSecWingman) {
  ManagerWindows::Instance().ShowUIWindow(
      UIFormTag::UIForm_WeaponDetail, UIFormShowMode::StackHideLast, UIRoot::Up(), [=] {
        // The arguments are copied into the callback, so it does not depend on this call's locals
        // when the window runs it.
        ManagerUIMessages::Instance().SendMessage_WeaponDetail(weapon, false, isEquip, offset, false, -270, isSecWingman);
      });
}

// Fills a card from the run weapon's facts and its config. A missing child skips just its own
// part, since each lookup is tested separately, but a missing config leaves the whole card
// untouched.
void Manager_UIHelper::SetWeaponCard_ZhanLiPing(Weapon* weapon, engine::Transform* item) {
  if (!weapon || !item) {
    engine::LogError("Manager_UIHelper: weapon card without ", weapon ? "an item" : "a weapon");
    return;
  }
  const RunWeaponFacts facts = FactsOf(weapon);
  const WeaponConfig* cfg = WeaponConfigOf(facts.weaponId);
  if (!cfg) return;
  weapon_icons::ShowSprite(ChildComponent<engine::Image>(item, "root"), cfg->obj.key);
  auto* frame = ChildComponent<engine::Image>(item, "Image");
  if (frame && icons.setSupportEquipsImage) icons.setSupportEquipsImage(facts.quality, frame);
  auto* icon = ChildComponent<engine::Image>(item, "Icon");
  if (icon && icons.setShopWeaponIconImage) icons.setShopWeaponIconImage(cfg->weaponType, icon);
  // The frame object "Image" is also the button. The handler keeps the plain weapon pointer, so
  // the weapon has to stay alive as long as the card can be clicked. SetWeaponCard_Equip works
  // differently and looks its weapon up at the click.
  if (auto* button = ChildComponent<engine::Button>(item, "Image"))
    UIFormHelpers::RegisterButton(button, [weapon] { Instance().OpenWeaponDetail(weapon, false, 450, false); });
}

// Shows one equipped slot, filled or empty. With a null weapon the picture is hidden, the frame
// turns White and the button is disabled, so the same card can be refreshed as equipment comes and
// goes.
void Manager_UIHelper::SetWeaponCard_Equip(Weapon* weapon, engine::Transform* item, std::int32_t idx, bool bind) {
  if (!item) {
    engine::LogError("Manager_UIHelper: equipped-slot card without an item");
    return;
  }
  const WeaponConfig* cfg = weapon ? WeaponConfigOf(FactsOf(weapon).weaponId) : nullptr;
  const WeaponQuality quality = weapon ? FactsOf(weapon).quality : WeaponQuality::White;
  engine::GameObject* root = Child(item, "root");
  SetActive(root, weapon != nullptr);
  if (root && cfg) weapon_icons::ShowSprite(root->GetComponent<engine::Image>(), cfg->obj.key);
  auto* frame = ChildComponent<engine::Image>(item, "BGImage");
  if (frame && icons.setSupportEquipsImage) icons.setSupportEquipsImage(quality, frame);
  auto* chosen = ChildComponent<engine::Image>(item, "BG2");
  if (chosen && icons.setSupportEquipsChoosedImage) icons.setSupportEquipsChoosedImage(quality, chosen);
  // The chosen frame gets its quality picture but starts hidden; the click handler below is what
  // shows it.
  if (chosen) chosen->gameObject()->SetActive(false);
  auto* button = ChildComponent<engine::Button>(item, "BGImage");
  if (!button) return;
  button->SetEnabled(weapon != nullptr);
  // With bind false the look and the enabled state are refreshed and the click handler is left
  // alone, which suits a card that was bound earlier.
  if (!bind) return;
  // The handler can be called after the card is gone, so it holds the frame through a Ref and
  // tests it before use.
  engine::Ref<engine::Image> chosenRef(chosen);
  UIFormHelpers::RegisterButton(button, [idx, chosenRef] {
    // Open details are told to close before the new frame is marked and the new window opened; the
    // other way round, the message would follow the window it is meant to precede.
    ManagerUIMessages::Instance().SendMessage_CloseDetails();
    // The slots are read at the click, not at binding, so a card bound once opens whatever is
    // equipped by then. An emptied slot ends the handler without opening anything.
    const PlayerWeaponSlots slots = PlayerSlots();
    Weapon* equipped = nullptr;
    switch (idx) {
      case 1: equipped = slots.mainWeapon; break;
      // Slot 2 can hold either a second wingman or a second weapon; the wingman wins when both are
      // set.
      case 2: equipped = slots.secWingman ? slots.secWingman : slots.secondWeapon; break;
      case 3: equipped = slots.wingman; break;
      case 4: equipped = slots.flank; break;
      case 5: equipped = slots.engine; break;
      default: engine::LogError("Manager_UIHelper: equipped-slot card of slot ", idx); break;
    }
    if (!equipped) return;
    if (engine::Image* frameChosen = chosenRef.get()) frameChosen->gameObject()->SetActive(true);
    Manager_UIHelper& helper = Instance();
    const WeaponConfig* equippedCfg = helper.WeaponConfigOf(helper.FactsOf(equipped).weaponId);
    // The detail window is told about a second wingman only when the clicked weapon came from that
    // slot and its config really is a Wingman.
    const bool isSecWingman =
        equipped == slots.secWingman && equippedCfg && equippedCfg->weaponType == WeaponType::Wingman;
    helper.OpenWeaponDetail(equipped, true, 380, isSecWingman);
  });
}

void Manager_UIHelper::SetWeapon(engine::Transform* item, const WeaponConfig* cfg) {
  if (!item) {
    engine::LogError("Manager_UIHelper: codex cell without an item");
    return;
  }
  auto* nick = ChildComponent<engine::Text>(item, "nick");
  auto* frame = ChildComponent<engine::Image>(item, "Image");
  auto* border = ChildComponent<engine::Image>(item, "IconBorder");
  auto* element = ChildComponent<engine::Image>(item, "Element");
  engine::GameObject* root = Child(item, "root");
  auto* rootImage = root ? root->GetComponent<engine::Image>() : nullptr;
  const WeaponQuality quality = cfg ? cfg->weaponQuality : WeaponQuality::White;
  if (frame && icons.setSupportEquipsImage) icons.setSupportEquipsImage(quality, frame);
  if (border && icons.setSupportEquipIcon) icons.setSupportEquipIcon(quality, border);
  if (cfg) {
    if (nick) nick->SetText(LocalizationComponent::GS(cfg->nickName));
    // No run weapon exists for a codex entry, so null is passed and the element comes from the
    // config's fixed attributes.
    if (element) CheckWeaponElement(cfg, element, nullptr);
    SetActive(root, true);
    weapon_icons::ShowSprite(rootImage, cfg->obj.key);
    OnReceive_GetAward(cfg->uniqueId, item);
  } else {
    if (nick) nick->SetText("???");
    SetActive(element ? element->gameObject() : nullptr, false);
    SetActive(root, false);
    // The old sprite is dropped as well as hidden, so a reused cell holds no picture of the weapon
    // it showed before.
    if (rootImage) rootImage->SetSprite(nullptr);
    SetActive(Child(item, "CanGet"), false);
  }
  if (rootImage) rootImage->SetNativeSize();
  if (auto* button = ChildComponent<engine::Button>(item, "Image"))
    UIFormHelpers::RegisterButton(button, [cfg] {
      if (cfg) ManagerUIMessages::Instance().SendMessage_WeaponillustratedDetail(cfg);
    });
  item->gameObject()->SetActive(true);
}

// Shows the "up" mark when a weapon of this type would find a free slot. The pilot's rule has to
// be checked before the plain slot test, because it changes which slots a type may use.
void Manager_UIHelper::CanEquipWeaponTip(engine::Transform* item, WeaponType type) {
  engine::GameObject* up = Child(item, "up");
  if (!up) return;
  const FlightConfig* flight = Manager_Config_Flight::Instance().GetFlight(PlayerSave().FlightID());
  const DriverConfig* pilot = flight ? flight->driver : nullptr;
  const PlayerWeaponSlots slots = PlayerSlots();
  if (pilot && pilot->effect == DriverEffect::CantTakeSecondWeapon) {
    // Under this pilot a second weapon is never suggested, even though its slot may be empty.
    if (type == WeaponType::SecondWeapon) {
      up->SetActive(false);
      return;
    }
    if (type == WeaponType::Wingman) {
      // Here wingmen have two places, so the mark stays until both are filled: with wingman set
      // and secWingman empty it is still shown. Other types go on to the ordinary test.
      up->SetActive(!(slots.wingman && slots.secWingman));
      return;
    }
  }
  bool empty = true;
  switch (type) {
    case WeaponType::MainWeapon: empty = !slots.mainWeapon; break;
    case WeaponType::SecondWeapon: empty = !slots.secondWeapon; break;
    case WeaponType::Wingman: empty = !slots.wingman; break;
    case WeaponType::Flank: empty = !slots.flank; break;
    case WeaponType::Engine: empty = !slots.engine; break;
    default: break;
  }
  up->SetActive(empty);
}

// Builds the weapon's special note by putting the player's name into the localized text, either
// whole or spelled out character by character. A weapon whose config has no note gives an empty
// string without a log entry.
std::string Manager_UIHelper::ReplaceTheMiracle(const Weapon* weapon) {
  if (!weapon) {
    engine::LogError("Manager_UIHelper: special note without a weapon");
    return {};
  }
  const WeaponConfig* cfg = WeaponConfigOf(FactsOf(weapon).weaponId);
  if (!cfg || cfg->miracle.empty()) return {};
  std::string text = LocalizationComponent::GS(cfg->miracle);
  const std::string name = PlayerSave().NickName();
  // The name is escaped so that markup characters a player typed are shown as text and do not
  // style the note.
  if (text.find("nickname") != std::string::npos) ReplaceAll(text, "{nickname}", engine::RichText::Escape(name));
  constexpr std::string_view kSpelled = "{n-i-c-k-n-a-m-e!}";
  if (text.find(kSpelled) != std::string::npos) {
    std::string spelled;
    // Splitting by code point keeps multi-byte characters whole. Middle dots, spaces and tabs are
    // dropped before the dash is added, so they leave no double dash: "A·B C" becomes "A—B—C" and
    // then gets the full-width exclamation mark.
    for (const std::string& ch : Characters(name)) {
      if (ch == "\u00B7" || ch == " " || ch == "\t" || ch == "\u3000") continue;
      if (!spelled.empty()) spelled += "\u2014";
      // Escaping happens per character, after the split; escaping the whole name first would let
      // the split tear an escape sequence apart.
      spelled += engine::RichText::Escape(ch);
    }
    spelled += "\uFF01";
    ReplaceAll(text, kSpelled, spelled);
  }
  return text;
}
