/*
 * Finds image files by asset key and describes them as sprites without decoding pixels.
 * SpriteCache::Load checks the key, resolves it to a file that exists, reads the size from the
 * file's head, builds a sprite over the whole image, caches it and tells the observer. Failures
 * are cached too, as null. The raster limit and FitRaster stand apart from loading and only work
 * out texture sizes.
 */
#include "engine/gfx/sprite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/core/asset_key.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::string& RootStorage() {
  // Built on first use, so it is ready even for code that runs during static initialization.
  static std::string root = QO_CONTENT_DIR;
  return root;
}

// The suffix must be given in lower case, since only the characters of `s` are lowered.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

// Length in pixels of an SVG length attribute ("64", "64px", "64.5"); 0 when not absolute.
float ParseSvgLength(std::string_view v) {
  // strtof needs a terminated string, which a view into the tag is not.
  std::string s(v);
  char* end = nullptr;
  float f = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return 0;
  std::string unit(end);
  // A relative length such as "50%" gives 0, which sends ParseImageSize to the viewBox.
  if (!unit.empty() && unit != "px") return 0;
  return f;
}

// Returns a view into the tag, empty when the attribute is absent or its quote never closes. The
// name must start the tag or follow a space: in ` stroke-width="2" width="64"` the first "width"
// follows a hyphen and is passed over, so the result is 64.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    bool boundary = pos == 0 || std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    size_t p = pos + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (boundary && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        char q = tag[p];
        size_t e = tag.find(q, p + 1);
        if (e == std::string_view::npos) return {};
        return tag.substr(p + 1, e - p - 1);
      }
    }
    pos += name.size();
  }
  return {};
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromImage(std::string key, int width, int height) {
  auto s = std::make_shared<Sprite>();
  std::string_view base = key;
  if (size_t slash = base.find_last_of('/'); slash != std::string_view::npos) base.remove_prefix(slash + 1);
  if (size_t dot = base.find_last_of('.'); dot != std::string_view::npos) base = base.substr(0, dot);
  // `base` points into `key`, so the name must be copied out before the key is moved.
  s->name.assign(base);
  s->texture_key = std::move(key);
  s->texture_width = width;
  s->texture_height = height;
  s->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  return s;
}

const std::string& ContentRoot() { return RootStorage(); }
void SetContentRoot(std::string root) { RootStorage() = std::move(root); }

namespace {

// The file of `key` under the content root, written into `path`; false for a refused key.
bool ContentPathInto(std::string_view key, std::string& path) {
  std::string scratch;
  const std::optional<std::string_view> k = NormalAssetKeyView(key, scratch);
  if (!k) return false;
  const std::string& root = ContentRoot();
  // The caller's string keeps its storage. A refused key returns before this and leaves the string
  // as it was, so callers must check the result or pass an empty one.
  path.clear();
  path.reserve(root.size() + 1 + k->size());
  path.append(root).append(1, '/').append(*k);
  return true;
}

bool IsContentFile(std::string_view key) {
  thread_local std::string path;
  struct stat st {};
  // The path is valid only once ContentPathInto succeeds, hence the order. Directories do not
  // count as content files.
  return ContentPathInto(key, path) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string ResolveContentPath(std::string_view key) {
  std::string path;
  ContentPathInto(key, path);
  return path;
}

bool ResolveSpriteKeyInto(std::string_view key, const std::function<bool(std::string_view)>& exists, std::string& out) {
  // Cleared before `key` is read, so `key` must not be a view into `out`.
  out.clear();
  if (exists(key)) {
    out.assign(key);
    return true;
  }
  if (!EndsWithNoCase(key, ".png")) return false;
  // Drops the four characters of the extension whatever their case: "a.PNG" becomes "a.svg".
  out.append(key.substr(0, key.size() - 4)).append(".svg");
  if (exists(out)) return true;
  out.clear();
  return false;
}

std::string ResolveSpriteKey(std::string_view key, const std::function<bool(std::string_view)>& exists) {
  std::string file;
  ResolveSpriteKeyInto(key, exists, file);
  return file;
}

std::string ResolveSpriteKey(std::string_view key) { return ResolveSpriteKey(key, IsContentFile); }

bool ReadImageSize(const std::string& path, int& width, int& height) {
  const bool png = EndsWithNoCase(path, ".png");
  if (!png && !EndsWithNoCase(path, ".svg")) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The head is read into storage kept from call to call.
  thread_local std::string head;
  // A PNG needs 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk type, then 4 each for
  // width and height.
  head.resize(png ? 24 : 64 * 1024);
  std::size_t got = 0;
  // One read may return less than asked, so it repeats until the buffer is full, the file ends or
  // an error occurs; an interrupted call is retried.
  while (got < head.size()) {
    const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // Only the bytes just read are passed on, as the kept buffer can still hold the tail of an
  // earlier file.
  return ParseImageSize(std::string_view(head.data(), got), png, width, height);
}

bool ParseImageSize(std::string_view head, bool png, int& width, int& height) {
  if (png) {
    if (head.size() < 24) return false;
    const auto* h = reinterpret_cast<const unsigned char*>(head.data());
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (int i = 0; i < 8; ++i)
      if (h[i] != sig[i]) return false;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    auto be32 = [&](int o) {
      // Big-endian: bytes 0, 0, 2, 0 give 512. The top byte is widened before its shift.
      return (static_cast<long>(h[o]) << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3];
    };
    long w = be32(16), hh = be32(20);
    if (w <= 0 || hh <= 0 || w > kMaxImageFileSide || hh > kMaxImageFileSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(hh);
    return true;
  }
  const std::string_view text = head;
  size_t open = text.find("<svg");
  if (open == std::string::npos) return false;
  size_t close = text.find('>', open);
  if (close == std::string::npos) return false;
  std::string_view tag(text.data() + open + 4, close - open - 4);
  float w = ParseSvgLength(Attribute(tag, "width"));
  float h = ParseSvgLength(Attribute(tag, "height"));
  // If either side is unusable, both come from the viewBox: width "100" alone with viewBox "0 0 64
  // 32" gives 64 x 32.
  if (w <= 0 || h <= 0) {
    std::string vb(Attribute(tag, "viewBox"));
    // strtof skips leading spaces but not commas.
    for (char& c : vb)
      if (c == ',') c = ' ';
    char* p = vb.data();
    char* e = nullptr;
    // Each call leaves `e` after the number it read. Without a number it returns 0 and stays put,
    // so a missing viewBox ends as 0 x 0 and is refused below.
    std::strtof(p, &e);  // x
    p = e;
    std::strtof(p, &e);  // y
    p = e;
    w = std::strtof(p, &e);
    p = e;
    h = std::strtof(p, &e);
  }
  // Written as a negated comparison so that NaN, which strtof can return, fails too.
  if (!(w > 0) || !(h > 0) || w > kMaxImageFileSide || h > kMaxImageFileSide) return false;
  width = static_cast<int>(w + 0.5f);
  height = static_cast<int>(h + 0.5f);
  // Rounding can still reach 0: a side of 0.3 becomes 0 and is refused.
  return width > 0 && height > 0;
}

namespace {
std::atomic<int> g_maxImageSide{kDefaultMaxImageSide};
}  // namespace

int MaxImageSide() { return g_maxImageSide.load(); }

void SetMaxImageSide(int side) { g_maxImageSide = side <= 0 ? kDefaultMaxImageSide : side; }

// 1000 x 500 at scale 10 wants 10000 x 5000; with a limit of 4096 the fit is 0.4096, giving 4096 x
// 2048 and `capped`. A very thin image keeps at least 1 pixel on its short side.
RasterSize FitRaster(int width, int height, float scale, int maxSide) {
  RasterSize r;
  if (width <= 0 || height <= 0 || !(scale > 0) || maxSide <= 0) return r;
  const double w = static_cast<double>(width) * scale, h = static_cast<double>(height) * scale;
  const double fit = std::min(1.0, static_cast<double>(maxSide) / std::max(w, h));
  r.capped = fit < 1.0;
  r.width = std::clamp(static_cast<int>(std::lround(w * fit)), 1, maxSide);
  r.height = std::clamp(static_cast<int>(std::lround(h * fit)), 1, maxSide);
  return r;
}

SpriteCache& SpriteCache::Get() { return Engine::Current().Service<SpriteCache>(); }

SpritePtr SpriteCache::Load(std::string_view key) {
  auto it = cache_.find(key);
  // A remembered null is returned as well, so a file that appears later is noticed only after
  // Clear or Put.
  if (it != cache_.end()) return it->second;
  SpritePtr sprite;
  std::string scratch;
  int w = 0, h = 0;
  if (!NormalAssetKeyView(key, scratch)) {
    LogError("Sprite key refused: '", key, "'");
  } else if (thread_local std::string file, path;
             !ResolveSpriteKeyInto(key, IsContentFile, file) || !ContentPathInto(file, path) ||
             !ReadImageSize(path, w, h)) {
    LogError("Sprite not found or unreadable: '", key, "'");
  } else {
    // The sprite carries the key of the file that serves it, while the cache entry uses the key
    // asked for; "a.png" may thus hold a sprite whose texture is "a.svg".
    sprite = Sprite::FromImage(file, w, h);
  }
  // Cached before the observer runs, so an observer that loads the same key finds it.
  Set(key, sprite);
  if (sprite && observer_) observer_(*sprite);
  return sprite;
}

void SpriteCache::Put(std::string_view key, SpritePtr sprite) {
  // Comes first here because the next line moves the sprite away.
  if (sprite && observer_) observer_(*sprite);
  Set(key, std::move(sprite));
}

void SpriteCache::Set(std::string_view key, SpritePtr sprite) {
  // Replaces an existing entry, which emplace alone would leave unchanged; only a new key needs a
  // string of its own.
  if (auto it = cache_.find(key); it != cache_.end())
    it->second = std::move(sprite);
  else
    cache_.emplace(key, std::move(sprite));
}

}  // namespace engine
