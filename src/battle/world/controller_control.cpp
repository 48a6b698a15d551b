/*
 * Reads and writes the one game state kept in GameEntityHelper's game data; nothing is cached
 * here, so each question sees the latest write. The questions that compare with > rest on the
 * declaration order of GameStateType, so a state inserted or moved there changes their answers.
 */
#include "battle/world/controller_control.h"

#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"

GameStateType Controller_Control::State() { return GameEntityHelper::Instance().GetGameData()->state; }

void Controller_Control::SetGameState(GameStateType gameState) {
  GameEntityHelper& helper = GameEntityHelper::Instance();
  helper.GetGameData()->state = gameState;
  if (gameState == GameStateType::GameReady) helper.CurrentPointInput()->moving = false;
}

void Controller_Control::ExitGamePause() {
  // Without this test, a press in another state, such as GameSettle, would restart the run.
  if (State() == GameStateType::GamePause) SetGameState(GameStateType::GameStart);
}

bool Controller_Control::CheckGameState_NoReady() const { return State() > GameStateType::GameSettle; }

bool Controller_Control::CheckGameSatte_NoReady_() const { return State() > GameStateType::GameSwitch; }

bool Controller_Control::CheckGameState_Spurt() const { return State() == GameStateType::GameSpurt; }

bool Controller_Control::CheckGameState() const {
  const GameStateType s = State();
  return s == GameStateType::GameReady || s > GameStateType::GameSettle;
}

// Differs from CheckGameState only at GameSettle, which counts here and not there.
bool Controller_Control::CheckGameState_() const {
  const GameStateType s = State();
  return s == GameStateType::GameReady || s > GameStateType::GameSettleBefore;
}
