/*
 * Gives the support stop screens one place for player state, weapon facts and small widget
 * operations. The gold helpers work on the gatherGold component of the shared game context, while
 * capacity and pilot effect come from the save data. Weapon lookups go through ConfigOf, and name
 * and quality fall back to the weapon itself when it has no config. The show, text and position
 * helpers accept null, so callers can pass on the result of a failed child lookup directly.
 */
#include "screens/battle/support_stop_common.h"

#include "battle/skills/weapon.h"
#include "battle/world/contexts.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/save_data.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "framework/localization/localization_component.h"
#include "engine/gfx/widgets.h"
#include "rules/manager_ui_helper.h"

namespace support_stop {

GameData& Data() { return *GameEntityHelper::Instance().GetGameData(); }
GameEntity* Player() { return GameEntityHelper::Instance().MySelf(); }

// Reads as 0 while the context has no gatherGold component.
int Gold() {
  GameContext& game = Contexts::sharedInstance().game;
  return game.hasGatherGold() ? game.gatherGold().gather : 0;
}

// Sets the new total through ReplaceGatherGold, whereas AddGoldQuietly changes the stored number
// in place without that call. Without the component both do nothing.
void AddGold(int delta) {
  GameContext& game = Contexts::sharedInstance().game;
  if (game.hasGatherGold()) game.ReplaceGatherGold(game.gatherGold().gather + delta);
}

void AddGoldQuietly(int delta) {
  GameContext& game = Contexts::sharedInstance().game;
  if (game.hasGatherGold()) game.gatherGold().gather += delta;
}

int Capacity() { return kOverloadNum + SaveData::Instance().m_PlayerDataHelper.OverLoadPropNum(); }

// A missing flight or driver counts as no restriction.
bool PilotEffect1() {
  const FlightConfig* flight = Manager_Config_Flight::Instance().GetFlight(SaveData::Instance().m_PlayerDataHelper.FlightID());
  const DriverConfig* pilot = flight ? flight->driver : nullptr;
  return pilot && pilot->effect == DriverEffect::CantTakeSecondWeapon;
}

// The cast drops the fraction: a price of 101 gives 60.6 and so 60. A null weapon is worth 0.
int SalePrice(const Weapon* weapon) {
  if (!weapon) return 0;
  const float v = 0.6f * static_cast<float>(weapon->price);
  return static_cast<int>(v);
}

const WeaponConfig* ConfigOf(const Weapon* weapon) {
  return weapon ? Manager_Config_Weapon::Instance().GetWeapon(weapon->weaponId) : nullptr;
}

std::string WeaponName(const Weapon* weapon) {
  if (!weapon) return {};
  const WeaponConfig* cfg = ConfigOf(weapon);
  // The weapon's own nickName wins and the config's is used only when that is empty. With neither,
  // the empty key goes to the lookup.
  const std::string& key = !weapon->nickName.empty() || !cfg ? weapon->nickName : cfg->nickName;
  return LocalizationComponent::GS(key);
}

// The config's quality takes precedence over the one stored in the weapon; null counts as White,
// so sorting by quality can take null entries.
int QualityOf(const Weapon* weapon) {
  const WeaponConfig* cfg = ConfigOf(weapon);
  return static_cast<int>(cfg ? cfg->weaponQuality : weapon ? weapon->quality : WeaponQuality::White);
}

engine::Transform* Sub(engine::Transform* item, std::string_view path) { return item ? item->Find(path) : nullptr; }

void Show(engine::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}
void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void ShowChild(engine::Transform* item, std::string_view path, bool on) { Show(Sub(item, path), on); }
bool Shown(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }
bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }

void SetText(engine::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}
void SetColor(engine::Text* text, engine::Color c) {
  if (text) text->SetColor(c);
}
void SetInteractable(engine::Button* button, bool on) {
  if (button) button->SetInteractable(on);
}

engine::Color PriceColor(int price, engine::Color normal) {
  // A price equal to the gold held is still affordable and keeps the normal colour.
  return Gold() < price ? Manager_UIHelper::Instance().deepRed : normal;
}

engine::Vector2 AnchoredPos(engine::Transform* t) {
  return t ? engine::RectTransform::Of(t->gameObject())->anchoredPosition() : engine::Vector2{};
}

void SetAnchoredPos(engine::Transform* t, engine::Vector2 p) {
  if (t) engine::RectTransform::Of(t->gameObject())->SetAnchoredPosition(p);
}

// The shift is relative to the current position, so repeated calls add up.
void MoveY(engine::Transform* t, float dy) {
  if (!t) return;
  engine::Vector2 p = AnchoredPos(t);
  p.y += dy;
  SetAnchoredPos(t, p);
}

}  // namespace support_stop

#include "battle/flow/game_manager.h"
#include "data/config/game_const_data.h"
#include "framework/ui/ui_root.h"

namespace support_stop {
engine::Color QualityColor(WeaponQuality quality) {
  auto it = GameConstData::WeaponQualityColor.find(quality);
  return it == GameConstData::WeaponQualityColor.end() ? engine::Color(1, 1, 1, 1) : it->second;
}
// Prefers the upper layer of the running battle and falls back to the UI root when there is no
// GameManager or it has no such layer.
engine::Transform* UpLayer() {
  if (GameManager::HasInstance())
    if (engine::Transform* up = GameManager::Instance()->Up()) return up;
  return UIRoot::Up();
}
}  // namespace support_stop
