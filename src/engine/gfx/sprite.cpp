#include "engine/gfx/sprite.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/asset_key.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::string& RootStorage() {
  static std::string root = QO_CONTENT_DIR;
  return root;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

// Length in pixels of an SVG length attribute ("64", "64px", "64.5"); 0 when not absolute.
float ParseSvgLength(std::string_view v) {
  std::string s(v);
  char* end = nullptr;
  float f = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return 0;
  std::string unit(end);
  if (!unit.empty() && unit != "px") return 0;
  return f;
}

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
  size_t slash = key.find_last_of('/');
  std::string base = slash == std::string::npos ? key : key.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  s->name = dot == std::string::npos ? base : base.substr(0, dot);
  s->texture_key = std::move(key);
  s->texture_width = width;
  s->texture_height = height;
  s->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  return s;
}

const std::string& ContentRoot() { return RootStorage(); }
void SetContentRoot(std::string root) { RootStorage() = std::move(root); }

std::string ResolveContentPath(std::string_view key) {
  const std::optional<std::string> k = NormalizeAssetKey(key);
  if (!k) return {};
  const std::string& root = ContentRoot();
  std::string path;
  path.reserve(root.size() + 1 + k->size());
  path.append(root).append(1, '/').append(*k);
  return path;
}

std::string ResolveSpriteKey(std::string_view key, const std::function<bool(const std::string&)>& exists) {
  std::string k(key);
  if (exists(k)) return k;
  if (!EndsWithNoCase(k, ".png")) return {};
  std::string svg = k.substr(0, k.size() - 4) + ".svg";
  return exists(svg) ? svg : std::string();
}

std::string ResolveSpriteKey(std::string_view key) {
  return ResolveSpriteKey(key, [](const std::string& k) {
    const std::string path = ResolveContentPath(k);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
  });
}

bool ReadImageSize(const std::string& path, int& width, int& height) {
  const bool png = EndsWithNoCase(path, ".png");
  if (!png && !EndsWithNoCase(path, ".svg")) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string head(png ? 24 : 64 * 1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  return ParseImageSize(head, png, width, height);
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
  if (w <= 0 || h <= 0) {
    std::string vb(Attribute(tag, "viewBox"));
    for (char& c : vb)
      if (c == ',') c = ' ';
    char* p = vb.data();
    char* e = nullptr;
    std::strtof(p, &e);  // x
    p = e;
    std::strtof(p, &e);  // y
    p = e;
    w = std::strtof(p, &e);
    p = e;
    h = std::strtof(p, &e);
  }
  if (!(w > 0) || !(h > 0) || w > kMaxImageFileSide || h > kMaxImageFileSide) return false;
  width = static_cast<int>(w + 0.5f);
  height = static_cast<int>(h + 0.5f);
  return width > 0 && height > 0;
}

namespace {
std::atomic<int> g_maxImageSide{kDefaultMaxImageSide};
}  // namespace

int MaxImageSide() { return g_maxImageSide.load(); }

void SetMaxImageSide(int side) { g_maxImageSide = side <= 0 ? kDefaultMaxImageSide : side; }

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

SpritePtr SpriteCache::Load(const std::string& key) {
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  SpritePtr sprite;
  const std::string file = ResolveSpriteKey(key);
  int w = 0, h = 0;
  if (ResolveContentPath(key).empty()) {
    LogError("Sprite key refused: '", key, "'");
  } else if (file.empty() || !ReadImageSize(ResolveContentPath(file), w, h)) {
    LogError("Sprite not found or unreadable: '", key, "'");
  } else {
    sprite = Sprite::FromImage(file, w, h);
  }
  cache_[key] = sprite;
  if (sprite && observer_) observer_(*sprite);
  return sprite;
}

void SpriteCache::Put(const std::string& key, SpritePtr sprite) {
  if (sprite && observer_) observer_(*sprite);
  cache_[key] = std::move(sprite);
}

}  // namespace engine
