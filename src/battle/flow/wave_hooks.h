// Fills the hooks through which the battle controller and the flights reach the map director
// and the scene views.
#pragma once

void InstallWaveHooks();
