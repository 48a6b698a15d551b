// Turns the console log off once: the fuzz targets feed the readers errors by the million.
#pragma once

#include "engine/core/log.h"

namespace fuzz {

inline void Quiet() {
  static const bool done = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)done;
}

}  // namespace fuzz
