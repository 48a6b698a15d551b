// The system composite in which the battle pipeline is assembled.
#pragma once

#include <memory>
#include <string>

#include "engine/ecs/systems.h"

class Feature : public engine::ecs::Systems {
 public:
  Feature() = default;
  // The name has no effect.
  explicit Feature(const std::string& name) { (void)name; }

  // Appends `system` to each step it implements and returns this feature.
  Feature& Add(std::shared_ptr<engine::ecs::ISystem> system) override {
    Systems::Add(std::move(system));
    return *this;
  }
};
