#include "battle/flow/systems_sort.h"

#include "battle/combat/bullet_motion.h"
#include "battle/combat/collision_dispatch.h"
#include "battle/flow/clean_up_system.h"
#include "battle/flow/flights_create_system.h"
#include "battle/flow/flights_fly_system.h"
#include "battle/flow/game_clean_up_system.h"
#include "battle/flow/game_initialize_system.h"
#include "battle/flow/game_listener_system.h"
#include "battle/flow/player_input_systems.h"
#include "battle/flow/wave_hooks.h"
#include "battle/skills/props_systems.h"
#include "battle/skills/skill_systems.h"
#include "battle/world/generated/game_event_systems.h"

void SystemsSort::Member(std::string name, std::shared_ptr<engine::ecs::ISystem> system) {
  names_.push_back(std::move(name));
  Add(std::move(system));
}

SystemsSort::SystemsSort(Contexts& contexts) {
  InstallWaveHooks();
  Member("GameInitializeSystem", std::make_shared<GameInitializeSystem>());
  Member("GameListenerSystem", std::make_shared<GameListenerSystem>());
  Member("LobbyPlayerInputSystem", std::make_shared<LobbyPlayerInputSystem>());
  Member("PlayerInputsSystem", std::make_shared<PlayerInputsSystem>());
  Member("PlayerMoveSystem", std::make_shared<PlayerMoveSystem>());
  Member("FlightsFlySystem", std::make_shared<FlightsFlySystem>(contexts));
  Member("BulletsFlySystem", std::make_shared<BulletsFlySystem>());
  Member("BulletCurveFlySystem", std::make_shared<BulletCurveFlySystem>());
  Member("CircleMoveSystem", std::make_shared<CircleMoveSystem>());
  Member("BulletStateSystem", std::make_shared<BulletStateSystem>());
  Member("SkillTriggerJudgeSystem", std::make_shared<SkillTriggerJudgeSystem>());
  Member("SkillTimeControlSystem", std::make_shared<SkillTimeControlSystem>());
  Member("SkillUpdateSystem", std::make_shared<SkillUpdateSystem>());
  Member("PropsFlySystem", std::make_shared<PropsFlySystem>());
  Member("CheckDamageSystem", std::make_shared<CheckDamageSystem>());
  Member("FlightsCreateSystem", std::make_shared<FlightsCreateSystem>(contexts));
  Member("PropsCreateSystem", std::make_shared<PropsCreateSystem>());
  Member("GameEventSystems", std::make_shared<GameEventSystems>(contexts));
  Member("GameCleanupSystems", std::make_shared<GameCleanupSystems>(contexts));
  Member("CleanUpSystem", std::make_shared<CleanUpSystem>(contexts));
  Member("GameCleanUpSystem", std::make_shared<GameCleanUpSystem>());
}
