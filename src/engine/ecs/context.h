// A context: creates, destroys and reuses entities, keeps one component pool per slot, answers
// groups by matcher and holds entity indices. Components live by value in per-type chunks.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/component.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/entity_index.h"
#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"

namespace engine::ecs {

class ContextBase {
 public:
  using EntityFactory = std::function<std::unique_ptr<Entity>()>;

  // `info` holds `totalComponents` names and types in index order.
  ContextBase(int totalComponents, int startCreationIndex, ContextInfo info, EntityFactory factory);
  virtual ~ContextBase();
  ContextBase(const ContextBase&) = delete;
  ContextBase& operator=(const ContextBase&) = delete;

  const ContextInfo& contextInfo() const { return info_; }
  const std::string& name() const { return info_.name; }
  int totalComponents() const { return total_components_; }

  // Live entities, in no particular order.
  int count() const { return static_cast<int>(entities_.size()); }
  bool HasEntity(const Entity* entity) const;
  const std::vector<Entity*>& entitiesBase() const { return entities_; }
  // Destroyed entities waiting for reuse, and destroyed ones still retained by a holder.
  int reusableEntitiesCount() const { return static_cast<int>(reusable_.size()); }
  int retainedEntitiesCount() const { return retained_count_; }

  void DestroyAllEntities();

  void AddEntityIndex(std::unique_ptr<EntityIndexBase> index);
  EntityIndexBase* GetEntityIndex(std::string_view name) const;

  std::vector<std::vector<IComponent*>>& componentPools() { return pools_; }
  // Empties a pool. Instances the context keeps by value are not lost: the next new component
  // of the slot is made afresh in the storage of one of them.
  void ClearComponentPool(int index);
  void ClearComponentPools();
  void ResetCreationIndex() { creation_index_ = start_creation_index_; }
  // Destroys every entity, clears the pools and restarts the creation index.
  void Reset();

  // A new component of the slot's type; the context owns it until it is destroyed.
  IComponent* NewComponent(int index);
  // How many component instances the context has made so far.
  int createdComponentCount() const { return created_components_; }

  // Makes room for `entities` live entities and the same number of components in each of the
  // given slots (pooled, ready for CreateComponent), so that reaching those numbers later
  // allocates nothing. Groups made afterwards reserve for `entities` members too.
  void Reserve(int entities, const std::vector<int>& componentIndices = {});

 protected:
  Entity* CreateEntityBase();
  GroupBase& GetGroupBase(const Matcher& matcher);
  virtual std::unique_ptr<GroupBase> MakeGroup(const Matcher& matcher) = 0;

 private:
  friend class Entity;
  void OnComponentAddedOrRemoved(Entity& entity, int index, IComponent* component);
  void OnComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* current);
  void DestroyEntity(Entity& entity);
  void OnEntityReleased(Entity& entity);
  void* AllocateComponentStorage(int index);

  // Chunks holding one slot type's components by value.
  struct ComponentChunks {
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    size_t perChunk = 0;
    size_t usedInLast = 0;
    std::vector<IComponent*> made;   // destroyed with the context
    std::vector<IComponent*> spare;  // made ones dropped from the pool, free for reuse
  };

  ContextInfo info_;
  int total_components_;
  int start_creation_index_;
  int creation_index_;
  EntityFactory factory_;

  std::vector<std::unique_ptr<Entity>> all_entities_;  // by slot id
  std::vector<Entity*> entities_;                      // live ones
  std::vector<int> entity_slots_;                      // their slot ids, parallel to entities_
  std::vector<int> entity_positions_;                  // by slot id; -1 when not live
  std::vector<Entity*> reusable_;
  int retained_count_ = 0;

  std::vector<std::vector<IComponent*>> pools_;
  std::vector<ComponentChunks> chunks_;             // by slot index
  std::vector<std::unique_ptr<IComponent>> owned_components_;  // types made by `create`
  int created_components_ = 0;
  int reserved_entities_ = 0;

  std::unordered_map<Matcher, std::unique_ptr<GroupBase>, MatcherHash> groups_;
  std::vector<std::vector<GroupBase*>> groups_for_index_;
  // Groups that match an entity without components (none-of only): told of creation and
  // destruction too.
  std::vector<GroupBase*> groups_matching_empty_;
  std::vector<std::unique_ptr<EntityIndexBase>> entity_indices_;

  // One change buffer per nesting depth of component announcements.
  std::deque<std::vector<std::pair<GroupBase*, GroupChange>>> change_buffers_;
  size_t change_depth_ = 0;
};

// A root holding every context of a world.
class IContexts {
 public:
  virtual ~IContexts() = default;
  virtual std::vector<ContextBase*> allContexts() = 0;
};

template <typename TEntity>
class Context : public ContextBase {
 public:
  Context(int totalComponents, int startCreationIndex, ContextInfo info,
          std::function<std::unique_ptr<TEntity>()> factory)
      : ContextBase(totalComponents, startCreationIndex, std::move(info),
                    [f = std::move(factory)]() -> std::unique_ptr<Entity> { return f(); }) {}

  TEntity* CreateEntity() { return static_cast<TEntity*>(CreateEntityBase()); }
  EntitySpan<TEntity> GetEntities() const { return EntitySpan<TEntity>(entitiesBase()); }
  // The group of a matcher: the same group object for equal matchers.
  Group<TEntity>& GetGroup(const Matcher& matcher) {
    return static_cast<Group<TEntity>&>(GetGroupBase(matcher));
  }
  // A collector of the matcher's group, collecting on `event`.
  std::unique_ptr<Collector<TEntity>> CreateCollector(const Matcher& matcher,
                                                      GroupEvent event = GroupEvent::Added) {
    return std::make_unique<Collector<TEntity>>(std::vector<GroupBase*>{&GetGroup(matcher)},
                                                std::vector<GroupEvent>{event});
  }
  template <typename TIndex = EntityIndex<TEntity>>
  TIndex* GetTypedEntityIndex(std::string_view name) const {
    return static_cast<TIndex*>(GetEntityIndex(name));
  }

 protected:
  std::unique_ptr<GroupBase> MakeGroup(const Matcher& matcher) override {
    return std::make_unique<Group<TEntity>>(matcher);
  }
};

}  // namespace engine::ecs
