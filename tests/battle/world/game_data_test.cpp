/*
 * Pins the values and arithmetic of GameData: what a new record holds, how score is added, what
 * ResetForRun changes and how ids wrap. The score uses two fields: up to 100000000 it sits in
 * playerInRoundScore, and once past that playerInRoundBigScore carries on while the small field
 * stays as it was. A new record is not the same as a reset one, so both states are checked. The
 * score notifier belongs to the class and not to a record, so the fixture sets and removes it
 * around each test.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/world/game_data.h"
#include "engine/core/log.h"

namespace {

TEST(GameDataRecord, CreationValues) {
  GameData d;
  EXPECT_EQ(d.mode, GameModeType::GameAll);
  EXPECT_EQ(d.state, GameStateType::GameEnd);
  EXPECT_EQ(d.leftBound, -6.0f);
  EXPECT_EQ(d.rightBound, 6.0f);
  EXPECT_EQ(d.support, SupportType::None);
  EXPECT_EQ(d.scoreRate, 1);
  EXPECT_EQ(d.startTime, GameData::LocalDateTime::min());
  EXPECT_EQ(d.playerInRoundBigScore, 0);
  // False only until the first ResetForRun, which sets it to true. Likewise shopMinimumTimes and
  // checkSpurtWave are 0 here but 5 after a reset.
  EXPECT_FALSE(d.isFirstReviveThisRound);
  EXPECT_EQ(d.shopMinimumTimes, 0);
  EXPECT_EQ(d.checkSpurtWave, 0);
  EXPECT_TRUE(d.battleRecord.empty() && d.groupFlights.empty() && d.suitsEffectsRecord.empty());
}

class AddScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::SetScoreNotifier([this](int add, bool pass) { sent.emplace_back(add, pass); });
  }
  // The notifier holds a pointer to this fixture, so leaving it installed would let a later
  // AddScore call into a destroyed object.
  void TearDown() override { GameData::SetScoreNotifier(nullptr); }
  std::vector<std::pair<int, bool>> sent;
};

TEST_F(AddScoreTest, CrossingTheLimitMovesTheScoreToSixtyFourBits) {
  GameData d;
  d.playerInRoundScore = 99999990;
  // 99999990 + 20 passes the limit, so this one call writes 100000010 to both fields. From then on
  // only the big one grows, as the next 5 points show.
  d.AddScore(20, false);
  EXPECT_EQ(d.playerInRoundScore, 100000010);
  EXPECT_EQ(d.playerInRoundBigScore, 100000010);
  d.AddScore(5, false);
  EXPECT_EQ(d.playerInRoundScore, 100000010);
  EXPECT_EQ(d.playerInRoundBigScore, 100000015);
  // Far beyond what 32 bits hold.
  d.scoreRate = 9;
  for (int i = 0; i < 1000; ++i) d.AddScore(1000000, false);
  // The loop adds 9 * 1000000 a thousand times, nine billion in all, over four times what a signed
  // 32-bit value can hold. The LL suffix makes this expected value 64-bit too.
  EXPECT_EQ(d.playerInRoundBigScore, 100000015LL + 9LL * 1000000 * 1000);
  EXPECT_EQ(d.playerInRoundScore, 100000010);
}

TEST_F(AddScoreTest, ExactlyTheLimitStaysInThirtyTwoBits) {
  GameData d;
  d.playerInRoundScore = 99999999;
  // 99999999 + 1 is exactly the limit and does not pass it, so the big score stays 0; the next
  // point makes the move.
  d.AddScore(1, false);
  EXPECT_EQ(d.playerInRoundScore, 100000000);
  EXPECT_EQ(d.playerInRoundBigScore, 0);
  d.AddScore(1, false);
  EXPECT_EQ(d.playerInRoundBigScore, 100000001);
}

TEST_F(AddScoreTest, MultipliesByTheRateAndNotifiesEveryCall) {
  GameData d;
  d.scoreRate = 3;
  d.AddScore(1000, true);
  // Adding nothing still notifies. The amount sent is the one after the rate, 1000 * 3 = 3000, and
  // the flag is passed on as given.
  d.AddScore(0, false);
  d.AddScore(7, false);
  EXPECT_EQ(d.playerInRoundScore, 3021);
  EXPECT_EQ(sent, (std::vector<std::pair<int, bool>>{{3000, true}, {0, false}, {21, false}}));
}

TEST(GameDataRecord, ResetForRunResetsTheRunAndKeepsTheRest) {
  GameData d;
  // The reset takes the map from the first entry, so mapId goes from 99 to 12.
  d.battleRecord = {12, 13};
  d.mapId = 99;
  d.waveCount = 4;
  d.passedBoss = 2;
  d.lastBoss = 5;
  d.shopMinimumTimes = 1;
  d.battles[1] = 2;
  d.battlesDestroy[1] = 2;
  d.elites[3] = 4;
  d.meetBoss = {7};
  d.isAward = true;
  d.awardRate = 0.5f;
  d.playerInRoundTime = 10;
  d.totalRoundTime = 11;
  d.playerInRoundScore = 100;
  d.playerInRoundKill = 3;
  d.playerInRoundDamege = 4;
  d.playerInRoundBigScore = 123456789012LL;
  d.MonsterKilledId = 8;
  d.watchGoldRewardCount = 2;
  d.scoreRate = 7;
  d.eggPoint = 9;
  d.investCount = 3;
  d.takeEffectDelay = 30;
  d.autoChooseDelay = 5;
  d.healthBuff = d.shieldBuff = d.injuryAddBuff = 1;
  d.currTotalHealth = d.currTotalShield = d.currInjuryAdd = 2;
  d.checkSpurtTimer = 3;
  // Kept across runs.
  d.mode = GameModeType::GameInfinite;
  d.useInvestCount = 6;
  d.lastSupportType = true;
  d.coinDamage = 150;
  d.cdExtra = 1;
  d.cdRatio = 0.2f;
  d.defaultRisk = true;
  d.record_f = 40;
  d.elitesDestroy[1] = 1;

  d.ResetForRun();
  EXPECT_EQ(d.mapId, 12);
  EXPECT_EQ(d.waveCount, 0);
  EXPECT_EQ(d.passedBoss, 0);
  EXPECT_EQ(d.lastBoss, 0);
  // Set to 1 above and 0 in a new record, so 5 can only come from the reset.
  EXPECT_EQ(d.shopMinimumTimes, 5);
  EXPECT_TRUE(d.battles.empty() && d.battlesDestroy.empty() && d.meetBoss.empty());
  EXPECT_FALSE(d.isAward);
  EXPECT_EQ(d.awardRate, 0.0f);
  EXPECT_EQ(d.playerInRoundTime, 0.0f);
  EXPECT_EQ(d.totalRoundTime, 0.0f);
  EXPECT_EQ(d.playerInRoundScore, 0);
  EXPECT_EQ(d.playerInRoundKill, 0);
  EXPECT_EQ(d.playerInRoundDamege, 0);
  EXPECT_EQ(d.playerInRoundBigScore, 0);
  EXPECT_TRUE(d.isFirstReviveThisRound);
  EXPECT_EQ(d.MonsterKilledId, 0);
  EXPECT_EQ(d.watchGoldRewardCount, 0);
  EXPECT_EQ(d.scoreRate, 1);
  EXPECT_EQ(d.eggPoint, 0);
  EXPECT_EQ(d.investCount, 0);
  EXPECT_EQ(d.takeEffectDelay, 0.0f);
  EXPECT_EQ(d.autoChooseDelay, 0.0f);
  EXPECT_EQ(d.healthBuff + d.shieldBuff + d.injuryAddBuff, 0.0f);
  EXPECT_EQ(d.currTotalHealth + d.currTotalShield + d.currInjuryAdd, 0);
  EXPECT_EQ(d.checkSpurtWave, 5);
  EXPECT_EQ(d.checkSpurtTimer, 0.0f);

  EXPECT_EQ(d.mode, GameModeType::GameInfinite);
  EXPECT_EQ(d.useInvestCount, 6);
  EXPECT_TRUE(d.lastSupportType);
  EXPECT_EQ(d.coinDamage, 150.0f);
  EXPECT_EQ(d.cdExtra, 1.0f);
  EXPECT_EQ(d.cdRatio, 0.2f);
  EXPECT_TRUE(d.defaultRisk);
  EXPECT_EQ(d.record_f, 40);
  // elites and elitesDestroy outlive the run, unlike battles and battlesDestroy, which are
  // emptied.
  EXPECT_EQ(d.elites.size(), 1u);
  EXPECT_EQ(d.elitesDestroy.size(), 1u);
}

TEST(GameDataRecord, ResetWithAnEmptyBattleRecordLogsAndKeepsTheMap) {
  engine::LogCapture capture;
  GameData d;
  d.mapId = 3;
  d.ResetForRun();
  // With no first entry to take, the reset logs an error and leaves the old map in place instead
  // of reading past the end.
  EXPECT_EQ(d.mapId, 3);
  EXPECT_TRUE(capture.ContainsAt(engine::LogLevel::Error, "battle record is empty"));
}

TEST(GameDataRecord, FlightAndBulletIdsWrap) {
  GameData d;
  EXPECT_EQ(d.TakeFlightId(0), 0);  // the player comes first
  EXPECT_EQ(d.TakeFlightId(0), 1);
  EXPECT_EQ(d.record_f, 2);
  // The id handed out is the current record, which then goes up by one. At the wrap value counting
  // restarts just after the id passed in: 0 gives 1, so the player's 0 is not given out again, and
  // 41 gives 42 and leaves 43.
  d.record_f = GameData::kIdWrap - 1;
  EXPECT_EQ(d.TakeFlightId(0), 10000000);
  EXPECT_EQ(d.record_f, GameData::kIdWrap);
  EXPECT_EQ(d.TakeFlightId(0), 1);
  EXPECT_EQ(d.record_f, 2);
  d.record_f = GameData::kIdWrap;
  EXPECT_EQ(d.TakeFlightId(41), 42);
  EXPECT_EQ(d.record_f, 43);

  EXPECT_EQ(d.TakeBulletId(), 0);
  // Bullets keep no id back, so theirs restart at 0.
  d.record_b = GameData::kIdWrap;
  EXPECT_EQ(d.TakeBulletId(), 0);
  EXPECT_EQ(d.record_b, 1);
  EXPECT_EQ(d.TakeBulletId(), 1);
}

}  // namespace
