// Moves every enemy along the steps of its flight config: legs, shots, idles and waits, loops,
// automatic steps with their swing; runs the collision grace timers, turning and glides, and
// removes ordinary enemies that left the field far behind.
#pragma once

#include <vector>

#include "battle/world/contexts.h"
#include "engine/core/math.h"
#include "engine/ecs/group.h"
#include "engine/ecs/systems.h"

class EnemyData;
class FlightData;
struct FlightConfig;
struct FlightFly;

class FlightsFlySystem : public engine::ecs::IInitializeSystem, public engine::ecs::IExecuteSystem {
 public:
  explicit FlightsFlySystem(Contexts& contexts);

  void Initialize() override;
  void Execute() override;

  // One frame of a leg: moves the view by the step's motion; the last slice ends the leg exactly.
  static void FlightFly(FlightData& flight, EnemyData& enemy, float dt);
  // Chooses an automatic step's destination (newPos) and turns the velocity towards it; the
  // time to reach it, 0 for an enemy that does not move.
  static float CalAutoBeforeStopTime(FlightData& flight, EnemyData& enemy, const ::FlightFly& step,
                                     engine::Vector3& newPos);
  // One frame of swinging around the destination, relative to the player's position.
  static void FlightSwing(const ::FlightFly& step, FlightData& flight, EnemyData& enemy, engine::Vector3 myselfPos,
                          float dt);
  // Flags an ordinary enemy beyond twice the field bounds for deletion.
  static void CheckBounds(GameEntity* flight, engine::Vector3 flightPos, EnemyType enemyType);

  // The wait factor of automatic steps: endless 1 - min(0.5, 0.01 x wave index); normal
  // 1.1 - 0.1 x TopLevel.
  static float AfterFactor();

 private:
  void FlyOne(GameEntity* entity, float dt, float timeStop, engine::Vector3 playerPos);
  // The step end: next step, loop child or loop exit, and the new step's set-up.
  void EndStep(GameEntity* entity, FlightData& flight, EnemyData& enemy, const FlightConfig& config, bool inLoop,
               float endedFactor);
  static void Grace(FlightData& flight, GameEntity* entity, float dt);
  void Turn(GameEntity* entity, FlightData& flight, EnemyData& enemy, const ::FlightFly& step,
                   engine::Vector3 playerPos);

  Contexts& contexts_;
  engine::ecs::Group<GameEntity>* enemies_ = nullptr;
  std::vector<GameEntity*> buffer_;
  std::vector<engine::Vector3> rotations_;
};
