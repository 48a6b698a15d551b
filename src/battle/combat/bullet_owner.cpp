/*
 * Answers the bullet code's questions about flights and skills by asking the ManagerFlights and
 * Manager_SkillEffect singletons. It keeps nothing between calls, so an answer reflects the
 * managers at that moment. Attack first picks a weapon id, and OrbitSpeed finds the owner through
 * Find and scales a base speed by its bonuses.
 */
#include "battle/combat/bullet_owner.h"

#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/weapon.h"
#include "battle/world/bullet_data.h"
#include "data/config/bullet_config.h"

namespace BulletOwner {

GameEntity* Find(int flightId) { return ManagerFlights::Instance().GetFlight(flightId); }

float FacingZ(GameEntity* owner, engine::Transform* target) {
  // A null result of Find may be passed straight in: a missing owner counts as facing 0.
  if (!owner) return 0;
  return ManagerFlights::Instance().GetFlightAngle(owner, target).z;
}

engine::Transform* RandomEnemyFirstBoss() { return ManagerFlights::Instance().RandomOneEnemyFirstBoss(); }

void Summon(int owner, const std::vector<FlightShow>& shows) {
  ManagerFlights::Instance().CreateSupport(owner, &shows, false);
}

engine::Vector3 ShotPos(GameEntity* flight, const FlightShot& shot, int from, int potIdx, bool isLeft, float potMove) {
  return ManagerFlights::Instance().GetFlightShotPos(flight, shot, from, potIdx, isLeft, potMove);
}

engine::Vector3 ShotAngle(GameEntity* flight, const FlightShot& shot, bool isAuto, int potIdx, float potRot) {
  return ManagerFlights::Instance().GetFlightShotAngle(flight, shot, isAuto, potIdx, potRot);
}

float Attack(GameEntity* flight, int from) {
  int weaponId = 0;
  // `flight` must not be null here. Only the player's own flight gets a weapon id; other flights,
  // an unlisted `from` and an empty weapon slot pass 0.
  if (flight->isIsMyself()) {
    const Weapon* weapon = nullptr;
    switch (from) {
      case 1: weapon = PlayerEquipment::MainWeapon(); break;
      case 2: weapon = PlayerEquipment::SecondWeapon(); break;
      case 3: weapon = PlayerEquipment::Wingman(); break;
      case 4: weapon = PlayerEquipment::SecWingman(); break;
      default: break;
    }
    weaponId = weapon ? weapon->weaponId : 0;
  }
  return ManagerFlights::Instance().GetFlightAttack(flight, from, weaponId);
}

float ShotCount(GameEntity* flight, const FlightShot& shot, int from) {
  return ManagerFlights::Instance().GetFlightShotCount(flight, shot, from);
}

engine::Vector3 BulletAngle(BulletData& bullet) { return ManagerFlights::Instance().GetBulletAngle(&bullet); }

float ExtraLines(GameEntity* emitter) {
  float flat = 0, ratio = 0;
  Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::AddBulletShotVertical, emitter, flat, ratio,
                                               AttributeType::InvalidType, ObjType::Player);
  return flat;
}

float OrbitSpeed(const BulletConfig& config, const BulletData& bullet) {
  // Keeps the division below from dividing by zero.
  if (config.rotateTime == 0) return 0;
  // One full turn in degrees over its time: a rotateTime of 4 or -4 gives 90, as fabs drops the
  // sign.
  const float base = 2.0f * engine::kPi / std::fabs(config.rotateTime) * 57.29578f;
  GameEntity* owner = Find(bullet.m_ownerId);
  if (!owner) return base;
  const int from = bullet.m_fromTag;
  const AttributeType attribute = from == 2   ? AttributeType::SpeedUpSecond
                                  : from == 3 ? AttributeType::SpeedUpWingman
                                              : AttributeType::SpeedUpMain;
  float f1 = 0, r1 = 0, f2 = 0, r2 = 0;
  Manager_SkillEffect& skills = Manager_SkillEffect::Instance();
  skills.GetSkillData(SkillEffectType::Attributes, owner, f1, r1, attribute);
  skills.GetSkillData(SkillEffectType::ConvertAttributes, owner, f2, r2, attribute);
  // Tags 2 and 3 read the attribute for any owner, other tags only for the player's flight; the
  // rest get the skill ratios alone.
  const bool withAttribute = from == 2 || from == 3 || owner->isIsMyself();
  const float a = withAttribute ? ManagerFlights::Instance().GetFlightAttribute(owner, attribute, from == 4) : 0.0f;
  // Bonuses are added before they multiply: base 90 with a 0.2, r1 0.1 and r2 0 gives 90 x 1.3 =
  // 117.
  return base * (a + 1 + r1 + r2);
}

}  // namespace BulletOwner
