// Pipeline members 3-5: hall input (idle), touch input into the touch record and the game
// state, and the player flight following the finger's travel.
#pragma once

#include "battle/world/contexts.h"
#include "engine/core/math.h"
#include "engine/ecs/systems.h"

class FlightData;

class LobbyPlayerInputSystem : public engine::ecs::IInitializeSystem, public engine::ecs::IExecuteSystem {
 public:
  void Initialize() override;
  void Execute() override {}

 private:
  Contexts* _contexts = nullptr;
  engine::Vector3 lScale{100, 100, 1};
  engine::Vector3 rScale{-100, 100, 1};
};

class PlayerInputsSystem : public engine::ecs::IInitializeSystem, public engine::ecs::IExecuteSystem {
 public:
  void Initialize() override;
  void Execute() override;

 private:
  Contexts* _contexts = nullptr;
  bool isDrag = false;
  // The first finger went down on a button (a tap on the UI, such as a talk bubble): it neither
  // steers nor starts play, and its lifting pauses nothing.
  bool uiTap = false;
};

class PlayerMoveSystem : public engine::ecs::IInitializeSystem, public engine::ecs::IExecuteSystem {
 public:
  void Initialize() override;
  void Execute() override;

  // The world travel of a finger travel of `delta` pixels at drag sensitivity `sense`, for a
  // camera showing `width` x `hight` half-extents on a screen of the given pixel size.
  static engine::Vector3 Travel(engine::Vector2 delta, float sense, float width, float hight, int screenWidth,
                                int screenHeight);
  // The play-field clamp: x within the side bounds, y within the lower bound plus the flight's
  // height and the upper bound minus it; the view and the record take the clamped position.
  static void ClampToPlayField(FlightData* flight);

 private:
  Contexts* _contexts = nullptr;
  float hight = 0;
  float width = 0;
};
