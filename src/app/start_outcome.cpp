/*
 * Holds one process-wide start-up result, which the controller's two callbacks write and the
 * static getters read. Watch clears it before hooking them up, so a new start cannot report the
 * reason of the last one.
 */
#include "app/start_outcome.h"

#include "battle/flow/game_manager.h"

namespace {

struct Outcome {
  StartOutcome::State state = StartOutcome::State::Starting;
  std::string reason;
};

Outcome& Current() {
  static Outcome outcome;
  return outcome;
}

}  // namespace

void StartOutcome::Entered() {
  Current().state = State::Entered;
  Current().reason.clear();
}

void StartOutcome::Failed(std::string_view reason) {
  Outcome& o = Current();
  // Only an earlier failure blocks this; a failure after Entered still replaces it.
  if (o.state == State::Failed) return;
  o.state = State::Failed;
  o.reason = std::string(reason);
}

StartOutcome::State StartOutcome::state() { return Current().state; }

const std::string& StartOutcome::reason() { return Current().reason; }

void StartOutcome::Reset() { Current() = Outcome{}; }

void StartOutcome::Watch(GameManager& manager) {
  Reset();
  manager.onEntered = [] { Entered(); };
  manager.onStartupFailed = [](const std::string& reason) { Failed(reason); };
}
