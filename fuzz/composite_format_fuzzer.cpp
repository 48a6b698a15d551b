// libFuzzer target: composite formatting and format specifiers.
#include "content_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FormatText(data, size);
  return 0;
}
