// Process-wide pools of the per-entity records. Taking hands out the record released first (or a
// new one); releasing resets the record and queues it. Only the entity clean-up pass releases.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "battle/world/bullet_data.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "engine/core/ring_queue.h"
#include "framework/core/singleton.h"

// Owns every record it ever made; records live until the process ends. Records are made in
// place in large blocks, so that the records of a battle lie together on few pages (rather
// than each among the small allocations of its tables and strings) and a pass over them in any
// order misses the address translation caches less.
template <typename R>
class RecordPool {
 public:
  RecordPool() = default;
  RecordPool(const RecordPool&) = delete;
  RecordPool& operator=(const RecordPool&) = delete;
  ~RecordPool() {
    for (size_t i = 0; i < made_; ++i) At(i)->~R();
    for (R* block : blocks_) ::operator delete(block, std::align_val_t{kBlockBytes});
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

 private:
  // A block is one huge page where the system offers them.
  static constexpr size_t kBlockBytes = size_t{2} << 20;
  static constexpr size_t kPerBlock = kBlockBytes / sizeof(R);
  static_assert(kPerBlock > 0 && kBlockBytes % alignof(R) == 0);

  R* At(size_t i) const { return blocks_[i / kPerBlock] + i % kPerBlock; }
  R* Make() {
    if (made_ == blocks_.size() * kPerBlock) {
      void* block = ::operator new(kBlockBytes, std::align_val_t{kBlockBytes});
#ifdef __linux__
      madvise(block, kBlockBytes, MADV_HUGEPAGE);
#endif
      blocks_.push_back(static_cast<R*>(block));
    }
    R* r = new (At(made_)) R();
    ++made_;
    return r;
  }

  engine::RingQueue<R*> queue_;
  std::vector<R*> blocks_;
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
