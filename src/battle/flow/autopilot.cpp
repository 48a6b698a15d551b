#include "battle/flow/autopilot.h"

#include <cmath>
#include <numbers>

#include "battle/world/controller_control.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "engine/core/time.h"
#include "engine/gfx/input.h"
#include "engine/gfx/screen.h"

namespace {
constexpr int kFinger = 0;
// Frames a pause waits for the screen's mask before the autopilot leaves it directly.
constexpr int kMaskWaitFrames = 180;
}  // namespace

void Autopilot::SetSeed(std::int32_t seed) {
  rng_.Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
  fx_ = Draw(0.17f, 0.29f);
  fy_ = Draw(0.11f, 0.23f);
  // The sweep starts at its lowest point in the middle: the flight rises from where it waits.
  px_ = 0;
  py_ = -std::numbers::pi_v<float> / 2;
  next_lift_ = Draw(4, 9);
}

float Autopilot::Draw(float lo, float hi) { return lo + (hi - lo) * rng_.NextFloatInclusive(); }

// A slow Lissajous sweep around the lower middle of the screen; the flight follows the finger's
// travel, so the sweep carries it over the whole field and the clamp holds it inside.
engine::Vector2 Autopilot::PatternPoint() const {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float tau = 2 * std::numbers::pi_v<float>;
  return {w * (0.5f + 0.3f * std::sin(tau * fx_ * t_ + px_)),
          h * (0.35f + 0.2f * std::sin(tau * fy_ * t_ + py_))};
}

void Autopilot::Update() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  engine::InputState& input = engine::Input::state();
  const bool inRun = data->state <= GameStateType::GameSettle;
  if (!inRun) {
    if (down_) input.PointerUp(kFinger, PatternPoint());
    down_ = false;
    return;
  }
  // Behind the pause mask only the mask resumes: tap it once it shows.
  if (data->state == GameStateType::GamePause && GameEntityHelper::Instance().CurrentPointInput()->paused) {
    if (!tapMask || (!tapMask() && ++paused_frames_ > kMaskWaitFrames)) Controller_Control::Instance().ExitGamePause();
  } else {
    paused_frames_ = 0;
  }

  if (lift_frames_ > 0) {
    if (--lift_frames_ == 0) {
      input.PointerDown(kFinger, PatternPoint());
      down_ = true;
    }
    return;
  }
  if (!down_) {
    input.PointerDown(kFinger, PatternPoint());
    down_ = true;
    return;
  }
  t_ += engine::Time::unscaledDeltaTime();
  if (t_ >= next_lift_) {
    input.PointerUp(kFinger, PatternPoint());
    down_ = false;
    ++lifts_;
    lift_frames_ = static_cast<int>(Draw(6, 14));
    next_lift_ = t_ + Draw(4, 9);
    return;
  }
  input.PointerMove(kFinger, PatternPoint());
}
