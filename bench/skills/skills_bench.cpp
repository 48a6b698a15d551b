// The three skill steps of a frame over a player holding many skills: half of them armed by a
// shot counter that the frame's shots feed, half with timed layers that come and go, and the
// allocations per frame. Times are per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <memory>
#include <new>

#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_condition.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/skill_pool.h"
#include "battle/skills/skill_systems.h"
#include "battle/world/entity_record_pools.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_skill.h"
#include "data/save/save_data.h"
#include "engine/core/engine.h"
#include "support/battle_reset.h"

namespace {

// Atomic because any thread may allocate. It is constant-initialised, so allocations made during
// static initialisation, before main, already find a valid counter.
std::atomic<long long> g_allocations{0};

}  // namespace

// Replaces the global operator for the whole program, so allocations inside the engine and the
// containers count too. Size 0 becomes 1 because malloc(0) may return null, which would be taken
// for a failure here.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Both forms of delete must release with free, since the memory comes from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Scene {
  engine::Engine eng;
  // Manager_Config_Skill keeps pointers to these elements. A deque does not move them as it grows,
  // where a vector would.
  std::deque<SkillStateBase> skills;
  GameEntity* player = nullptr;

  explicit Scene(int count) {
    SaveData::Instance().m_PlayerDataHelper.Hold(std::make_unique<PlayerData>());
    GameEntityHelper::Instance().GetGameData()->state = GameStateType::GameStart;
    player = Contexts::sharedInstance().game.CreateEntity();
    FlightData* f = FlightEntityHelper::Instance().GetOneFlight();
    f->SetTotalHP(1000);
    f->SetCurrentHP(1000, player);
    player->AddFlightEntityData(f);
    player->AddFlightIndex(0);
    player->isIsMyself(true);
    for (int i = 0; i < count; ++i) {
      SkillStateBase& s = skills.emplace_back();
      s.uniqueId = 1000 + i;
      s.affectInvoke = true;
      s.resueTime = 0.5f;
      SkillEffectData& e = s.EffectDatas.emplace_back();
      e.effectType = i % 2 ? SkillEffectType::Lucky : SkillEffectType::Attributes;
      // Runs through the attribute values 1 to 34 and wraps: i = 33 gives 34 and i = 34 gives 1
      // again.
      e.attribute = static_cast<AttributeType>(1 + i % 34);
      e.minData = e.maxData = 1;
      e.maxLayer = 3;
      e.autoAdd = true;
      e.minLayer = 0;
      e.continueType = ContinueType::Time;
      e.continueData = 0.3f;
      if (i % 2) {
        ConditionData& c = s.conditionDatas.emplace_back();
        c.type = SkillConditionType::AttackTime;
        c.target = ObjType::Player;
        c.maxData = 5;
        c.time = 2;
      }
      // The config entry must exist before the next call, which is given only the id of the skill.
      Manager_Config_Skill::Instance().SkillBase[s.uniqueId] = &s;
      Manager_SkillCreator::Instance().CreateSkillEntity(s.uniqueId, player, false, false, false, 0);
    }
  }
  // The body runs before the members are destroyed, so the battle managers and the config's
  // pointers are reset while the skills still exist. The engine, declared first, goes last.
  ~Scene() {
    qo_test::ResetBattleManagers();
    Manager_Config_Skill::ResetInstance();
    SaveData::Instance().m_PlayerDataHelper.Hold(nullptr);
  }
};

void BM_SkillFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  SkillTriggerJudgeSystem judge;
  SkillTimeControlSystem timers;
  SkillUpdateSystem update;
  auto& conditions = Manager_SkillCondition::Instance();
  auto frame = [&] {
    scene.eng.Step(1.0f / 60);
    conditions.StaticAttackNum(scene.player, scene.player, scene.player);
    judge.Execute();
    timers.Execute();
    update.Execute();
  };
  for (int i = 0; i < 120; ++i) frame();  // warm pools and buffers
  // Read after the warm-up, so those 120 frames do not count. The counter is then divided by the
  // iterations: 600 allocations over 300 frames show as 2.
  const long long before = g_allocations.load();
  for (auto _ : state) frame();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SkillFrame)->Arg(20)->Arg(100)->Arg(400);

}  // namespace
