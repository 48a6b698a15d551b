// What a settled run books into the player's record, apart from the result screens that reveal
// it: the normal results (the settle and the course progress) and the endless results. A result
// screen books through these and shows what they return; a run whose screen cannot be shown is
// booked through them all the same.
#pragma once

#include <cstdint>

#include "framework/account/rank.h"
#include "rules/settle_figures.h"

struct DriverConfig;

namespace SettleBooking {

// The normal results' settle: the player's and the pilot's experience, egg points, the pilot's
// hours standing, the play counter and play missions, the play time and the best pass time.
struct NormalSettle {
  // The record before the run, the experience the run gave and the figures after it.
  std::int32_t startLevel = 0, startExp = 0, gainedExp = 0;
  SettleFigures::Experience experience;
  std::int32_t eggPoints = 0;
  // The player's pilot (null when the flight has none); pilotKnown is false when it is not owned.
  const DriverConfig* driver = nullptr;
  bool pilotKnown = false;
  std::int32_t pilotLevel = 0, pilotExpBefore = 0, pilotExpGained = 0, pilotExp = 0, pilotNext = 0;
  bool newRecord = false;
  RankInfo rankInfo;
};
NormalSettle BookNormalSettle(bool win);
// The normal results' course progress: the gold of the course reached; returns the gold booked.
std::int32_t BookNormalProgress();
// The double-gold reward of `gold` booked gold: returns the bonus booked.
std::int32_t BookDoubleGold(std::int32_t gold);

// The endless results: cat food, the day's endless count, the wave and score bests, the pilot's
// score standing, the score missions and achievements, egg points and the event's endless score.
struct EndlessSettle {
  std::int32_t wave = 0;
  std::int32_t point = 0;
  std::int64_t bigPoint = 0;
  bool waveNewRecord = false, pointNewRecord = false;
  std::int32_t catfood = 0, catfoodBooked = 0;
  RankInfo rankInfo;
};
EndlessSettle BookEndless();

// Writes the record once; false (logged as `who`'s) when it could not be written.
bool SaveBooking(const char* who);

// A whole run booked and written in one save, without its screen. The normal run answers
// whether the player gained a level.
bool BookNormalRun(bool win);
void BookEndlessRun();

}  // namespace SettleBooking
