// libFuzzer target: the MS-NRBF reader bound to a record of every member kind.
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ReadNrbf(data, size);
  return 0;
}
