// Entity indices: from an int key computed from an entity's component to the set of the
// entities of a group that carry that key.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ecs/group.h"

namespace engine::ecs {

class EntityIndexBase {
 public:
  explicit EntityIndexBase(std::string name) : name_(std::move(name)) {}
  virtual ~EntityIndexBase() = default;
  EntityIndexBase(const EntityIndexBase&) = delete;
  EntityIndexBase& operator=(const EntityIndexBase&) = delete;

  const std::string& name() const { return name_; }
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // Makes room for `keys` keys, so that reaching that many allocates nothing.
  virtual void Reserve(size_t keys) {}
  // Starts fetching what taking `entity` out will read: step 1 its record, step 2 (once the
  // record is in) its key's entry.
  virtual void Prefetch(const Entity& entity, int step) const {}

 private:
  std::string name_;
};

// The group's observer comes first: the group calls it without adjusting the pointer.
class IntEntityIndexBase : public GroupObserver, public EntityIndexBase {
 public:
  // `getKey` receives the entity and the component that was added or removed; the component is
  // null while the index takes in the members the group already has.
  using KeyFunction = std::function<int(Entity&, IComponent*)>;
  // The key read as a direct call: `state` is what the index was given to read keys with.
  using KeyReader = int (*)(const void* state, Entity&, IComponent*);

  IntEntityIndexBase(std::string name, GroupBase& group, KeyFunction getKey);
  ~IntEntityIndexBase() override;

  // Indexes the group's current members and follows its changes.
  void Activate() override;
  // Stops following the group and forgets every entry.
  void Deactivate() override;
  void Reserve(size_t keys) override;
  void Prefetch(const Entity& entity, int step) const override;

  // The entities with `key`, in the order they got it; empty for an unknown key. A view into
  // the index, valid until the index changes.
  EntitySpan<Entity> GetEntitiesBase(int key) const;
  int keyCount() const { return size_; }

  void OnEntityAdded(GroupBase& group, Entity& entity, int index, IComponent* component) override;
  void OnEntityRemoved(GroupBase& group, Entity& entity, int index, IComponent* component) override;
  // A replace that keeps the key leaves the index as it is.
  bool HearsReplaceAsOne() const override { return true; }
  void OnEntityReplaced(GroupBase& group, Entity& entity, int index, IComponent* previous,
                        IComponent* current) override;
  // Updates say nothing beyond the replace.
  bool HearsUpdates() const override { return false; }
  void OnEntityUpdated(GroupBase&, Entity&, int, IComponent*, IComponent*) final {}

 protected:
  // Reads keys through `read(nullptr, ...)`.
  IntEntityIndexBase(std::string name, GroupBase& group, KeyReader read);

 private:
  int KeyOf(Entity& entity, IComponent* component) const { return read_key_(key_state_, entity, component); }
  // A key of the table: its one holder (by entity slot id), or several in a bucket.
  struct Slot {
    int key = 0;
    int ref = kEmpty;  // >= 0: the holder's slot id; <= kFirstBucket: bucket kFirstBucket - ref
  };
  static constexpr int kEmpty = -1;
  static constexpr int kFirstBucket = -2;
  static int BucketOf(int ref) { return kFirstBucket - ref; }
  // What the index holds of an entity, by its slot id: the entity while indexed, and its key.
  struct Held {
    Entity* entity = nullptr;
    int key = 0;
  };

  // The slot holding `key`, else the empty slot where it would go. The table is not empty.
  size_t Probe(int key) const;
  int Find(int key) const;
  size_t Home(int key) const;
  // One more key would fill more than a quarter of the table.
  bool Full() const { return size_ >= grow_at_; }
  void Grow(size_t capacity);
  void InsertSlot(int key, int ref);
  void EraseSlot(size_t slot);
  Held& HeldOf(const Entity& entity);
  void AddEntity(int key, Entity& entity);
  void RemoveEntity(Entity& entity);
  // A key's second and later holders, out of the common path.
  [[gnu::noinline]] void AddToBucket(Slot& s, Entity& entity);
  [[gnu::noinline]] void RemoveFromBucket(Slot& s, Entity& entity);
  void Clear();

  GroupBase& group_;
  KeyFunction get_key_;  // when the index was given a std::function
  KeyReader read_key_;
  const void* key_state_;  // &get_key_, or null
  bool active_ = false;
  // Open addressing with linear probing; capacity a power of two, at most a quarter full.
  std::vector<Slot> slots_;
  size_t slot_mask_ = 0;  // slots_.size() - 1 once the table has slots
  int size_ = 0;
  int grow_at_ = 0;       // the size at which one more key would fill more than a quarter
  std::vector<Held> held_;  // by entity slot id
  // Keys held by more than one entity; a bucket lists them in the order they got the key.
  std::deque<std::vector<Entity*>> buckets_;
  std::vector<int> free_buckets_;
};

template <typename T>
class EntityIndex : public IntEntityIndexBase {
 public:
  // A `getKey(T*, IComponent*)` without state (a lambda without captures) is called directly
  // from a function made for its type; any other is kept inside the index's key function.
  template <typename F>
    requires std::is_invocable_r_v<int, F&, T*, IComponent*> && std::is_empty_v<F> &&
             std::is_default_constructible_v<F>
  EntityIndex(std::string name, Group<T>& group, F)
      : IntEntityIndexBase(std::move(name), group, &Read<F>) {}
  template <typename F>
    requires std::is_invocable_r_v<int, F&, T*, IComponent*> &&
             (!std::is_empty_v<F> || !std::is_default_constructible_v<F>)
  EntityIndex(std::string name, Group<T>& group, F getKey)
      : IntEntityIndexBase(std::move(name), group,
                           [f = std::move(getKey)](Entity& e, IComponent* c) { return f(static_cast<T*>(&e), c); }) {}

  EntitySpan<T> GetEntities(int key) const { return EntitySpan<T>(GetEntitiesBase(key)); }

 private:
  template <typename F>
  static int Read(const void*, Entity& e, IComponent* c) {
    return F{}(static_cast<T*>(&e), c);
  }
};

}  // namespace engine::ecs
