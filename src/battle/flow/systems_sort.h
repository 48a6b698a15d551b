// The battle's ordered system pipeline. Its 21 members run in this order in each phase:
// input and movement, enemy paths, bullet motion, skills, props, hits, spawning, the battle
// events, then the clean-up of hit flags, deleted entities and the run referee.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/world/contexts.h"
#include "battle/world/feature.h"

class SystemsSort : public Feature {
 public:
  explicit SystemsSort(Contexts& contexts);

  // The members' names in pipeline order.
  const std::vector<std::string>& memberNames() const { return names_; }

 private:
  void Member(std::string name, std::shared_ptr<engine::ecs::ISystem> system);
  std::vector<std::string> names_;
};
