// The camera shake registry.
#pragma once

#include <cstdint>
#include <map>

#include "data/config/registry_base.h"
#include "framework/shake/shake_camera_config.h"

class ManagerConfigs : public Singleton<ManagerConfigs> {
 public:
  std::map<std::int32_t, const ShakeCameraConfig*> Shakes;

  // Registers a shake by its id; the first one registered under an id stays.
  void AddShake(const ShakeCameraConfig* shake);
  const ShakeCameraConfig* GetShake(std::int32_t id) const;

 private:
  friend class Singleton<ManagerConfigs>;
  ManagerConfigs() = default;
};
