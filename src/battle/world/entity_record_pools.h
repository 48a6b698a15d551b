// Process-wide pools of the per-entity records. Taking hands out the record released first (or a
// new one); releasing resets the record and queues it. Only the entity clean-up pass releases.
#pragma once

#include <cstddef>
#include <new>
#include <vector>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "battle/world/bullet_data.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "engine/core/ring_queue.h"
#include "framework/core/singleton.h"

// Owns every record it ever made; records live as long as the pool. They are made side by side
// in blocks of 2 MiB, on huge pages where the system offers them: the frame's passes visit
// thousands of records in an order unrelated to their addresses, and records spread over the
// heap between their own small allocations cost a page-table walk for nearly every visit.
template <typename R>
class RecordPool {
 public:
  RecordPool() = default;
  RecordPool(const RecordPool&) = delete;
  RecordPool& operator=(const RecordPool&) = delete;
  ~RecordPool() {
    for (size_t b = 0; b < blocks_.size(); ++b) {
      const size_t made = b + 1 < blocks_.size() ? kPerBlock : used_;
      for (size_t i = 0; i < made; ++i) blocks_[b][i].~R();
      ::operator delete(static_cast<void*>(blocks_[b]), std::align_val_t{kBlockBytes});
    }
  }

  R* Take() {
    return Take([](R&) {});
  }
  // A new record (none is queued) is prepared by `prepare` first.
  template <typename F>
  R* Take(F&& prepare) {
    if (!queue_.empty()) {
      R* r = queue_.front();
      queue_.pop_front();
      // The next take is near, and the record it hands out went cold in the queue: its lines
      // are fetched now, for the writes that fill it.
      if (!queue_.empty()) PrefetchRecord(queue_.front());
      return r;
    }
    R* r = Make();
    prepare(*r);
    return r;
  }
  void Give(R* r) {
    r->SetDefault();
    queue_.push_back(r);
  }
  // Makes records until `count` exist, queued for taking, each prepared by `prepare`.
  template <typename F>
  void Reserve(size_t count, F&& prepare) {
    while (made_ < count) {
      R* r = Make();
      prepare(*r);
      queue_.push_back(r);
    }
  }
  void Reserve(size_t count) {
    Reserve(count, [](R&) {});
  }
  size_t size() const { return queue_.size(); }
  const engine::RingQueue<R*>& queued() const { return queue_; }
  static constexpr size_t kBlockBytes = size_t{2} << 20;
  // Records in one block.
  static constexpr size_t kPerBlock = kBlockBytes / sizeof(R);

 private:
  static_assert(kPerBlock > 0 && alignof(R) <= kBlockBytes);

  static void PrefetchRecord(const R* r) {
    constexpr size_t kLine = 64, kMostBytes = 8 * kLine;
    const char* p = reinterpret_cast<const char*>(r);
    for (size_t at = 0; at < sizeof(R) && at < kMostBytes; at += kLine) __builtin_prefetch(p + at, 1);
    if (sizeof(R) % kLine != 0 && sizeof(R) <= kMostBytes) __builtin_prefetch(p + sizeof(R) - 1, 1);
  }

  R* Make() {
    if (blocks_.empty() || used_ == kPerBlock) {
      void* block = ::operator new(kBlockBytes, std::align_val_t{kBlockBytes});
#if defined(__linux__)
      madvise(block, kBlockBytes, MADV_HUGEPAGE);  // advice only: a refusal keeps small pages
#endif
      blocks_.push_back(static_cast<R*>(block));
      used_ = 0;
    }
    R* r = new (blocks_.back() + used_) R();
    ++used_;
    ++made_;
    return r;
  }

  engine::RingQueue<R*> queue_;
  std::vector<R*> blocks_;
  size_t used_ = 0;  // records made in the last block
  size_t made_ = 0;
};

class FlightEntityHelper : public Singleton<FlightEntityHelper> {
 public:
  FlightData* GetOneFlight() { return flights.Take(); }
  void ReleaseFlight(FlightData* flight) { flights.Give(flight); }

  RecordPool<FlightData> flights;

 private:
  friend class Singleton<FlightEntityHelper>;
  FlightEntityHelper() = default;
};

class EnemyEntityHelper : public Singleton<EnemyEntityHelper> {
 public:
  EnemyData* GetOneEnemy() { return enemies.Take(); }
  void ReleaseEnemy(EnemyData* enemy) { enemies.Give(enemy); }

  RecordPool<EnemyData> enemies;

 private:
  friend class Singleton<EnemyEntityHelper>;
  EnemyEntityHelper() = default;
};

class BulletEntityHelper : public Singleton<BulletEntityHelper> {
 public:
  // Every record has room in its hit tables and asset path (kept across reuse), so that a
  // bullet's first hits allocate nothing.
  BulletData* GetOneBulet() { return bullets.Take(&Prepare); }
  void ReleaseBullet(BulletData* bullet) { bullets.Give(bullet); }
  // Makes `count` records ahead.
  void Reserve(size_t count) { bullets.Reserve(count, &Prepare); }

  RecordPool<BulletData> bullets;

 private:
  friend class Singleton<BulletEntityHelper>;
  BulletEntityHelper() = default;
  static void Prepare(BulletData& b) {
    b.m_assetPath.reserve(96);
    b.m_attackFlights.reserve(4);
    b.m_attackTimes.reserve(4);
    b.m_colliderTable.reserve(4);
  }
};
