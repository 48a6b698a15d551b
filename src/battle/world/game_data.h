// The run-state record of the battle: one per process, reached through GameEntityHelper.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/world/world_types.h"
#include "data/config/config_enums.h"
#include "engine/core/math.h"
#include "engine/core/object_room.h"

// A table of the run state that gains and loses keys all battle long (every wave, every flight
// met first): its nodes come from the object room, so a key added again after others went takes
// no heap block.
template <typename K, typename V, typename Less = std::less<K>>
using RunTable = std::map<K, V, Less, engine::object_room::Allocator<std::pair<const K, V>>>;
using RunCounts = RunTable<int, int>;

class GameData {
 public:
  using LocalDateTime = std::chrono::system_clock::time_point;

  // Receives every AddScore: the points added and whether they came from a graze. The UI
  // message layer installs it (graze points and score updates for the HUD).
  using ScoreNotifier = std::function<void(int add, bool fromPassBullet)>;
  static void SetScoreNotifier(ScoreNotifier notifier);

  GameModeType mode = GameModeType::GameAll;
  GameStateType state = GameStateType::GameEnd;
  bool hasExtraAward = false;
  float leftBound = -6;
  float rightBound = 6;
  float upBound = 0;
  float bottomBound = 0;
  int record_f = 0;  // next flight id
  int record_b = 0;  // next bullet id
  std::vector<int> battleRecord;  // map ids of the run in play order
  int mapId = 0;
  int waveCount = 0;
  int passedBoss = 0;
  int lastBoss = 0;
  int eliteWave = 0;
  int eliteExtra = 0;
  std::map<int, int> trashDropWaves;
  SupportType support = SupportType::None;
  int shopMinimumTimes = 0;
  RunCounts battles;
  RunCounts elites;
  RunCounts battlesDestroy;
  RunCounts elitesDestroy;
  int batchCount = 0;
  // "{map}_{wave}_{batch}_{group}" -> flight ids of that group (lists from the list pool).
  RunTable<std::string, std::vector<int>, std::less<>> groupFlights;
  std::vector<int> meetBoss;
  bool isAward = false;
  float awardRate = 0;
  bool extraCreator = false;
  bool noCreateEffect = false;
  LocalDateTime startTime = LocalDateTime::min();
  float playerInRoundTime = 0;
  float totalRoundTime = 0;
  int playerInRoundScore = 0;
  int playerInRoundKill = 0;
  int playerInRoundDamege = 0;
  std::int64_t playerInRoundBigScore = 0;
  bool isFirstReviveThisRound = false;
  int MonsterKilledId = 0;
  int watchGoldRewardCount = 0;
  bool lastSupportType = false;
  bool updateSkill = false;
  bool showEnemyUI = false;
  bool shopReflash = false;
  bool shopChoose = false;
  float cdExtra = 0;
  float cdRatio = 0;
  int investCount = 0;
  float takeEffectDelay = 0;
  float autoChooseDelay = 0;
  float baseHealth = 0;
  float baseShield = 0;
  int useInvestCount = 0;
  float healthBuff = 0;
  float shieldBuff = 0;
  float injuryAddBuff = 0;
  int currTotalHealth = 0;
  int currTotalShield = 0;
  int currInjuryAdd = 0;
  int spurtWave = 0;
  engine::Vector3 randomTargetPos;
  bool randomMove = false;
  int scoreRate = 1;
  float unAttackedTime = 0;
  float layerDownDelay = 0;
  float coinDamage = 0;
  bool defaultRisk = false;
  bool defaultStable = false;
  int eggPoint = 0;
  int gramophoneADCount = 0;
  int checkSpurtWave = 0;
  float checkSpurtTimer = 0;
  std::map<int, std::vector<int>> suitsEffectsRecord;  // suit id -> skill effect ids applied

  // Ids at or above this start again: flight ids after the player's, bullet ids at 0.
  static constexpr int kIdWrap = 10000001;
  // The next flight id: record_f, or the player's id + 1 once record_f reached kIdWrap; then
  // record_f = that id + 1.
  int TakeFlightId(int playerIndex);
  // The next bullet id: record_b, or 0 once record_b reached kIdWrap; then record_b = id + 1.
  int TakeBulletId();

  // The score above which the 64-bit score takes over.
  static constexpr int kBigScoreLimit = 100000000;

  // Adds count x scoreRate to the run's score (the 32-bit score until it passes the limit, then
  // the 64-bit one) and notifies the score notifier with the amount added.
  void AddScore(int count, bool fromPassBullet);

  // The per-run reset of the fields the battle controller resets at every new battle choice:
  // mapId from battleRecord[0], the wave and score figures, statistics and the endless
  // figures. hasExtraAward, baseHealth and baseShield depend on other systems and are set by
  // the caller afterwards; fields the reset does not touch keep their values.
  void ResetForRun();
  // The endless invest figures of the reset (investCount ... currInjuryAdd, checkSpurtWave 5,
  // checkSpurtTimer 0).
  void ResetNoLimitBuff();
};

// A snapshot record of a run (the payload of the temporary run file of the save data).
class GameDataTemp {
 public:
  std::vector<int> battleRecord;
  int mapId = 0;
  int waveCount = 0;
  int passedBoss = 0;
  int lastBoss = 0;
  int eliteWave = 0;
  int eliteExtra = 0;
  std::map<int, int> trashDropWaves;
  SupportType support = SupportType::None;
  int shopMinimumTimes = 0;
  bool isAward = false;
  float awardRate = 0;
  float playerInRoundTime = 0;
  int playerInRoundScore = 0;
  int playerInRoundKill = 0;
  int playerInRoundDamege = 0;
  std::int64_t playerInRoundBigScore = 0;
  float totalRoundTime = 0;
  int watchGoldRewardCount = 0;
  int investCount = 0;
  float takeEffectDelay = 0;
  float autoChooseDelay = 0;
  float healthBuff = 0;
  float shieldBuff = 0;
  float injuryAddBuff = 0;
  int currTotalHealth = 0;
  int currTotalShield = 0;
  int currInjuryAdd = 0;
  int scoreRate = 0;
};
