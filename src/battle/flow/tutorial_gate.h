// The tutorial and unlock gates as the battle flow reads them. A run started from the command
// line passes them for itself without recording anything in the save record.
#pragma once

namespace TutorialGate {

// The save record's GuideEnd; true while the gates are passed, or while no record is loaded.
bool GuideEnd();
// The save record's FirstGuideEnd, under the same rule.
bool FirstGuideEnd();
// ManagerPlayGuide.FirstLoadControl (false while the tutorial keeps control), or true while the
// gates are passed.
bool FirstLoadControl();

// Passes every gate for this process (the command line's --run).
void SetPassed(bool passed);
bool Passed();

}  // namespace TutorialGate
