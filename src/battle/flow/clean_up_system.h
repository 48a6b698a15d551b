// Destroys the entities flagged for deletion after every frame: first the follow-up flights of
// enemies that changed form, then each flagged entity once nothing holds it back (a live child
// bullet, a removal delay, live bullets of its own), returning its view, lists and records to
// their pools and counting destroyed enemies.
#pragma once

#include <string>
#include <vector>

#include "battle/world/contexts.h"
#include "engine/ecs/group.h"
#include "engine/ecs/systems.h"

class CleanUpSystem : public engine::ecs::IInitializeSystem, public engine::ecs::ICleanupSystem {
 public:
  explicit CleanUpSystem(Contexts& contexts);

  void Initialize() override;
  void Cleanup() override;

 private:
  void SpawnFollowUps();
  // False while the entity must stay (it is looked at again next frame).
  bool Delete(GameEntity* entity);

  Contexts& contexts_;
  engine::ecs::Group<GameEntity>* _groupDelete = nullptr;
  engine::ecs::Group<GameEntity>* enemies_ = nullptr;
  std::vector<GameEntity*> Deletes;
  std::vector<GameEntity*> enemyBuffer_;
  std::string path_;  // the released view's asset path
};
