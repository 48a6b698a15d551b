// What the panels of the support stop share: showing named children, the run's gold and its
// price colours, the pilot who flies a second wingman, the backpack's capacity and the sale
// price of a weapon, and the checked reading of message payloads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/config/config_enums.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/core/manager_messages.h"

class GameEntity;
class GameData;
class Weapon;
struct WeaponConfig;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace support_stop {

// The price colour when affordable.
inline constexpr engine::Color kNormal{0.9f, 0.9f, 0.6f, 1};
inline constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
inline constexpr engine::Color kGray{0.5f, 0.5f, 0.5f, 1};
// Base capacity of the backpack.
inline constexpr int kOverloadNum = 4;

GameData& Data();
GameEntity* Player();
// The run's gold (0 without a player).
int Gold();
// gold = gold + delta through the component replacement (fires the gold event).
void AddGold(int delta);
// gold += delta in the component itself (no gold event).
void AddGoldQuietly(int delta);
// 4 + the extra slots the player owns.
int Capacity();
// The pilot flies a second wingman in place of the second weapon.
bool PilotEffect1();
// trunc(0.6 x price) in single precision.
int SalePrice(const Weapon* weapon);
const WeaponConfig* ConfigOf(const Weapon* weapon);
// The weapon's shown name (its name key's text).
std::string WeaponName(const Weapon* weapon);
// Configured quality (the rolled one without a config).
int QualityOf(const Weapon* weapon);

// Named children, inactive ones included; null when missing.
engine::Transform* Sub(engine::Transform* item, std::string_view path);
template <typename T>
T* ChildOf(engine::Transform* item, std::string_view path) {
  engine::Transform* t = Sub(item, path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
void Show(engine::Transform* t, bool on);
void Show(engine::Component* c, bool on);
void ShowChild(engine::Transform* item, std::string_view path, bool on);
bool Shown(engine::Transform* t);
bool Shown(engine::Component* c);
void SetText(engine::Text* text, std::string value);
void SetColor(engine::Text* text, engine::Color c);
void SetInteractable(engine::Button* button, bool on);
// Deep red below the price, else `normal`.
engine::Color PriceColor(int price, engine::Color normal = kNormal);
// The anchored position of a UI object (what its layout places it by).
engine::Vector2 AnchoredPos(engine::Transform* t);
void SetAnchoredPos(engine::Transform* t, engine::Vector2 p);
void MoveY(engine::Transform* t, float dy);

// The payload value of `key`, or null after an error naming the tag and the key.
template <typename T>
const T* Payload(WinData* data, UIMessageTag tag, std::string_view key) {
  const T* v = data ? data->GetAs<T>(key) : nullptr;
  if (!v) engine::LogError("UI message ", static_cast<int>(tag), ": payload key \"", key, "\" missing or mistyped");
  return v;
}

}  // namespace support_stop

namespace support_stop {
// The name colour of a configured quality.
engine::Color QualityColor(WeaponQuality quality);
// The detail-window layer.
engine::Transform* UpLayer();
}  // namespace support_stop
