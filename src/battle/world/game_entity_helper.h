// The single access point to the run state, the touch record and the player's entity.
#pragma once

#include <memory>

#include "battle/world/contexts.h"
#include "battle/world/game_data.h"
#include "framework/core/singleton.h"

class GameEntityHelper : public Singleton<GameEntityHelper> {
 public:
  void OnSingletonInit() override;

  // The run-state record; made on the first call (creation values, the invest defaults from
  // the preference keys "DefaultRisk" and "DefaultStable", then the play-field bounds).
  GameData* GetGameData();
  // The play-field bounds from the main camera: left -6 and right 6 whatever the screen, up and
  // bottom from the world points of the screen's corners. Called only by GetGameData.
  void SetMapBounds();
  void SetGameState(GameStateType gameState) { m_gameData->state = gameState; }
  void SetSupportType(SupportType support) { m_gameData->support = support; }
  // The touch record; the first call (and the first after the entity is destroyed) makes the
  // unique touch entity with every field zero.
  ::CurrentPoint* CurrentPointInput();
  // The player's entity (the context's IsMyself entity), cached once found; null before the
  // player's aircraft exists.
  GameEntity* MySelf();

 private:
  friend class Singleton<GameEntityHelper>;
  GameEntityHelper() = default;

  Contexts* _contexts = nullptr;
  // Lives as long as the helper: until the process ends (or a test resets the helper).
  std::unique_ptr<GameData> m_gameData;
  GameEntityRef currentPoint;
  GameEntityRef mySelf;
};
