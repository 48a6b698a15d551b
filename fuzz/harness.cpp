/*
 * Both entry points bind to a new Record, so nothing carries over between inputs; ReadSaveFile
 * first decodes the file through a SaveStore and stops when that yields no stream.
 */
#include "harness.h"

#include <span>
#include <string>

#include "framework/save/save_store.h"
#include "fuzz_record.h"
#include "quiet.h"

namespace fuzz {

bool ReadNrbf(const std::uint8_t* data, std::size_t size) {
  Quiet();
  Record record;
  return engine::nrbf::DeserializeInto(std::span<const std::uint8_t>(data, size), record);
}

bool ReadSaveFile(const std::uint8_t* data, std::size_t size) {
  Quiet();
  SaveStore store("");
  auto stream = store.Decode(std::span<const std::uint8_t>(data, size), "fuzz input");
  if (!stream) return false;
  Record record;
  return engine::nrbf::DeserializeInto(stream->bytes, record);
}

}  // namespace fuzz
