// The config record of one camera shake.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/math.h"
#include "framework/core/config_record.h"

// Carries the tuning values of one shake; a record left at its initializers asks for two shakes at
// speed 100 with decay 0.2.
struct ShakeCameraConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "ShakeCameraConfig";
  std::int32_t id = 0;
  std::int32_t numberOfShakes = 2;
  engine::Vector3 shakeAmount;
  engine::Vector3 rotationAmount;
  std::int32_t speed = 100;
  float decay = 0.2f;
  bool multiplyByTimeScale = true;
};
