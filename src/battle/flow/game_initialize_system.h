// Pipeline member 1: puts the run state and an empty shake list into the world.
#pragma once

#include "battle/world/contexts.h"
#include "engine/ecs/systems.h"

class GameInitializeSystem : public engine::ecs::IInitializeSystem {
 public:
  void Initialize() override;

 private:
  Contexts* _contexts = nullptr;
};
