// libFuzzer target: save files (header, gzip layer and payload).
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ReadSaveFile(data, size);
  return 0;
}
