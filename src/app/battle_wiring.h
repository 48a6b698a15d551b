// Connects the battle controller's hooks to the layers above it (the shared rules and the
// content switch the rules read) and to the skills (the active skill's cast and charge time).
#pragma once

// Fills the rule and skill hooks of the battle flow and the rules' view of the battle controller.
void WireBattleRules();
