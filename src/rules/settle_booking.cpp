/*
 * Turns the finished run's figures into changes of the player's record and returns what was booked
 * for display. The booking functions change the record in memory, and SaveBooking writes it, so a
 * caller using them singly must save afterwards. They add to running totals and keep no mark that
 * a run was booked, so each must run once per run. BookNormalRun and BookEndlessRun chain booking
 * and saving for runs without a screen. New bests are stored before the rank entry is built, since
 * that entry is read back from the record.
 */
#include "rules/settle_booking.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "battle/combat/flight_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/mission_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"
#include "rules/manager_ui_helper.h"

namespace SettleBooking {
namespace {

using SettleFigures::ClampToInt;

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
GameData* Data() { return GameEntityHelper::Instance().GetGameData(); }
// A negative `b` counts as 0, so a counter raised here cannot fall unless it already exceeds the
// cap. Near the limit, 2147483600 + 100 gives 2147483647.
std::int32_t AddCapped(std::int64_t a, std::int64_t b) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + std::max<std::int64_t>(0, b), 0, kIntMax));
}

// The missions of `ids` still open (progress not -1), in the record's order.
std::vector<std::int32_t> OpenMissions(const std::vector<std::int32_t>& ids) {
  // The ids are copied out first, so callers can write to the mission table without changing it
  // while it is being walked.
  std::vector<std::int32_t> open;
  for (const auto& [id, progress] : Save().Mission())
    if (progress != -1 && std::find(ids.begin(), ids.end(), id) != ids.end()) open.push_back(id);
  return open;
}

// Reads the stored bests, so call it only after the new ones are written. The pass count is one
// less than GamePassed and at most 5: 3 gives 2, 9 gives 5.
RankInfo RankOf(PlayerDataHelper& save) {
  RankInfo info;
  info.gameName = save.NickName();
  info.passTime = ClampToInt(std::floor(save.MinPassTime()));
  info.totalScore = save.HighestScore();
  info.totalWave = save.NoLimitHighestWave();
  info.passCount = std::min(5, save.GamePassed() - 1);
  return info;
}

void CountScoreAchievements(std::int64_t score) {
  const AchievementIllustrated* index = Manager_Config_Achievements::Instance().Acillustrated();
  if (!index) {
    engine::LogError("Game_Settle2: no achievement index; endless achievements are not counted");
    return;
  }
  PlayerDataHelper& save = Save();
  auto count = [&save](const std::vector<std::int32_t>& ids, std::int64_t add) {
    for (std::int32_t id : ids) {
      // The lookup creates a missing entry at 0, even for an achievement that is then skipped as
      // settled.
      std::int32_t& progress = save.Achievements()[id];
      if (GameManager::AchievementSettled(id)) continue;
      // Progress is stored before CheckAchievement is called for the same id.
      progress = AddCapped(progress, add);
      Manager_UIHelper::Instance().CheckAchievement(id);
    }
  };
  count(index->allPlayNoLimitModePointsAcms, score);
  count(index->allPlayNoLimitModeAcms, 1);
}

}  // namespace

NormalSettle BookNormalSettle(bool win) {
  NormalSettle b;
  GameData* run = Data();
  PlayerDataHelper& save = Save();
  ManagerProps::Instance().CollectedToPatch();

  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  // Without a player flight the run gives 0 experience, but the rest of the settle still goes on.
  const float gather = player && player->hasGatherExp() ? player->gatherExp().gather : 0.0f;
  if (!player || !player->hasGatherExp()) engine::LogError("GameSettle: no player flight; the run gives no experience");
  b.gainedExp = ClampToInt(std::ceil(std::max(0.0f, gather)));
  b.startLevel = save.Level();
  b.startExp = save.Exp();
  // Only computed here; the level, experience and points are written at the end of the function. A
  // change made to those three fields in between would be overwritten.
  b.experience = SettleFigures::SettleExperience(b.gainedExp, b.startExp, b.startLevel, save.SkillPoint());

  const FlightConfig* flightCfg = player ? ManagerFlights::Instance().GetFlightCfg(player) : nullptr;
  b.driver = flightCfg ? flightCfg->driver : nullptr;
  if (!b.driver) engine::LogError("GameSettle: the player's flight has no pilot; pilot figures are skipped");

  // Egg points: what the event booked.
  const float eggShare = (static_cast<float>(ManagerMapHelper::TopLevel()) * 0.25f + 1.0f) * static_cast<float>(run->eggPoint);
  // The booked points are measured as a difference, so a closed event shows 0 and a capped total
  // shows only what was really added. The share grows by a quarter per top level: level 2 with 10
  // points offers 1.5 * 10 = 15 before the event bonus.
  const std::int32_t eggBefore = save.NY_EggPoint();
  Manager_UIHelper::Instance().GatherEggPoint(ClampToInt(std::floor(eggShare)));
  b.eggPoints = save.NY_EggPoint() - eggBefore;

  if (b.driver)
    Manager_UIHelper::Instance().CheckOneStandings(b.driver, StandingsType::UseDriverHours,
                                                   ClampToInt(std::floor(run->playerInRoundTime)), 0);

  // A run shorter than 30 seconds counts neither as a play nor toward the play missions.
  if (run->playerInRoundTime >= 30.0f) {
    save.PlayerStartGameTimes(save.PlayerStartGameTimes() + 1);
    Manager_UIHelper::Instance().CheckOneNewYearMission(NYMissionType::PlayNormal, 1);
    const Missionillustrated* ill = Manager_Config_Achievements::Instance().MissionIll();
    if (save.HasUnlockDayMission() && ill)
      for (std::int32_t id : OpenMissions(ill->allPlays)) save.Mission()[id] += 1;
  }

  GameManager::BookPlayTime();

  // Pilot experience: booked up to the requirement; levels are taken in the driver room.
  if (b.driver) {
    const std::int32_t pilotId = b.driver->uniqueId;
    auto it = save.Drivers().find(pilotId);
    if (it == save.Drivers().end()) {
      engine::LogError("GameSettle: pilot ", pilotId, " is not owned; pilot experience is skipped");
    } else {
      // From here the pilot figures are valid; for a pilot that is not owned they stay 0 and
      // `pilotKnown` stays false.
      b.pilotKnown = true;
      b.pilotLevel = it->second;
      b.pilotNext = SettleFigures::DriverNextExp(b.pilotLevel, b.driver->maxLevel);
      b.pilotExpBefore = save.DriversExp()[pilotId];
      float extra = 0, ratio = 0;
      if (player) Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::DriverExpImprove, player, extra, ratio);
      // 101 seconds without a skill bonus give 101 * 0.7 * 2 = 141.4, rounded up to 142.
      b.pilotExpGained = ClampToInt(std::ceil(run->playerInRoundTime * 0.7f * (1.0f + ratio) * 2.0f));
      // Experience past the requirement is lost: 450 held plus 142 gained with 500 needed stores
      // 500. The sum is made in 64 bits so it cannot overflow before the cap.
      b.pilotExp = static_cast<std::int32_t>(
          std::min<std::int64_t>(static_cast<std::int64_t>(b.pilotExpBefore) + std::max(0, b.pilotExpGained), b.pilotNext));
      save.DriversExp()[pilotId] = b.pilotExp;
    }
  }

  // Best pass time.
  if (win && (save.GamePassed() <= 6 || save.MinPassTime() > run->playerInRoundTime)) {
    // While GamePassed is 6 or less, every win replaces the stored time, even a slower one; later
    // only a faster win does. The time must be stored before RankOf reads it.
    save.MinPassTime(run->playerInRoundTime);
    b.newRecord = true;
    b.rankInfo = RankOf(save);
    if (Rank::HasInstance()) Rank::Instance()->RankUpload(b.rankInfo);
  }

  save.Level(b.experience.level);
  save.Exp(b.experience.remainExp);
  save.SkillPoint(b.experience.points);
  return b;
}

std::int32_t BookNormalProgress() {
  PlayerDataHelper& save = Save();
  const std::int32_t passedBoss = ManagerMapHelper::GetPassedBoss();
  const std::int32_t currWave = ManagerMapHelper::GetCurrentWaveIdx();
  // The random factor makes each call pay a different amount, so show the returned value instead
  // of working it out again.
  const float rho = RuntimeUtilities::Random::GetRandom(0.9f, 1.1f);
  float extra = 0, ratio = 0;
  if (GameEntity* player = ManagerFlights::Instance().GetMySelf())
    Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::AddPointPercent, player, extra, ratio);
  float fruit = 0;
  Manager_UIHelper::GetFruitEffect(FruitEffectType::AgesImprove, fruit, true);
  const float c = (1.0f + ratio) * rho * (static_cast<float>(currWave) * 2.5f + static_cast<float>(passedBoss) * 30.0f) *
                  (static_cast<float>(ManagerMapHelper::TopLevel()) * 0.15f + 1.0f);
  // Wave 11 with 1 boss passed, top level 1, a random factor of 1 and no bonuses: (27.5 + 30) *
  // 1.15 * 2 = 132.25, rounded up to 133.
  const std::int32_t gold = std::max(0, ClampToInt(std::ceil((c + c * fruit) * 2.0f)));
  // The sum is made as a double, so it cannot overflow before the clamp.
  save.AgesGold(ClampToInt(static_cast<double>(save.AgesGold()) + gold));
  return gold;
}

// Pays on top of gold that is already booked: for 133 the bonus is 66.5, rounded up to 67.
std::int32_t BookDoubleGold(std::int32_t gold) {
  PlayerDataHelper& save = Save();
  const std::int32_t bonus = ClampToInt(std::ceil(gold * 0.5));
  save.AgesGold(ClampToInt(static_cast<double>(save.AgesGold()) + bonus));
  return bonus;
}

EndlessSettle BookEndless() {
  EndlessSettle b;
  GameData* run = Data();
  PlayerDataHelper& save = Save();
  ManagerProps::Instance().CollectedToPatch();
  save.DayNoLimitTimes(save.DayNoLimitTimes() + 1);

  // A nonzero big score takes the place of the ordinary one for the whole booking; only the
  // matching result field is filled and the other stays 0.
  const bool big = run->playerInRoundBigScore != 0;
  const std::int64_t raw = big ? run->playerInRoundBigScore : run->playerInRoundScore;
  // Cat food comes from the raw score, before the pilot's bonus raises it.
  b.catfood = SettleFigures::EndlessCatFood(raw);
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  float flat = 0, ratio = 0;
  if (player) Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::CatCoinImprove, player, flat, ratio);
  // A base of 43 with a flat bonus of 5 and a ratio of 0.5 gives 5 + 64.5 = 69.5, rounded up to
  // 70.
  b.catfoodBooked = std::max(0, ClampToInt(std::ceil(flat + (1.0f + ratio) * static_cast<float>(b.catfood))));
  save.CatFood(AddCapped(save.CatFood(), b.catfoodBooked));

  b.wave = ManagerMapHelper::GetCurrentWaveIdx();
  // Compared before the record is overwritten; equalling the best is not a new record.
  b.waveNewRecord = b.wave > save.NoLimitHighestWave();
  if (b.waveNewRecord) save.NoLimitHighestWave(b.wave);

  // The pilot's bonus raises the run's score in place.
  const FlightConfig* cfg = player ? ManagerFlights::Instance().GetFlightCfg(player) : nullptr;
  const DriverConfig* pilot = cfg ? cfg->driver : nullptr;
  if (!pilot) engine::LogError("Game_Settle2: the player's flight has no pilot; no pilot bonus");
  float award = 0, award2 = 0;
  if (pilot) Manager_UIHelper::Instance().GetDriverStandingsAward(pilot, StandingsAwardType::InfiniteScore, award, award2);
  // A raw score of 1000 with a ratio of 0.25 and a flat award of 50 becomes 50 + 1250 = 1300.
  const double raised = std::floor(static_cast<double>(award2) + (1.0 + award) * static_cast<double>(raw));
  if (big) {
    // The limit of 9.0e18 lies just under the 64-bit maximum, keeping the cast defined. A result
    // that is not finite falls back to the raw score.
    run->playerInRoundBigScore = std::isfinite(raised) ? static_cast<std::int64_t>(std::min(raised, 9.0e18)) : raw;
    b.bigPoint = run->playerInRoundBigScore;
  } else {
    run->playerInRoundScore = ClampToInt(raised);
    b.point = run->playerInRoundScore;
  }
  // The raised score, not the raw one, feeds the event total, achievements and missions.
  const std::int64_t score = big ? b.bigPoint : b.point;
  save.NY_InfiniteScore(save.NY_InfiniteScore() + score);
  Manager_UIHelper::Instance().GatherEggPoint(run->eggPoint);
  // The standing takes the score in one of two arguments, 32-bit or 64-bit; the unused one is 0.
  if (pilot)
    Manager_UIHelper::Instance().CheckOneStandings(pilot, StandingsType::InfiniteScore, big ? 0 : b.point,
                                                   big ? b.bigPoint : 0);

  // A best is written only when the run beats it.
  if (save.HighestBigScore() != 0) {
    // Once a big best exists, an ordinary score can no longer set a record.
    b.pointNewRecord = big && b.bigPoint > save.HighestBigScore();
    if (b.pointNewRecord) save.HighestBigScore(b.bigPoint);
  } else if (big) {
    // The first big score is measured against the ordinary best, which is left unchanged when the
    // big best is written.
    b.pointNewRecord = b.bigPoint > save.HighestScore();
    if (b.pointNewRecord) save.HighestBigScore(b.bigPoint);
  } else {
    b.pointNewRecord = b.point > save.HighestScore();
    if (b.pointNewRecord) save.HighestScore(b.point);
  }

  CountScoreAchievements(score);

  const Missionillustrated* ill = Manager_Config_Achievements::Instance().MissionIll();
  if (save.HasUnlockDayMission() && ill)
    for (std::int32_t id : OpenMissions(ill->allPoints)) save.Mission()[id] = AddCapped(save.Mission()[id], score);

  if (b.waveNewRecord || b.pointNewRecord) {
    // Both bests are stored by now, so the rank entry carries the new figures.
    b.rankInfo = RankOf(save);
    if (Rank::HasInstance()) Rank::Instance()->RankUpload(b.rankInfo);
  }
  return b;
}

// Call it after all bookings of a run, so that one write covers them.
bool SaveBooking(const char* who) {
  if (Save().SaveData()) return true;
  engine::LogError(who, ": the results could not be saved");
  return false;
}

bool BookNormalRun(bool win) {
  const NormalSettle settle = BookNormalSettle(win);
  BookNormalProgress();
  SaveBooking("GameSettle");
  // The answer concerns levels only; a failed save is logged and does not change it.
  return settle.experience.levelsGained > 0;
}

void BookEndlessRun() {
  BookEndless();
  SaveBooking("Game_Settle2");
}

}  // namespace SettleBooking
