// Connects the battle controller's hooks to the layers above it: the shared rules and the
// content switch the rules read.
#pragma once

// Fills the rule hooks of the battle flow and the rules' view of the battle controller.
void WireBattleRules();
