/*
 * Keeps an open-addressed hash table from int keys to the group members that yield them, following
 * the group through its observer calls. Three structures must agree: a table slot names either its
 * one holder by slot id or a bucket of several, and a per-entity record remembers the key the
 * entity was indexed under and where that key's slot was. Removal and rekeying start from that
 * record. An entity is retained once as it enters and released as it is removed or the index is
 * cleared.
 */
#include "engine/ecs/entity_index.h"

#include <algorithm>
#include <cstdint>

namespace engine::ecs {

// Both constructors read keys through one function pointer. Here it casts key_state_ back to
// get_key_, a member of this same object, so the index must stay at its address.
IntEntityIndexBase::IntEntityIndexBase(std::string name, GroupBase& group, KeyFunction getKey)
    : EntityIndexBase(std::move(name)),
      group_(group),
      get_key_(std::move(getKey)),
      read_key_([](const void* held, Entity& e, IComponent* c) { return (*static_cast<const KeyFunction*>(held))(e, c); }),
      key_state_(&get_key_) {
  Activate();
}

IntEntityIndexBase::IntEntityIndexBase(std::string name, GroupBase& group, KeyReader read)
    : EntityIndexBase(std::move(name)), group_(group), read_key_(read), key_state_(nullptr) {
  Activate();
}

IntEntityIndexBase::~IntEntityIndexBase() {
  if (active_) group_.RemoveObserver(this);
  // Entries are dropped without releasing: an index lives as long as its context.
}

void IntEntityIndexBase::Activate() {
  if (active_) return;
  active_ = true;
  group_.AddObserver(this);
  for (Entity* e : group_.entitiesBase()) AddEntity(KeyOf(*e, nullptr), *e);
}

void IntEntityIndexBase::Deactivate() {
  if (!active_) return;
  active_ = false;
  group_.RemoveObserver(this);
  Clear();
}

void IntEntityIndexBase::Clear() {
  // Released in table order, a shared key's holders in their order.
  for (Slot& s : slots_) {
    if (s.ref == kEmpty) continue;
    if (s.ref >= 0) {
      Held& h = held_[static_cast<size_t>(s.ref)];
      Entity* e = h.entity;
      // The record is blanked before the release, which may drop the last reference; that is also
      // why this is ReleaseUntracked and not ReleaseHeld.
      h = Held{};
      e->ReleaseUntracked();
    } else {
      const int bucketId = BucketOf(s.ref);
      auto& bucket = buckets_[static_cast<size_t>(bucketId)];
      for (Entity* e : bucket) {
        held_[static_cast<size_t>(e->slotId())] = Held{};
        e->ReleaseUntracked();
      }
      bucket.clear();
      free_buckets_.push_back(bucketId);
    }
    s = Slot{};
  }
  size_ = 0;
}

// Rehashes into `capacity` slots, a power of two because slot_mask_ is capacity - 1. A table of 16
// has grow_at_ 4, so a fifth key doubles it to 32. The records' `at` values go stale here; Locate
// compares the key found there and searches again on a mismatch.
void IntEntityIndexBase::Grow(size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  slot_mask_ = capacity - 1;
  grow_at_ = static_cast<int>(capacity / 4);
  size_ = 0;
  for (const Slot& s : old)
    if (s.ref != kEmpty) InsertSlot(s.key, s.ref);
}

void IntEntityIndexBase::Reserve(size_t keys) {
  // At most a quarter full with `keys` keys.
  size_t want = slots_.empty() ? 16 : slots_.size();
  while (want < 4 * keys) want *= 2;
  if (want > slots_.size()) Grow(want);
  if (held_.size() < keys) held_.resize(keys);
  // Buckets waiting for keys that get a second holder.
  free_buckets_.reserve(keys);
  while (buckets_.size() < keys) {
    // Room for two up front, so a key's second holder allocates nothing.
    buckets_.emplace_back().reserve(2);
    free_buckets_.push_back(static_cast<int>(buckets_.size() - 1));
  }
}

void IntEntityIndexBase::InsertSlot(int key, int ref) {
  if (Full()) Grow(slots_.empty() ? 16 : slots_.size() * 2);
  const size_t mask = slot_mask_;
  size_t i = Home(key);
  while (slots_[i].ref != kEmpty) i = (i + 1) & mask;
  slots_[i] = Slot{key, ref};
  ++size_;
}

void IntEntityIndexBase::GrowHeld(size_t id) { held_.resize(std::max(id + 1, held_.size() * 2)); }

void IntEntityIndexBase::AddEntitySlowly(int key, Entity& entity) {
  Held& h = HeldOf(entity);
  if (h.entity) return;  // indexed already
  // Growth comes before the probe, since rehashing would make a position found earlier wrong.
  if (Full()) Grow(slots_.empty() ? 16 : slots_.size() * 2);
  const size_t at = Probe(key);
  h = Held{&entity, key, static_cast<int>(at)};
  Slot& s = slots_[at];
  if (s.ref == kEmpty) {
    s = Slot{key, entity.slotId()};
    ++size_;
  } else {
    AddToBucket(s, entity);
  }
  entity.RetainUntracked();
}

void IntEntityIndexBase::AddToBucketAndHold(int key, Entity& entity, size_t at) {
  held_[static_cast<size_t>(entity.slotId())] = Held{&entity, key, static_cast<int>(at)};
  AddToBucket(slots_[at], entity);
  entity.RetainUntracked();
}

void IntEntityIndexBase::RemoveEntitySlowly(Entity& entity) {
  Held& h = held_[static_cast<size_t>(entity.slotId())];
  // Looked up before the record is blanked, because Locate needs its key and position.
  const int slot = Locate(h);
  h = Held{};
  if (slot >= 0) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    if (s.ref >= 0) {
      EraseSlot(static_cast<size_t>(slot));
    } else {
      RemoveFromBucket(s, entity);
    }
  }
  entity.ReleaseHeld();
}

void IntEntityIndexBase::AddToBucket(Slot& s, Entity& entity) {
  if (s.ref >= 0) {
    // A second holder: the key gets a bucket.
    int bucketId;
    if (!free_buckets_.empty()) {
      bucketId = free_buckets_.back();
      free_buckets_.pop_back();
    } else {
      bucketId = static_cast<int>(buckets_.size());
      buckets_.emplace_back();
    }
    auto& bucket = buckets_[static_cast<size_t>(bucketId)];
    bucket.push_back(held_[static_cast<size_t>(s.ref)].entity);
    bucket.push_back(&entity);
    // Bucket 0 is stored as -2 and bucket 3 as -5, which BucketOf turns back into 3; -1 stays
    // reserved for an empty slot.
    s.ref = kFirstBucket - bucketId;
  } else {
    buckets_[static_cast<size_t>(BucketOf(s.ref))].push_back(&entity);
  }
}

// A bucket in use has at least two holders, so a removal never empties it. Erasing from the middle
// keeps the others in the order they got the key.
void IntEntityIndexBase::RemoveFromBucket(Slot& s, Entity& entity) {
  const int bucketId = BucketOf(s.ref);
  auto& bucket = buckets_[static_cast<size_t>(bucketId)];
  if (bucket.back() == &entity)
    bucket.pop_back();
  else
    bucket.erase(std::find(bucket.begin(), bucket.end(), &entity));
  if (bucket.size() == 1) {
    // Back to one holder.
    s.ref = bucket[0]->slotId();
    bucket.clear();
    free_buckets_.push_back(bucketId);
  }
}

void IntEntityIndexBase::Prefetch(const Entity& entity, int step) const {
  const auto id = static_cast<size_t>(entity.slotId());
  if (id >= held_.size()) return;
  if (step == 1) {
    __builtin_prefetch(&held_[id]);
  } else if (step == 2 && held_[id].entity) {
    // The position may be stale, in which case only the prefetch is wasted.
    __builtin_prefetch(&slots_[static_cast<size_t>(held_[id].at)]);
  }
}

EntitySpan<Entity> IntEntityIndexBase::GetEntitiesBase(int key) const {
  const int slot = Find(key);
  if (slot < 0) return {};
  const int ref = slots_[static_cast<size_t>(slot)].ref;
  // A lone holder has no bucket, so the view points at the entity pointer inside its record;
  // growing held_ invalidates it.
  if (ref >= 0) return {&held_[static_cast<size_t>(ref)].entity, 1};
  const auto& bucket = buckets_[static_cast<size_t>(BucketOf(ref))];
  return {bucket.data(), bucket.size()};
}

void IntEntityIndexBase::OnEntityAdded(GroupBase&, Entity& entity, int, IComponent* component) {
  AddEntity(KeyOf(entity, component), entity);
}

void IntEntityIndexBase::OnEntityRemoved(GroupBase&, Entity& entity, int, IComponent*) {
  // Taken out under the key it was indexed with, whatever its component holds now.
  RemoveEntity(entity);
}

void IntEntityIndexBase::OnEntityReplaced(GroupBase&, Entity& entity, int, IComponent*, IComponent* current) {
  // The old key comes from the record, so the replaced component is not read. An entity whose key
  // changes joins the end of the new key's holders.
  Rekey(entity, KeyOf(entity, current));
}

}  // namespace engine::ecs
