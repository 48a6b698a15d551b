// Whether this process passes the tutorial and unlock gates for itself (a run started from the
// command line), without recording anything in the save record. Every layer of the battle reads
// the save's tutorial flags through GuideEnd, so such a run counts as one after the tutorial.
#pragma once

namespace RunGates {

void SetPassed(bool passed);
bool Passed();
// The save record's GuideEnd, or true while the gates are passed.
bool GuideEnd();

}  // namespace RunGates
