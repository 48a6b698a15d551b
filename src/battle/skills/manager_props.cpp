#include "battle/skills/manager_props.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"

void ManagerProps::ClearRandomRecord() { idStatic.clear(); }

int ManagerProps::RandomUniqueWeaponId(float total) {
  forCount = 0;
  int id = 0;
  while (true) {
    id = RuntimeUtilities::Random::Probability(idTorate, randomIds, total);
    if (id != 0 && std::find(idStatic.begin(), idStatic.end(), id) == idStatic.end()) {
      idStatic.push_back(id);
      return id;
    }
    if (forCount > 100) break;
    ++forCount;
  }
  engine::LogError("循环问题 ", id, " ", total);
  idStatic.push_back(id);
  return id;
}
