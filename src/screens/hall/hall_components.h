// Registers the template component types of the main hall and its small forms (the binary and
// the content check call it through RegisterGameComponents).
#pragma once

void RegisterHallComponents();
