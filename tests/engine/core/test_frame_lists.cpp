// The engine's bookkeeping of what a frame visits: each phase's list of components, the start
// queue and each component's routines. Order of calls is by creation, whatever the order of
// enabling, and changes made inside a pass take effect as they would on a scan of every
// component in creation order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/templates.h"

using namespace engine;

namespace {

std::vector<std::string>* g_trace = nullptr;

void Note(const std::string& what) {
  if (g_trace) g_trace->push_back(what);
}

// Runs no phase.
class Plain : public Component {};

// Updates, and on its update applies `act` (set by the test) once.
class Actor : public Component {
 public:
  std::string id;
  std::function<void()> act;
  int starts = 0;

 protected:
  void Start() override {
    ++starts;
    Note(id + ":start");
  }
  void Update() override {
    Note(id + ":update");
    if (act) std::exchange(act, nullptr)();
  }
  void LateUpdate() override { Note(id + ":late"); }
};

// Overrides reached in every way the type test has to tell apart.
class PublicUpdate : public Component {
 public:
  void Update() override {}
};
class PrivateFixed : public Component {
  void FixedUpdate() override {}
};
class ThroughParent : public PublicUpdate {};
class LateOnly : public ThroughParent {
 protected:
  void LateUpdate() override {}
};

static_assert(Component::PhasesOf<Plain>() == 0);
static_assert(Component::PhasesOf<PublicUpdate>() == Component::kUpdate);
static_assert(Component::PhasesOf<PrivateFixed>() == Component::kFixedUpdate);
static_assert(Component::PhasesOf<ThroughParent>() == Component::kUpdate);
static_assert(Component::PhasesOf<LateOnly>() == (Component::kUpdate | Component::kLateUpdate));
static_assert(Component::PhasesOf<Actor>() == (Component::kUpdate | Component::kLateUpdate));

class FrameListTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }

  Actor* Make(const std::string& id, GameObject* parent = nullptr) {
    auto* a = GameObject::Create(id, parent)->AddComponent<Actor>();
    a->id = id;
    return a;
  }
  // The updates of one frame.
  std::vector<std::string> Updates() {
    trace.clear();
    eng.Step(0.016f);
    std::vector<std::string> out;
    for (auto& t : trace)
      if (t.ends_with(":update")) out.push_back(t.substr(0, t.size() - 7));
    return out;
  }

  Engine eng;
  std::vector<std::string> trace;
  using Names = std::vector<std::string>;
};

TEST_F(FrameListTest, OnlyComponentsWhoseTypeRunsAPhaseAreListed) {
  auto* obj = GameObject::Create("views");
  for (int i = 0; i < 50; ++i) obj->AddComponent<Plain>();
  obj->AddComponent<PublicUpdate>();
  obj->AddComponent<LateOnly>();
  EXPECT_EQ(eng.listedCount(Component::kFixedUpdate), 0u);
  EXPECT_EQ(eng.listedCount(Component::kUpdate), 2u);
  EXPECT_EQ(eng.listedCount(Component::kLateUpdate), 1u);

  // A component made without its type known is listed for every phase until its first call.
  ComponentRegistry::Global().Register<Plain>("FrameListTestPlain");
  obj->AddComponent(std::unique_ptr<Component>(ComponentRegistry::Global().Find("FrameListTestPlain")->create()));
  EXPECT_EQ(eng.listedCount(Component::kUpdate), 2u);  // the registry knows the type
  Component* unknown = obj->AddComponent(std::unique_ptr<Component>(new Plain));
  EXPECT_EQ(eng.listedCount(Component::kUpdate), 3u);
  eng.StepFrames(2);
  EXPECT_EQ(unknown->phases(), 0);
  EXPECT_EQ(eng.listedCount(Component::kUpdate), 2u);
  EXPECT_EQ(eng.listedCount(Component::kLateUpdate), 1u);

  // Disabled or inactive components leave the lists; they come back when enabled again.
  obj->SetActive(false);
  EXPECT_EQ(eng.listedCount(Component::kUpdate), 0u);
  obj->SetActive(true);
  EXPECT_EQ(eng.listedCount(Component::kUpdate), 2u);
}

TEST_F(FrameListTest, UpdatesFollowCreationOrderWhateverTheOrderOfEnabling) {
  auto* a = Make("a");
  auto* b = Make("b");
  auto* c = Make("c");
  eng.Step(0.016f);
  b->SetEnabled(false);
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Updates(), (Names{"c"}));
  b->SetEnabled(true);
  Make("d");
  a->gameObject()->SetActive(true);
  EXPECT_EQ(Updates(), (Names{"a", "b", "c", "d"}));
  (void)c;
}

TEST_F(FrameListTest, ChangesDuringAPassActOnWhatIsStillAhead) {
  auto* a = Make("a");
  auto* b = Make("b");
  auto* c = Make("c");
  auto* d = Make("d");
  auto* e = Make("e");
  eng.Step(0.016f);
  d->SetEnabled(false);
  // b disables c (ahead: skipped), enables d (ahead: updated), disables and enables e again
  // (updated once) and disables a (behind: nothing to undo).
  b->act = [&] {
    c->SetEnabled(false);
    d->SetEnabled(true);
    e->SetEnabled(false);
    e->SetEnabled(true);
    a->SetEnabled(false);
  };
  EXPECT_EQ(Updates(), (Names{"a", "b", "d", "e"}));
  // b enables a and c again: c is ahead, a waits for the next frame.
  b->act = [&] {
    a->SetEnabled(true);
    c->SetEnabled(true);
  };
  EXPECT_EQ(Updates(), (Names{"b", "c", "d", "e"}));
  EXPECT_EQ(Updates(), (Names{"a", "b", "c", "d", "e"}));
}

TEST_F(FrameListTest, DestroyedDuringAPassIsNotUpdatedAgain) {
  auto* a = Make("a");
  auto* b = Make("b");
  auto* c = Make("c");
  eng.Step(0.016f);
  b->act = [&] {
    GameObject::Destroy(c->gameObject());
    GameObject::Destroy(b->gameObject());
    GameObject::Destroy(a->gameObject());
    Make("late");  // made in the pass: not updated before it starts
  };
  EXPECT_EQ(Updates(), (Names{"a", "b"}));
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  EXPECT_EQ(GameObject::Find("c"), nullptr);
  EXPECT_EQ(Updates(), (Names{"late"}));
  EXPECT_EQ(eng.listedCount(Component::kUpdate), 1u);
}

TEST_F(FrameListTest, ActivationQueuesStartOnce) {
  auto* pool = GameObject::Create("pool");
  pool->SetActive(false);
  auto* first = Make("first", pool);
  auto* second = Make("second", pool);
  for (int i = 0; i < 20; ++i) Make("pooled" + std::to_string(i), pool);
  EXPECT_EQ(eng.startQueueCount(), 0u);  // inactive components wait for no start
  eng.Step(0.016f);
  EXPECT_EQ(first->starts, 0);

  // Activated in the reverse order of creation: they start in creation order.
  second->gameObject()->SetActive(false);
  pool->SetActive(true);
  second->gameObject()->SetActive(true);
  for (int i = 0; i < 20; ++i) GameObject::Find("pool/pooled" + std::to_string(i))->SetActive(false);
  EXPECT_EQ(eng.startQueueCount(), 2u);
  trace.clear();
  eng.Step(0.016f);
  EXPECT_EQ(trace, (Names{"first:start", "second:start", "first:update", "second:update", "first:late",
                          "second:late"}));
  EXPECT_EQ(eng.startQueueCount(), 0u);

  // Back to the pool and out again: no second start.
  pool->SetActive(false);
  pool->SetActive(true);
  eng.StepFrames(2);
  EXPECT_EQ(first->starts, 1);
  EXPECT_EQ(second->starts, 1);

  // Activated and put back before the frame: no start, and none queued.
  auto* brief = GameObject::Find("pool/pooled3");
  brief->SetActive(true);
  brief->SetActive(false);
  EXPECT_EQ(eng.startQueueCount(), 0u);
  eng.Step(0.016f);
  EXPECT_EQ(brief->GetComponent<Actor>()->starts, 0);
}

TEST_F(FrameListTest, StartsMadeByAStartRunInTheSamePass) {
  auto* a = Make("a");
  auto* b = Make("b");
  b->SetEnabled(false);
  auto* c = Make("c");
  struct Starter : Component {
    std::function<void()> fn;
    void Start() override { fn(); }
  };
  auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
  starter->fn = [&] {
    b->SetEnabled(true);
    Make("d");
  };
  trace.clear();
  eng.Step(0.016f);
  Names starts;
  for (auto& t : trace)
    if (t.ends_with(":start")) starts.push_back(t);
  // b was created before the starter: it waits for the next pass of the frame (after the fixed
  // steps or before the updates); d was made after it and starts in the same pass.
  EXPECT_EQ(starts, (Names{"a:start", "c:start", "d:start", "b:start"}));
  EXPECT_EQ(eng.startQueueCount(), 0u);
  (void)a;
  (void)c;
}

class Runner : public Component {};

Routine Count(int& ticks) {
  for (;;) {
    ++ticks;
    co_await Wait::NextFrame();
  }
}

TEST_F(FrameListTest, RoutinesStopWithTheirHostOnly) {
  int a1 = 0, a2 = 0, b1 = 0;
  auto* objA = GameObject::Create("a");
  auto* hostA = objA->AddComponent<Runner>();
  auto* hostB = GameObject::Create("b")->AddComponent<Runner>();
  auto h1 = hostA->StartCoroutine(Count(a1));
  auto h3 = hostB->StartCoroutine(Count(b1));
  auto h2 = hostA->StartCoroutine(Count(a2));
  eng.StepFrames(2);
  objA->SetActive(false);
  EXPECT_FALSE(h1.running());
  EXPECT_FALSE(h2.running());
  EXPECT_TRUE(h3.running());
  eng.StepFrames(2);
  EXPECT_EQ(a1, 3);
  EXPECT_EQ(a2, 3);
  EXPECT_EQ(b1, 5);
  EXPECT_EQ(eng.runningRoutineCount(), 1u);

  // Reactivated, the host runs new routines; destroying it stops them, the handles outlive it.
  objA->SetActive(true);
  auto h4 = hostA->StartCoroutine(Count(a1));
  hostA->StopAllCoroutines();
  EXPECT_FALSE(h4.running());
  auto h5 = hostA->StartCoroutine(Count(a1));
  GameObject::Destroy(objA);
  eng.StepFrames(1);
  EXPECT_FALSE(h5.running());
  EXPECT_TRUE(h3.running());
  hostB->StopAllCoroutines();
  EXPECT_FALSE(h3.running());
  eng.StepFrames(1);
  EXPECT_EQ(eng.runningRoutineCount(), 0u);
}

TEST_F(FrameListTest, ManyPooledObjectsCycleWithoutLosingOrder) {
  std::vector<Actor*> actors;
  for (int i = 0; i < 40; ++i) actors.push_back(Make(std::to_string(i)));
  eng.Step(0.016f);
  // Each frame a different fifth of them goes back to the pool and the rest comes out.
  for (int frame = 0; frame < 10; ++frame) {
    Names expected;
    for (int i = 0; i < 40; ++i) {
      const bool out = (i + frame) % 5 != 0;
      actors[static_cast<size_t>(i)]->gameObject()->SetActive(out);
      if (out) expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(Updates(), expected) << "frame " << frame;
  }
}

}  // namespace
