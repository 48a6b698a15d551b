// libFuzzer target: the template reader and instantiation, in one engine kept for the run.
#include <memory>

#include "content_harness.h"
#include "engine/core/engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ReadTemplate(data, size);
  return 0;
}
