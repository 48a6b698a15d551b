#include "engine/ecs/context.h"

#include <algorithm>

#include "engine/ecs/ecs_error.h"

namespace engine::ecs {

ContextBase::ContextBase(int totalComponents, int startCreationIndex, ContextInfo info, EntityFactory factory)
    : info_(std::move(info)),
      total_components_(totalComponents),
      start_creation_index_(startCreationIndex),
      creation_index_(startCreationIndex),
      factory_(std::move(factory)),
      pools_(static_cast<size_t>(totalComponents)),
      groups_for_index_(static_cast<size_t>(totalComponents)) {
  if (info_.componentNames.size() != static_cast<size_t>(totalComponents) ||
      info_.componentTypes.size() != static_cast<size_t>(totalComponents)) {
    throw EcsError("Invalid context '" + info_.name + "': " + std::to_string(totalComponents) +
                       " components, but " + std::to_string(info_.componentNames.size()) + " names and " +
                       std::to_string(info_.componentTypes.size()) + " types!",
                   "Give one name and one type per component slot.");
  }
}

ContextBase::~ContextBase() {
  // Indices first, then tell the observers of every group (collectors) that the groups go.
  entity_indices_.clear();
  for (auto& [matcher, group] : groups_) {
    (void)matcher;
    group->NotifyDestroyed();
  }
  groups_.clear();
}

bool ContextBase::HasEntity(const Entity* entity) const {
  if (!entity) return false;
  const auto slot = static_cast<size_t>(entity->slotId());
  return slot < all_entities_.size() && all_entities_[slot].get() == entity && entity_positions_[slot] >= 0;
}

Entity* ContextBase::CreateEntityBase() {
  Entity* e;
  if (!reusable_.empty()) {
    e = reusable_.back();
    reusable_.pop_back();
    e->Reactivate(creation_index_++);
  } else {
    std::unique_ptr<Entity> made = factory_();
    e = made.get();
    const int slot = static_cast<int>(all_entities_.size());
    all_entities_.push_back(std::move(made));
    entity_positions_.push_back(-1);
    e->Initialize(this, slot, creation_index_++);
  }
  e->Retain(this);
  entity_positions_[static_cast<size_t>(e->slotId())] = static_cast<int>(entities_.size());
  entities_.push_back(e);
  if (!groups_matching_empty_.empty()) OnComponentAddedOrRemoved(*e, -1, nullptr);
  return e;
}

void ContextBase::DestroyEntity(Entity& entity) {
  const auto slot = static_cast<size_t>(entity.slotId());
  const int pos = entity_positions_[slot];
  Entity* last = entities_.back();
  entities_[static_cast<size_t>(pos)] = last;
  entity_positions_[static_cast<size_t>(last->slotId())] = pos;
  entities_.pop_back();
  entity_positions_[slot] = -1;

  entity.InternalDestroy();
  if (!groups_matching_empty_.empty()) OnComponentAddedOrRemoved(entity, -1, nullptr);

  ++retained_count_;
  entity.Release(this);  // the last release moves it to the reusable entities
}

void ContextBase::OnEntityReleased(Entity& entity) {
  if (entity.isEnabled()) return;
  --retained_count_;
  reusable_.push_back(&entity);
}

void ContextBase::DestroyAllEntities() {
  while (!entities_.empty()) entities_.back()->Destroy();
}

void ContextBase::ClearComponentPools() {
  for (auto& pool : pools_) pool.clear();
}

void ContextBase::Reset() {
  DestroyAllEntities();
  ClearComponentPools();
  ResetCreationIndex();
}

IComponent* ContextBase::NewComponent(int index) {
  const ComponentType& type = info_.componentTypes[static_cast<size_t>(index)];
  owned_components_.emplace_back(type.create());
  return owned_components_.back().get();
}

GroupBase& ContextBase::GetGroupBase(const Matcher& matcher) {
  auto it = groups_.find(matcher);
  if (it != groups_.end()) return *it->second;
  std::unique_ptr<GroupBase> made = MakeGroup(matcher);
  GroupBase* group = made.get();
  for (Entity* e : entities_) group->AddEntitySilently(*e);
  for (int i : matcher.indices()) groups_for_index_[static_cast<size_t>(i)].push_back(group);
  if (matcher.allOfIndices().empty() && matcher.anyOfIndices().empty()) groups_matching_empty_.push_back(group);
  groups_.emplace(matcher, std::move(made));
  return *group;
}

void ContextBase::AddEntityIndex(std::unique_ptr<EntityIndexBase> index) {
  if (GetEntityIndex(index->name())) {
    throw EcsError("Cannot add entity index '" + index->name() + "' to context '" + info_.name + "'!",
                   "An entity index with this name has already been added.");
  }
  entity_indices_.push_back(std::move(index));
}

EntityIndexBase* ContextBase::GetEntityIndex(std::string_view name) const {
  for (auto& index : entity_indices_)
    if (index->name() == name) return index.get();
  return nullptr;
}

void ContextBase::OnComponentAddedOrRemoved(Entity& entity, int index, IComponent* component) {
  const std::vector<GroupBase*>& groups =
      index >= 0 ? groups_for_index_[static_cast<size_t>(index)] : groups_matching_empty_;
  if (groups.empty()) return;
  // Every group is brought up to date before any observer hears of the change.
  if (change_depth_ == change_buffers_.size()) change_buffers_.emplace_back();
  auto& changes = change_buffers_[change_depth_++];
  changes.clear();
  for (GroupBase* g : groups) changes.emplace_back(g, g->HandleEntitySilently(entity));
  for (size_t i = 0; i < changes.size(); ++i) changes[i].first->DispatchChange(changes[i].second, entity, index, component);
  --change_depth_;
}

void ContextBase::OnComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* current) {
  const std::vector<GroupBase*>& groups = groups_for_index_[static_cast<size_t>(index)];
  for (size_t i = 0; i < groups.size(); ++i) groups[i]->UpdateEntity(entity, index, previous, current);
}

}  // namespace engine::ecs
