/*
 * Converts save dates to and from engine date-times and builds the starting tables of a new
 * player. The index-taking constructor gives the ids listed by the config indexes a zero entry, so
 * the tables' keys follow the content. The three indexes are independent: a null one is logged and
 * leaves its own tables unfilled while the rest are still built.
 */
#include "data/save/player_data.h"

#include <cstdio>

#include "data/config/flight_config.h"
#include "data/config/mission_config.h"
#include "engine/core/log.h"

namespace save_date {

SaveDate FromLocal(const engine::DateTime& t) {
  return SaveDate{t.ticks, engine::nrbf::DateTimeKind::Local};
}

// Takes the ticks as they stand; the kind is ignored and no time zone shift is made.
engine::DateTime ToLocal(const SaveDate& d) { return engine::DateTime::FromTicks(d.ticks); }

// The remainder is the time since midnight, so 15:30 on a day becomes 00:00 of that same day.
engine::DateTime DatePart(const engine::DateTime& t) {
  return engine::DateTime::FromTicks(t.ticks - t.ticks % engine::DateTime::kTicksPerDay);
}

// Whole seconds without a zone suffix, so the text can't restore the exact ticks or the kind.
std::string ToIso(const SaveDate& d) {
  const engine::DateTime t = ToLocal(d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

}  // namespace save_date

PlayerData::PlayerData() { mission.reserve(4); }

// A pilot with no standings still gets an entry, holding an empty map; null pilots are skipped.
IntIntMapMap PlayerData::NewStandings(const Flightillustrated& flights) {
  IntIntMapMap out;
  for (const DriverConfig* d : flights.allDriver) {
    if (!d) continue;
    IntIntMap standings;
    for (const StandingsInfo& s : d->standings) standings.set(s.uniqueID, 0);
    out.set(d->uniqueId, std::move(standings));
  }
  return out;
}

IntIntMap PlayerData::NewSkillFruits() {
  IntIntMap out;
  for (std::int32_t k = 0; k <= 6; ++k) out.set(k, 0);
  return out;
}

PlayerData::PlayerData(const PlayerDataIndexes& idx) : PlayerData() {
  if (idx.achievements) {
    for (std::int32_t id : idx.achievements->allAchievements) achievements.set(id, 0);
  } else {
    engine::LogError("PlayerData: achievement index not loaded; achievements left empty");
  }

  achiCup.set(AchievementLevel::CopperCup, 0);
  achiCup.set(AchievementLevel::SilverCup, 0);
  achiCup.set(AchievementLevel::GoldCup, 0);

  if (idx.flights) {
    driverStandings = NewStandings(*idx.flights);
    // Starts with the same pilots and standing ids, all at zero.
    driverStandingsAwardTimes = driverStandings;
    for (const DriverConfig* d : idx.flights->allDriver) {
      if (!d) continue;
      currSkin.set(d->uniqueId, 0);
      // Skin 0 is in the list because `currSkin` already selects it.
      allSkins.set(d->uniqueId, std::vector<std::int32_t>{0});
    }
    for (std::int32_t id : idx.flights->allInIllFlights) {
      monsterIllAwardTimes.set(id, 0);
      beKilledRecord.set(id, 0);
      killRecord.set(id, 0);
    }
  } else {
    engine::LogError("PlayerData: flight index not loaded; pilot and codex tables left empty");
  }

  // Areas count from 1, unlike the skill fruit keys, which run from 0 to 6.
  for (std::int32_t area = 1; area <= 7; ++area) monsterIllAreaTimes.set(area, 0);

  highestBigScore = 0;
  ny_InfiniteScore = 0;
  ny_InfiniteFinishMission.clear();
  if (idx.activities) {
    for (std::int32_t id : idx.activities->allShopProps) ny_ShopProps.set(id, 0);
    for (std::int32_t id : idx.activities->allActivityMissions) ny_Missions.set(id, 0);
  } else {
    engine::LogError("PlayerData: event index not loaded; event tables left empty");
  }
  ny_HasFinishMissions.clear();
  skillFruits = NewSkillFruits();
}
