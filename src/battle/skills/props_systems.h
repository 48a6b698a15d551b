// The pipeline steps of loot: the drops of removed wrecks and the motion and crediting of props.
#pragma once

#include "battle/world/contexts.h"
#include <vector>

#include "data/config/config_enums.h"
#include "data/config/flight_config.h"
#include "engine/core/math.h"
#include "engine/ecs/systems.h"

// Turns dead enemies into loot in the frame their removal delay runs out.
class PropsCreateSystem : public engine::ecs::IExecuteSystem {
 public:
  PropsCreateSystem();
  void Execute() override;
  // The loot of one dead enemy (experience, crystals, boxes, the rare mystery box and endless
  // key, health packages, skill props), dropped once: the enemy's award flag is cleared.
  void DropLoot(GameEntity* enemy);

  // A weapon box of weapon `id` (template of its quality), now or once the template loaded.
  static void CreateProp(int id, WeaponQuality quality, engine::Vector3 pos, engine::Vector3 lerpPos, bool fromBoss);
  // The mystery box / the endless-mode key.
  static void CreateProp(engine::Vector3 pos);
  static void CreateProp2(engine::Vector3 pos);
  // The in-battle prop `id` (only a prop the registry knows).
  static void CreateProp(int id, engine::Vector3 pos, engine::Vector3 lerpPos);

  // The box quality weights of an enemy kind (K bosses counted, L luck capped at 9).
  static std::vector<int> BoxWeights(EnemyType type, int k, float luck);
  // The endless key's draw range n (a key drops on 1 of [1, n]).
  static int KeyRange(int dayNoLimitTimes, int keysHeld);
  int redCount = 0;
  int orangeCount = 0;

 private:
  void DropBoxes(GameEntity* enemy, const FlightConfig* cfg, engine::Vector3 pos);
  void DropPackages(GameEntity* enemy, engine::Vector3 pos);

  engine::ecs::Group<GameEntity>* enemies_ = nullptr;
};

// Moves every prop: fly-out, drift, magnet, the flight of collected crystals to the gold
// counter (where their value is credited to the run's gold), blinking and expiry.
class PropsFlySystem : public engine::ecs::IExecuteSystem {
 public:
  static constexpr int yellowValue = 1, greenValue = 2, purpleValue = 5, diamondValue = 10;
  static int CrystalValue(PropType type);

  PropsFlySystem();
  void Execute() override;
  void CheckBounds(GameEntity* prop);

 private:
  std::vector<GameEntity*> props_;  // the frame's copy of the props list, kept between frames
};
