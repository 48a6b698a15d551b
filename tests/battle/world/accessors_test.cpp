/*
 * Checks the entity accessors for components: adding, replacing, reading and removing data,
 * setting flags, and keeping listener lists. Each test builds its own GameContext, so pools,
 * groups and counts start fresh. Collectors show which changes are announced, while component
 * pools and the created count show which instances are reused. Misuse is expected to raise an
 * EcsError whose message names the component.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/world/flight_data.h"
#include "battle/world/generated/game_context.h"
#include "battle/world/generated/game_matcher.h"

namespace {

using L = GameComponentsLookup;

// Returns the message of the framework error that fn raises, or an empty string if it raises none.
// Any other exception passes through and fails the test.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const engine::ecs::EcsError& e) {
    return e.message();
  }
  return "";
}

// The listener tests compare only the addresses of these objects in the stored list.
struct GoldListener : IAnyGatherGoldListener {
  int calls = 0;
  void OnAnyGatherGold(GameEntity*, int) override { ++calls; }
};

TEST(GameEntityAccessors, DataComponentsTakeFieldsInDeclarationOrder) {
  GameContext ctx;
  GameEntity* e = ctx.CreateEntity();
  EXPECT_FALSE(e->hasCurrentPoint());
  // The two points differ, and so do the two last flags, so that swapped arguments would show up.
  e->AddCurrentPoint(true, {1, 2}, {3, 4}, false, true);
  ASSERT_TRUE(e->hasCurrentPoint());
  EXPECT_TRUE(e->currentPoint().affect);
  EXPECT_EQ(e->currentPoint().lastPoint, engine::Vector2(1, 2));
  EXPECT_EQ(e->currentPoint().currentPoint, engine::Vector2(3, 4));
  EXPECT_FALSE(e->currentPoint().paused);
  EXPECT_TRUE(e->currentPoint().moving);
  e->ReplaceCurrentPoint(false, {5, 6}, {7, 8}, true, false);
  EXPECT_EQ(e->currentPoint().lastPoint, engine::Vector2(5, 6));
  EXPECT_TRUE(e->currentPoint().paused);
  e->RemoveCurrentPoint();
  EXPECT_FALSE(e->hasCurrentPoint());

  FlightData flight;
  e->AddFlightEntityData(&flight);
  EXPECT_EQ(e->flightEntityData().flight, &flight);
  e->AddPropWeapon(1001, true);
  EXPECT_EQ(e->propWeapon().uniqueId, 1001);
  EXPECT_TRUE(e->propWeapon().fromBoss);
  e->AddShotCreatorEntity(e);
  EXPECT_EQ(e->shotCreatorEntity().creator.get(), e);
}

// Despite its name, isProp() returns the component with its value, while flag accessors such as
// isIsDelete() return a bool. Presence is therefore asked through hasIsProp().
TEST(GameEntityAccessors, IsPropIsADataComponent) {
  GameContext ctx;
  GameEntity* e = ctx.CreateEntity();
  e->AddIsProp(PropType::GreenCrystal);
  EXPECT_TRUE(e->hasIsProp());
  EXPECT_EQ(e->isProp().pt, PropType::GreenCrystal);
  e->ReplaceIsProp(PropType::NoLimitModeKey);
  EXPECT_EQ(e->isProp().pt, PropType::NoLimitModeKey);
  e->RemoveIsProp();
  EXPECT_FALSE(e->hasIsProp());
}

TEST(GameEntityAccessors, ReplaceOnAnEntityWithoutTheComponentAdds) {
  GameContext ctx;
  GameEntity* e = ctx.CreateEntity();
  e->ReplaceGatherGold(12);
  ASSERT_TRUE(e->hasGatherGold());
  EXPECT_EQ(e->gatherGold().gather, 12);
}

TEST(GameEntityAccessors, MisuseRaisesTheFrameworkErrorNamingTheComponent) {
  GameContext ctx;
  GameEntity* e = ctx.CreateEntity();
  e->AddBulletIndex(1);
  EXPECT_NE(ErrorOf([&] { e->AddBulletIndex(2); }).find("'BulletIndex'"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { e->RemoveFlightIndex(); }).find("'FlightIndex'"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { (void)e->gatherExp(); }).find("'GatherExp'"), std::string::npos);
  // On a destroyed entity even the tolerant calls raise an error: setting a flag, and Replace,
  // which on a live entity would add the missing component.
  e->Destroy();
  EXPECT_NE(ErrorOf([&] { e->isIsDelete(true); }).find("'IsDelete'"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { e->ReplaceGatherGold(1); }).find("'GatherGold'"), std::string::npos);
}

TEST(GameEntityAccessors, SettingAFlagToItsCurrentStateNotifiesNobody) {
  GameContext ctx;
  // Listens to removals as well, since the last step of the test clears the flag and expects to
  // see that.
  auto collector = ctx.CreateCollector(GameMatcher::IsDelete(), engine::ecs::GroupEvent::AddedOrRemoved);
  GameEntity* e = ctx.CreateEntity();
  // The flag was not set, so clearing it changes nothing and the collector stays empty.
  e->isIsDelete(false);
  EXPECT_EQ(collector->count(), 0);
  e->isIsDelete(true);
  EXPECT_TRUE(e->isIsDelete());
  // Drops the entity collected by the real change, so that the next count shows only what the
  // repeated call does.
  collector->ClearCollectedEntities();
  e->isIsDelete(true);
  EXPECT_EQ(collector->count(), 0);
  e->isIsDelete(false);
  EXPECT_FALSE(e->isIsDelete());
  EXPECT_EQ(collector->count(), 1);
}

// A flag carries no data, so entities can share one static instance. Clearing a flag pushes that
// pointer into the pool, where it may stand several times: two clears give two equal entries, and
// the next set takes one of them out.
TEST(GameEntityAccessors, FlagsShareOneInstanceWhileThePoolIsEmpty) {
  GameContext ctx;
  GameEntity* a = ctx.CreateEntity();
  GameEntity* b = ctx.CreateEntity();
  auto& pool = a->GetComponentPool(L::IsDelete);
  ASSERT_TRUE(pool.empty());
  a->isIsDelete(true);
  b->isIsDelete(true);
  EXPECT_EQ(a->GetComponent(L::IsDelete), &GameEntity::isDeleteComponent);
  EXPECT_EQ(b->GetComponent(L::IsDelete), &GameEntity::isDeleteComponent);
  a->isIsDelete(false);
  b->isIsDelete(false);
  ASSERT_EQ(pool.size(), 2u);
  EXPECT_EQ(pool[0], &GameEntity::isDeleteComponent);
  EXPECT_EQ(pool[1], &GameEntity::isDeleteComponent);
  a->isIsDelete(true);
  EXPECT_EQ(pool.size(), 1u);
  EXPECT_EQ(ctx.createdComponentCount(), 0);  // flags never make instances
}

// Unlike a flag set to its current state, a data component is announced on each Replace, without
// comparing values. Code that reacts to gold must expect events where the amount is unchanged.
TEST(GameEntityAccessors, ReplacingWithTheSameValueIsStillAnnounced) {
  GameContext ctx;
  auto collector = ctx.CreateCollector(GameMatcher::GatherGold());
  GameEntity* e = ctx.CreateEntity();
  e->AddGatherGold(5);
  collector->ClearCollectedEntities();
  e->ReplaceGatherGold(5);
  EXPECT_EQ(collector->count(), 1);
}

TEST(GameEntityAccessors, OneListenerAccessors) {
  GameContext ctx;
  GameEntity* e = ctx.CreateEntity();
  GoldListener first, second;
  e->AddAnyGatherGoldListener(&first);
  e->AddAnyGatherGoldListener(&first);
  ASSERT_TRUE(e->hasAnyGatherGoldListener());
  // The list does not filter duplicates: a listener added twice is stored twice.
  EXPECT_EQ(e->anyGatherGoldListener().value, (std::vector<IAnyGatherGoldListener*>{&first, &first}));
  e->AddAnyGatherGoldListener(&second);
  // {first, first, second} becomes {first, second}.
  e->RemoveAnyGatherGoldListener(&first);  // the first occurrence only
  EXPECT_EQ(e->anyGatherGoldListener().value, (std::vector<IAnyGatherGoldListener*>{&first, &second}));
  e->RemoveAnyGatherGoldListener(&second);
  e->RemoveAnyGatherGoldListener(&second);  // absent: nothing removed
  EXPECT_EQ(e->anyGatherGoldListener().value, (std::vector<IAnyGatherGoldListener*>{&first}));
  // With false the component stays on the entity when its list runs empty.
  e->RemoveAnyGatherGoldListener(&first, false);
  ASSERT_TRUE(e->hasAnyGatherGoldListener());
  EXPECT_TRUE(e->anyGatherGoldListener().value.empty());
  e->AddAnyGatherGoldListener(&first);
  e->RemoveAnyGatherGoldListener(&first);  // default: the empty component goes
  EXPECT_FALSE(e->hasAnyGatherGoldListener());
  // A missing component is an error, whereas a listener missing from an existing list, as above,
  // is ignored.
  EXPECT_FALSE(ErrorOf([&] { e->RemoveAnyGatherGoldListener(&first); }).empty());
}

// Removed components go back to a pool, and the second entity can receive the very instances the
// first one gave up. Each Add must therefore overwrite every field, even with an empty string or
// list, or old values would leak into the new entity.
TEST(GameEntityAccessors, ReusedInstancesKeepNothingOfTheirEarlierValues) {
  GameContext ctx;
  GameEntity* a = ctx.CreateEntity();
  a->AddTransformView("Assets/A.prefab", nullptr);
  a->AddSkillSameAdd({1.5f, 2.5f});
  a->RemoveTransformView();
  a->RemoveSkillSameAdd();
  GameEntity* b = ctx.CreateEntity();
  b->AddTransformView("", nullptr);
  b->AddSkillSameAdd({});
  EXPECT_EQ(b->transformView().assetPath, "");
  EXPECT_TRUE(b->skillSameAdd().datas.empty());
}

TEST(GameEntityAccessors, BulletChurnMakesNoNewComponentsOnceWarm) {
  GameContext ctx;
  // Fetched before any bullet exists; the group then follows entities as they gain the component
  // or are destroyed.
  auto& bullets = ctx.GetGroup(GameMatcher::AllOf({GameMatcher::BulletEntityData()}).NoneOf({GameMatcher::BulletEffect()}));
  auto churn = [&] {
    for (int i = 0; i < 50; ++i) {
      GameEntity* e = ctx.CreateEntity();
      // The matcher looks at the presence of the component, so null data is enough here.
      e->AddBulletEntityData(nullptr);
      e->isBulletMyself(true);
      e->AddBulletIndex(i);
      e->ReplaceBulletIndex(i + 1000);
    }
    // Each Destroy takes the entity out of the group during the loop, which relies on the list
    // from GetEntities() staying intact meanwhile.
    for (GameEntity* e : bullets.GetEntities()) e->Destroy();
  };
  churn();
  // Measured after one warm-up round. The next five rounds handle 250 more bullets and must live
  // entirely on pooled components.
  const int made = ctx.createdComponentCount();
  for (int round = 0; round < 5; ++round) churn();
  EXPECT_EQ(ctx.createdComponentCount(), made);
  EXPECT_EQ(bullets.count(), 0);
}

}  // namespace
