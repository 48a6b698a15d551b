#include "engine/ecs/entity.h"

#include <algorithm>

#include "engine/ecs/context.h"
#include "engine/ecs/ecs_error.h"

namespace engine::ecs {

void Entity::Initialize(ContextBase* context, int slotId, int creationIndex) {
  context_ = context;
  info_ = &context->contextInfo();
  pools_ = &context->componentPools();
  components_.assign(static_cast<size_t>(context->totalComponents()), nullptr);
  slot_id_ = slotId;
  Reactivate(creationIndex);
}

void Entity::Reactivate(int creationIndex) {
  creation_index_ = creationIndex;
  enabled_ = true;
}

const std::string& Entity::NameOf(int index) const {
  static const std::string unknown = "?";
  if (!info_ || index < 0 || static_cast<size_t>(index) >= info_->componentNames.size()) return unknown;
  return info_->componentNames[static_cast<size_t>(index)];
}

void Entity::CheckEnabled(const char* action, int index) const {
  if (enabled_) return;
  throw EcsError(std::string("Cannot ") + action + " component '" + NameOf(index) + "' of " + ToString() + "!",
                 "The entity has been destroyed; it accepts no changes.");
}

void Entity::ThrowMissing(const char* action, int index) const {
  throw EcsError(std::string("Cannot ") + action + " component '" + NameOf(index) + "' from " + ToString() +
                     "!",
                 std::string("The entity has no component at index ") + std::to_string(index) +
                     "; check that it has the component before you " + action + " it.");
}

void Entity::AddComponent(int index, IComponent* component) {
  CheckEnabled("add", index);
  IComponent*& slot = components_[static_cast<size_t>(index)];
  if (slot) {
    throw EcsError("Cannot add component '" + NameOf(index) + "' to " + ToString() + "!",
                   "The entity already has a component at index " + std::to_string(index) +
                       "; check for it before adding, or replace it.");
  }
  slot = component;
  ++component_count_;
  context_->OnComponentAddedOrRemoved(*this, index, component);
}

void Entity::RemoveComponent(int index) {
  CheckEnabled("remove", index);
  if (!components_[static_cast<size_t>(index)]) ThrowMissing("remove", index);
  ReplaceInternal(index, nullptr);
}

void Entity::ReplaceComponent(int index, IComponent* component) {
  CheckEnabled("replace", index);
  if (components_[static_cast<size_t>(index)]) {
    ReplaceInternal(index, component);
  } else if (component) {
    AddComponent(index, component);
  }
}

void Entity::ReplaceInternal(int index, IComponent* replacement) {
  IComponent* previous = components_[static_cast<size_t>(index)];
  if (replacement != previous) {
    components_[static_cast<size_t>(index)] = replacement;
    if (replacement) {
      context_->OnComponentReplaced(*this, index, previous, replacement);
    } else {
      --component_count_;
      context_->OnComponentAddedOrRemoved(*this, index, previous);
    }
    (*pools_)[static_cast<size_t>(index)].push_back(previous);
  } else {
    context_->OnComponentReplaced(*this, index, previous, replacement);
  }
}

bool Entity::HasComponents(const std::vector<int>& indices) const {
  for (int i : indices)
    if (!components_[static_cast<size_t>(i)]) return false;
  return true;
}

bool Entity::HasAnyComponent(const std::vector<int>& indices) const {
  for (int i : indices)
    if (components_[static_cast<size_t>(i)]) return true;
  return false;
}

std::vector<int> Entity::GetComponentIndices() const {
  std::vector<int> out;
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]) out.push_back(static_cast<int>(i));
  return out;
}

IComponent* Entity::CreateComponent(int index) {
  auto& pool = (*pools_)[static_cast<size_t>(index)];
  if (!pool.empty()) {
    IComponent* c = pool.back();
    pool.pop_back();
    return c;
  }
  return context_->NewComponent(index);
}

void Entity::RemoveAllComponents() {
  for (size_t i = 0; i < components_.size() && component_count_ > 0; ++i)
    if (components_[i]) ReplaceInternal(static_cast<int>(i), nullptr);
}

void Entity::Destroy() {
  if (!enabled_) {
    throw EcsError("Cannot destroy " + ToString() + "!", "The entity has already been destroyed.");
  }
  context_->DestroyEntity(*this);
}

void Entity::InternalDestroy() {
  enabled_ = false;
  RemoveAllComponents();
}

void Entity::Retain(const void* owner) {
  if (IsRetainedBy(owner)) {
    throw EcsError("Cannot retain " + ToString() + "!", "The entity is already retained by this owner.");
  }
  owners_.push_back(owner);
}

void Entity::Release(const void* owner) {
  auto it = std::find(owners_.begin(), owners_.end(), owner);
  if (it == owners_.end()) {
    throw EcsError("Cannot release " + ToString() + "!", "The entity is not retained by this owner.");
  }
  *it = owners_.back();
  owners_.pop_back();
  if (owners_.empty() && context_) context_->OnEntityReleased(*this);
}

bool Entity::IsRetainedBy(const void* owner) const {
  return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
}

std::string Entity::ToString() const {
  std::string s = "Entity_" + std::to_string(creation_index_) + "(";
  bool first = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!components_[i]) continue;
    if (!first) s += ", ";
    s += NameOf(static_cast<int>(i));
    first = false;
  }
  return s + ")";
}

}  // namespace engine::ecs
