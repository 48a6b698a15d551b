// Sprites: a rectangle of an image file (SVG or PNG) with a pivot and a pixels-per-unit scale,
// loaded by asset key from the content folder.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>

#include "engine/core/kept_room.h"
#include "engine/core/math.h"

namespace engine {

class Sprite {
 public:
  std::string name;
  std::string texture_key;  // asset key of the image file
  int texture_width = 0;
  int texture_height = 0;
  Rect rect;                       // pixels inside the image, origin bottom-left
  Vector2 pivot{0.5f, 0.5f};       // normalized inside `rect`
  float pixels_per_unit = 100.0f;

  // Size in world units.
  Vector2 worldSize() const { return {rect.width / pixels_per_unit, rect.height / pixels_per_unit}; }
  // A sprite covering a whole image of the given size.
  static std::shared_ptr<Sprite> FromImage(std::string key, int width, int height);
};

using SpritePtr = std::shared_ptr<Sprite>;

// Resolves an asset key ("Assets/Resource/Sprites/a.svg") to a file under the content root.
// Keys follow NormalizeAssetKey; a key it refuses gives an empty result.
std::string ResolveContentPath(std::string_view key);
// The asset key of the image file that serves the sprite key: the key itself when its file
// exists, else, for a ".png" key, the ".svg" of the same name when that exists (the art is
// authored as SVG while records name ".png" keys); empty when no file serves it.
std::string ResolveSpriteKey(std::string_view key);
// The same rule over another notion of which keys exist (an asset catalog).
std::string ResolveSpriteKey(std::string_view key, const std::function<bool(std::string_view)>& exists);
// The same, written into `out` (its room kept); false, and `out` empty, when no file serves it.
bool ResolveSpriteKeyInto(std::string_view key, const std::function<bool(std::string_view)>& exists, std::string& out);
// The content root; QO_CONTENT_DIR unless set (the app sets it from its options).
const std::string& ContentRoot();
void SetContentRoot(std::string root);

// Reads the pixel size of a PNG (from its header) or an SVG (width/height, else the viewBox),
// each side 1 to kMaxImageFileSide; false for anything else.
inline constexpr int kMaxImageFileSide = 16384;
bool ReadImageSize(const std::string& path, int& width, int& height);
// The same over the first bytes of a file: 24 of a PNG, up to 64 KiB of an SVG.
bool ParseImageSize(std::string_view head, bool png, int& width, int& height);

// The largest side in pixels of a texture made of an image file. A setting ("maxImageSide" in
// settings.json); 0 restores the default.
inline constexpr int kDefaultMaxImageSide = 4096;
int MaxImageSide();
void SetMaxImageSide(int side);

// The raster size of an image of `width` x `height` pixels drawn at `scale`: scaled down,
// keeping its shape, so that no side passes `maxSide` (`capped` then set). 0 x 0 for a size or
// scale that is not positive.
struct RasterSize {
  int width = 0;
  int height = 0;
  bool capped = false;
};
RasterSize FitRaster(int width, int height, float scale, int maxSide = MaxImageSide());

// Per-engine cache of sprites by asset key. Loading reads only the image's size; the pixels are
// the back end's business.
class SpriteCache {
 public:
  static SpriteCache& Get();
  // The sprite of a whole image file; null (logged once) when the key is missing or unreadable.
  SpritePtr Load(std::string_view key);
  // Registers a sprite under a key (sprite sheets, tests).
  void Put(std::string_view key, SpritePtr sprite);
  void Clear() { cache_.clear(); }
  // Told of each sprite that comes into the cache, before anything draws it (a back end starts
  // making its texture); null: nobody.
  void SetObserver(std::function<void(const Sprite&)> observer) { observer_ = std::move(observer); }

 private:
  void Set(std::string_view key, SpritePtr sprite);

  // The sprites a run meets first after the login take kept room.
  KeptRoom room_{32 * 1024};
  std::pmr::map<std::pmr::string, SpritePtr, std::less<>> cache_{room_.get()};
  std::function<void(const Sprite&)> observer_;
};

}  // namespace engine
