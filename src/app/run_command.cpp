#include "app/run_command.h"

#include "battle/flow/autopilot.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "framework/core/runtime_utilities.h"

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
  auto previous = std::move(manager->onEntered);
  engine::Ref<RunCommand> self(command);
  manager->onEntered = [self, previous] {
    if (previous) previous();
    if (RunCommand* me = self.get()) me->OnEntered();
  };
  return command;
}

void RunCommand::OnEntered() {
  if (mode_) RuntimeUtilities::Coroutine::Run("GameSatrt", manager_->GameStart(*mode_, false));
  if (autopilot_ && !gameObject()->GetComponent<Autopilot>())
    gameObject()->AddComponent<Autopilot>()->SetSeed(seed_);
}

void RunCommand::Update() {
  if (GameEntityHelper::Instance().GetGameData()->state == GameStateType::GameStart) battle_entered_ = true;
}
