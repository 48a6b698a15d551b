// The pooled per-enemy record of every enemy flight (trash, elite, boss, support, body part,
// award flight).
#pragma once

#include <vector>

#include "data/config/config_enums.h"
#include "engine/core/math.h"

class EnemyData {
 public:
  EnemyType m_enemyType = EnemyType::Trash;
  bool m_enemyAward = false;  // the dead enemy drops loot
  bool m_lifeChange = false;  // died with follow-up flights to create
  int m_support = 0;          // for a support: the flight id of the enemy that called it
  int m_root = 0;             // for a body part: the flight id of its root; 0 for none
  std::vector<int> m_bodySort;  // for a root: the flight ids of its body parts (pooled)
  bool m_mirrorX = false;
  bool m_mirrorY = false;
  float m_angle = 0;
  // Group key: map id, wave key, batch number, wave index.
  int m_map = 0;
  int m_wave = 0;
  int m_index = 0;
  int m_waveIdx = 0;
  bool m_stop = false;  // stopped to fire
  // Firing record: six parallel lists, one entry per shot entry of the flight config (pooled).
  std::vector<float> m_firstTime;
  std::vector<float> m_firstShot;
  std::vector<float> m_lastShot;
  std::vector<int> m_potLogicIdx;
  std::vector<float> m_potMove;
  std::vector<float> m_potRot;
  int validCount = 0;
  float m_rateTime = 0;     // seconds since the last contact damage
  float m_requireTime = 0;  // contact damage interval; 0 or less: none
  int m_loopIdx = 0;
  int m_loopCount = 0;
  int m_flyIdx = 0;
  int m_loopChild = 0;
  bool m_rePos = false;
  int m_idx = 0;
  float m_beforeStop = 0;
  float m_beforeStopReal = 0;
  int m_shotCount = 0;
  float m_shotIdle = 0;
  float m_afterStop = 0;
  float m_afterStopReal = 0;
  float m_minX = 0;
  float m_maxX = 0;
  float m_minY = 0;
  float m_maxY = 0;
  engine::Vector3 m_swingPos;
  int m_swing = 0;
  int m_swingTag = 0;
  float m_now = 0;    // seconds elapsed of the removal delay
  float m_delay = 0;  // removal delay after death
  engine::Vector3 m_velocity;
  engine::Vector3 m_accele;

  void SetMirror(bool x, bool y, float angle);
  void SetEnemyGroup(int map, int wave, int index, int waveIdx, bool stop);
  // The six firing-record lists; `count` goes to validCount.
  void SetShotRecord(std::vector<float> firstTime, std::vector<float> firstShot, std::vector<float> lastShot,
                     std::vector<int> potLogicIdx, std::vector<float> potMove, std::vector<float> potRot, int count);
  void SetHitCollider(float rate, float require);
  // The path-loop state.
  void SetFlyLogic(int loopIdx, int loopCount, int flyIdx, int loopChild, bool rePos);
  // The step state.
  void SetFlyLogic(int idx, float beforeStop, float beforeStopReal, int shotCount, float shotIdle, float afterStop,
                   float afterStopReal);
  // Same map, wave, batch and wave index (mirror, angle and stop state are ignored).
  bool CompareGroup(const EnemyData& other) const;
  // No band of destinations chosen yet (all four bounds 0).
  bool NoAutoBound() const;
  void SetAutoBound(float minX, float maxX, float minY, float maxY);
  void SetAutoFly(engine::Vector3 pos, bool reset);
  void SetSwing(int swing) { m_swing = swing; }
  // Starts the removal delay.
  void SetDelayTime(float delay);
  void SetVelocity(engine::Vector3 v) { m_velocity = v; }
  void SetAccele(engine::Vector3 a) { m_accele = a; }

  // Every field back to 0, false, none or the zero vector (m_enemyType Trash, the lists
  // dropped), except m_lifeChange and validCount, which keep their values.
  void SetDefault();
};
