/*
 * Assembles the battle pipeline in its constructor, where the order of registration is the order
 * of execution. Systems pass data through shared battle state, so a member sees what earlier
 * members wrote in the same pass: PlayerInputsSystem records the touch that PlayerMoveSystem then
 * uses. Slots without a system of their own hold a PendingSystem, which keeps their place and name
 * in the sequence.
 */
#include "battle/flow/systems_sort.h"

#include "battle/flow/clean_up_system.h"
#include "battle/flow/flights_create_system.h"
#include "battle/flow/flights_fly_system.h"
#include "battle/flow/game_initialize_system.h"
#include "battle/flow/game_listener_system.h"
#include "battle/flow/player_input_systems.h"
#include "battle/flow/wave_hooks.h"
#include "battle/skills/skill_systems.h"
#include "battle/world/generated/game_event_systems.h"

// Name and system are added together, so memberNames() matches the pipeline order. Going straight
// to Add would leave a member out of that list.
void SystemsSort::Member(std::string name, std::shared_ptr<engine::ecs::ISystem> system) {
  names_.push_back(std::move(name));
  Add(std::move(system));
}

SystemsSort::SystemsSort(Contexts& contexts) {
  // Each call makes a separate instance, so no two slots share one object.
  auto pending = [] { return std::make_shared<PendingSystem>(); };
  InstallWaveHooks();
  Member("GameInitializeSystem", std::make_shared<GameInitializeSystem>());
  Member("GameListenerSystem", std::make_shared<GameListenerSystem>());
  Member("LobbyPlayerInputSystem", std::make_shared<LobbyPlayerInputSystem>());
  Member("PlayerInputsSystem", std::make_shared<PlayerInputsSystem>());
  Member("PlayerMoveSystem", std::make_shared<PlayerMoveSystem>());
  Member("FlightsFlySystem", std::make_shared<FlightsFlySystem>(contexts));
  Member("BulletsFlySystem", pending());      // straight bullet motion
  Member("BulletCurveFlySystem", pending());  // curve-tracking bullets
  Member("CircleMoveSystem", pending());      // bullets circling a centre
  Member("BulletStateSystem", pending());     // bullet state changes
  Member("SkillTriggerJudgeSystem", std::make_shared<SkillTriggerJudgeSystem>());
  Member("SkillTimeControlSystem", std::make_shared<SkillTimeControlSystem>());
  Member("SkillUpdateSystem", std::make_shared<SkillUpdateSystem>());
  Member("PropsFlySystem", pending());        // loot motion and pick-up
  Member("CheckDamageSystem", pending());     // hits, grazes and damage
  Member("FlightsCreateSystem", std::make_shared<FlightsCreateSystem>(contexts));
  Member("PropsCreateSystem", pending());     // loot and prop spawning
  Member("GameEventSystems", std::make_shared<GameEventSystems>(contexts));
  // The clean-up members follow the event systems, so events are handled before the clean-up runs.
  Member("GameCleanupSystems", std::make_shared<GameCleanupSystems>(contexts));
  Member("CleanUpSystem", std::make_shared<CleanUpSystem>(contexts));
  Member("GameCleanUpSystem", pending());     // the run referee
}
