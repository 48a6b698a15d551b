#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "test_world.h"

namespace ecs_test {
namespace {

using ecs::Matcher;

std::vector<int> Members(ecs::Group<TestEntity>& g) {
  std::vector<int> out;
  for (TestEntity* e : g) out.push_back(e->creationIndex());
  std::sort(out.begin(), out.end());
  return out;
}

// The matcher's own test and its group's (which has a faster form of it) agree, for groups
// made before the entities (kept current as components arrive) and after them (filled at once).
TEST(EcsMatcher, MatchesAllOfAnyOfNoneOf) {
  struct Case {
    Matcher m;
    bool pv, pm, none;
  };
  const Case cases[] = {
      {Matcher::AllOf({kPosition, kVelocity}), true, false, false},
      {Matcher::AllOf({kPosition}), true, true, false},
      {Matcher::AnyOf({kVelocity, kMarked}), true, true, false},
      {Matcher::AllOf({kPosition}).NoneOf({kMarked}), true, false, false},
      {Matcher::AnyOf({kVelocity, kMarked}).NoneOf({kVelocity}), false, true, false},
      {Matcher::AllOf({kPosition}).AnyOfAlso({kMarked, kKey}), false, true, false},
      {Matcher::AllOf(std::vector<int>{}).NoneOf({kMarked}), true, false, true},
      {Matcher::AllOf(std::vector<int>{}).NoneOf({kVelocity, kMarked}), false, false, true},
  };
  for (const bool groupsFirst : {true, false}) {
    TestContext ctx;
    if (groupsFirst)
      for (const Case& c : cases) ctx.GetGroup(c.m);
    TestEntity* pv = ctx.CreateEntity();
    pv->AddPosition(1);
    pv->AddVelocity(1);
    TestEntity* pm = ctx.CreateEntity();
    pm->AddPosition(1);
    pm->SetMarked(true);
    TestEntity* none = ctx.CreateEntity();
    for (const Case& c : cases) {
      EXPECT_EQ(c.m.Matches(*pv), c.pv) << c.m.ToString();
      EXPECT_EQ(c.m.Matches(*pm), c.pm) << c.m.ToString();
      EXPECT_EQ(c.m.Matches(*none), c.none) << c.m.ToString();
      auto& g = ctx.GetGroup(c.m);
      EXPECT_EQ(g.ContainsEntity(pv), c.pv) << c.m.ToString() << " groups first " << groupsFirst;
      EXPECT_EQ(g.ContainsEntity(pm), c.pm) << c.m.ToString() << " groups first " << groupsFirst;
      EXPECT_EQ(g.ContainsEntity(none), c.none) << c.m.ToString() << " groups first " << groupsFirst;
    }
  }
}

TEST(EcsMatcher, EqualityIgnoresOrderAndDuplicatesAndTextUsesNames) {
  const auto info = TestInfo();
  Matcher a = Matcher::AllOf({kVelocity, kPosition, kPosition}).NoneOf({kMarked});
  Matcher b = Matcher::AllOf({kPosition, kVelocity}).NoneOf({kMarked});
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  EXPECT_FALSE(a == Matcher::AllOf({kPosition, kVelocity}));
  EXPECT_FALSE(Matcher::AllOf({kPosition}) == Matcher::AnyOf({kPosition}));
  EXPECT_EQ(a.ToString(), "AllOf(0, 1).NoneOf(2)");
  a.SetComponentNames(&info.componentNames);
  EXPECT_EQ(a.ToString(), "AllOf(Position, Velocity).NoneOf(Marked)");
  // Combining matchers merges their indices and keeps their names.
  Matcher p = Matcher::AllOf({kPosition});
  p.SetComponentNames(&info.componentNames);
  Matcher combined = Matcher::AllOf({p, Matcher::AllOf({kKey})}).NoneOf({p});
  EXPECT_EQ(combined.ToString(), "AllOf(Position, Key).NoneOf(Position)");
}

TEST(EcsGroup, SameGroupForEqualMatchersAndNewGroupsTakeExistingEntities) {
  TestContext ctx;
  TestEntity* e = ctx.CreateEntity();
  e->AddPosition(1);
  auto& g1 = ctx.GetGroup(Matcher::AllOf({kPosition}));
  auto& g2 = ctx.GetGroup(Matcher::AllOf({kPosition}));
  EXPECT_EQ(&g1, &g2);
  EXPECT_EQ(g1.count(), 1);
  EXPECT_TRUE(g1.ContainsEntity(e));
}

// Groups made before the entities, between them and after them (entities made one by one and
// reserved in bulk, their slot ids past several growths of the groups' tables) each hold every
// matching entity, also after reuse.
TEST(EcsGroup, GroupsHoldEntitiesMadeBeforeAndAfterThem) {
  struct Case {
    const char* name;
    int reserve;  // entities reserved before the first is made
    int before;   // entities made before the second group
  };
  const Case cases[] = {{"made one by one", 0, 37}, {"reserved", 300, 120}, {"group first", 0, 0}};
  for (const Case& c : cases) {
    TestContext ctx;
    auto& first = ctx.GetGroup(Matcher::AllOf({kPosition}));
    if (c.reserve) ctx.Reserve(c.reserve);
    std::vector<TestEntity*> made;
    for (int i = 0; i < c.before; ++i) made.push_back(ctx.CreateEntity());
    auto& second = ctx.GetGroup(Matcher::AllOf({kPosition, kKey}));
    for (int i = 0; i < 260; ++i) made.push_back(ctx.CreateEntity());
    for (size_t i = 0; i < made.size(); ++i) {
      made[i]->AddPosition(static_cast<int>(i));
      if (i % 3 == 0) made[i]->AddKey(static_cast<int>(i));
    }
    EXPECT_EQ(first.count(), static_cast<int>(made.size())) << c.name;
    EXPECT_EQ(second.count(), static_cast<int>((made.size() + 2) / 3)) << c.name;
    // Reused entities join again at the slots they keep.
    for (size_t i = 0; i < made.size(); i += 2) made[i]->Destroy();
    for (size_t i = 0; i < made.size(); i += 2) {
      made[i] = ctx.CreateEntity();
      made[i]->AddPosition(0);
      made[i]->AddKey(0);
    }
    for (TestEntity* e : made) EXPECT_TRUE(first.ContainsEntity(e)) << c.name;
    EXPECT_EQ(first.count(), static_cast<int>(made.size())) << c.name;
    int keyed = 0;
    for (TestEntity* e : made) keyed += e->HasComponent(kKey);
    EXPECT_EQ(second.count(), keyed) << c.name;
  }
}

TEST(EcsGroup, MembershipFollowsAddReplaceAndRemoveWithNoneOf) {
  TestContext ctx;
  auto& g = ctx.GetGroup(Matcher::AllOf({kPosition}).NoneOf({kMarked}));
  RecordingObserver obs;
  g.AddObserver(&obs);
  TestEntity* e = ctx.CreateEntity();
  e->AddPosition(1);
  EXPECT_EQ(Members(g), std::vector<int>{0});
  e->ReplacePosition(1);  // same value: still announced as an update
  EXPECT_EQ(Members(g), std::vector<int>{0});
  e->SetMarked(true);
  EXPECT_TRUE(Members(g).empty());
  e->ReplacePosition(2);  // not a member: nothing
  e->SetMarked(false);
  EXPECT_EQ(Members(g), std::vector<int>{0});
  e->RemoveComponent(kPosition);
  EXPECT_TRUE(Members(g).empty());
  EXPECT_EQ(obs.log, (std::vector<std::string>{"added 0 0", "removed 0 0", "added 0 0", "updated 0 0",
                                               "removed 0 2", "added 0 2", "removed 0 0"}));
  g.RemoveObserver(&obs);
}

// A kept column holds, member for member, the component the member holds now, through
// additions, replaces (kept key or not), removals, destruction and reuse of entities.
TEST(EcsGroup, KeptColumnFollowsTheMembers) {
  TestContext ctx;
  auto& g = ctx.GetGroup(Matcher::AllOf({kPosition, kKey}).NoneOf({kMarked}));
  std::vector<TestEntity*> made;
  for (int i = 0; i < 6; ++i) {
    TestEntity* e = ctx.CreateEntity();
    e->AddPosition(i);
    if (i != 4) e->AddKey(i);
    made.push_back(e);
  }
  EXPECT_FALSE(g.KeepColumn(kVelocity));  // not required by the matcher
  EXPECT_TRUE(g.KeepColumn(kPosition));
  EXPECT_TRUE(g.Column<Velocity>(kVelocity).empty());
  auto check = [&](const char* when) {
    auto column = g.Column<Position>(kPosition);
    ASSERT_EQ(column.size(), static_cast<size_t>(g.count())) << when;
    size_t i = 0;
    for (TestEntity* e : g) {
      EXPECT_EQ(column[i], &e->position()) << when << ", member " << i;
      ++i;
    }
  };
  check("kept");
  made[1]->ReplacePosition(10);
  made[2]->ReplaceKey(20);
  check("replaced");
  made[4]->AddKey(4);
  made[0]->SetMarked(true);
  made[3]->RemoveComponent(kPosition);
  check("joined and left");
  made[5]->Destroy();
  TestEntity* reused = ctx.CreateEntity();
  reused->AddKey(7);
  reused->AddPosition(70);
  made[0]->SetMarked(false);
  check("destroyed and reused");
  int sum = 0;
  for (Position* p : g.Column<Position>(kPosition)) sum += p->value;
  EXPECT_EQ(sum, 0 + 10 + 2 + 4 + 70);
}

TEST(EcsGroup, AllGroupsAreCurrentBeforeObserversHear) {
  TestContext ctx;
  auto& withPos = ctx.GetGroup(Matcher::AllOf({kPosition}));
  auto& withoutPos = ctx.GetGroup(Matcher::AllOf({kKey}).NoneOf({kPosition}));
  struct Probe : ecs::GroupObserver {
    ecs::GroupBase* other = nullptr;
    int otherCountSeen = -1;
    void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {
      otherCountSeen = other->count();
    }
  } probe;
  probe.other = &withoutPos;
  withPos.AddObserver(&probe);
  TestEntity* e = ctx.CreateEntity();
  e->AddKey(1);
  EXPECT_EQ(withoutPos.count(), 1);
  e->AddPosition(1);
  EXPECT_EQ(probe.otherCountSeen, 0);
  withPos.RemoveObserver(&probe);
}

TEST(EcsGroup, ObserversAddedOrRemovedWhileAChangeIsToldFollowTheList) {
  // The first observer adds one (which hears the same change) or removes itself (the observer
  // moved into its place is passed over for that change), for one and for two observers before,
  // when it hears an addition and when it hears a replace as one call (as an index does).
  struct Log : ecs::GroupObserver {
    std::vector<std::string>* out = nullptr;
    std::string name;
    char hookOn = '+';
    std::function<void()> hook;
    void Heard(char what) {
      out->push_back(name + what);
      if (hook && what == hookOn) std::exchange(hook, nullptr)();
    }
    bool HearsReplaceAsOne() const override { return true; }
    bool HearsUpdates() const override { return false; }
    void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override { Heard('+'); }
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override { Heard('-'); }
    void OnEntityReplaced(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*, ecs::IComponent*) override {
      Heard('~');
    }
  };
  struct Case {
    int before;
    bool removeSelf;
    bool replace;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {1, false, false, {"a+", "late+", "a-", "late-"}},
      {2, false, false, {"a+", "b+", "late+", "a-", "b-", "late-"}},
      {1, true, false, {"a+", "late-"}},
      {2, true, false, {"a+", "late+", "b-", "late-"}},
      {1, false, true, {"a+", "a~", "late~", "a~", "late~"}},
      {2, false, true, {"a+", "b+", "a~", "b~", "late~", "a~", "b~", "late~"}},
      {1, true, true, {"a+", "late+", "a~", "late~"}},
      {2, true, true, {"a+", "b+", "late+", "a~", "late~", "b~", "late~"}},
  };
  for (const Case& c : cases) {
    TestContext ctx;
    auto& g = ctx.GetGroup(Matcher::AllOf({kPosition}).NoneOf({kMarked}));
    std::vector<std::string> heard;
    Log a, b, late;
    a.out = b.out = late.out = &heard;
    a.name = "a";
    b.name = "b";
    late.name = "late";
    a.hookOn = c.replace ? '~' : '+';
    a.hook = [&] {
      if (c.removeSelf)
        g.RemoveObserver(&a);
      else
        g.AddObserver(&late);
    };
    g.AddObserver(&a);
    if (c.before == 2) g.AddObserver(&b);
    if (c.removeSelf) g.AddObserver(&late);
    TestEntity* e = ctx.CreateEntity();
    e->AddPosition(1);
    if (c.replace) {
      e->ReplacePosition(2);
      e->ReplacePosition(3);
      TestEntity* outside = ctx.CreateEntity();
      outside->SetMarked(true);
      outside->AddPosition(1);
      outside->ReplacePosition(2);  // not a member: nobody hears it
    } else {
      e->RemoveComponent(kPosition);
    }
    EXPECT_EQ(heard, c.heard) << c.before << " observers, " << (c.removeSelf ? "removing" : "adding")
                              << (c.replace ? ", replace" : ", add");
    g.RemoveObserver(&a);
    g.RemoveObserver(&b);
    g.RemoveObserver(&late);
  }
}

TEST(EcsGroup, NoneOfOnlyGroupFollowsCreationAndDestruction) {
  TestContext ctx;
  auto& g = ctx.GetGroup(Matcher::AllOf(std::vector<int>{}).NoneOf({kMarked}));
  TestEntity* e = ctx.CreateEntity();
  EXPECT_TRUE(g.ContainsEntity(e));
  e->AddPosition(1);
  e->Destroy();
  EXPECT_FALSE(g.ContainsEntity(e));
  EXPECT_EQ(ctx.reusableEntitiesCount(), 1);  // the group let it go
}

// A context of eight flag components, for tests that need many distinct matchers.
class WideContext : public ecs::Context<TestEntity> {
 public:
  static constexpr int kFlags = 8;
  WideContext() : Context(kFlags, 0, Info(), [] { return std::make_unique<TestEntity>(); }) {}

 private:
  static ecs::ContextInfo Info() {
    static const char* const kNames[kFlags] = {"Flag0", "Flag1", "Flag2", "Flag3",
                                               "Flag4", "Flag5", "Flag6", "Flag7"};
    ecs::ContextInfo info{"Wide", {}, {}};
    for (const char* name : kNames) {
      info.componentNames.push_back(name);
      info.componentTypes.push_back(ecs::ComponentType{name, &typeid(Marked), &ecs::CreateComponentOf<Marked>});
    }
    return info;
  }
};

// The matcher of `code` over four components from `first` on: two bits a component say whether
// it is unused, required, any-of or excluded.
Matcher MatcherOfRoles(int code, int first) {
  std::vector<int> all, any, none;
  for (int c = 0; c < 4; ++c) {
    const int role = (code >> (2 * c)) & 3;
    if (role == 1) all.push_back(first + c);
    if (role == 2) any.push_back(first + c);
    if (role == 3) none.push_back(first + c);
  }
  Matcher m = any.empty() ? Matcher::AllOf(all) : Matcher::AllOf(all).AnyOfAlso(any);
  return none.empty() ? m : m.NoneOf(none);
}

// More groups than entities carry member bits for: every matcher over the first four flags, and
// 128 over the last four. One context makes the latter first, so that none of the former has a
// bit; the other makes them last. Both play the same random changes: each group holds exactly
// the live entities it matches, in the same order in both, and its observer hears the same.
TEST(EcsGroup, GroupsWithAndWithoutMemberBitsAgree) {
  std::vector<Matcher> matchers;  // the ones over the last four flags first
  for (int code = 1; code <= 128; ++code) matchers.push_back(MatcherOfRoles(code, 4));
  for (int code = 1; code < 256; ++code) matchers.push_back(MatcherOfRoles(code, 0));
  std::vector<RecordingObserver> observers[2];  // outlive the contexts, which tell them at the end
  WideContext contexts[2];
  std::vector<ecs::Group<TestEntity>*> groups[2];
  for (int k = 0; k < 2; ++k) {
    groups[k].resize(matchers.size());
    observers[k].resize(matchers.size());
    for (size_t n = 0; n < matchers.size(); ++n) {
      const size_t i = k == 0 ? n : matchers.size() - 1 - n;
      groups[k][i] = &contexts[k].GetGroup(matchers[i]);
      groups[k][i]->AddObserver(&observers[k][i]);
    }
  }
  std::vector<TestEntity*> live[2];
  engine::RandomGenerator rng(7);
  for (int step = 0; step < 3000; ++step) {
    const std::uint64_t pick = rng.NextBelow(1000);
    const std::uint64_t op = rng.NextBelow(8);
    const int flag = static_cast<int>(rng.NextBelow(WideContext::kFlags));
    for (int k = 0; k < 2; ++k) {
      std::vector<TestEntity*>& list = live[k];
      if (list.size() < 40 && op == 0) {
        list.push_back(contexts[k].CreateEntity());
        continue;
      }
      if (list.empty()) continue;
      TestEntity* e = list[pick % list.size()];
      if (op == 1) {
        e->Destroy();
        list.erase(list.begin() + static_cast<long>(pick % list.size()));
      } else if (e->HasComponent(flag)) {
        if (op < 4)
          e->RemoveComponent(flag);
        else
          e->ReplaceComponent(flag, e->CreateComponent(flag));
      } else {
        e->AddComponent(flag, e->CreateComponent(flag));
      }
    }
    if (step % 10 != 9) continue;
    for (size_t i = 0; i < matchers.size(); ++i) {
      for (int k = 0; k < 2; ++k) {
        int matching = 0;
        for (TestEntity* e : live[k]) {
          ASSERT_EQ(groups[k][i]->ContainsEntity(e), matchers[i].Matches(*e)) << matchers[i].ToString();
          matching += matchers[i].Matches(*e);
        }
        ASSERT_EQ(groups[k][i]->count(), matching) << matchers[i].ToString();
      }
      std::vector<int> order[2];
      for (int k = 0; k < 2; ++k)
        for (TestEntity* e : *groups[k][i]) order[k].push_back(e->creationIndex());
      ASSERT_EQ(order[0], order[1]) << matchers[i].ToString();
    }
  }
  for (size_t i = 0; i < matchers.size(); ++i)
    EXPECT_EQ(observers[0][i].log, observers[1][i].log) << matchers[i].ToString();
}

TEST(EcsGroup, SnapshotStaysUnchangedWhileTheGroupChanges) {
  TestContext ctx;
  auto& g = ctx.GetGroup(Matcher::AllOf({kPosition}));
  for (int i = 0; i < 4; ++i) ctx.CreateEntity()->AddPosition(i);
  int destroyed = 0;
  for (TestEntity* e : g.GetEntities()) {
    EXPECT_TRUE(e->isEnabled());
    e->Destroy();  // changes the group while the snapshot is iterated
    // A nested snapshot sees the group as it is now.
    EXPECT_EQ(static_cast<int>(g.GetEntities().size()), 3 - destroyed);
    ++destroyed;
  }
  EXPECT_EQ(destroyed, 4);
  EXPECT_EQ(g.count(), 0);

  std::vector<TestEntity*> buffer{nullptr, nullptr};
  ctx.CreateEntity()->AddPosition(1);
  EXPECT_EQ(g.GetEntities(buffer).size(), 1u);
}

TEST(EcsGroup, SingleEntity) {
  TestContext ctx;
  auto& g = ctx.GetGroup(Matcher::AllOf({kKey}));
  EXPECT_EQ(g.GetSingleEntity(), nullptr);
  TestEntity* a = ctx.CreateEntity();
  a->AddKey(1);
  EXPECT_EQ(g.GetSingleEntity(), a);
  ctx.CreateEntity()->AddKey(2);
  try {
    g.GetSingleEntity();
    ADD_FAILURE() << "no error";
  } catch (const ecs::EcsError& err) {
    EXPECT_NE(err.message().find("Group contains 2 entities"), std::string::npos);
  }
}

}  // namespace
}  // namespace ecs_test
