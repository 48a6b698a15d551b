// Bullet motion: the per-frame rules of flying, homing, orbiting and staged bullets, and the
// moves that carry them.
//
// The pipeline runs, every frame and in this order: BulletsFlySystem (empties the queue, runs
// the rules of every bullet and moves it once its rules are done), BulletCurveFlySystem (steers
// homing bullets, queues their moves, then runs them as one data-parallel job),
// CircleMoveSystem, BulletStateSystem.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/combat/bullet_store.h"
#include "battle/world/contexts.h"
#include "engine/core/jobs.h"
#include "engine/core/math.h"
#include "engine/ecs/systems.h"
#include "framework/core/singleton.h"

struct BulletConfig;
class BulletData;
class GameData;
class BulletPoses;

namespace engine {
class Transform;
}

// One bullet's move of a frame: its speeds, the acceleration in use and the limits (a limit of
// 0 holds nothing).
struct FlyStep {
  engine::Vector3 velocity, accele, worldV, worldA;
  float limitX = 0, limitY = 0, wLimitX = 0, wLimitY = 0;
  // Whether accele, worldV and worldA are +0 in every component: the move then keeps the
  // speeds and adds no world motion, with the same bits as the full sums.
  bool steady = false;
};

// Moves bullets by their steps: a move reads the bullet's pose (its view or its slot), moves it
// and writes the new velocity, world velocity and position into its record. Nothing else is
// touched, so moves of different bullets may run in any order or on any worker with the same
// bits.
struct BulletFlyJob {
  BulletPoses* m_Poses = nullptr;
  // The parent most poses share, and whether it places its children at their local position
  // unturned and unscaled (then a child's local frame is the world's apart from its own pose).
  const engine::Transform* m_CommonParent = nullptr;
  bool m_CommonParentFlat = true;
  // The parent of every slot, and the same of it.
  const engine::Transform* m_SlotParent = nullptr;
  bool m_SlotParentFlat = true;
  float timePassed = 0;
  float timePassedPow = 0;

  // The frame's context: the shared parent and the frame time (m_Poses set first).
  void Begin(const engine::Transform* commonParent, float dt);
  // `view` is the bullet's view, or null when its pose is its slot's (in the record).
  void Move(const FlyStep& step, engine::Transform* view, BulletData& record) const;
  void MoveSlot(const FlyStep& step, BulletData& record) const;

  // v + a * dt, held at the limit L (when L is not 0) once the acceleration carries it there.
  static float LimitedSpeed(float v, float a, float limit, float dt);
};

// The moves queued by the homing pass, run as one data-parallel job.
class BulletFlyJobHelper : public Singleton<BulletFlyJobHelper> {
 public:
  void OnSingletonInit() override;

  void ClearData();
  void AddData(engine::Transform* trans, const FlyStep& step, BulletData* record);
  // Moves every queued bullet in one job, waits for it and empties the queue. The records
  // were queued with their moves and no game code runs in between, so each is a live bullet,
  // queued once.
  void DoJob();
  int count() const { return static_cast<int>(m_trans.size()); }

  // The queue, one entry per bullet; reserved once and reused every frame.
  std::vector<engine::Transform*> m_trans;
  std::vector<FlyStep> m_steps;
  std::vector<BulletData*> m_records;

 private:
  friend class Singleton<BulletFlyJobHelper>;
  BulletFlyJobHelper() = default;
  void Reserve(size_t n);
};

class Manager_BulletFly : public Singleton<Manager_BulletFly> {
 public:
  void OnSingletonInit() override;
  // Queues one bullet's move with its acceleration and limits (nothing for a bullet without a
  // pose).
  void BulletMove(BulletData& bullet, const BulletConfig& config);
  // The move of a bullet this frame, as BulletMove queues it.
  static FlyStep StepOf(const BulletData& bullet, const BulletConfig& config);
  // One frame of the scale animation.
  void BulletScaled(const BulletConfig& config, BulletData& bullet);

  // The bullets with a stage list, as BulletsFlySystem found them in frame `stagedFrame`; the
  // stage rules of the same frame walk only these.
  std::vector<GameEntity*> staged;
  long long stagedFrame = -1;

 private:
  friend class Singleton<Manager_BulletFly>;
  Manager_BulletFly() = default;
};

class BulletsFlySystem : public engine::ecs::IExecuteSystem {
 public:
  void Execute() override;

 private:
  // The rules of one bullet, with its move once they are done; `slot` is the entity's slot id.
  void Fly(GameEntity* entity, int slot, BulletData& bullet, const BulletConfig& config, float dt);
  // Fly for a plain bullet (IsPlain): the same effects in the same order, with the rules that
  // cannot act on it left out.
  // Its entry of the collision column (at `at`) is written when it moves.
  void FlyPlain(GameEntity* entity, int slot, BulletData& bullet, const BulletConfig& config, float dt, size_t at);
  // FlyPlain's rules before the bounds test (deleted, delay, orbit and homing, fly time); false
  // when they end the bullet's rules for the frame.
  [[gnu::always_inline]] bool PlainRules(int slot, BulletData& bullet, const BulletConfig& config, float dt) const;
  // What FlyPlain does after its fly time: the bounds test, then the move, with the bullet's
  // entry of the collision column.
  void BoundsAndMove(GameEntity* entity, int slot, BulletData& bullet, const BulletConfig& config, size_t at);
  // Writes the collision column's entry `at` of a plain bullet just moved, for the entity of slot
  // id `slot` (see NoteContact).
  void Note(size_t at, int slot, const BulletData& bullet, const BulletConfig& config, float angle, bool withSlot);
  void AgeTables(BulletData& bullet, const BulletConfig& config, float dt);
  GameEntity* Owner(int id);
  // The walk in list order on the calling thread.
  void WalkInOrder(const ManagerBullets::InPlace& all, float dt);
  // The walk in two passes: the plain bullets whose moves touch only their own pose first,
  // split over the workers, as far as their rules touch nothing but their own record; then the
  // rest in list order.
  void WalkSplit(const ManagerBullets::InPlace& all, float dt);

  // WalkSplit's first pass: per run, the bullets it left something of (see there).
  engine::RunLists<std::uint32_t> left_;
  // The groups that answer the walk's flag tests by slot id: IsDelete, BulletAroundRotate,
  // CurveTarget.
  engine::ecs::Group<GameEntity>* deleted_ = nullptr;
  engine::ecs::Group<GameEntity>* orbiting_ = nullptr;
  engine::ecs::Group<GameEntity>* homing_ = nullptr;
  // deleted_ when it had members as the walk began, else null.
  const engine::ecs::Group<GameEntity>* flaggedAtStart_ = nullptr;
  ManagerBullets::ContactColumn column_;  // the walk's collision column (ManagerBullets::OpenContacts)
  BulletFlyJob mover_;  // moves the plain flyers in place, each when its rules are done
  const GameData* field_ = nullptr;  // the play field of the frame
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
// Whether the fly pass's rules beyond the plain ones (fly time, bounds, move) can act on a
// bullet of `config` in `bullet`'s state: none can for a plain one. Such a bullet's rules read
// and write only its own record, its flags in the groups and, at the bounds, its entity.
bool IsPlain(const BulletData& bullet, const BulletConfig& config);
// Whether the config has stages: such bullets carry a stage list from their creation.
bool HasStageList(const BulletConfig& config);
// The centre a bullet follows this frame: the centre transform's position plus m_offset, the
// offset turned by the owner's change of facing since the bullet was made.
engine::Vector3 FollowedCentre(const BulletData& bullet, GameEntity* owner);
