// The bullet registry: every bullet config met through flights, weapons and skills.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/config/bullet_config.h"
#include "data/config/registry_base.h"

class Manager_Config_Bullet : public Singleton<Manager_Config_Bullet> {
 private:
  std::map<std::int64_t, const BulletConfig*> bullets_;

 public:
  // The registered bullets in id order. Only AddBullet writes them, keeping GetBullet's flat
  // index in step.
  const std::map<std::int64_t, const BulletConfig*>& Bullets = bullets_;
  // Ids registered with the release flag (the bullets of wave flights), and those of the
  // battle before.
  std::vector<std::int64_t> ReleaseRecord, ReleaseCache;

  // A constant-time read of the flat index; safe from any thread while no bullet is being
  // registered (registration runs on the main thread, between the frame's jobs).
  const BulletConfig* GetBullet(std::int64_t id) const {
    for (std::size_t i = Home(id);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.config || s.id == id) return s.config;
    }
  }
  // Registers a bullet and, transitively, the bullets of its state changes; a registered id
  // stops there. With `release` the ids are kept for `Cache`.
  void AddBullet(const BulletConfig* bullet, bool release);
  // Releases the pooled models of the ids of the battle before (all: of every kept id).
  void Cache(bool all);

  // Destroys the pooled instances of a model key (the instance pool's ReleaseModel).
  void SetModelRelease(std::function<void(const std::string&)> release) {
    releaseModel_ = std::move(release);
  }

 private:
  friend class Singleton<Manager_Config_Bullet>;
  Manager_Config_Bullet() = default;
  void ReleaseModels(std::int64_t id);
  void Index(const BulletConfig* bullet);

  // The flat index: open addressing with linear probing, at most half full, so that a look-up
  // ends at the id's slot or at an empty one (a null config) a few slots on.
  struct Slot {
    std::int64_t id = 0;
    const BulletConfig* config = nullptr;
  };
  std::size_t Home(std::int64_t id) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  static constexpr int kFirstBits = 4;
  std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << kFirstBits);
  std::size_t mask_ = (std::size_t{1} << kFirstBits) - 1;
  int shift_ = 64 - kFirstBits;

  std::function<void(const std::string&)> releaseModel_;
};
