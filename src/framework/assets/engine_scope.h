// Process-wide managers keep scene objects and asset handles of one engine. The game runs one
// engine; tests make one per case. A manager asks its scope on every use whether the current
// engine is still the one its state belongs to, and drops the state (without touching it) when
// it is not.
#pragma once

#include <cstdint>

class EngineScope {
 public:
  // True when the current engine differs from the one of the previous call (or there is none):
  // the caller's state belongs to an engine that is gone.
  bool Renew();

 private:
  std::uint64_t engine_ = 0;  // the serial of the engine of the previous call; 0: none
};
