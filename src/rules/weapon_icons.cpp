/*
 * Loads icon sprites by asset key and puts them on widgets, at once when cached and otherwise when
 * the load finishes. The WeaponIconSetters constructor fills its function slots with defaults that
 * build a key from an enum value and pass it to ShowSprite. Both ShowSprite overloads go through
 * ShowWhenLoaded, which deals with null widgets, empty keys and widgets that disappear during a
 * load.
 */
#include "rules/weapon_icons.h"

#include "data/config/game_const_data.h"
#include "engine/core/object.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/sprites_manager.h"
#include "framework/core/runtime_utilities.h"

namespace weapon_icons {

namespace {

// The cached path assigns before returning; the other assigns in a callback. Whichever callback
// runs last sets the picture, so a caller with several candidates should settle on one key before
// calling.
template <class W, class Assign>
void ShowWhenLoaded(W* widget, const std::string& key, Assign assign) {
  if (!widget || key.empty()) return;
  SpritesManager& sprites = SpritesManager::Instance();
  if (engine::SpritePtr sp = sprites.GetSprite(key)) {
    assign(widget, sp);
    return;
  }
  // The widget may be destroyed while the sprite loads, so the callback holds a Ref, not the bare
  // pointer. A load without a sprite leaves the current picture in place.
  sprites.LoadSprite(key, [ref = engine::Ref<W>(widget), assign](const engine::SpritePtr& sp) {
    W* target = ref.get();
    if (target && sp) assign(target, sp);
  });
}

// The enum member's name becomes part of the asset key, so renaming a WeaponQuality or WeaponType
// member changes which asset is requested.
template <class E>
std::string Path(std::string_view format, E key) {
  return RuntimeUtilities::Text::Format(format, EnumName(key));
}

}  // namespace

void ShowSprite(engine::Image* image, const std::string& key, bool nativeSize) {
  ShowWhenLoaded(image, key, [nativeSize](engine::Image* img, const engine::SpritePtr& sp) {
    img->SetSprite(sp);
    // Sizing has to follow the assignment, since the native size is that of the new sprite.
    if (nativeSize) img->SetNativeSize();
  });
}

void ShowSprite(engine::SpriteRenderer* renderer, const std::string& key) {
  ShowWhenLoaded(renderer, key, [](engine::SpriteRenderer* r, const engine::SpritePtr& sp) { r->SetSprite(sp); });
}

// These words go into asset keys, not onto the screen, so they must match the asset names and are
// not localized.
std::string_view ElementName(PropsElementType kind) {
  switch (kind) {
    case PropsElementType::Fire: return "Fire";
    case PropsElementType::Thunder: return "Thunder";
    case PropsElementType::Ice: return "Ice";
  }
  return "";
}

}  // namespace weapon_icons

WeaponIconSetters::WeaponIconSetters() {
  using weapon_icons::ElementName;
  using weapon_icons::Path;
  using weapon_icons::ShowSprite;
  setWeaponElement = [](PropsElementType kind, engine::Image* image) {
    if (!image) return;
    // ElementToShow hides the icon before calling a setter, so it has to be switched on again
    // here. The null test is needed before this line; the quality setters below leave it to
    // ShowWhenLoaded.
    image->gameObject()->SetActive(true);
    ShowSprite(image, RuntimeUtilities::Text::Format(GameConstData::ASSET_EQUIPS_ELEMENT, std::string(ElementName(kind))));
  };
  setWeaponElementSprite = [](PropsElementType kind, engine::SpriteRenderer* renderer) {
    if (!renderer) return;
    renderer->gameObject()->SetActive(true);
    ShowSprite(renderer, RuntimeUtilities::Text::Format(GameConstData::ASSET_EQUIPS_ELEMENT, std::string(ElementName(kind))));
  };
  setWeaponDetailElement = [](PropsElementType kind, engine::Image* image, bool isPoint) {
    if (!image) return;
    image->gameObject()->SetActive(true);
    const std::string key = isPoint ? std::string("Point") : std::string(ElementName(kind));
    ShowSprite(image, RuntimeUtilities::Text::Format(GameConstData::ASSET_DETAIL_ELEMENT, key));
  };
  setSupportEquipsImage = [](WeaponQuality q, engine::Image* image) {
    ShowSprite(image, Path(GameConstData::ASSET_SUPPORT_EQUIPS, q));
  };
  setSupportEquipsChoosedImage = [](WeaponQuality q, engine::Image* image) {
    ShowSprite(image, Path(GameConstData::ASSET_SUPPORT_EQUIPS_CHOOSED, q));
  };
  setSupportEquipIcon = [](WeaponQuality q, engine::Image* image) {
    ShowSprite(image, Path(GameConstData::ASSET_SUPPORT_SHOP_ICON, q));
  };
  setShopWeaponIconImage = [](WeaponType t, engine::Image* image) {
    ShowSprite(image, Path(GameConstData::ASSET_SHOP_ITEMICON, t));
  };
}
