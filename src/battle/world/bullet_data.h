// The pooled per-bullet record of every bullet and bullet effect, and the description of one
// bullet to create.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/int_table.h"
#include "engine/core/math.h"
#include "engine/core/object_room.h"

namespace engine {
class Transform;
}

// The pose of a bullet without a view (see BulletPoses): the local position, angles and scale,
// the sine and cosine of the z angle (kept with the angle) and the alpha, in one cache line.
// A bullet with a view keeps here only the z angle its view last moved at, with its sine and
// cosine, so that a move of a view that keeps its angle takes neither again.
struct alignas(64) BulletPose {
  engine::Vector3 position, euler, scale;
  float sinZ = 0, cosZ = 1, alpha = -1;

  // Sets the z angle with its sine and cosine, as a move turns by them.
  void SetZ(float z) {
    euler.z = z;
    const float r = z * engine::kDeg2Rad;
    sinZ = std::sin(r);
    cosZ = std::cos(r);
  }
};

// What the frame's passes read of every bullet: the leading lines of a BulletData (plain
// values only, so that a reset writes them as a whole).
struct alignas(64) BulletHotLines {
  // What the frame's passes read of every bullet comes first. Lines one and two (kWalkBytes)
  // hold all that the fly pass and the collision gather read and write of a plain bullet with
  // a pose slot, its pose included; line three what bullets that accelerate, follow a centre,
  // idle or keep a view read besides (together kHotBytes).
  // The fly pass writes the times and then reads the velocity: the times lie before it, so that
  // a read of the velocity that takes the values after it too finds no pending write there.
  std::int64_t m_configId = 0;
  engine::Vector3 m_position;
  float m_flyTimes = 0;
  float passCheckDelay = 1;
  engine::Vector3 m_velocity;
  int m_pose = -1;  // the slot in the pose arrays (BulletPoses) when the bullet has no view
  float m_width = 0;
  float m_height = 0;
  float m_CloseWidth = 0.5f;  // graze margin
  bool m_symmetricBullet = false;
  bool m_cutSpeed = false;
  bool m_colliderIdle = false;
  bool m_returning = false;
  // False only while m_specialShape, m_colliderTable and m_attackTimes are all empty, so that
  // a pass over plain bullets reads none of them. Whatever fills one sets it (the setters
  // below do); only a pass that finds all three empty clears it.
  bool m_listsInUse = false;
  bool m_myselfBullet = false;
  // Whether m_centre is set (SetKeepCentre keeps it).
  bool m_followsCentre = false;
  // False only while m_accele, m_worldSpeed and m_worldAccele are all +0 in every component,
  // so that a pass over bullets that keep their speed reads none of them. Set them through
  // SetAccele, SetWorldSpeed and SetWorldAccele, which keep it.
  bool m_accelerates = false;
  // Line two: the pose of slot m_pose (BulletPoses), while the bullet has one. The slot points
  // at this record's pose: a copy of the record is not the slot's.
  BulletPose m_poseData;
  static constexpr std::size_t kWalkBytes = 128;
  // Line three.
  engine::Vector3 m_accele;
  engine::Vector3 m_worldSpeed;
  engine::Vector3 m_worldAccele;
  int m_ownerId = 0;  // flight id of the owner
  int m_index = 0;    // bullet id, the key of the entity's BulletIndex
  float m_colliderIdleTime = 0;
  engine::Transform* m_transform = nullptr;  // the view, when the bullet has one
  engine::Transform* m_centre = nullptr;
  static constexpr std::size_t kHotBytes = 192;
};

// The plain values of a BulletData after its hot lines.
struct BulletColdValues {
  bool m_isBulletEffect = false;
  bool m_parentBullet = false;
  float m_beforeReturnTime = 0;
  float m_scaleTime = 0;
  int m_fromTag = 0;   // firing slot code of the owner
  float m_shotCount = 0;
  float m_baseDamage = 0;
  float m_damageRatio = 0;
  float m_summonTime = 0;
  int m_maxAttack = 0;
  float m_hitCount = 0;
  int m_cutDamageCount = 0;
  bool m_addX = false;
  bool m_addY = false;
  bool m_curveLock = false;
  float m_curveStayTime = 0;
  float m_curveFollowTime = 0;
  engine::Vector3 m_returnAccele;
  engine::Vector3 m_center;
  engine::Vector3 m_offset;
  float m_firstRot = 0;
  float offsetRot = 0;
  bool m_stateBulletEffect = false;
  engine::Vector3 m_scale;
  bool m_hasAddClosePoint = false;
  engine::Vector3 m_originalPos;
  engine::Vector3 m_originalRot;
  engine::Vector3 m_originalScale{1, 1, 1};
  bool m_hasAddClearInfo = false;
};

// The pooled record of one bullet. Cache-line aligned, so that the hot leading lines are whole
// lines. Its containers follow the plain values; a container added here needs its clear in
// SetDefault.
class alignas(64) BulletData : public BulletHotLines, public BulletColdValues {
 public:
  std::vector<int> m_specialShape;  // bullet ids of the children of a special-shape bullet
  engine::IntTable<float> m_colliderTable;  // flight id -> seconds since the last hit
  engine::IntTable<float> m_attackTimes;  // flight id -> seconds since the first hit
  engine::IntTable<int> m_attackFlights;  // flight id -> hits dealt to it
  std::vector<int> m_stateBulletData;  // indices of the state steps already applied
  // The view's key in the instance pool; its room (made with the record) is the object room's.
  std::basic_string<char, std::char_traits<char>, engine::object_room::Allocator<char>> m_assetPath;

  void SetBulletType(bool myselfBullet, bool isBulletEffect);
  // The tables are copied into the record's own, which keep their storage.
  void SetAttackTable(int maxAttack, const engine::IntTable<int>& attackFlights,
                      const engine::IntTable<float>& attackTimes);
  void SetColliderTimes(const engine::IntTable<float>& table);
  // Starts the re-hit delay against flight `flight` (its entry at 0).
  void StartColliderTime(int flight);
  // Starts the count of seconds since the first hit on flight `flight` (its entry at 0).
  void StartAttackTime(int flight);
  void SetColliderIdle(bool colliderIdle, float beforeReturn);
  void SetCutDamage() { m_cutDamageCount = 0; }
  void SetCutSpeed(bool cutSpeed) { m_cutSpeed = cutSpeed; }
  void ResetSummonTime() { m_summonTime = 0; }
  // The growth settings.
  void SetScale(float scaleTime, bool addX, bool addY);
  // Stores the scale and, when the view is set, applies it to the view's local scale.
  void SetScale(engine::Vector3 scale);
  void SetCurve(bool curveLock, float curveStayTime, float curveFollowTime);
  void SetReturnAccele(engine::Vector3 returnAccele);
  void SetKeepCentre(engine::Transform* centre, engine::Vector3 center, engine::Vector3 offset, float rot,
                     float offsetR);
  void SetStateBulletData(std::vector<int> list);
  void SetColliderBox(float width, float height);
  void SetCloseColliderBox(float width) { m_CloseWidth = width; }
  void SetTransform(std::string_view assetPath, engine::Transform* transform);
  void SetOriginalData(engine::Vector3 originalPos, engine::Vector3 originalRot, engine::Vector3 originalScale);
  // 1 when t >= 1 or t == 0, else t.
  void SetPassBulletTimer(float t);
  void SetIndex(int index) { m_index = index; }
  void SetConfigId(std::int64_t configId) { m_configId = configId; }
  void SetOwnerId(int ownerId) { m_ownerId = ownerId; }
  void SetFromTag(int fromTag) { m_fromTag = fromTag; }
  void SetFlyTimes(float flyTimes) { m_flyTimes = flyTimes; }
  void SetShotCount(float shotCount) { m_shotCount = shotCount; }
  void SetBaseDamage(float baseDamage) { m_baseDamage = baseDamage; }
  void SetDamageRatio(float damageRatio) { m_damageRatio = damageRatio; }
  void SetSymmetricBullet(bool symmetric) { m_symmetricBullet = symmetric; }
  void SetStateBulletEffect(bool effect) { m_stateBulletEffect = effect; }
  void SetParentBullet(bool parent) { m_parentBullet = parent; }
  void SetSpecialShape(std::vector<int> children);
  void SetPosition(engine::Vector3 position) { m_position = position; }
  void SetVelocity(engine::Vector3 velocity) { m_velocity = velocity; }
  void SetAccele(engine::Vector3 accele) {
    m_accele = accele;
    KeepAccelerates();
  }
  void SetWorldSpeed(engine::Vector3 speed) {
    m_worldSpeed = speed;
    KeepAccelerates();
  }
  void SetWorldAccele(engine::Vector3 accele) {
    m_worldAccele = accele;
    KeepAccelerates();
  }
  void SetHasClosePoint(bool has) { m_hasAddClosePoint = has; }

  // Every field back to 0, false, none or the zero vector (the tables and lists emptied, keeping
  // their storage), with m_assetPath "", m_pose -1, a fresh m_poseData, m_originalScale
  // (1, 1, 1), m_CloseWidth 0.5 and passCheckDelay 1; m_myselfBullet and m_isBulletEffect keep
  // their values.
  void SetDefault();

 private:
  void KeepAccelerates();
};

// Describes one bullet to create.
class BulletCreateData {
 public:
  bool isMyself = false;
  int owner = 0;    // flight id of the shooter
  int fromIdx = 0;  // firing slot code
  engine::Vector3 initPos;
  engine::Vector3 initRot;
  float damage = 0;
  float bulletCount = 0;

  // A line break, then the seven values in field order separated by single spaces.
  std::string ToString() const;
};
