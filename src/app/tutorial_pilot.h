// The autopilot's part in the tutorial: once a line of the talk window is complete it taps the
// bubble, it dismisses the tutorial picture, confirms the name the window offers and closes the
// banner of a system the tour unlocked; at the tour's end it taps the marked skill-tree button
// (its unlock animation first) and buys the first node of the tree the tutorial shows.
#pragma once

namespace TutorialPilot {

// One look at the talk window (each frame); true when it tapped something.
bool Step();

}  // namespace TutorialPilot
