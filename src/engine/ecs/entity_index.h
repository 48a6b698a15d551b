// Entity indices: from an int key computed from an entity's component to the set of the
// entities of a group that carry that key.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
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

 protected:
  // What the observer calls do once the key is known; inline, so that an index whose key is
  // read inline (see MakeEntityIndex) makes one call a change.
  // The common ways of both (a key of one holder, a table with room) call nothing, so they
  // save no registers; the rest is out of line.
  [[gnu::always_inline]] void AddEntity(int key, Entity& entity) {
    const auto id = static_cast<size_t>(entity.slotId());
    if (id >= held_.size() || Full()) [[unlikely]] {
      AddEntitySlowly(key, entity);
      return;
    }
    Held& h = held_[id];
    if (h.entity) return;  // indexed already
    // One search finds the key or the place for it.
    const size_t at = Probe(key);
    Slot& s = slots_[at];
    if (s.ref != kEmpty) [[unlikely]] {
      AddToBucketAndHold(key, entity, at);
      return;
    }
    h = Held{&entity, key, static_cast<int>(at)};
    s = Slot{key, static_cast<int>(id)};
    ++size_;
    entity.RetainUntracked();
  }
  void RemoveEntity(Entity& entity) {
    const auto id = static_cast<size_t>(entity.slotId());
    if (id >= held_.size()) return;  // never indexed
    Held& h = held_[id];
    if (!h.entity) return;
    const auto at = static_cast<size_t>(h.at);
    const Slot& s = slots_[at];
    if (s.key != h.key || s.ref < 0) [[unlikely]] {
      RemoveEntitySlowly(entity);
      return;
    }
    h = Held{};
    EraseSlot(at);
    entity.ReleaseHeld();
  }
  // The entity's component now gives key `after`.
  [[gnu::always_inline]] void Rekey(Entity& entity, int after) {
    Held& h = HeldOf(entity);
    if (h.entity && h.key == after) return;
    // The only holder of its key moving to a key nobody holds: the entry changes its key. The
    // new entry goes in first, so that the search for its place also checks that nobody holds it.
    const int slot = h.entity ? Locate(h) : -1;
    if (slot >= 0 && slots_[static_cast<size_t>(slot)].ref == entity.slotId() && !Full()) {
      const size_t to = Probe(after);
      if (slots_[to].ref == kEmpty) {
        slots_[to] = Slot{after, entity.slotId()};
        ++size_;
        EraseSlot(static_cast<size_t>(slot));
        h.key = after;
        h.at = static_cast<int>(to);
        return;
      }
    }
    RemoveEntity(entity);
    AddEntity(after, entity);
  }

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
    int at = 0;  // where the key's slot was when last placed; entries move, so only a hint
  };

  size_t Home(int key) const {
    // Keys are mostly ids handed out in sequence. Within a block of 1024 neighbouring keys, key
    // k goes 4k slots in (the table is at most a quarter full), so a run of ids walks the table
    // in order, where the hardware fetches ahead, and leaves gaps that keep probe chains short.
    // The blocks are spread by a multiplicative hash.
    const auto k = static_cast<std::uint32_t>(key);
    std::uint32_t h = (k >> 10) * 2654435769u;
    h ^= h >> 15;
    return (static_cast<size_t>(h) + (static_cast<size_t>(k & 1023u) << 2)) & slot_mask_;
  }
  // The slot holding `key`, else the empty slot where it would go. The table is not empty.
  size_t Probe(int key) const {
    const Slot* const slots = slots_.data();
    const size_t mask = slot_mask_;
    size_t i = Home(key);
    while (slots[i].ref != kEmpty && slots[i].key != key) i = (i + 1) & mask;
    return i;
  }
  // The slot of an indexed entity's key: where it was placed, unless it moved since.
  int Locate(const Held& h) const {
    const auto at = static_cast<size_t>(h.at);
    const Slot& s = slots_[at];
    if (s.key == h.key && s.ref != kEmpty) [[likely]]
      return static_cast<int>(at);
    return Find(h.key);
  }
  int Find(int key) const {
    if (slots_.empty()) return -1;
    const size_t i = Probe(key);
    return slots_[i].ref != kEmpty ? static_cast<int>(i) : -1;
  }
  // One more key would fill more than a quarter of the table.
  bool Full() const { return size_ >= grow_at_; }
  void Grow(size_t capacity);
  void InsertSlot(int key, int ref);
  void EraseSlot(size_t slot) {
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    Slot* const slots = slots_.data();
    const size_t mask = slot_mask_;
    size_t hole = slot;
    size_t i = slot;
    for (;;) {
      i = (i + 1) & mask;
      if (slots[i].ref == kEmpty) break;
      const size_t home = Home(slots[i].key);
      // Move the entry into the hole when the hole lies on its probe path (home .. i, cyclic).
      const bool between = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
      if (between) {
        slots[hole] = slots[i];
        hole = i;
      }
    }
    slots[hole] = Slot{};
    --size_;
  }
  Held& HeldOf(const Entity& entity) {
    const auto id = static_cast<size_t>(entity.slotId());
    if (id >= held_.size()) [[unlikely]]
      GrowHeld(id);
    return held_[id];
  }
  [[gnu::noinline]] void GrowHeld(size_t id);
  [[gnu::noinline]] void AddEntitySlowly(int key, Entity& entity);
  [[gnu::noinline]] void AddToBucketAndHold(int key, Entity& entity, size_t at);
  [[gnu::noinline]] void RemoveEntitySlowly(Entity& entity);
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

// An index whose key function has no state, read inline in its observer calls.
template <typename T, typename F>
class KeyedEntityIndex final : public EntityIndex<T> {
 public:
  KeyedEntityIndex(std::string name, Group<T>& group) : EntityIndex<T>(std::move(name), group, F{}) {}

  void OnEntityAdded(GroupBase&, Entity& entity, int, IComponent* component) override {
    this->AddEntity(F{}(static_cast<T*>(&entity), component), entity);
  }
  void OnEntityReplaced(GroupBase&, Entity& entity, int, IComponent*, IComponent* current) override {
    this->Rekey(entity, F{}(static_cast<T*>(&entity), current));
  }
};

// The index of `group` by `getKey(T*, IComponent*)`; a key function without state is read
// inline.
template <typename T, typename F>
std::unique_ptr<EntityIndex<T>> MakeEntityIndex(std::string name, Group<T>& group, F getKey) {
  if constexpr (std::is_empty_v<F> && std::is_default_constructible_v<F>)
    return std::make_unique<KeyedEntityIndex<T, F>>(std::move(name), group);
  else
    return std::make_unique<EntityIndex<T>>(std::move(name), group, std::move(getKey));
}

}  // namespace engine::ecs
