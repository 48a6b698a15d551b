/*
 * Starts the run asked for on the command line, gives it an autopilot if wanted, and judges
 * whether it ended, stalled or still goes on. Install hooks the component into the manager's
 * onEntered callback, and OnEntered starts the run from there. After that Update drives everything
 * once a frame: it counts frames and calls WatchProgress, which fills failure_ when play stays
 * away too long. The reporting methods change nothing; they read those counters, the manager's run
 * result and the hall returns counted by RunStandIns.
 */
#include "app/run_command.h"

#include "app/tutorial_pilot.h"

#include <cstdio>
#include <iterator>

#include <nlohmann/json.hpp>

#include "app/run_stand_ins.h"
#include "app/script_command.h"

#include "battle/flow/autopilot.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "engine/core/time.h"
#include "framework/core/runtime_utilities.h"
#include "framework/ui/ui_form_base.h"

std::optional<GameModeType> RunCommand::ParseMode(const std::string& text) {
  if (text == "normal") return GameModeType::GameNormal;
  if (text == "endless") return GameModeType::GameInfinite;
  return std::nullopt;
}

RunCommand* RunCommand::Install(GameManager* manager, std::optional<GameModeType> mode, bool autopilot,
                                std::int32_t seed) {
  auto* command = manager->gameObject()->AddComponent<RunCommand>();
  command->manager_ = manager;
  command->mode_ = mode;
  command->autopilot_ = autopilot;
  command->seed_ = seed;
  // The run passes the tutorial and the unlock gates for itself, recording nothing.
  if (mode) TutorialGate::SetPassed(true);
  command->stand_ins_ = RunStandIns::Install(manager, autopilot, seed);
  // A run asked for is watched from the start: the hall may never be entered either.
  command->watching_ = mode.has_value();
  // The callback already set is moved into the new one and called first, so installing adds to the
  // chain instead of replacing it.
  auto previous = std::move(manager->onEntered);
  // The closure keeps a Ref and tests it on each call; when it yields nothing, only the previous
  // callback runs.
  engine::Ref<RunCommand> self(command);
  manager->onEntered = [self, previous] {
    if (previous) previous();
    if (RunCommand* me = self.get()) me->OnEntered();
  };
  return command;
}

void RunCommand::OnEntered() {
  // As the hall's endless entry does, the endless run takes its map before it starts.
  if (mode_ == GameModeType::GameInfinite) ManagerMapHelper::Instance().SetBattleChooseForInfinity();
  if (mode_) RuntimeUtilities::Coroutine::Run("GameSatrt", manager_->GameStart(*mode_, false));
  // An object that already carries an Autopilot keeps it with its seed and mask hook, so entering
  // again adds no second one.
  if (autopilot_ && !gameObject()->GetComponent<Autopilot>()) {
    auto* pilot = gameObject()->AddComponent<Autopilot>();
    pilot->SetSeed(seed_);
    pilot->tapMask = [] { return RunStandIns::TapMask(); };
  }
}

namespace {
const char* StateName(GameStateType state) {
  // The order must follow the values of GameStateType, since the state is used as the index: 3
  // gives "GameStart".
  static constexpr const char* kNames[] = {"GameReady",  "GameSpurt",  "GamePause", "GameStart",     "GameSettleBefore",
                                           "GameSettle", "GameSwitch", "GameEnd",   "GameWaitRevive"};
  // The unsigned cast turns a negative value into a huge one, so the single bound check below
  // covers both ends; 9, one past the last name, gives "unknown".
  const auto i = static_cast<std::size_t>(state);
  return i < std::size(kNames) ? kNames[i] : "unknown";
}
}  // namespace

std::string RunCommand::Where() const {
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  const UIFormBase* top = ScriptCommand::TopForm();
  return std::string("state ") + StateName(data->state) + ", " +
         (top ? std::string(ToString(top->GetUIFormTag())) : std::string("no form")) + " on top";
}

// Runs each frame until a failure is recorded; the first reason stays, as later calls return at
// once.
void RunCommand::WatchProgress() {
  if (!manager_ || !failure_.empty()) return;
  const GameManager::RunResult& run = manager_->runResult();
  // A run not asked for by mode is picked up here once it has started. The hall returns so far are
  // noted, so that only a later one closes this run: with 2 noted, the count must reach 3.
  if (!watching_ && manager_->runStarted() && !run.settled) {
    watching_ = true;
    hall_returns_at_start_ = stand_ins_ ? stand_ins_->hallReturns() : 0;
  }
  if (!watching_) return;
  // Being settled is not enough, as the result screens still have to lead back to the hall. The
  // wait is cleared so that the next run starts from zero.
  if (run.settled && stand_ins_ && stand_ins_->hallReturns() > hall_returns_at_start_) {
    watching_ = false;
    waited_ = 0;
    return;
  }
  const bool inPlay = !run.settled && GameEntityHelper::Instance().GetGameData()->state == GameStateType::GameStart;
  // One frame in play resets the wait, so the bound limits a single unbroken stretch and not the
  // sum: with a bound of 20, two stops of 15 s each pass.
  waited_ = inPlay ? 0 : waited_ + engine::Time::unscaledDeltaTime();
  if (wait_bound_ <= 0 || waited_ < wait_bound_) return;
  char bound[32];
  std::snprintf(bound, sizeof bound, "%g s", wait_bound_);
  const std::string run_name = std::string("the ") + (mode_ == GameModeType::GameInfinite ? "endless" : "normal") + " run";
  // The reasons go from the earliest stage to the latest, so the text names the furthest point the
  // run reached.
  if (!battle_entered_)
    failure_ = run_name + " never entered the battle in " + bound + " (" + Where() + ")";
  else if (!run.settled)
    failure_ = run_name + " stopped playing for " + bound + " (" + Where() + ")";
  else
    failure_ = run_name + " was settled but its results did not return to the hall in " + bound + " (" + Where() + ")";
}

void RunCommand::Update() {
  if (autopilot_ && TutorialPilot::Step()) ++tutorial_taps_;
  WatchProgress();
  // Counts frames from the start of the run until it is settled, pauses included, while
  // frames_in_play_ counts GameStart frames alone. Ten frames with four of them paused give 10 and
  // 6.
  if (manager_ && manager_->runStarted() && !manager_->runResult().settled) ++frames_in_run_;
  if (GameEntityHelper::Instance().GetGameData()->state != GameStateType::GameStart) return;
  battle_entered_ = true;
  ++frames_in_play_;
}

std::string RunCommand::Summary() const {
  GameEntityHelper& helper = GameEntityHelper::Instance();
  const GameData* data = helper.GetGameData();
  std::string line = "state " + std::to_string(static_cast<int>(data->state)) + ", " +
                     std::to_string(frames_in_play_) + " frames in play";
  GameEntity* player = helper.MySelf();
  // The player, its flight data and the flight itself can each be absent, for instance outside a
  // battle; the position is then left out.
  if (player && player->hasFlightEntityData() && player->flightEntityData().flight) {
    const engine::Vector3 p = player->flightEntityData().flight->m_position;
    char pos[64];
    std::snprintf(pos, sizeof pos, ", player at (%.3f, %.3f)", p.x, p.y);
    line += pos;
  }
  if (const Autopilot* pilot = gameObject()->GetComponent<Autopilot>())
    line += ", " + std::to_string(pilot->lifts()) + " lifts";
  if (tutorial_taps_ > 0) line += ", " + std::to_string(tutorial_taps_) + " tutorial taps";
  return line;
}

bool RunCommand::finished() const {
  // A failure also counts as finished, so a caller has to look at failure() to tell the two
  // endings apart.
  if (!failure_.empty()) return true;
  // Only a run asked for ends the program; the autopilot alone plays on.
  return mode_ && manager_ && manager_->runResult().settled && stand_ins_ && stand_ins_->hallReturns() > 0;
}

std::string RunCommand::RunLine() const {
  if (!manager_ || !manager_->runStarted()) return "";
  const GameManager::RunResult& run = manager_->runResult();
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  // The ordered variant prints the keys in the order they are set here.
  nlohmann::ordered_json line;
  nlohmann::ordered_json& r = line["run"];
  r["mode"] = run.mode == GameModeType::GameInfinite ? "endless" : "normal";
  // A settled run reports the values stored in its result; before that they are read live from the
  // game data. Deaths and revives come from the result either way.
  if (run.settled) {
    r["mapId"] = run.mapId;
    r["wave"] = run.wave;
    r["score"] = run.score;
    r["kills"] = run.kills;
    r["gold"] = run.gold;
  } else {
    GameEntity* player = GameEntityHelper::Instance().MySelf();
    r["mapId"] = data->mapId;
    r["wave"] = ManagerMapHelper::GetCurrentWaveIdx();
    // The wide score wins once it is above zero; at 0 the ordinary score is widened to the same
    // type.
    r["score"] = data->playerInRoundBigScore > 0 ? data->playerInRoundBigScore
                                                  : static_cast<std::int64_t>(data->playerInRoundScore);
    r["kills"] = data->playerInRoundKill;
    r["gold"] = player && player->hasGatherGold() ? player->gatherGold().gather : 0;
  }
  r["deaths"] = run.deaths;
  r["revives"] = run.revives;
  r["result"] = !run.settled ? "unfinished" : run.win ? "cleared" : "dead";
  r["frames"] = frames_in_run_;
  return line.dump();
}
