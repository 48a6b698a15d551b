// What the shared rules read of the battle: the stat formulas and skill sums of the player's
// flight and the battle controller's content switch. The battle layers install the real
// queries at start-up (Manager_UIHelper::Instance().queries); until then the defaults answer.
#pragma once

#include <functional>
#include <utility>

#include "data/config/config_enums.h"

class GameEntity;
struct DriverConfig;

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
};
