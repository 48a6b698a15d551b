/*
 * Lets the weapon screens fill their cards without guarding each lookup: the UI setters ignore a
 * null target, and the lookups answer null, an empty name or white instead. A slot gives a Weapon,
 * whose weaponId leads to the WeaponConfig that holds the picture key. A purchase takes
 * SupplyCurrency and SupplyPrice from the offer's quality, then uses Balance and Pay on that
 * currency; Pay compares nothing, so a caller has to check the balance first. No state is kept
 * here between calls: it lives in the save record and the player's slots.
 */
#include "screens/weapons/weapon_bag_common.h"

#include <cmath>

#include "battle/skills/weapon.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/gfx/graphic.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "rules/rule_hooks.h"
#include "rules/weapon_icons.h"

namespace weapon_bag {

PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }

// A null item is logged like a missing child, so chained lookups end in null and a log entry, not
// a crash.
engine::GameObject* Child(engine::Transform* item, std::string_view path) {
  engine::Transform* child = item ? item->Find(path) : nullptr;
  if (!child) {
    engine::LogError("weapon bag: ", item ? item->gameObject()->path() : std::string("(no item)"), " has no child ",
                     path);
    return nullptr;
  }
  return child->gameObject();
}

void SetShown(engine::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

void SetText(engine::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}
void SetColor(engine::Text* text, engine::Color color) {
  if (text) text->SetColor(color);
}

// A null config leaves the image as it was; a reused card has to be hidden or cleared by its
// caller.
void SetPicture(engine::Image* image, const WeaponConfig* cfg) {
  if (image && cfg) weapon_icons::ShowSprite(image, cfg->obj.key);
}

std::string NameOf(const Weapon* weapon) {
  return weapon ? LocalizationComponent::GS(weapon->nickName) : std::string();
}
std::string NameOf(const WeaponConfig* cfg) { return cfg ? LocalizationComponent::GS(cfg->nickName) : std::string(); }

engine::Color QualityColor(WeaponQuality quality) {
  auto it = GameConstData::WeaponQualityColor.find(quality);
  return it == GameConstData::WeaponQualityColor.end() ? engine::Color{1, 1, 1, 1} : it->second;
}

PlayerWeaponSlots Slots() { return PlayerSlots(); }
// The pilot with two wingmen is recognised by the rule that bars a second weapon.
bool TwoWingman() { return PlayerCantTakeSecondWeapon(); }

Weapon* EquippedOfType(WeaponType type) {
  const PlayerWeaponSlots s = Slots();
  switch (type) {
    case WeaponType::MainWeapon: return s.mainWeapon;
    case WeaponType::SecondWeapon: return s.secondWeapon;
    case WeaponType::Wingman: return s.wingman;
    case WeaponType::Flank: return s.flank;
    case WeaponType::Engine: return s.engine;
  }
  return nullptr;
}

const WeaponConfig* ConfigOf(const Weapon* weapon) {
  return weapon ? Manager_Config_Weapon::Instance().GetWeapon(weapon->weaponId) : nullptr;
}

std::int32_t Balance(MoneyType mt) { return mt == MoneyType::Mao ? Save().CatFood() : Save().AgesGold(); }
void Pay(MoneyType mt, std::int32_t amount) {
  if (mt == MoneyType::Mao) Save().CatFood(Save().CatFood() - amount);
  else Save().AgesGold(Save().AgesGold() - amount);
}

std::int32_t SupplyLevel() { return Save().WarSupplySysLevel(); }

std::int32_t SupplySlots(std::int32_t level) { return level >= 4 ? 3 : level < 2 ? 1 : 2; }

// Rounds up to a hundred, and an exact hundred moves on to the next. Level 1: 70.5^1.08 is about
// 99.1, ceiled to 100, so the price is 200. Level 3: about 212.9, ceiled to 213, price 300.
std::int32_t LevelUpPrice(std::int32_t level) {
  const float power = std::pow(1.08f, static_cast<float>(level));
  const auto ceiled = static_cast<std::int32_t>(std::ceil(std::pow(70.5f, power)));
  return ceiled / 100 * 100 + 100;
}

// The numbers are in different currencies, so they compare only together with SupplyCurrency:
// Purple's 30 is gold, Orange's 5 is cat food.
std::int32_t SupplyPrice(WeaponQuality quality) {
  switch (quality) {
    case WeaponQuality::White: return 10;
    case WeaponQuality::Blue: return 20;
    case WeaponQuality::Purple: return 30;
    case WeaponQuality::Orange: return 5;
    case WeaponQuality::Red: return 10;
  }
  return 10;
}

MoneyType SupplyCurrency(WeaponQuality quality) {
  return quality == WeaponQuality::Orange || quality == WeaponQuality::Red ? MoneyType::Mao : MoneyType::Ages;
}

void OpenShopDetail(Weapon* weapon) {
  if (!weapon) return;
  // The callback holds the bare pointer, so the weapon must stay alive until it has run.
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_WeaponDetail, UIFormShowMode::StackHideLast, UIRoot::Up(),
                                          [weapon] {
                                            ManagerUIMessages::Instance().SendMessage_WeaponDetail(
                                                weapon, false, false, 300, true, -270, false);
                                          });
}

}  // namespace weapon_bag
