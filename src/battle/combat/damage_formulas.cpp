/*
 * Works out the numbers of a hit from plain values: dodge chance, physical and element damage, and
 * what a shield absorbs. Physical and Elements share the reduction and bullet scaling steps, and
 * their results are what the shield step then takes. Random rolls make results differ between
 * calls. The last three functions keep the bullet's own tables, which limit how often it can hurt
 * the same flight.
 */
#include "battle/combat/damage_formulas.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/world/bullet_data.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"

namespace DamageFormulas {

namespace {
constexpr float kDefenceBase = 0.999307f;
}

// The chance to hit is scoreHit / (scoreHit + dodge), so 90 against 10 hits nine times in ten. A
// sum of 0 or less counts as a hit and avoids dividing by zero.
bool Dodged(float scoreHit, float dodge) {
  if (scoreHit + dodge <= 0) return false;
  const double p = std::max(0.0, static_cast<double>(scoreHit) / static_cast<double>(scoreHit + dodge));
  return !RuntimeUtilities::Random::Probability(p);
}

float PenetrationFactor(float physical) {
  const float p = std::min(physical / 100.0f, 1.0f);
  if (p < 0.6f) return 2 * p * p + 1;
  return 1.5f * p - 1.25f * p * p - 0.25f;
}

// With a factor of 1, a defence of 1000 about halves the damage and -1000 about doubles it.
float DefenceFactor(float defence, float a) {
  return std::pow(kDefenceBase, defence >= 0 ? defence * a : defence * (2 - a));
}

// An injureFree of 100 or more brings the damage to 0, never below.
float ReduceAndIncrease(float damage, float injureFree, float injureAdd) {
  return std::max(0.0f, 1 - injureFree / 100) * damage * (1 + injureAdd / 100);
}

// A cut of 0.5 gives 1, 0.5 and 0.25 for the first three hits, then stays at the floor of 0.2.
float RepeatHitFactor(float multipleCutDamage, int cutDamageCount) {
  if (!(multipleCutDamage > 0) || cutDamageCount < 1) return 1;
  return std::max(std::pow(multipleCutDamage, static_cast<float>(cutDamageCount)), 0.2f);
}

int DamageDivisor(int maxDamageTime, std::int64_t configId) {
  if (maxDamageTime >= 1) return maxDamageTime;
  // Logged once per bullet config: the hits of a volley would repeat it every frame.
  static std::set<std::int64_t> logged;
  if (logged.insert(configId).second) {
    engine::LogError("Bullet ", configId, ": maxDamageTime ", maxDamageTime, " counts as 1");
  }
  return 1;
}

// Ratio and repeat-hit cut, shared by physical and element damage.
static float BulletScale(float damage, const BulletFactors& bullet) {
  if (bullet.damageRatio != 0) damage *= bullet.damageRatio;
  return damage * RepeatHitFactor(bullet.multipleCutDamage, bullet.cutDamageCount);
}

float Physical(const HitStats& stats, const BulletFactors& bullet, std::int64_t configId, bool& critical) {
  critical = false;
  if (bullet.baseDamage <= 0) return 0;
  float damage = bullet.baseDamage * DefenceFactor(stats.defence, PenetrationFactor(stats.physical));
  if (!bullet.myselfBullet) damage /= static_cast<float>(DamageDivisor(bullet.maxDamageTime, configId));
  critical = RuntimeUtilities::Random::Probability(stats.critical / 100.0);
  if (critical) damage *= stats.violence / 100 + stats.bigDamagePlus;
  damage = ReduceAndIncrease(damage, stats.injureFree, stats.injureAdd);
  damage = BulletScale(damage, bullet);
  damage *= RuntimeUtilities::Random::GetRandom(0.9f, 1.1f);
  // A bullet with base damage does at least 1, whatever the defence.
  return std::max(damage, 1.0f);
}

// Elements ignore defence, base damage and critical hits, and have no minimum of 1.
std::array<float, 3> Elements(const HitStats& stats, const BulletFactors& bullet) {
  std::array<float, 3> out{};
  for (size_t k = 0; k < 3; ++k) {
    float e = stats.element[k] * (1 + stats.elementAdd[k] / 100) * std::max(0.0f, 1 - stats.elementFree[k] / 100) *
              RuntimeUtilities::Random::GetRandom(0.95f, 1.05f);
    if (e > 0) e = BulletScale(ReduceAndIncrease(e, stats.injureFree, stats.injureAdd), bullet);
    out[k] = e;
  }
  return out;
}

// The break comes off first, then physical, then each element in order. Shield 100, break 30,
// physical 50 and fire 40: 70 remain, then 20, and 20 fire gets through with 100 shown.
ShieldResult Shield(float shield, float breakAmount, float physical, std::array<float, 3>* elements, bool avoidBreak) {
  ShieldResult r;
  shield = std::max(0.0f, shield - breakAmount);
  r.shown = breakAmount;
  auto absorb = [&](float& damage) {
    if (shield >= damage) {
      shield -= damage;
      r.shown += damage;
      damage = 0;
    } else {
      r.shown += shield;
      damage -= shield;
      shield = 0;
    }
  };
  absorb(physical);
  if (elements) {
    for (float& e : *elements) absorb(e);
  }
  r.shield = shield;
  r.physical = physical;
  if (avoidBreak) {
    r.physical = 0;
    if (elements) elements->fill(0);
  }
  return r;
}

// Two passed bosses multiply the break by 1.3.
float ShieldBreak(float shieldBreak, float cutShield, int passedBosses) {
  return (shieldBreak + cutShield) * (1 + 0.15f * static_cast<float>(passedBosses));
}

bool HandleCollideMaxDamageTime(BulletData& bullet, int target) {
  auto it = bullet.m_attackFlights.find(target);
  if (it != bullet.m_attackFlights.end()) {
    if (it->second >= bullet.m_maxAttack) return true;
    ++it->second;
    return false;
  }
  // The first hit on a target opens its window; later hits only raise the count.
  bullet.m_attackFlights[target] = 1;
  bullet.StartAttackTime(target);
  return false;
}

void HandleCollideMaxDamageTime(BulletData& bullet, float dt) {
  for (auto it = bullet.m_attackTimes.begin(); it != bullet.m_attackTimes.end();) {
    it->second += dt;
    // After more than one second both entries go, so the target can be hit afresh.
    if (it->second > 1) {
      bullet.m_attackFlights.erase(it->first);
      it = bullet.m_attackTimes.erase(it);
    } else {
      ++it;
    }
  }
}

// An entry blocks until its age reaches collideRate; erase returns the next iterator, which keeps
// the walk valid.
void HandleCollideTime(BulletData& bullet, float dt, float collideRate) {
  for (auto it = bullet.m_colliderTable.begin(); it != bullet.m_colliderTable.end();) {
    it->second += dt;
    it = it->second >= collideRate ? bullet.m_colliderTable.erase(it) : std::next(it);
  }
}

}  // namespace DamageFormulas
