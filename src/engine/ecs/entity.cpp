/*
 * Stores an entity's components as a list in slot order beside a mask of the filled slots, so a
 * component's position is the number of set bits below its own. Short lists sit inside the entity
 * and longer ones in a separate block. A change first updates the mask and list, then tells the
 * groups through the context, and puts a component that left into its pool last, so observers see
 * the new state and a component that is not yet up for reuse. Destroying empties the entity the
 * same way, and the retain count decides when the object can serve again.
 */
#include "engine/ecs/entity.h"

#include <algorithm>

#include "engine/core/object_room.h"
#include "engine/ecs/context.h"
#include "engine/ecs/ecs_error.h"

namespace engine::ecs {

// Runs once for each entity object; a reuse calls Reactivate alone, so the slot id and table
// pointers stay. The pointers go straight into the context's per-slot tables, which therefore must
// not be resized.
void Entity::Initialize(ContextBase* context, int slotId, int creationIndex) {
  context_ = context;
  pools_ = context->componentPools().data();
  groups_ = context->slot_groups_.data();
  mask_.clear();
  member_bits_[0] = member_bits_[1] = 0;
  slot_id_ = slotId;
  Reactivate(creationIndex);
}

int Entity::totalComponents() const { return context_ ? context_->totalComponents() : 0; }

const ContextInfo& Entity::contextInfo() const {
  static const ContextInfo none;
  return context_ ? context_->contextInfo() : none;
}

// Serves error messages and ToString, so an index out of range gives a question mark and not a
// second error.
const std::string& Entity::NameOf(int index) const {
  static const std::string unknown = "?";
  const ContextInfo& info = contextInfo();
  if (index < 0 || static_cast<size_t>(index) >= info.componentNames.size()) return unknown;
  return info.componentNames[static_cast<size_t>(index)];
}

void Entity::ThrowDestroyed(const char* action, int index) const {
  throw EcsError(std::string("Cannot ") + action + " component '" + NameOf(index) + "' of " + ToString() + "!",
                 "The entity has been destroyed; it accepts no changes.");
}

void Entity::ThrowMissing(const char* action, int index) const {
  throw EcsError(std::string("Cannot ") + action + " component '" + NameOf(index) + "' from " + ToString() +
                     "!",
                 std::string("The entity has no component at index ") + std::to_string(index) +
                     "; check that it has the component before you " + action + " it.");
}

Entity::~Entity() {
  // The block goes back with the size it was taken with. The components in it are not destroyed
  // here, since the context owns them.
  if (spill_) engine::object_room::Give(spill_, spill_capacity_ * sizeof(IComponent*));
}

void Entity::ReserveList(int capacity) {
  if (capacity <= kInlineComponents || capacity <= spill_capacity_) return;
  auto** grown = static_cast<IComponent**>(engine::object_room::Take(static_cast<size_t>(capacity) * sizeof(IComponent*)));
  // A list still in place has nothing in the old block to copy; Insert moves it over when it
  // outgrows the entity.
  if (count_ > kInlineComponents) std::copy(spill_, spill_ + count_, grown);
  if (spill_) engine::object_room::Give(spill_, spill_capacity_ * sizeof(IComponent*));
  spill_ = grown;
  // The capacity is kept in one byte. That is enough because Insert caps its requests at the
  // mask's 192 slots.
  spill_capacity_ = static_cast<std::uint8_t>(capacity);
}

[[gnu::always_inline]] inline void Entity::Insert(int index, IComponent* component) {
  // Lists are short: plain loops beat a library move call.
  const int n = count_;
  // With slots 2, 5 and 9 filled, adding slot 7 gives rank 2: the component of slot 9 moves from
  // position 2 to 3 and the new one takes position 2.
  const int at = mask_.Rank(index);
  IComponent** list = inline_;
  if (n >= kInlineComponents) {
    // The first block holds twice the in-place number, and each later one doubles it up to the
    // slot limit. The list pointer is read after this call, which may replace the block.
    if (spill_capacity_ < n + 1) ReserveList(std::min(ComponentMask::kMaxComponents, std::max(2 * kInlineComponents, 2 * spill_capacity_)));
    list = spill_;
    if (n == kInlineComponents)  // moving out of place
      for (int k = 0; k < n; ++k) list[k] = inline_[k];
  }
  for (int k = n; k > at; --k) list[k] = list[k - 1];
  list[at] = component;
  mask_.set(index);
  ++count_;
}

[[gnu::always_inline]] inline void Entity::Erase(int index, int at) {
  const int n = count_;
  if (n <= kInlineComponents) {
    // In place: the entries move as a whole (those past the count hold nothing), without a
    // loop or a library call.
    IComponent** l = inline_;
    // All entries are read before any is written. Removing position 1 from a, b, c, d leaves a, c,
    // d, and the stale d in the last place lies past the new count. Only positions 0 to 3 are
    // handled, which ties this to the in-place size.
    IComponent* const l1 = l[1];
    IComponent* const l2 = l[2];
    IComponent* const l3 = l[3];
    l[0] = at <= 0 ? l1 : l[0];
    l[1] = at <= 1 ? l2 : l1;
    l[2] = at <= 2 ? l3 : l2;
  } else {
    IComponent** list = spill_;
    for (int k = at; k + 1 < n; ++k) list[k] = list[k + 1];
    // Where the list lives follows from the count alone, so it must return as soon as it fits. The
    // block is kept for the next time the list grows.
    if (n - 1 == kInlineComponents)  // back in place
      for (int k = 0; k < kInlineComponents; ++k) inline_[k] = list[k];
  }
  mask_.reset(index);
  --count_;
}

void Entity::AddComponent(int index, IComponent* component) {
  // Three refusals share one branch; the call sorts out which one applies and does not return.
  if (!enabled_ || mask_.test(index) || !component) [[unlikely]]
    ThrowCannotAdd(index, component);
  if (count_ >= kInlineComponents) [[unlikely]] {
    AddOutOfPlace(index, component);
    return;
  }
  InsertInPlace(index, component);
  // Comes after the insert, because groups and their observers must find the component already on
  // the entity.
  TellGroupsAdded(index, component);
}

void Entity::TellGroupsAdded(int index, IComponent* component) {
  // Every call below is the last thing done, so the common way saves no registers.
  const SlotGroups& groups = groups_[index];
  if (groups.count == 1) {
    groups.first->OnAddedAlone(*this, index, component);
    return;
  }
  if (groups.count > 1) context_->OnComponentAddedOrRemovedInGroups(groups, *this, index, component);
}

void Entity::AddOutOfPlace(int index, IComponent* component) {
  Insert(index, component);
  context_->OnGroupsChanged(groups_[index], *this, index, component);
}

void Entity::ThrowCannotAdd(int index, const IComponent* component) const {
  // A destroyed entity is reported first, then a filled slot. The last throw is reached only with
  // a null component.
  CheckEnabled("add", index);
  if (mask_.test(index)) {
    throw EcsError("Cannot add component '" + NameOf(index) + "' to " + ToString() + "!",
                   "The entity already has a component at index " + std::to_string(index) +
                       "; check for it before adding, or replace it.");
  }
  throw EcsError("Cannot add component '" + NameOf(index) + "' to " + ToString() + "!",
                 "The component is null; make it with CreateComponent.");
}

void Entity::RemoveComponent(int index) {
  CheckEnabled("remove", index);
  if (!mask_.test(index)) ThrowMissing("remove", index);
  RemoveInternal(index);
}

void Entity::ReplaceComponent(int index, IComponent* component) {
  CheckEnabled("replace", index);
  // Four cases: a filled slot swaps its component, or loses it when given null; an empty slot
  // gains the component, or is left alone when given null.
  if (mask_.test(index)) {
    ReplaceInternal(index, component);
  } else if (component) {
    AddComponent(index, component);
  }
}

[[gnu::always_inline]] inline void Entity::RemoveInternal(int index) {
  // The slot must be filled, which the callers make sure of; for an empty one the rank would point
  // at another slot's component.
  const int at = mask_.Rank(index);
  IComponent* previous = List()[at];
  Erase(index, at);
  context_->OnGroupsChanged(groups_[index], *this, index, previous);
  // Pooled after the announcement, since an observer that creates a component for this slot could
  // otherwise be given the very instance being announced.
  pools_[index].push_back(previous);
}

[[gnu::always_inline]] inline void Entity::ReplaceInternal(int index, IComponent* replacement) {
  if (!replacement) {
    RemoveInternal(index);
    return;
  }
  IComponent*& slot = List()[mask_.Rank(index)];
  IComponent* previous = slot;
  // Written before the observers run; the reference is not used afterwards, because they may shift
  // or move the list.
  slot = replacement;
  context_->OnComponentReplaced(*this, index, previous, replacement);
  // Replacing a component with itself only announces an update. Pooling it would offer an instance
  // for reuse that the entity still holds.
  if (replacement != previous) pools_[index].push_back(previous);
}

// An empty list of indices gives true here and false in HasAnyComponent.
bool Entity::HasComponents(const std::vector<int>& indices) const {
  for (int i : indices)
    if (!mask_.test(i)) return false;
  return true;
}

bool Entity::HasAnyComponent(const std::vector<int>& indices) const {
  for (int i : indices)
    if (mask_.test(i)) return true;
  return false;
}

std::vector<int> Entity::GetComponentIndices() const {
  std::vector<int> out;
  // Slots come out in ascending order. After slot 191 the search starts at 192, past the last
  // word, and returns -1.
  for (int i = mask_.NextSetBit(0); i >= 0; i = mask_.NextSetBit(i + 1)) out.push_back(i);
  return out;
}

IComponent* Entity::NewComponent(int index) { return context_->NewComponent(index); }

void Entity::RemoveAllComponents() {
  // Re-read the mask after each removal: an observer may change the entity meanwhile.
  for (int i = mask_.NextSetBit(0); i >= 0; i = mask_.NextSetBit(i + 1)) RemoveInternal(i);
}

// The context's side of destroying and releasing lives here, next to the entity's, so that a
// destroy is one call.
[[gnu::always_inline]] inline void ContextBase::LeaveOnDestroy(Entity& entity, int index, IComponent* previous) {
  // A destroyed entity only leaves groups: a slot of several groups none of which holds it
  // changes none (a slot of one is handled as cheaply as it is asked).
  const SlotGroups& groups = entity.groups_[index];
  if (groups.count == 1) {
    GroupBase* const g = groups.first;
    // Membership is asked, not whether the entity matches now: losing a component could satisfy a
    // none-of condition, and a destroyed entity must not join. A group matching any of A or B lets
    // it go as A leaves, although B is still there.
    if (g->ContainsEntity(&entity)) {
      g->Erase(entity);
      g->DispatchRemoved(entity, index, previous);
    }
  } else if (groups.count > 1 && (entity.InAnyOf(groups) || groups.unmarked)) {
    // A group without a member bit cannot be ruled out from the entity's bits, so one such group
    // in the slot makes the full walk necessary.
    OnComponentAddedOrRemovedInGroups(groups, entity, index, previous);
  }
}

void ContextBase::DestroyEntity(Entity& entity) {
  // Leaves the live lists before anything is announced, so observers neither count it nor find it
  // with HasEntity.
  SwapRemoveSlot(entities_, entity_slots_, entity_positions_, static_cast<size_t>(entity.slotId()));
  // The components leave in slot order, each announced. A destroyed entity accepts no change,
  // so the lowest one is always first in the list.
  entity.enabled_ = false;
  std::vector<IComponent*>* const pools = pools_.data();
  // Out of place until the list fits, then in place.
  while (entity.count_ > Entity::kInlineComponents) {
    const int index = entity.mask_.Lowest();
    // The lowest filled slot is at the front of the list, which is why position 0 goes with it
    // here and in the loop below. The final Erase of this loop copies the rest back into the
    // entity, where the next loop reads it.
    IComponent* const previous = entity.spill_[0];
    entity.Erase(index, 0);
    LeaveOnDestroy(entity, index, previous);
    pools[index].push_back(previous);
  }
  while (entity.count_ > 0) {
    // Taking the bit and shifting the entries by one does the work of Erase for position 0. Both
    // are finished before the groups hear of it.
    const int index = entity.mask_.PopLowest();
    IComponent** const list = entity.inline_;
    IComponent* const previous = list[0];
    list[0] = list[1];
    list[1] = list[2];
    list[2] = list[3];
    --entity.count_;
    LeaveOnDestroy(entity, index, previous);
    pools[index].push_back(previous);
  }
  // An entity that held no components went through neither loop, yet it can be in groups that
  // match an empty entity; this call lets them drop it.
  if (!groups_matching_empty_.empty()) OnComponentAddedOrRemoved(entity, -1, nullptr);

  // The context's own release; the last one makes it reusable at once.
  if (entity.retain_count_ == 1) {
    entity.retain_count_ = 0;
    reusable_.push_back(&entity);
    return;
  }
  // Other holders remain, so the object is kept from reuse while they can still read it.
  // OnEntityReleased takes this count down again.
  ++retained_count_;
  entity.ReleaseUntracked();  // the last release moves it to the reusable entities
}

void ContextBase::OnEntityReleased(Entity& entity) {
  // A live entity is still in the live lists, so parking it as reusable would let one object serve
  // as two entities.
  if (entity.isEnabled()) return;
  --retained_count_;
  reusable_.push_back(&entity);
}

void Entity::Destroy() {
  if (!enabled_) [[unlikely]]
    ThrowDestroyedTwice();
  context_->DestroyEntity(*this);
}

void Entity::ThrowDestroyedTwice() const {
  throw EcsError("Cannot destroy " + ToString() + "!", "The entity has already been destroyed.");
}

void Entity::Retain(const void* owner) {
  if (IsRetainedBy(owner)) {
    throw EcsError("Cannot retain " + ToString() + "!", "The entity is already retained by this owner.");
  }
  // The owner list is made on the first named retain. The retain count also includes holds that
  // are not in it, such as the context's own.
  if (!owners_) owners_ = std::make_unique<std::vector<const void*>>();
  owners_->push_back(owner);
  RetainUntracked();
}

void Entity::Release(const void* owner) {
  if (!IsRetainedBy(owner)) {
    throw EcsError("Cannot release " + ToString() + "!", "The entity is not retained by this owner.");
  }
  auto it = std::find(owners_->begin(), owners_->end(), owner);
  *it = owners_->back();
  // The last owner has taken the freed place, so the list's order means nothing.
  owners_->pop_back();
  // Comes last because it may hand the entity back for reuse, and by then the owner must be off
  // the list.
  ReleaseUntracked();
}

void Entity::ThrowNotRetained() const {
  throw EcsError("Cannot release " + ToString() + "!", "The entity is not retained by anyone.");
}

void Entity::OnLastRelease() {
  // An entity that was never initialized has no context to return to.
  if (context_) context_->OnEntityReleased(*this);
}

bool Entity::IsRetainedBy(const void* owner) const {
  return owners_ && std::find(owners_->begin(), owners_->end(), owner) != owners_->end();
}

std::string Entity::ToString() const {
  // Creation index 7 with slots named A and C gives "Entity_7(A, C)", and without components
  // "Entity_7()".
  std::string s = "Entity_" + std::to_string(creation_index_) + "(";
  bool first = true;
  for (int i = mask_.NextSetBit(0); i >= 0; i = mask_.NextSetBit(i + 1)) {
    if (!first) s += ", ";
    s += NameOf(i);
    first = false;
  }
  return s + ")";
}

}  // namespace engine::ecs
