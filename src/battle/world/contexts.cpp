#include "battle/world/contexts.h"

#include "battle/world/generated/game_components_lookup.h"

Contexts& Contexts::sharedInstance() {
  // Never destroyed: systems and managers hold its entities until the process ends.
  static Contexts* instance = new Contexts();
  return *instance;
}

Contexts::Contexts() { InitializeEntityIndices(); }

void Contexts::Reset() {
  for (engine::ecs::ContextBase* context : allContexts()) context->Reset();
}

void Contexts::ReserveForBattle(int entities) {
  using L = GameComponentsLookup;
  game.Reserve(entities, {L::BulletEntityData, L::BulletIndex, L::BulletMyself, L::BulletEnemy, L::BulletEffect,
                          L::BulletHited, L::IsDelete, L::FlightEntityData, L::FlightIndex, L::FlightCurrentHP,
                          L::FlightCurrentShield, L::FlightHited, L::EnemyEntityData});
}
