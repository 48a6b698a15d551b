/*
 * Checks the static Coroutine front end, which runs routines on a main host object or on one child
 * host per key. Most tests start a routine that counts its frames and read the counter after
 * stepping the engine, so a counter that stands still shows a stopped routine. The last two cover
 * callbacks delayed by frames and by scaled seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "framework/core/runtime_utilities.h"

using RuntimeUtilities::Coroutine;

namespace {

// Counts once when started and once per frame after that, so n frames give n + 1. It never ends by
// itself, and the counter must stay alive for as long as the routine is stepped.
engine::Routine Ticker(int& counter) {
  for (;;) {
    ++counter;
    co_await engine::Wait::NextFrame();
  }
}

class CoroutineTest : public ::testing::Test {
 protected:
  engine::Engine eng;
  engine::GameObject* MainHost() { return Coroutine::Instance()->gameObject(); }
};

TEST_F(CoroutineTest, KeyedHostsHangUnderTheMainHostOnePerKey) {
  int a = 0, b = 0;
  Coroutine::Run("GameSettle", Ticker(a));
  Coroutine::Run("GameSettle", Ticker(b));
  engine::GameObject* main = MainHost();
  EXPECT_EQ(main->name(), "Coroutine");
  // Two runs under one key share a single host, yet both routines go on side by side.
  ASSERT_EQ(main->children().size(), 1u);
  EXPECT_EQ(main->children()[0]->name(), "GameSettle");
  EXPECT_NE(main->children()[0]->GetComponent<CoroutineHelper>(), nullptr);
  EXPECT_EQ(a, 1);  // started at once, up to the first wait
  eng.StepFrames(2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 3);
}

TEST_F(CoroutineTest, StoppingAnUnknownKeyCreatesNoHost) {
  Coroutine::StopAll("PlayGuide");
  EXPECT_TRUE(MainHost()->children().empty());
}

TEST_F(CoroutineTest, StopByKeyEndsOnlyThatFlow) {
  int settle = 0, map = 0, main = 0;
  Coroutine::Run("GameSettle", Ticker(settle));
  Coroutine::Run("GameMap", Ticker(map));
  Coroutine::Run(Ticker(main));
  Coroutine::StopAll("GameSettle");
  eng.StepFrames(3);
  EXPECT_EQ(settle, 1);
  EXPECT_EQ(map, 4);
  EXPECT_EQ(main, 4);

  // Routines on keyed hosts go on: main stays at 4 while map moves to 5.
  Coroutine::StopAll();  // the main host only
  eng.StepFrames(1);
  EXPECT_EQ(main, 4);
  EXPECT_EQ(map, 5);

  Coroutine::Run("GameSettle", Ticker(settle));  // the key's host is reused
  // Unlike StopAll without a key, this also ends routines on keyed hosts. The restarted settle had
  // counted once more at its start, so it stays at 2.
  Coroutine::StopAllCo();
  eng.StepFrames(2);
  EXPECT_EQ(settle, 2);
  EXPECT_EQ(map, 5);
}

TEST_F(CoroutineTest, EmptyKeyRunsOnTheMainHost) {
  int n = 0;
  // An empty key means the main host, for starting and for stopping alike; no child host is made.
  auto h = Coroutine::Run("", Ticker(n));
  EXPECT_TRUE(h.running());
  EXPECT_TRUE(MainHost()->children().empty());
  Coroutine::StopAll("");
  EXPECT_FALSE(h.running());
}

TEST_F(CoroutineTest, RoutinesSurviveSceneLoads) {
  int n = 0;
  CoroutineExtension::Start(Ticker(n), "GameManager");
  eng.LoadEmptyScene();
  eng.StepFrames(2);
  EXPECT_EQ(n, 3);
}

TEST_F(CoroutineTest, DelayedCallbacks) {
  std::vector<std::string> calls;
  // A delay of 0 frames runs the callback inside Run, before any frame is stepped.
  Coroutine::Run(Coroutine::DelayFrameMethod(0, [&] { calls.push_back("now"); }));
  EXPECT_EQ(calls, std::vector<std::string>{"now"});
  Coroutine::Run(Coroutine::NextFrameMethod([&] { calls.push_back("next"); }));
  Coroutine::Run(Coroutine::DelayFrameMethod(3, [&] { calls.push_back("third"); }));
  eng.StepFrames(1);
  EXPECT_EQ(calls.back(), "next");
  eng.StepFrames(1);
  EXPECT_EQ(calls.size(), 2u);
  eng.StepFrames(1);
  EXPECT_EQ(calls.back(), "third");
}

TEST_F(CoroutineTest, SecondDelaysFollowScaledTime) {
  // Frames of 0.1 s make the sums easy to follow: the 0.5 s delay is still open at 0.4 s and done
  // at 0.6 s.
  engine::Time::SetTargetFrameRate(10);
  bool twoSeconds = false, half = false;
  Coroutine::Run(Coroutine::DelaySecondMethod(2, [&] { twoSeconds = true; }));
  Coroutine::Run(Coroutine::DelaySecondMethod(0.5f, [&] { half = true; }));
  eng.StepSeconds(0.4f);
  EXPECT_FALSE(half);
  eng.StepSeconds(0.2f);
  EXPECT_TRUE(half);
  engine::Time::SetTimeScale(0);
  eng.StepSeconds(3.0f);
  EXPECT_FALSE(twoSeconds);  // paused
  engine::Time::SetTimeScale(1);
  // The 3 s at time scale 0 don't count, so the scaled total is 0.6 + 1.3 = 1.9 s here and 2.2 s
  // after the next step.
  eng.StepSeconds(1.3f);
  EXPECT_FALSE(twoSeconds);
  eng.StepSeconds(0.3f);
  EXPECT_TRUE(twoSeconds);
}

}  // namespace
