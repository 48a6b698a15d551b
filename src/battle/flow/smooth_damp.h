// Critically damped smoothing towards a target (the platform's "smooth damp"): the velocity is
// kept by the caller and becomes exactly zero when the target is reached.
#pragma once

#include "engine/core/math.h"

engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                           float smoothTime, float deltaTime);
