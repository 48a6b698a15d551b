// Bullet motion: the per-frame rules of flying, homing, orbiting and staged bullets, and the
// one data-parallel job that moves every queued bullet.
//
// The pipeline runs, every frame and in this order: BulletsFlySystem (empties the queue, runs
// the rules of every bullet and queues its move), BulletCurveFlySystem (steers homing bullets,
// queues them, then runs the job), CircleMoveSystem, BulletStateSystem.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/world/contexts.h"
#include "engine/core/math.h"
#include "engine/ecs/systems.h"
#include "framework/core/singleton.h"

struct BulletConfig;
class BulletData;
class BulletPoses;

namespace engine {
class Transform;
}

// The job over structure-of-arrays data: entry i reads slot i of every input array, moves its
// transform and writes its own record. Nothing else is touched, so any split over workers
// gives the same bits as the serial order.
struct BulletFlyJob {
  const engine::Vector3* m_Velocity = nullptr;
  const engine::Vector3* m_Accele = nullptr;
  const engine::Vector3* m_WorldVelocity = nullptr;
  const engine::Vector3* m_WorldAccele = nullptr;
  const float* m_LimitX = nullptr;
  const float* m_LimitY = nullptr;
  const float* m_WorldX = nullptr;
  const float* m_WorldY = nullptr;
  // The view of entry i, or null when the bullet's pose is slot m_Slots[i] of m_Poses.
  engine::Transform* const* m_Transforms = nullptr;
  const int* m_Slots = nullptr;
  BulletPoses* m_Poses = nullptr;
  // The parent most transforms share, and whether it places its children at their local
  // position unturned and unscaled (then a child's local frame is the world's apart from its
  // own pose).
  const engine::Transform* m_CommonParent = nullptr;
  bool m_CommonParentFlat = true;
  float timePassed = 0;
  float timePassedPow = 0;
  // Outputs: the new velocity, world velocity and position go into record i. The records
  // were queued with their moves and no game code runs in between, so they are the bullets the
  // ids name, each queued once.
  BulletData* const* m_Records = nullptr;

  void Execute(int i) const;

  // v + a * dt, held at the limit L (when L is not 0) once the acceleration carries it there.
  static float LimitedSpeed(float v, float a, float limit, float dt);
};

class BulletFlyJobHelper : public Singleton<BulletFlyJobHelper> {
 public:
  void OnSingletonInit() override;

  void ClearData();
  void AddData(engine::Transform* trans, int slot, engine::Vector3 velocity, engine::Vector3 accele, engine::Vector3 worldV,
               engine::Vector3 worldA, int bullet, float limitX, float limitY, float wLimitX, float wLimitY,
               BulletData* record);
  // Moves every queued bullet in one job (which writes the new velocity, world velocity and
  // position into each record), waits for it and empties the queue.
  void DoJob();
  int count() const { return static_cast<int>(m_trans.size()); }

  // The queue, one slot per bullet; reserved once and reused every frame.
  std::vector<engine::Transform*> m_trans;
  std::vector<int> m_slots;
  std::vector<engine::Vector3> m_velocity, m_accele, m_worldV, m_worldA;
  std::vector<float> m_LimitX, m_LimitY, m_wLimitX, m_wLimitY;
  std::vector<int> m_bullet;
  std::vector<BulletData*> m_records;

 private:
  friend class Singleton<BulletFlyJobHelper>;
  BulletFlyJobHelper() = default;
  void Reserve(size_t n);

};

class Manager_BulletFly : public Singleton<Manager_BulletFly> {
 public:
  void OnSingletonInit() override;
  // Queues one bullet's move with its acceleration and limits.
  void BulletMove(BulletData& bullet, const BulletConfig& config);
  // One frame of the scale animation.
  void BulletScaled(const BulletConfig& config, BulletData& bullet);
  // The bullet config of an id (Manager_Config_Bullet) through a small cache: every system
  // asks it for every bullet in every frame.
  const BulletConfig* Config(std::int64_t id);

  // The bullets with a stage list, as BulletsFlySystem found them in frame `stagedFrame`; the
  // stage rules of the same frame walk only these.
  std::vector<GameEntity*> staged;
  long long stagedFrame = -1;

 private:
  friend class Singleton<Manager_BulletFly>;
  Manager_BulletFly() = default;

  static constexpr int kCacheSlots = 64;
  struct CacheSlot {
    std::int64_t id = 0;
    const BulletConfig* config = nullptr;
  };
  CacheSlot cache_[kCacheSlots];
};

class BulletsFlySystem : public engine::ecs::IExecuteSystem {
 public:
  void Execute() override;

 private:
  void Fly(GameEntity* entity, BulletData& bullet, const BulletConfig& config, float dt);
  void AgeTables(BulletData& bullet, const BulletConfig& config, float dt);
  GameEntity* Owner(int id);

  std::vector<BulletData*> records_;  // of the frame's bullets, in list order
  // The owner looked up last in this frame (consecutive bullets mostly share one).
  int lastOwnerId_ = 0;
  GameEntity* lastOwner_ = nullptr;
  bool ownerKnown_ = false;
};

class BulletCurveFlySystem : public engine::ecs::IInitializeSystem, public engine::ecs::IExecuteSystem {
 public:
  void Initialize() override;
  void Execute() override;

 private:
  void Steer(GameEntity* entity, BulletData& bullet, const BulletConfig& config, float dt);
  engine::ecs::Group<GameEntity>* group_ = nullptr;
  std::vector<GameEntity*> buffer_;
};

class CircleMoveSystem : public engine::ecs::IInitializeSystem, public engine::ecs::IExecuteSystem {
 public:
  void Initialize() override;
  void Execute() override;

 private:
  void Circle(GameEntity* entity, BulletData& bullet, const BulletConfig& config, float dt);
  engine::ecs::Group<GameEntity>* group_ = nullptr;
  std::vector<GameEntity*> buffer_;
};

class BulletStateSystem : public engine::ecs::IInitializeSystem, public engine::ecs::IExecuteSystem {
 public:
  void Initialize() override {}
  void Execute() override;
};

// The bullet config of a record (Manager_Config_Bullet), or null.
const BulletConfig* BulletConfigOf(const BulletData& bullet);
// Whether the config has stages: such bullets carry a stage list from their creation.
bool HasStageList(const BulletConfig& config);
// The centre a bullet follows this frame: the centre transform's position plus m_offset, the
// offset turned by the owner's change of facing since the bullet was made.
engine::Vector3 FollowedCentre(const BulletData& bullet, GameEntity* owner);
