// The program's start-up: the UI root, the dictionary, the login form, the config indexes and
// entering the game with the logged-in user id (the main hall and the info bar open).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/routine.h"

class GameStartup : public engine::Component {
 public:
  // Whether config indexes load from their development paths (else per-language paths).
  bool development = true;
  // Runs once the player entered the game (the hall is open).
  std::function<void()> onEntered;

  bool entered() const { return entered_; }
  std::int32_t enteredUserId() const { return entered_user_id_; }

  // Loads the config indexes (nothing waits for them).
  void GameLoad();
  // Loads or creates the save record of `uId`, applies the new-day test and opens the hall.
  void EnterGame(std::int32_t uId);
  // The preference keys of a new player.
  static void SetDefaultAnim();

 protected:
  void Start() override;

 private:
  engine::Routine Init();
  void OnLoginFormReady(engine::GameObject* form);
  void OnFlightLoaded();

  engine::Ref<engine::GameObject> login_form_;
  bool entered_ = false;
  std::int32_t entered_user_id_ = 0;
};
