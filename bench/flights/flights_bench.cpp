// The skill query and the firing schedule under a full battle: the player holding many skills,
// a wave of enemies with two guns each. Times are per query and per fixed step.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_skill.h"
#include "data/save/save_data.h"
#include "engine/core/engine.h"

namespace {

// Configs owned by the benchmark: the player's flight 1, an enemy 101 with two guns, and
// `skills` Attributes skills spread over the 34 attributes.
struct Battle {
  engine::Engine eng;
  std::deque<FlightConfig> flights;
  std::deque<SkillStateBase> skills;
  BulletConfig bullet;
  DriverConfig driver;

  explicit Battle(int skillCount) {
    SaveData::Instance().m_PlayerDataHelper.Hold(std::make_unique<PlayerData>());
    SaveData::Instance().m_PlayerDataHelper.FlightID(1);
    FlightConfig& player = flights.emplace_back();
    player.uniqueId = 1;
    player.driver = &driver;
    player.flightFlies.emplace_back().shots.push_back(Gun(8));
    FlightConfig& enemy = flights.emplace_back();
    enemy.uniqueId = 101;
    enemy.flightFlies.emplace_back().shots = {Gun(1.5f), Gun(0.7f)};
    enemy.flightFlies.back().shotCount = -1;
    for (auto& f : flights) Manager_Config_Flight::Instance().Flights[f.uniqueId] = &f;
    GameEntity* me = ManagerFlights::Instance().InitPlayer();
    for (int i = 0; i < skillCount; ++i) {
      SkillStateBase& s = skills.emplace_back();
      s.uniqueId = 1000 + i;
      s.affectInvoke = s.affectTrggle = true;
      SkillEffectData& e = s.EffectDatas.emplace_back();
      e.effectType = SkillEffectType::Attributes;
      e.attribute = static_cast<AttributeType>(1 + i % 34);
      e.minData = e.maxData = 1;
      Manager_Config_Skill::Instance().SkillBase[s.uniqueId] = &s;
      Manager_SkillCreator::Instance().CreateSkillEntity(s.uniqueId, me, false, false, false, 0);
    }
  }
  ~Battle() {
    Contexts::sharedInstance().Reset();
    GameEntityHelper::Instance().MySelf();
    ManagerFlights::ResetInstance();
    Manager_SkillEffect::ResetInstance();
    Manager_Skill::ResetInstance();
    Manager_SkillCreator::ResetInstance();
    Manager_Config_Flight::ResetInstance();
    Manager_Config_Skill::ResetInstance();
    SaveData::Instance().m_PlayerDataHelper.Hold(nullptr);
  }
  ::FlightShot Gun(float rate) {
    ::FlightShot s;
    s.shotRate = rate;
    s.bulletDB = &bullet;
    return s;
  }
};

void BM_GetSkillData(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  GameEntity* me = ManagerFlights::Instance().GetMySelf();
  auto& effects = Manager_SkillEffect::Instance();
  for (auto _ : state) {
    float f = 0, r = 0;
    effects.GetSkillData(SkillEffectType::Attributes, me, f, r, AttributeType::Health);
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_GetSkillData)->Arg(10)->Arg(100)->Arg(1000);

void BM_PlayerHP(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  GameEntity* me = ManagerFlights::Instance().GetMySelf();
  for (auto _ : state) benchmark::DoNotOptimize(ManagerFlights::Instance().GetFlightHP(me));
}
BENCHMARK(BM_PlayerHP)->Arg(100);

// One fixed step of the schedule for the player and `range` enemies; the shot-logic entities a
// step makes are destroyed outside the timing, as the emission step would consume them.
void BM_FlightShot(benchmark::State& state) {
  Battle battle(50);
  auto& flights = ManagerFlights::Instance();
  for (int i = 0; i < state.range(0); ++i)
    flights.InitEnemy(101, EnemyType::Trash, i, {0, 0}, i, 0, 1, false, false, 0, nullptr);
  auto& logic = Contexts::sharedInstance().game.GetGroup(GameMatcher::ShotBulletLogic());
  std::vector<GameEntity*> made;
  for (auto _ : state) {
    flights.FlightShot();
    state.PauseTiming();
    made.assign(logic.begin(), logic.end());
    for (GameEntity* e : made) e->Destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FlightShot)->Arg(50)->Arg(300);

}  // namespace
