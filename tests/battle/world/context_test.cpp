/*
 * Checks how code reaches entities through a context: the flight and bullet lookups, the unique
 * components, the cached matchers with their groups, and Feature, which runs systems. Apart from
 * the first test, which looks at the shared instance, the tests that need a context build their
 * own, so their counts start at zero and nothing leaks between them. A change made on an entity
 * shows at once in the index, the group and the unique accessor, with no update step in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/world/contexts.h"
#include "battle/world/feature.h"
#include "battle/world/generated/game_matcher.h"

namespace {

TEST(GameContexts, SharedInstanceIsOneObjectWithOneGameContext) {
  Contexts& a = Contexts::sharedInstance();
  Contexts& b = Contexts::sharedInstance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(&a.game, &b.game);
  EXPECT_EQ(a.game.name(), "Game");
  EXPECT_EQ(a.allContexts(), std::vector<engine::ecs::ContextBase*>{&a.game});
  EXPECT_NE(a.game.GetEntityIndex(Contexts::BulletIndex), nullptr);
  EXPECT_NE(a.game.GetEntityIndex(Contexts::FlightIndex), nullptr);
}

TEST(GameContexts, EntityIndicesFollowTheirComponents) {
  Contexts contexts;
  GameContext& game = contexts.game;
  EXPECT_TRUE(ContextsExtensions::GetEntitiesWithFlightIndex(game, 5).empty());
  GameEntity* flight = game.CreateEntity();
  flight->AddFlightIndex(5);
  auto found = ContextsExtensions::GetEntitiesWithFlightIndex(game, 5);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], flight);
  // Destroying the entity is enough to drop it from the index; no separate removal call is needed.
  flight->Destroy();
  EXPECT_TRUE(ContextsExtensions::GetEntitiesWithFlightIndex(game, 5).empty());

  GameEntity* bullet = game.CreateEntity();
  bullet->AddBulletIndex(7);
  // Replacing must move the bullet from key 7 to key 8. If the old key stayed, a lookup of 7 would
  // return a bullet whose index is 8.
  bullet->ReplaceBulletIndex(8);
  EXPECT_TRUE(ContextsExtensions::GetEntitiesWithBulletIndex(game, 7).empty());
  ASSERT_EQ(ContextsExtensions::GetEntitiesWithBulletIndex(game, 8).size(), 1u);
  EXPECT_EQ(ContextsExtensions::GetEntitiesWithBulletIndex(game, 8)[0], bullet);
  // The two indices are separate.
  EXPECT_TRUE(ContextsExtensions::GetEntitiesWithFlightIndex(game, 8).empty());
}

TEST(GameContextUniques, SetTwiceRaisesTheUniqueError) {
  GameContext game;
  GameEntity* holder = game.SetCurrentPoint(false, {}, {}, false, false);
  EXPECT_TRUE(game.hasCurrentPoint());
  EXPECT_EQ(game.currentPointEntity(), holder);
  // Comparing addresses shows that the context returns the holder's own component and not a copy,
  // so writes through either are seen by both.
  EXPECT_EQ(&game.currentPoint(), &holder->currentPoint());
  // A try block is used instead of EXPECT_THROW because the message and hint of the error are
  // checked too; ADD_FAILURE covers the case where nothing is thrown.
  try {
    game.SetCurrentPoint(true, {}, {}, false, false);
    ADD_FAILURE() << "no error";
  } catch (const engine::ecs::EcsError& e) {
    EXPECT_EQ(e.message(), "Could not set CurrentPoint!\nGame already has an entity with CurrentPoint!");
    EXPECT_EQ(e.hint(),
              "You should check if the context already has a currentPointEntity before setting it or use "
              "context.ReplaceCurrentPoint().");
  }
}

TEST(GameContextUniques, ReplaceCreatesTheHolderOnceAndRemoveDestroysIt) {
  GameContext game;
  // The collector exists before the component does, so creating the holder already counts as a
  // change.
  auto collector = game.CreateCollector(GameMatcher::ShakeCamera());
  EXPECT_FALSE(game.hasShakeCamera());
  EXPECT_EQ(game.shakeCameraEntity(), nullptr);
  game.ReplaceShakeCamera(FlightBoom::Burst_1, {});
  GameEntity* holder = game.shakeCameraEntity();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(collector->count(), 1);
  collector->ClearCollectedEntities();
  // The second replace keeps the same entity but is still collected: the collector was emptied
  // just before, so its count of 1 comes from this call alone.
  game.ReplaceShakeCamera(FlightBoom::Burst_3, {});
  EXPECT_EQ(game.shakeCameraEntity(), holder);
  EXPECT_EQ(game.shakeCamera().shakeLevel, FlightBoom::Burst_3);
  EXPECT_EQ(collector->count(), 1);
  EXPECT_EQ(game.count(), 1);
  // Removing a unique component destroys the whole holder entity, not just the component on it.
  game.RemoveShakeCamera();
  EXPECT_FALSE(holder->isEnabled());
  EXPECT_FALSE(game.hasShakeCamera());
  // With no holder the component accessor throws, while shakeCameraEntity() returns null, so
  // callers must ask hasShakeCamera() first.
  EXPECT_THROW(game.shakeCamera(), engine::ecs::EcsError);
}

TEST(GameContextUniques, UniqueFlagsMakeAndDestroyTheirHolder) {
  GameContext game;
  EXPECT_FALSE(game.isIsMyself());
  // The same name asks without an argument and acts with one: true makes the holder if there is
  // none, false destroys it.
  game.isIsMyself(true);
  GameEntity* player = game.isMyselfEntity();
  ASSERT_NE(player, nullptr);
  game.isIsMyself(true);  // already there: nothing new
  EXPECT_EQ(game.count(), 1);
  // The extra components show that clearing the flag takes the entity down with everything on it,
  // leaving a component count of 0.
  player->AddGatherGold(3);
  player->AddFlightIndex(0);
  game.isIsMyself(false);
  EXPECT_FALSE(player->isEnabled());
  EXPECT_EQ(player->componentCount(), 0);
  EXPECT_EQ(game.count(), 0);
  // Clearing a flag that has no holder must not throw.
  game.isIsMyself(false);
  // No code adds the hall flags, so their lookups find nothing.
  EXPECT_EQ(game.lobbyPlayerEntity(), nullptr);
  EXPECT_FALSE(game.isLobbyPlayer());
  EXPECT_FALSE(game.hasLobbyPosition());
}

TEST(GameMatcherTest, CachedMatchersAreTheSameObjectAndGiveTheSameGroup) {
  GameContext game;
  const engine::ecs::Matcher& a = GameMatcher::IsDelete();
  const engine::ecs::Matcher& b = GameMatcher::IsDelete();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(&game.GetGroup(a), &game.GetGroup(b));
  EXPECT_EQ(a.allOfIndices(), std::vector<int>{GameComponentsLookup::IsDelete});
  EXPECT_EQ(a.ToString(), "AllOf(IsDelete)");
}

TEST(GameMatcherTest, IndexZeroAndCombinedBulletGroups) {
  GameContext game;
  // The groups are fetched before any entity exists and kept by reference, so the counts below are
  // live. This listener has component index 0, which must work as an index like the others.
  auto& listeners = game.GetGroup(GameMatcher::AnyBulletHitedListener());
  auto& allBullets = game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletEntityData()}).NoneOf({GameMatcher::BulletEffect()}));
  auto& mine = game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletMyself()}).NoneOf({GameMatcher::BulletEffect()}));
  auto& effects = game.GetGroup(GameMatcher::BulletEffect());
  EXPECT_EQ(allBullets.matcher().ToString(), "AllOf(BulletEntityData).NoneOf(BulletEffect)");

  GameEntity* l = game.CreateEntity();
  // An empty list will do, since membership depends on the component being present and not on its
  // contents.
  l->AddAnyBulletHitedListener(std::vector<IAnyBulletHitedListener*>{});
  EXPECT_TRUE(listeners.ContainsEntity(l));

  GameEntity* bullet = game.CreateEntity();
  bullet->AddBulletEntityData(nullptr);
  bullet->isBulletMyself(true);
  GameEntity* effect = game.CreateEntity();
  effect->AddBulletEntityData(nullptr);
  effect->isBulletMyself(true);
  // From here the effect matches the all-of part of both bullet groups but is shut out by their
  // none-of part, so each counts only the plain bullet.
  effect->isBulletEffect(true);
  EXPECT_EQ(allBullets.count(), 1);
  EXPECT_EQ(mine.count(), 1);
  EXPECT_TRUE(mine.ContainsEntity(bullet));
  EXPECT_TRUE(effects.ContainsEntity(effect));
  effect->isBulletEffect(false);  // leaves the none-of
  EXPECT_EQ(allBullets.count(), 2);
  EXPECT_EQ(effects.count(), 0);
  bullet->ReplaceBulletEntityData(nullptr);
  EXPECT_EQ(allBullets.count(), 2);
  // The bullet leaves only the group that asks for BulletEntityData. It still carries
  // BulletMyself, so the other group keeps both entities.
  bullet->RemoveBulletEntityData();
  EXPECT_EQ(allBullets.count(), 1);
  EXPECT_EQ(mine.count(), 2);
}

// Counts its Execute calls, which makes visible how often a feature ran it.
struct Counter : engine::ecs::IExecuteSystem {
  int runs = 0;
  void Execute() override { ++runs; }
};

TEST(GameFeature, NamedAndUnnamedFeaturesBehaveAlikeAndAddChains) {
  auto counter = std::make_shared<Counter>();
  Feature plain;
  Feature named("Systems");
  // A system added twice runs twice. Both features share this one counter, so it goes from 0 to 2
  // after plain and to 4 after named.
  Feature& chained = plain.Add(counter).Add(counter);
  EXPECT_EQ(&chained, &plain);
  named.Add(counter).Add(counter);
  plain.Initialize();
  plain.Cleanup();
  EXPECT_EQ(counter->runs, 0);
  plain.Execute();
  EXPECT_EQ(counter->runs, 2);
  named.Execute();
  EXPECT_EQ(counter->runs, 4);
}

}  // namespace
