// What the weapon-bag screens share: named children of cards, the player's slots and pilot, the
// war-supply figures (slots, prices, level-up price) and the detail window opened from a shop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/config/config_enums.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "messages/manager_ui_messages.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class PlayerDataHelper;
class Weapon;
struct WeaponConfig;

namespace weapon_bag {

PlayerDataHelper& Save();

// A named child (a path below `item`); logged when missing.
engine::GameObject* Child(engine::Transform* item, std::string_view path);
template <class T>
T* ChildAs(engine::Transform* item, std::string_view path) {
  engine::GameObject* child = Child(item, path);
  return child ? child->GetComponent<T>() : nullptr;
}
void SetShown(engine::GameObject* obj, bool shown);
void SetShown(engine::Component* c, bool shown);
bool Shown(const engine::Component* c);
void SetText(engine::Text* text, std::string value);
void SetColor(engine::Text* text, engine::Color color);
// The weapon picture of the config on the image (native size).
void SetPicture(engine::Image* image, const WeaponConfig* cfg);
// The localized name of a weapon or config.
std::string NameOf(const Weapon* weapon);
std::string NameOf(const WeaponConfig* cfg);
engine::Color QualityColor(WeaponQuality quality);

// The player's equipped weapons and whether the pilot flies two wingmen.
PlayerWeaponSlots Slots();
bool TwoWingman();
// The equipped weapon of a weapon type's slot (the first wingman for Wingman).
Weapon* EquippedOfType(WeaponType type);
// The loaded config of a weapon, or null.
const WeaponConfig* ConfigOf(const Weapon* weapon);

// The balance of a currency: cat food for Mao, gold otherwise.
std::int32_t Balance(MoneyType mt);
void Pay(MoneyType mt, std::int32_t amount);

// The yellow of an affordable price.
inline constexpr engine::Color kYellow{1, 0.9216f, 0.0157f, 1};

// ---- war supply ----
inline constexpr std::int32_t kRefreshCost = 30;
inline constexpr std::int32_t kMaxSupplyLevel = 10;
// The stored war-supply level read into 1 ... 10 (a value outside is logged and stored back).
std::int32_t SupplyLevel();
// Offers shown at a level: 1 below level 2, 2 at levels 2 and 3, 3 from level 4.
std::int32_t SupplySlots(std::int32_t level);
// Gold to raise level L to L + 1 (evaluated in single precision).
std::int32_t LevelUpPrice(std::int32_t level);
// The price and currency of an offer of that quality.
std::int32_t SupplyPrice(WeaponQuality quality);
MoneyType SupplyCurrency(WeaponQuality quality);

// Opens the weapon detail window for a weapon offered by a shop (no buttons, from a shop).
void OpenShopDetail(Weapon* weapon);

}  // namespace weapon_bag
