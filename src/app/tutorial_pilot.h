// The autopilot's part in the tutorial: once a line of the talk window is complete it taps the
// bubble, it dismisses the tutorial picture and confirms the name the window offers.
#pragma once

namespace TutorialPilot {

// One look at the talk window (each frame); true when it tapped something.
bool Step();

}  // namespace TutorialPilot
