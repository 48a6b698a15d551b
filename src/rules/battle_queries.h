// What the shared rules read of the battle: the stat formulas and skill sums of the player's
// flight and the battle controller's content switch. The battle layers install the real
// queries at start-up (Manager_UIHelper::Instance().queries); until then the defaults answer.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "data/config/config_enums.h"

class GameEntity;
class Weapon;
struct DriverConfig;

// What the hall rules read of a rolled run weapon.
struct RunWeaponFacts {
  std::int32_t weaponId = 0;
  WeaponQuality quality = WeaponQuality::White;
  // The attribute type of each main attribute, in the weapon's order.
  std::vector<AttributeType> mainAttributeTypes;
};

struct BattleQueries {
  // Manager_SkillEffect.GetSkillData(kind, target, attribute, role, firing slot, weapon id):
  // the (flat, ratio) sums. Default: (0, 0).
  std::function<std::pair<float, float>(SkillEffectType, GameEntity*, AttributeType, ObjType, int, int)> skillData;
  // ManagerFlights.GetLevelAward(pilot, award, level). Default: 0.
  std::function<float(const DriverConfig*, AwardType, int)> levelAward;
  // ManagerFlights.GetFlightHP / GetFlightShield: the flight's maximum HP and shield by the stat
  // formulas. Default: the totals of its FlightData.
  std::function<float(GameEntity*)> flightHP;
  std::function<float(GameEntity*)> flightShield;
  // ManagerFlights.GetFlightAttack and the three element attacks (flight, firing slot 1-4,
  // weapon id). Default: 0.
  std::function<float(GameEntity*, int, int)> flightAttack;
  std::function<float(GameEntity*, int, int)> flightFireElement;
  std::function<float(GameEntity*, int, int)> flightIceElement;
  std::function<float(GameEntity*, int, int)> flightThunderElement;
  // GameManager.OpenCaDanPoint. Default: off.
  std::function<bool()> openCaDanPoint;

  // The fields of a rolled weapon (a null weapon is never asked). Default: logged, weapon id 0.
  std::function<RunWeaponFacts(const Weapon*)> weaponFacts;
  // The war-supply offer of `key` goes back to the weapon pool when ManagerProps.supplys holds
  // it (ManagerProps.ReleaseWeapon). Default: logged, nothing.
  std::function<void(std::int32_t key)> releaseWarSupplyOffer;
  // ManagerProps.RandomForWarSupply(count, true), answering the keys of ManagerProps.supplys
  // in its order. Default: none (the rules log and keep the current offers).
  std::function<std::vector<std::int32_t>(std::int32_t count)> randomForWarSupply;
};
