/*
 * Puts three result screen classes into the global component registry, each under a string equal
 * to its class name.
 */
#include "screens/hall/result_screens.h"

#include "screens/hall/game_settle.h"
#include "screens/hall/game_settle2.h"
#include "screens/hall/win.h"

void RegisterResultScreens() {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<GameSettle>("GameSettle");
  registry.Register<Win>("Win");
  registry.Register<Game_Settle2>("Game_Settle2");
}
