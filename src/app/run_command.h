// The command line's automation: --run starts a normal or endless run right after the player
// entered the game, --autopilot steers it with a scripted finger and plays the tutorial's talks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/config/config_enums.h"
#include "engine/core/object.h"

class GameManager;

class RunCommand : public engine::Component {
 public:
  const char* typeName() const override { return "RunCommand"; }

  // "normal" or "endless"; nullopt for any other text.
  static std::optional<GameModeType> ParseMode(const std::string& text);

  // Installs itself on the controller: once the game is entered, the run of `mode` starts (when
  // given) and the autopilot, seeded by `seed`, takes the finger (when asked).
  static RunCommand* Install(GameManager* manager, std::optional<GameModeType> mode, bool autopilot,
                             std::int32_t seed);

  // Whether the run reached the battle state (GameStart) on some frame.
  bool battleEntered() const { return battle_entered_; }
  // What happened, in one line: the state, the player's position, the frames in play and the
  // autopilot's lifts.
  std::string Summary() const;
  // The run's line {"run": {...}}: mode, map, wave, score, kills, gold, deaths, revives, the
  // result ("cleared", "dead" or "unfinished") and the frames since the run started; empty
  // before a run started.
  std::string RunLine() const;
  // Whether the run was settled and its result screen went back to the hall.
  bool finished() const;

  // Bounds the wait for progress: once a run was asked for (or the autopilot's run started),
  // `seconds` of game time without play (before the battle, in it but out of play, or on the
  // results) fail the run with a reason. 0 or less: no bound.
  void SetWaitBound(float seconds) { wait_bound_ = seconds; }
  // Why the run was given up, empty while it was not.
  const std::string& failure() const { return failure_; }

 protected:
  void Update() override;

 private:
  void OnEntered();
  void WatchProgress();
  std::string Where() const;

  GameManager* manager_ = nullptr;
  std::optional<GameModeType> mode_;
  bool autopilot_ = false;
  std::int32_t seed_ = 0;
  bool battle_entered_ = false;
  long long frames_in_play_ = 0;
  long long frames_in_run_ = 0;
  class RunStandIns* stand_ins_ = nullptr;
  int tutorial_taps_ = 0;
  float wait_bound_ = 0;
  float waited_ = 0;       // game seconds since the run last made progress
  bool watching_ = false;  // a run is asked for or under way
  int hall_returns_at_start_ = 0;
  std::string failure_;
};
