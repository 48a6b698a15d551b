#include "battle/combat/bullet_motion.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "battle/combat/bullet_bounds.h"
#include "battle/combat/bullet_creator.h"
#include "battle/combat/bullet_owner.h"
#include "battle/combat/bullet_pose.h"
#include "battle/combat/bullet_store.h"
#include "battle/combat/damage_formulas.h"
#include "battle/world/bullet_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/bullet_config.h"
#include "data/config/manager_config_bullet.h"
#include "engine/core/jobs.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "framework/core/utility.h"

namespace {

constexpr size_t kQueueReserve = 16384;
// Indexes per chunk of the motion job.
constexpr int kJobBatch = 1024;

float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

bool IsStillMember(GameEntity* entity, const BulletConfig& config) {
  return config.isSpecialShape && !Manager_BulletCreator::JudgeSpecialShapeLogic(entity, config);
}

// The records of a frame lie scattered over the heap, and a record may lead to its view and,
// when in use, its lists. The walk asks for each a few bullets ahead, so that it has arrived
// when its turn comes: the record's first two lines (a pose slot's pose included) and the flag
// of its entity kAheadRecord bullets ahead, then what the first line says the bullet needs
// besides (its third line, its lists) kAheadView ahead, and a view, named in the third line,
// kAheadNear ahead.
constexpr size_t kAheadRecord = 16, kAheadView = 8, kAheadNear = 3;

void PrefetchLines(const void* p, size_t bytes) {
  const char* c = static_cast<const char*>(p);
  for (size_t o = 0; o < bytes; o += 64) __builtin_prefetch(c + o);
}

// Whether the walk reads the record's third line (see BulletData).
bool ReadsLineThree(const BulletData& b) {
  return b.m_accelerates || b.m_followsCentre || b.m_colliderIdle || b.m_pose < 0;
}

// Asks for what bullet i + k of the list will read, for bullets before `n` (`deleted` is null
// when the walk need not test the flag).
void PrefetchAhead(const ManagerBullets::InPlace& list, const engine::ecs::GroupBase* deleted, size_t i, size_t n) {
  const auto& records = list.records;
  const int* const slots = list.slots;
  if (i + kAheadRecord < n) {
    if (const BulletData* r = records[i + kAheadRecord]) PrefetchLines(r, BulletData::kWalkBytes);
    if (deleted) deleted->PrefetchSlot(slots[i + kAheadRecord]);
  }
  if (i + kAheadView < n && records[i + kAheadView]) {
    const BulletData& ahead = *records[i + kAheadView];
    if (ReadsLineThree(ahead)) __builtin_prefetch(&ahead.m_accele);
    if (ahead.m_listsInUse) PrefetchLines(&ahead.m_specialShape, 64);
  }
  if (i + kAheadNear < n && records[i + kAheadNear]) {
    const BulletData& near = *records[i + kAheadNear];
    if (near.m_pose < 0)
      if (const engine::Transform* view = near.m_transform) PrefetchLines(view, sizeof(engine::Transform));
  }
}

// The view a move carries: none for a bullet with a slot (a slot wins over a view, as in
// BulletView).
engine::Transform* MovedView(const BulletData& b) { return b.m_pose >= 0 ? nullptr : b.m_transform; }

// Whether the entity of slot id `slot` is in `group`; a group without members is not read.
bool InGroup(const engine::ecs::GroupBase& group, int slot) { return group.count() != 0 && group.ContainsSlot(slot); }

// The config half of IsPlain: no growth, summons, locked children or special shape.
bool PlainConfig(const BulletConfig& c) {
  return !(c.scaleTime > 0) && !(!c.children.empty() && c.sommonTime > 0) && !c.lockRot && !c.isSpecialShape;
}
// The record half: no centre, lists, idle time or return under way.
bool PlainRecord(const BulletData& b) {
  return !b.m_followsCentre && !b.m_listsInUse && !b.m_colliderIdle && !b.m_returning;
}

// The fly time of a frame; false when the bullet waits out its delay before the return instead,
// which ends its rules for the frame.
bool Aged(BulletData& bullet, const BulletConfig& config, float dt) {
  bullet.m_flyTimes += dt;
  if (bullet.m_flyTimes > config.maxLife && config.beforeReturnTime != 0 &&
      bullet.m_beforeReturnTime < config.beforeReturnTime) {
    bullet.m_beforeReturnTime += dt;
    if (bullet.m_beforeReturnTime >= config.beforeReturnTime) bullet.m_flyTimes = config.maxLife;
    return false;
  }
  return true;
}

// A record's config, remembering the last one looked up (neighbours mostly share one; nothing
// registers configs during the walk) and whether it is plain (PlainConfig).
struct ConfigCache {
  const Manager_Config_Bullet& registry = Manager_Config_Bullet::Instance();
  std::int64_t id = 0;
  const BulletConfig* config = nullptr;
  bool plain = false;

  const BulletConfig* Of(const BulletData& b) {
    if (!config || b.m_configId != id) {
      config = registry.GetBullet(b.m_configId);
      id = b.m_configId;
      plain = config && PlainConfig(*config);
    }
    return config;
  }
};

// Bullets per run of the split walk.
constexpr int kWalkBatch = 1024;
// What the split walk's first pass leaves of a bullet (the low bits), and whether the bullet
// joins the staged list.
// A bullet with something left is noted as its index shifted by kStateBits, with that in the
// low bits.
enum : std::uint8_t { kNothingLeft = 0, kBoundsLeft = 1, kAllLeft = 2, kLeftMask = 3, kStagedBit = 4, kStateMask = 7 };
constexpr int kStateBits = 3;

// Calls fn(entity, record, config) for every bullet of the group that is not flagged for
// deletion and whose config is known.
template <typename Fn>
void ForEachLiveBullet(engine::ecs::Group<GameEntity>& group, std::vector<GameEntity*>& buffer, Fn fn) {
  for (GameEntity* entity : group.GetEntities(buffer)) {
    if (entity->isIsDelete() || !entity->hasBulletEntityData()) continue;
    BulletData& bullet = *entity->bulletEntityData().bullet;
    if (const BulletConfig* config = BulletConfigOf(bullet)) fn(entity, bullet, *config);
  }
}

bool IsIdentity(const engine::Matrix4x4& m) {
  const engine::Matrix4x4 id;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (m.m[c][r] != id.m[c][r]) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The job.

float BulletFlyJob::LimitedSpeed(float v, float a, float limit, float dt) {
  float next = v + a * dt;
  if (limit != 0) {
    if (a > 0 && next >= limit) next = limit;
    if (a < 0 && next <= limit) next = limit;
  }
  return next;
}

void BulletFlyJob::Begin(const engine::Transform* commonParent, float dt) {
  m_CommonParent = commonParent;
  m_CommonParentFlat = !commonParent || IsIdentity(commonParent->localToWorldMatrix());
  m_SlotParent = m_Poses ? m_Poses->parent() : nullptr;
  m_SlotParentFlat = m_SlotParent == m_CommonParent ? m_CommonParentFlat
                                                    : !m_SlotParent || IsIdentity(m_SlotParent->localToWorldMatrix());
  timePassed = dt;
  timePassedPow = dt * dt;
}

namespace {

// The local displacement of a move, with the new local velocity.
struct LocalStep {
  engine::Vector3 v1, s;
};

// Adding +0 keeps a value's bits, but for a -0, which it makes +0: a steady move adds it where
// the full sums add the +0 products of the accelerations.
constexpr engine::Vector3 kPlusZero{0, 0, 0};

// The full sums of a move that accelerates.
[[gnu::noinline]] LocalStep AcceleratedLocalOf(const FlyStep& step, float dt, float dtPow) {
  const engine::Vector3 v = step.velocity, a = step.accele;
  const engine::Vector3 v1{BulletFlyJob::LimitedSpeed(v.x, a.x, step.limitX, dt),
                           BulletFlyJob::LimitedSpeed(v.y, a.y, step.limitY, dt), v.z + a.z * dt};
  return {v1, v1 * dt + a * (0.5f * dtPow)};
}

// `world` moved on by the world speeds; w1 is the new world velocity.
[[gnu::noinline]] engine::Vector3 AcceleratedWorldMoved(const FlyStep& step, engine::Vector3 world, float dt,
                                                       float dtPow, engine::Vector3& w1) {
  const engine::Vector3 w = step.worldV, wa = step.worldA;
  w1 = {BulletFlyJob::LimitedSpeed(w.x, wa.x, step.wLimitX, dt), BulletFlyJob::LimitedSpeed(w.y, wa.y, step.wLimitY, dt),
        w.z + wa.z * dt};
  return world + w1 * dt + wa * (0.5f * dtPow);
}

// The step of a move that keeps its speed and adds no world motion: only its velocity, as such
// a move reads nothing else (a FlyStep marked steady moves with the same bits).
struct SteadyStep {
  engine::Vector3 velocity;
};

// The local step of a move: a steady one inline, the others out of line.
[[gnu::always_inline]] inline LocalStep LocalOf(const SteadyStep& step, float dt, float) {
  const engine::Vector3 v1 = step.velocity + kPlusZero;
  return {v1, v1 * dt + kPlusZero};
}
[[gnu::always_inline]] inline LocalStep LocalOf(const FlyStep& step, float dt, float dtPow) {
  if (!step.steady) return AcceleratedLocalOf(step, dt, dtPow);
  return LocalOf(SteadyStep{step.velocity}, dt, dtPow);
}

// `world` moved on by the world speeds; w1 is the new world velocity.
[[gnu::always_inline]] inline engine::Vector3 WorldMoved(const SteadyStep&, engine::Vector3 world, float, float,
                                                         engine::Vector3& w1) {
  w1 = kPlusZero;
  return world + kPlusZero;
}
[[gnu::always_inline]] inline engine::Vector3 WorldMoved(const FlyStep& step, engine::Vector3 world, float dt,
                                                         float dtPow, engine::Vector3& w1) {
  if (!step.steady) return AcceleratedWorldMoved(step, world, dt, dtPow, w1);
  return WorldMoved(SteadyStep{}, world, dt, dtPow, w1);
}

// A displacement `s` in a frame turned by z (sine sn, cosine c) and scaled by `scale`, added to
// `from` and kept at its own length.
engine::Vector3 FlatMoved(engine::Vector3 from, engine::Vector3 s, engine::Vector3 scale, float sn, float c) {
  if (scale.x == scale.y && scale.y == scale.z && scale.x > 0) {
    // A uniform scale keeps the direction, and a turn keeps the length.
    return from + engine::Vector3{s.x * c - s.y * sn, s.x * sn + s.y * c, s.z};
  }
  const engine::Vector3 sc{s.x * scale.x, s.y * scale.y, s.z * scale.z};
  const engine::Vector3 dir{sc.x * c - sc.y * sn, sc.x * sn + sc.y * c, sc.z};
  return from + dir.normalized() * s.magnitude();
}

void WriteBack(BulletData& record, engine::Vector3 v1, engine::Vector3 w1, engine::Vector3 world) {
  record.m_velocity = v1;
  // A bullet that does not accelerate keeps its world speed at +0, which the move leaves so.
  if (record.m_accelerates) record.m_worldSpeed = w1;
  record.m_position = world;
}

// The sine and cosine of a view's z angle (not 0) for its move.
[[gnu::always_inline]] inline void TurnOfView(BulletData& record, float z, float& sn, float& c) {
  if (record.m_pose < 0) {
    // The sine and cosine of the angle the view last moved at are kept in the pose line.
    BulletPose& kept = record.m_poseData;
    if (std::bit_cast<std::uint32_t>(kept.euler.z) != std::bit_cast<std::uint32_t>(z)) kept.SetZ(z);
    sn = kept.sinZ;
    c = kept.cosZ;
  } else {
    const float r = z * engine::kDeg2Rad;
    sn = std::sin(r);
    c = std::cos(r);
  }
}

// Move's body for view `t`, by a step of either kind.
template <typename Step>
[[gnu::always_inline]] inline void MoveViewOf(const BulletFlyJob& job, const Step& step, engine::Transform* t,
                                              BulletData& record) {
  const float dt = job.timePassed, dtPow = job.timePassedPow;
  const LocalStep local = LocalOf(step, dt, dtPow);
  const engine::Vector3 s = local.s;

  // The local displacement turned into the world by the view's local-to-world matrix, kept at
  // its own length.
  const engine::Vector3 euler = t->localEulerAngles();
  engine::Vector3 world;
  const engine::Transform* parent = t->parent();
  const bool flatRoot = parent == job.m_CommonParent ? job.m_CommonParentFlat
                                                     : !parent || IsIdentity(parent->localToWorldMatrix());
  if (flatRoot && euler.x == 0 && euler.y == 0) {
    float sn = 0, c = 1;
    if (euler.z != 0) TurnOfView(record, euler.z, sn, c);
    world = FlatMoved(t->localPosition(), s, t->localScale(), sn, c);
  } else {
    const engine::Vector3 dir = t->localToWorldMatrix().MultiplyVector(s);
    world = t->position() + dir.normalized() * s.magnitude();
  }
  engine::Vector3 w1;
  world = WorldMoved(step, world, dt, dtPow, w1);
  if (flatRoot) {
    t->SetLocalPosition(world);
  } else {
    t->SetPosition(world);
    world = t->position();
  }
  WriteBack(record, local.v1, w1, world);
}

// MoveSlot's body, by a step of either kind, for the walk's plain bullets inline.
template <typename Step>
[[gnu::always_inline]] inline void MoveSlotOf(const BulletFlyJob& job, const Step& step, BulletData& record) {
  const float dt = job.timePassed, dtPow = job.timePassedPow;
  const bool flat = job.m_SlotParentFlat;
  const LocalStep local = LocalOf(step, dt, dtPow);
  const engine::Vector3 s = local.s;
  BulletPose& pose = record.m_poseData;
  const engine::Vector3 euler = pose.euler;
  const engine::Transform* parent = job.m_SlotParent;
  engine::Vector3 world;
  if (flat && euler.x == 0 && euler.y == 0) {
    const bool turned = euler.z != 0;
    world = FlatMoved(pose.position, s, pose.scale, turned ? pose.sinZ : 0, turned ? pose.cosZ : 1);
  } else {
    const engine::Matrix4x4 localMatrix = engine::Matrix4x4::TRS(pose.position, euler, pose.scale);
    const engine::Vector3 dir = (parent ? parent->localToWorldMatrix() * localMatrix : localMatrix).MultiplyVector(s);
    world = (parent ? parent->TransformPoint(pose.position) : pose.position) + dir.normalized() * s.magnitude();
  }
  engine::Vector3 w1;
  world = WorldMoved(step, world, dt, dtPow, w1);
  if (flat) {
    pose.position = world;
  } else {
    pose.position = parent ? parent->InverseTransformPoint(world) : world;
    world = parent ? parent->TransformPoint(pose.position) : pose.position;
  }
  WriteBack(record, local.v1, w1, world);
}

// Writes the collision column's entry of a plain bullet just moved (with a slot, or a view under
// the slots' parent, whose own z angle is given): it reads only lines the move has at hand.
// A plain bullet has no lists in use, so it forms pairs of its own.
[[gnu::always_inline]] inline void NoteContact(BulletContact& c, const BulletData& b, const BulletConfig& config,
                                               float angle, bool withSlot) {
  c.x = b.m_position.x;
  c.y = b.m_position.y;
  c.width = b.m_width;
  c.height = b.m_height;
  c.angle = angle;
  c.sine = b.m_poseData.sinZ;
  c.cosine = b.m_poseData.cosZ;
  c.closeWidth = b.m_CloseWidth;
  c.collide = config.collideBullet;
  c.multiple = config.isAttackMultiple;
  c.targetable = !config.dontBulletDestroy;
  c.bits = static_cast<std::uint8_t>((b.m_cutSpeed ? BulletContact::kCut : 0) | (withSlot ? BulletContact::kSlot : 0));
}

// Calls fn with the step of a plain bullet (which does not return) as StepOf makes it, or, for
// one that keeps its speed, as a SteadyStep.
template <typename Fn>
[[gnu::always_inline]] inline void WithPlainStep(const BulletData& bullet, const BulletConfig& config, Fn&& fn) {
  if (bullet.m_accelerates)
    fn(Manager_BulletFly::StepOf(bullet, config));
  else
    fn(SteadyStep{bullet.m_velocity});
}

}  // namespace

void BulletFlyJob::Move(const FlyStep& step, engine::Transform* t, BulletData& record) const {
  if (!t) return MoveSlot(step, record);
  MoveViewOf(*this, step, t, record);
}

void BulletFlyJob::MoveSlot(const FlyStep& step, BulletData& record) const { MoveSlotOf(*this, step, record); }

// ---------------------------------------------------------------------------------------------
// The queue.

void BulletFlyJobHelper::OnSingletonInit() { Reserve(kQueueReserve); }

void BulletFlyJobHelper::Reserve(size_t n) {
  m_trans.reserve(n);
  m_steps.reserve(n);
  m_records.reserve(n);
}

void BulletFlyJobHelper::ClearData() {
  m_trans.clear();
  m_steps.clear();
  m_records.clear();
}

void BulletFlyJobHelper::AddData(engine::Transform* trans, const FlyStep& step, BulletData* record) {
  m_trans.push_back(trans);
  m_steps.push_back(step);
  m_records.push_back(record);
}

void BulletFlyJobHelper::DoJob() {
  const int n = count();
  if (n == 0) return;
  // Views nearly all share one parent, the model pool's root: its matrix is asked for once,
  // here; the job asks only for the others (the parents of special shapes).
  BulletPoses& poses = BulletPoses::Instance();
  BulletFlyJob job;
  job.m_Poses = &poses;
  job.Begin(m_trans[0] ? m_trans[0]->parent() : poses.parent(), engine::Time::deltaTime());
  engine::Jobs::parallel_for(
      0, n,
      [this, &job, n](int i) {
        if (i + static_cast<int>(kAheadRecord) < n) {
          if (const engine::Transform* t = m_trans[static_cast<size_t>(i) + kAheadRecord])
            PrefetchLines(t, sizeof(engine::Transform));
          PrefetchLines(m_records[static_cast<size_t>(i) + kAheadRecord], BulletData::kWalkBytes);
        }
        const size_t at = static_cast<size_t>(i);
        job.Move(m_steps[at], m_trans[at], *m_records[at]);
      },
      kJobBatch);
  ClearData();
}

// ---------------------------------------------------------------------------------------------
// Queueing and scaling.

void Manager_BulletFly::OnSingletonInit() { staged.reserve(kQueueReserve); }

FlyStep Manager_BulletFly::StepOf(const BulletData& bullet, const BulletConfig& config) {
  const bool returning = bullet.m_returning;
  const bool accelerates = bullet.m_accelerates;
  const engine::Vector3 accele = returning ? bullet.m_returnAccele : accelerates ? bullet.m_accele : engine::Vector3{};
  const float useX = returning ? config.returnAddSpeedX : config.addSpeedX;
  const float useY = returning ? config.returnAddSpeedY : config.addSpeedY;
  const bool mirrored = bullet.m_symmetricBullet;
  float limitX = 0, limitY = 0;
  if (!bullet.m_cutSpeed && !(useX == 0 && useY == 0)) {
    limitX = mirrored ? -config.limitX : config.limitX;
    limitY = config.limitY;
  }
  const float wLimitX = mirrored ? -config.worldXLimit : config.worldXLimit;
  const engine::Vector3 worldV = accelerates ? bullet.m_worldSpeed : engine::Vector3{};
  const engine::Vector3 worldA = accelerates ? bullet.m_worldAccele : engine::Vector3{};
  return {bullet.m_velocity, accele, worldV, worldA, limitX, limitY, wLimitX, config.worldYLimit,
          !accelerates && !returning};
}

void Manager_BulletFly::BulletMove(BulletData& bullet, const BulletConfig& config) {
  if (!BulletView::Has(bullet)) return;
  BulletFlyJobHelper::Instance().AddData(MovedView(bullet), StepOf(bullet, config), &bullet);
}

void Manager_BulletFly::BulletScaled(const BulletConfig& config, BulletData& bullet) {
  const float dt = engine::Time::deltaTime();
  bullet.m_scaleTime += dt;
  if (bullet.m_scaleTime > config.scaleTime) {
    if (!config.scaleLoop) return;
    bullet.m_scaleTime = 0;
    bullet.m_addX = !bullet.m_addX;
    bullet.m_addY = !bullet.m_addY;
  }
  if (!BulletView::Has(bullet)) return;
  engine::Vector3 s = BulletView::LocalScale(bullet);
  const float gx = dt * std::fabs(config.scaleRatioWidth), gy = dt * std::fabs(config.scaleRatioHight);
  s.x = Sign(s.x) * (std::fabs(s.x) + (bullet.m_addX ? gx : -gx));
  s.y = Sign(s.y) * (std::fabs(s.y) + (bullet.m_addY ? gy : -gy));
  bullet.SetScale(s);
  if (bullet.m_pose >= 0) BulletView::SetLocalScale(bullet, s);
  const engine::Vector3 orig = bullet.m_originalScale;
  bullet.SetColliderBox(orig.x != 0 ? config.width * std::fabs(s.x) / orig.x : 0,
                        orig.y != 0 ? config.height * std::fabs(s.y) / orig.y : 0);
}

// ---------------------------------------------------------------------------------------------
// Shared helpers.

const BulletConfig* BulletConfigOf(const BulletData& bullet) {
  return Manager_Config_Bullet::Instance().GetBullet(bullet.m_configId);
}

bool IsPlain(const BulletData& bullet, const BulletConfig& config) {
  return PlainConfig(config) && PlainRecord(bullet);
}

bool HasStageList(const BulletConfig& config) { return !config.stateCfgs.empty(); }

engine::Vector3 FollowedCentre(const BulletData& bullet, GameEntity* owner) {
  engine::Vector3 offset = bullet.m_offset;
  const float facing = BulletOwner::FacingZ(owner, bullet.m_centre);
  if (facing != bullet.m_firstRot) {
    const engine::Vector2 turned = Utility::Math::RotVector2({offset.x, offset.y}, facing - bullet.m_firstRot);
    offset = {turned.x, turned.y, 0};
  }
  return bullet.m_centre->position() + offset;
}

// ---------------------------------------------------------------------------------------------
// BulletsFlySystem.

GameEntity* BulletsFlySystem::Owner(int id) {
  if (!ownerKnown_ || id != lastOwnerId_) {
    lastOwner_ = BulletOwner::Find(id);
    lastOwnerId_ = id;
    ownerKnown_ = true;
  }
  return lastOwner_;
}

void BulletsFlySystem::Execute() {
  BulletFlyJobHelper::Instance().ClearData();
  const float dt = engine::Time::deltaTime();
  ownerKnown_ = false;  // entities may have changed since the last frame
  Manager_BulletFly& fly = Manager_BulletFly::Instance();
  fly.staged.clear();
  fly.stagedFrame = engine::Time::frameCount();
  if (!deleted_) {
    GameContext& game = Contexts::sharedInstance().game;
    deleted_ = &game.GetGroup(GameMatcher::IsDelete());
    orbiting_ = &game.GetGroup(GameMatcher::BulletAroundRotate());
    homing_ = &game.GetGroup(GameMatcher::CurveTarget());
  }
  // A record stays its entity's until the clean-up pass; the entities' flags are read from the
  // groups by slot id, so the walk loads no entity of a plain bullet. No rule of the walk adds
  // or takes away a bullet (a summon makes a creator, a deletion only flags), so the group is
  // read in place.
  const ManagerBullets::InPlace all = ManagerBullets::Instance().BulletsInPlace();
  BulletPoses& poses = BulletPoses::Instance();
  mover_.m_Poses = &poses;
  mover_.Begin(poses.parent(), dt);
  field_ = GameEntityHelper::Instance().GetGameData();
  // Only a bullet's own rules flag it, so a bullet not flagged when the walk begins is not when
  // its turn comes; while none is flagged, the walk's first test of each bullet reads nothing.
  flaggedAtStart_ = deleted_->count() != 0 ? deleted_ : nullptr;
  column_ = ManagerBullets::Instance().OpenContacts(all.size());
  if (engine::Jobs::Runs(static_cast<int>(all.size()), kWalkBatch) > 1)
    WalkSplit(all, dt);
  else
    WalkInOrder(all, dt);
}

void BulletsFlySystem::WalkInOrder(const ManagerBullets::InPlace& list, float dt) {
  Manager_BulletFly& fly = Manager_BulletFly::Instance();
  ConfigCache configs;
  // Local copies, which the rules cannot reach: their pointers stay in registers across the calls.
  const ManagerBullets::InPlace all = list;
  const engine::ecs::GroupBase* const flagged = flaggedAtStart_;
  int* const written = column_.slots;
  for (size_t i = 0; i < all.size(); ++i) {
    PrefetchAhead(all, flagged, i, all.size());
    written[i] = -1;
    if (!all.records[i]) continue;
    BulletData& bullet = *all.records[i];
    const BulletConfig* config = configs.Of(bullet);
    if (!config) continue;
    GameEntity* entity = all.entities[i];
    if (HasStageList(*config)) fly.staged.push_back(entity);
    if (configs.plain && PlainRecord(bullet))
      FlyPlain(entity, all.slots[i], bullet, *config, dt, i);
    else
      Fly(entity, all.slots[i], bullet, *config, dt);
  }
}

// No rule of the walk reads or writes another bullet's record or pose (a followed centre is a
// flight's), and only the bullet itself (at its bounds, or when its centre's owner or its
// shape's members are gone) flags its entity; so a plain bullet whose move touches nothing but
// its own pose can run its rules up to the bounds test ahead of the others, and its move too
// when the bounds test has nothing to do. The first pass does that on the workers, reading the
// groups that nothing changes meanwhile, and notes each bullet with something left (or staged)
// in its run's list; the second runs what is left in list order, as WalkInOrder would.
void BulletsFlySystem::WalkSplit(const ManagerBullets::InPlace& all, float dt) {
  const int n = static_cast<int>(all.size());
  const int runs = engine::Jobs::Runs(n, kWalkBatch);
  left_.Reset(runs, all.size());
  // A slot's move writes its record alone; a view's, when the view lies flat under the common
  // parent, its own local position too. A view under another (a member of a special shape)
  // moves with its parent, so its place in the order counts.
  const auto MovesAlone = [this](const BulletData& b) {
    return b.m_pose >= 0 ? mover_.m_SlotParentFlat
                         : b.m_transform && b.m_transform->parent() == mover_.m_CommonParent && mover_.m_CommonParentFlat;
  };
  const GameData& field = *field_;
  // What the first pass leaves of bullet i, having done the rest.
  const auto Ahead = [&](ConfigCache& configs, size_t i) -> std::uint8_t {
    column_.slots[i] = -1;
    if (!all.records[i]) return kNothingLeft;
    BulletData& bullet = *all.records[i];
    if (!configs.Of(bullet)) return kNothingLeft;
    const BulletConfig& config = *configs.config;
    const std::uint8_t staged = HasStageList(config) ? kStagedBit : kNothingLeft;
    if (!configs.plain || !PlainRecord(bullet) || !MovesAlone(bullet)) return staged | kAllLeft;
    if (!PlainRules(all.slots[i], bullet, config, dt)) return staged;
    if (Manager_ColliderCheck::Acts(field, bullet.m_position, bullet.m_flyTimes, config.maxLife))
      return staged | kBoundsLeft;
    const int slot = all.slots[i];
    if (bullet.m_pose >= 0) {
      WithPlainStep(bullet, config, [&](const auto& step) { MoveSlotOf(mover_, step, bullet); });
      Note(i, slot, bullet, config, bullet.m_poseData.euler.z, true);
    } else {
      engine::Transform* const view = bullet.m_transform;
      WithPlainStep(bullet, config, [&](const auto& step) { MoveViewOf(mover_, step, view, bullet); });
      Note(i, slot, bullet, config, view->localEulerAngles().z, false);
    }
    return staged;
  };
  engine::Jobs::parallel_runs(
      0, n,
      [&](int run, int lo, int hi) {
        ConfigCache configs;
        std::vector<std::uint32_t>& left = left_[run];
        for (size_t i = static_cast<size_t>(lo); i < static_cast<size_t>(hi); ++i) {
          PrefetchAhead(all, flaggedAtStart_, i, static_cast<size_t>(hi));
          if (const std::uint8_t state = Ahead(configs, i); state != kNothingLeft)
            left.push_back(static_cast<std::uint32_t>(i) << kStateBits | state);
        }
      },
      kWalkBatch);

  // The runs' lists, joined in run order, name the bullets with something left in list order.
  Manager_BulletFly& fly = Manager_BulletFly::Instance();
  ConfigCache configs;
  left_.ForEach([&](std::uint32_t item) {
    const size_t i = item >> kStateBits;
    const std::uint8_t state = item & kStateMask;
    if (state & kStagedBit) fly.staged.push_back(all.entities[i]);
    const std::uint8_t left = state & kLeftMask;
    if (left == kNothingLeft) return;
    BulletData& bullet = *all.records[i];
    const BulletConfig& config = *configs.Of(bullet);  // found in the first pass
    if (left == kBoundsLeft)
      BoundsAndMove(all.entities[i], all.slots[i], bullet, config, i);
    else if (configs.plain && PlainRecord(bullet))
      FlyPlain(all.entities[i], all.slots[i], bullet, config, dt, i);
    else
      Fly(all.entities[i], all.slots[i], bullet, config, dt);
  });
}

void BulletsFlySystem::Note(size_t at, int slot, const BulletData& bullet, const BulletConfig& config, float angle,
                            bool withSlot) {
  NoteContact(column_.entries[at], bullet, config, angle, withSlot);
  column_.slots[at] = slot;
}

void BulletsFlySystem::AgeTables(BulletData& bullet, const BulletConfig& config, float dt) {
  if (bullet.m_listsInUse) {
    for (auto it = bullet.m_colliderTable.begin(); it != bullet.m_colliderTable.end();) {
      it->second += dt;
      it = it->second >= config.collideRate ? bullet.m_colliderTable.erase(it) : std::next(it);
    }
    DamageFormulas::HandleCollideMaxDamageTime(bullet, dt);
    if (bullet.m_colliderTable.empty() && bullet.m_attackTimes.empty() && bullet.m_specialShape.empty())
      bullet.m_listsInUse = false;
  }
  bullet.passCheckDelay -= dt;
}

void BulletsFlySystem::Fly(GameEntity* entity, int slot, BulletData& bullet, const BulletConfig& config, float dt) {
  // The owner is looked up by the rules that use it only.
  auto findOwner = [this, &bullet] { return Owner(bullet.m_ownerId); };
  if (bullet.m_followsCentre)
    if (GameEntity* o = findOwner(); o && o->isIsDelete()) ManagerBullets::DeleteBullet(entity);
  if (bullet.m_listsInUse && !bullet.m_specialShape.empty() &&
      !Manager_ColliderCheck::Instance().HandleSpecialBullet(bullet))
    ManagerBullets::DeleteBullet(entity);
  if (InGroup(*deleted_, slot)) return;

  AgeTables(bullet, config, dt);
  if (config.scaleTime > 0) Manager_BulletFly::Instance().BulletScaled(config, bullet);
  if (!config.children.empty() && config.sommonTime > 0) {
    bullet.m_summonTime += dt;
    if (bullet.m_summonTime >= config.sommonTime) {
      if (findOwner()) BulletOwner::Summon(bullet.m_ownerId, config.children);
      bullet.ResetSummonTime();
    }
  }
  engine::Transform* const view = MovedView(bullet);
  if (config.lockRot && view) {
    const engine::Vector3 e = view->localEulerAngles();
    const engine::Vector3 childEuler{e.x, e.y, -std::fabs(e.z) * Sign(bullet.m_scale.x)};
    for (int c = 0; c < view->childCount(); ++c) view->GetChild(c)->SetLocalEulerAngles(childEuler);
  }
  if (InGroup(*orbiting_, slot)) return;

  const bool posed = BulletView::Has(bullet);
  if (bullet.m_followsCentre && posed) {
    GameEntity* const owner = findOwner();
    const engine::Vector3 centre = FollowedCentre(bullet, owner);
    if (centre != bullet.m_center) {
      BulletView::Translate(bullet, centre - bullet.m_center);
      bullet.m_position = BulletView::Position(bullet);
      bullet.m_center = centre;
    }
    if (owner && owner->isTransformChildren() && !entity->isTransformChildren() && bullet.offsetRot == 0 &&
        !HasStageList(config) && owner->hasFlightEntityData() && owner->flightEntityData().flight->m_transform)
      BulletView::SetEuler(bullet, owner->flightEntityData().flight->m_transform->eulerAngles());
  }
  if (InGroup(*homing_, slot)) return;

  const bool still = IsStillMember(entity, config);
  if (bullet.m_colliderIdle) {
    bullet.m_colliderIdleTime += dt;
    if (bullet.m_colliderIdleTime < config.colliderStayTime) {
      if (config.canReturn && !bullet.m_returning && !still && posed)
        mover_.Move(Manager_BulletFly::StepOf(bullet, config), view, bullet);
      return;
    }
  }
  if (!Aged(bullet, config, dt)) return;
  // The move takes the speeds of now and the pose the rules below leave: the rules see the
  // bullet where it was.
  const bool moves = !still && posed;
  FlyStep step;
  if (moves) step = Manager_BulletFly::StepOf(bullet, config);
  GameEntity* const returnTo = bullet.m_returning && config.isReturnSelf && posed ? findOwner() : nullptr;
  if (returnTo && returnTo->hasFlightEntityData()) {
    const engine::Vector3 target = returnTo->flightEntityData().flight->m_position;
    const engine::Vector3 d = target - bullet.m_position;
    if (d.magnitude() <= bullet.m_velocity.magnitude() * dt) {
      BulletView::SetPosition(bullet, target);
      bullet.m_position = BulletView::Position(bullet);
      ManagerBullets::DeleteBullet(entity);
    } else {
      BulletView::SetUp(bullet, d.normalized());
    }
  }
  if (Manager_ColliderCheck::Acts(*field_, bullet.m_position, bullet.m_flyTimes, config.maxLife))
    Manager_ColliderCheck::Instance().CheckBounds(entity, bullet, config);
  if (moves) mover_.Move(step, view, bullet);
}

bool BulletsFlySystem::PlainRules(int slot, BulletData& bullet, const BulletConfig& config, float dt) const {
  if (flaggedAtStart_ && flaggedAtStart_->ContainsSlot(slot)) return false;
  bullet.passCheckDelay -= dt;
  if (InGroup(*orbiting_, slot) || InGroup(*homing_, slot)) return false;
  return Aged(bullet, config, dt);
}

void BulletsFlySystem::FlyPlain(GameEntity* entity, int slot, BulletData& bullet, const BulletConfig& config,
                                float dt, size_t at) {
  if (PlainRules(slot, bullet, config, dt)) BoundsAndMove(entity, slot, bullet, config, at);
}

void BulletsFlySystem::BoundsAndMove(GameEntity* entity, int slot, BulletData& bullet, const BulletConfig& config,
                                     size_t at) {
  // As in Fly: the move takes the speeds the bullet had before its bounds test. A bullet with a
  // slot reads no view pointer (it lies on a line the rest of its move does not read).
  const auto bounds = [&] {
    if (Manager_ColliderCheck::Acts(*field_, bullet.m_position, bullet.m_flyTimes, config.maxLife))
      Manager_ColliderCheck::Instance().CheckBounds(entity, bullet, config);
  };
  if (bullet.m_pose >= 0) {
    WithPlainStep(bullet, config, [&](const auto& step) {
      bounds();
      MoveSlotOf(mover_, step, bullet);
    });
    Note(at, slot, bullet, config, bullet.m_poseData.euler.z, true);
  } else if (engine::Transform* const view = bullet.m_transform) {
    WithPlainStep(bullet, config, [&](const auto& step) {
      bounds();
      MoveViewOf(mover_, step, view, bullet);
    });
    // A view under another parent turns with it, which later rules may do.
    if (view->parent() == mover_.m_CommonParent) Note(at, slot, bullet, config, view->localEulerAngles().z, false);
  } else {
    bounds();
  }
}

// ---------------------------------------------------------------------------------------------
// BulletCurveFlySystem.

void BulletCurveFlySystem::Initialize() {
  group_ = &Contexts::sharedInstance().game.GetGroup(
      GameMatcher::AllOf({GameMatcher::CurveTarget()}).NoneOf({GameMatcher::ShotBulletLogic()}));
  buffer_.reserve(4096);
}

void BulletCurveFlySystem::Execute() {
  const float dt = engine::Time::deltaTime();
  ForEachLiveBullet(*group_, buffer_, [&](GameEntity* entity, BulletData& bullet, const BulletConfig& config) {
    Steer(entity, bullet, config, dt);
  });
  BulletFlyJobHelper::Instance().DoJob();
}

void BulletCurveFlySystem::Steer(GameEntity* entity, BulletData& bullet, const BulletConfig& config, float dt) {
  Manager_BulletFly& fly = Manager_BulletFly::Instance();
  bullet.m_flyTimes += dt;
  auto bounds = [&] { Manager_ColliderCheck::Instance().CheckBounds(entity, bullet, config); };
  if (IsStillMember(entity, config) || !BulletView::Has(bullet)) return bounds();

  const bool idle = bullet.m_colliderIdle && bullet.m_colliderIdleTime < config.colliderStayTime;
  if (bullet.m_curveStayTime < config.stayTime || idle) {
    bullet.m_curveStayTime += dt;
    if (bullet.m_colliderIdle) bullet.m_colliderIdleTime += dt;
    fly.BulletMove(bullet, config);
    return bounds();
  }

  CurveTarget& curve = entity->curveTarget();
  auto targetActive = [&] { return curve.target && curve.target->gameObject()->activeInHierarchy(); };
  auto changeTarget = [&] {
    if (config.curveChangeTarget && !targetActive())
      Manager_BulletCreator::Instance().ChooseOneTarget(entity, config, nullptr, bullet);
  };
  auto steerTo = [&](engine::Vector3 point) {
    const engine::Vector3 v = point - bullet.m_position;
    const engine::Vector3 up = BulletView::Up(bullet);
    const engine::Vector3 vn = v.normalized();
    if (config.lerpVolume > 0) {
      BulletView::SetUp(bullet, up + (vn - up) * engine::Clamp01(config.lerpVolume * dt));
      return;
    }
    float a = std::acos(engine::Vector3::Dot(up, vn)) * engine::kRad2Deg;
    a = std::min(a, config.angleSpeed * dt);
    if (engine::Vector3::Cross(up, v).z < 0) a = -a;
    if (std::isnan(a)) a = 0.001f;
    engine::Vector3 e = BulletView::LocalEuler(bullet);
    e.z += a;
    BulletView::SetLocalEuler(bullet, e);
  };

  if (config.isKeepLook && config.followTarget) {
    if (bullet.m_curveFollowTime < config.followTime) {
      bullet.m_curveFollowTime += dt;
      changeTarget();
      BulletView::SetUp(bullet, (curve.pos - bullet.m_position).normalized());
      if (targetActive()) curve.pos = curve.target->position();
    }
  } else if (config.isKeepLook) {
    if (!bullet.m_curveLock) {
      BulletView::SetUp(bullet, (curve.pos - bullet.m_position).normalized());
      bullet.m_curveLock = true;
    }
  } else if (bullet.m_curveFollowTime < config.followTime && config.followTarget) {
    bullet.m_curveFollowTime += dt;
    changeTarget();
    if (targetActive()) {
      curve.pos = curve.target->position();
      steerTo(curve.pos);
    } else if (!curve.target) {
      BulletView::SetUp(bullet, (curve.pos - bullet.m_position).normalized());
    }
  } else if (!config.followTarget && engine::Vector3::Distance(curve.pos, bullet.m_position) > 1) {
    steerTo(curve.pos);
  }
  fly.BulletMove(bullet, config);
  bounds();
}

// ---------------------------------------------------------------------------------------------
// CircleMoveSystem.

void CircleMoveSystem::Initialize() {
  group_ = &Contexts::sharedInstance().game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletAroundRotate()}));
  buffer_.reserve(4096);
}

void CircleMoveSystem::Execute() {
  const float dt = engine::Time::deltaTime();
  ForEachLiveBullet(*group_, buffer_, [&](GameEntity* entity, BulletData& bullet, const BulletConfig& config) {
    Circle(entity, bullet, config, dt);
  });
}

void CircleMoveSystem::Circle(GameEntity* entity, BulletData& bullet, const BulletConfig& config, float dt) {
  if (!BulletView::Has(bullet)) return;
  BulletAroundRotate& orbit = entity->bulletAroundRotate();
  if (!orbit.beginRotate) {
    orbit.beginRotate = true;
    BulletView::Translate(bullet, BulletView::Up(bullet) * orbit.radius);
    bullet.m_position = BulletView::Position(bullet);
    if (config.aroundSelf) BulletView::SetUp(bullet, BulletView::Right(bullet));
  }
  // A bullet that follows no centre circles the point it was made at; only a followed centre
  // moves the circle.
  engine::Vector3 c = orbit.center;
  if (bullet.m_followsCentre) {
    c = FollowedCentre(bullet, BulletOwner::Find(bullet.m_ownerId));
    if (c != bullet.m_center) {
      BulletView::Translate(bullet, c - bullet.m_center);
      bullet.m_center = c;
    }
  }
  orbit.angle = BulletOwner::OrbitSpeed(config, bullet);
  float delta = Sign(config.rotateTime) * orbit.angle * dt;
  if (bullet.m_symmetricBullet) delta = -delta;
  engine::Vector3 e = BulletView::LocalEuler(bullet);
  e.z -= delta;
  BulletView::SetLocalEuler(bullet, e);
  const engine::Vector3 from = BulletView::Position(bullet) - c;
  const engine::Vector2 turned = Utility::Math::RotVector2({from.x, from.y}, -delta);
  const engine::Vector3 offset = engine::Vector3{turned.x, turned.y, 0}.normalized() * orbit.radius;
  BulletView::SetPosition(bullet, c + offset);
  bullet.m_position = BulletView::Position(bullet);
  bullet.m_flyTimes += dt;
  Manager_ColliderCheck::Instance().CheckBounds(entity, bullet, config);
}

// ---------------------------------------------------------------------------------------------
// BulletStateSystem.

void BulletStateSystem::Execute() {
  // The shot logics made here join no bullet group, so the lists stay as they are.
  Manager_BulletFly& fly = Manager_BulletFly::Instance();
  const std::vector<GameEntity*>& candidates = fly.stagedFrame == engine::Time::frameCount()
                                                   ? fly.staged
                                                   : ManagerBullets::Instance().GetAllBullets();
  GameContext& game = Contexts::sharedInstance().game;
  for (GameEntity* entity : candidates) {
    BulletData& bullet = *entity->bulletEntityData().bullet;
    const BulletConfig* config = BulletConfigOf(bullet);
    if (!config || !HasStageList(*config)) continue;
    for (int s = 0; s < static_cast<int>(config->stateCfgs.size()); ++s) {
      if (std::find(bullet.m_stateBulletData.begin(), bullet.m_stateBulletData.end(), s) !=
          bullet.m_stateBulletData.end())
        continue;
      if (!bullet.m_stateBulletEffect && bullet.m_flyTimes < config->stateCfgs[static_cast<size_t>(s)].t0) continue;
      bullet.SetParentBullet(true);
      GameEntity* logic = game.CreateEntity();
      logic->AddShotCreatorEntity(entity);
      logic->AddShotBulletLogic(nullptr, bullet.m_fromTag, 0, false);
      logic->AddShotCreateData(0, 0, 0, 0, 0, 0);
      logic->AddShotStateBulletIdx(s);
      if (bullet.m_symmetricBullet) logic->isShotSymmetric(true);
      bullet.m_stateBulletData.push_back(s);
    }
  }
}
