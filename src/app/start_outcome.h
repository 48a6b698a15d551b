// How far the start-up got: the binary's exit status and its one-line reason come from it. The
// start-up marks the main hall as reached, or the reason entering failed.
#pragma once

#include <string>
#include <string_view>

class GameManager;

class StartOutcome {
 public:
  enum class State { Starting, Entered, Failed };

  // The main hall is open.
  static void Entered();
  // Entering cannot go on; the first reason given is kept.
  static void Failed(std::string_view reason);
  static State state();
  static const std::string& reason();
  // Back to Starting (each start of the game, and tests).
  static void Reset();
  // Resets the outcome and has the battle controller report into it: the hall opened, or the
  // reason its start-up failed.
  static void Watch(GameManager& manager);
};
