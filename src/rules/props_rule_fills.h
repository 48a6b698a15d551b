// Fills the weapon economy's rule hooks: the in-battle weapon price and the weapon rating.
#pragma once

void InstallPropsRuleHooks();
