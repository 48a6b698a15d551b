#include "engine/ecs/group.h"

#include <algorithm>

#include "engine/ecs/ecs_error.h"

namespace engine::ecs {

GroupBase::~GroupBase() {
  // Observers are told by the context before groups go; nothing is released here because the
  // entities are destroyed together with the context.
}

void GroupBase::AddObserver(GroupObserver* observer) { observers_.push_back(observer); }

void GroupBase::RemoveObserver(GroupObserver* observer) {
  auto it = std::find(observers_.begin(), observers_.end(), observer);
  if (it != observers_.end()) observers_.erase(it);
}

std::string GroupBase::ToString() const { return "Group(" + matcher_.ToString() + ")"; }

void GroupBase::Insert(Entity& entity) {
  const auto slot = static_cast<size_t>(entity.slotId());
  if (slot >= positions_.size()) positions_.resize(std::max(slot + 1, positions_.size() * 2), -1);
  positions_[slot] = static_cast<int>(entities_.size());
  entities_.push_back(&entity);
  entity.Retain(this);
  snapshot_dirty_ = true;
}

void GroupBase::Erase(Entity& entity) {
  const auto slot = static_cast<size_t>(entity.slotId());
  const int pos = positions_[slot];
  Entity* last = entities_.back();
  entities_[static_cast<size_t>(pos)] = last;
  positions_[static_cast<size_t>(last->slotId())] = pos;
  entities_.pop_back();
  positions_[slot] = -1;
  snapshot_dirty_ = true;
  entity.Release(this);
}

GroupChange GroupBase::HandleEntitySilently(Entity& entity) {
  const bool member = ContainsEntity(&entity);
  if (entity.isEnabled() && matcher_.Matches(entity)) {
    if (!member) {
      Insert(entity);
      return GroupChange::Added;
    }
  } else if (member) {
    Erase(entity);
    return GroupChange::Removed;
  }
  return GroupChange::None;
}

void GroupBase::DispatchChange(GroupChange change, Entity& entity, int index, IComponent* component) {
  if (change == GroupChange::None) return;
  for (size_t i = 0; i < observers_.size(); ++i) {
    if (change == GroupChange::Added)
      observers_[i]->OnEntityAdded(*this, entity, index, component);
    else
      observers_[i]->OnEntityRemoved(*this, entity, index, component);
  }
}

void GroupBase::UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* current) {
  if (!ContainsEntity(&entity)) return;
  for (size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnEntityRemoved(*this, entity, index, previous);
  for (size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnEntityAdded(*this, entity, index, current);
  for (size_t i = 0; i < observers_.size(); ++i)
    observers_[i]->OnEntityUpdated(*this, entity, index, previous, current);
}

void GroupBase::AddEntitySilently(Entity& entity) {
  if (!ContainsEntity(&entity) && entity.isEnabled() && matcher_.Matches(entity)) Insert(entity);
}

void GroupBase::NotifyDestroyed() {
  std::vector<GroupObserver*> observers;
  observers.swap(observers_);
  for (GroupObserver* o : observers) o->OnGroupDestroyed(*this);
}

void GroupBase::RemoveAllSilently() {
  while (!entities_.empty()) Erase(*entities_.back());
}

Entity* GroupBase::SingleEntityBase() const {
  if (entities_.empty()) return nullptr;
  if (entities_.size() == 1) return entities_[0];
  std::string list;
  for (Entity* e : entities_) list += "\n - " + e->ToString();
  throw EcsError("Cannot get the single entity from " + ToString() + "!\nGroup contains " +
                     std::to_string(entities_.size()) + " entities:" + list,
                 "Make sure that at most one entity matches the group.");
}

std::shared_ptr<const std::vector<Entity*>> GroupBase::SnapshotBase() {
  if (!snapshot_ || (snapshot_dirty_ && snapshot_.use_count() > 1)) {
    snapshot_ = std::make_shared<std::vector<Entity*>>();
    snapshot_dirty_ = true;
  }
  if (snapshot_dirty_) {
    snapshot_->assign(entities_.begin(), entities_.end());
    snapshot_dirty_ = false;
  }
  return snapshot_;
}

}  // namespace engine::ecs
