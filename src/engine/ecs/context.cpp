/*
 * Creates and recycles entities, hands out component storage and keeps groups in step with what
 * the entities hold. An entity object keeps its slot id for life and moves between the live lists
 * and the reusable stack; the two live lists and the positions by slot id describe one set and
 * must change together. Groups are filled from the live entities on first request and afterwards
 * follow changes through per-slot views, whose table the entities point into. Membership is
 * settled in all affected groups before observers run, because observers may change entities
 * again.
 */
#include "engine/ecs/context.h"

#include <algorithm>
#include <bit>

#include "engine/ecs/ecs_error.h"

namespace engine::ecs {

ContextBase::ContextBase(int totalComponents, int startCreationIndex, ContextInfo info)
    : info_(std::move(info)),
      total_components_(totalComponents),
      start_creation_index_(startCreationIndex),
      creation_index_(startCreationIndex),
      pools_(static_cast<size_t>(std::max(totalComponents, 0))),
      chunks_(static_cast<size_t>(std::max(totalComponents, 0))),
      groups_for_index_(static_cast<size_t>(std::max(totalComponents, 0))),
      slot_groups_(static_cast<size_t>(std::max(totalComponents, 0))) {
  // A total of -1 has built empty tables by now. Cast to size_t it becomes the largest value,
  // which no list size equals, so it is refused here and not by a huge allocation.
  if (info_.componentNames.size() != static_cast<size_t>(totalComponents) ||
      info_.componentTypes.size() != static_cast<size_t>(totalComponents)) {
    throw EcsError("Invalid context '" + info_.name + "': " + std::to_string(totalComponents) +
                       " components, but " + std::to_string(info_.componentNames.size()) + " names and " +
                       std::to_string(info_.componentTypes.size()) + " types!",
                   "Give one name and one type per component slot.");
  }
  // The mask has 3 words of 64 bits, so 192 slots pass and 193 throw. Its set and test do not
  // check the index, so a larger one would reach outside the words.
  if (totalComponents > ComponentMask::kMaxComponents) {
    throw EcsError("Invalid context '" + info_.name + "': " + std::to_string(totalComponents) + " components!",
                   "A context holds at most " + std::to_string(ComponentMask::kMaxComponents) +
                       " component slots.");
  }
}

ContextBase::~ContextBase() {
  // The typed context has already run this in its own destructor, while its entities existed; the
  // second run then finds nothing left to tell.
  Teardown();
  // These components were built inside raw byte chunks, and freeing bytes runs no destructor, so
  // it is called by hand. An entry is null when its construction threw.
  for (ComponentChunks& type : chunks_)
    for (IComponent* c : type.made)
      if (c) c->~IComponent();
}

void ContextBase::Teardown() {
  // Indices first, then tell the observers of every group (collectors) that the groups go.
  entity_indices_.clear();
  for (auto& [matcher, group] : groups_) {
    (void)matcher;
    group->NotifyDestroyed();
  }
  // The map owns the groups, so the raw pointers in the other group lists are invalid from here
  // on. No entity may be created or changed after this.
  groups_.clear();
}

bool ContextBase::HasEntity(const Entity* entity) const {
  if (!entity) return false;
  // Slot ids repeat between contexts, so the pointer is compared as well; the position then tells
  // a live entity from a destroyed one. The entity is read, so its object must still exist.
  const auto slot = static_cast<size_t>(entity->slotId());
  return slot < all_entities_.size() && all_entities_[slot] == entity && entity_positions_[slot] >= 0;
}

Entity* ContextBase::CreateEntityBase() {
  // The common way, a reuse with room in the live lists, calls nothing (so saves no registers).
  if (reusable_.empty() || entities_.size() >= entities_.capacity() ||
      entity_slots_.size() >= entity_slots_.capacity() || !groups_matching_empty_.empty()) [[unlikely]]
    return CreateEntitySlowly();
  Entity* const e = reusable_.back();
  reusable_.pop_back();
  // The next one to be reused has lain idle: its lines are fetched while this one is set up.
  if (!reusable_.empty()) {
    __builtin_prefetch(reusable_.back(), 1);
    __builtin_prefetch(reinterpret_cast<const char*>(reusable_.back()) + 64, 1);
  }
  e->Reactivate(creation_index_++);
  // This is the context's own hold on a live entity. DestroyEntity gives it up, and a count of 1
  // there means that nobody else holds the entity.
  e->RetainUntracked();
  const int slot = e->slotId();
  const size_t n = entities_.size();
  entity_positions_[static_cast<size_t>(slot)] = static_cast<int>(n);
  // The test at the top has made sure of room in both lists, so nothing is checked here. With 5
  // live entities the new one is written at position 5 of each, and its slot's position becomes 5.
  entities_.data()[n] = e;
  entity_slots_.data()[n] = slot;
  entities_.GrowInRoom();
  entity_slots_.GrowInRoom();
  return e;
}

Entity* ContextBase::CreateEntitySlowly() {
  Entity* e;
  if (!reusable_.empty()) {
    e = reusable_.back();
    reusable_.pop_back();
    if (!reusable_.empty()) {
      __builtin_prefetch(reusable_.back(), 1);
      __builtin_prefetch(reinterpret_cast<const char*>(reusable_.back()) + 64, 1);
    }
    e->Reactivate(creation_index_++);
  } else {
    e = MakeNewEntity();
  }
  e->RetainUntracked();
  entity_positions_[static_cast<size_t>(e->slotId())] = static_cast<int>(entities_.size());
  entities_.push_back(e);
  entity_slots_.push_back(e->slotId());
  // Index -1 means that no component is involved and selects the groups matching an empty entity.
  // It comes last, so that observers meet an entity that is already live.
  if (!groups_matching_empty_.empty()) OnComponentAddedOrRemoved(*e, -1, nullptr);
  return e;
}

Entity* ContextBase::MakeNewEntity() {
  Entity* e = MakeEntity();
  // Nothing has been recorded yet, so this failure leaves the lists and the creation index as they
  // were.
  if (!e) throw EcsError("Cannot create an entity in context '" + info_.name + "'!", "The entity factory returned null.");
  const int slot = static_cast<int>(all_entities_.size());
  all_entities_.push_back(e);
  entity_positions_.push_back(-1);
  // Has to happen before the entity can enter a group, since inserting into a group does not check
  // that the slot id fits.
  CoverSlots(all_entities_.size());
  e->Initialize(this, slot, creation_index_++);
  return e;
}

void ContextBase::CoverSlots(size_t slots) {
  if (slots <= covered_slots_) return;
  // The first slot gives 16 and slot count 17 gives max(17, 32, 16) = 32, so the groups are
  // visited only at each doubling and not for each new entity.
  covered_slots_ = std::max({slots, 2 * covered_slots_, size_t{16}});
  for (GroupBase* g : groups_by_bit_) g->CoverSlots(covered_slots_);
  for (GroupBase* g : unmarked_groups_) g->CoverSlots(covered_slots_);
}

void ContextBase::PrefetchDestroy(const Entity& entity, int step) const {
  if (step == 0) {
    __builtin_prefetch(&entity);
    __builtin_prefetch(reinterpret_cast<const char*>(&entity) + 64);
    return;
  }
  // Member bit b of word w belongs to group 64 * w + b: bits 0 and 2 of word 1 fetch the places in
  // groups 64 and 66.
  if (step == 1) {
    const auto slot = static_cast<size_t>(entity.slotId());
    if (slot < entity_positions_.size()) __builtin_prefetch(&entity_positions_[slot]);
    // Only the groups it is in: those are the ones it leaves.
    for (int w = 0; w < Entity::kMemberWords; ++w)
      for (std::uint64_t bits = entity.memberBits(w); bits; bits &= bits - 1)
        groups_by_bit_[static_cast<size_t>(64 * w + std::countr_zero(bits))]->PrefetchPlace(entity);
    // Membership in these groups leaves no bit on the entity, so all of them are fetched.
    for (GroupBase* g : unmarked_groups_) g->PrefetchPlace(entity);
  }
  for (const auto& index : entity_indices_) index->Prefetch(entity, step);
}

void ContextBase::DestroyAllEntities() {
  while (!entities_.empty()) entities_.back()->Destroy();
}

void ContextBase::ClearComponentPool(int index) {
  auto& pool = pools_[static_cast<size_t>(index)];
  ComponentChunks& store = chunks_[static_cast<size_t>(index)];
  // Only instances in the chunks are reused (a flag's pool may hold its shared instance).
  const ComponentType& type = info_.componentTypes[static_cast<size_t>(index)];
  // The stride must equal the one used for allocation: size 20 with alignment 8 gives 27 / 8 * 8 =
  // 24. A type without chunks has perChunk 0 and so an empty range, and the max keeps an alignment
  // of 0 from dividing by zero.
  const size_t bytes = store.perChunk * ((type.size + type.align - 1) / std::max<size_t>(type.align, 1) * type.align);
  for (IComponent* c : pool) {
    // Casting to void gives the start of the whole object, which is what lies in the chunk; the
    // IComponent part may sit further in.
    const auto* at = static_cast<const std::byte*>(dynamic_cast<const void*>(c));
    for (const auto& chunk : store.chunks)
      if (at >= chunk.get() && at < chunk.get() + bytes) {
        store.spare.push_back(c);
        break;
      }
  }
  // Instances found in no chunk are simply dropped from the pool. Those made by `create` remain
  // owned by the context until it goes.
  pool.clear();
}

void ContextBase::ClearComponentPools() {
  for (int i = 0; i < total_components_; ++i) ClearComponentPool(i);
}

void ContextBase::Reset() {
  // Destroying comes first because it pushes the entities' components into the pools that are
  // emptied next. The creation index restarts last, as observers may create entities while others
  // are destroyed.
  DestroyAllEntities();
  ClearComponentPools();
  ResetCreationIndex();
}

void* ContextBase::AllocateComponentStorage(int index) {
  const ComponentType& type = info_.componentTypes[static_cast<size_t>(index)];
  ComponentChunks& store = chunks_[static_cast<size_t>(index)];
  if (store.chunks.empty() || store.usedInLast == store.perChunk) {
    // Chunks of about 16 KiB, at least 16 components each.
    const size_t stride = (type.size + type.align - 1) / type.align * type.align;
    // A stride of 24 gives 682 components a chunk; a stride of 2048 would give 8 and is raised to
    // 16. The result is the same for each chunk of a type, so one perChunk describes them all.
    store.perChunk = std::max<size_t>(16, 16384 / stride);
    store.chunks.emplace_back(new std::byte[store.perChunk * stride]);
    store.usedInLast = 0;
  }
  const size_t stride = (type.size + type.align - 1) / type.align * type.align;
  return store.chunks.back().get() + stride * store.usedInLast++;
}

IComponent* ContextBase::NewComponent(int index) {
  const ComponentType& type = info_.componentTypes[static_cast<size_t>(index)];
  IComponent* c;
  // A byte chunk from plain new is aligned for ordinary types only. Types with a stricter
  // alignment, or without `construct`, are therefore allocated one by one.
  if (type.construct && type.size > 0 && type.align > 0 && type.align <= alignof(std::max_align_t)) {
    ComponentChunks& store = chunks_[static_cast<size_t>(index)];
    if (!store.spare.empty()) {
      // A fresh default instance in the storage of a dropped one.
      IComponent* dropped = store.spare.back();
      store.spare.pop_back();
      // The address is taken before the destructor runs, because dynamic_cast needs the living
      // object's runtime type.
      void* at = dynamic_cast<void*>(dropped);
      dropped->~IComponent();
      c = type.construct(at);  // the same type at the same place: `made` still points at it
      // An instance rebuilt in old storage counts as made too, so the number can exceed the
      // instances that exist.
      ++created_components_;
      return c;
    }
    void* at = AllocateComponentStorage(index);
    store.made.push_back(nullptr);  // first, so that a failed push cannot leak the instance
    c = type.construct(at);
    store.made.back() = c;
  } else {
    owned_components_.emplace_back(type.create());
    c = owned_components_.back().get();
  }
  ++created_components_;
  return c;
}

void ContextBase::Reserve(int entities, const std::vector<int>& componentIndices) {
  if (entities <= 0) return;
  const auto n = static_cast<size_t>(entities);
  // Keeps the largest request, so a later, smaller one does not lower what new groups reserve.
  reserved_entities_ = std::max(reserved_entities_, entities);
  all_entities_.reserve(n);
  entities_.reserve(n);
  entity_slots_.reserve(n);
  entity_positions_.reserve(n);
  reusable_.reserve(n);
  // Make the entity objects now, parked as reusable (lowest slot on top), so that creating them
  // later is a reuse. Creation indices are given only on creation.
  const size_t have = static_cast<size_t>(count()) + reusable_.size();
  // Live and reusable entities both count: with 30 live and 10 waiting, a request for 100 makes 60
  // more.
  if (have < n) {
    const size_t first = all_entities_.size();
    for (size_t k = have; k < n; ++k) {
      Entity* made = MakeEntity();
      // A factory that returns null ends the loop without an error; the entities made so far are
      // still parked below.
      if (!made) break;
      made->Initialize(this, static_cast<int>(all_entities_.size()), -1);
      // Initialize ends in Reactivate, which is meant for an entity coming to life, so the flag is
      // cleared afterwards. A parked entity must refuse changes like a destroyed one.
      made->enabled_ = false;
      all_entities_.push_back(made);
      entity_positions_.push_back(-1);
    }
    for (size_t k = all_entities_.size(); k > first; --k) reusable_.push_back(all_entities_[k - 1]);
    CoverSlots(all_entities_.size());
  }
  // Room for a few components beyond the in-place ones (transient flags) in every entity.
  for (auto& e : all_entities_) e->ReserveList(2 * Entity::kInlineComponents);
  for (auto& [matcher, group] : groups_) {
    (void)matcher;
    group->Reserve(n);
  }
  for (auto& index : entity_indices_) index->Reserve(n);
  for (int index : componentIndices) {
    if (index < 0 || index >= total_components_) continue;
    // Only pooled instances count towards the target; components already sitting on entities come
    // on top of it.
    auto& pool = pools_[static_cast<size_t>(index)];
    pool.reserve(n);
    while (pool.size() < n) pool.push_back(NewComponent(index));
  }
}

GroupBase& ContextBase::GetGroupBase(const Matcher& matcher) {
  auto it = groups_.find(matcher);
  if (it != groups_.end()) return *it->second;
  std::unique_ptr<GroupBase> made = MakeGroup(matcher);
  GroupBase* group = made.get();
  // Bits are handed out in order of creation, so a group's bit number is also its position in
  // groups_by_bit_. Once the bits run out, a group still works but has to be visited without that
  // shortcut.
  if (groups_by_bit_.size() < 64 * Entity::kMemberWords) {
    group->SetMemberBit(static_cast<int>(groups_by_bit_.size()));
    groups_by_bit_.push_back(group);
  } else {
    unmarked_groups_.push_back(group);
  }
  if (reserved_entities_ > 0) group->Reserve(static_cast<size_t>(reserved_entities_));
  // Must precede the filling below, which stores positions by slot id. The filling is silent
  // because nobody can be observing a group that has not been returned yet.
  group->CoverSlots(covered_slots_);
  for (Entity* e : entities_) group->AddEntitySilently(*e);
  for (int i : matcher.indices()) {
    groups_for_index_[static_cast<size_t>(i)].push_back(group);
    // The push may have moved the list's storage, which would leave the slot's view pointing at
    // the old place.
    UpdateSlotGroups(i);
  }
  if (matcher.allOfIndices().empty() && matcher.anyOfIndices().empty()) {
    groups_matching_empty_.push_back(group);
    empty_groups_ = ViewOf(groups_matching_empty_);
  }
  // Moving the unique_ptr does not move the group, so the raw pointers stored above remain good.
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

// A missing name gives null, which AddEntityIndex relies on to refuse a second index of the same
// name.
EntityIndexBase* ContextBase::GetEntityIndex(std::string_view name) const {
  for (auto& index : entity_indices_)
    if (index->name() == name) return index.get();
  return nullptr;
}

void ContextBase::UpdateSlotGroups(int index) {
  slot_groups_[static_cast<size_t>(index)] = ViewOf(groups_for_index_[static_cast<size_t>(index)]);
}

SlotGroups ContextBase::ViewOf(const std::vector<GroupBase*>& list) {
  // The view borrows the list's storage and must be rebuilt whenever the list changes. Its member
  // bits are the union over the list: member bit 70 sets bit 6 of word 1.
  SlotGroups view{list.data(), list.empty() ? nullptr : list.front(), {}, static_cast<std::uint32_t>(list.size()),
                  false};
  for (GroupBase* g : list) {
    if (g->memberBit() < 0)
      view.unmarked = true;
    else
      view.members[g->memberBit() / 64] |= std::uint64_t{1} << (g->memberBit() % 64);
  }
  return view;
}

void ContextBase::OnComponentAddedOrRemovedInGroups(const SlotGroups& list, Entity& entity, int index,
                                                    IComponent* component) {
  // Every group is brought up to date before any observer hears of the change. Most changes
  // move the entity in or out of one group only; that one needs no buffer.
  GroupBase* const* groups = list.groups;
  const size_t n = list.count;
  size_t i = 0;
  GroupBase* first = nullptr;
  GroupChange firstChange = GroupChange::None;
  // Stops just past the first group that changes. If A stays as it is while B and C change, B is
  // remembered here and the loop below opens a buffer only on reaching C.
  for (; i < n && !first; ++i) {
    firstChange = groups[i]->HandleEntitySilently(entity);
    if (firstChange != GroupChange::None) first = groups[i];
  }
  for (; i < n; ++i) {
    const GroupChange change = groups[i]->HandleEntitySilently(entity);
    if (change == GroupChange::None) continue;
    // An observer may change an entity and come back in here, so each depth has its own buffer.
    // The deque matters: adding a deeper buffer at its end leaves references to the outer ones
    // valid.
    if (change_depth_ == change_buffers_.size()) change_buffers_.emplace_back();
    auto& changes = change_buffers_[change_depth_++];
    changes.clear();
    changes.emplace_back(first, firstChange);
    changes.emplace_back(groups[i], change);
    for (++i; i < n; ++i) {
      GroupBase* g = groups[i];
      const GroupChange c = g->HandleEntitySilently(entity);
      if (c != GroupChange::None) changes.emplace_back(g, c);
    }
    for (size_t k = 0; k < changes.size(); ++k) changes[k].first->DispatchChange(changes[k].second, entity, index, component);
    // Lowered only after the dispatch, so that a nested change cannot clear the buffer being
    // walked.
    --change_depth_;
    return;
  }
  if (first) first->DispatchChange(firstChange, entity, index, component);
}

}  // namespace engine::ecs
