// Entry points shared by the libFuzzer targets and the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Parses an MS-NRBF stream and binds it to the fuzz record; true when it was accepted.
bool ReadNrbf(const std::uint8_t* data, std::size_t size);
// Decodes a save file (header, gzip or plain payload) and binds it; true when accepted.
bool ReadSaveFile(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
