// The root of the battle world: the one context "Game" with its two entity indices.
#pragma once

#include <vector>

#include "battle/world/generated/game_context.h"
#include "engine/ecs/context.h"
#include "engine/ecs/entity_span.h"

// Marks a component type as a member of the context "Game"; no behaviour at run time.
struct GameAttribute {
  static constexpr const char* contextName = "Game";
};

class Contexts : public engine::ecs::IContexts {
 public:
  // Names of the entity indices.
  static constexpr const char* BulletIndex = "BulletIndex";
  static constexpr const char* FlightIndex = "FlightIndex";

  // The instance of the process, made on first use and kept until the process ends.
  static Contexts& sharedInstance();

  // Makes `game` and installs its entity indices.
  Contexts();

  GameContext game;

  // A new list holding `game`.
  std::vector<engine::ecs::ContextBase*> allContexts() override { return {&game}; }
  // Adds "BulletIndex" (BulletIndex.index) and "FlightIndex" (FlightIndex.index) to `game`.
  void InitializeEntityIndices();
  // Resets every context (destroys its entities, clears its pools and creation index).
  void Reset();
  // Makes room in `game` for `entities` entities with pooled bullet, flight and hit components,
  // so that a battle staying within that many entities allocates nothing per frame. Called at
  // battle start; Reset clears the pools again.
  void ReserveForBattle(int entities);
};

// Lookups over the entity indices. The returned set belongs to the index: read or copy it at
// once; it is empty for an id that no entity carries.
namespace ContextsExtensions {
engine::ecs::EntitySpan<GameEntity> GetEntitiesWithBulletIndex(GameContext& context, int index);
engine::ecs::EntitySpan<GameEntity> GetEntitiesWithFlightIndex(GameContext& context, int index);
}  // namespace ContextsExtensions
