// The pattern and speed fields of a bullet config as the emission uses them, checked once per
// record: a count, speed, angle, offset or time that is negative where it cannot be, not a
// number, or beyond what a frame can emit is clamped, with one logged error naming the record
// and the field.
#pragma once

#include <cstdint>

struct BulletConfig;

struct BulletPattern {
  // The most volleys of one shot and the most bullets of one fan.
  static constexpr int kMaxCount = 500;
  // The largest speed or acceleration, in units per second (squared).
  static constexpr float kMaxSpeed = 1000;
  // The largest offset between bullets, in units.
  static constexpr float kMaxOffset = 100;

  float bulletHorizonNum = 0, LevelbulletHorizonNum = 0, LevelbulletHorizonNumLimit = 0;
  float bulletHorizonTimeDelta = 0, horOffset = 0, bulletHorizonSpeedDelta = 0;
  float bulletVerticalNum = 0, LevelbulletVerticalNum = 0, LevelbulletVerticalNumLimit = 0;
  float bulletVerticalTimeDelta = 0, verticalOffset = 0, bulletVerticalSpeedDelta = 0;
  float angle = 0, randowSlopeAngle = 0, Levelangle = 0, LevelangleLimit = 0, StartLevel = 0;
  float bulletSpeedX = 0, bulletSpeedY = 0, addSpeedX = 0, addSpeedY = 0;
  float worldSpeedX = 0, worldSpeedY = 0, addWorldSpeedX = 0, addWorldSpeedY = 0;
  float returnAddSpeedX = 0, returnAddSpeedY = 0;
  // False when the record has a field that had to be changed.
  bool valid = true;

  // The checked fields of `config`; errors name the record by its id.
  static BulletPattern From(const BulletConfig& config);
  // A volley or fan count of a level: floor(min(limit, level x growth + base + extra)), a limit
  // of 0 meaning none, held within 0 … kMaxCount.
  static int Count(float level, float growth, float base, float extra, float limit);
};
