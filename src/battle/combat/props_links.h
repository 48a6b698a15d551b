// Connects the weapon economy and the flight code both ways: the flights' weapon-collection
// hooks to ManagerProps, and the economy's equip and attribute-rank hooks to ManagerFlights.
#pragma once

void InstallPropsLinks();
