// Battle maps and waves made in the test, the map director made anew, the run in its playing
// state and the logged errors collected.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/combat/flight_fixture.h"
#include "battle/flow/clean_up_system.h"
#include "battle/flow/flights_create_system.h"
#include "battle/flow/flights_fly_system.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/world/controller_control.h"
#include "data/config/manager_config_battle.h"
#include "engine/core/log.h"

namespace qo_test {

// Fires every flight at the fixed step, as the battle controller does during a run.
class FixedStepShots : public engine::Component {
 protected:
  void FixedUpdate() override {
    if (GameEntityHelper::Instance().GetGameData()->state == GameStateType::GameStart) ManagerFlights::Instance().FlightShot();
  }
};

class WaveTest : public FlightTest {
 protected:
  WaveTest() {
    ManagerMapHelper::ResetInstance();
    Data().mode = GameModeType::GameNormal;
    Data().state = GameStateType::GameStart;
    sink_ = engine::Log::AddSink(
        [this](const engine::LogRecord& r) {
          if (r.level == engine::LogLevel::Error) errors_.push_back(r.message);
        },
        true);
  }
  ~WaveTest() override {
    engine::Log::RemoveSink(sink_);
    ResetWorld();
    ManagerMapHelper::ResetInstance();
  }

  static ManagerMapHelper& Map() { return ManagerMapHelper::Instance(); }

  // The path, spawning and clean-up members of the pipeline, run each frame in their order
  // (paths and spawning in the frame, the clean-up after it), and the firing at the fixed step.
  void RunPipeline(bool shots = true) {
    fly_ = std::make_unique<FlightsFlySystem>(Contexts::sharedInstance());
    create_ = std::make_unique<FlightsCreateSystem>(Contexts::sharedInstance());
    cleanUp_ = std::make_unique<CleanUpSystem>(Contexts::sharedInstance());
    fly_->Initialize();
    create_->Initialize();
    cleanUp_->Initialize();
    if (hooks_.empty()) {
      hooks_.push_back(eng().AddFrameHook(engine::FramePhase::PreUpdate, [this] {
        fly_->Execute();
        create_->Execute();
      }));
      hooks_.push_back(eng().AddFrameHook(engine::FramePhase::PostUpdate, [this] { cleanUp_->Cleanup(); }));
    }
    if (shots && !engine::GameObject::Find("Shots")) engine::GameObject::Create("Shots")->AddComponent<FixedStepShots>();
  }

  // A line of `count` flights of `flightId` along x from -2 in steps of 1.
  static FlightShow Line(int flightId, int count = 1, int showCount = 1, float showTime = 0, float showOffset = 0,
                         float flightOffset = 0) {
    FlightShow s;
    s.uniqueId = flightId;
    s.flightCount = count;
    s.showCount = showCount;
    s.showTime = showTime;
    s.showOffset = showOffset;
    s.flightOffset = flightOffset;
    s.flightPos.clear();
    for (int k = 0; k < count; ++k) s.flightPos.push_back({-2.0f + static_cast<float>(k), 6});
    return s;
  }
  static Grid Cells(int x0, int y0, int x1, int y1) {
    Grid g;
    GridPos p;
    p.leftUp = {x0, y0};
    p.rightDown = {x1, y1};
    g.gridPos.push_back(p);
    return g;
  }
  BattleWaveConfig& AddWave(int id, EnemyType type, std::vector<FlightShow> lines, std::optional<Grid> grid = {},
                            int after = 1) {
    BattleWaveConfig& w = waves_.emplace_back();
    w.uniqueId = id;
    w.enemyType = type;
    w.trash = std::move(lines);
    w.grid = std::move(grid);
    w.after = after;
    Manager_Config_Battle::Instance().Waves[id] = &w;
    return w;
  }
  BattleConfig& AddBattle(int id, std::vector<int> waveIds) {
    BattleConfig& b = battles_.emplace_back();
    b.uniqueId = id;
    for (int w : waveIds) b.waves.push_back(Manager_Config_Battle::Instance().GetWave(w));
    Manager_Config_Battle::Instance().Battles[id] = &b;
    return b;
  }
  // Starts map `mapId` at wave index `waveIdx` of a normal run.
  void OnMap(int mapId, int waveIdx = 0) {
    Data().battleRecord = {mapId};
    Data().mapId = mapId;
    Data().waveCount = waveIdx;
  }

  bool Logged(const std::string& part) const {
    for (const std::string& e : errors_)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<int> hooks_;
  std::unique_ptr<FlightsFlySystem> fly_;
  std::unique_ptr<FlightsCreateSystem> create_;
  std::unique_ptr<CleanUpSystem> cleanUp_;
  std::deque<BattleWaveConfig> waves_;
  std::deque<BattleConfig> battles_;
  std::vector<std::string> errors_;
  int sink_ = 0;
};

}  // namespace qo_test
