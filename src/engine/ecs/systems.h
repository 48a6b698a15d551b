// Systems and system composites run as initialize, execute and clean-up steps.
#pragma once

#include <memory>
#include <vector>

namespace engine::ecs {

class ISystem {
 public:
  virtual ~ISystem() = default;
};

class IInitializeSystem : public virtual ISystem {
 public:
  virtual void Initialize() = 0;
};

class IExecuteSystem : public virtual ISystem {
 public:
  virtual void Execute() = 0;
};

class ICleanupSystem : public virtual ISystem {
 public:
  virtual void Cleanup() = 0;
};

// Runs each step of its systems in the order they were added. A system added twice runs twice;
// a composite added to another takes part in all three steps of its parent.
class Systems : public IInitializeSystem, public IExecuteSystem, public ICleanupSystem {
 public:
  Systems() = default;
  ~Systems() override = default;

  virtual Systems& Add(std::shared_ptr<ISystem> system);
  void Initialize() override;
  void Execute() override;
  void Cleanup() override;

 private:
  std::vector<std::shared_ptr<ISystem>> systems_;
  std::vector<IInitializeSystem*> initialize_systems_;
  std::vector<IExecuteSystem*> execute_systems_;
  std::vector<ICleanupSystem*> cleanup_systems_;
};

}  // namespace engine::ecs
