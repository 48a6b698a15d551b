/*
 * Checks the collector, which gathers entities as they enter or leave a group, and the reactive
 * system that consumes them. Changes to an entity's components reach the collector through the
 * group and stay collected until cleared. A reactive system takes that set, filters it and passes
 * the rest to its Execute overload. Since a collector retains what it holds, the tests also watch
 * retain counts and the pool of reusable entities.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_world.h"

namespace ecs_test {
namespace {

using ecs::GroupEvent;
using ecs::Matcher;

// Returns creation indices in the order of collection, so that tests can compare plain numbers.
std::vector<int> Collected(const ecs::Collector<TestEntity>& c) {
  std::vector<int> out;
  for (TestEntity* e : c.collectedEntities()) out.push_back(e->creationIndex());
  return out;
}

TEST(EcsCollector, GathersEachEntityOnceOnAddAndReplace) {
  TestContext ctx;
  auto collector = ctx.CreateCollector(Matcher::AllOf({kPosition}));
  TestEntity* a = ctx.CreateEntity();
  TestEntity* b = ctx.CreateEntity();
  a->AddPosition(1);
  a->ReplacePosition(2);
  // Replacing a component the entity doesn't have adds it, so b joins the group here.
  b->ReplacePosition(3);
  a->ReplacePosition(4);
  EXPECT_EQ(Collected(*collector), (std::vector<int>{0, 1}));
  a->RemoveComponent(kPosition);  // removal is not an "added" event
  EXPECT_EQ(collector->count(), 2);
  collector->ClearCollectedEntities();
  EXPECT_EQ(collector->count(), 0);
  // The entity has left the group and the collector has let go, which leaves the context's hold.
  EXPECT_EQ(a->retainCount(), 1);
}

TEST(EcsCollector, EventKinds) {
  // "L" leaves the group, then "J" joins it.
  struct Case {
    GroupEvent event;
    std::string expected;
  };
  const Case cases[] = {{GroupEvent::Added, "J"}, {GroupEvent::Removed, "L"}, {GroupEvent::AddedOrRemoved, "LJ"}};
  for (const Case& c : cases) {
    TestContext ctx;
    // This entity joins before the collector exists and so isn't gathered as added: collectors see
    // changes, not present members.
    TestEntity* leaving = ctx.CreateEntity();
    leaving->AddPosition(0);
    auto collector = ctx.CreateCollector(Matcher::AllOf({kPosition}), c.event);
    leaving->RemoveComponent(kPosition);
    TestEntity* joining = ctx.CreateEntity();
    joining->AddPosition(5);
    std::string got;
    for (TestEntity* e : collector->collectedEntities()) got += e == leaving ? "L" : (e == joining ? "J" : "?");
    EXPECT_EQ(got, c.expected);
  }
}

// While the collector holds the destroyed entity, it can't return to the pool. Otherwise
// CreateEntity could hand out the same object and the collector would list an unrelated entity.
TEST(EcsCollector, DestroyedEntityStaysRetainedUntilCleared) {
  TestContext ctx;
  auto collector = ctx.CreateCollector(Matcher::AllOf({kPosition}));
  TestEntity* e = ctx.CreateEntity();
  e->AddPosition(1);
  e->Destroy();
  EXPECT_EQ(ctx.reusableEntitiesCount(), 0);
  EXPECT_NE(ctx.CreateEntity(), e);
  collector->ClearCollectedEntities();
  EXPECT_EQ(ctx.reusableEntitiesCount(), 1);
}

// Changes made while inactive are not caught up on: after Activate the count is 1, not 2.
TEST(EcsCollector, DeactivatedCollectorGathersNothing) {
  TestContext ctx;
  auto collector = ctx.CreateCollector(Matcher::AllOf({kPosition}));
  collector->Deactivate();
  ctx.CreateEntity()->AddPosition(1);
  EXPECT_EQ(collector->count(), 0);
  collector->Activate();
  ctx.CreateEntity()->AddPosition(1);
  EXPECT_EQ(collector->count(), 1);
}

// Records the values seen in each run. The using-declaration keeps the base's Execute() without
// arguments callable, which the override of the other overload would hide.
class PositionSystem : public ecs::ReactiveSystem<TestEntity> {
 public:
  explicit PositionSystem(TestContext& ctx) : ReactiveSystem(ctx.CreateCollector(Matcher::AllOf({kPosition}))) {}
  using ReactiveSystem::Execute;
  std::vector<std::vector<int>> runs;
  TestEntity* touchDuringExecute = nullptr;

 protected:
  // An entity may have lost its component since it was collected, so presence is tested before the
  // value is read.
  bool Filter(TestEntity* e) override { return e->HasComponent(kPosition) && e->position().value >= 0; }
  void Execute(std::vector<TestEntity*>& entities) override {
    std::vector<int> values;
    for (TestEntity* e : entities) values.push_back(e->position().value);
    runs.push_back(values);
    if (touchDuringExecute) {
      TestEntity* t = touchDuringExecute;
      // Reset so that only one run makes the change; otherwise each run would cause another.
      touchDuringExecute = nullptr;
      t->ReplacePosition(100);
    }
  }
};

TEST(EcsReactiveSystem, ExecutesOnFilteredCollectedEntitiesAndDefersChangesMadeMeanwhile) {
  TestContext ctx;
  PositionSystem sys(ctx);
  sys.Execute();
  EXPECT_TRUE(sys.runs.empty());
  TestEntity* a = ctx.CreateEntity();
  TestEntity* b = ctx.CreateEntity();
  TestEntity* c = ctx.CreateEntity();
  a->AddPosition(1);
  b->AddPosition(-1);  // filtered out
  c->AddPosition(3);
  c->RemoveComponent(kPosition);  // no longer passes the filter
  sys.touchDuringExecute = a;
  sys.Execute();
  ASSERT_EQ(sys.runs.size(), 1u);
  EXPECT_EQ(sys.runs[0], std::vector<int>{1});
  // The change to 100 made during the first run is neither lost nor handled in that run: it forms
  // the second. The third call finds nothing collected and doesn't reach the overload that records
  // runs.
  sys.Execute();
  ASSERT_EQ(sys.runs.size(), 2u);
  EXPECT_EQ(sys.runs[1], std::vector<int>{100});
  sys.Execute();
  EXPECT_EQ(sys.runs.size(), 2u);
}

}  // namespace
}  // namespace ecs_test
