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
 public:
  std::map<std::int64_t, const BulletConfig*> Bullets;
  // Ids registered with the release flag (the bullets of wave flights), and those of the
  // battle before.
  std::vector<std::int64_t> ReleaseRecord, ReleaseCache;

  const BulletConfig* GetBullet(std::int64_t id) const;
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

  std::function<void(const std::string&)> releaseModel_;
};
