// Config records of bullets and of the guns that fire them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/config/config_enums.h"
#include "data/config/config_record.h"
#include "framework/assets/model_slot.h"

struct BulletConfig;
struct FlightShow;

// One muzzle movement step of a gun.
struct ShotPot {
  float speedX = 0, speedY = 0, acceX = 0, acceY = 0;
  float moveTime = 0;
  float angle = 0;
  float rotTime = 0;
};

// One gun of a flight path segment, a weapon or a skill's trigger bullet.
struct FlightShot {
  float shotTime = 0;
  float RandomShotTime = 0;
  float shotRate = 0;  // shots per second
  const BulletConfig* bulletDB = nullptr;
  float shotAngle = 0;
  bool potLoop = false;
  std::vector<ShotPot> potLogics;
  std::string animKey;
};

// One timed state change of a bullet: creates `stateConfig` after `t0`.
struct BulletStateData {
  float t0 = 0;
  float offsetX = 0, offsetY = 0;
  bool stateChange = false;
  float stateAngle = 0, stateAngleOffset = 0;
  std::int32_t randomAngleOffset = 0;
  float damageRatio = 0;
  const BulletConfig* stateConfig = nullptr;
};

// An effect at a hit or at the end of a bullet.
struct EffectConfig {
  bool useBulletCollide = false;
  float effectRegionX = 0, effectRegionY = 0;
  float effectExitTime = 0;
  float effectDmage = 0;
  std::string effectPath;
  AssetRef effect;
  // The pool of effectPath, resolved by the first effect made (not read from the record).
  mutable ModelSlot model;
};

// An alternative model of a bullet.
struct ChangeModel {
  std::string objPath;
  AssetRef obj;
};

// A shot fired by a skill effect.
struct TriggerBulletData {
  FlightShot shotLogic;
  float damageRatio = 0;
  bool replaceMainWeaponBullet = false;
  bool replaceSecondWeaponBullet = false;
  bool replaceWingmanBullet = false;
};

// A group of flights that appear (waves, supports, bullet children).
struct FlightShow {
  std::int32_t showCount = 1;
  float showTime = 0;
  float showOffset = 0;
  std::int32_t uniqueId = 0;
  std::int32_t flightCount = 1;
  float flightOffset = 0;
  std::vector<engine::Vector2> flightPos{engine::Vector2{0, 0}};
  bool mirrorX = false, mirrorY = false;
  float angleOffset = 0;
};

// The behaviour of one bullet ("Bullet_" + id), registered by its 64-bit id.
struct BulletConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "BulletConfig";
  std::int64_t uniqueId = 0;
  BulletKind bulletKind = BulletKind::None;
  float width = 0, height = 0;
  float maxLife = 0;
  bool keepShotPos = false;
  bool keepOwnerPos = false;
  bool aroundPoint = false;
  bool isOneBullet = false;
  bool notAddLine = false;
  bool canNotStronger = false;
  std::vector<BulletStateData> stateCfgs;
  float sommonTime = 0;
  std::vector<FlightShow> children;
  float bulletSpeedX = 0, bulletSpeedY = 0;
  float addSpeedX = 0, addSpeedY = 0;
  float limitX = 0, limitY = 0;
  float worldSpeedX = 0, worldSpeedY = 0, addWorldSpeedX = 0, addWorldSpeedY = 0;
  float worldXLimit = 0, worldYLimit = 0;
  float scaleTime = 0;
  bool scaleLoop = false;
  float scaleRatioWidth = 0, scaleRatioHight = 0;
  float expectedtargetquantity = 1;
  bool dontHitDestroy = false;
  bool dontHitBound = false;
  bool dontDestroyOnTime = false;
  bool hitDamage = true;
  bool isAttackMultiple = false;
  float multipleCutDamage = 1;
  bool collideBullet = false;
  bool dontBulletDestroy = false;
  std::int32_t hitCountLimit = 0;
  float perHitPrice = 1;
  float collideRate = 0;
  std::int32_t maxDamageTime = 1;
  float collideCutSpeedRatio = 0;
  float colliderStayTime = 0;
  std::optional<EffectConfig> collideEffectObj;
  bool dontStateBySword = false;
  float aroundRadius = 0;
  float rotateTime = 0;
  bool aroundSelf = false;
  bool beginRot = true;
  bool isSpecialShape = false;
  bool isControllChild = false;
  bool isLaser = false;
  bool autoFindTarget = false;
  float curveStrength = 0.3f;
  std::int32_t refractionNum = 0;
  bool randInit = false;
  float randMinY = 0, randMaxY = 0;
  bool canReturn = false;
  bool isReturnSelf = false;
  bool collideReturn = false;
  float returnAddSpeedX = 0, returnAddSpeedY = 0;
  float beforeReturnTime = 0;
  bool isCurve = false;
  bool followTarget = false;
  bool sameTarget = false;
  bool isKeepLook = false;
  bool curveChangeTarget = false;
  float stayTime = 0;
  float followTime = 0;
  float lerpVolume = 0;
  float angleSpeed = 90;
  bool notSymmetric = false;
  bool lockRot = false;
  float lockAngle = 0;
  bool circleType = false;
  float angle = 0;
  float randowSlopeAngle = 0;
  std::int32_t bulletVerticalNum = 0;
  float bulletVerticalTimeDelta = 0, verticalOffset = 0, bulletVerticalSpeedDelta = 0;
  std::int32_t bulletHorizonNum = 1;
  float bulletHorizonTimeDelta = 0, horOffset = 0, bulletHorizonSpeedDelta = 0;
  float LevelbulletVerticalNum = 0, LevelbulletVerticalNumLimit = 0;
  float LevelbulletHorizonNum = 0, LevelbulletHorizonNumLimit = 0;
  float Levelangle = 0, LevelangleLimit = 0;
  float StartLevel = 2;
  float oneShotTime = 0;
  std::optional<EffectConfig> destroyEffect;
  std::string objPath;
  AssetRef obj;
  std::vector<ChangeModel> changes;
};
