// libFuzzer target: the config record reader with $type and $ref, over up to three records.
#include "content_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ReadConfigRecords(data, size);
  return 0;
}
