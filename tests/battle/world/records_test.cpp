/*
 * Checks the plain records behind bullets, enemies and flights, and the pools that hand them out
 * again. The main rule is that a record which was given back comes out like a new one, except for
 * the few fields its SetDefault keeps. The same object serves one user after another, so a field
 * missed by the reset would leak into the next user's record; this is why bullets are compared
 * field by field. Other tests pin the flags that let a pass skip part of a bullet, the place of
 * the often-read fields within the record, and the order and storage of the pools.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "battle/world/bullet_data.h"
#include "battle/world/enemy_data.h"
#include "battle/world/entity_record_pools.h"
#include "battle/world/flight_data.h"
#include "battle/world/generated/game_context.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace {

// Every field of `b` equals that of `fresh`, bit for bit where -0 and +0 would compare equal.
void ExpectSameBullet(const BulletData& b, const BulletData& fresh) {
  const auto same = [](engine::Vector3 a, engine::Vector3 e) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(e.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(e.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(e.z);
  };
// The #f puts the field's name into the failure text. The list is kept by hand: a field added to
// BulletData is checked only once it is named here and given a value in FillEveryField.
// m_myselfBullet and m_isBulletEffect are left out because SetDefault keeps them.
#define QO_EXPECT_FIELD(f) EXPECT_EQ(b.f, fresh.f) << #f
#define QO_EXPECT_VECTOR(f) EXPECT_TRUE(same(b.f, fresh.f)) << #f
  QO_EXPECT_FIELD(m_configId);
  QO_EXPECT_VECTOR(m_position);
  QO_EXPECT_VECTOR(m_velocity);
  QO_EXPECT_FIELD(m_flyTimes);
  QO_EXPECT_FIELD(passCheckDelay);
  QO_EXPECT_FIELD(m_pose);
  QO_EXPECT_FIELD(m_width);
  QO_EXPECT_FIELD(m_height);
  QO_EXPECT_FIELD(m_CloseWidth);
  QO_EXPECT_FIELD(m_symmetricBullet);
  QO_EXPECT_FIELD(m_cutSpeed);
  QO_EXPECT_FIELD(m_colliderIdle);
  QO_EXPECT_FIELD(m_returning);
  QO_EXPECT_FIELD(m_listsInUse);
  QO_EXPECT_FIELD(m_followsCentre);
  QO_EXPECT_FIELD(m_accelerates);
  // The pose is taken member by member so that its vectors go through the bitwise comparison as
  // well.
  QO_EXPECT_VECTOR(m_poseData.position);
  QO_EXPECT_VECTOR(m_poseData.euler);
  QO_EXPECT_VECTOR(m_poseData.scale);
  QO_EXPECT_FIELD(m_poseData.sinZ);
  QO_EXPECT_FIELD(m_poseData.cosZ);
  QO_EXPECT_FIELD(m_poseData.alpha);
  QO_EXPECT_VECTOR(m_accele);
  QO_EXPECT_VECTOR(m_worldSpeed);
  QO_EXPECT_VECTOR(m_worldAccele);
  QO_EXPECT_FIELD(m_ownerId);
  QO_EXPECT_FIELD(m_index);
  QO_EXPECT_FIELD(m_colliderIdleTime);
  QO_EXPECT_FIELD(m_transform);
  QO_EXPECT_FIELD(m_centre);
  QO_EXPECT_FIELD(m_parentBullet);
  QO_EXPECT_FIELD(m_beforeReturnTime);
  QO_EXPECT_FIELD(m_scaleTime);
  QO_EXPECT_FIELD(m_fromTag);
  QO_EXPECT_FIELD(m_shotCount);
  QO_EXPECT_FIELD(m_baseDamage);
  QO_EXPECT_FIELD(m_damageRatio);
  QO_EXPECT_FIELD(m_summonTime);
  QO_EXPECT_FIELD(m_maxAttack);
  QO_EXPECT_FIELD(m_hitCount);
  QO_EXPECT_FIELD(m_cutDamageCount);
  QO_EXPECT_FIELD(m_addX);
  QO_EXPECT_FIELD(m_addY);
  QO_EXPECT_FIELD(m_curveLock);
  QO_EXPECT_FIELD(m_curveStayTime);
  QO_EXPECT_FIELD(m_curveFollowTime);
  QO_EXPECT_VECTOR(m_returnAccele);
  QO_EXPECT_VECTOR(m_center);
  QO_EXPECT_VECTOR(m_offset);
  QO_EXPECT_FIELD(m_firstRot);
  QO_EXPECT_FIELD(offsetRot);
  QO_EXPECT_FIELD(m_stateBulletEffect);
  QO_EXPECT_VECTOR(m_scale);
  QO_EXPECT_FIELD(m_hasAddClosePoint);
  QO_EXPECT_VECTOR(m_originalPos);
  QO_EXPECT_VECTOR(m_originalRot);
  QO_EXPECT_VECTOR(m_originalScale);
  QO_EXPECT_FIELD(m_hasAddClearInfo);
  QO_EXPECT_FIELD(m_specialShape);
  QO_EXPECT_FIELD(m_colliderTable);
  QO_EXPECT_FIELD(m_attackTimes);
  QO_EXPECT_FIELD(m_attackFlights);
  QO_EXPECT_FIELD(m_stateBulletData);
  QO_EXPECT_FIELD(m_assetPath);
#undef QO_EXPECT_VECTOR
#undef QO_EXPECT_FIELD
}

void ExpectFreshBullet(const BulletData& b) { ExpectSameBullet(b, BulletData()); }

// Sets every field of `b` away from its default (-0 where the default is +0).
void FillEveryField(BulletData& b) {
  // An aligned, non-null address with no object behind it. It is there to be stored and compared,
  // so SetDefault may clear these pointers but must not touch what they point to.
  static engine::Transform* const kView = reinterpret_cast<engine::Transform*>(alignof(engine::Transform));
  const engine::Vector3 minusZero{-0.0f, -0.0f, -0.0f};
  b.m_configId = 123456789012LL;
  b.m_position = {1, 2, 3};
  // Equal to the default under ==, so a reset that skipped fields already comparing equal to zero
  // would leave the sign bit behind and fail the bitwise check.
  b.m_velocity = minusZero;
  b.m_flyTimes = 4;
  b.passCheckDelay = 0.25f;
  b.m_pose = 7;
  b.m_width = 5;
  b.m_height = 6;
  b.m_CloseWidth = 2;
  b.m_symmetricBullet = b.m_cutSpeed = b.m_colliderIdle = b.m_returning = true;
  b.m_listsInUse = b.m_myselfBullet = b.m_followsCentre = b.m_accelerates = true;
  b.m_poseData = {{1, 1, 1}, {0, 0, 90}, {2, 2, 2}, 1, 0, 0.5f};
  b.m_accele = {0, 1, 0};
  b.m_worldSpeed = minusZero;
  b.m_worldAccele = {0, 0, 2};
  b.m_ownerId = 8;
  b.m_index = 9;
  b.m_colliderIdleTime = 0.5f;
  b.m_transform = b.m_centre = kView;
  b.m_isBulletEffect = b.m_parentBullet = true;
  b.m_beforeReturnTime = 1.5f;
  b.m_scaleTime = 2.5f;
  b.m_fromTag = 10;
  b.m_shotCount = 11;
  b.m_baseDamage = 12;
  b.m_damageRatio = 13;
  b.m_summonTime = 14;
  b.m_maxAttack = 15;
  b.m_hitCount = 16;
  b.m_cutDamageCount = 17;
  b.m_addX = b.m_addY = b.m_curveLock = true;
  b.m_curveStayTime = 18;
  b.m_curveFollowTime = 19;
  b.m_returnAccele = {1, 0, 0};
  b.m_center = minusZero;
  b.m_offset = {0, 3, 0};
  b.m_firstRot = 20;
  b.offsetRot = -0.0f;
  b.m_stateBulletEffect = b.m_hasAddClosePoint = b.m_hasAddClearInfo = true;
  b.m_scale = {3, 3, 3};
  b.m_originalPos = {1, 2, 3};
  b.m_originalRot = {4, 5, 6};
  b.m_originalScale = {2, 2, 2};
  b.m_specialShape = {9, 10};
  b.m_colliderTable = {{4, 0.1f}};
  b.m_attackTimes = {{1, 0.5f}};
  b.m_attackFlights = {{1, 2}};
  b.m_stateBulletData = {1, 2};
  b.m_assetPath = "Assets/Bullets/A long enough path to leave the small string.prefab";
}

// A reset record equals a fresh one in every field but the side it was on, and keeps the
// storage of its lists and path for the next bullet.
TEST(WorldRecords, BulletDataResetsEveryFieldToAFreshRecord) {
  // The non-zero defaults are spelled out because comparing a reset record with a fresh one would
  // still pass if both changed together.
  const BulletData fresh;
  EXPECT_EQ(fresh.m_CloseWidth, 0.5f);
  EXPECT_EQ(fresh.passCheckDelay, 1.0f);
  EXPECT_EQ(fresh.m_pose, -1);
  EXPECT_EQ(fresh.m_poseData.alpha, -1.0f);
  EXPECT_EQ(fresh.m_originalScale, engine::Vector3(1, 1, 1));
  EXPECT_EQ(fresh.m_assetPath, "");

  // Both values are tried, as one alone could not tell a kept flag from one that the reset happens
  // to set to that value.
  for (const bool side : {false, true}) {
    BulletData b;
    FillEveryField(b);
    b.m_myselfBullet = b.m_isBulletEffect = side;
    // These addresses are taken before the reset. If it swapped in new lists instead of emptying
    // the old ones, data() would change. The path is long so that its text lies outside the string
    // object; a short one could keep its address without showing anything.
    const BulletPose* const pose = &b.m_poseData;
    const int* const shape = b.m_specialShape.data();
    const int* const steps = b.m_stateBulletData.data();
    const char* const path = b.m_assetPath.data();
    b.SetDefault();
    ExpectSameBullet(b, fresh);
    EXPECT_EQ(b.m_myselfBullet, side);  // kept: every taker sets the side again
    EXPECT_EQ(b.m_isBulletEffect, side);
    EXPECT_EQ(&b.m_poseData, pose);
    EXPECT_EQ(b.m_specialShape.data(), shape);
    EXPECT_EQ(b.m_stateBulletData.data(), steps);
    EXPECT_EQ(b.m_assetPath.data(), path);
  }

  // The same through the setters the creation uses.
  BulletData b;
  // The setters also raise derived flags such as m_listsInUse and m_followsCentre's neighbours in
  // the record, so this run shows that what they leave behind is undone too, again apart from the
  // two kept flags.
  b.SetIndex(5);
  b.SetBulletType(true, true);
  b.SetConfigId(123456789012LL);
  b.SetAttackTable(3, {{1, 2}}, {{1, 0.5f}});
  b.SetColliderTimes({{4, 0.1f}});
  b.SetCloseColliderBox(2);
  b.SetPassBulletTimer(0.25f);
  b.SetOriginalData({1, 2, 3}, {4, 5, 6}, {2, 2, 2});
  b.SetTransform("Assets/B.prefab", nullptr);
  b.SetScale(engine::Vector3(3, 3, 3));
  b.SetStateBulletData({1, 2});
  b.SetSpecialShape({9});
  b.SetDefault();
  ExpectSameBullet(b, fresh);
  EXPECT_TRUE(b.m_myselfBullet);
  EXPECT_TRUE(b.m_isBulletEffect);
}

// A pass over plain bullets skips the lists while m_listsInUse is false, so every way of
// filling one must set it.
TEST(WorldRecords, FillingAListOfABulletMarksItsListsInUse) {
  // One way of filling a list, held as a plain function pointer, which the lambdas below convert
  // to because they capture nothing.
  struct Case {
    const char* what;
    void (*fill)(BulletData&);
    bool inUse;
  };
  // The flag follows the contents and not the call: setting an empty list leaves it false, so such
  // a bullet can still be skipped. The two Start calls work on a record whose tables were empty
  // and must raise the flag themselves.
  const Case cases[] = {
      {"collider times", [](BulletData& b) { b.SetColliderTimes({{4, 0.1f}}); }, true},
      {"empty collider times", [](BulletData& b) { b.SetColliderTimes({}); }, false},
      {"attack table", [](BulletData& b) { b.SetAttackTable(3, {{1, 2}}, {{1, 0.5f}}); }, true},
      {"empty attack table", [](BulletData& b) { b.SetAttackTable(3, {}, {}); }, false},
      {"a re-hit delay", [](BulletData& b) { b.StartColliderTime(7); }, true},
      {"a first hit", [](BulletData& b) { b.StartAttackTime(7); }, true},
      {"children", [](BulletData& b) { b.SetSpecialShape({9}); }, true},
      {"no children", [](BulletData& b) { b.SetSpecialShape({}); }, false},
  };
  for (const Case& c : cases) {
    // A new record for each case, so a flag raised by one case cannot hide a miss in the next.
    BulletData b;
    c.fill(b);
    EXPECT_EQ(b.m_listsInUse, c.inUse) << c.what;
  }
}

// What the fly pass and the collision gather read of a plain bullet with a pose slot stays
// within the record's first two lines, the rest of what the frame's passes read within three.
TEST(WorldRecords, TheFieldsEveryPassReadsLieInTheHotLines) {
  const BulletData b;
  // Gives the offset just past a field, counted from the start of the record. A 4-byte field at
  // offset 60, for example, ends at 64 and would still fit a limit of 64.
  const auto end = [&b](const auto& field) {
    return static_cast<size_t>(reinterpret_cast<const char*>(&field + 1) - reinterpret_cast<const char*>(&b));
  };
  // Only the end of each field is limited, so fields may change places within this part. One that
  // grows or is inserted ahead of them can push a later one over the limit, and its failure shows
  // up here.
  for (size_t e : {end(b.m_configId), end(b.m_position), end(b.m_velocity), end(b.m_flyTimes), end(b.passCheckDelay),
                   end(b.m_pose), end(b.m_width), end(b.m_height), end(b.m_CloseWidth), end(b.m_symmetricBullet),
                   end(b.m_cutSpeed), end(b.m_colliderIdle), end(b.m_returning), end(b.m_listsInUse),
                   end(b.m_myselfBullet), end(b.m_followsCentre), end(b.m_accelerates), end(b.m_poseData)})
    EXPECT_LE(e, BulletData::kWalkBytes);
  for (size_t e : {end(b.m_accele), end(b.m_worldSpeed), end(b.m_worldAccele), end(b.m_ownerId), end(b.m_index),
                   end(b.m_colliderIdleTime), end(b.m_transform), end(b.m_centre)})
    EXPECT_LE(e, BulletData::kHotBytes);
}

// The flags that let a pass skip the third line follow what they stand for.
TEST(WorldRecords, TheSpeedAndCentreFlagsFollowTheirFields) {
  struct Case {
    const char* what;
    void (*fill)(BulletData&);
    bool accelerates, follows;
  };
  // An address used for storing and comparing only; no object lives there.
  static engine::Transform* const kCentre = reinterpret_cast<engine::Transform*>(alignof(engine::Transform));
  // The flag for speeds is worked out from the current values: setting zeros leaves it false and
  // going back to zero lowers it. A -0 counts as a speed although it compares equal to 0, so the
  // test for "none" cannot be a plain ==. For the centre only a non-null pointer counts.
  const Case cases[] = {
      {"nothing", [](BulletData&) {}, false, false},
      {"an acceleration", [](BulletData& b) { b.SetAccele({0, 1, 0}); }, true, false},
      {"a world speed", [](BulletData& b) { b.SetWorldSpeed({1, 0, 0}); }, true, false},
      {"a world acceleration", [](BulletData& b) { b.SetWorldAccele({0, 0, 2}); }, true, false},
      {"a -0 world speed", [](BulletData& b) { b.SetWorldSpeed({-0.0f, 0, 0}); }, true, false},
      {"zeros set", [](BulletData& b) { b.SetAccele({}); b.SetWorldSpeed({}); b.SetWorldAccele({}); }, false, false},
      {"speeds set back to zero", [](BulletData& b) { b.SetAccele({1, 1, 0}); b.SetAccele({}); }, false, false},
      {"a centre", [](BulletData& b) { b.SetKeepCentre(kCentre, {}, {}, 0, 0); }, false, true},
      {"no centre", [](BulletData& b) { b.SetKeepCentre(nullptr, {}, {}, 0, 0); }, false, false},
      {"reset", [](BulletData& b) { b.SetAccele({0, 1, 0}); b.SetKeepCentre(kCentre, {}, {}, 0, 0); b.SetDefault(); },
       false, false},
  };
  for (const Case& c : cases) {
    BulletData b;
    c.fill(b);
    EXPECT_EQ(b.m_accelerates, c.accelerates) << c.what;
    EXPECT_EQ(b.m_followsCentre, c.follows) << c.what;
  }
}

TEST(WorldRecords, BulletSetters) {
  BulletData b;
  struct Case {
    float t, expected;
  };
  // Of the values tried, the fractions 0.25 and 0.999 are kept as given, while 0, 1 and 2 all end
  // up as 1.
  for (Case c : {Case{0, 1}, Case{2, 1}, Case{1, 1}, Case{0.25f, 0.25f}, Case{0.999f, 0.999f}}) {
    b.SetPassBulletTimer(c.t);
    EXPECT_EQ(b.passCheckDelay, c.expected) << c.t;
  }
  // The time passed in goes to m_beforeReturnTime, while m_colliderIdleTime starts again at 0.
  b.SetColliderIdle(true, 0.7f);
  EXPECT_TRUE(b.m_colliderIdle);
  EXPECT_EQ(b.m_colliderIdleTime, 0.0f);
  EXPECT_EQ(b.m_beforeReturnTime, 0.7f);
  // Raised by hand to show that setting a return acceleration lowers it again. The two flags
  // before SetStateBulletData below serve the same purpose.
  b.m_returning = true;
  b.SetReturnAccele({0, -1, 0});
  EXPECT_FALSE(b.m_returning);
  EXPECT_EQ(b.m_returnAccele, engine::Vector3(0, -1, 0));
  b.m_stateBulletEffect = b.m_parentBullet = true;
  b.SetStateBulletData({3});
  EXPECT_FALSE(b.m_stateBulletEffect || b.m_parentBullet);
  // The offsets and angles are stored even when there is no centre to follow.
  b.SetKeepCentre(nullptr, {1, 1, 0}, {0, 2, 0}, 30, 45);
  EXPECT_EQ(b.m_center, engine::Vector3(1, 1, 0));
  EXPECT_EQ(b.m_offset, engine::Vector3(0, 2, 0));
  EXPECT_EQ(b.m_firstRot, 30.0f);
  EXPECT_EQ(b.offsetRot, 45.0f);
  b.m_cutDamageCount = 4;
  b.SetCutDamage();
  EXPECT_EQ(b.m_cutDamageCount, 0);
  // This overload stores a time and two axis switches and is separate from the one that takes a
  // vector.
  b.SetScale(1.5f, true, false);
  EXPECT_EQ(b.m_scaleTime, 1.5f);
  EXPECT_TRUE(b.m_addX);
  EXPECT_FALSE(b.m_addY);
}

TEST(WorldRecords, BulletScaleReachesItsView) {
  engine::Engine eng;
  engine::GameObject* view = engine::GameObject::Create("Bullet");
  BulletData b;
  b.SetTransform("Assets/B.prefab", view->transform());
  // With a view bound first, the scale is written through to it. The earlier tests pass a null
  // view, where only the record changes.
  b.SetScale(engine::Vector3(2, 3, 1));
  EXPECT_EQ(view->transform()->localScale(), engine::Vector3(2, 3, 1));
  EXPECT_EQ(b.m_assetPath, "Assets/B.prefab");
}

TEST(WorldRecords, BulletCreateDataText) {
  BulletCreateData d;
  d.isMyself = true;
  d.owner = 3;
  d.fromIdx = 1;
  d.initPos = {1, 2, 0};
  d.initRot = {0, 0, 90};
  d.damage = 12.5f;
  d.bulletCount = 2;
  // The text opens with a line break and prints the fields in the order they are set above.
  // Vectors get two decimals each, while the damage is printed as 12.5 without padding.
  EXPECT_EQ(d.ToString(), "\nTrue 3 1 (1.00, 2.00, 0.00) (0.00, 0.00, 90.00) 12.5 2");
}

TEST(WorldRecords, EnemyDataResetDropsTheAwardButKeepsLifeChangeAndShotCount) {
  EnemyData e;
  e.m_enemyType = EnemyType::Boss;
  e.m_enemyAward = true;
  e.m_lifeChange = true;
  e.m_root = 4;
  e.m_bodySort = {5, 6};
  // The last argument is the shot count that validCount still holds after the reset, although the
  // lists passed with it are emptied.
  e.SetShotRecord({1}, {2}, {3}, {4}, {5}, {6}, 1);
  e.SetMirror(true, false, 30);
  e.SetAutoBound(1, 2, 3, 4);
  e.SetDelayTime(2);
  e.m_now = 1;
  e.SetDefault();
  EXPECT_EQ(e.m_enemyType, EnemyType::Trash);
  EXPECT_FALSE(e.m_enemyAward);
  // m_lifeChange survives the reset while m_enemyAward does not, so whoever takes a used enemy
  // must set m_lifeChange itself if it needs a certain value.
  EXPECT_TRUE(e.m_lifeChange);
  EXPECT_EQ(e.validCount, 1);
  EXPECT_EQ(e.m_root, 0);
  EXPECT_TRUE(e.m_bodySort.empty() && e.m_firstTime.empty() && e.m_potRot.empty());
  EXPECT_FALSE(e.m_mirrorX);
  EXPECT_TRUE(e.NoAutoBound());
  EXPECT_EQ(e.m_delay, 0.0f);
  EXPECT_EQ(e.m_now, 0.0f);
}

TEST(WorldRecords, EnemySetters) {
  EnemyData a, b;
  a.SetEnemyGroup(1, 2, 3, 4, true);
  b.SetEnemyGroup(1, 2, 3, 4, false);
  // The groups match on the four numbers alone: neither the differing last flag nor the mirror
  // settings count. Changing the fourth number from 4 to 5 is enough to part them.
  b.SetMirror(true, true, 90);
  EXPECT_TRUE(a.CompareGroup(b));
  b.SetEnemyGroup(1, 2, 3, 5, false);
  EXPECT_FALSE(a.CompareGroup(b));

  a.SetFlyLogic(2, 3, 4, 5, true);
  EXPECT_EQ(a.m_loopIdx, 2);
  EXPECT_EQ(a.m_loopCount, 3);
  EXPECT_EQ(a.m_flyIdx, 4);
  EXPECT_EQ(a.m_loopChild, 5);
  EXPECT_TRUE(a.m_rePos);
  // The seven-argument overload fills another set of fields than the five-argument one above, so
  // the two calls do not stand in for each other.
  a.SetFlyLogic(6, 0.5f, 1.5f, 7, 0.25f, 2.5f, 3.5f);
  EXPECT_EQ(a.m_idx, 6);
  EXPECT_EQ(a.m_beforeStop, 0.5f);
  EXPECT_EQ(a.m_beforeStopReal, 1.5f);
  EXPECT_EQ(a.m_shotCount, 7);
  EXPECT_EQ(a.m_shotIdle, 0.25f);
  EXPECT_EQ(a.m_afterStop, 2.5f);
  EXPECT_EQ(a.m_afterStopReal, 3.5f);
  EXPECT_TRUE(a.NoAutoBound());
  // A single bound other than zero is enough for the enemy to count as having auto bounds.
  a.SetAutoBound(0, 0, 0, 1);
  EXPECT_FALSE(a.NoAutoBound());
  a.m_swing = 9;
  a.m_swingTag = 2;
  // The second argument decides whether the swing restarts: with false m_swing stays 9, with true
  // m_swing and m_swingTag go back to 0.
  a.SetAutoFly({1, 2, 0}, false);
  EXPECT_EQ(a.m_swing, 9);
  a.SetAutoFly({3, 4, 0}, true);
  EXPECT_EQ(a.m_swingPos, engine::Vector3(3, 4, 0));
  EXPECT_EQ(a.m_swing + a.m_swingTag, 0);
  a.SetHitCollider(0.1f, 0.5f);
  EXPECT_EQ(a.m_rateTime, 0.1f);
  EXPECT_EQ(a.m_requireTime, 0.5f);
}

TEST(WorldRecords, FlightDataResetKeepsTheIdAndCurrentValuesNeverGoBelowZero) {
  GameContext game;
  // The setters for current values write to the record and also to a component on this entity, so
  // they need a live one. The clamp comes before both writes: -5 arrives as 0 in each.
  GameEntity* e = game.CreateEntity();
  FlightData f;
  f.SetIndex(17);
  f.SetConfigId(3);
  f.SetTotalHP(100);
  f.SetCurrentHP(-5, e);
  EXPECT_EQ(f.m_currentHP, 0.0f);
  EXPECT_EQ(e->flightCurrentHP().current, 0.0f);
  f.SetCurrentShield(12, e);
  EXPECT_EQ(e->flightCurrentShield().current, 12.0f);
  // The time given lands in m_noCheckReal, while m_noCheck is 0 afterwards.
  f.SetNoCheck(1.5f);
  EXPECT_EQ(f.m_noCheck, 0.0f);
  EXPECT_EQ(f.m_noCheckReal, 1.5f);
  f.SetColliderBox(0.5f, 0.75f);
  f.SetOneBullet({70001});
  f.SetTransform("Assets/F.prefab", nullptr);
  f.SetDefault();
  // The index is the one value seen to survive here; the config id, health, path and sizes go back
  // to empty.
  EXPECT_EQ(f.m_index, 17);
  EXPECT_EQ(f.m_configId, 0);
  EXPECT_EQ(f.m_totalHP, 0.0f);
  EXPECT_EQ(f.m_assetPath, "");
  EXPECT_TRUE(f.m_oneBullet.empty());
  EXPECT_EQ(f.m_width + f.m_height + f.m_noCheckReal, 0.0f);
}

TEST(WorldRecords, FlightViewBindsItsHitSphere) {
  engine::Engine eng;
  engine::GameObject* view = engine::GameObject::Create("Plane");
  engine::GameObject* effects = engine::GameObject::Create("Effects", view);
  // SetTransform finds the sphere by these names and this place in the tree, so the spelling has
  // to match what it looks for.
  engine::GameObject* sphere = engine::GameObject::Create("ShpereHit", effects);
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  // The right name in the wrong place: it must not be picked up, which shows that the lookup goes
  // through "Effects" and does not search the whole view.
  engine::GameObject::Create("ShpereHit", bare);  // not under "Effects"

  FlightData f;
  f.SetTransform("Assets/Plane.prefab", view->transform());
  EXPECT_EQ(f.m_transform, view->transform());
  EXPECT_EQ(f.m_shpereHit, sphere);
  f.SetShpereHit(false);
  EXPECT_FALSE(sphere->activeSelf());
  f.SetShpereHit(true);
  EXPECT_TRUE(sphere->activeSelf());
  f.SetTransform("Assets/Bare.prefab", bare->transform());  // no sphere: the old one stays
  EXPECT_EQ(f.m_shpereHit, sphere);
  FlightData none;
  none.SetShpereHit(true);  // no sphere: nothing happens
  EXPECT_EQ(none.m_shpereHit, nullptr);
}

TEST(WorldRecords, PoolsHandOutTheFirstReleasedRecordFirst) {
  auto& pool = BulletEntityHelper::Instance();
  while (pool.bullets.size() > 0) pool.GetOneBulet();  // start empty
  // The pool is shared by the whole process and was drained first, so this record is newly made
  // and not one left by another test.
  BulletData* fresh = pool.GetOneBulet();
  ExpectFreshBullet(*fresh);
  BulletData* a = pool.GetOneBulet();
  BulletData* b = pool.GetOneBulet();
  // A mark that must be gone when this record is handed out again.
  a->SetCloseColliderBox(3);
  pool.ReleaseBullet(fresh);
  pool.ReleaseBullet(a);
  pool.ReleaseBullet(b);
  // Records come back in the order of release: fresh, then a, then b. A pool that gave back the
  // latest one first would return b here.
  EXPECT_EQ(pool.GetOneBulet(), fresh);
  BulletData* again = pool.GetOneBulet();
  EXPECT_EQ(again, a);
  ExpectFreshBullet(*again);
  EXPECT_EQ(pool.GetOneBulet(), b);

  auto& flights = FlightEntityHelper::Instance();
  FlightData* f1 = flights.GetOneFlight();
  FlightData* f2 = flights.GetOneFlight();
  f1->SetIndex(5);
  f1->SetTotalHP(9);
  // Released in the opposite order to their creation, so the result shows that the release decides
  // and not the age or address. Older records may lie ahead of these two, so the loop below takes
  // them out until just this pair is left.
  flights.ReleaseFlight(f2);
  flights.ReleaseFlight(f1);
  while (flights.flights.size() > 2) flights.GetOneFlight();
  EXPECT_EQ(flights.GetOneFlight(), f2);
  FlightData* back = flights.GetOneFlight();
  EXPECT_EQ(back, f1);
  EXPECT_EQ(back->m_totalHP, 0.0f);
  // The index outlives the reset in the pool, so a reused flight carries its old one until a new
  // one is set.
  EXPECT_EQ(back->m_index, 5);

  auto& enemies = EnemyEntityHelper::Instance();
  EnemyData* e1 = enemies.GetOneEnemy();
  e1->m_enemyAward = true;
  // Goes to the end of the queue, so once the pool is down to one record it must be this one.
  enemies.ReleaseEnemy(e1);
  while (enemies.enemies.size() > 1) enemies.GetOneEnemy();
  EnemyData* reused = enemies.GetOneEnemy();
  EXPECT_EQ(reused, e1);
  EXPECT_FALSE(reused->m_enemyAward);
}

// Records made past a block's end go on in a new block; each is fresh, aligned and its own, and
// the pool's end destroys them all (their tables' storage included: the sanitizer build checks).
TEST(WorldRecords, PoolsMakeRecordsInBlocksAndDestroyThemWithThePool) {
  RecordPool<BulletData> pool;
  // Three more than one block holds, so a second block has to be opened.
  constexpr size_t kCount = RecordPool<BulletData>::kPerBlock + 3;
  // The callback prepares each record as it is made, here with table storage. That changes
  // capacity but not contents, so the records still count as fresh below.
  pool.Reserve(kCount, [](BulletData& b) { b.m_colliderTable.reserve(4); });
  ASSERT_EQ(pool.size(), kCount);
  std::vector<BulletData*> taken;
  for (size_t i = 0; i < kCount; ++i) taken.push_back(pool.Take());
  // The reserved records are all taken by now, so this call must make a new one, and the 200
  // characters show that the callback ran on it.
  BulletData* more = pool.Take([](BulletData& b) { b.m_assetPath.assign(200, 'x'); });  // a new one
  taken.push_back(more);
  EXPECT_EQ(more->m_assetPath.size(), 200u);
  // Leaves out the last record taken, whose path is filled and which would not pass as fresh.
  for (size_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(taken[i]) % alignof(BulletData), 0u) << i;
    ExpectFreshBullet(*taken[i]);
    // Gives each record storage of its own that the end of the pool has to free, even though
    // nearly all of them are not given back.
    taken[i]->m_attackFlights[static_cast<int>(i)] = 1;
  }
  std::vector<BulletData*> sorted = taken;
  std::sort(sorted.begin(), sorted.end());
  // Once sorted, a record handed out twice would stand next to itself, so finding no equal
  // neighbours means that all pointers differ.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  pool.Give(taken[0]);
  EXPECT_EQ(pool.Take(), taken[0]);
}

}  // namespace
