// Entry points of the libFuzzer targets over authored content and texts, shared with the corpus
// replay test. Each answers whether the input was accepted; none may crash or hang.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The config record reader: the input holds up to three record texts separated by NUL bytes,
// stored as "Assets/Fuzz/Record_0.asset", "_1", "_2" ("$ref" may name them); the first is
// loaded with everything it refers to.
bool ReadConfigRecords(const std::uint8_t* data, std::size_t size);
// The template reader and instantiation (an engine must be running); the instance goes again.
bool ReadTemplate(const std::uint8_t* data, std::size_t size);
// Composite formatting: the input up to its first NUL is the format, the rest a format
// specifier applied to a number; the arguments are a fixed mix of kinds.
bool FormatText(const std::uint8_t* data, std::size_t size);
// The dictionary XML reader, then the unescaping of every value.
bool ReadDictionaryXml(const std::uint8_t* data, std::size_t size);
// The rich-text reader; an escaped text must show exactly as the plain text.
bool ReadRichText(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
