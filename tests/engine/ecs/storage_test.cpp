// Component storage: the entity's dense component list under every order of adds and removals
// (also past its in-place capacity), components kept by value in the context's chunks, and
// reserving entities, groups and pools ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "test_world.h"

namespace ecs_test {
namespace {

using ecs::Matcher;

// A context of kWide value components made through ComponentTypeOf (kept in chunks).
constexpr int kWide = 70;  // more than one mask word
struct Slot : ecs::IComponent {
  int value = 0;
  std::vector<int> payload;  // not trivially destructible: the context must destroy it
};

// A context named `name` of `Slots` value components.
template <int Slots>
class SlotContext : public ecs::Context<ecs::Entity> {
 public:
  explicit SlotContext(const char* name)
      : Context(Slots, 0, Info(name), [] { return std::make_unique<ecs::Entity>(); }) {}

 private:
  static ecs::ContextInfo Info(const char* name) {
    ecs::ContextInfo info{name, {}, {}};
    for (int i = 0; i < Slots; ++i) {
      info.componentNames.push_back("Slot" + std::to_string(i));
      info.componentTypes.push_back(ecs::ComponentTypeOf<Slot>("Slot"));
    }
    return info;
  }
};

class WideContext : public SlotContext<kWide> {
 public:
  WideContext() : SlotContext("Wide") {}
};

void Put(ecs::Entity* e, int index, int value) {
  auto* c = static_cast<Slot*>(e->CreateComponent(index));
  c->value = value;
  c->payload.assign(3, value);
  e->ReplaceComponent(index, c);
}

int ValueAt(const ecs::Entity* e, int index) { return static_cast<Slot*>(e->GetComponent(index))->value; }

TEST(EcsStorage, ComponentsStayReachableUnderRandomAddReplaceRemove) {
  WideContext ctx;
  std::mt19937 rng(99);
  std::vector<ecs::Entity*> entities;
  std::vector<std::map<int, int>> expected(8);
  for (int i = 0; i < 8; ++i) entities.push_back(ctx.CreateEntity());
  for (int step = 0; step < 20000; ++step) {
    const size_t who = rng() % entities.size();
    const int index = static_cast<int>(rng() % kWide);
    ecs::Entity* e = entities[who];
    auto& want = expected[who];
    if (rng() % 3 == 0 && e->HasComponent(index)) {
      e->RemoveComponent(index);
      want.erase(index);
    } else {
      Put(e, index, step);
      want[index] = step;
    }
    if (step % 97 != 0) continue;
    for (size_t k = 0; k < entities.size(); ++k) {
      ASSERT_EQ(entities[k]->componentCount(), static_cast<int>(expected[k].size()));
      std::vector<int> indices;
      for (const auto& [i, v] : expected[k]) {
        indices.push_back(i);
        ASSERT_EQ(ValueAt(entities[k], i), v) << "entity " << k << " slot " << i;
      }
      ASSERT_EQ(entities[k]->GetComponentIndices(), indices);
    }
  }
  // Destroying removes everything; the reused entity starts empty.
  entities[0]->Destroy();
  ecs::Entity* again = ctx.CreateEntity();
  EXPECT_EQ(again->componentCount(), 0);
  for (int i = 0; i < kWide; ++i) EXPECT_FALSE(again->HasComponent(i));
}

TEST(EcsStorage, EveryRemovalFromShortListsKeepsTheOthersInPlace) {
  // Every list length around the in-place capacity, every position removed, removed slots
  // picked in both words of the mask.
  WideContext ctx;
  const std::vector<int> slots = {1, 7, 63, 64, 69};
  for (size_t n = 1; n <= slots.size(); ++n) {
    for (size_t gone = 0; gone < n; ++gone) {
      ecs::Entity* e = ctx.CreateEntity();
      for (size_t k = 0; k < n; ++k) Put(e, slots[k], static_cast<int>(100 + k));
      e->RemoveComponent(slots[gone]);
      ASSERT_EQ(e->componentCount(), static_cast<int>(n - 1)) << n << " components, removed #" << gone;
      for (size_t k = 0; k < n; ++k) {
        if (k == gone) {
          EXPECT_FALSE(e->HasComponent(slots[k]));
          continue;
        }
        EXPECT_EQ(ValueAt(e, slots[k]), static_cast<int>(100 + k)) << n << " components, removed #" << gone;
      }
      // Put back, it lands in its place again.
      Put(e, slots[gone], 7);
      for (size_t k = 0; k < n; ++k)
        EXPECT_EQ(ValueAt(e, slots[k]), k == gone ? 7 : static_cast<int>(100 + k)) << n << " components";
      e->Destroy();
    }
  }
}

// Every slot a context can have, so that lists reach the third mask word.
constexpr int kFull = ecs::ComponentMask::kMaxComponents;
class FullContext : public SlotContext<kFull> {
 public:
  FullContext() : SlotContext("Full") {}
};

// Adds through the inline way of the generated setters, with the slot a constant.
template <int Index>
void PutInline(ecs::Entity* e, int value) {
  e->AddFilledComponent<Slot>(Index, [value](Slot* c) { c->value = value; });
}

// Hears the removals of a slot's group and notes what the entity holds at that moment.
struct RemovalLog : ecs::GroupObserver {
  std::vector<int>* order;
  std::vector<std::vector<int>>* heldThen;
  void OnEntityRemoved(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent* c) override {
    order->push_back(index);
    heldThen->push_back(e.GetComponentIndices());
    EXPECT_EQ(static_cast<Slot*>(c)->value, 1000 + index);
    for (int i : e.GetComponentIndices()) EXPECT_EQ(ValueAt(&e, i), 1000 + i) << "slot " << i;
  }
};

TEST(EcsStorage, InlineAddsAndDestroysKeepSlotOrderInEveryMaskWord) {
  // Each case adds its slots in the order given, half of them through the inline way; the
  // destroy must take them lowest first, each announced while the entity holds exactly the
  // ones above it, and pool them.
  using Add = void (*)(ecs::Entity*, int);
  struct Way {
    int slot;
    Add inlineAdd;
  };
  const Way ways[] = {{0, &PutInline<0>},     {5, &PutInline<5>},     {63, &PutInline<63>},
                      {64, &PutInline<64>},   {100, &PutInline<100>}, {127, &PutInline<127>},
                      {128, &PutInline<128>}, {150, &PutInline<150>}, {191, &PutInline<191>}};
  const std::vector<std::vector<int>> cases = {
      {191},          {128, 5},           {150, 64, 0},          {127, 128, 63, 64},
      {0, 5, 63, 64}, {191, 150, 128, 100}, {5, 191, 64, 128, 0}, {0, 5, 63, 64, 100, 127, 128, 150, 191}};
  std::vector<int> order;
  std::vector<std::vector<int>> heldThen;
  std::vector<std::unique_ptr<RemovalLog>> logs;  // outlive the context, which tells them it goes
  FullContext ctx;
  for (const Way& w : ways) {
    logs.push_back(std::make_unique<RemovalLog>());
    logs.back()->order = &order;
    logs.back()->heldThen = &heldThen;
    ctx.GetGroup(Matcher::AllOf({w.slot})).AddObserver(logs.back().get());
  }
  for (size_t k = 0; k < cases.size(); ++k) {
    ecs::Entity* e = ctx.CreateEntity();
    for (size_t j = 0; j < cases[k].size(); ++j) {
      const int slot = cases[k][j];
      const Way* way = std::find_if(std::begin(ways), std::end(ways), [&](const Way& w) { return w.slot == slot; });
      if (j % 2)
        way->inlineAdd(e, 1000 + slot);
      else
        Put(e, slot, 1000 + slot);
    }
    std::vector<int> sorted = cases[k];
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(e->GetComponentIndices(), sorted) << "case " << k;
    for (int slot : sorted) ASSERT_EQ(ValueAt(e, slot), 1000 + slot) << "case " << k;
    // A second add raises, through either way, and changes nothing.
    const int first = sorted.front();
    const Way* firstWay = std::find_if(std::begin(ways), std::end(ways), [&](const Way& w) { return w.slot == first; });
    EXPECT_THROW(firstWay->inlineAdd(e, 1), ecs::EcsError) << "case " << k;
    EXPECT_THROW(e->AddComponent(first, e->CreateComponent(first)), ecs::EcsError) << "case " << k;
    ASSERT_EQ(e->GetComponentIndices(), sorted) << "case " << k;
    ASSERT_EQ(ValueAt(e, first), 1000 + first) << "case " << k;

    order.clear();
    heldThen.clear();
    std::vector<ecs::IComponent*> held;
    for (int slot : sorted) held.push_back(e->GetComponent(slot));
    e->Destroy();
    EXPECT_EQ(order, sorted) << "case " << k;
    for (size_t j = 0; j < sorted.size(); ++j) {
      EXPECT_EQ(heldThen[j], std::vector<int>(sorted.begin() + static_cast<long>(j) + 1, sorted.end()))
          << "case " << k << ", removal " << j;
      EXPECT_EQ(ctx.componentPools()[static_cast<size_t>(sorted[j])].back(), held[j]) << "case " << k;
    }
  }
  for (const Way& w : ways) EXPECT_EQ(ctx.GetGroup(Matcher::AllOf({w.slot})).count(), 0);
}

TEST(EcsStorage, ClearedPoolsGiveTheirStorageToFreshComponents) {
  WideContext ctx;
  ecs::Entity* e = ctx.CreateEntity();
  for (int round = 0; round < 3; ++round) {
    std::vector<Slot*> made;
    for (int i = 0; i < 40; ++i) {
      auto* c = static_cast<Slot*>(e->CreateComponent(5));
      c->value = i + 1;
      c->payload.assign(4, i);
      made.push_back(c);
    }
    for (Slot* c : made) ctx.componentPools()[5].push_back(c);
    ctx.ClearComponentPools();  // as Reset does between battles
    EXPECT_TRUE(ctx.componentPools()[5].empty());
  }
  // Every later component is a default one, made in the storage of the first round.
  for (int i = 0; i < 40; ++i) {
    auto* c = static_cast<Slot*>(e->CreateComponent(5));
    EXPECT_EQ(c->value, 0);
    EXPECT_TRUE(c->payload.empty());
  }
  EXPECT_EQ(ctx.createdComponentCount(), 160);
}

TEST(EcsStorage, MatchingUsesEveryMaskWord) {
  WideContext ctx;
  auto& high = ctx.GetGroup(Matcher::AllOf({1, 65}).NoneOf({69}));
  ecs::Entity* e = ctx.CreateEntity();
  Put(e, 65, 1);
  EXPECT_FALSE(high.ContainsEntity(e));
  Put(e, 1, 1);
  EXPECT_TRUE(high.ContainsEntity(e));
  Put(e, 69, 1);
  EXPECT_FALSE(high.ContainsEntity(e));
  EXPECT_THROW(Matcher::AllOf({ecs::ComponentMask::kMaxComponents}), ecs::EcsError);
  EXPECT_THROW(Matcher::AllOf({-1}), ecs::EcsError);
}

TEST(EcsStorage, ReserveMakesPoolsAndEntitiesAheadWithoutCreatingAny) {
  TestContext ctx;
  auto& group = ctx.GetGroup(Matcher::AllOf({kPosition}));
  ctx.Reserve(50, {kPosition});
  EXPECT_EQ(ctx.count(), 0);
  EXPECT_EQ(ctx.reusableEntitiesCount(), 50);
  EXPECT_EQ(ctx.createdComponentCount(), 50);
  EXPECT_EQ(ctx.componentPools()[kPosition].size(), 50u);
  TestEntity* first = ctx.CreateEntity();
  EXPECT_EQ(first->creationIndex(), 0);  // reserving gives out no creation index
  EXPECT_TRUE(first->isEnabled());
  for (int i = 0; i < 49; ++i) ctx.CreateEntity()->AddPosition(i);
  first->AddPosition(-1);
  EXPECT_EQ(group.count(), 50);
  EXPECT_EQ(ctx.createdComponentCount(), 50);  // every component came from the pool
  EXPECT_EQ(ctx.reusableEntitiesCount(), 0);
}

TEST(EcsStorage, ReplaceKeepingTheKeyLeavesTheIndexEntryInPlace) {
  TestContext ctx;
  ctx.AddEntityIndex(std::make_unique<ecs::EntityIndex<TestEntity>>(
      "KeyIndex", ctx.GetGroup(Matcher::AllOf({kKey})), [](TestEntity* e, ecs::IComponent* c) {
        return c ? static_cast<Key*>(c)->index : static_cast<Key*>(e->GetComponent(kKey))->index;
      }));
  auto* index = ctx.GetTypedEntityIndex("KeyIndex");
  TestEntity* a = ctx.CreateEntity();
  TestEntity* b = ctx.CreateEntity();
  a->AddKey(3);
  b->AddKey(3);
  a->ReplaceKey(3);
  auto same = index->GetEntities(3);
  ASSERT_EQ(same.size(), 2u);
  EXPECT_EQ(same[0], a);
  EXPECT_EQ(same[1], b);
  a->ReplaceKey(4);  // a shared key: a moves out
  b->ReplaceKey(5);  // the only holder: the entry takes the new key
  EXPECT_TRUE(index->GetEntities(3).empty());
  EXPECT_EQ(index->GetEntities(4).front(), a);
  EXPECT_EQ(index->GetEntities(5).front(), b);
  EXPECT_EQ(index->keyCount(), 2);
  EXPECT_EQ(a->retainCount(), 3);  // context, group, index
}

// An entity type with state of its own: the context that makes it must also destroy it.
struct NamedEntity : ecs::Entity {
  std::string name = std::string(40, 'n');
};

TEST(EcsStorage, ContextsWithoutAFactoryKeepEntitiesInChunksAndDestroyThem) {
  auto ctx = std::make_unique<ecs::Context<NamedEntity>>(kTotal, 0, TestInfo());
  auto& group = ctx->GetGroup(Matcher::AllOf({kMarked}));
  std::vector<NamedEntity*> made;
  for (int i = 0; i < 300; ++i) {  // more than one chunk
    made.push_back(ctx->CreateEntity());
    made.back()->AddComponent(kMarked, made.back()->CreateComponent(kMarked));
  }
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->slotId(), static_cast<int>(i));
    EXPECT_EQ(made[i]->name.size(), 40u);
    EXPECT_TRUE(ctx->HasEntity(made[i]));
  }
  EXPECT_EQ(group.count(), 300);
  for (size_t i = 0; i < made.size(); i += 2) made[i]->Destroy();
  EXPECT_EQ(ctx->reusableEntitiesCount(), 150);
  NamedEntity* again = ctx->CreateEntity();
  EXPECT_EQ(again, made[298]);  // the last destroyed object comes back first
  EXPECT_EQ(again->creationIndex(), 300);
  EXPECT_FALSE(again->HasComponent(kMarked));
  ctx.reset();  // the sanitizer build reports an entity left undestroyed
}

TEST(EcsStorage, AFactoryThatMakesNothingIsReported) {
  ecs::Context<TestEntity> ctx(kTotal, 0, TestInfo(), [] { return std::unique_ptr<TestEntity>(); });
  try {
    ctx.CreateEntity();
    FAIL() << "no error";
  } catch (const ecs::EcsError& e) {
    EXPECT_EQ(e.hint(), "The entity factory returned null.");
  }
  EXPECT_EQ(ctx.count(), 0);
  ctx.Reserve(4);  // makes what it can: nothing
  EXPECT_EQ(ctx.reusableEntitiesCount(), 0);
}

TEST(EcsStorage, SnapshotsHeldByCallersAreNotReused) {
  TestContext ctx;
  auto& group = ctx.GetGroup(Matcher::AllOf({kPosition}));
  std::vector<TestEntity*> made;
  for (int i = 0; i < 6; ++i) {
    made.push_back(ctx.CreateEntity());
    made.back()->AddPosition(i);
  }
  std::vector<ecs::EntitySnapshot<TestEntity>> held;
  for (int i = 0; i < 6; ++i) {
    held.push_back(group.GetEntities());
    made[static_cast<size_t>(i)]->RemoveComponent(kPosition);
  }
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i].size(), 6 - i) << i;
  held.clear();
  EXPECT_EQ(group.GetEntities().size(), 0u);
}

}  // namespace
}  // namespace ecs_test
