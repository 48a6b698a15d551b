/*
 * Plays a small controller, parsed from JSON, on a real engine and checks what the animator does
 * to the objects around it. The fixture builds a panel with two children; clip events call methods
 * on the panel, which logs them, and curves change the children. Tests start a state with Play or
 * through parameters, step the engine by frames or seconds, then read the log, the state name or
 * the children. The last tests need no engine: they feed faulty controllers to the parser and
 * expect a null result with a reason.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/graphic.h"

using namespace engine;

namespace {

class Panel : public Component {
 public:
  std::vector<std::string> log;
  Animator* anim = nullptr;
  void AnimEvent() { log.push_back("AnimEvent"); }
  void OpenAnim() { log.push_back("OpenAnim"); }
  void Count(int n) { log.push_back("Count" + std::to_string(n)); }
  // Chains to the next state from inside an event, as screens do.
  void Next() {
    // Logged before Play, so the entry is there whatever the change of state does to the running
    // clip.
    log.push_back("Next");
    anim->Play("Idle", 0, 0);
  }
};

// Event and key times are in seconds within the clip. Show has events at its very start, middle
// and very end to test both borders, and Chain has one event after the one that leaves the state.
const char* kController = R"({
  "name": "Panel",
  "default": "Idle",
  "parameters": [{"name": "Open", "type": "trigger"}, {"name": "GamePause", "type": "bool"},
                 {"name": "Speed", "type": "float", "default": 0.5}],
  "states": [
    {"name": "Idle", "length": 0},
    {"name": "Show", "clip": {"length": 0.5,
      "curves": [{"path": "Icon", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
                 {"path": "Icon", "property": "position.x", "keys": [[0, -100], [0.5, 0]]},
                 {"path": "Tip", "property": "active", "keys": [[0, 0], [0.25, 1]]}],
      "events": [{"time": 0, "function": "OpenAnim"}, {"time": 0.25, "function": "Count", "int": 7},
                 {"time": 0.5, "function": "AnimEvent"}]}},
    {"name": "Chain", "clip": {"length": 0.2, "events": [{"time": 0.1, "function": "Next"},
                                                          {"time": 0.15, "function": "AnimEvent"}]}},
    {"name": "Loop", "clip": {"length": 0.1, "loop": true, "events": [{"time": 0.05, "function": "AnimEvent"}]}},
    {"name": "Paused", "length": 1}
  ],
  "transitions": [
    {"from": "Any", "to": "Show", "conditions": [{"param": "Open", "mode": "trigger"}]},
    {"from": "Idle", "to": "Paused", "conditions": [{"param": "GamePause", "mode": "if"}]},
    {"from": "Paused", "to": "Idle", "exitTime": 1}
  ]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  // Built before SetUp runs, so the objects created there have an engine to live in. The pointers
  // below do not own what they point to.
  Engine eng;
  GameObject* obj = nullptr;
  Panel* panel = nullptr;
  Animator* anim = nullptr;
  Image* icon = nullptr;
  GameObject* tip = nullptr;

  void SetUp() override {
    AnimationEvents::Register<Panel>("AnimEvent", &Panel::AnimEvent);
    AnimationEvents::Register<Panel>("OpenAnim", &Panel::OpenAnim);
    AnimationEvents::Register<Panel>("Count", &Panel::Count);
    AnimationEvents::Register<Panel>("Next", &Panel::Next);
    obj = GameObject::Create("Panel");
    icon = GameObject::Create("Icon", obj)->AddComponent<Image>();
    tip = GameObject::Create("Tip", obj);
    panel = obj->AddComponent<Panel>();
    anim = obj->AddComponent<Animator>();
    // Must be set before Chain plays, since Next calls Play through this pointer.
    panel->anim = anim;
    std::string err;
    auto ctl = AnimatorController::FromJson(nlohmann::json::parse(kController), &err);
    ASSERT_TRUE(ctl) << err;
    anim->SetController(ctl);
  }
  // Compares whole entries, so the argument is part of the name: the event with 7 is found as
  // "Count7", not as "Count".
  int CountOf(const std::string& name) const {
    return static_cast<int>(std::count(panel->log.begin(), panel->log.end(), name));
  }
};

}  // namespace

TEST_F(AnimatorTest, EventsFireOncePerPlayAndAgainOnlyWhenPlayedFromTheStart) {
  anim->Play("Show", 0, 0);
  eng.StepFrames(60);  // one second: well past the clip's end
  EXPECT_EQ(panel->log, (std::vector<std::string>{"OpenAnim", "Count7", "AnimEvent"}));
  anim->Play("Show");  // already the state: goes on, nothing fires again
  eng.StepFrames(30);
  EXPECT_EQ(panel->log.size(), 3u);
  anim->Play("Show", 0, 0);
  eng.StepFrames(40);
  EXPECT_EQ(CountOf("AnimEvent"), 2);
  EXPECT_EQ(CountOf("OpenAnim"), 2);
}

TEST_F(AnimatorTest, OneLongFrameStillFiresEveryEventOnce) {
  anim->Play("Show", 0, 0);
  // The next step ends at 0.6 s and so passes the last event, at 0.5.
  eng.Step(0.3f);  // passes 0 and 0.25 in one frame
  EXPECT_EQ(panel->log, (std::vector<std::string>{"OpenAnim", "Count7"}));
  eng.Step(0.3f);
  EXPECT_EQ(CountOf("AnimEvent"), 1);
}

TEST_F(AnimatorTest, PlayingFromTheMiddleSkipsEarlierEvents) {
  // The third argument is a fraction of the clip, not seconds: 0.6 of 0.5 s starts at 0.3 s, after
  // the event at 0.25 and before the one at 0.5.
  anim->Play("Show", 0, 0.6f);
  eng.StepFrames(30);
  EXPECT_EQ(panel->log, std::vector<std::string>{"AnimEvent"});
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateStopsTheRestOfItsClip) {
  anim->Play("Chain", 0, 0);
  // Half a second is well past 0.15 s, so the second event would have shown up in the log had the
  // clip gone on.
  eng.StepFrames(30);
  EXPECT_EQ(panel->log, std::vector<std::string>{"Next"});
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, LoopingClipsFireOncePerCycle) {
  // With a cycle of 0.1 s the event falls due at 0.05, 0.15, 0.25 s and so on. Two steps of 0.12 s
  // end at 0.24 s, after two of them; the six frames then end near 0.34 s and add the one at 0.25.
  anim->Play("Loop", 0, 0);
  eng.Step(0.12f);  // passes 0.05 once
  eng.Step(0.12f);  // wraps at 0.2: passes 0.15 and 0.05 of the next cycle... once each
  EXPECT_EQ(CountOf("AnimEvent"), 2);
  eng.StepFrames(6);  // 0.1 s: one more cycle
  EXPECT_EQ(CountOf("AnimEvent"), 3);
}

TEST_F(AnimatorTest, CurvesKeyAlphaPositionAndActiveFlags) {
  anim->Play("Show", 0, 0);
  eng.Step(0.1f);
  // Tip was created active, so the curve's first key has switched it off; its key of 1 comes at
  // 0.25 s. Alpha is 0.1 / 0.5 = 0.2 on its way from 0 to 1.
  EXPECT_FALSE(tip->activeSelf());
  EXPECT_NEAR(icon->color().a, 0.2f, 1e-4);
  eng.Step(0.15f);
  EXPECT_TRUE(tip->activeSelf());
  // Far past the end of a clip that does not loop, the curves hold their last keys.
  eng.Step(1);
  EXPECT_FLOAT_EQ(icon->color().a, 1);
  EXPECT_FLOAT_EQ(icon->transform()->localPosition().x, 0);
}

TEST_F(AnimatorTest, TriggersBoolsAndExitTimesDriveTransitions) {
  eng.StepFrames(1);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.5f);
  anim->SetBool("GamePause", true);
  eng.StepFrames(1);
  EXPECT_EQ(anim->currentStateName(), "Paused");
  // Cleared before the state ends, or the bool would send Idle to Paused again right after the
  // return.
  anim->SetBool("GamePause", false);
  eng.StepFrames(70);  // the state lasts 1 s, then returns
  EXPECT_EQ(anim->currentStateName(), "Idle");
  anim->SetTrigger("Open");
  eng.StepFrames(1);
  EXPECT_EQ(anim->currentStateName(), "Show");
  eng.StepFrames(40);
  EXPECT_EQ(anim->currentStateName(), "Show");  // the trigger was used up
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Show"));
  // The 40 frames are about 0.67 s of a 0.5 s clip, so the state has played through once since the
  // trigger started it.
  EXPECT_GE(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, DisabledAnimatorsStandStillAndReactivationRestartsTheDefaultState) {
  anim->Play("Show", 0, 0);
  // Show has an event at time 0, yet the log stays empty below: Play itself fires nothing, events
  // wait for a step.
  anim->SetEnabled(false);
  eng.StepFrames(60);
  EXPECT_TRUE(panel->log.empty());
  anim->SetEnabled(true);
  // Read without a step in between, so enabling alone has already put the animator back in the
  // default state.
  EXPECT_EQ(anim->currentStateName(), "Idle");
  anim->Play("Show", 0, 0);
  eng.StepFrames(60);
  EXPECT_EQ(CountOf("AnimEvent"), 1);
}

TEST_F(AnimatorTest, UnknownStatesAndReceiverlessEventsAreLogged) {
  LogCapture logs;
  anim->Play("Nope");
  EXPECT_TRUE(logs.Contains("Nope"));
  // Has an animator but no Panel, so the functions named by the clip's events find nothing to
  // call.
  GameObject* other = GameObject::Create("Bare");
  auto* a2 = other->AddComponent<Animator>();
  a2->SetController(anim->runtimeAnimatorController());
  a2->Play("Show", 0, 0);
  eng.StepFrames(40);
  EXPECT_TRUE(logs.Contains("has no receiver"));
}

TEST(AnimatorJson, MalformedControllersAreRejectedWithAReason) {
  struct Case {
    const char* json;
    const char* why;
  } cases[] = {
      {R"({"states": 3})", "without states"},
      {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "spin", "keys": []}]}}]})", "unknown curve property"},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "B"}]})", "unknown state"},
      {R"({"states": [{"name": "A", "clip": {"events": [{"time": -1, "function": "F"}]}}]})", "bad event time"},
  };
  // The texts are well-formed JSON, so parse succeeds and the rejection comes from FromJson. Only
  // a part of the message is compared, which leaves its wording free to change around it.
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), &err)) << c.json;
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
  }
}

// A value of the wrong type in a controller or clip is a fault of the file, not an exception.
TEST(AnimatorControllerJson, ValuesOfTheWrongTypeAreFaults) {
  const char* texts[] = {
      R"({"states": [{"name": "A", "speed": "fast"}]})",
      R"({"name": 5, "states": [{"name": "A"}]})",
      R"({"states": [{"name": "A"}], "parameters": [{"name": 7}]})",
      R"({"states": [{"name": "A"}], "transitions": [{"to": 1}]})",
      R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "exitTime": "soon"}]})",
      R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"mode": 3}]}]})",
      R"({"states": [{"name": "A", "clip": {"events": [{"function": "f", "time": "x"}]}}]})",
  };
  for (const char* text : texts) {
    // Fresh for each text, so a message left by an earlier case cannot satisfy the check below.
    std::string error;
    EXPECT_EQ(engine::AnimatorController::FromJson(nlohmann::json::parse(text), &error), nullptr) << text;
    EXPECT_NE(error, "") << text;
  }
}
