#include "engine/ecs/entity_index.h"

#include <algorithm>
#include <cstdint>

namespace engine::ecs {

IntEntityIndexBase::IntEntityIndexBase(std::string name, GroupBase& group, KeyFunction getKey)
    : EntityIndexBase(std::move(name)), group_(group), get_key_(std::move(getKey)) {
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
  for (Entity* e : group_.entitiesBase()) AddEntity(get_key_(*e, nullptr), *e);
}

void IntEntityIndexBase::Deactivate() {
  if (!active_) return;
  active_ = false;
  group_.RemoveObserver(this);
  Clear();
}

void IntEntityIndexBase::Clear() {
  for (Slot& s : slots_) {
    if (s.bucket < 0) continue;
    auto& bucket = buckets_[static_cast<size_t>(s.bucket)];
    for (Entity* e : bucket) e->ReleaseUntracked();
    bucket.clear();
    free_buckets_.push_back(s.bucket);
    s = Slot{};
  }
  size_ = 0;
}

size_t IntEntityIndexBase::Home(int key) const {
  // Keys are mostly ids handed out in sequence: runs of four neighbouring keys share a cache
  // line of the table, and the runs are spread by a multiplicative hash.
  const uint32_t k = static_cast<uint32_t>(key);
  uint32_t h = (k >> 2) * 2654435769u;
  h ^= h >> 16;
  return (static_cast<size_t>(h) << 2 | (k & 3u)) & (slots_.size() - 1);
}

size_t IntEntityIndexBase::Probe(int key) const {
  const size_t mask = slots_.size() - 1;
  size_t i = Home(key);
  while (slots_[i].bucket >= 0 && slots_[i].key != key) i = (i + 1) & mask;
  return i;
}

int IntEntityIndexBase::Find(int key) const {
  if (slots_.empty()) return -1;
  const size_t i = Probe(key);
  return slots_[i].bucket >= 0 ? static_cast<int>(i) : -1;
}

void IntEntityIndexBase::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  size_ = 0;
  for (const Slot& s : old)
    if (s.bucket >= 0) InsertSlot(s.key, s.bucket, s.only);
}

void IntEntityIndexBase::Reserve(size_t keys) {
  // At most half full with `keys` keys; every key's bucket made and waiting.
  size_t want = slots_.empty() ? 16 : slots_.size();
  while (want < 2 * keys) want *= 2;
  if (want > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(want, Slot{});
    size_ = 0;
    for (const Slot& s : old)
      if (s.bucket >= 0) InsertSlot(s.key, s.bucket, s.only);
  }
  free_buckets_.reserve(keys);
  while (buckets_.size() < keys) {
    buckets_.emplace_back().reserve(2);
    free_buckets_.push_back(static_cast<int>(buckets_.size() - 1));
  }
}

void IntEntityIndexBase::InsertSlot(int key, int bucket, Entity* only) {
  if (static_cast<size_t>(size_ + 1) * 2 > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  size_t i = Home(key);
  while (slots_[i].bucket >= 0) i = (i + 1) & mask;
  slots_[i] = Slot{key, bucket, only};
  ++size_;
}

void IntEntityIndexBase::EraseSlot(size_t slot) {
  // Backward-shift deletion keeps every probe chain unbroken without tombstones.
  const size_t mask = slots_.size() - 1;
  size_t hole = slot;
  size_t i = slot;
  for (;;) {
    i = (i + 1) & mask;
    if (slots_[i].bucket < 0) break;
    const size_t home = Home(slots_[i].key);
    // Move the entry into the hole when the hole lies on its probe path (home .. i, cyclic).
    const bool between = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
    if (between) {
      slots_[hole] = slots_[i];
      hole = i;
    }
  }
  slots_[hole] = Slot{};
  --size_;
}

void IntEntityIndexBase::AddEntity(int key, Entity& entity) {
  const int slot = Find(key);
  if (slot < 0) {
    int bucket;
    if (!free_buckets_.empty()) {
      bucket = free_buckets_.back();
      free_buckets_.pop_back();
    } else {
      bucket = static_cast<int>(buckets_.size());
      buckets_.emplace_back();
    }
    InsertSlot(key, bucket, &entity);
    buckets_[static_cast<size_t>(bucket)].push_back(&entity);
  } else {
    Slot& s = slots_[static_cast<size_t>(slot)];
    buckets_[static_cast<size_t>(s.bucket)].push_back(&entity);
    s.only = nullptr;
  }
  entity.RetainUntracked();
}

void IntEntityIndexBase::RemoveEntity(int key, Entity& entity) {
  const int slot = Find(key);
  if (slot < 0) return;
  Slot& s = slots_[static_cast<size_t>(slot)];
  const int bucketId = s.bucket;
  auto& bucket = buckets_[static_cast<size_t>(bucketId)];
  if (s.only == &entity) {
    bucket.clear();
  } else if (!bucket.empty() && bucket.back() == &entity) {
    bucket.pop_back();
  } else {
    auto it = std::find(bucket.begin(), bucket.end(), &entity);
    if (it == bucket.end()) return;
    bucket.erase(it);
  }
  if (bucket.empty()) {
    EraseSlot(static_cast<size_t>(slot));
    free_buckets_.push_back(bucketId);
  } else {
    s.only = bucket.size() == 1 ? bucket[0] : nullptr;
  }
  entity.ReleaseUntracked();
}

const std::vector<Entity*>& IntEntityIndexBase::GetEntitiesBase(int key) const {
  static const std::vector<Entity*> empty;
  const int slot = Find(key);
  if (slot < 0) return empty;
  return buckets_[static_cast<size_t>(slots_[static_cast<size_t>(slot)].bucket)];
}

void IntEntityIndexBase::OnEntityAdded(GroupBase&, Entity& entity, int, IComponent* component) {
  AddEntity(get_key_(entity, component), entity);
}

void IntEntityIndexBase::OnEntityRemoved(GroupBase&, Entity& entity, int, IComponent* component) {
  RemoveEntity(get_key_(entity, component), entity);
}

void IntEntityIndexBase::OnEntityReplaced(GroupBase&, Entity& entity, int, IComponent* previous,
                                          IComponent* current) {
  const int before = get_key_(entity, previous);
  const int after = get_key_(entity, current);
  if (before == after) return;
  // The only holder of its key moving to a key nobody holds: the entry changes its key.
  const int slot = Find(before);
  if (slot >= 0 && slots_[static_cast<size_t>(slot)].only == &entity && Find(after) < 0) {
    const int bucketId = slots_[static_cast<size_t>(slot)].bucket;
    EraseSlot(static_cast<size_t>(slot));
    InsertSlot(after, bucketId, &entity);
    return;
  }
  RemoveEntity(before, entity);
  AddEntity(after, entity);
}

}  // namespace engine::ecs
