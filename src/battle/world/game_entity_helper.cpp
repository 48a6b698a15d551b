/*
 * Creates the run state on demand and caches the two entities that battle code asks for most
 * directly, the touch holder and the player. OnSingletonInit has to run first, because both entity
 * lookups go through _contexts. Cached entities are checked for being alive on each call, whereas
 * the run state is built once and kept.
 */
#include "battle/world/game_entity_helper.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/prefs.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"

void GameEntityHelper::OnSingletonInit() { _contexts = &Contexts::sharedInstance(); }

GameData* GameEntityHelper::GetGameData() {
  if (m_gameData) return m_gameData.get();
  m_gameData = std::make_unique<GameData>();
  if (engine::Engine::TryCurrent()) {
    m_gameData->defaultRisk = engine::Prefs::GetInt("DefaultRisk", 0) == 1;
    m_gameData->defaultStable = engine::Prefs::GetInt("DefaultStable", 0) == 1;
  } else {
    engine::LogWarning("GameData: no engine, so the invest defaults are not read from the preferences");
  }
  // Has to follow the creation of the record, since SetMapBounds writes through m_gameData without
  // testing it.
  SetMapBounds();
  return m_gameData.get();
}

void GameEntityHelper::SetMapBounds() {
  m_gameData->leftBound = -6;
  m_gameData->rightBound = 6;
  engine::Camera* camera = nullptr;
  if (engine::Engine::TryCurrent())
    if (engine::GameObject* obj = engine::GameObject::Find("Main Camera")) camera = obj->GetComponent<engine::Camera>();
  // The side bounds are already set at this point, so a run without a camera still has its
  // horizontal limits.
  if (!camera) {
    engine::LogWarning("GameData: no camera on \"Main Camera\"; the upper and lower bounds stay 0");
    return;
  }
  const engine::Vector3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 0});
  const engine::Vector3 topRight = camera->ScreenToWorldPoint(
      {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), 0});
  m_gameData->upBound = topRight.y;
  m_gameData->bottomBound = bottomLeft.y;
}

::CurrentPoint* GameEntityHelper::CurrentPointInput() {
  // A cached holder that was destroyed (a context reset) is looked up or made again rather than
  // handed out stale.
  GameEntity* holder = currentPoint.alive();
  if (!holder || !holder->hasCurrentPoint()) {
    // The context is asked before a holder is made, which keeps the touch entity unique when
    // another one already exists there.
    holder = _contexts->game.hasCurrentPoint() ? _contexts->game.currentPointEntity()
                                               : _contexts->game.SetCurrentPoint(false, {0, 0}, {0, 0}, false, false);
    currentPoint = holder;
  }
  return &holder->currentPoint();
}

GameEntity* GameEntityHelper::MySelf() {
  // A cached entity that was destroyed is looked up again rather than handed out stale.
  if (GameEntity* e = mySelf.alive()) return e;
  // A null result is stored too, so the search is repeated on each call until a player entity
  // turns up.
  mySelf = _contexts->game.isMyselfEntity();
  return mySelf.get();
}
