// Process-wide pools of the per-entity records. Taking hands out the record released first (or a
// new one); releasing resets the record and queues it. Only the entity clean-up pass releases.
#pragma once

#include <memory>
#include <vector>

#include "battle/world/bullet_data.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "engine/core/ring_queue.h"
#include "framework/core/singleton.h"

// Owns every record it ever made; records live until the process ends.
template <typename R>
class RecordPool {
 public:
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
    made_.push_back(std::make_unique<R>());
    prepare(*made_.back());
    return made_.back().get();
  }
  void Give(R* r) {
    r->SetDefault();
    queue_.push_back(r);
  }
  // Makes records until `count` exist, queued for taking, each prepared by `prepare`.
  template <typename F>
  void Reserve(size_t count, F&& prepare) {
    while (made_.size() < count) {
      made_.push_back(std::make_unique<R>());
      prepare(*made_.back());
      queue_.push_back(made_.back().get());
    }
  }
  void Reserve(size_t count) {
    Reserve(count, [](R&) {});
  }
  size_t size() const { return queue_.size(); }
  const engine::RingQueue<R*>& queued() const { return queue_; }

 private:
  engine::RingQueue<R*> queue_;
  std::vector<std::unique_ptr<R>> made_;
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
