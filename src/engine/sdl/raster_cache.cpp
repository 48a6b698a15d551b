#include "engine/sdl/raster_cache.h"

#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/gzip.h"
#include "engine/core/log.h"
#include "engine/core/md5.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'Q', 'O', 'R', 'A', 'S', 'T', '0', '1'};
constexpr std::size_t kHeader = sizeof kMagic + 8;

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
std::uint32_t GetU32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

}  // namespace

std::filesystem::path RasterCache::EntryPath(std::string_view source, int width, int height) const {
  return folder_ / (md5::HexDigest(source) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".raster");
}

namespace {
void Report(std::string* problem, std::string text) {
  if (problem)
    *problem = std::move(text);
  else
    LogWarning(text);
}
}  // namespace

std::optional<Raster> RasterCache::Find(std::string_view source, int width, int height, std::string* problem) const {
  if (folder_.empty() || width <= 0 || height <= 0) return std::nullopt;
  const std::filesystem::path file = EntryPath(source, width, height);
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  FileRead read = ReadRegularFile(file, size + (1u << 20) + kHeader);
  if (read.status == ReadStatus::Missing) return std::nullopt;
  std::string why;
  if (!read.ok()) {
    why = read.error;
  } else if (read.bytes.size() < kHeader || std::memcmp(read.bytes.data(), kMagic, sizeof kMagic) != 0) {
    why = "not a raster";
  } else if (GetU32(read.bytes, 8) != static_cast<std::uint32_t>(width) ||
             GetU32(read.bytes, 12) != static_cast<std::uint32_t>(height)) {
    why = "another size";
  } else {
    const auto* body = reinterpret_cast<const std::uint8_t*>(read.bytes.data()) + kHeader;
    std::optional<std::vector<std::uint8_t>> pixels =
        gzip::TryDecompress({body, read.bytes.size() - kHeader}, size, &why);
    if (pixels && pixels->size() == size) return Raster{width, height, std::move(*pixels)};
    if (pixels) why = "short pixels";
  }
  Report(problem, "Raster cache: the entry '" + file.string() + "' is damaged (" + why + "); it is made again");
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return std::nullopt;
}

void RasterCache::Store(std::string_view source, const Raster& raster, std::string* problem) const {
  if (folder_.empty() || !raster.valid()) return;
  std::string bytes(kMagic, sizeof kMagic);
  PutU32(bytes, static_cast<std::uint32_t>(raster.width));
  PutU32(bytes, static_cast<std::uint32_t>(raster.height));
  const std::vector<std::uint8_t> packed = gzip::Compress(raster.pixels);
  bytes.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  std::string error;
  if (!WriteFileAtomically(EntryPath(source, raster.width, raster.height), bytes, &error))
    Report(problem, "Raster cache: an entry could not be written: " + error);
}

}  // namespace engine
