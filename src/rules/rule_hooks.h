// Connects the lower layers' hooks to the rules and the UI messages. Called once at start-up.
#pragma once

// Score notices of the run state become the HUD's score and graze messages.
void InstallRuleHooks();
