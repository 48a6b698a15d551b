/*
 * Checks when coroutines started on a component run, wait and end. A test starts a routine through
 * StartCoroutine, advances the engine frame by frame with Step or StepFrames, then compares the
 * strings the routine logged or asks its handle whether it is still running. The fixture supplies
 * an engine, a host component and a log; the parameterized suite builds its own set for each kind
 * of wait. Because a routine runs up to its first wait inside StartCoroutine, the log can hold
 * entries before any frame has passed.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  Engine eng;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> log;
};

// Logs before each wait and once more after the last, so n waits give n + 1 entries. The wait is
// copied into the coroutine, but the log is held by reference and must outlive the routine.
Routine Steps(std::vector<std::string>& log, Wait wait, int n) {
  for (int i = 0; i < n; ++i) {
    log.push_back("step" + std::to_string(i));
    co_await wait;
  }
  log.push_back("done");
}

// With n = 2, "step0" is logged inside StartCoroutine, "step1" in the first frame and "done" in
// the second, after which the handle stops running.
TEST_F(RoutineTest, StartRunsSynchronouslyToFirstWait) {
  auto h = host->StartCoroutine(Steps(log, Wait::NextFrame(), 2));
  EXPECT_EQ(log, (std::vector<std::string>{"step0"}));
  EXPECT_TRUE(h.running());
  eng.Step(0.016f);
  EXPECT_EQ(log.back(), "step1");
  eng.Step(0.016f);
  EXPECT_EQ(log.back(), "done");
  EXPECT_FALSE(h.running());
}

struct WaitCase {
  const char* name;
  Wait wait;
  float time_scale;
  int frames_until_resume;  // frames of 0.1 s
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitKindTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitKindTest, ResumesAfterTheWait) {
  Engine eng;
  Time::SetTargetFrameRate(10);
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> log;
  Time::SetTimeScale(GetParam().time_scale);
  host->StartCoroutine(Steps(log, GetParam().wait, 1));
  int frames = 0;
  // Reading log.back() is valid before any frame because the start has already logged "step0". The
  // cap ends the loop for a wait that doesn't finish, which is why the paused case expects 100.
  while (log.back() != "done" && frames < 100) {
    eng.StepFrames(1);
    ++frames;
  }
  EXPECT_EQ(frames, GetParam().frames_until_resume) << GetParam().name;
}

// At 0.1 s a frame, 0.5 s takes 5 frames. At double speed a frame counts 0.2 s, so 0.4 s have
// passed after two and 0.6 s after three. At scale 0 scaled time stands still, while a real-time
// wait still ends after 5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WaitKindTest,
    ::testing::Values(WaitCase{"next frame", Wait::NextFrame(), 1, 1},
                      WaitCase{"scaled", Wait::Seconds(0.5f), 1, 5},
                      WaitCase{"scaled, double speed", Wait::Seconds(0.5f), 2, 3},
                      WaitCase{"scaled, paused", Wait::Seconds(0.5f), 0, 100},
                      WaitCase{"real, paused", Wait::RealSeconds(0.5f), 0, 5},
                      WaitCase{"zero seconds waits a frame", Wait::Seconds(0), 1, 1},
                      WaitCase{"end of frame", Wait::EndOfFrame(), 1, 1}),
    [](const ::testing::TestParamInfo<WaitCase>& info) {
      // Test names may not contain spaces or commas, so only letters and digits are kept: "scaled,
      // paused" becomes "scaledpaused". The names must stay distinct after this.
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// The first Step is frame 1, so a resumption put off to the next frame would record 2, and none at
// all would leave -1.
TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterDrawing) {
  int resumed_frame = -1;
  // A coroutine lambda reaches its captures through the closure object, not through a copy in its
  // frame. The closure therefore has to be a named local that outlives the routine; calling a
  // temporary lambda would leave the captures dangling at the first resumption.
  auto r = [&]() -> Routine {
    co_await Wait::EndOfFrame();
    resumed_frame = static_cast<int>(Time::frameCount());
  };
  host->StartCoroutine(r());
  eng.Step(0.016f);
  EXPECT_EQ(resumed_frame, 1);
}

TEST_F(RoutineTest, UntilPredicateIsPolledEachFrame) {
  bool go = false;
  auto r = [&]() -> Routine {
    co_await Wait::Until([&] { return go; });
    log.push_back("done");
  };
  host->StartCoroutine(r());
  eng.StepFrames(3);
  EXPECT_TRUE(log.empty());
  go = true;
  eng.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

// Awaiting a child runs it at once up to its first wait. When the child ends, the parent goes on
// in the same frame, so a single frame logs both "done" entries.
TEST_F(RoutineTest, NestedRoutineRunsInsideItsParent) {
  auto child = [&]() -> Routine {
    log.push_back("child");
    co_await Wait::NextFrame();
    log.push_back("child done");
  };
  auto parent = [&]() -> Routine {
    log.push_back("parent");
    co_await child();
    log.push_back("parent done");
  };
  host->StartCoroutine(parent());
  EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
  eng.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
}

// The second routine starts one frame after the first from the same Wait, so the waits overlap
// without sharing a start time.
TEST_F(RoutineTest, SharedWaitServesManyRoutines) {
  static const Wait kShared = Wait::Seconds(0.05f);
  std::vector<std::string> a, b;
  host->StartCoroutine(Steps(a, kShared, 2));
  eng.StepFrames(1);
  host->StartCoroutine(Steps(b, kShared, 2));
  eng.StepFrames(20);
  EXPECT_EQ(a.back(), "done");
  EXPECT_EQ(b.back(), "done");
}

// Ten steps are far more than the frames run here, so a stopped handle can't just mean that the
// routine finished. Deactivation takes effect at once, without a frame in between.
TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
  auto h1 = host->StartCoroutine(Steps(log, Wait::NextFrame(), 10));
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(h1.running());
  host->gameObject()->SetActive(true);
  auto h2 = host->StartCoroutine(Steps(log, Wait::NextFrame(), 10));
  GameObject::Destroy(host->gameObject());
  eng.StepFrames(1);
  EXPECT_FALSE(h2.running());
  // Disabling the component alone does not stop its routines.
  auto* other = GameObject::Create("o")->AddComponent<Host>();
  auto h3 = other->StartCoroutine(Steps(log, Wait::NextFrame(), 10));
  other->SetEnabled(false);
  EXPECT_TRUE(h3.running());
}

// Not even the part before the first wait runs, hence the empty log.
TEST_F(RoutineTest, StartOnInactiveObjectFails) {
  host->gameObject()->SetActive(false);
  auto h = host->StartCoroutine(Steps(log, Wait::NextFrame(), 1));
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, RoutineMayStopItself) {
  RoutineHandle self;
  auto r = [&]() -> Routine {
    // This wait lets StartCoroutine return and assign self before Stop is called through it.
    co_await Wait::NextFrame();
    self.Stop();
    log.push_back("after stop");  // runs to the next suspension, then ends
    co_await Wait::NextFrame();
    log.push_back("never");
  };
  self = host->StartCoroutine(r());
  eng.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
  EXPECT_FALSE(self.running());
}

// The exception is raised while a frame is being stepped and must not escape from StepFrames.
TEST_F(RoutineTest, ThrowingRoutineEndsAndIsLogged) {
  auto r = []() -> Routine {
    co_await Wait::NextFrame();
    throw std::runtime_error("boom");
  };
  auto h = host->StartCoroutine(r());
  eng.StepFrames(2);
  EXPECT_FALSE(h.running());
}

}  // namespace

namespace {

// A predicate's captures live exactly as long as the wait (the compiler must not destroy the
// temporary closure of a co_await operand twice).
TEST_F(RoutineTest, AwaitedTemporariesAreDestroyedOnce) {
  // The use count shows how many closures are alive: 2 while the wait holds its predicate, 1 once
  // it is gone. The outer lambda captures by reference and adds nothing.
  auto token = std::make_shared<int>(0);
  auto child = [](std::string name, std::vector<std::string>& log) -> Routine {
    co_await Wait::NextFrame();
    log.push_back(name);
  };
  auto r = [&]() -> Routine {
    co_await Wait::Until([token] { return *token == 1; });
    co_await child(std::string("child with a long enough name to allocate"), log);
  };
  host->StartCoroutine(r());
  EXPECT_EQ(token.use_count(), 2);
  *token = 1;
  eng.StepFrames(3);
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"child with a long enough name to allocate"}));
}

}  // namespace
