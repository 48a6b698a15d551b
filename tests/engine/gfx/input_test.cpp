/*
 * Queues pointer, key and text events on the world's InputState and reads them back through the
 * static Input queries. The tests look at queued events only after StepFrames, so they alternate
 * queueing, one step and checks. Each test builds its Engine before it fetches the input state
 * from GfxWorld.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/gfx/input.h"
#include "engine/gfx/world.h"

using namespace engine;

namespace {

std::vector<TouchPhase> Phases() {
  std::vector<TouchPhase> out;
  for (auto& t : Input::touches()) out.push_back(t.phase);
  return out;
}

using P = TouchPhase;

}  // namespace

TEST(Input, TouchGoesThroughItsPhasesOneFrameEach) {
  Engine eng;
  InputState& in = GfxWorld::Get().input;
  in.PointerDown(0, {10, 10});
  eng.StepFrames(1);
  EXPECT_EQ(Phases(), std::vector<P>{P::Began});
  eng.StepFrames(1);
  EXPECT_EQ(Phases(), std::vector<P>{P::Stationary});
  // Two moves queued before one step give a single Moved phase. The delta runs from the last
  // frame's position to the final one: (20, 14) - (10, 10) = (10, 4).
  in.PointerMove(0, {15, 12});
  in.PointerMove(0, {20, 14});
  eng.StepFrames(1);
  ASSERT_EQ(Phases(), std::vector<P>{P::Moved});
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 4}));
  EXPECT_TRUE(Input::GetMouseButton(0));
  in.PointerUp(0, {20, 14});
  eng.StepFrames(1);
  EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  eng.StepFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0);  // out of range: a default touch
}

TEST(Input, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
  Engine eng;
  InputState& in = GfxWorld::Get().input;
  in.PointerDown(0, {1, 1});
  in.PointerUp(0, {1, 1});
  in.PointerDown(0, {5, 5});  // a second tap, queued behind the first
  // Three events wait for the same finger, and each step takes one phase change, so no tap is lost
  // when it is shorter than a frame.
  eng.StepFrames(1);
  EXPECT_EQ(Phases(), std::vector<P>{P::Began});
  eng.StepFrames(1);
  EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
  eng.StepFrames(1);
  ASSERT_EQ(Phases(), std::vector<P>{P::Began});
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{5, 5}));
}

TEST(Input, SecondFingerAndCancelOnFocusLoss) {
  Engine eng;
  InputState& in = GfxWorld::Get().input;
  in.PointerDown(0, {1, 1});
  eng.StepFrames(1);
  in.PointerDown(1, {2, 2});  // the right mouse button held
  eng.StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, P::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, P::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // Both pointers are still down here, so both must report Canceled, not Ended, on the next frame.
  in.CancelAll();
  eng.StepFrames(1);
  EXPECT_EQ(Phases(), (std::vector<P>{P::Canceled, P::Canceled}));
  EXPECT_FALSE(in.PointerHeld(0));
}

TEST(Input, TypedTextAndKeysLastOneFrame) {
  Engine eng;
  InputState& in = GfxWorld::Get().input;
  // Text queued before one step is joined in call order, and the following step empties it.
  in.TextInput("a");
  in.TextInput("名");
  in.KeyDown(KeyCode::Return);
  eng.StepFrames(1);
  EXPECT_EQ(Input::inputString(), "a名");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  eng.StepFrames(1);
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
}
