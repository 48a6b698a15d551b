// One registration of every screen's components (forms, panels, lists), for the binary and for
// tests that load the game's templates.
#pragma once

void RegisterScreens();
