// The enemy path step and the clean-up under a full wave: `n` enemies on their paths (half on
// straight legs, half on automatic steps swinging around their destinations). Times are per
// frame of 1/60 s, the engine's own frame work included.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

#include "battle/combat/flight_manager.h"
#include "battle/flow/clean_up_system.h"
#include "battle/flow/flights_fly_system.h"
#include "battle/world/controller_control.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_flight.h"
#include "data/save/save_data.h"
#include "engine/core/engine.h"
#include "framework/core/runtime_utilities.h"

namespace {

struct Wave {
  engine::Engine eng;
  // Manager_Config_Flight stores the addresses of these configs, so they must not move when the
  // second one is added.
  std::deque<FlightConfig> flights;
  std::unique_ptr<FlightsFlySystem> fly;
  std::unique_ptr<CleanUpSystem> cleanUp;

  explicit Wave(int n) {
    SaveData::Instance().m_PlayerDataHelper.Hold(std::make_unique<PlayerData>());
    GameData& data = *GameEntityHelper::Instance().GetGameData();
    // The game data is reached through a shared instance, so assigning a default value clears what
    // an earlier run left in it.
    data = GameData();
    data.leftBound = -6;
    data.rightBound = 6;
    data.upBound = 10;
    data.bottomBound = -10;
    data.state = GameStateType::GameStart;
    // A fixed seed gives each run the same random sequence to start from.
    RuntimeUtilities::Random::SetSeed(1);
    FlightConfig& line = flights.emplace_back();
    line.uniqueId = 101;
    ::FlightFly down;
    down.speedY = -0.5f;
    down.beforeTime = 1000;
    line.flightFlies = {down};
    FlightConfig& roam = flights.emplace_back();
    roam.uniqueId = 201;
    ::FlightFly automatic;
    automatic.isAuto = true;
    automatic.speedY = -3;
    automatic.shotCount = -1;
    roam.flightFlies = {automatic};
    for (auto& f : flights) Manager_Config_Flight::Instance().Flights[f.uniqueId] = &f;
    // Even i make Trash enemies of flight 101, odd i Elite ones of flight 201. The x positions
    // repeat every eleven enemies from -5 to 5, inside the side bounds of -6 and 6.
    for (int i = 0; i < n; ++i)
      ManagerFlights::Instance().InitEnemy(i % 2 ? 201 : 101, i % 2 ? EnemyType::Elite : EnemyType::Trash, 0,
                                           {static_cast<float>(i % 11) - 5, 8}, 0, 0, 1, false, false, 0, nullptr);
    fly = std::make_unique<FlightsFlySystem>(Contexts::sharedInstance());
    cleanUp = std::make_unique<CleanUpSystem>(Contexts::sharedInstance());
    fly->Initialize();
    cleanUp->Initialize();
    // The hooks capture this, so a Wave must stay at its address for as long as its engine steps.
    eng.AddFrameHook(engine::FramePhase::PreUpdate, [this] { fly->Execute(); });
    eng.AddFrameHook(engine::FramePhase::PostUpdate, [this] { cleanUp->Cleanup(); });
  }
  ~Wave() {
    Contexts::sharedInstance().Reset();
    ManagerFlights::ResetInstance();
    SaveData::Instance().m_PlayerDataHelper.Hold(nullptr);
  }
};

// Items are counted as the starting n per frame, which makes the reported rate enemies per second.
// The run with 0 enemies shows the cost of the frame itself, to be subtracted from the others.
void BM_PathFrame(benchmark::State& state) {
  Wave wave(static_cast<int>(state.range(0)));
  for (auto _ : state) wave.eng.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PathFrame)->Arg(0)->Arg(100)->Arg(500);

}  // namespace
