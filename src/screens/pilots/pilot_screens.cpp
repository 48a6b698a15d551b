/*
 * Holds one empty function, called for its link-time effect only.
 */
#include "screens/pilots/pilot_screens.h"

#include "screens/pilots/driver_room.h"
#include "screens/pilots/skill_state.h"

void RegisterPilotScreens() {}
