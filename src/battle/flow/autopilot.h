// A scripted finger for runs without a person: it presses, drags in a seeded pattern that
// sweeps the play area, and now and then lifts and presses again. The same seed gives the same
// touches frame by frame.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

class Autopilot : public engine::Component {
 public:
  const char* typeName() const override { return "Autopilot"; }

  // Seeds the pattern (frequencies, phases, the lifts' timing).
  void SetSeed(std::int32_t seed);

  // The tap on the screen's pause mask, when a screen shows one: false while no mask shows.
  // Without it, or when no mask shows for a while, the pause is left directly.
  std::function<bool()> tapMask;

  bool fingerDown() const { return down_; }
  // Lifts made so far.
  int lifts() const { return lifts_; }

 protected:
  void Update() override;

 private:
  engine::Vector2 PatternPoint() const;
  float Draw(float lo, float hi);

  engine::RandomGenerator rng_{1};
  bool down_ = false;
  float t_ = 0;              // real seconds the finger has been steering
  float next_lift_ = 0;      // steering time of the next lift
  int lift_frames_ = 0;      // frames left with the finger up
  int lifts_ = 0;
  int paused_frames_ = 0;  // frames the pause waited for its mask
  float fx_ = 0.23f, fy_ = 0.31f, px_ = 0, py_ = 0;
};
