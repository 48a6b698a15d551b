// libFuzzer targets over the game's outside inputs: one executable per entry point of
// input_harness.h, named by QO_FUZZ_ENTRY.
#include "input_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QO_FUZZ_ENTRY(data, size);
  return 0;
}
