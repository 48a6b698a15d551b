/*
 * Gathers entities that enter or leave the observed groups, holding each once until cleared. Group
 * callbacks filter by the event paired with the group, then Collect marks the entity's slot,
 * queues it and retains it. Clearing undoes all three, so marks, queue and retains must change
 * together.
 */
#include "engine/ecs/collector.h"

#include "engine/ecs/ecs_error.h"

#include <algorithm>

namespace engine::ecs {

namespace {
constexpr size_t kCollectRoom = 64;   // entities collected between two executions
constexpr size_t kMarkRoom = 4096;    // entity slots (a battle's reserve)
}  // namespace

CollectorBase::CollectorBase(std::vector<GroupBase*> groups, std::vector<GroupEvent> events) {
  if (events.size() != groups.size() && events.size() != 1) {
    throw EcsError("Invalid collector: " + std::to_string(groups.size()) + " groups and " +
                       std::to_string(events.size()) + " events!",
                   "Give one event per group, or one event for all groups.");
  }
  for (size_t i = 0; i < groups.size(); ++i) groups_.emplace_back(groups[i], events.size() == 1 ? events[0] : events[i]);
  // Room for a frame's worth of changes, so that collecting rarely allocates.
  collected_.reserve(kCollectRoom);
  marked_.reserve(kMarkRoom);
  Activate();
}

CollectorBase::~CollectorBase() { Deactivate(); }

void CollectorBase::Activate() {
  // Guards against registering this observer twice with the same groups.
  if (active_) return;
  active_ = true;
  for (auto& [group, event] : groups_) group->AddObserver(this);
}

void CollectorBase::Deactivate() {
  if (!active_) return;
  active_ = false;
  for (auto& [group, event] : groups_) group->RemoveObserver(this);
  ClearCollectedEntities();
}

void CollectorBase::ClearCollectedEntities() {
  for (Entity* e : collected_) {
    // The slot id is read before the release, while this collector still holds the entity.
    marked_[static_cast<size_t>(e->slotId())] = 0;
    e->ReleaseUntracked();
  }
  collected_.clear();
}

GroupEvent CollectorBase::EventOf(const GroupBase& group) const {
  for (auto& [g, event] : groups_)
    if (g == &group) return event;
  return GroupEvent::Added;
}

void CollectorBase::Collect(Entity& entity) {
  const auto slot = static_cast<size_t>(entity.slotId());
  // The constructor only reserves, so the size starts at 0: slot 10 grows it to 4096, then slot
  // 5000 to 8192.
  if (slot >= marked_.size()) marked_.resize(std::max({slot + 1, marked_.size() * 2, kMarkRoom}), 0);
  if (marked_[slot]) return;
  marked_[slot] = 1;
  collected_.push_back(&entity);
  entity.RetainUntracked();
}

void CollectorBase::OnEntityAdded(GroupBase& group, Entity& entity, int, IComponent*) {
  // AddedOrRemoved passes this test and the one in OnEntityRemoved; the mark keeps an entity that
  // does both from being queued twice.
  if (EventOf(group) != GroupEvent::Removed) Collect(entity);
}

void CollectorBase::OnEntityRemoved(GroupBase& group, Entity& entity, int, IComponent*) {
  if (EventOf(group) != GroupEvent::Added) Collect(entity);
}

void CollectorBase::OnGroupDestroyed(GroupBase&) {
  // The context and its entities are going away: forget everything without releasing.
  active_ = false;
  // With active_ already false, the destructor's Deactivate returns early and touches no group or
  // entity.
  groups_.clear();
  collected_.clear();
  marked_.clear();
}

}  // namespace engine::ecs
