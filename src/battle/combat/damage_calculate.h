// The damage calculation: a bullet hitting a flight, an enemy body touching the player, and the
// death check after every loss with the bookkeeping a death causes.
#pragma once

#include <array>
#include <cstdint>

#include "battle/combat/damage_formulas.h"
#include "battle/world/contexts.h"
#include "framework/core/singleton.h"

class BulletData;
class EnemyData;
class FlightData;

class Manager_DataCalculate : public Singleton<Manager_DataCalculate> {
 public:
  void OnSingletonInit() override;

  // Set when a bullet kills the player; cleared when the death is recorded.
  bool isSetting = false;

  // One bullet hit of `bullet` (record `bulletData`) on flight `target` (record `targetData`).
  void CalculateDamage(GameEntity* bullet, GameEntity* target, BulletData& bulletData, FlightData& targetData);
  // Body contact of enemy `flight` with `target`.
  void CalculateHitDamage(GameEntity* flight, GameEntity* target, FlightData& targetData);
  // The death check after a loss; `bulletID` is the killing bullet's config id or -1.
  void CheckFlightHealth(GameEntity* flight, FlightData& flightData, EnemyData* enemyData, std::int64_t bulletID);

  // Counts one damaging hit on the target; true when the bullet had reached its limit.
  bool HandleCollideMaxDamageTime(BulletData& bulletData, FlightData& targetData);
  // Per-frame ageing of the bullet's hit windows and re-hit delays (scaled frame time).
  void HandleCollideMaxDamageTime(BulletData& bulletData);
  void HandleCollideTime(BulletData& bulletData);

  // True when the hit misses.
  bool CheckScoreHitAndDodage(GameEntity* owner, GameEntity* target);
  // The stats a hit of `bulletData` from `owner` on `target` reads.
  DamageFormulas::HitStats Stats(GameEntity* owner, GameEntity* target, const BulletData& bulletData);
  // The piece equipped in a firing slot of the player (1 main, 2 second, 3 wingman, 4 second
  // wingman); 0 when empty or for other slots.
  int WeaponIdOfSlot(GameEntity* player, int fromTag);
  // Takes the break and absorbs the damage; shows the shield number; the physical damage left.
  float CalculateShield(GameEntity* owner, GameEntity* target, float damage, std::array<float, 3>* elements,
                        engine::Vector3 jumpPos, FlightData& targetData, bool criti);
  // Takes the damage from HP and shows the numbers.
  void CalCurrentHP(GameEntity* target, float damage, const std::array<float, 3>* elements, engine::Vector3 initPos,
                    FlightData& targetData, const std::array<bool, 4>* critis);
  // Records the player's death for the killer's config id.
  void CheckKillRecordAndAddOnRecord(int id);
  void AddOneKillRecord(int key);

 private:
  friend class Singleton<Manager_DataCalculate>;
  Manager_DataCalculate() = default;

  void CountSpecialKill(int achievement, int configId);
  void LoseScoreLayers();

  Contexts* _contexts = nullptr;
};
