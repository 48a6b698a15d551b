// A context: creates, destroys and reuses entities, keeps one component pool per slot, answers
// groups by matcher and holds entity indices. Components live by value in per-type chunks, and
// entities, unless a factory makes them, in chunks of the typed context.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <new>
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
  // `info` holds `totalComponents` names and types in index order.
  ContextBase(int totalComponents, int startCreationIndex, ContextInfo info);
  virtual ~ContextBase();
  ContextBase(const ContextBase&) = delete;
  ContextBase& operator=(const ContextBase&) = delete;

  const ContextInfo& contextInfo() const { return info_; }
  const std::string& name() const { return info_.name; }
  int totalComponents() const { return total_components_; }

  // Live entities, in no particular order.
  int count() const { return static_cast<int>(entities_.size()); }
  bool HasEntity(const Entity* entity) const;
  EntitySpan<Entity> entitiesBase() const { return EntitySpan<Entity>(entities_.data(), entities_.size()); }
  // Destroyed entities waiting for reuse, and destroyed ones still retained by a holder.
  int reusableEntitiesCount() const { return static_cast<int>(reusable_.size()); }
  int retainedEntitiesCount() const { return retained_count_; }

  void DestroyAllEntities();
  // Starts fetching what destroying `entity` will read, for a loop that destroys many entities
  // lying apart in memory. Step 0 fetches the entity; step 1, once it is in, its places in its
  // groups and indices; step 2, once those are in, the indices' entries. A loop runs each step a
  // few entities ahead of the next one.
  void PrefetchDestroy(const Entity& entity, int step) const;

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
  // A new entity object, owned by the derived context; null when its factory made none.
  virtual Entity* MakeEntity() = 0;
  // Drops the indices and tells the observers of every group that the groups go, then drops
  // the groups. The derived context calls it while its entities still exist.
  void Teardown();

 private:
  friend class Entity;
  [[gnu::always_inline]] void OnComponentAddedOrRemoved(Entity& entity, int index, IComponent* component) {
    // Read through the entity, which holds the table: one load less on the way to the groups.
    OnGroupsChanged(index >= 0 ? entity.groups_[index] : empty_groups_, entity, index, component);
  }
  [[gnu::always_inline]] void OnGroupsChanged(const SlotGroups& groups, Entity& entity, int index,
                                              IComponent* component) {
    if (groups.count == 0) return;
    if (groups.count == 1) {
      GroupBase* g = groups.first;
      g->DispatchChange(g->HandleEntitySilently(entity), entity, index, component);
      return;
    }
    OnComponentAddedOrRemovedInGroups(groups, entity, index, component);
  }
  void OnComponentAddedOrRemovedInGroups(const SlotGroups& groups, Entity& entity, int index, IComponent* component);
  void OnComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* current) {
    // Observers may add groups meanwhile: the table's entry is read again for each group.
    const SlotGroups& groups = entity.groups_[index];
    if (groups.count == 0) return;
    groups.first->UpdateEntity(entity, index, previous, current);
    for (std::uint32_t i = 1; i < groups.count; ++i) groups.groups[i]->UpdateEntity(entity, index, previous, current);
  }
  // Points the slot's entry of the table at its current list of groups.
  void UpdateSlotGroups(int index);
  static SlotGroups ViewOf(const std::vector<GroupBase*>& list);
  // Makes every group's positions cover slot ids below `slots` (a group's inline insert does
  // not check), growing them by doubling.
  void CoverSlots(size_t slots);
  // CreateEntityBase when no entity waits for reuse, a live list is full or groups match an
  // entity without components.
  [[gnu::noinline]] Entity* CreateEntitySlowly();
  // A new entity object for CreateEntityBase when none waits for reuse.
  [[gnu::noinline]] Entity* MakeNewEntity();
  void DestroyEntity(Entity& entity);
  // The groups' side of a destroyed entity's component leaving.
  void LeaveOnDestroy(Entity& entity, int index, IComponent* previous);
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

  std::vector<Entity*> all_entities_;                  // by slot id
  DenseList<Entity*> entities_;                        // live ones
  DenseList<int> entity_slots_;                        // their slot ids, parallel to entities_
  std::vector<int> entity_positions_;                  // by slot id; -1 when not live
  std::vector<Entity*> reusable_;
  int retained_count_ = 0;
  size_t covered_slots_ = 0;  // every group's positions cover the slot ids below it

  std::vector<std::vector<IComponent*>> pools_;
  std::vector<ComponentChunks> chunks_;             // by slot index
  std::vector<std::unique_ptr<IComponent>> owned_components_;  // types made by `create`
  int created_components_ = 0;
  int reserved_entities_ = 0;

  std::unordered_map<Matcher, std::unique_ptr<GroupBase>, MatcherHash> groups_;
  std::vector<GroupBase*> groups_by_bit_;   // the groups with a member bit, by bit number
  std::vector<GroupBase*> unmarked_groups_;  // those made after the bits ran out
  std::vector<std::vector<GroupBase*>> groups_for_index_;
  std::vector<SlotGroups> slot_groups_;  // views of groups_for_index_; entities point at it
  SlotGroups empty_groups_;              // of groups_matching_empty_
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
  using EntityFactory = std::function<std::unique_ptr<TEntity>()>;

  // Entities are made in place, side by side in chunks the context keeps.
  Context(int totalComponents, int startCreationIndex, ContextInfo info)
      : ContextBase(totalComponents, startCreationIndex, std::move(info)) {}
  // Entities are made one at a time by `factory`.
  Context(int totalComponents, int startCreationIndex, ContextInfo info, EntityFactory factory)
      : ContextBase(totalComponents, startCreationIndex, std::move(info)), factory_(std::move(factory)) {}
  ~Context() override {
    Teardown();
    for (size_t k = 0; k < chunks_.size(); ++k) {
      const size_t used = k + 1 == chunks_.size() ? used_in_last_ : kEntitiesPerChunk;
      for (size_t i = 0; i < used; ++i) std::launder(reinterpret_cast<TEntity*>(&chunks_[k][i]))->~TEntity();
    }
  }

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

  Entity* MakeEntity() override {
    if (factory_) {
      std::unique_ptr<TEntity> made = factory_();
      if (!made) return nullptr;
      made_.push_back(std::move(made));
      return made_.back().get();
    }
    if (chunks_.empty() || used_in_last_ == kEntitiesPerChunk) {
      chunks_.emplace_back(new Storage[kEntitiesPerChunk]);
      used_in_last_ = 0;
    }
    TEntity* e = ::new (&chunks_.back()[used_in_last_]) TEntity();
    ++used_in_last_;
    return e;
  }

 private:
  struct alignas(TEntity) Storage {
    std::byte bytes[sizeof(TEntity)];
  };
  static constexpr size_t kEntitiesPerChunk = 128;

  EntityFactory factory_;
  std::vector<std::unique_ptr<TEntity>> made_;  // by the factory
  std::vector<std::unique_ptr<Storage[]>> chunks_;
  size_t used_in_last_ = 0;
};

}  // namespace engine::ecs
