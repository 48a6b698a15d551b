// The driver room and the skill trees as template components of the binary.
#pragma once

// Links the pilot screens in: their forms, panels and lists register under their type names.
void RegisterPilotScreens();
