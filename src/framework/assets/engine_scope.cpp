/*
 * Detects an engine change by comparing serials; with no engine, every call reports one.
 */
#include "framework/assets/engine_scope.h"

#include "engine/core/engine.h"

bool EngineScope::Renew() {
  engine::Engine* eng = engine::Engine::TryCurrent();
  const std::uint64_t serial = eng ? eng->serial() : 0;
  if (serial != 0 && serial == engine_) return false;
  engine_ = serial;
  return true;
}
