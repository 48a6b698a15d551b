#include "screens/screens_registry.h"

#include "screens/battle/game_scene.h"
#include "screens/collection/award_forms_registry.h"

void RegisterScreens() {
  RegisterBattleScreens();
  RegisterAwardForms();
}
