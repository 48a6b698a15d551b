// Rasterized images kept on disk between runs: one file per source image and raster size in a
// folder of the data folder, named by the MD5 of the source's bytes and the size, so that a
// changed image never meets an old raster. An entry is a header (magic, width, height) and the
// pixels as one gzip stream, whose checksum and length catch a damaged entry; a damaged entry is
// removed and made again. Safe to use from several threads at once (with `problem` given, it
// logs nothing, as the log's sinks belong to the main thread).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Pixels as bytes R, G, B, A, rows top first, no padding.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  bool valid() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 4;
  }
};

class RasterCache {
 public:
  // An empty folder keeps nothing.
  explicit RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The raster of the image whose file holds `source`, at width x height; none when it was never
  // stored or its entry is damaged (then removed, and the reason put in `problem`, or logged
  // when `problem` is null).
  std::optional<Raster> Find(std::string_view source, int width, int height, std::string* problem = nullptr) const;
  // Stores the raster of `source`, written atomically; a failure changes nothing and is put in
  // `problem` (logged when null).
  void Store(std::string_view source, const Raster& raster, std::string* problem = nullptr) const;

  std::filesystem::path EntryPath(std::string_view source, int width, int height) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
