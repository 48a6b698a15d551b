#include "framework/assets/engine_scope.h"

#include "engine/core/engine.h"

namespace {

// Lives as long as its engine.
struct EngineMark {
  std::shared_ptr<char> token = std::make_shared<char>(0);
};

}  // namespace

bool EngineScope::Renew() {
  engine::Engine* eng = engine::Engine::TryCurrent();
  if (!eng) {
    mark_.reset();
    return true;
  }
  const std::shared_ptr<char>& token = eng->Service<EngineMark>().token;
  if (mark_.lock() == token) return false;
  mark_ = token;
  return true;
}
