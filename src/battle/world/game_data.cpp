/*
 * Keeps the battle run's counters: it scores points, hands out ids and resets the run's fields.
 * AddScore moves the total from a 32-bit field to a 64-bit one once it passes kBigScoreLimit, then
 * reports the added points through one process-wide notifier. ResetForRun calls ResetNoLimitBuff
 * last, and that method can also be called alone.
 */
#include "battle/world/game_data.h"

#include "engine/core/log.h"

namespace {

// A function-local static is built on first use, so a notifier can be installed even during static
// initialization.
GameData::ScoreNotifier& Notifier() {
  static GameData::ScoreNotifier notifier;
  return notifier;
}

// 32-bit products and sums wrap like the record's integer arithmetic.
int Wrap32(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

}  // namespace

void GameData::SetScoreNotifier(ScoreNotifier notifier) { Notifier() = std::move(notifier); }

void GameData::AddScore(int count, bool fromPassBullet) {
  const int add = Wrap32(static_cast<std::int64_t>(count) * scoreRate);
  bool addedToScore = false;
  if (playerInRoundBigScore != 0) {
    playerInRoundBigScore += add;
  } else {
    playerInRoundScore = Wrap32(static_cast<std::int64_t>(playerInRoundScore) + add);
    addedToScore = true;
  }
  // With playerInRoundScore at 99999995, count 5 and scoreRate 2, the sum is 100000005, which is
  // copied to the 64-bit score. Later calls grow only that one, and addedToScore stops the frozen
  // 32-bit value from overwriting it.
  if (playerInRoundScore > kBigScoreLimit && (addedToScore || playerInRoundBigScore == 0))
    playerInRoundBigScore = playerInRoundScore;
  // Calling an empty std::function throws, hence the test.
  if (Notifier()) Notifier()(add, fromPassBullet);
}

int GameData::TakeFlightId(int playerIndex) {
  const int id = record_f >= kIdWrap ? playerIndex + 1 : record_f;
  record_f = id + 1;
  return id;
}

int GameData::TakeBulletId() {
  const int id = record_b >= kIdWrap ? 0 : record_b;
  record_b = id + 1;
  return id;
}

void GameData::ResetNoLimitBuff() {
  investCount = 0;
  takeEffectDelay = 0;
  autoChooseDelay = 0;
  healthBuff = 0;
  shieldBuff = 0;
  injuryAddBuff = 0;
  currTotalHealth = 0;
  currTotalShield = 0;
  currInjuryAdd = 0;
  checkSpurtWave = 5;
  checkSpurtTimer = 0;
}

void GameData::ResetForRun() {
  if (battleRecord.empty()) {
    engine::LogError("GameData: the battle record is empty at the run reset; map id stays ", mapId);
  } else {
    mapId = battleRecord[0];
  }
  waveCount = 0;
  passedBoss = 0;
  lastBoss = 0;
  shopMinimumTimes = 5;
  battles.clear();
  battlesDestroy.clear();
  meetBoss.clear();
  isAward = false;
  awardRate = 0;
  playerInRoundTime = 0;
  totalRoundTime = 0;
  playerInRoundScore = 0;
  playerInRoundKill = 0;
  playerInRoundDamege = 0;
  playerInRoundBigScore = 0;
  isFirstReviveThisRound = true;
  MonsterKilledId = 0;
  watchGoldRewardCount = 0;
  scoreRate = 1;
  eggPoint = 0;
  ResetNoLimitBuff();
}
