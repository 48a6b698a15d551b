// Registers every template component type of the game: the engine's widgets, the account
// layer's forms and the battle's scene views. The binary and the content check both call it,
// so a template the check passes is one the game can build.
#pragma once

void RegisterGameComponents();
