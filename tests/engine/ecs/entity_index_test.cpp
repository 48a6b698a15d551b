#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "test_world.h"

namespace ecs_test {
namespace {

using ecs::Matcher;

std::unique_ptr<ecs::EntityIndex<TestEntity>> MakeKeyIndex(TestContext& ctx) {
  return ecs::MakeEntityIndex<TestEntity>(
      "KeyIndex", ctx.GetGroup(Matcher::AllOf({kKey})), [](TestEntity* e, ecs::IComponent* c) {
        return c ? static_cast<Key*>(c)->index : static_cast<Key*>(e->GetComponent(kKey))->index;
      });
}

TEST(EcsEntityIndex, FollowsAddReplaceRemoveAndDestroy) {
  TestContext ctx;
  TestEntity* early = ctx.CreateEntity();
  early->AddKey(7);  // present before the index exists
  ctx.AddEntityIndex(MakeKeyIndex(ctx));
  auto* index = ctx.GetTypedEntityIndex("KeyIndex");
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(ctx.GetEntityIndex("Missing"), nullptr);
  EXPECT_TRUE(index->GetEntities(5).empty());
  EXPECT_EQ(index->GetEntities(7).size(), 1u);

  TestEntity* e = ctx.CreateEntity();
  e->AddKey(5);
  ASSERT_EQ(index->GetEntities(5).size(), 1u);
  EXPECT_EQ(index->GetEntities(5).front(), e);
  e->ReplaceKey(6);
  EXPECT_TRUE(index->GetEntities(5).empty());
  EXPECT_EQ(index->GetEntities(6).front(), e);
  early->ReplaceKey(6);
  EXPECT_EQ(index->GetEntities(6).size(), 2u);
  e->RemoveComponent(kKey);
  EXPECT_EQ(index->GetEntities(6).size(), 1u);
  early->Destroy();
  EXPECT_TRUE(index->GetEntities(6).empty());
  EXPECT_EQ(index->keyCount(), 0);
  EXPECT_THROW(ctx.AddEntityIndex(MakeKeyIndex(ctx)), ecs::EcsError);
}

// Key functions with state (a capture, a std::function) read keys like one without, whether it
// is read inline or through the base index: for the members an index takes in when made and
// for later changes.
TEST(EcsEntityIndex, KeyFunctionsWithStateReadKeysLikeOnesWithout) {
  const auto keyOf = [](TestEntity* e, ecs::IComponent* c) {
    return c ? static_cast<Key*>(c)->index : static_cast<Key*>(e->GetComponent(kKey))->index;
  };
  int offset = 1000;  // not a constant, so the lambda below holds it
  const std::function<int(TestEntity*, ecs::IComponent*)> held = keyOf;
  struct Case {
    const char* name;
    int shift;  // what the index's keys add to the component's
    std::function<std::unique_ptr<ecs::EntityIndex<TestEntity>>(ecs::Group<TestEntity>&)> make;
  };
  const std::vector<Case> cases = {
      {"stateless", 0, [&](ecs::Group<TestEntity>& g) { return std::make_unique<ecs::EntityIndex<TestEntity>>("I", g, keyOf); }},
      {"stateless, inline", 0, [&](ecs::Group<TestEntity>& g) { return ecs::MakeEntityIndex<TestEntity>("I", g, keyOf); }},
      {"capture", offset,
       [&](ecs::Group<TestEntity>& g) {
         return std::make_unique<ecs::EntityIndex<TestEntity>>(
             "I", g, [offset, keyOf](TestEntity* e, ecs::IComponent* c) { return keyOf(e, c) + offset; });
       }},
      {"std::function", 0, [&](ecs::Group<TestEntity>& g) { return std::make_unique<ecs::EntityIndex<TestEntity>>("I", g, held); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestContext ctx;
    TestEntity* early = ctx.CreateEntity();
    early->AddKey(3);
    auto index = c.make(ctx.GetGroup(Matcher::AllOf({kKey})));
    ASSERT_EQ(index->GetEntities(3 + c.shift).size(), 1u);
    TestEntity* e = ctx.CreateEntity();
    e->AddKey(4);
    e->ReplaceKey(5);
    early->ReplaceKey(5);
    EXPECT_TRUE(index->GetEntities(3 + c.shift).empty());
    EXPECT_TRUE(index->GetEntities(4 + c.shift).empty());
    const auto holders = index->GetEntities(5 + c.shift);
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0], e);
    EXPECT_EQ(holders[1], early);
    e->Destroy();
    EXPECT_EQ(index->GetEntities(5 + c.shift).size(), 1u);
    EXPECT_EQ(index->keyCount(), 1);
  }
}

TEST(EcsEntityIndex, AgreesWithAReferenceMapUnderChurn) {
  // Wide key spans give mostly keys with one holder; a narrow one shares keys all the time.
  // Strided keys land on few homes of the table's blocks and probe far.
  struct Case {
    int span;
    int stride;
  };
  for (const Case c : {Case{3000, 1}, Case{6, 1}, Case{3000, 1024}, Case{3000, 1 << 20}}) {
    const int span = c.span;
    const int stride = c.stride;
    const auto keyAt = [&](unsigned r) { return (static_cast<int>(r % static_cast<unsigned>(span)) - span / 3) * stride; };
    TestContext ctx;
    ctx.AddEntityIndex(MakeKeyIndex(ctx));
    auto* index = ctx.GetTypedEntityIndex("KeyIndex");
    std::mt19937 rng(1234);
    std::vector<TestEntity*> live;
    std::map<TestEntity*, int> keyOf;
    std::vector<TestEntity*> dead;
    for (int step = 0; step < 20000; ++step) {
      const int op = static_cast<int>(rng() % 4);
      if (op == 0 || live.empty()) {
        TestEntity* e = ctx.CreateEntity();
        const int k = keyAt(rng());
        e->AddKey(k);
        live.push_back(e);
        keyOf[e] = k;
      } else if (op == 1) {
        TestEntity* e = live[rng() % live.size()];
        const int k = keyAt(rng());
        e->ReplaceKey(k);
        keyOf[e] = k;
      } else {
        const size_t i = rng() % live.size();
        TestEntity* e = live[i];
        live[i] = live.back();
        live.pop_back();
        keyOf.erase(e);
        // Fetching ahead changes nothing, for live, destroyed and reused entities alike.
        for (int stage = 0; stage < 3; ++stage) {
          ctx.PrefetchDestroy(*e, stage);
          if (!dead.empty()) ctx.PrefetchDestroy(*dead[rng() % dead.size()], stage);
        }
        e->Destroy();
        dead.push_back(e);
      }
    }
    std::map<int, std::set<TestEntity*>> expected;
    for (auto& [e, k] : keyOf) expected[k].insert(e);
    for (unsigned r = 0; r < static_cast<unsigned>(span); ++r) {
      const int k = keyAt(r);
      auto got = index->GetEntities(k);
      std::set<TestEntity*> gotSet(got.begin(), got.end());
      auto it = expected.find(k);
      EXPECT_EQ(gotSet, it == expected.end() ? std::set<TestEntity*>{} : it->second) << "span " << span << " stride " << stride << " key " << k;
    }
    EXPECT_EQ(index->keyCount(), static_cast<int>(expected.size())) << "span " << span;
    for (TestEntity* e : live) EXPECT_EQ(e->retainCount(), 3) << "span " << span;  // context, group, index
  }
}

// A shared key lists its holders in the order they got it, also once it is back to one holder
// and shared again; an entity leaves under the key it was indexed with, even when its component
// was changed in place meanwhile.
TEST(EcsEntityIndex, KeepsTheOrderOfASharedKeyAndLeavesUnderTheIndexedKey) {
  TestContext ctx;
  ctx.AddEntityIndex(MakeKeyIndex(ctx));
  auto* index = ctx.GetTypedEntityIndex("KeyIndex");
  auto holders = [&](int key) {
    std::vector<TestEntity*> out;
    for (TestEntity* e : index->GetEntities(key)) out.push_back(e);
    return out;
  };
  TestEntity* a = ctx.CreateEntity();
  TestEntity* b = ctx.CreateEntity();
  TestEntity* c = ctx.CreateEntity();
  b->AddKey(9);
  a->AddKey(9);
  c->AddKey(9);
  EXPECT_EQ(holders(9), (std::vector<TestEntity*>{b, a, c}));
  a->ReplaceKey(4);
  EXPECT_EQ(holders(9), (std::vector<TestEntity*>{b, c}));
  b->RemoveComponent(kKey);
  EXPECT_EQ(holders(9), (std::vector<TestEntity*>{c}));
  a->ReplaceKey(9);
  EXPECT_EQ(holders(9), (std::vector<TestEntity*>{c, a}));
  EXPECT_EQ(index->keyCount(), 1);

  static_cast<Key*>(a->GetComponent(kKey))->index = 123;  // changed in place, not replaced
  a->RemoveComponent(kKey);
  EXPECT_EQ(holders(9), (std::vector<TestEntity*>{c}));
  EXPECT_TRUE(holders(123).empty());
  EXPECT_EQ(a->retainCount(), 1) << "only the context holds it";
}

}  // namespace
}  // namespace ecs_test
