// The arithmetic of the damage chain over plain numbers: the hit test, the defence curve,
// critical hits, reduction and increase, elements, the repeat-hit cut, the shield and the hit
// windows. Manager_DataCalculate gathers the stats and calls these in the chain's order; the
// random draws happen here, in that order.
#pragma once

#include <array>
#include <cstdint>

class BulletData;

namespace DamageFormulas {

// The shooter's and the target's stats that a bullet hit reads.
struct HitStats {
  float scoreHit = 0;        // shooter's hit rating
  float dodge = 0;           // target's dodge
  float physical = 0;        // shooter's physical penetration (percent)
  float defence = 0;         // target's defence
  float critical = 0;        // shooter's critical chance (percent)
  float violence = 0;        // shooter's critical damage (percent)
  float bigDamagePlus = 0;   // ratio sum of the shooter's BigDamagePlus skills
  float injureFree = 0;      // target's reduction (percent)
  float injureAdd = 0;       // shooter's increase (percent)
  std::array<float, 3> element{};      // shooter's fire, ice, thunder damage for the slot
  std::array<float, 3> elementAdd{};   // shooter's element bonuses (percent)
  std::array<float, 3> elementFree{};  // target's element resistances (percent)
};

// The bullet's own factors.
struct BulletFactors {
  float baseDamage = 0;
  float damageRatio = 0;       // 0: no ratio
  bool myselfBullet = false;
  int maxDamageTime = 1;       // enemy bullets divide by it; 0 or less counts as 1
  float multipleCutDamage = 0; // 0 or less: no cut
  int cutDamageCount = 0;
};

// True when the hit misses: with s + d > 0 it lands with probability max(0, s / (s + d)).
bool Dodged(float scoreHit, float dodge);
// The exponent factor of the defence curve for penetration `physical` (percent).
float PenetrationFactor(float physical);
// 0.999307^(D a) for D >= 0, 0.999307^(D (2 - a)) below.
float DefenceFactor(float defence, float penetrationFactor);
// max(0, 1 - reduction / 100) x damage x (1 + increase / 100).
float ReduceAndIncrease(float damage, float injureFree, float injureAdd);
// max(cut^count, 0.2) once count >= 1 with cut > 0; else 1.
float RepeatHitFactor(float multipleCutDamage, int cutDamageCount);
// The divisor of an enemy bullet: maxDamageTime, or 1 when it is 0 or less (logged).
int DamageDivisor(int maxDamageTime, std::int64_t configId);

// Physical damage with its critical flag: defence curve, the enemy divisor, critical (one
// probability draw), reduction and increase, ratio, repeat-hit cut, a draw in [0.9, 1.1], at
// least 1. A base of 0 or less deals 0 and draws nothing.
float Physical(const HitStats& stats, const BulletFactors& bullet, std::int64_t configId, bool& critical);
// Fire, ice, thunder: each with its bonus, resistance and a draw in [0.95, 1.05]; a positive
// value then passes reduction and increase, ratio and repeat-hit cut.
std::array<float, 3> Elements(const HitStats& stats, const BulletFactors& bullet);

// What a shield does to one hit.
struct ShieldResult {
  float physical = 0;  // physical damage left for HP
  float shield = 0;    // shield left
  float shown = 0;     // the shield number: the full break plus everything absorbed
};
// The break comes off first (shown in full), then the shield absorbs physical, fire, ice and
// thunder in that order; `elements` (may be null) get their remainders. `avoidBreak` lets
// nothing through.
ShieldResult Shield(float shield, float breakAmount, float physical, std::array<float, 3>* elements, bool avoidBreak);
// (shieldBreak + CutShield sums) x (1 + 0.15 passed bosses).
float ShieldBreak(float shieldBreak, float cutShield, int passedBosses);

// Counts one damaging hit of the bullet on `target`; true when the bullet had already reached
// its limit m_maxAttack.
bool HandleCollideMaxDamageTime(BulletData& bullet, int target);
// Per frame: ages the windows by `dt`; a target leaves both tables once its window passes 1 s.
void HandleCollideMaxDamageTime(BulletData& bullet, float dt);
// Per frame: ages the re-hit delays by `dt`; an entry leaves once it reaches `collideRate`.
void HandleCollideTime(BulletData& bullet, float dt, float collideRate);

}  // namespace DamageFormulas
