// Weapon rolls and the prop motion step: a red weapon with full attribute pools rolled and
// released again (the pools warmed up), and one frame of motion over a field of crystals.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

#include "battle/skills/manager_props.h"
#include "battle/skills/props_systems.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/save_data.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace {

// The deque keeps each EquipConfig at a fixed address while it grows, which matters because
// cfg.equipDB holds pointers to them. Each weapon is released in the iteration that created it, so
// a roll starts with the previous one already handed back.
void BM_RollRedWeapon(benchmark::State& state) {
  engine::Engine eng;
  SaveData::Instance().m_PlayerDataHelper.Hold(std::make_unique<PlayerData>());
  std::deque<EquipConfig> equips;
  WeaponConfig cfg;
  cfg.uniqueId = 1;
  cfg.weaponQuality = WeaponQuality::Red;
  cfg.mainCount = 3;
  for (EquipType et : {EquipType::Main, EquipType::Second}) {
    EquipConfig& e = equips.emplace_back();
    e.et = et;
    // Twelve entries with attribute types 1 to 12, each ranging from 1 to 9, go to the Main and
    // the Second equip alike.
    for (int t = 1; t <= 12; ++t) {
      SingleAttributeBaseRange& r = e.rangeAttributes.emplace_back();
      r.attributeType = static_cast<AttributeType>(t);
      r.minValue = 1;
      r.maxValue = 9;
    }
    cfg.equipDB.push_back({&e, 1.2f, 1});
  }
  auto& props = ManagerProps::Instance();
  for (auto _ : state) {
    Weapon* w = props.CreateProp_Weapon2(&cfg, 3, false);
    benchmark::DoNotOptimize(w->secondAttributes.size());
    props.ReleaseWeapon(w);
  }
  ManagerProps::ResetInstance();
}
BENCHMARK(BM_RollRedWeapon);

void BM_PropsFlyFrame(benchmark::State& state) {
  engine::Engine eng;
  SaveData::Instance().m_PlayerDataHelper.Hold(std::make_unique<PlayerData>());
  GameData& data = *GameEntityHelper::Instance().GetGameData();
  data.state = GameStateType::GameStart;
  // A bound a billion units down is far out of reach for crystals that all start at height 0.
  data.bottomBound = -1e9f;
  GameContext& game = Contexts::sharedInstance().game;
  for (int i = 0; i < state.range(0); ++i) {
    GameEntity* e = game.CreateEntity();
    e->AddIsProp(PropType::YellowCrystal);
    e->AddTransformView("", engine::GameObject::Create("Crystal")->transform());
    e->AddTransformPos({0, 0, 0});
    e->AddTransformLerpPos(1, 0, {0, 0, 0}, {0, 0, 0}, false);
    e->AddTransformCollider(0.5f, 0.5f);
  }
  PropsFlySystem system;
  // Execute runs on the same entities every time with no engine step between, so each iteration
  // continues from the state the last one left.
  for (auto _ : state) system.Execute();
  // The contexts are shared across the process. Without the reset, the crystals of the 100 run
  // would still be there in the 1000 run.
  Contexts::sharedInstance().Reset();
  ManagerProps::ResetInstance();
}
BENCHMARK(BM_PropsFlyFrame)->Arg(100)->Arg(1000);

}  // namespace
