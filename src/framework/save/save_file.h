// The save file layout: four little-endian 32-bit integers (signature, main version, sub
// version, payload length N), then N bytes of payload (the gzip-compressed MS-NRBF stream of
// a record). Bytes after the payload are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace SaveFile {

inline constexpr std::int32_t kSignature = 0x2C30560F;
inline constexpr std::int32_t kMainVersion = 1;
inline constexpr std::int32_t kSubVersion = 8;
inline constexpr std::size_t kHeaderSize = 16;
// The largest payload accepted after inflating.
inline constexpr std::size_t kMaxPayload = std::size_t{64} << 20;

// A file that cannot be a save file (too short, a payload length that does not fit, a bad gzip
// stream).
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Header {
  std::int32_t signature = 0;
  std::int32_t mainVersion = 0;
  std::int32_t subVersion = 0;
  std::int32_t payloadLength = 0;
};

// The whole file for an MS-NRBF stream: the header and the gzip-compressed stream.
std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> stream, std::int32_t signature = kSignature,
                                 std::int32_t mainVersion = kMainVersion, std::int32_t subVersion = kSubVersion);

// The header of a file. Throws SaveFileError when the file is shorter than a header or the
// payload length is negative or runs past the end of the file.
Header ReadHeader(std::span<const std::uint8_t> file);

// The MS-NRBF stream of a file whose header was read: the payload inflated when it begins with
// the gzip magic, else taken as it stands. Throws SaveFileError on a bad gzip stream or one
// that inflates past kMaxPayload.
std::vector<std::uint8_t> Payload(std::span<const std::uint8_t> file, const Header& header);

}  // namespace SaveFile
