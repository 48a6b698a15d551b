/*
 * Advances a damped spring by one time step, returning the new position and updating the caller's
 * velocity for the next call.
 */
#include "battle/flow/smooth_damp.h"

#include <algorithm>

engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                           float smoothTime, float deltaTime) {
  // The floor avoids dividing by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e to the power -x.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const engine::Vector3 change = current - target;
  const engine::Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * exp;
  engine::Vector3 output = target + (change + temp) * exp;
  // Past the target: stop on it.
  const engine::Vector3 toTarget = target - current;
  const engine::Vector3 past = output - target;
  // A positive dot product means the step overshot the target.
  if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
    output = target;
    velocity = {0, 0, 0};
  }
  return output;
}
