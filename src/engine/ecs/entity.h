// An entity: a fixed number of indexed component slots, owned and reused by its context.
#pragma once

#include <string>
#include <vector>

#include "engine/ecs/component.h"

namespace engine::ecs {

class ContextBase;

class Entity {
 public:
  Entity() = default;
  virtual ~Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  // Number given at creation (0, 1, 2, ... per context); a reused entity gets a new one, so a
  // stored (pointer, creation index) pair tells a reused entity from the one it referred to.
  int creationIndex() const { return creation_index_; }
  // False once the entity was destroyed.
  bool isEnabled() const { return enabled_; }
  int totalComponents() const { return static_cast<int>(components_.size()); }
  const ContextInfo& contextInfo() const { return *info_; }
  // Dense number of this entity object inside its context; stays the same across reuse.
  int slotId() const { return slot_id_; }

  // Adds a component to an empty slot. Raises an error when the slot is occupied or the entity
  // is destroyed.
  void AddComponent(int index, IComponent* component);
  // Removes the component of a slot; it goes onto the slot's pool. Raises an error when the
  // slot is empty or the entity is destroyed.
  void RemoveComponent(int index);
  // Replaces the component of a slot (adds when the slot is empty). The replaced component goes
  // onto the slot's pool. Announced even when nothing changed.
  void ReplaceComponent(int index, IComponent* component);
  // The component of a slot; raises an error when the slot is empty.
  IComponent* GetComponent(int index) const {
    IComponent* c = components_[static_cast<size_t>(index)];
    if (!c) ThrowMissing("get", index);
    return c;
  }
  bool HasComponent(int index) const { return components_[static_cast<size_t>(index)] != nullptr; }
  bool HasComponents(const std::vector<int>& indices) const;
  bool HasAnyComponent(const std::vector<int>& indices) const;
  int componentCount() const { return component_count_; }
  std::vector<int> GetComponentIndices() const;

  // A component for the slot: the top of the slot's pool, else a new instance of its type.
  IComponent* CreateComponent(int index);
  template <typename T>
  T* CreateComponent(int index) {
    return static_cast<T*>(CreateComponent(index));
  }
  // The pool of the slot, shared by every entity of the context.
  std::vector<IComponent*>& GetComponentPool(int index) { return (*pools_)[static_cast<size_t>(index)]; }

  // Removes every component, announcing each removal.
  void RemoveAllComponents();
  // Removes every component and disables the entity; the context reuses it once no holder
  // retains it any more. Raises an error on a destroyed entity.
  void Destroy();

  // Reference counting with owner tracking (groups, collectors, indices, systems).
  int retainCount() const { return static_cast<int>(owners_.size()); }
  void Retain(const void* owner);
  void Release(const void* owner);
  bool IsRetainedBy(const void* owner) const;

  // "Entity_5(BulletIndex, BulletEntityData)"
  std::string ToString() const;

 private:
  friend class ContextBase;
  void Initialize(ContextBase* context, int slotId, int creationIndex);
  void Reactivate(int creationIndex);
  void InternalDestroy();
  void ReplaceInternal(int index, IComponent* replacement);
  void CheckEnabled(const char* action, int index) const;
  [[noreturn]] void ThrowMissing(const char* action, int index) const;
  const std::string& NameOf(int index) const;

  ContextBase* context_ = nullptr;
  const ContextInfo* info_ = nullptr;
  std::vector<std::vector<IComponent*>>* pools_ = nullptr;
  std::vector<IComponent*> components_;
  std::vector<const void*> owners_;
  int creation_index_ = -1;
  int slot_id_ = -1;
  int component_count_ = 0;
  bool enabled_ = false;
};

}  // namespace engine::ecs
