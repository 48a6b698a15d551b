/*
 * Encode packs a stream into a save file, and ReadHeader and Payload undo that in two steps, so a
 * caller can judge the version before paying for inflation. Payload relies on the length check
 * made by ReadHeader and must get the same file bytes.
 */
#include "framework/save/save_file.h"

#include <limits>
#include <string>

#include "engine/core/gzip.h"

namespace SaveFile {
namespace {

// Lowest byte first whatever the machine's byte order: 8 becomes 08 00 00 00.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Does no bounds check; the caller makes sure that four bytes exist from `at` on.
std::int32_t GetInt32(std::span<const std::uint8_t> in, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

}  // namespace

std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> stream, std::int32_t signature,
                                 std::int32_t mainVersion, std::int32_t subVersion) {
  std::vector<std::uint8_t> packed = engine::gzip::Compress(stream);
  // The header holds the length as a signed 32-bit number, which a larger size would not fit.
  if (packed.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw SaveFileError("save payload too large");
  std::vector<std::uint8_t> out;
  out.reserve(kHeaderSize + packed.size());
  PutInt32(out, signature);
  PutInt32(out, mainVersion);
  PutInt32(out, subVersion);
  PutInt32(out, static_cast<std::int32_t>(packed.size()));
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

Header ReadHeader(std::span<const std::uint8_t> file) {
  if (file.size() < kHeaderSize)
    throw SaveFileError("file of " + std::to_string(file.size()) + " bytes is shorter than the header");
  Header h{GetInt32(file, 0), GetInt32(file, 4), GetInt32(file, 8), GetInt32(file, 12)};
  // The size check above keeps this subtraction from wrapping. A 100-byte file accepts lengths
  // from 0 to 84.
  if (h.payloadLength < 0 || static_cast<std::size_t>(h.payloadLength) > file.size() - kHeaderSize)
    throw SaveFileError("payload length " + std::to_string(h.payloadLength) + " does not fit a file of " +
                        std::to_string(file.size()) + " bytes");
  return h;
}

std::vector<std::uint8_t> Payload(std::span<const std::uint8_t> file, const Header& header) {
  auto payload = file.subspan(kHeaderSize, static_cast<std::size_t>(header.payloadLength));
  if (!engine::gzip::IsGZipHeader(payload)) return std::vector<std::uint8_t>(payload.begin(), payload.end());
  try {
    return engine::gzip::Decompress(payload, kMaxPayload);
  } catch (const engine::gzip::GzipError& e) {
    // Callers then have one exception type to expect for a bad file.
    throw SaveFileError(e.what());
  }
}

}  // namespace SaveFile
