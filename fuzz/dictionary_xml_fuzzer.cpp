// libFuzzer target: the dictionary XML reader and the unescaping of its values.
#include "content_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ReadDictionaryXml(data, size);
  return 0;
}
