// The run referee: the last member of the pipeline's clean-up step. After every frame it hands
// the player's death to the death flow, ends a normal run after the last boss, inserts the
// elite extras and award waves, starts the support stops and moves on to the next wave.
#pragma once

#include "battle/world/contexts.h"
#include "battle/world/world_types.h"
#include "engine/core/routine.h"
#include "engine/ecs/systems.h"

class GameData;


class GameCleanUpSystem : public engine::ecs::IInitializeSystem, public engine::ecs::ICleanupSystem {
 public:
  // The gap before a wave that follows with flights still alive, and the endless run's time
  // limit on a wave with a few ordinary flights left.
  static constexpr float kGapSeconds = 3.0f;
  static constexpr float kInfinityWaitSeconds = 20.0f;
  // The longest wait at a map switch for the next map's config.
  static constexpr float kMapLoadWaitSeconds = 10.0f;

  void Initialize() override;
  void Cleanup() override;

  // The routines of the transitions, started under "GameSettle".
  static engine::Routine PlayerGameWin();
  static engine::Routine MapSwitch();
  static engine::Routine ShieldResume();

  float timePass = 0;
  float timePassInfinity = 0;

 private:
  // The support stop's kind by the rules of the stop after wave `cw`.
  static SupportType ChooseSupport(GameData* data, int cw);
  Contexts* _contexts = nullptr;
};
