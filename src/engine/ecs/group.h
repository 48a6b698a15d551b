// Groups: the entities of a context that match a matcher, kept current on every add, replace
// and remove.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/entity.h"
#include "engine/ecs/entity_span.h"
#include "engine/ecs/matcher.h"

namespace engine::ecs {

class GroupBase;

// A list of plain values that counts its own size and room, so that a push known to fit is a
// store and an increment (the member lists of groups and the live entities of a context).
template <typename T>
class DenseList {
 public:
  DenseList() = default;
  DenseList(const DenseList&) = delete;
  DenseList& operator=(const DenseList&) = delete;

  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  T* begin() { return data_.get(); }
  T* end() { return data_.get() + size_; }
  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + size_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  void push_back(T value) {
    if (size_ == capacity_) Grow(size_ + 1);
    data_[size_++] = value;
  }
  // Counts the entry the caller wrote at data()[size()], knowing that size() < capacity().
  void GrowInRoom() { ++size_; }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }
  void reserve(size_t n) {
    if (n > capacity_) Grow(n);
  }

 private:
  [[gnu::noinline]] void Grow(size_t atLeast) {
    const size_t capacity = std::max({atLeast, 2 * capacity_, size_t{8}});
    std::unique_ptr<T[]> grown(new T[capacity]);
    std::copy(data_.get(), data_.get() + size_, grown.get());
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<T[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// Takes the entity of `slot` out of a dense list that keeps its members' slot ids alongside and
// their positions by slot id, moving the last member into the hole.
template <typename List, typename Slots>
inline void SwapRemoveSlot(List& list, Slots& slots, std::vector<int>& positions, size_t slot) {
  // Through local pointers: the compiler cannot tell the lists' stores from their own fields.
  int* const places = positions.data();
  auto* const members = list.data();
  int* const ids = slots.data();
  const size_t last = list.size() - 1;
  const auto at = static_cast<size_t>(places[slot]);
  const int lastSlot = ids[last];
  members[at] = members[last];
  ids[at] = lastSlot;
  places[static_cast<size_t>(lastSlot)] = static_cast<int>(at);
  places[slot] = -1;
  list.pop_back();
  slots.pop_back();
}

// Receives the changes of a group.
class GroupObserver {
 public:
  virtual ~GroupObserver() = default;
  // An entity joined the group, or its component `index` was replaced while it is a member
  // (then with the new component, after OnEntityRemoved with the old one).
  virtual void OnEntityAdded(GroupBase& group, Entity& entity, int index, IComponent* component) {}
  virtual void OnEntityRemoved(GroupBase& group, Entity& entity, int index, IComponent* component) {}
  virtual void OnEntityUpdated(GroupBase& group, Entity& entity, int index, IComponent* previous,
                               IComponent* current) {}
  // The group is being destroyed together with its context; its entities go with it.
  virtual void OnGroupDestroyed(GroupBase& group) {}
  // An observer that answers false is not told OnEntityUpdated. Asked once, when it is added.
  virtual bool HearsUpdates() const { return true; }
  // An observer that answers true hears a replace as one OnEntityReplaced call (in the round of
  // the removals) instead of OnEntityRemoved and OnEntityAdded. Asked once, when it is added.
  virtual bool HearsReplaceAsOne() const { return false; }
  virtual void OnEntityReplaced(GroupBase& group, Entity& entity, int index, IComponent* previous,
                                IComponent* current) {}
};

enum class GroupChange { None, Added, Removed };

class GroupBase {
 public:
  explicit GroupBase(Matcher matcher)
      : all_(matcher.allMask()), any_(matcher.anyMask()), none_(matcher.noneMask()), has_any_(matcher.hasAny()),
        matcher_(std::move(matcher)) {
    UseOneWordIfItHoldsAll();
  }
  virtual ~GroupBase();
  GroupBase(const GroupBase&) = delete;
  GroupBase& operator=(const GroupBase&) = delete;

  const Matcher& matcher() const { return matcher_; }
  int count() const { return static_cast<int>(entities_.size()); }
  bool ContainsEntity(const Entity* entity) const {
    if (member_bit_) return (entity->member_bits_[member_word_] & member_bit_) != 0;
    return ContainsSlot(entity->slotId());
  }
  // Whether the entity of slot id `slot` is a member: one read of a dense array, the entity
  // itself untouched.
  bool ContainsSlot(int slot) const {
    const auto at = static_cast<size_t>(slot);
    return at < positions_.size() && positions_[at] >= 0;
  }
  // The number of the bit members carry in Entity::memberBits, or -1 when this group has none.
  int memberBit() const { return member_bit_ ? 64 * member_word_ + std::countr_zero(member_bit_) : -1; }
  // The live member list (deterministic order, not creation order). Do not add or remove
  // matching components while iterating it; copy with GetEntities first.
  EntitySpan<Entity> entitiesBase() const { return EntitySpan<Entity>(entities_.data(), entities_.size()); }
  // The place in the member list of the entity of slot id `slot`, or -1 when not a member.
  int PlaceOfSlot(int slot) const {
    const auto at = static_cast<size_t>(slot);
    return at < positions_.size() ? positions_[at] : -1;
  }
  // The members' slot ids, parallel to the member list (same validity).
  const DenseList<int>& slotsBase() const { return slots_; }

  void AddObserver(GroupObserver* observer);
  void RemoveObserver(GroupObserver* observer);
  // Makes room for `entities` members, so that growing to that many allocates nothing.
  void Reserve(size_t entities);

  // "Group(AllOf(BulletIndex))"
  std::string ToString() const;

  // Called by the context.
  // Gives the group its member bit; before it has members.
  void SetMemberBit(int bit) {
    if (!entities_.empty() || bit < 0 || bit >= 64 * Entity::kMemberWords) return;
    member_word_ = bit / 64;
    member_bit_ = std::uint64_t{1} << (bit % 64);
  }
  [[gnu::always_inline]] GroupChange HandleEntitySilently(Entity& entity) {
    const bool member = ContainsEntity(&entity);
    if (entity.isEnabled() && Matches(entity.componentMask())) {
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
  // HandleEntitySilently and DispatchChange for an enabled entity whose component `index` was
  // added, this being the one group of the slot. Every call is the last thing done, so the
  // common way (no observer) saves no registers.
  [[gnu::always_inline]] void OnAddedAlone(Entity& entity, int index, IComponent* component) {
    const bool member = ContainsEntity(&entity);
    if (Matches(entity.componentMask())) {
      if (member) return;
      if (entities_.size() >= room_) {
        InsertSlowlyAndTell(entity, index, component);
        return;
      }
      InsertInRoom(entity);
      if (first_observer_) TellAdded(entity, index, component);
      return;
    }
    if (member) EraseAndTell(entity, index, component);
  }
  // HandleEntitySilently for a destroyed entity: takes it out when it is a member.
  [[gnu::always_inline]] GroupChange LeaveSilently(Entity& entity) {
    if (!ContainsEntity(&entity)) return GroupChange::None;
    Erase(entity);
    return GroupChange::Removed;
  }
  bool Matches(const ComponentMask& m) const {
    if (one_word_ >= 0) {
      // Every index the matcher names lies in this word.
      const std::uint64_t w = m.word(one_word_);
      return (w & one_all_) == one_all_ && (w & one_any_) != 0 && (w & one_none_) == 0;
    }
    return m.ContainsAll(all_) && (!has_any_ || m.Intersects(any_)) && !m.Intersects(none_);
  }
  [[gnu::always_inline]] void DispatchChange(GroupChange change, Entity& entity, int index, IComponent* component) {
    if (change == GroupChange::None) return;
    if (change == GroupChange::Added)
      DispatchAdded(entity, index, component);
    else
      DispatchRemoved(entity, index, component);
  }
  // DispatchChange of an addition. The first observer (often the only one: an index) is called
  // here; the rest, and any an observer adds meanwhile, out of line.
  [[gnu::always_inline]] void DispatchAdded(Entity& entity, int index, IComponent* component) {
    GroupObserver* const first = first_observer_;
    if (!first) return;
    first->OnEntityAdded(*this, entity, index, component);
    if (more_observers_) DispatchToObservers(GroupChange::Added, entity, index, component, 1);
  }
  // DispatchChange of a removal.
  [[gnu::always_inline]] void DispatchRemoved(Entity& entity, int index, IComponent* component) {
    GroupObserver* const first = first_observer_;
    if (!first) return;
    first->OnEntityRemoved(*this, entity, index, component);
    if (more_observers_) DispatchToObservers(GroupChange::Removed, entity, index, component, 1);
  }
  [[gnu::always_inline]] void UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* current) {
    if (GroupObserver* first = replace_observer_) {
      // No column, and every observer hears the replace as one call.
      if (!ContainsEntity(&entity)) return;
      first->OnEntityReplaced(*this, entity, index, previous, current);
      if (more_observers_) ReplaceToObservers(entity, index, previous, current, 1);
      return;
    }
    UpdateEntitySlowly(entity, index, previous, current);
  }
  // What a derived column keeps of a component (see KeepColumn).
  using Derive = void* (*)(IComponent*);
  // Keeps, parallel to the member list, each member's component of slot `index` (one of the
  // matcher's all-of indices), for loops that read that component of every member. Returns
  // false, keeping nothing, for an index the matcher does not require. With `derive`, keeps
  // derive(component) instead, taken when the member joins and when the component is
  // replaced (e.g. the record a component points to, so that a loop reads no component line);
  // the component's fields must then not change in place.
  bool KeepColumn(int index, Derive derive = nullptr);
  // The kept items of `index` (and `derive`) in member order, or null when the column is not
  // kept: components stored as IComponent*, derived items as derive returned them.
  const std::vector<void*>* columnBase(int index, Derive derive = nullptr) const {
    for (const KeptColumn& c : columns_)
      if (c.index == index && c.derive == derive) return &c.items;
    return nullptr;
  }

  // Starts fetching the entity's place in the member list.
  void PrefetchPlace(const Entity& entity) const { PrefetchSlot(entity.slotId()); }
  // Starts fetching what ContainsSlot(slot) reads.
  void PrefetchSlot(int slot) const {
    const auto at = static_cast<size_t>(slot);
    if (at < positions_.size()) __builtin_prefetch(&positions_[at]);
  }
  // Makes positions_ cover slot ids below `slots`.
  void CoverSlots(size_t slots) {
    if (positions_.size() < slots) positions_.resize(slots, -1);
  }
  // Adds a matching entity without announcing it (filling a new group).
  void AddEntitySilently(Entity& entity);
  void RemoveAllSilently();
  // Tells the observers that the group goes away with its context.
  void NotifyDestroyed();

 protected:
  Entity* SingleEntityBase() const;
  std::shared_ptr<const std::vector<Entity*>> SnapshotBase();

 private:
  friend class ContextBase;
  // Inline for a group with room and no kept column; the rest takes the out-of-line way.
  [[gnu::always_inline]] void Insert(Entity& entity) {
    if (entities_.size() >= room_) {
      InsertSlowly(entity);
      return;
    }
    InsertInRoom(entity);
  }
  [[gnu::always_inline]] void InsertInRoom(Entity& entity) {
    const auto slot = static_cast<size_t>(entity.slotId());
    const size_t n = entities_.size();
    // The context keeps positions_ covering every slot id it has given (see CoverSlots).
    int* const positions = positions_.data();
    Entity** const members = entities_.data();
    int* const slots = slots_.data();
    positions[slot] = static_cast<int>(n);
    members[n] = &entity;
    slots[n] = static_cast<int>(slot);
    entities_.GrowInRoom();
    slots_.GrowInRoom();
    entity.member_bits_[member_word_] |= member_bit_;
    entity.RetainUntracked();
    snapshot_dirty_ = true;
  }
  [[gnu::always_inline]] void Erase(Entity& entity) {
    // No room means no column, or full lists; the slow way serves both.
    if (room_ == 0) {
      EraseSlowly(entity);
      return;
    }
    SwapRemoveSlot(entities_, slots_, positions_, static_cast<size_t>(entity.slotId()));
    snapshot_dirty_ = true;
    entity.member_bits_[member_word_] &= ~member_bit_;
    entity.ReleaseHeld();
  }
  // The members the inline insert may add: the lists' room, or none while a column is kept.
  void UpdateRoom() {
    room_ = columns_.empty() ? std::min(entities_.capacity(), slots_.capacity()) : 0;
  }
  void UseOneWordIfItHoldsAll();
  void InsertSlowly(Entity& entity);
  // The out-of-line ends of OnAddedAlone.
  [[gnu::noinline]] void TellAdded(Entity& entity, int index, IComponent* component);
  [[gnu::noinline]] void InsertSlowlyAndTell(Entity& entity, int index, IComponent* component);
  [[gnu::noinline]] void EraseAndTell(Entity& entity, int index, IComponent* component);
  void EraseSlowly(Entity& entity);
  void GrowPositions(size_t slot);
  void UpdateColumns(Entity& entity, int index, IComponent* current);
  // Tells observers `from` on of the change.
  [[gnu::noinline]] void DispatchToObservers(GroupChange change, Entity& entity, int index, IComponent* component, size_t from);
  void UpdateObservers(Entity& entity, int index, IComponent* previous, IComponent* current);
  void UpdateEntitySlowly(Entity& entity, int index, IComponent* previous, IComponent* current);
  // Tells observers `from` on of a replace heard as one call.
  void ReplaceToObservers(Entity& entity, int index, IComponent* previous, IComponent* current, size_t from);
  // Sets replace_observer_, first_observer_ and more_observers_ after a change of the observers
  // or columns.
  void UpdateObserverShortcuts();

  struct Observer {
    GroupObserver* observer;
    bool replaceAsOne;
    bool hearsUpdates;
  };

  // What every change of a watched component reads comes first: the matcher's masks, the
  // member lists and whether anyone observes.
  ComponentMask all_;
  ComponentMask any_;
  ComponentMask none_;
  std::uint64_t member_bit_ = 0;  // in word member_word_ of an entity's member bits
  int member_word_ = 0;
  // The mask word holding every index the matcher names, and the masks' parts in it (see
  // UseOneWordIfItHoldsAll); -1 when they span words or name none-of indices only.
  int one_word_ = -1;
  std::uint64_t one_all_ = 0;
  std::uint64_t one_any_ = 0;
  std::uint64_t one_none_ = 0;
  bool has_any_;
  bool snapshot_dirty_ = true;
  std::vector<int> positions_;  // by entity slot id; -1 when not a member
  DenseList<Entity*> entities_;
  DenseList<int> slots_;        // the members' slot ids, parallel to entities_
  size_t room_ = 0;             // see UpdateRoom
  std::vector<Observer> observers_;
  GroupObserver* first_observer_ = nullptr;  // observers_[0], or null
  bool more_observers_ = false;              // observers_.size() > 1
  Matcher matcher_;
  struct KeptColumn {
    int index;
    Derive derive;             // null: the component itself
    std::vector<void*> items;  // parallel to entities_
    void* Of(IComponent* component) const {
      return derive ? derive(component) : static_cast<void*>(component);
    }
  };
  std::vector<KeptColumn> columns_;
  int split_replace_observers_ = 0;  // observers that hear a replace as a removal and an addition
  int update_observers_ = 0;         // observers that hear updates
  // The first observer while no column is kept and every observer hears a replace as one call
  // and no update; else null.
  GroupObserver* replace_observer_ = nullptr;
  // Snapshot buffers; one not held outside the group is reused for the next snapshot.
  std::vector<std::shared_ptr<std::vector<Entity*>>> snapshots_;
  std::shared_ptr<std::vector<Entity*>> snapshot_;  // the current one, or null
  size_t reserved_ = 0;
};

template <typename T>
class Group : public GroupBase {
 public:
  explicit Group(Matcher matcher) : GroupBase(std::move(matcher)) {}

  // Live iteration (see entitiesBase).
  EntityIterator<T> begin() const { return EntityIterator<T>(entitiesBase().data()); }
  EntityIterator<T> end() const { return EntityIterator<T>(entitiesBase().data() + entitiesBase().size()); }
  EntitySpan<T> entities() const { return EntitySpan<T>(entitiesBase()); }

  // A snapshot of the members that stays valid while the group changes; reuses its storage
  // when no earlier snapshot is still held.
  EntitySnapshot<T> GetEntities() { return EntitySnapshot<T>(SnapshotBase()); }
  // Copies the members into `buffer` (cleared first) and returns it.
  std::vector<T*>& GetEntities(std::vector<T*>& buffer) const {
    const EntitySpan<Entity> members = entitiesBase();
    // A cleared buffer would grow to the exact count: each new peak of members would allocate.
    if (buffer.capacity() < members.size()) buffer.reserve(std::max(members.size(), 2 * buffer.capacity()));
    buffer.resize(members.size());
    T** out = buffer.data();
    for (size_t i = 0; i < members.size(); ++i) out[i] = static_cast<T*>(members[i]);
    return buffer;
  }
  // The components of slot `index` of the members, in member order, typed as C (the slot's
  // type); KeepColumn(index) must have been called. Valid until the group changes, like the
  // live list.
  template <typename C>
  ComponentColumn<C> Column(int index) const {
    const std::vector<void*>* items = columnBase(index);
    return items ? ComponentColumn<C>(items->data(), items->size()) : ComponentColumn<C>();
  }
  // The items of the column KeepColumn(index, derive) keeps, as pointers to V (the type derive
  // returns them as). Valid like Column.
  template <typename V>
  DerivedColumn<V> Column(int index, Derive derive) const {
    const std::vector<void*>* items = columnBase(index, derive);
    return items ? DerivedColumn<V>(items->data(), items->size()) : DerivedColumn<V>();
  }

  // The one member, or null when empty; raises an error when there are more.
  T* GetSingleEntity() const { return static_cast<T*>(SingleEntityBase()); }
};

}  // namespace engine::ecs
