// The weapon economy of a run. Holds the shared weighted-pick table and the batch record of
// unique draws that shop, loot and skill choices draw from.
#pragma once

#include <unordered_map>
#include <vector>

#include "framework/core/singleton.h"

class ManagerProps : public Singleton<ManagerProps> {
 public:
  // The shared weighted-pick table (id -> weight) and its ids in pick order.
  std::unordered_map<int, float>& _idTorate() { return idTorate; }
  std::vector<int>& _randomIds() { return randomIds; }

  // Begins a batch of unique draws.
  void ClearRandomRecord();
  // A weighted pick not yet drawn in this batch, redrawn at most 101 times; after the last
  // failed draw the error is logged and that draw (0 or a repeat) is returned.
  int RandomUniqueWeaponId(float total);

 private:
  friend class Singleton<ManagerProps>;
  ManagerProps() = default;

  std::unordered_map<int, float> idTorate;
  std::vector<int> randomIds;
  std::vector<int> idStatic;
  int forCount = 0;
};
