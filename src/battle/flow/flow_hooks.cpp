/*
 * Keeps one lazily built hook set that Reset empties in place.
 */
#include "battle/flow/flow_hooks.h"

FlowHooks& FlowHooks::Get() {
  static FlowHooks hooks;
  return hooks;
}

void FlowHooks::Reset() { Get() = FlowHooks{}; }
