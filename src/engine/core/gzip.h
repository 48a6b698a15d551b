// gzip (RFC 1952) streams over zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::gzip {

// Raised by Compress and Decompress when zlib fails or the stream is not valid gzip.
class GzipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Default cap on the inflated size: a stream that inflates past it is rejected.
inline constexpr std::size_t kDefaultMaxInflated = 64u * 1024u * 1024u;

// True when `data` holds more than one byte and begins with 1F 8B.
bool IsGZipHeader(std::span<const std::uint8_t> data);

// The whole input as one gzip stream, deflate at the default level.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);

// Inflates one gzip stream in full. Throws GzipError on a damaged or truncated stream, or when
// the output would exceed `maxSize`. Bytes after the end of the stream are ignored.
std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data,
                                     std::size_t maxSize = kDefaultMaxInflated);

// As Decompress, answering none (and the reason in `error`, when given) instead of throwing.
std::optional<std::vector<std::uint8_t>> TryDecompress(std::span<const std::uint8_t> data,
                                                       std::size_t maxSize = kDefaultMaxInflated,
                                                       std::string* error = nullptr);

}  // namespace engine::gzip
