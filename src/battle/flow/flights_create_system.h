// Brings enemies onto the field: advances the support schedules that enemies release and the
// line-by-line, show-by-show schedules of the current waves' creators.
#pragma once

#include <map>
#include <vector>

#include "battle/world/contexts.h"
#include "engine/ecs/group.h"
#include "engine/ecs/systems.h"

struct BattleWaveConfig;
struct FlightShow;

class FlightsCreateSystem : public engine::ecs::IInitializeSystem, public engine::ecs::IExecuteSystem {
 public:
  explicit FlightsCreateSystem(Contexts& contexts);

  void Initialize() override;
  void Execute() override;

  // Whether a line with these lists is mid-show: started (time >= 0) and not all of the show's
  // flights out.
  static bool MidShow(float time, int record, int flightCount) { return time >= 0 && record < flightCount; }

 private:
  void RunSupports(float dt);
  void RunWave(GameEntity* creator, float dt, int expected);
  // What every wave-created flight gets: animators, the glide and appear effect, the boss and
  // codex records.
  void AfterCreate(GameEntity* flight, EnemyType type, bool freeTrash, const engine::Vector3* glideTo);

  Contexts& contexts_;
  engine::ecs::Group<GameEntity>* supports_ = nullptr;
  std::vector<GameEntity*> buffer_;
  std::map<int, int> valuePairs;
  // The pairs' nodes between frames: refilling the map reuses them instead of allocating.
  std::vector<std::map<int, int>::node_type> spareNodes_;
};
