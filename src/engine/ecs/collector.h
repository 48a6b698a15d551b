// Collectors gather the entities of groups once per change kind until they are cleared; reactive
// systems are built on them.
#pragma once

#include <utility>
#include <vector>

#include "engine/ecs/group.h"

namespace engine::ecs {

enum class GroupEvent { Added, Removed, AddedOrRemoved };

class CollectorBase : public GroupObserver {
 public:
  // Starts collecting at once. `events` has one entry per group, or one entry for all.
  CollectorBase(std::vector<GroupBase*> groups, std::vector<GroupEvent> events);
  ~CollectorBase() override;
  CollectorBase(const CollectorBase&) = delete;
  CollectorBase& operator=(const CollectorBase&) = delete;

  void Activate();
  // Stops collecting and clears what was collected.
  void Deactivate();
  void ClearCollectedEntities();
  int count() const { return static_cast<int>(collected_.size()); }
  // In collection order; each entity at most once.
  const std::vector<Entity*>& collectedEntitiesBase() const { return collected_; }

  void OnEntityAdded(GroupBase& group, Entity& entity, int index, IComponent* component) override;
  void OnEntityRemoved(GroupBase& group, Entity& entity, int index, IComponent* component) override;
  void OnGroupDestroyed(GroupBase& group) override;
  // A replace is collected through its removal and addition; updates say nothing more.
  bool HearsUpdates() const override { return false; }
  void OnEntityUpdated(GroupBase&, Entity&, int, IComponent*, IComponent*) final {}

 private:
  GroupEvent EventOf(const GroupBase& group) const;
  void Collect(Entity& entity);

  std::vector<std::pair<GroupBase*, GroupEvent>> groups_;
  std::vector<Entity*> collected_;
  std::vector<char> marked_;  // by entity slot id
  bool active_ = false;
};

template <typename T>
class Collector : public CollectorBase {
 public:
  using CollectorBase::CollectorBase;
  EntitySpan<T> collectedEntities() const { return EntitySpan<T>(collectedEntitiesBase()); }
};

}  // namespace engine::ecs
