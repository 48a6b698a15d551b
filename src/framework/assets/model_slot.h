// What a caller keeps of one pooled model key between takes, so that a take after the first
// neither looks the key up nor asks again whether its asset is loaded. Each part holds while
// the manager's epoch it was found in lasts; the managers end an epoch when they drop pools or
// load records.
#pragma once

#include <cstdint>

struct ModelSlot {
  void* pool = nullptr;            // the key's pool in ObjectsManager
  std::uint64_t poolEpoch = 0;     // 0: not resolved
  std::uint64_t loadedEpoch = 0;   // 0: not known to be loaded
};
