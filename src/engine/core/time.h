// The frame clock: scaled and real time, the fixed step and the target frame rate.
#pragma once

namespace engine {

class Time {
 public:
  // Scaled seconds of the current frame (the fixed step inside FixedUpdate).
  static float deltaTime();
  // Real seconds of the current frame, unaffected by the time scale.
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  // Scaled seconds since start.
  static double time();
  // Scaled seconds at the current fixed step.
  static double fixedTime();
  static double realtimeSinceStartup();
  static long long frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // The longest real frame time taken into account (a long stall does not run hundreds of
  // fixed steps).
  static float maximumDeltaTime();
  static bool inFixedTimeStep();
};

}  // namespace engine
