// The three skill steps of the battle pipeline, run every frame in this order: arming by the
// trigger conditions, the timers, and the application of armed skills. None keeps state.
#pragma once

#include "battle/world/contexts.h"
#include "engine/ecs/systems.h"

class SkillTriggerJudgeSystem : public engine::ecs::IExecuteSystem {
 public:
  void Execute() override;
};

class SkillTimeControlSystem : public engine::ecs::IExecuteSystem {
 public:
  void Execute() override;
};

class SkillUpdateSystem : public engine::ecs::IExecuteSystem {
 public:
  void Execute() override;
};
