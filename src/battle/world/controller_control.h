// The game state of the run: the one place that changes it, and the questions every frame asks
// of it. Kept beside the run state so that every battle layer can ask them.
#pragma once

#include "battle/world/world_types.h"
#include "framework/core/singleton.h"

class Controller_Control : public Singleton<Controller_Control> {
 public:
  // Writes the state; entering GameReady also ends the drag of the touch record.
  void SetGameState(GameStateType gameState);
  // The pause mask was pressed: from GamePause back to GameStart, otherwise nothing.
  void ExitGamePause();

  // State 6, 7 or 8: between stretches, no run, or waiting for a revive.
  bool CheckGameState_NoReady() const;
  // State 7 or 8.
  bool CheckGameSatte_NoReady_() const;
  // The endless dash.
  bool CheckGameState_Spurt() const;
  // State 0, 6, 7 or 8: nothing of the run moves.
  bool CheckGameState() const;
  // State 0, 5, 6, 7 or 8: no enemy, skill or hit work.
  bool CheckGameState_() const;

 private:
  friend class Singleton<Controller_Control>;
  Controller_Control() = default;
  static GameStateType State();
};
