// Rasterized images kept on disk between runs: one file per source image and raster size in a
// folder of the data folder, named by the MD5 of the source's bytes and the size, so that a
// changed image never meets an old raster. An entry is a header (magic, width, height) and the
// pixels as one gzip stream, whose checksum and length catch a damaged entry; a damaged entry is
// removed and made again. Safe to use from several threads at once (with `problem` given, it
// logs nothing, as the log's sinks belong to the main thread).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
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
  // The same by the MD5 of the source (hex).
  std::optional<Raster> FindDigest(const std::string& digest, int width, int height, std::string* problem = nullptr) const;
  // Stores the raster of `source`, written atomically; a failure changes nothing and is put in
  // `problem` (logged when null).
  void Store(std::string_view source, const Raster& raster, std::string* problem = nullptr) const;
  void StoreDigest(const std::string& digest, const Raster& raster, std::string* problem = nullptr) const;

  std::filesystem::path EntryPath(std::string_view source, int width, int height) const;
  std::filesystem::path DigestPath(const std::string& digest, int width, int height) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// Which entry of a raster cache holds the raster of which image file, by the file's path, size
// and modification time, with the image's own size, so that a start finds its entries without
// opening, reading or hashing the images. Kept as the file "index" in the cache's folder; an
// index that is damaged is logged and made again from the images met, and the record of an
// image that changed is replaced. Safe to use from several threads at once.
class RasterIndex {
 public:
  // The file's size and modification time; none when it cannot be read.
  struct Stamp {
    std::uintmax_t size = 0;
    std::int64_t time = 0;
    bool operator==(const Stamp&) const = default;
  };
  static std::optional<Stamp> StampOf(const std::filesystem::path& file);

  // What is known of one image.
  struct Record {
    Stamp stamp;
    int image_width = 0, image_height = 0;    // the image's own size
    int raster_width = 0, raster_height = 0;  // the raster's in the entry
    std::string digest;                       // the MD5 of the file (hex)
  };

  // Loads the index of `folder` (none: an empty index); what was wrong with it is in problem().
  explicit RasterIndex(std::filesystem::path folder);

  // The record of the image at `path` when it still matches `stamp`.
  std::optional<Record> Find(const std::string& path, const Stamp& stamp) const;
  void Put(const std::string& path, Record record);
  // Drops the records of images not in `live` or changed since, and removes every entry of the
  // folder no record names. Returns what went wrong (empty when nothing did).
  std::string Prune(const std::set<std::string>& live);
  // Writes the index when it changed; returns what went wrong (empty when nothing did).
  std::string Save();

  std::string problem() const;
  std::filesystem::path file() const { return folder_ / "index"; }
  size_t size() const;

 private:
  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::map<std::string, Record> records_;  // by the image's path
  bool dirty_ = false;
  std::string problem_;
};

}  // namespace engine
