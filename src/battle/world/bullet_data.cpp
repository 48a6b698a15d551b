/*
 * Fills, resets and prints bullet records. Setters that hand over tables or lists raise
 * m_listsInUse once there is content, and none of them lowers it again. Motion is summed up in one
 * flag by KeepAccelerates. SetDefault returns a record to its default values for reuse, keeping
 * whose bullet it is and whether it is an effect.
 */
#include "battle/world/bullet_data.h"

#include <bit>
#include <cstdio>

#include "engine/core/object.h"

void BulletData::SetBulletType(bool myselfBullet, bool isBulletEffect) {
  m_myselfBullet = myselfBullet;
  m_isBulletEffect = isBulletEffect;
}

void BulletData::SetAttackTable(int maxAttack, const engine::IntTable<int>& attackFlights,
                                const engine::IntTable<float>& attackTimes) {
  m_maxAttack = maxAttack;
  m_attackFlights = attackFlights;
  m_attackTimes = attackTimes;
  // Depends on the times alone: a table of attackFlights without times does not raise the flag.
  if (!m_attackTimes.empty()) m_listsInUse = true;
}

void BulletData::SetColliderTimes(const engine::IntTable<float>& table) {
  m_colliderTable = table;
  if (!m_colliderTable.empty()) m_listsInUse = true;
}

void BulletData::StartColliderTime(int flight) {
  // Creates the flight's entry or sets an existing one back to 0, so a repeated call restarts its
  // clock.
  m_colliderTable[flight] = 0;
  m_listsInUse = true;
}

void BulletData::StartAttackTime(int flight) {
  m_attackTimes[flight] = 0;
  m_listsInUse = true;
}

void BulletData::SetSpecialShape(std::vector<int> children) {
  // Taken by value and moved, so a caller that passes a temporary pays for no copy.
  m_specialShape = std::move(children);
  if (!m_specialShape.empty()) m_listsInUse = true;
}

void BulletData::SetColliderIdle(bool colliderIdle, float beforeReturn) {
  // The idle clock restarts whether idling is switched on or off.
  m_colliderIdleTime = 0;
  m_colliderIdle = colliderIdle;
  m_beforeReturnTime = beforeReturn;
}

void BulletData::SetScale(float scaleTime, bool addX, bool addY) {
  m_scaleTime = scaleTime;
  m_addX = addX;
  m_addY = addY;
}

void BulletData::SetScale(engine::Vector3 scale) {
  m_scale = scale;
  // The scale is kept even without a transform; one attached later by SetTransform does not
  // receive it there.
  if (m_transform) m_transform->SetLocalScale(scale);
}

void BulletData::SetCurve(bool curveLock, float curveStayTime, float curveFollowTime) {
  m_curveLock = curveLock;
  m_curveStayTime = curveStayTime;
  m_curveFollowTime = curveFollowTime;
}

void BulletData::SetReturnAccele(engine::Vector3 returnAccele) {
  m_returnAccele = returnAccele;
  // A new return acceleration begins with the return not yet under way.
  m_returning = false;
}

void BulletData::SetKeepCentre(engine::Transform* centre, engine::Vector3 center, engine::Vector3 offset, float rot,
                               float offsetR) {
  m_centre = centre;
  // Remembers that a centre was given; with null, the fixed m_center and offset are still stored.
  m_followsCentre = centre != nullptr;
  m_center = center;
  m_offset = offset;
  m_firstRot = rot;
  offsetRot = offsetR;
}

void BulletData::SetStateBulletData(std::vector<int> list) {
  m_stateBulletData = std::move(list);
  // Both marks describe the previous list, so they are cleared together with it.
  m_stateBulletEffect = false;
  m_parentBullet = false;
}

namespace {

// Whether every component is +0 (a -0 counts as a value: it is not dropped by adding).
bool AllPlusZero(engine::Vector3 v) {
  // Compares bits because -0.0f == 0.0f is true, while their bit patterns differ.
  return std::bit_cast<std::uint32_t>(v.x) == 0 && std::bit_cast<std::uint32_t>(v.y) == 0 &&
         std::bit_cast<std::uint32_t>(v.z) == 0;
}

}  // namespace

void BulletData::KeepAccelerates() {
  // A snapshot of three vectors: call it again after changing one of them, or the flag goes stale.
  m_accelerates = !AllPlusZero(m_accele) || !AllPlusZero(m_worldSpeed) || !AllPlusZero(m_worldAccele);
}

void BulletData::SetColliderBox(float width, float height) {
  m_width = width;
  m_height = height;
}

void BulletData::SetTransform(std::string_view assetPath, engine::Transform* transform) {
  m_assetPath.assign(assetPath);
  m_transform = transform;
}

void BulletData::SetOriginalData(engine::Vector3 originalPos, engine::Vector3 originalRot,
                                 engine::Vector3 originalScale) {
  m_originalPos = originalPos;
  m_originalRot = originalRot;
  m_originalScale = originalScale;
}

// 0 and values from 1 upwards both become 1, while 0.25 stays 0.25.
void BulletData::SetPassBulletTimer(float t) { passCheckDelay = (t >= 1 || t == 0) ? 1.0f : t; }

void BulletData::SetDefault() {
  // Saved first, since the two assignments below overwrite all values of both base parts.
  const bool myself = m_myselfBullet;
  const bool effect = m_isBulletEffect;
  static_cast<BulletHotLines&>(*this) = BulletHotLines();
  static_cast<BulletColdValues&>(*this) = BulletColdValues();
  m_myselfBullet = myself;
  m_isBulletEffect = effect;
  // A reused record keeps the storage of its tables, lists and path.
  m_specialShape.clear();
  m_colliderTable.clear();
  m_attackTimes.clear();
  m_attackFlights.clear();
  m_stateBulletData.clear();
  m_assetPath.clear();
}

namespace {

std::string Number(float v) {
  char buf[32];
  // Up to seven significant digits without trailing zeros: 1.5f prints as 1.5.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

std::string Vector(engine::Vector3 v) {
  char buf[96];
  // Two decimals per component; snprintf keeps the text within the buffer whatever the values.
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

}  // namespace

// The leading line break puts each record on its own line when several are joined.
std::string BulletCreateData::ToString() const {
  return "\n" + std::string(isMyself ? "True" : "False") + " " + std::to_string(owner) + " " +
         std::to_string(fromIdx) + " " + Vector(initPos) + " " + Vector(initRot) + " " + Number(damage) + " " +
         Number(bulletCount);
}
