// libFuzzer target: the rich-text reader and its escape.
#include "content_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ReadRichText(data, size);
  return 0;
}
