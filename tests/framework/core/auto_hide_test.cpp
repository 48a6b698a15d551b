/*
 * Checks two components that hide their game object after a delay chosen by a selector:
 * HideObjAutoHelper, which counts from the moment it is enabled, and Controller_HideObjCalled,
 * which counts from a call. A parameterized suite steps small frames at half time scale and
 * compares the measured real time with a table of delays. The other tests cover restarts, pausing,
 * disabling, and the callbacks that run around a two-stage hide.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "framework/core/auto_hide.h"

using Selector = RuntimeUtilities::WaitFor::WaitForSelector;

namespace {

// A delay: seconds, and whether they are real seconds. Negative seconds: no wait.
struct Delay {
  float seconds;
  bool real;
};

// One selector with the delay each component should give it. The two differ for some selectors, so
// they are listed separately.
struct HideCase {
  Selector selector;
  Delay autoHelper;
  Delay called;
};

// GoogleTest finds PrintTo by argument-dependent lookup when it prints a parameter, so both
// overloads must stay in the namespace of their types.
void PrintTo(Delay d, std::ostream* os) {
  if (d.seconds < 0)
    *os << "none";
  else
    *os << d.seconds << (d.real ? " s real" : " s");
}

void PrintTo(const HideCase& c, std::ostream* os) {
  *os << "selector " << static_cast<int>(c.selector) << ", helper ";
  PrintTo(c.autoHelper, os);
  *os << ", called ";
  PrintTo(c.called, os);
}

constexpr Delay kNone{-1, false};

// Where the last column is kNone, Controller_HideObjCalled has no wait for that selector and hides
// the object inside CallHide, while HideObjAutoHelper still waits.
const HideCase kTable[] = {
    {Selector::Second_0_0_5, {0.05f, false}, {0.05f, false}},
    {Selector::Second_0_1, {0.1f, false}, kNone},
    {Selector::Second_0_1_5, {0.15f, false}, {0.15f, false}},
    {Selector::Second_0_2, {0.2f, false}, kNone},
    {Selector::Second_0_3, {0.3f, false}, {0.3f, false}},
    {Selector::Second_0_4, {0.4f, false}, kNone},
    {Selector::Second_0_5, {0.5f, false}, {0.5f, false}},
    {Selector::Second_1, {1, false}, {1, false}},
    {Selector::Sceond_1_5, {1.5f, false}, {1.5f, false}},
    {Selector::Second_2, {2, false}, {2, false}},
    {Selector::Second_2_5, {2.5f, false}, {2.5f, false}},
    {Selector::Second_3, {3, false}, {3, false}},
    {Selector::Second_5, {5, false}, {5, false}},
    {Selector::Second_10, {10, false}, kNone},
    {Selector::Second_0_0_5_r, {0.05f, true}, kNone},
    {Selector::Second_0_1_r, {0.1f, true}, kNone},
    {Selector::Second_0_5_r, {0.5f, true}, kNone},
    {Selector::Second_1_r, {1, true}, {1, true}},
    {Selector::Second_2_r, {2, true}, {2, true}},
    {Selector::Second_3_r, {3, true}, {3, true}},
};

constexpr float kFrame = 0.01f;
// Anything but 1 tells scaled delays from real ones: at 0.5 a scaled second lasts 2 real seconds,
// a real one stays 1.
constexpr float kTimeScale = 0.5f;

// Real seconds until the object hides under time scale 0.5, or -1 when it never does within
// `limit` seconds.
float RealSecondsUntilHidden(engine::Engine& eng, engine::GameObject* obj, float limit) {
  // Counts the unscaled step lengths, so the result is real time whatever the time scale is.
  float elapsed = 0;
  while (obj->activeSelf() && elapsed < limit) {
    eng.Step(kFrame);
    elapsed += kFrame;
  }
  return obj->activeSelf() ? -1 : elapsed;
}

// Converts a delay to the real seconds it should last: 10 scaled seconds become 20, while 3 real
// seconds stay 3. Not meant for kNone, which would give -2.
float Expected(Delay d) { return d.real ? d.seconds : d.seconds / kTimeScale; }

class AutoHideTableTest : public ::testing::TestWithParam<HideCase> {
 protected:
  void SetUp() override { engine::Time::SetTimeScale(kTimeScale); }
  engine::Engine eng;
};

TEST_P(AutoHideTableTest, HideObjAutoHelperHidesAfterItsDelay) {
  const auto& c = GetParam();
  auto* obj = engine::GameObject::Create("tip");
  // Hidden while the component is added, so the selector is set before the countdown reads it.
  obj->SetActive(false);
  obj->AddComponent<HideObjAutoHelper>()->selector = c.selector;
  obj->SetActive(true);  // shown: the countdown starts
  ASSERT_TRUE(obj->activeSelf());
  // The limit must exceed the longest expected wait, 20 real seconds for Second_10.
  const float hidden = RealSecondsUntilHidden(eng, obj, 25);
  // Allows 0.025 s for frame rounding, less than the 0.05 s between the closest different expected
  // times. An object that never hides returns -1 and fails here.
  EXPECT_NEAR(hidden, Expected(c.autoHelper), 2.5f * kFrame) << static_cast<int>(c.selector);
}

TEST_P(AutoHideTableTest, Controller_HideObjCalledHidesAfterItsDelay) {
  const auto& c = GetParam();
  auto* obj = engine::GameObject::Create("mark");
  auto* ctl = obj->AddComponent<Controller_HideObjCalled>();
  ctl->selector = c.selector;
  ctl->CallHide();
  // There is no delay to measure, so the case ends after checking that the call itself hid the
  // object.
  if (c.called.seconds < 0) {
    EXPECT_FALSE(obj->activeSelf()) << "hides within the call: " << static_cast<int>(c.selector);
    return;
  }
  ASSERT_TRUE(obj->activeSelf());
  const float hidden = RealSecondsUntilHidden(eng, obj, 25);
  EXPECT_NEAR(hidden, Expected(c.called), 2.5f * kFrame) << static_cast<int>(c.selector);
}

INSTANTIATE_TEST_SUITE_P(Selectors, AutoHideTableTest, ::testing::ValuesIn(kTable));

class AutoHideTest : public ::testing::Test {
 protected:
  // Declared before the engine: callbacks still queued run when the engine goes down.
  int runs = 0;
  std::vector<float> times;
  engine::Engine eng;
  void Run(float seconds) { eng.StepSeconds(seconds); }
};

TEST_F(AutoHideTest, HelperRestartsWhenShownAgainAndHidesWhenDisabled) {
  engine::Time::SetTargetFrameRate(100);
  auto* obj = engine::GameObject::Create("flash");
  auto* helper = obj->AddComponent<HideObjAutoHelper>();
  helper->selector = Selector::Second_1;
  obj->SetActive(false);
  obj->SetActive(true);
  Run(0.6f);
  obj->SetActive(false);
  obj->SetActive(true);  // a new countdown
  // 1.2 s since the first showing but only 0.6 s since the second, so a countdown that had carried
  // on would have hidden the object by now.
  Run(0.6f);
  EXPECT_TRUE(obj->activeSelf());
  Run(0.5f);
  EXPECT_FALSE(obj->activeSelf());

  obj->SetActive(true);
  helper->SetEnabled(false);  // disabling the component alone hides the object
  EXPECT_FALSE(obj->activeSelf());
}

TEST_F(AutoHideTest, PausedGameStopsScaledDelaysOnly) {
  engine::Time::SetTargetFrameRate(100);
  auto* scaled = engine::GameObject::Create("scaled");
  auto* real = engine::GameObject::Create("real");
  scaled->AddComponent<Controller_HideObjCalled>()->selector = Selector::Second_1;
  real->AddComponent<Controller_HideObjCalled>()->selector = Selector::Second_1_r;
  engine::Time::SetTimeScale(0);
  scaled->GetComponent<Controller_HideObjCalled>()->CallHide();
  real->GetComponent<Controller_HideObjCalled>()->CallHide();
  // StepSeconds counts real time, so it advances even at time scale 0. The real delay ends between
  // 0.95 and 1.05 s, while the scaled one makes no progress in over 4 s.
  Run(0.95f);
  EXPECT_TRUE(real->activeSelf());
  Run(0.1f);
  EXPECT_FALSE(real->activeSelf());
  Run(3);
  EXPECT_TRUE(scaled->activeSelf());
  engine::Time::SetTimeScale(1);
  Run(1.05f);
  EXPECT_FALSE(scaled->activeSelf());
}

TEST_F(AutoHideTest, CallHideOnAnInactiveObjectDoesNothing) {
  auto* obj = engine::GameObject::Create("banner");
  auto* ctl = obj->AddComponent<Controller_HideObjCalled>();
  ctl->selector = Selector::Second_0_5;
  obj->SetActive(false);
  ctl->CallHide();
  ctl->CallHide_();
  ctl->CallHide([&] { ++runs; }, false);  // only recorded
  // The callback is kept although no countdown starts, and showing the object later doesn't start
  // one either. It is still queued when the test ends, which is why the fixture declares runs
  // before the engine.
  EXPECT_EQ(ctl->call.size(), 1u);
  obj->SetActive(true);
  Run(2);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(runs, 0);
}

// CallHide waits by selector and CallHide_ by selector_. A second CallHide replaces the running
// countdown: at 1.4 s after the first call only 0.7 s of the new second have passed.
TEST_F(AutoHideTest, CallHideRestartsTheCountdown) {
  engine::Time::SetTargetFrameRate(100);
  auto* obj = engine::GameObject::Create("hp bar");
  auto* ctl = obj->AddComponent<Controller_HideObjCalled>();
  ctl->selector = Selector::Second_1;
  ctl->selector_ = Selector::Second_0_3;
  ctl->CallHide();
  Run(0.7f);
  ctl->CallHide();
  Run(0.7f);
  EXPECT_TRUE(obj->activeSelf());
  Run(0.4f);
  EXPECT_FALSE(obj->activeSelf());
  obj->SetActive(true);
  ctl->CallHide_();
  Run(0.25f);
  EXPECT_TRUE(obj->activeSelf());
  Run(0.1f);
  EXPECT_FALSE(obj->activeSelf());
}

// With false as the second argument, the waits follow each other: selector_ (0.5 s), callbacks,
// selector (1 s), then the hide, which runs the callbacks again and empties the list. The checks
// at 0.45, 0.55, 1.45 and 1.55 s bracket both moments.
TEST_F(AutoHideTest, TwoStageRunsCallbacksAfterTheFirstDelayAndAgainOnHide) {
  engine::Time::SetTargetFrameRate(100);
  auto* obj = engine::GameObject::Create("login tip");
  auto* ctl = obj->AddComponent<Controller_HideObjCalled>();
  ctl->selector_ = Selector::Second_0_5;
  ctl->selector = Selector::Second_1;
  ctl->CallHide([&] { times.push_back(static_cast<float>(engine::Time::time())); }, false);
  Run(0.45f);
  EXPECT_TRUE(times.empty());
  Run(0.1f);
  ASSERT_EQ(times.size(), 1u);
  Run(0.9f);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(times.size(), 1u);
  Run(0.1f);
  EXPECT_FALSE(obj->activeSelf());
  ASSERT_EQ(times.size(), 2u);  // once more when the object hides
  EXPECT_NEAR(times[1] - times[0], 1.0f, 0.02f);
  EXPECT_TRUE(ctl->call.empty());
}

// With true, both waits still apply, but the callbacks are skipped after the first. At 1.4 s
// nothing has run; by 1.6 s the object is hidden and they have run once.
TEST_F(AutoHideTest, FromAdvertRunsCallbacksOnlyOnHide) {
  engine::Time::SetTargetFrameRate(100);
  auto* obj = engine::GameObject::Create("advert tip");
  auto* ctl = obj->AddComponent<Controller_HideObjCalled>();
  ctl->selector_ = Selector::Second_0_5;
  ctl->selector = Selector::Second_1;
  ctl->CallHide([&] { ++runs; }, true);
  Run(1.4f);
  EXPECT_EQ(runs, 0);
  Run(0.2f);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(runs, 1);
}

TEST_F(AutoHideTest, HidingDuringTheFirstWaitRunsCallbacksOnceAndEndsTheRoutine) {
  engine::Time::SetTargetFrameRate(100);
  auto* obj = engine::GameObject::Create("pop-up");
  auto* ctl = obj->AddComponent<Controller_HideObjCalled>();
  ctl->selector_ = Selector::Second_0_5;
  ctl->selector = Selector::Second_1;
  ctl->CallHide([&] { ++runs; }, false);
  Run(0.2f);
  obj->SetActive(false);
  // Deactivating the object runs the waiting callbacks inside SetActive, with no frame in between.
  EXPECT_EQ(runs, 1);
  obj->SetActive(true);
  Run(2);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(obj->activeSelf());  // the old routine is gone
}

TEST_F(AutoHideTest, CallbacksMayHideOrRequeueDuringTheirRun) {
  engine::Time::SetTargetFrameRate(100);
  auto* obj = engine::GameObject::Create("graze score");
  auto* ctl = obj->AddComponent<Controller_HideObjCalled>();
  ctl->selector_ = Selector::Second_0_1_5;
  ctl->selector = Selector::Second_0_5;
  // Like a pop-up that puts itself back into a cache: it hides its own object.
  ctl->CallHide([&] {
    ++runs;
    obj->SetActive(false);
  }, false);
  // Ends well before the 0.65 s at which the routine itself would hide the object, so the callback
  // must have done it.
  Run(0.3f);
  EXPECT_FALSE(obj->activeSelf());
  // The nested run comes from SetActive inside the first one; a count of 2 shows that it doesn't
  // set off a third.
  EXPECT_EQ(runs, 2);  // after the first delay, and from the disable step
  EXPECT_TRUE(ctl->call.empty());
}

}  // namespace
