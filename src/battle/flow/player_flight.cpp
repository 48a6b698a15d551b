/*
 * Builds the player's entity at once and its model later. The flight record is reset, numbered,
 * filled from the config and attached to a new entity marked as the player's; then the model load
 * starts, and its callback joins the view to the record. Until that callback runs the flight has
 * no model from here, so code that moves the player has to check m_transform.
 */
#include "battle/flow/player_flight.h"

#include <string>

#include "battle/flow/camera_controller.h"
#include "battle/world/entity_record_pools.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_flight.h"
#include "data/save/save_data.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace {

void SetLayerRecursively(engine::GameObject* obj, int layer) {
  obj->SetLayer(layer);
  for (const auto& child : obj->children()) SetLayerRecursively(child.get(), layer);
}

}  // namespace

namespace PlayerFlight {

GameEntity* MakePlayerFlight() {
  GameEntityHelper& helper = GameEntityHelper::Instance();
  if (GameEntity* existing = helper.MySelf()) return existing;
  GameData* data = helper.GetGameData();
  auto& save = SaveData::Instance().m_PlayerDataHelper;
  const std::int32_t flightId = save.HasPlayerData() ? save.FlightID() : 1;
  const FlightConfig* config = Manager_Config_Flight::Instance().GetFlight(flightId);
  if (!config) engine::LogError("Player flight: the flight config ", flightId, " is not loaded");

  FlightData* flight = FlightEntityHelper::Instance().GetOneFlight();
  flight->SetDefault();
  flight->SetIndex(data->TakeFlightId(0));
  flight->SetConfigId(flightId);
  if (config) {
    flight->SetTotalHP(static_cast<float>(config->health));
    flight->SetTotalShield(static_cast<float>(config->shield));
    flight->SetColliderBox(config->width, config->height);
  }
  // Current values are copied after the totals are settled; without a config they take the totals
  // left by SetDefault.
  flight->m_currentHP = flight->m_totalHP;
  flight->m_currentShield = flight->m_totalShield;
  flight->SetPosition({0, data->bottomBound + kRestHeight, 0});

  GameEntity* player = Contexts::sharedInstance().game.CreateEntity();
  player->isIsMyself(true);
  player->AddFlightEntityData(flight);

  if (config && !config->objPath.empty()) {
    const std::string key = config->objPath;
    GameEntityRef ref(player);
    engine::Assets::Get().Instantiate(key, nullptr, [ref, flight, key](const engine::AssetHandle& h) {
      engine::GameObject* view = h.instance();
      if (!view) {
        engine::LogError("Player flight: the model ", key, " did not load");
        return;
      }
      engine::GameObject::DontDestroyOnLoad(view);
      // The entity may be gone by the time the model arrives. The reference is tested before the
      // raw flight pointer is touched, and an unclaimed view is destroyed here because nothing
      // else would own it.
      if (!ref.alive()) {
        engine::GameObject::Destroy(view);
        return;
      }
      SetLayerRecursively(view, CameraController::PlayerLayer());
      // The position is read on arrival, so the model appears where the flight is now, not where
      // it was created.
      view->transform()->SetPosition(flight->m_position);
      flight->SetTransform(key, view->transform());
    });
  }
  return player;
}

}  // namespace PlayerFlight
