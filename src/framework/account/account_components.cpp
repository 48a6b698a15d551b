/*
 * Enters two component types in the global registry under fixed names, inside a static initialiser
 * that runs on the first call only.
 */
#include "framework/account/account_components.h"

#include "engine/core/templates.h"
#include "framework/account/forbidden.h"
#include "framework/account/login_manager.h"

bool RegisterAccountComponents() {
  static const bool done = [] {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<LoginManager>("LoginManager");
    r.Register<Forbidden>("Forbidden");
    return true;
  }();
  return done;
}
