/*
 * Checks how entities behave through the context that makes them, from adding components up to
 * destroying and reusing the entity itself. Tests build their own context, so creation indices and
 * pool contents start fresh, and expected values such as "Entity_1" depend on the order of calls
 * within the test. Components that leave a slot go to that slot's pool, and destroyed entities
 * wait in the context until nothing else holds them. Pointer comparisons prove that the same
 * objects come back. Misuse is checked through the text of the framework's error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "test_world.h"

namespace ecs_test {
namespace {

// The message of the framework error raised by `fn`, or "" when none was raised.
std::string ErrorOf(const std::function<void()>& fn) {
  // Other exception types pass through and fail the running test.
  try {
    fn();
  } catch (const ecs::EcsError& e) {
    return e.message();
  }
  return "";
}

TEST(EcsEntity, AddGetReplaceRemove) {
  TestContext ctx;
  TestEntity* e = ctx.CreateEntity();
  EXPECT_FALSE(e->HasComponent(kPosition));
  e->AddPosition(3);
  EXPECT_TRUE(e->HasComponent(kPosition));
  EXPECT_EQ(e->position().value, 3);
  e->ReplacePosition(4);
  EXPECT_EQ(e->position().value, 4);
  e->RemoveComponent(kPosition);
  EXPECT_FALSE(e->HasComponent(kPosition));
  EXPECT_EQ(e->componentCount(), 0);
}

TEST(EcsEntity, ReplaceOnEmptySlotAdds) {
  TestContext ctx;
  TestEntity* e = ctx.CreateEntity();
  e->ReplacePosition(9);
  EXPECT_EQ(e->position().value, 9);
}

TEST(EcsEntity, MisuseRaisesErrorsNamingTheComponent) {
  TestContext ctx;
  TestEntity* e = ctx.CreateEntity();
  e->AddPosition(1);
  struct Case {
    const char* what;
    std::function<void()> fn;
    const char* expected;
  };
  const Case cases[] = {
      {"add to occupied slot", [&] { e->AddPosition(2); }, "Cannot add component 'Position'"},
      {"get from empty slot", [&] { e->GetComponent(kVelocity); }, "Cannot get component 'Velocity'"},
      {"remove from empty slot", [&] { e->RemoveComponent(kKey); }, "Cannot remove component 'Key'"},
  };
  // A call that raises nothing yields "", where find returns npos, so the check fails and prints
  // which case it was.
  for (const Case& c : cases) EXPECT_NE(ErrorOf(c.fn).find(c.expected), std::string::npos) << c.what;

  // This is the second entity of the context, hence creation index 1 and the "Entity_1" expected
  // below.
  TestEntity* dead = ctx.CreateEntity();
  dead->AddPosition(1);
  dead->Destroy();
  const Case destroyed[] = {
      {"add", [&] { dead->AddKey(1); }, "Cannot add component 'Key'"},
      {"replace", [&] { dead->ReplacePosition(2); }, "Cannot replace component 'Position'"},
      {"remove", [&] { dead->RemoveComponent(kPosition); }, "Cannot remove component 'Position'"},
      {"destroy again", [&] { dead->Destroy(); }, "Cannot destroy Entity_1"},
  };
  for (const Case& c : destroyed) EXPECT_NE(ErrorOf(c.fn).find(c.expected), std::string::npos) << c.what;
}

TEST(EcsEntity, RemovedAndReplacedComponentsGoToTheSlotPoolLastInFirstOut) {
  TestContext ctx;
  TestEntity* a = ctx.CreateEntity();
  TestEntity* b = ctx.CreateEntity();
  a->AddPosition(1);
  b->AddPosition(2);
  // The addresses are taken while the slots are filled, because getting from an empty slot raises
  // an error.
  ecs::IComponent* ca = &a->position();
  ecs::IComponent* cb = &b->position();
  a->RemoveComponent(kPosition);
  b->ReplacePosition(5);  // takes ca from the pool, pushes cb
  EXPECT_EQ(&b->position(), ca);
  EXPECT_EQ(b->position().value, 5);
  // ASSERT rather than EXPECT, since back() on an empty pool would be undefined.
  ASSERT_EQ(ctx.componentPools()[kPosition].size(), 1u);
  EXPECT_EQ(ctx.componentPools()[kPosition].back(), cb);
  // CreateComponent only hands out a component, so slot a stays empty; it takes cb, the last one
  // pushed.
  EXPECT_EQ(a->CreateComponent(kPosition), cb);
}

TEST(EcsEntity, SteadyStateAddAndReplaceMakeNoNewComponents) {
  TestContext ctx;
  TestEntity* e = ctx.CreateEntity();
  e->AddPosition(0);
  // The replacement is made while the first component still sits in the slot, so two objects
  // exist. From then on one is held and one pooled, or both pooled after a remove, which is enough
  // for every round of the loop.
  e->ReplacePosition(1);
  const int made = ctx.createdComponentCount();
  EXPECT_EQ(made, 2);
  for (int i = 0; i < 100; ++i) {
    e->ReplacePosition(i);
    e->RemoveComponent(kPosition);
    e->AddPosition(i);
  }
  EXPECT_EQ(ctx.createdComponentCount(), made);
}

TEST(EcsEntity, DestroyAnnouncesRemovalsAndEntityIsReusedWithANewCreationIndex) {
  TestContext ctx;
  // The group and its observer come before the entity, so the log also catches the addition.
  auto& group = ctx.GetGroup(ecs::Matcher::AllOf({kPosition}));
  RecordingObserver obs;
  group.AddObserver(&obs);
  TestEntity* e = ctx.CreateEntity();
  EXPECT_EQ(e->creationIndex(), 0);
  e->AddPosition(1);
  e->Destroy();
  EXPECT_FALSE(e->isEnabled());
  EXPECT_EQ(e->componentCount(), 0);
  EXPECT_EQ(obs.log, (std::vector<std::string>{"added 0 0", "removed 0 0"}));
  EXPECT_EQ(ctx.count(), 0);
  EXPECT_EQ(ctx.reusableEntitiesCount(), 1);

  // The ref is taken after the destroy and still gives the object. Once that object returns with
  // creation index 1, the ref made at index 0 gives null.
  ecs::EntityRef<TestEntity> ref(e);
  EXPECT_EQ(ref.get(), e);
  EXPECT_EQ(ref.alive(), nullptr);  // destroyed, not yet reused
  TestEntity* again = ctx.CreateEntity();
  EXPECT_EQ(again, e);
  EXPECT_TRUE(again->isEnabled());
  EXPECT_EQ(again->creationIndex(), 1);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(ref);
  // obs is declared after ctx and so dies first; it must be detached before the context tells its
  // groups' observers that they go.
  group.RemoveObserver(&obs);
}

// A destroy takes the components out in slot order: each group the entity is in hears its
// removal once, with the component that left, while the higher slots are still held; the
// components go back to their pools and the next entity gets them again.
TEST(EcsEntity, DestroyRemovesComponentsInSlotOrderAndPoolsThem) {
  struct Seen : ecs::GroupObserver {
    std::vector<std::string> log;
    void OnEntityRemoved(ecs::GroupBase& g, ecs::Entity& e, int index, ecs::IComponent* c) override {
      log.push_back(g.ToString() + " " + std::to_string(index) + " left " + std::to_string(e.componentCount()) +
                    (c ? "" : " null"));
    }
  } seen;  // outlives the context, which tells it when its groups go
  TestContext ctx;
  ctx.GetGroup(ecs::Matcher::AllOf({kVelocity, kKey})).AddObserver(&seen);
  ctx.GetGroup(ecs::Matcher::AllOf({kPosition})).AddObserver(&seen);
  ctx.GetGroup(ecs::Matcher::AllOf({kKey}).NoneOf({kMarked})).AddObserver(&seen);
  TestEntity* e = ctx.CreateEntity();
  // Components are added in the reverse of slot order, so the log below can only come from slot
  // order. Removing slot 0 leaves 2 held, slot 1 leaves 1, and slot 3 leaves 0. The group needing
  // slots 1 and 3 loses the entity at slot 1 and stays silent at slot 3.
  e->AddKey(3);
  e->AddVelocity(2);
  e->AddPosition(1);
  ecs::IComponent* position = e->GetComponent(kPosition);
  ecs::IComponent* key = e->GetComponent(kKey);
  e->Destroy();
  EXPECT_EQ(seen.log, (std::vector<std::string>{"Group(AllOf(0)) 0 left 2", "Group(AllOf(1, 3)) 1 left 1",
                                                "Group(AllOf(3).NoneOf(2)) 3 left 0"}));
  TestEntity* next = ctx.CreateEntity();
  EXPECT_EQ(next->CreateComponent(kPosition), position);
  EXPECT_EQ(next->CreateComponent(kKey), key);
}

TEST(EcsEntity, RetainedDestroyedEntityIsNotReusedUntilReleased) {
  TestContext ctx;
  TestEntity* e = ctx.CreateEntity();
  int holder = 0;
  // The holder is identified by its address; the int's value plays no part.
  e->Retain(&holder);
  e->Destroy();
  EXPECT_EQ(ctx.retainedEntitiesCount(), 1);
  EXPECT_EQ(ctx.reusableEntitiesCount(), 0);
  // With e still held, the context has to supply a different entity, which stays in use, so e is
  // the only one to reuse after the release.
  EXPECT_NE(ctx.CreateEntity(), e);
  e->Release(&holder);
  EXPECT_EQ(ctx.retainedEntitiesCount(), 0);
  EXPECT_EQ(ctx.reusableEntitiesCount(), 1);
  EXPECT_EQ(ctx.CreateEntity(), e);
}

TEST(EcsEntity, RetainTwiceOrReleaseByNonHolderIsAnError) {
  TestContext ctx;
  TestEntity* e = ctx.CreateEntity();
  int a = 0, b = 0;
  e->Retain(&a);
  EXPECT_NE(ErrorOf([&] { e->Retain(&a); }).find("Cannot retain"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { e->Release(&b); }).find("Cannot release"), std::string::npos);
  // Neither failed call changed the count.
  EXPECT_EQ(e->retainCount(), 2);  // the context and a
  e->Release(&a);
}

TEST(EcsEntity, ToStringNamesComponents) {
  TestContext ctx;
  TestEntity* e = ctx.CreateEntity();
  e->AddKey(1);
  e->AddPosition(1);
  // Key was added first, yet Position is listed first: the text follows slot order.
  EXPECT_EQ(e->ToString(), "Entity_0(Position, Key)");
}

TEST(EcsContext, RejectsInfoThatDoesNotFitTheComponentCount) {
  auto info = TestInfo();
  // Leaves one name fewer than kTotal, which the constructor must refuse.
  info.componentNames.pop_back();
  EXPECT_THROW(ecs::Context<TestEntity>(kTotal, 0, info, [] { return std::make_unique<TestEntity>(); }),
               ecs::EcsError);
}

TEST(EcsContext, CreationIndexStartsWhereAskedAndResetRestartsIt) {
  ecs::Context<TestEntity> ctx(kTotal, 10, TestInfo(), [] { return std::make_unique<TestEntity>(); });
  EXPECT_EQ(ctx.CreateEntity()->creationIndex(), 10);
  EXPECT_EQ(ctx.CreateEntity()->creationIndex(), 11);
  // Both entities are still live here; Reset removes them and returns the counter to the starting
  // 10, not to 0.
  ctx.Reset();
  EXPECT_EQ(ctx.count(), 0);
  EXPECT_EQ(ctx.CreateEntity()->creationIndex(), 10);
}

}  // namespace
}  // namespace ecs_test
