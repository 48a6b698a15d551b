/*
 * Stores an enemy's values in groups that belong together and resets the record for its next use
 * from the pool. The setters do no timing or movement and check no ranges: they keep what the
 * caller worked out.
 */
#include "battle/world/enemy_data.h"

void EnemyData::SetMirror(bool x, bool y, float angle) {
  m_mirrorX = x;
  m_mirrorY = y;
  m_angle = angle;
}

void EnemyData::SetEnemyGroup(int map, int wave, int index, int waveIdx, bool stop) {
  m_map = map;
  m_wave = wave;
  m_index = index;
  m_waveIdx = waveIdx;
  m_stop = stop;
}

// The lists come by value and are moved in, so temporaries cost no element copy. The count is
// stored as given, not taken from the list sizes.
void EnemyData::SetShotRecord(std::vector<float> firstTime, std::vector<float> firstShot, std::vector<float> lastShot,
                              std::vector<int> potLogicIdx, std::vector<float> potMove, std::vector<float> potRot,
                              int count) {
  m_firstTime = std::move(firstTime);
  m_firstShot = std::move(firstShot);
  m_lastShot = std::move(lastShot);
  m_potLogicIdx = std::move(potLogicIdx);
  m_potMove = std::move(potMove);
  m_potRot = std::move(potRot);
  validCount = count;
}

void EnemyData::SetHitCollider(float rate, float require) {
  m_rateTime = rate;
  m_requireTime = require;
}

void EnemyData::SetFlyLogic(int loopIdx, int loopCount, int flyIdx, int loopChild, bool rePos) {
  m_loopIdx = loopIdx;
  m_loopCount = loopCount;
  m_flyIdx = flyIdx;
  m_loopChild = loopChild;
  m_rePos = rePos;
}

void EnemyData::SetFlyLogic(int idx, float beforeStop, float beforeStopReal, int shotCount, float shotIdle,
                            float afterStop, float afterStopReal) {
  m_idx = idx;
  m_beforeStop = beforeStop;
  m_beforeStopReal = beforeStopReal;
  m_shotCount = shotCount;
  m_shotIdle = shotIdle;
  m_afterStop = afterStop;
  m_afterStopReal = afterStopReal;
}

bool EnemyData::CompareGroup(const EnemyData& other) const {
  return m_map == other.m_map && m_wave == other.m_wave && m_index == other.m_index && m_waveIdx == other.m_waveIdx;
}

// Zero in all four stands for unset, so bounds of 0, 0, 0 and 5 already count as chosen.
bool EnemyData::NoAutoBound() const { return m_minX == 0 && m_maxX == 0 && m_minY == 0 && m_maxY == 0; }

void EnemyData::SetAutoBound(float minX, float maxX, float minY, float maxY) {
  m_minX = minX;
  m_maxX = maxX;
  m_minY = minY;
  m_maxY = maxY;
}

// Without reset only the position changes, and a swing under way keeps its progress.
void EnemyData::SetAutoFly(engine::Vector3 pos, bool reset) {
  m_swingPos = pos;
  if (reset) {
    m_swing = 0;
    m_swingTag = 0;
  }
}

// Elapsed time restarts at 0, so a repeated call waits the full new delay.
void EnemyData::SetDelayTime(float delay) {
  m_now = 0;
  m_delay = delay;
}

// Assigning a fresh record overwrites every field, so the two survivors are saved first. A new
// field is reset by its initialiser unless it is saved here too.
void EnemyData::SetDefault() {
  const bool lifeChange = m_lifeChange;
  const int count = validCount;
  *this = EnemyData();
  m_lifeChange = lifeChange;
  validCount = count;
}
