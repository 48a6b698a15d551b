/*
 * Runs five registrars in turn, the engine's first; it has to run before templates that use their
 * components are instantiated.
 */
#include "app/game_components.h"

#include "battle/world/scene_views.h"
#include "engine/gfx/gfx_components.h"
#include "framework/account/account_components.h"
#include "screens/collection/award_forms_registry.h"
#include "screens/collection/illustrated.h"

void RegisterGameComponents() {
  engine::RegisterGfxComponents();
  RegisterAccountComponents();
  RegisterSceneViews();
  RegisterAwardForms();
  RegisterCodexForms();
}
