// Registers the template components of the result screens (GameSettle, Win, Game_Settle2).
#pragma once

void RegisterResultScreens();
