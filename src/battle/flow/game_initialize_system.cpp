/*
 * Seeds two components of the game context. Each is replaced if already present and set otherwise,
 * so Initialize can run again on a context that holds them.
 */
#include "battle/flow/game_initialize_system.h"

#include "battle/world/game_entity_helper.h"

void GameInitializeSystem::Initialize() {
  _contexts = &Contexts::sharedInstance();
  GameContext& game = _contexts->game;
  GameData* data = GameEntityHelper::Instance().GetGameData();
  if (game.hasGameEntityData())
    game.ReplaceGameEntityData(data);
  else
    game.SetGameEntityData(data);
  if (game.hasShakeCamera())
    game.ReplaceShakeCamera(FlightBoom::Burst_1, {});
  else
    game.SetShakeCamera(FlightBoom::Burst_1, {});
}
