#include "battle/world/contexts.h"

Contexts& Contexts::sharedInstance() {
  // Never destroyed: systems and managers hold its entities until the process ends.
  static Contexts* instance = new Contexts();
  return *instance;
}

Contexts::Contexts() { InitializeEntityIndices(); }

void Contexts::Reset() {
  for (engine::ecs::ContextBase* context : allContexts()) context->Reset();
}
