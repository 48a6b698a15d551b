/*
 * Drives an engine step by step and checks what its components are told, in which order, and what
 * state is left behind. Tracer components append "id:event" strings to the vector g_trace points
 * at, and the FrameTest fixture aims that pointer at its own trace for the length of a test, so
 * callback order is checked by comparing lists of strings. Other tests read the state itself:
 * clocks, references, lookups, transforms and per-engine services. GameObject::Create and Time
 * take no engine argument, so the tests that use them have an Engine alive first. Destroy takes
 * effect at a point inside a later step, which is why checks on destroyed objects follow a Step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Null outside FrameTest, so a Tracer used by the parameterised tests counts its calls but records
// nothing.
std::vector<std::string>* g_trace = nullptr;

// The id is read when a callback runs, not when the component is made. On an active object awake
// and enable run inside AddComponent, so an id set on the returned pointer shows from the next
// callback on and those two are recorded under "c".
class Tracer : public Component {
 public:
  std::string id = "c";
  int fixed = 0, updates = 0;

 protected:
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void FixedUpdate() override { ++fixed; Note("fixed"); }
  void Update() override { ++updates; Note("update"); }
  void LateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "pause" : "resume"); }

 private:
  void Note(const char* what) {
    if (g_trace) g_trace->push_back(id + ":" + what);
  }
};

class FrameTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so trace goes before eng. TearDown clears the pointer
  // ahead of both, which keeps callbacks run by the engine's end from writing to a vector that is
  // gone.
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
  Engine eng;
  std::vector<std::string> trace;
};

TEST_F(FrameTest, CallbacksRunInFrameOrder) {
  auto* go = GameObject::Create("obj");
  auto* t = go->AddComponent<Tracer>();
  EXPECT_EQ(trace, (std::vector<std::string>{"c:awake", "c:enable"}));
  trace.clear();
  // The step is as long as one fixed step, 0.02 s, so "fixed" appears exactly once. Start was held
  // back by AddComponent and comes first here.
  eng.Step(0.02f);
  EXPECT_EQ(trace, (std::vector<std::string>{"c:start", "c:fixed", "c:update", "c:late"}));
  trace.clear();
  eng.SetApplicationPause(true);
  GameObject::Destroy(go);
  EXPECT_EQ(trace, (std::vector<std::string>{"c:pause"}));  // destruction waits for the safe point
  // A paused step adds no fixed, update or late call, yet it still reaches the point where
  // destruction is carried out.
  eng.Step(0.02f);
  EXPECT_EQ(trace, (std::vector<std::string>{"c:pause", "c:disable", "c:destroy"}));
  (void)t;
}

TEST_F(FrameTest, InactiveObjectAwakesOnFirstActivation) {
  auto* go = GameObject::Create("obj");
  go->SetActive(false);
  go->AddComponent<Tracer>();
  // A whole frame passes without even an awake, since the component was added while its object was
  // inactive. Activation then runs awake and enable at once, inside SetActive.
  eng.Step(0.016f);
  EXPECT_TRUE(trace.empty());
  go->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"c:awake", "c:enable"}));
  go->SetActive(false);
  EXPECT_EQ(trace.back(), "c:disable");
}

TEST_F(FrameTest, ActiveInHierarchyFollowsParents) {
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child", root);
  auto* tr = child->AddComponent<Tracer>();
  tr->id = "child";
  root->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(trace.back(), "child:disable");
  child->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(trace.back(), "child:disable");  // still inactive itself: no enable
  child->SetActive(true);
  EXPECT_EQ(trace.back(), "child:enable");
}

struct FixedCase {
  float scale;
  int frames;
  int expected_fixed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// FixedCase; otherwise a failing case prints as raw bytes.
void PrintTo(const FixedCase& c, std::ostream* os) {
  *os << "scale " << c.scale << ", " << c.frames << " frames, " << c.expected_fixed << " fixed steps";
}

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, FixedStepsFollowScaledTime) {
  Engine eng;
  auto* t = GameObject::Create("obj")->AddComponent<Tracer>();
  Time::SetTimeScale(GetParam().scale);
  // Frames and fixed steps do not line up. At scale 2.5 a frame adds about 0.0417 s, which is two
  // steps of 0.02 s and a remainder that must be carried over for the total to reach 125.
  for (int i = 0; i < GetParam().frames; ++i) eng.Step(1.0f / 60.0f);
  EXPECT_EQ(t->fixed, GetParam().expected_fixed);
  EXPECT_EQ(t->updates, GetParam().frames);
}

// 60 frames of 1/60 s = 1 s scaled per unit of time scale; the fixed step is 0.02 s.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(FixedCase{0.0f, 60, 0}, FixedCase{1.0f, 60, 50},
                                           FixedCase{2.5f, 60, 125}, FixedCase{0.5f, 60, 25}),
                         [](const ::testing::TestParamInfo<FixedCase>& info) {
                           // Test names must be unique and hold no dot. Multiplying by ten keeps
                           // 0.5 ("scale5") apart from 0 ("scale0"), which the cast alone would
                           // merge.
                           return "scale" + std::to_string(static_cast<int>(info.param.scale * 10));
                         });

TEST_F(FrameTest, TimeScaleZeroFreezesScaledTimeOnly) {
  Time::SetTimeScale(0);
  eng.Step(0.1f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_DOUBLE_EQ(Time::time(), 0.0);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.1, 1e-6);
  Time::SetTimeScale(-1);  // rejected
  // Still the 0 set at the top of the test, so a refused value leaves the previous scale in place.
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

// Destroys an object that its own object sits under, from inside its own update. That update must
// be able to finish on live objects.
class FormCloser : public Component {
 public:
  GameObject* form = nullptr;
  // OnDestroy writes through this without a check, so it must be set before the component can be
  // destroyed and the bool must outlive the component.
  bool* destroyed = nullptr;

 protected:
  void Update() override {
    if (!form) return;
    GameObject::Destroy(form);
    // Cleared so that a later update does not ask for the same destruction again.
    form = nullptr;
    // Still usable until the safe point of the frame.
    EXPECT_EQ(transform()->gameObject()->name(), "button");
  }
  void OnDestroy() override { *destroyed = true; }
};

TEST_F(FrameTest, HandlerMayDestroyItsOwnForm) {
  bool destroyed = false;
  auto* form = GameObject::Create("form");
  auto* closer = GameObject::Create("button", form)->AddComponent<FormCloser>();
  closer->destroyed = &destroyed;
  Ref<GameObject> ref(form);
  // The form pointer is still null in this frame, so the update returns early; the destruction
  // falls in the second step.
  eng.Step(0.016f);
  closer->form = form;
  eng.Step(0.016f);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("form"), nullptr);
}

TEST_F(FrameTest, DelayedDestroyWaitsForScaledTime) {
  auto* go = GameObject::Create("fx");
  Ref<GameObject> ref(go);
  GameObject::Destroy(go, 0.5f);
  eng.StepSeconds(0.4f);
  EXPECT_TRUE(ref);
  // The total is now 0.6 s, past the 0.5 s delay; after the first call it was 0.4 s.
  eng.StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

// Objects made after others went reuse the room of those tokens no reference holds any more;
// a reference that outlived its object still reads as gone, whatever is made after it.
TEST_F(FrameTest, ReferencesToGoneObjectsStayGoneWhileNewObjectsAreMade) {
  std::vector<Ref<GameObject>> gone;
  for (int round = 0; round < 3; ++round) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 40; ++i) made.push_back(GameObject::Create("o"));
    // One reference per round is kept and the other 39 objects have none, so later rounds can
    // reuse room while the three kept references must go on reading as gone.
    gone.emplace_back(made.front());
    for (GameObject* o : made) GameObject::Destroy(o);
    eng.Step(0.016f);
  }
  auto* fresh = GameObject::Create("fresh");
  Ref<GameObject> ref(fresh);
  for (const auto& r : gone) EXPECT_FALSE(r);
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref.get(), fresh);
  GameObject::Destroy(fresh);
  eng.Step(0.016f);
  EXPECT_FALSE(ref);
}

TEST_F(FrameTest, FindByPathAndPersistentRoots) {
  auto* ui = GameObject::Create("UIRoot");
  auto* up = GameObject::Create("Up", ui);
  GameObject::Create("Bottom", ui);
  auto* hp = GameObject::Create("HP", GameObject::Create("right", up));
  // HP is inactive from here on, and the lookup through its ancestor's transform must find it all
  // the same.
  hp->SetActive(false);
  EXPECT_EQ(GameObject::Find("UIRoot/Up"), up);
  // A transform's Find starts below that transform, so the path leaves out "UIRoot/Up".
  EXPECT_EQ(up->transform()->Find("right/HP")->gameObject(), hp);
  EXPECT_EQ(GameObject::Find("UIRoot/Missing"), nullptr);
  EXPECT_EQ(hp->path(), "UIRoot/Up/right/HP");
  auto* keep = GameObject::Create("Keep");
  GameObject::DontDestroyOnLoad(keep);
  eng.LoadEmptyScene();
  EXPECT_EQ(GameObject::Find("UIRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("Keep"), keep);
}

TEST_F(FrameTest, ComponentsInChildrenIncludeInactiveOnRequest) {
  auto* root = GameObject::Create("root");
  root->AddComponent<Tracer>();
  auto* a = GameObject::Create("a", root);
  a->AddComponent<Tracer>();
  a->SetActive(false);
  // b is active itself but sits under the inactive a, so the default search leaves out both and
  // counts the root's own tracer alone: 1, against 3 when inactive objects are asked for.
  GameObject::Create("b", a)->AddComponent<Tracer>();
  EXPECT_EQ(root->GetComponentsInChildren<Tracer>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Tracer>(true).size(), 3u);
}

class Shape : public Component {};
class Round : public Shape {};
class Glow : public Component {};

// The pair lookup finds what GetComponent finds for each type: the first one in order, derived
// types included, components destroyed on their own left out.
TEST_F(FrameTest, APairLookupFindsTheFirstComponentOfEachType) {
  enum Kind { kShape, kRound, kGlow, kTracer };
  struct Case {
    const char* name;
    std::vector<Kind> kinds;
    int destroyed;  // index of a component destroyed on its own, or -1
  };
  const std::vector<Case> cases = {
      {"none", {}, -1},
      {"others only", {kTracer}, -1},
      {"one of each", {kShape, kGlow}, -1},
      {"the other order", {kGlow, kTracer, kShape}, -1},
      {"firsts of several", {kShape, kGlow, kShape, kGlow}, -1},
      {"a derived type first", {kRound, kShape, kGlow}, -1},
      {"a derived type after", {kGlow, kShape, kRound}, -1},
      {"the first destroyed", {kShape, kGlow, kShape, kGlow}, 0},
      {"the only one destroyed", {kGlow, kShape}, 1},
  };
  for (const Case& c : cases) {
    auto* obj = GameObject::Create(c.name);
    std::vector<Component*> made;
    for (Kind k : c.kinds) {
      switch (k) {
        case kShape: made.push_back(obj->AddComponent<Shape>()); break;
        case kRound: made.push_back(obj->AddComponent<Round>()); break;
        case kGlow: made.push_back(obj->AddComponent<Glow>()); break;
        case kTracer: made.push_back(obj->AddComponent<Tracer>()); break;
      }
    }
    // No step runs between this and the lookups, so both see the object as it is straight after
    // the Destroy call.
    if (c.destroyed >= 0) GameObject::Destroy(made[static_cast<size_t>(c.destroyed)]);
    // A non-null start value shows that a type that is not found is written as null. Had the
    // pointers started as null, a lookup that left them untouched would pass the "none" case. The
    // value is compared, never dereferenced.
    Shape* shape = reinterpret_cast<Shape*>(1);
    Glow* glow = reinterpret_cast<Glow*>(1);
    obj->GetComponents(shape, glow);
    // For "the first destroyed" both sides should give the component at index 2 for Shape and
    // index 1 for Glow.
    EXPECT_EQ(shape, obj->GetComponent<Shape>()) << c.name;
    EXPECT_EQ(glow, obj->GetComponent<Glow>()) << c.name;
    // The same query with the types swapped, as the result must not depend on which one is asked
    // for first.
    Glow* glow2 = nullptr;
    Shape* shape2 = nullptr;
    obj->GetComponents(glow2, shape2);
    EXPECT_EQ(shape2, shape) << c.name;
    EXPECT_EQ(glow2, glow) << c.name;
  }
}

TEST_F(FrameTest, WorldTransformsComposeAndSurviveReparenting) {
  auto* parent = GameObject::Create("p");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  auto* child = GameObject::Create("c", parent);
  child->transform()->SetLocalPosition({1, 0, 0});
  // The child's (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
  // moved by the parent to (10, 2, 0).
  Vector3 w = child->transform()->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  // With true the world placement is kept, so the local position becomes (10, 2, 0) and the local
  // scale takes over the parent's 2.
  child->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform()->position().x, 10, 1e-4);
  EXPECT_NEAR(child->transform()->position().y, 2, 1e-4);
  EXPECT_NEAR(child->transform()->lossyScale().x, 2, 1e-4);
  // With false the local values are kept instead: local y stays 2 while the world position
  // changes.
  child->transform()->SetParent(parent->transform(), false);
  EXPECT_NEAR(child->transform()->localPosition().y, 2, 1e-4);
}

TEST_F(FrameTest, PostedWorkRunsOnALaterFrame) {
  int ran = 0;
  eng.Post([&] { ++ran; });
  EXPECT_EQ(ran, 0);
  eng.Step(0.016f);
  EXPECT_EQ(ran, 1);
}

}  // namespace

// Random activity changes and moves in a small forest: every object's activeInHierarchy stays
// that of a walk up its ancestors, its transform's parent is its parent object's transform,
// and an object's enable callbacks already see its whole subtree active.
TEST_F(FrameTest, ActiveInHierarchyStaysThatOfTheAncestorsThroughChanges) {
  std::vector<GameObject*> objs;
  objs.push_back(GameObject::Create("r0"));
  objs.push_back(GameObject::Create("r1"));
  // A fixed seed makes each run take the same path, so a failing step number can be reproduced.
  std::uint32_t rng = 12345;
  auto next = [&](std::uint32_t n) {
    // Unsigned overflow wraps by definition. Multiplier and increment are both odd, so the lowest
    // bit merely alternates; the shift drops the low eight bits before the remainder is taken.
    rng = rng * 1664525u + 1013904223u;
    return (rng >> 8) % n;
  };
  // Works the answer out afresh from activeSelf alone, so it cannot share an error with the value
  // the engine keeps. The walk ends at a null parent, above the root.
  auto walked = [](const GameObject* o) {
    for (; o; o = o->parent())
      if (!o->activeSelf()) return false;
    return true;
  };
  for (int step = 0; step < 400; ++step) {
    GameObject* o = objs[next(static_cast<std::uint32_t>(objs.size()))];
    switch (next(3)) {
      case 0:
        // Growth stops at 40 objects and nothing is destroyed in the loop, so the stored pointers
        // stay valid throughout.
        if (objs.size() < 40) objs.push_back(GameObject::Create("o" + std::to_string(step), o));
        break;
      case 1:
        o->SetActive(!o->activeSelf());
        break;
      default: {
        GameObject* to = objs[next(static_cast<std::uint32_t>(objs.size()))];
        // One draw in five detaches the object into a root. The target may also be o itself or
        // something below it.
        o->transform()->SetParent(next(5) == 0 ? nullptr : to->transform());  // refused under itself
        break;
      }
    }
    // Every object is checked after every step, because one change can reach a whole subtree.
    for (GameObject* x : objs) {
      ASSERT_EQ(x->activeInHierarchy(), walked(x)) << x->name() << " at step " << step;
      ASSERT_EQ(x->transform()->parent(), x->parent() ? x->parent()->transform() : nullptr)
          << x->name() << " at step " << step;
    }
  }
}

namespace {
// Records, when enabled, whether the first child of its object is active in the hierarchy.
class ChildWatcher : public Component {
 public:
  std::vector<bool> seen;

 protected:
  // Adding the component to an active object runs this at once, so the child has to exist
  // beforehand. A null child is recorded as false.
  void OnEnable() override {
    auto* t = transform()->GetChild(0);
    seen.push_back(t && t->gameObject()->activeInHierarchy());
  }
};
}  // namespace

TEST_F(FrameTest, EnableCallbacksSeeTheSubtreeActiveAlready) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", root);
  GameObject::Create("leaf", mid);
  auto* w = mid->AddComponent<ChildWatcher>();
  root->SetActive(false);
  root->SetActive(true);
  auto* other = GameObject::Create("other");
  other->SetActive(false);
  // Moving mid under an inactive object records nothing; the third entry comes when other is
  // activated. The first two come from AddComponent and from root's reactivation.
  mid->transform()->SetParent(other->transform());
  other->SetActive(true);
  EXPECT_EQ(w->seen, (std::vector<bool>{true, true, true}));
}

namespace {
// On its first enable, adds a tracer to its object and a child under it.
class Grower : public Component {
 protected:
  // The flag is set before anything is added, so a later enable cannot grow the object a second
  // time.
  void OnEnable() override {
    if (grown_) return;
    grown_ = true;
    auto added = Component::Make<Tracer>();
    added->id = "added";  // named before its callbacks, which run as it attaches
    gameObject()->AddComponent(std::move(added));
    GameObject::Create("grown", gameObject());
  }

 private:
  bool grown_ = false;
};
}  // namespace

// Short and long lists of components and children alike: each component present when the
// activity changes gets its callbacks once, in order, one added by a callback gets its own at
// once, and the children follow in order.
TEST_F(FrameTest, ActivationCallsEachComponentAndChildOnceInOrderWhateverTheListsLength) {
  struct Case {
    int components, children;
  };
  // Counting the Grower, activation starts with 3, 8, 9 and 13 components. Both lists gain an
  // entry while it is under way.
  for (const Case c : {Case{2, 1}, Case{7, 8}, Case{8, 9}, Case{12, 15}}) {
    trace.clear();
    auto* root = GameObject::Create("root");
    root->SetActive(false);
    root->AddComponent<Grower>();
    // The id is set in time for awake here, because the inactive root holds the callbacks back
    // until SetActive.
    for (int i = 0; i < c.components; ++i) root->AddComponent<Tracer>()->id = "c" + std::to_string(i);
    for (int j = 0; j < c.children; ++j)
      GameObject::Create("kid", root)->AddComponent<Tracer>()->id = "k" + std::to_string(j);
    root->SetActive(true);
    // The Grower is first in the list and its tracer is called from inside its enable, so "added"
    // precedes c0. For two components and one child the rest is c0, c1, k0, each with awake then
    // enable.
    std::vector<std::string> expected{"added:awake", "added:enable"};
    for (int i = 0; i < c.components; ++i)
      for (const char* what : {":awake", ":enable"}) expected.push_back("c" + std::to_string(i) + what);
    for (int j = 0; j < c.children; ++j)
      for (const char* what : {":awake", ":enable"}) expected.push_back("k" + std::to_string(j) + what);
    EXPECT_EQ(trace, expected) << c.components << " components, " << c.children << " children: activation";
    // The extra one is the child "grown", which carries no tracer and so leaves no line in the
    // trace.
    EXPECT_EQ(root->transform()->childCount(), c.children + 1);

    trace.clear();
    root->SetActive(false);
    expected.clear();
    for (int i = 0; i < c.components; ++i) expected.push_back("c" + std::to_string(i) + ":disable");
    // On the way down the list order counts, and the added tracer was appended after the others.
    expected.push_back("added:disable");
    for (int j = 0; j < c.children; ++j) expected.push_back("k" + std::to_string(j) + ":disable");
    EXPECT_EQ(trace, expected) << c.components << " components, " << c.children << " children: deactivation";
    GameObject::DestroyImmediate(root);
  }
}

// The lines gathered for a tree hold what its activation reads: each object, its lists and
// its components; a tree too large for the room keeps its first lines and never overruns.
TEST_F(FrameTest, ActivationLinesCoverTheTreeAndStayWithinTheirRoom) {
  ActivationLines none;
  none.Gather(nullptr);
  EXPECT_EQ(none.count(), 0u);

  struct Case {
    int children, componentsEach;
    bool fits;
  };
  // The last case has 40 children with three components apiece, 160 addresses below the root, to
  // go past the capacity.
  for (const Case c : {Case{0, 1, true}, Case{2, 1, true}, Case{40, 3, false}}) {
    auto* root = GameObject::Create("root");
    Component* rootComponent = root->AddComponent<Tracer>();
    std::vector<const void*> parts;
    for (int j = 0; j < c.children; ++j) {
      auto* kid = GameObject::Create("kid", root);
      parts.push_back(kid);
      for (int k = 0; k < c.componentsEach; ++k) parts.push_back(kid->AddComponent<Tracer>());
    }
    ActivationLines lines;
    lines.Gather(root);
    EXPECT_LE(lines.count(), ActivationLines::capacity());
    EXPECT_TRUE(lines.Covers(root)) << c.children << " children";
    EXPECT_TRUE(lines.Covers(root->tokenAddress())) << c.children << " children";
    EXPECT_TRUE(lines.Covers(root->transform())) << c.children << " children";
    EXPECT_TRUE(lines.Covers(rootComponent)) << c.children << " children";
    if (c.fits) {
      for (const void* p : parts) EXPECT_TRUE(lines.Covers(p)) << c.children << " children";
    } else {
      EXPECT_EQ(lines.count(), ActivationLines::capacity());
      // The first child was gathered before the room ran out, so it is still covered.
      EXPECT_TRUE(lines.Covers(parts.front()));
    }
    GameObject::DestroyImmediate(root);
  }
}

namespace {
// The service destructors write through this unchecked, so it must point at a live vector whenever
// an engine that holds services ends.
std::vector<std::string>* g_gone = nullptr;
struct ServiceA {
  int value = 0;
  ~ServiceA() { g_gone->push_back("A"); }
};
struct ServiceB {
  // Made while another service is made: both are kept, in the order they were finished.
  ServiceB() { Engine::Current().Service<ServiceA>().value += 1; }
  ~ServiceB() { g_gone->push_back("B"); }
};
}  // namespace

TEST(EngineServices, EachEngineHasItsOwnAndDropsThemNewestFirst) {
  std::vector<std::string> gone;
  g_gone = &gone;
  std::uint64_t first = 0;
  {
    Engine eng;
    first = eng.serial();
    // Its constructor asks for ServiceA, which is made on the way and raised to 1. The next line
    // reads 1, so it got that same instance.
    eng.Service<ServiceB>();
    EXPECT_EQ(eng.Service<ServiceA>().value, 1);
    eng.Service<ServiceA>().value = 7;
    {
      // While it lives, this is the engine that Engine::Current() gives. It starts without
      // services, so its ServiceA reads 0, and its end records the first "A"; the outer value 7 is
      // untouched.
      Engine inner;  // a test's engine inside another one
      EXPECT_NE(inner.serial(), first);
      EXPECT_EQ(inner.Service<ServiceA>().value, 0);
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"A"}));
    EXPECT_EQ(Engine::Current().Service<ServiceA>().value, 7);
  }
  // ServiceA was finished first (inside ServiceB's constructor), so it goes last.
  EXPECT_EQ(gone, (std::vector<std::string>{"A", "B", "A"}));
  // Asks for no service, so no destructor needs g_gone once it is cleared. Its serial differs from
  // that of an engine already gone, which shows the number was not handed out again.
  Engine again;
  EXPECT_NE(again.serial(), first);
  g_gone = nullptr;
}
