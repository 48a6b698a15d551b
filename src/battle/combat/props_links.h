// Connects the weapon economy and the flight code both ways: the flights' weapon-collection
// hooks to ManagerProps, and the economy's equip and attribute-rank hooks to ManagerFlights;
// the prop drop table, once stored, is sorted by ManagerProps.init.
#pragma once

void InstallPropsLinks();
