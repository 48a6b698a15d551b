// An entity: a fixed number of indexed component slots, owned and reused by its context. The
// entity holds a bit mask of its occupied slots and a dense list of their components in slot
// order (in place for up to four, else in a buffer it keeps across reuse); a component's
// position in the list is the number of occupied slots below it. The mask, the in-place list,
// the count, the slot id and the enabled flag share the entity's first cache line: matching,
// group upkeep and component access read nothing else. The components themselves live in the
// context's per-type chunks. Entities have no virtual functions: the typed context that makes
// them also destroys them as their own type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/component.h"
#include "engine/ecs/component_mask.h"

namespace engine::ecs {

class ContextBase;
class GroupBase;

// The groups whose matchers look at one component slot, as the context keeps them. The first
// is kept in the entry too: most slots have one group, reached without reading the list.
// `members` has the member bits of those groups (see Entity::memberBits); `unmarked` is set when
// one of them has no bit, so only its own list can say whether an entity belongs to it.
struct SlotGroups {
  GroupBase* const* groups = nullptr;
  GroupBase* first = nullptr;
  std::uint64_t members[2] = {};
  std::uint32_t count = 0;
  bool unmarked = false;
};

class alignas(64) Entity {
 public:
  Entity() = default;
  ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  // Number given at creation (0, 1, 2, ... per context); a reused entity gets a new one, so a
  // stored (pointer, creation index) pair tells a reused entity from the one it referred to.
  int creationIndex() const { return creation_index_; }
  // False once the entity was destroyed.
  bool isEnabled() const { return enabled_; }
  int totalComponents() const;
  const ContextInfo& contextInfo() const;
  // Dense number of this entity object inside its context; stays the same across reuse.
  int slotId() const { return slot_id_; }

  // Adds a component to an empty slot. Raises an error when the slot is occupied or the entity
  // is destroyed.
  void AddComponent(int index, IComponent* component);
  // AddComponent with the in-place insert done in the caller, for callers that name the slot
  // with a constant (the generated setters): the slot's bit and rank fold into a few
  // instructions, and only the groups' part is a call.
  [[gnu::always_inline]] void AddComponentInline(int index, IComponent* component) {
    if (!enabled_ || mask_.test(index) || !component || count_ >= kInlineComponents) [[unlikely]] {
      AddComponent(index, component);
      return;
    }
    InsertInPlace(index, component);
    TellGroupsAdded(index, component);
  }
  // AddComponentInline for a caller that found the slot empty and holds a component (the
  // generated flag setters): only the entity's state is checked again.
  [[gnu::always_inline]] void AddToEmptySlotInline(int index, IComponent* component) {
    if (!enabled_ || count_ >= kInlineComponents) [[unlikely]] {
      AddComponent(index, component);
      return;
    }
    InsertInPlace(index, component);
    TellGroupsAdded(index, component);
  }
  // Removes the component of a slot; it goes onto the slot's pool. Raises an error when the
  // slot is empty or the entity is destroyed.
  void RemoveComponent(int index);
  // Replaces the component of a slot (adds when the slot is empty). The replaced component goes
  // onto the slot's pool. Announced even when nothing changed.
  void ReplaceComponent(int index, IComponent* component);
  // The component of a slot; raises an error when the slot is empty.
  IComponent* GetComponent(int index) const {
    if (!mask_.test(index)) ThrowMissing("get", index);
    const int at = mask_.Rank(index);
    return count_ <= kInlineComponents ? inline_[at] : spill_[at];
  }
  bool HasComponent(int index) const { return mask_.test(index); }
  // Bit i set while the entity holds the component at index i.
  const ComponentMask& componentMask() const { return mask_; }
  bool HasComponents(const std::vector<int>& indices) const;
  bool HasAnyComponent(const std::vector<int>& indices) const;
  int componentCount() const { return count_; }
  std::vector<int> GetComponentIndices() const;

  // A component for the slot: the top of the slot's pool, else a new instance of its type.
  IComponent* CreateComponent(int index) {
    std::vector<IComponent*>& pool = pools_[index];
    if (pool.empty()) return NewComponent(index);
    IComponent* c = pool.back();
    pool.pop_back();
    return c;
  }
  template <typename T>
  T* CreateComponent(int index) {
    return static_cast<T*>(CreateComponent(index));
  }
  // The pool of the slot, shared by every entity of the context.
  std::vector<IComponent*>& GetComponentPool(int index) { return pools_[index]; }
  // Adds a component of type C (the slot's) that `fill(C*)` gives its fields: the top of the
  // slot's pool, else a new instance made out of line, so that the common way calls only the
  // groups' part and saves no registers (see AddComponentInline). `fill` is passed on by value:
  // one holding values, and references only to what lies in memory anyway, keeps the caller's
  // arguments in registers.
  template <typename C, typename Fill>
  [[gnu::always_inline]] void AddFilledComponent(int index, Fill fill) {
    std::vector<IComponent*>& pool = pools_[index];
    if (pool.empty()) [[unlikely]] {
      AddNewFilledComponent<C>(index, fill);
      return;
    }
    IComponent* const c = pool.back();
    pool.pop_back();
    fill(static_cast<C*>(c));
    AddComponentInline(index, c);
  }

  // Removes every component, announcing each removal.
  void RemoveAllComponents();
  // Removes every component and disables the entity; the context reuses it once no holder
  // retains it any more. Raises an error on a destroyed entity.
  void Destroy();

  // Reference counting. Retain and Release track their owner and reject a second retain or a
  // release by a non-holder; the framework's own holders (context, groups, collectors, indices,
  // systems), which hold an entity at most once by construction, count without tracking.
  int retainCount() const { return retain_count_; }
  void Retain(const void* owner);
  void Release(const void* owner);
  // True for an owner that retained through Retain and has not released yet.
  bool IsRetainedBy(const void* owner) const;
  void RetainUntracked() { ++retain_count_; }
  void ReleaseUntracked() {
    if (retain_count_ <= 0) ThrowNotRetained();
    if (--retain_count_ == 0) OnLastRelease();
  }
  // A release by a holder that never holds the last reference: a group or index member is
  // enabled, so its context holds it too until after it has left them.
  void ReleaseHeld() { --retain_count_; }

  // "Entity_5(BulletIndex, BulletEntityData)"
  std::string ToString() const;

  // Bit g % 64 of word g / 64 set while the entity is a member of the group its context
  // numbered g (the first 128 groups of a context get a bit), so that a change asks no group's
  // list whether the entity is in.
  static constexpr int kMemberWords = 2;
  std::uint64_t memberBits(int word) const { return member_bits_[word]; }
  // Whether the entity is in a group of `groups` that carries a bit.
  bool InAnyOf(const SlotGroups& groups) const {
    return ((member_bits_[0] & groups.members[0]) | (member_bits_[1] & groups.members[1])) != 0;
  }

 private:
  friend class ContextBase;
  friend class GroupBase;
  void Initialize(ContextBase* context, int slotId, int creationIndex);
  void Reactivate(int creationIndex) {
    creation_index_ = creationIndex;
    enabled_ = true;
  }
  void ReplaceInternal(int index, IComponent* replacement);
  // AddComponent to a list that lies out of place, or moves there.
  [[gnu::noinline]] void AddOutOfPlace(int index, IComponent* component);
  // Inserts into an in-place list with room; the entries from the component's rank on move up
  // one as a whole (those past the count hold nothing).
  [[gnu::always_inline]] void InsertInPlace(int index, IComponent* component) {
    const int at = mask_.Rank(index);
    IComponent** const l = inline_;
    IComponent* const l0 = l[0];
    IComponent* const l1 = l[1];
    IComponent* const l2 = l[2];
    IComponent* const l3 = l[3];
    l[3] = at < 3 ? l2 : l3;
    l[2] = at < 2 ? l1 : l2;
    l[1] = at < 1 ? l0 : l1;
    l[at] = component;
    mask_.set(index);
    ++count_;
  }
  // The groups' part of an addition done in place.
  [[gnu::noinline]] void TellGroupsAdded(int index, IComponent* component);
  template <typename C, typename Fill>
  [[gnu::noinline]] void AddNewFilledComponent(int index, Fill fill) {
    IComponent* const c = NewComponent(index);
    fill(static_cast<C*>(c));
    AddComponent(index, c);
  }
  // Takes the component out of an occupied slot, announces it and pools it.
  void RemoveInternal(int index);
  IComponent* NewComponent(int index);
  // Makes the list hold `capacity` components without allocating.
  void ReserveList(int capacity);
  void Insert(int index, IComponent* component);
  // Takes the component at list position `at` (slot `index`) out of the list.
  void Erase(int index, int at);
  void CheckEnabled(const char* action, int index) const {
    if (!enabled_) ThrowDestroyed(action, index);
  }
  [[noreturn]] void ThrowDestroyed(const char* action, int index) const;
  [[noreturn, gnu::noinline, gnu::cold]] void ThrowCannotAdd(int index, const IComponent* component) const;
  [[noreturn]] void ThrowMissing(const char* action, int index) const;
  [[noreturn]] void ThrowNotRetained() const;
  [[noreturn, gnu::noinline, gnu::cold]] void ThrowDestroyedTwice() const;
  void OnLastRelease();
  const std::string& NameOf(int index) const;

  static constexpr int kInlineComponents = 4;
  IComponent** List() { return count_ <= kInlineComponents ? inline_ : spill_; }

  // The first cache line.
  ComponentMask mask_;
  IComponent* inline_[kInlineComponents] = {};  // the list while it fits
  int slot_id_ = -1;
  std::uint8_t count_ = 0;
  bool enabled_ = false;
  std::uint8_t spill_capacity_ = 0;

  // The list once it does not fit in place: spill_capacity_ entries of the object room.
  IComponent** spill_ = nullptr;
  int creation_index_ = -1;
  int retain_count_ = 0;
  ContextBase* context_ = nullptr;
  std::vector<IComponent*>* pools_ = nullptr;  // the context's pools, by slot index
  const SlotGroups* groups_ = nullptr;         // the context's groups, by slot index
  std::uint64_t member_bits_[kMemberWords] = {};
  std::unique_ptr<std::vector<const void*>> owners_;  // tracked owners only, made on first use
};

static_assert(sizeof(Entity) == 128, "an entity takes two cache lines");
static_assert(ComponentMask::kMaxComponents <= 255, "the component count fits a byte");

}  // namespace engine::ecs
