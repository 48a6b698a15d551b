// The endless entry, crystal store, ranking list and attribute panel: including this header
// registers their template components.
#pragma once

#include "screens/hall/info_details.h"
#include "screens/hall/init_crystal.h"
#include "screens/hall/main_hall_limit_enter.h"
#include "screens/hall/rank_list.h"
