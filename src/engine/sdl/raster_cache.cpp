/*
 * Keeps decoded rasters on disk, one gzip-packed file per source digest and size, with a text
 * index that ties image paths to those files. RasterCache turns a source into its MD5 digest and
 * reads or writes the matching entry; anything damaged is reported, removed and treated as a miss.
 * RasterIndex loads its records when constructed, answers lookups by path and file stamp, and
 * writes them back in Save if they changed. Both name entries through DigestName, which is how
 * Prune can tell the files still in use from the rest. A mutex guards the index's records, while
 * an empty folder turns the disk work of both off.
 */
#include "engine/sdl/raster_cache.h"

#include <charconv>
#include <cstring>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/gzip.h"
#include "engine/core/log.h"
#include "engine/core/md5.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'Q', 'O', 'R', 'A', 'S', 'T', '0', '1'};
// The magic is followed by width and height at offsets 8 and 12, four bytes each, so the packed
// pixels start at 16.
constexpr std::size_t kHeader = sizeof kMagic + 8;

// Writes the lowest byte first whatever the machine's own order: 640 becomes 80 02 00 00.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// The caller makes sure that four bytes exist at `at`. Without the step through unsigned char, a
// byte such as 0x80 could be sign-extended and set all the higher bits.
std::uint32_t GetU32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

}  // namespace

std::filesystem::path RasterCache::EntryPath(std::string_view source, int width, int height) const {
  return DigestPath(md5::HexDigest(source), width, height);
}

namespace {
std::string DigestName(const std::string& digest, int width, int height) {
  return digest + "-" + std::to_string(width) + "x" + std::to_string(height) + ".raster";
}
}  // namespace

std::filesystem::path RasterCache::DigestPath(const std::string& digest, int width, int height) const {
  return folder_ / DigestName(digest, width, height);
}

namespace {
// A caller that passes `problem` gets the text and nothing is logged; with null the text goes to
// the log instead.
void Report(std::string* problem, std::string text) {
  if (problem)
    *problem = std::move(text);
  else
    LogWarning(text);
}
}  // namespace

std::optional<Raster> RasterCache::Find(std::string_view source, int width, int height, std::string* problem) const {
  // Checked here as well as in FindDigest, to spare hashing the source when there is no cache.
  if (folder_.empty()) return std::nullopt;
  return FindDigest(md5::HexDigest(source), width, height, problem);
}

std::optional<Raster> RasterCache::FindDigest(const std::string& digest, int width, int height,
                                              std::string* problem) const {
  if (folder_.empty() || width <= 0 || height <= 0) return std::nullopt;
  const std::filesystem::path file = DigestPath(digest, width, height);
  // Four bytes a pixel, widened before multiplying so that large sizes do not overflow int. For
  // 100 by 50 this is 20000, and the bound passed to the read is 20000 + 1048576 + 16; the slack
  // matters because gzip can make incompressible pixels slightly larger.
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  FileRead read = ReadRegularFile(file, size + (1u << 20) + kHeader);
  // A missing entry is an ordinary miss, so it is neither reported nor removed.
  if (read.status == ReadStatus::Missing) return std::nullopt;
  std::string why;
  if (!read.ok()) {
    why = read.error;
  } else if (read.bytes.size() < kHeader || std::memcmp(read.bytes.data(), kMagic, sizeof kMagic) != 0) {
    // The length test comes first in this chain, so the magic and both sizes are only read from a
    // file that has a whole header.
    why = "not a raster";
  } else if (GetU32(read.bytes, 8) != static_cast<std::uint32_t>(width) ||
             GetU32(read.bytes, 12) != static_cast<std::uint32_t>(height)) {
    why = "another size";
  } else {
    const auto* body = reinterpret_cast<const std::uint8_t*>(read.bytes.data()) + kHeader;
    std::optional<std::vector<std::uint8_t>> pixels =
        gzip::TryDecompress({body, read.bytes.size() - kHeader}, size, &why);
    // The unpacked size must match exactly, or the raster would claim more pixels than its buffer
    // holds. On a failed unpacking `why` is left as TryDecompress set it.
    if (pixels && pixels->size() == size) return Raster{width, height, std::move(*pixels)};
    if (pixels) why = "short pixels";
  }
  Report(problem, "Raster cache: the entry '" + file.string() + "' is damaged (" + why + "); it is made again");
  std::error_code ec;
  // With the bad file gone, the next lookup is a plain miss. A failed removal is ignored, as the
  // result is a miss either way.
  std::filesystem::remove(file, ec);
  return std::nullopt;
}

void RasterCache::Store(std::string_view source, const Raster& raster, std::string* problem) const {
  if (folder_.empty() || !raster.valid()) return;
  StoreDigest(md5::HexDigest(source), raster, problem);
}

void RasterCache::StoreDigest(const std::string& digest, const Raster& raster, std::string* problem) const {
  if (folder_.empty() || !raster.valid()) return;
  // The length is given because the magic has no terminating zero.
  std::string bytes(kMagic, sizeof kMagic);
  PutU32(bytes, static_cast<std::uint32_t>(raster.width));
  PutU32(bytes, static_cast<std::uint32_t>(raster.height));
  const std::vector<std::uint8_t> packed = gzip::Compress(raster.pixels);
  bytes.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  std::string error;
  if (!WriteFileAtomically(DigestPath(digest, raster.width, raster.height), bytes, &error))
    Report(problem, "Raster cache: an entry could not be written: " + error);
}

// ---- Index ----------------------------------------------------------------------------------

namespace {

constexpr std::string_view kIndexMagic = "QO raster index 2";

// Only lower-case hex passes, so a digest also holds no space or slash that could upset an index
// line or a file name.
bool IsDigest(std::string_view s) {
  return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

template <typename T>
bool ParseNumber(std::string_view s, T& out) {
  // The whole field must be used up: "12x" stops early and fails, as do an empty field and a
  // number too large for T.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// One record a line: digest, raster width and height, image width and height, file size and
// time, then the path (the rest of the line).
bool ParseRecord(std::string_view line, std::string& path, RasterIndex::Record& r) {
  std::string_view fields[7];
  for (std::string_view& f : fields) {
    // Each of the seven fields ends at one space, and what remains is the path, which may
    // therefore contain spaces itself. Two spaces in a row yield an empty field, which is rejected
    // below.
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    f = line.substr(0, space);
    line.remove_prefix(space + 1);
  }
  if (!IsDigest(fields[0]) || !ParseNumber(fields[1], r.raster_width) || !ParseNumber(fields[2], r.raster_height) ||
      !ParseNumber(fields[3], r.image_width) || !ParseNumber(fields[4], r.image_height) ||
      !ParseNumber(fields[5], r.stamp.size) || !ParseNumber(fields[6], r.stamp.time) || r.raster_width <= 0 ||
      r.raster_height <= 0 || r.image_width <= 0 || r.image_height <= 0 || line.empty())
    return false;
  // `path` is set only on success, whereas `r` may be partly filled when false is returned.
  r.digest = std::string(fields[0]);
  path = std::string(line);
  return true;
}

}  // namespace

std::optional<RasterIndex::Stamp> RasterIndex::StampOf(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  const auto time = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  // The count is in the file clock's own units and epoch, so it is good for comparing with other
  // stamps but not for showing as a date.
  return Stamp{size, static_cast<std::int64_t>(time.time_since_epoch().count())};
}

RasterIndex::RasterIndex(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  const FileRead read = ReadRegularFile(file());
  if (read.status == ReadStatus::Missing) return;
  std::string why;
  if (!read.ok()) {
    why = read.error;
  } else {
    std::string_view rest = read.bytes;
    auto next = [&rest](std::string_view& line) {
      const size_t end = rest.find('\n');
      // A last line without its newline counts as damage, which catches a file cut off inside a
      // path that would otherwise still parse.
      if (end == std::string_view::npos) return false;
      line = rest.substr(0, end);
      rest.remove_prefix(end + 1);
      return true;
    };
    std::string_view line;
    if (!next(line) || line != kIndexMagic) {
      why = "not a raster index of this version";
    } else {
      for (int n = 2; why.empty() && !rest.empty(); ++n) {
        std::string path;
        Record r;
        if (!next(line) || !ParseRecord(line, path, r))
          why = "line " + std::to_string(n) + " is not a record";
        else
          records_[std::move(path)] = std::move(r);
      }
    }
  }
  if (why.empty()) return;
  // One bad line discards the records read before it too. Marking the index dirty makes the next
  // Save replace the damaged file even if nothing is put in.
  records_.clear();
  dirty_ = true;
  problem_ = "Raster cache: the index '" + file().string() + "' is damaged (" + why + "); it is made again";
}

std::optional<RasterIndex::Record> RasterIndex::Find(const std::string& path, const Stamp& stamp) const {
  std::lock_guard lock(mutex_);
  auto it = records_.find(path);
  // Any difference in size or time makes the record stale, but it stays in place until Put
  // overwrites it or Prune drops it.
  if (it == records_.end() || !(it->second.stamp == stamp)) return std::nullopt;
  return it->second;
}

void RasterIndex::Put(const std::string& path, Record record) {
  // Refuses what ParseRecord could not read back. A newline in the path would split the record,
  // and the whole index would be thrown away at the next load.
  if (path.empty() || path.find('\n') != std::string::npos || !IsDigest(record.digest) || record.raster_width <= 0 ||
      record.raster_height <= 0 || record.image_width <= 0 || record.image_height <= 0)
    return;
  std::lock_guard lock(mutex_);
  Record& r = records_[path];
  // Putting an identical record leaves dirty_ alone, so a run that changes nothing does not
  // rewrite the index.
  if (r.stamp == record.stamp && r.digest == record.digest && r.raster_width == record.raster_width &&
      r.raster_height == record.raster_height && r.image_width == record.image_width &&
      r.image_height == record.image_height)
    return;
  r = std::move(record);
  dirty_ = true;
}

std::string RasterIndex::Prune(const std::set<std::string>& live) {
  if (folder_.empty()) return {};
  std::set<std::string> named;
  {
    std::lock_guard lock(mutex_);
    for (auto it = records_.begin(); it != records_.end();) {
      // A record stays only if its path is live and the file still has the recorded stamp; a file
      // that is gone has no stamp and loses its record.
      const std::optional<Stamp> now = live.count(it->first) ? StampOf(it->first) : std::nullopt;
      if (now && *now == it->second.stamp) {
        // Records with the same digest and size share one file, so it is kept as long as one of
        // them remains.
        named.insert(DigestName(it->second.digest, it->second.raster_width, it->second.raster_height));
        ++it;
      } else {
        it = records_.erase(it);
        dirty_ = true;
      }
    }
  }
  std::error_code ec;
  // Names are gathered first and removed after the walk, since changing a folder during iteration
  // leaves it unspecified what the iterator sees. Entries that no remaining record names go too,
  // so records must be put before pruning.
  std::vector<std::filesystem::path> unused;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    if (p.extension() == ".raster" && !named.count(p.filename().string())) unused.push_back(p);
  }
  // A folder that does not exist yet simply has nothing to prune. Other errors return before any
  // file is removed.
  if (ec && ec != std::errc::no_such_file_or_directory)
    return "Raster cache: the folder '" + folder_.string() + "' could not be read: " + ec.message();
  for (const std::filesystem::path& p : unused) std::filesystem::remove(p, ec);
  return {};
}

std::string RasterIndex::Save() {
  std::string text;
  {
    // The lock covers only building the text; the slower file write happens after it, so lookups
    // in other threads need not wait for the disk.
    std::lock_guard lock(mutex_);
    if (folder_.empty() || !dirty_) return {};
    std::ostringstream out;
    out << kIndexMagic << '\n';
    // The path goes last because it is the one field that may contain spaces; the order must match
    // ParseRecord.
    for (const auto& [path, r] : records_)
      out << r.digest << ' ' << r.raster_width << ' ' << r.raster_height << ' ' << r.image_width << ' '
          << r.image_height << ' ' << r.stamp.size << ' ' << r.stamp.time << ' ' << path << '\n';
    text = std::move(out).str();
    dirty_ = false;
  }
  std::string error;
  if (!WriteFileAtomically(file(), text, &error)) return "Raster cache: the index could not be written: " + error;
  return {};
}

std::string RasterIndex::problem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

size_t RasterIndex::size() const {
  std::lock_guard lock(mutex_);
  return records_.size();
}

}  // namespace engine
