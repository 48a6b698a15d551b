// The weapon icon setters the weapon cards use (the weapon economy's ManagerProps setters).
// The defaults load the sprite by the asset format and the key's member name and assign it
// when it arrives; the weapon economy may install its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/config/config_enums.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

// The element keys of the weapon element icons (ManagerProps.ElementType).
enum class PropsElementType : std::int32_t { Fire = 0, Thunder = 1, Ice = 2 };

struct WeaponIconSetters {
  WeaponIconSetters();

  // Activate the widget's object, then show the element icon.
  std::function<void(PropsElementType, engine::Image*)> setWeaponElement;
  std::function<void(PropsElementType, engine::SpriteRenderer*)> setWeaponElementSprite;
  // The detail style; "Point" in place of the element when isPoint.
  std::function<void(PropsElementType, engine::Image*, bool isPoint)> setWeaponDetailElement;
  // The quality frame, its chosen form and the quality border of a card.
  std::function<void(WeaponQuality, engine::Image*)> setSupportEquipsImage;
  std::function<void(WeaponQuality, engine::Image*)> setSupportEquipsChoosedImage;
  std::function<void(WeaponQuality, engine::Image*)> setSupportEquipIcon;
  // The slot icon of a weapon type.
  std::function<void(WeaponType, engine::Image*)> setShopWeaponIconImage;
};

namespace weapon_icons {
// The icon setter pattern: the sprite of `key` now when cached, else once loaded; an image
// takes its native size when `nativeSize`.
void ShowSprite(engine::Image* image, const std::string& key, bool nativeSize = true);
void ShowSprite(engine::SpriteRenderer* renderer, const std::string& key);
std::string_view ElementName(PropsElementType kind);
}  // namespace weapon_icons
