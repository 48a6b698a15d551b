#include "battle/world/contexts.h"

#include <algorithm>

#include "battle/world/entity_record_pools.h"
#include "battle/world/generated/game_components_lookup.h"

namespace {
constexpr int kPoolRoom = 1024;      // per component slot
constexpr int kShotRoom = 256;       // pooled components of shots and props
constexpr int kBulletRecords = 4096;
constexpr int kFlightRecords = 128;  // flights and enemies
}  // namespace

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
  // Flights' shooting and the props come and go all battle long.
  game.Reserve(kShotRoom, {L::ShotCreatorEntity, L::ShotBulletLogic, L::ShotCreateData, L::TransformView,
                           L::TransformPos, L::TransformLerpPos, L::TransformCollider, L::IsProp});
  // Room in every other slot's pool for the components that destroyed entities give back.
  const size_t pooled = static_cast<size_t>(std::min(entities, kPoolRoom));
  for (auto& pool : game.componentPools()) pool.reserve(std::max(pool.capacity(), pooled));
  BulletEntityHelper::Instance().Reserve(static_cast<size_t>(std::min(entities, kBulletRecords)));
  FlightEntityHelper::Instance().flights.Reserve(static_cast<size_t>(std::min(entities, kFlightRecords)),
                                                 [](FlightData& f) { f.m_assetPath.reserve(96); });
  EnemyEntityHelper::Instance().enemies.Reserve(static_cast<size_t>(std::min(entities, kFlightRecords)));
}
