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
  ~CleanUpSystem() override;
  CleanUpSystem(const CleanUpSystem&) = delete;
  CleanUpSystem& operator=(const CleanUpSystem&) = delete;

  void Initialize() override;
  void Cleanup() override;

 private:
  void SpawnFollowUps();
  // False while the entity must stay (it is looked at again next frame).
  bool Delete(GameEntity* entity);

  // A gone enemy fires no more: its shot lists go back the moment it is flagged, so that the
  // enemies made in the same step (follow-ups, the next wave) take them instead of new ones.
  class ShotListsBack : public engine::ecs::GroupObserver {
   public:
    void OnEntityAdded(engine::ecs::GroupBase& group, engine::ecs::Entity& entity, int index,
                       engine::ecs::IComponent* component) override;
    void OnGroupDestroyed(engine::ecs::GroupBase& group) override;
    bool HearsUpdates() const override { return false; }
    engine::ecs::Group<GameEntity>* flagged = nullptr;
  };

  Contexts& contexts_;
  ShotListsBack shotListsBack_;
  engine::ecs::Group<GameEntity>* _groupDelete = nullptr;
  engine::ecs::Group<GameEntity>* enemies_ = nullptr;
  std::vector<GameEntity*> Deletes;
  std::vector<GameEntity*> enemyBuffer_;
};
