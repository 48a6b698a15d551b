/*
 * Sorts added systems by dynamic_cast into one list per step, so running a step is a plain loop.
 * systems_ shares ownership, which keeps the raw pointers in those lists valid.
 */
#include "engine/ecs/systems.h"

namespace engine::ecs {

Systems& Systems::Add(std::shared_ptr<ISystem> system) {
  if (!system) return *this;
  if (auto* s = dynamic_cast<IInitializeSystem*>(system.get())) initialize_systems_.push_back(s);
  if (auto* s = dynamic_cast<IExecuteSystem*>(system.get())) execute_systems_.push_back(s);
  if (auto* s = dynamic_cast<ICleanupSystem*>(system.get())) cleanup_systems_.push_back(s);
  systems_.push_back(std::move(system));
  return *this;
}

void Systems::Initialize() {
  // Indexing against a fresh size() allows a system to add another while it runs; the newcomer
  // still gets this step.
  for (size_t i = 0; i < initialize_systems_.size(); ++i) initialize_systems_[i]->Initialize();
}

void Systems::Execute() {
  for (size_t i = 0; i < execute_systems_.size(); ++i) execute_systems_[i]->Execute();
}

void Systems::Cleanup() {
  for (size_t i = 0; i < cleanup_systems_.size(); ++i) cleanup_systems_[i]->Cleanup();
}

}  // namespace engine::ecs
