/*
 * Packs a byte span into a gzip stream and unpacks one again, keeping no state between calls.
 * Compress works into one buffer sized in advance, while Decompress goes through a small stack
 * chunk so that the size limit is tested before any output is kept. zlib failures leave as
 * GzipError, which TryDecompress turns into an empty result.
 */
#include "engine/core/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine::gzip {
namespace {

constexpr int kGzipWindowBits = 15 + 16;  // zlib: 15-bit window, gzip wrapper
constexpr std::size_t kChunk = 16 * 1024;

std::string ZlibMessage(const z_stream& zs, int code) {
  std::string text = zs.msg != nullptr ? zs.msg : "zlib error";
  return text + " (" + std::to_string(code) + ")";
}

}  // namespace

bool IsGZipHeader(std::span<const std::uint8_t> data) {
  return data.size() > 1 && data[0] == 0x1F && data[1] == 0x8B;
}

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data) {
  // zlib counts input in a uInt, so a larger size would be cut off by the cast below.
  if (data.size() > std::numeric_limits<uInt>::max()) throw GzipError("gzip: input too large");
  z_stream zs{};
  int rc = deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                        Z_DEFAULT_STRATEGY);
  if (rc != Z_OK) throw GzipError("gzip: " + ZlibMessage(zs, rc));
  // deflateBound gives the worst-case size, so one deflate call normally finishes and the loop
  // below is a fallback.
  std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  rc = deflate(&zs, Z_FINISH);
  while (rc == Z_OK || (rc == Z_BUF_ERROR && zs.avail_out == 0)) {
    // With a full buffer of 100 bytes, `used` is 100, the buffer doubles to 200 and zlib goes on
    // at offset 100. The pointer must be set again because resize may move the data.
    std::size_t used = out.size() - zs.avail_out;
    out.resize(out.size() * 2);
    zs.next_out = out.data() + used;
    zs.avail_out = static_cast<uInt>(out.size() - used);
    rc = deflate(&zs, Z_FINISH);
  }
  if (rc != Z_STREAM_END) {
    // The text is taken while the zlib state still exists.
    std::string message = ZlibMessage(zs, rc);
    deflateEnd(&zs);
    throw GzipError("gzip: " + message);
  }
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data, std::size_t maxSize) {
  if (!IsGZipHeader(data)) throw GzipError("gzip: missing gzip header");
  if (data.size() > std::numeric_limits<uInt>::max()) throw GzipError("gzip: input too large");
  z_stream zs{};
  int rc = inflateInit2(&zs, kGzipWindowBits);
  if (rc != Z_OK) throw GzipError("gzip: " + ZlibMessage(zs, rc));
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());

  std::vector<std::uint8_t> out;
  std::uint8_t chunk[kChunk];
  for (;;) {
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    std::size_t produced = sizeof chunk - zs.avail_out;
    // Compares with the room left: under a limit of 100000 with 98304 bytes held, 1696 remain and
    // a full chunk of 16384 throws. The min keeps the subtraction from wrapping below zero.
    if (produced > maxSize - std::min(maxSize, out.size())) {
      inflateEnd(&zs);
      throw GzipError("gzip: inflated size exceeds the limit of " + std::to_string(maxSize) +
                      " bytes");
    }
    out.insert(out.end(), chunk, chunk + produced);
    if (rc == Z_STREAM_END) break;
    if (rc == Z_OK) continue;
    // Each round offers an empty chunk, so Z_BUF_ERROR here means that the input ran out before
    // the end of the stream.
    std::string message = rc == Z_BUF_ERROR ? std::string("truncated gzip stream")
                                            : ZlibMessage(zs, rc);
    inflateEnd(&zs);
    throw GzipError("gzip: " + message);
  }
  inflateEnd(&zs);
  return out;
}

std::optional<std::vector<std::uint8_t>> TryDecompress(std::span<const std::uint8_t> data,
                                                       std::size_t maxSize, std::string* error) {
  try {
    return Decompress(data, maxSize);
  } catch (const GzipError& e) {
    // Only GzipError is caught; a failed allocation still leaves as an exception.
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine::gzip
