/*
 * Runs the engine's window on SDL: input events go in, and each frame's draw list comes out as
 * textures and triangles. Create loads the SDL table before any other SDL call, then builds
 * window, renderer, fonts and audio and hands the last two to GfxWorld as raw pointers. An image
 * travels from a job through a worker thread to a raster, which the main thread uploads as a
 * texture; workers touch neither renderer nor log. PollEvents and Render use the same Impl state,
 * and Impl's destructor takes everything down in dependency order.
 */
#include "engine/sdl/sdl_backend.h"

#include "engine/sdl/sdl_api.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/md5.h"
#include "engine/core/time.h"
#include "engine/gfx/audio.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/events.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/text_layout.h"
#include "engine/gfx/widgets.h"
#include "engine/gfx/world.h"
#include "engine/sdl/raster_cache.h"

namespace engine {
namespace {

constexpr int kFontFace = 2;  // Noto Sans CJK SC inside the collection
// Create divides the output size by these to choose the SVG raster scale.
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;  // the canvases' reference size
constexpr int kDecodeThreads = 2;

// Turns a channel value of 0 to 1 into a byte, rounded to nearest: 0.5 gives 127.5, which lround
// takes to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// ---- Fonts ----------------------------------------------------------------------------------

// One font object per style, opened once and set to each size when asked: opening the CJK
// collection costs milliseconds, changing the size microseconds.
class SdlFonts : public FontMetrics {
 public:
  // Opens nothing yet; each face is opened when Font first asks for it. An empty path makes Font
  // return null without calling SDL_ttf.
  explicit SdlFonts(std::string path) : path_(std::move(path)) {}
  ~SdlFonts() override {
    for (Face& f : faces_)
      if (f.font) TTF_CloseFont(f.font);
  }

  // Returns the face set to `size` rounded to whole pixels within 1 to 512, so 15.6 gives 16. Both
  // the pointer and its size are shared: the next call for the same style may change the size, so
  // use the font before asking again. The class keeps ownership.
  TTF_Font* Font(float size, bool bold) {
    int px = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
    Face& face = faces_[bold ? 1 : 0];
    if (!face.font && !face.failed) {
      face.font = path_.empty() ? nullptr : TTF_OpenFontIndex(path_.c_str(), px, kFontFace);
      // A file that has no face of that index, such as a plain single-face font, is opened again
      // at its first face.
      if (!face.font && !path_.empty()) face.font = TTF_OpenFont(path_.c_str(), px);
      if (!face.font) {
        // A failed face is not tried again, and warned_ is shared by both faces, so a bad file is
        // logged once and not at every text drawn.
        face.failed = true;
        if (!warned_) LogError("Font could not be opened: '", path_, "': ", TTF_GetError());
        warned_ = true;
        return nullptr;
      }
      // The bold style is set once, at opening; as bold has its own font object, regular text is
      // not affected.
      if (bold) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
      face.px = px;
    }
    // px changes only when SDL_ttf accepted the size, so a refused change is tried again at the
    // next call.
    if (face.font && face.px != px && TTF_SetFontSize(face.font, px) == 0) face.px = px;
    return face.font;
  }

  // Measures at the whole pixel size and scales the result back to `size`, so layout follows
  // fractional sizes smoothly. At 15.6 the glyph is measured at 16; an advance of 8 becomes 8 *
  // 15.6 / 16 = 7.8.
  float Advance(char32_t c, float size) override {
    int px = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
    // The pixel size fills the upper 32 bits and the code point the lower 32, so two different
    // pairs never share a key.
    uint64_t key = (static_cast<uint64_t>(px) << 32) | c;
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second * size / static_cast<float>(px);
    // The estimate used when there is no font or no metrics for the glyph: a full em for wide
    // characters, half an em for others. At 16 px that is 16 or 8.
    float adv = IsWideChar(c) ? static_cast<float>(px) : px * 0.5f;
    if (TTF_Font* f = Font(static_cast<float>(px), false)) {
      int minx, maxx, miny, maxy, a;
      if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &a) == 0) adv = static_cast<float>(a);
    }
    // Stored unscaled, at the whole pixel size, so all sizes that round to the same pixel share
    // one entry. An estimate is stored as well.
    advances_[key] = adv;
    return adv * size / static_cast<float>(px);
  }
  // Scales like Advance: a line skip of 23 measured at 16 gives 23 * 15.6 / 16 = 22.425 for size
  // 15.6. The divisor is kept at 1 or more, so a size that rounds to 0 does not divide by zero.
  // Without a font the height is 1.25 times the size, 40 for size 32.
  float LineHeight(float size) override {
    TTF_Font* f = Font(size, false);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) * size / std::max(1.0f, std::round(size)) : size * 1.25f;
  }
  // Without a font the whole size counts as ascent.
  float Ascent(float size) override {
    TTF_Font* f = Font(size, false);
    return f ? static_cast<float>(TTF_FontAscent(f)) * size / std::max(1.0f, std::round(size)) : size;
  }

 private:
  struct Face {
    TTF_Font* font = nullptr;
    int px = 0;  // the size it is set to
    // Set when opening failed; keeps Font from opening the file again.
    bool failed = false;
  };
  std::string path_;
  Face faces_[2];  // regular, bold
  // Advances of the regular face by pixel size and code point; entries stay for the object's life.
  std::unordered_map<uint64_t, float> advances_;
  bool warned_ = false;
};

// ---- Audio ----------------------------------------------------------------------------------

class MixerDevice : public AudioDevice {
 public:
  // Opens the output for 44100 Hz stereo with a buffer of 1024 sample frames. On failure the
  // device stays closed, and Load, Play and the destructor then do nothing.
  bool Open() {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      LogWarning("Audio is off: ", Mix_GetError());
      return false;
    }
    // At most 32 sounds play at once; when all channels are busy Play gets no channel and gives
    // up.
    Mix_AllocateChannels(32);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at another rate, format or channel count than asked for, so Play's
    // offsets are computed from what it reports. With 16-bit stereo a frame is 16 / 8 * 2 = 4
    // bytes.
    Mix_QuerySpec(&freq, &format, &channels);
    frame_bytes_ = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    freq_ = freq;
    open_ = true;
    return true;
  }
  ~MixerDevice() override {
    if (!open_) return;
    // Playback stops before any chunk is freed, as the mixer reads from their buffers. The part
    // chunks go first because they point into the buffers of the loaded ones.
    Mix_HaltChannel(-1);
    for (auto& [v, sub] : subs_) Mix_FreeChunk(sub);
    for (Mix_Chunk* c : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
  }
  // Returns the clip's handle, its index in chunks_: 0 for the first clip, -1 on failure. Chunks
  // are not removed before the destructor, so a handle stays good for the device's life.
  int Load(const AudioClip& clip, const std::string& path) override {
    if (!open_) return -1;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
      LogError("Audio clip '", clip.key, "' could not be loaded: ", Mix_GetError());
      return -1;
    }
    chunks_.push_back(c);
    return static_cast<int>(chunks_.size() - 1);
  }
  // Starts the clip on a free channel after stopping what the voice played before. A clip that
  // failed to load has a negative handle and is ignored.
  void Play(int voice, const AudioClip& clip, float offset, bool loop, float volume) override {
    if (!open_ || clip.device_handle < 0 || clip.device_handle >= static_cast<int>(chunks_.size())) return;
    Stop(voice);
    Mix_Chunk* chunk = chunks_[static_cast<size_t>(clip.device_handle)];
    if (offset > 0 && frame_bytes_ > 0) {
      // The seconds are cut to whole frames before being multiplied into bytes, so the start never
      // falls inside a frame, which would mix up the channels. At 44100 Hz with 4-byte frames, 1.5
      // s gives 66150 * 4 = 264600 bytes.
      Uint32 skip = static_cast<Uint32>(offset * static_cast<float>(freq_)) * static_cast<Uint32>(frame_bytes_);
      // An offset at or past the end plays nothing; the voice's earlier sound has already been
      // stopped.
      if (skip >= chunk->alen) return;
      // The part chunk refers to the loaded chunk's buffer without copying it. subs_ keeps it
      // until Stop or the destructor frees it, also when no channel is found below.
      Mix_Chunk* sub = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
      if (!sub) return;
      subs_[voice] = sub;
      chunk = sub;
    }
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) return;
    // Volume belongs to the channel and outlives the sound that set it, so it is set anew once the
    // channel is known.
    Mix_Volume(ch, static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)));
    voices_[voice] = {ch, chunk};
  }
  // Ends the voice and frees its part chunk. The channel is halted first, because the mixer must
  // not read a chunk that is being freed.
  void Stop(int voice) override {
    auto it = voices_.find(voice);
    if (it != voices_.end()) {
      if (Owns(it->second)) Mix_HaltChannel(it->second.channel);
      voices_.erase(it);
    }
    // Looked up apart from voices_, since a part chunk can exist for a voice that never got a
    // channel.
    auto s = subs_.find(voice);
    if (s != subs_.end()) {
      Mix_FreeChunk(s->second);
      subs_.erase(s);
    }
  }
  void Pause(int voice, bool paused) override {
    auto it = voices_.find(voice);
    // A voice that ended, or whose channel now plays something else, is left alone. Mix_Playing
    // also counts a paused channel as playing, so a paused voice can still be resumed.
    if (it == voices_.end() || !Owns(it->second)) return;
    if (paused)
      Mix_Pause(it->second.channel);
    else
      Mix_Resume(it->second.channel);
  }
  void SetVolume(int voice, float volume) override {
    auto it = voices_.find(voice);
    if (it != voices_.end() && Owns(it->second))
      Mix_Volume(it->second.channel, static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)));
  }
  void SetMasterVolume(float volume) override {
    if (open_) Mix_MasterVolume(static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)));
  }
  void PauseAll(bool paused) override {
    if (!open_) return;
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }

 private:
  struct Voice {
    int channel;
    Mix_Chunk* chunk;
  };
  // A channel number is handed out again once its sound has ended, so the chunk is compared too.
  // If voice 3 ended on channel 5 and voice 7 now plays another chunk there, stopping voice 3 must
  // not halt channel 5.
  static bool Owns(const Voice& v) { return Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk; }
  bool open_ = false;
  int frame_bytes_ = 0;
  int freq_ = 44100;
  std::vector<Mix_Chunk*> chunks_;
  std::map<int, Voice> voices_;
  // Part chunks made for a start offset, by voice; owned here apart from the loaded chunks.
  std::map<int, Mix_Chunk*> subs_;
};


// ---- Image decoding -------------------------------------------------------------------------

// An image file to decode: SVGs are rasterized at the raster size (through the raster cache),
// other files decoded at their own size.
struct ImageJob {
  std::string key;
  // The resolved file path; empty when the key was not found, which Decode reports as an error.
  std::string path;
  float scale = 1;  // SVG raster pixels per image pixel
  int max_side = kMaxImageFileSide;  // the "maxImageSide" setting: no raster side above it
  // The raster cache's folder; empty when there is no data folder, and then nothing is kept.
  std::filesystem::path cache;
  RasterIndex* index = nullptr;  // the cache's index (outlives the job)
  bool cache_only = false;  // fills the raster cache; nothing comes back
  bool prune = false;       // prunes the cache and writes its index; nothing else
  std::shared_ptr<const std::set<std::string>> live;  // prune: the paths of the images in use
};

// What a worker hands back. Messages travel as text because the log belongs to the main thread.
struct DecodedImage {
  std::string key;
  Raster raster;
  std::string error;    // why it failed (no raster)
  std::string warning;  // what the raster cache met (logged by the main thread)
  std::string fault;    // an error beside a raster: rasterized smaller than asked (logged by the main thread)
  bool cache_only = false;
};

// Only a lower-case extension after at least one character counts: "a.png" does, "a.PNG" and a
// bare ".png" do not.
bool IsPng(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0; }

bool IsSvg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0; }

// The surface's pixels as a raster; takes the surface.
bool TakeSurface(SDL_Surface* s, Raster& out) {
  // RGBA32 names the byte order R, G, B, A on every machine, which is the order Raster holds.
  SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  // Frees the source after a conversion, also when the conversion failed and rgba is null. The
  // caller must not free it in either case, and must not pass null.
  if (rgba != s) SDL_FreeSurface(s);
  if (!rgba) return false;
  out.width = rgba->w;
  out.height = rgba->h;
  // A surface may pad its rows, so pitch can exceed width * 4. Copying row by row drops the
  // padding: 3 pixels give 12 bytes, whatever the pitch.
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  out.pixels.resize(row * static_cast<std::size_t>(rgba->h));
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.pixels.data() + row * static_cast<std::size_t>(y),
                static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
  SDL_FreeSurface(rgba);
  return true;
}

// Produces a job's raster by the cheapest way that works: the index and its cache entry, then the
// file's bytes and the entry under their digest, then rasterizing and storing. Only SVGs go
// through the cache. It runs on workers, or on the main thread when there is no decoder, and so
// reports through strings instead of logging.
DecodedImage Decode(const ImageJob& job) {
  DecodedImage out;
  out.key = job.key;
  out.cache_only = job.cache_only;
  if (job.path.empty()) {
    out.error = "no such file";
    return out;
  }
  const bool svg = IsSvg(job.path), png = IsPng(job.path);
  // The index knows an unchanged SVG's size and raster without opening the file.
  const std::optional<RasterIndex::Stamp> stamp =
      svg && job.index ? RasterIndex::StampOf(job.path) : std::nullopt;
  // The stamp was taken before the file is read. If the file changes in between, the index keeps
  // the older stamp, which then no longer matches, and the image is read again.
  const std::optional<RasterIndex::Record> known = stamp ? job.index->Find(job.path, *stamp) : std::nullopt;
  int width = 0, height = 0;
  if (known) {
    width = known->image_width;
    height = known->image_height;
  } else if ((svg || png) && !ReadImageSize(job.path, width, height)) {
    // PNG and SVG sizes are checked before any pixels are decoded, so an oversized image costs no
    // memory.
    out.error = "its size is missing or larger than " + std::to_string(kMaxImageFileSide) + " px a side";
    return out;
  }
  if (!svg) {
    // A PNG over the limit is refused, whereas an SVG over it is rasterized smaller and only
    // reported.
    if (png && FitRaster(width, height, 1.0f, job.max_side).capped) {
      out.error = "a side is larger than the \"maxImageSide\" setting, " + std::to_string(job.max_side) + " px";
      return out;
    }
    // TakeSurface frees the surface whether or not it succeeds, so nothing is left to free here.
    if (SDL_Surface* s = IMG_Load(job.path.c_str()); !s || !TakeSurface(s, out.raster)) out.error = IMG_GetError();
    return out;
  }
  // width and height are about to become the raster's size, while the index also records the
  // image's own.
  const int imageWidth = width, imageHeight = height;
  const RasterSize fit = FitRaster(width, height, job.scale, job.max_side);
  if (fit.capped)
    out.fault = "Image '" + job.path + "' is rasterized at " + std::to_string(fit.width) + "x" +
                std::to_string(fit.height) + " px, not " + std::to_string(std::lround(width * job.scale)) + "x" +
                std::to_string(std::lround(height * job.scale)) + ": the \"maxImageSide\" setting is " +
                std::to_string(job.max_side) + " px";
  width = fit.width;
  height = fit.height;
  const RasterCache cache(job.cache);
  // The raster size must match too, since the scale follows the output size and may differ from
  // the run that wrote the record.
  if (known && known->raster_width == width && known->raster_height == height) {
    // A cache-only job needs just the entry's existence, so it skips unpacking. Damage is found
    // later, when the entry is read for drawing.
    if (job.cache_only && IsRegularFile(cache.DigestPath(known->digest, width, height))) return out;
    // A missing or damaged entry falls through to reading the file, which makes it again.
    if (std::optional<Raster> r = cache.FindDigest(known->digest, width, height, &out.warning)) {
      out.raster = std::move(*r);
      return out;
    }
  }
  const FileRead file = ReadRegularFile(job.path);
  if (!file.ok()) {
    out.error = file.error.empty() ? "unreadable" : file.error;
    return out;
  }
  // The entry is named by content, so a file whose time changed but whose bytes did not still
  // finds its raster.
  const std::string digest = md5::HexDigest(file.bytes);
  // Called only when the entry is in the cache, so a record does not name a raster that could not
  // be stored. A stamp exists only when job.index does, so testing the stamp covers both.
  auto noteInIndex = [&] {
    if (stamp) job.index->Put(job.path, RasterIndex::Record{*stamp, imageWidth, imageHeight, width, height, digest});
  };
  if (job.cache_only && IsRegularFile(cache.DigestPath(digest, width, height))) {
    noteInIndex();
    return out;
  }
  if (std::optional<Raster> r = cache.FindDigest(digest, width, height, &out.warning)) {
    out.raster = std::move(*r);
    noteInIndex();
    return out;
  }
  SDL_Surface* s = nullptr;
  // The stream reads file.bytes in place, so `file` must live until it is closed. The SVG loader
  // leaves the stream open, hence the close here.
  if (SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()))) {
    s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
  }
  if (!s || !TakeSurface(s, out.raster)) {
    out.error = IMG_GetError();
    return out;
  }
  // Passing `stored` keeps the worker from logging and tells whether the entry was written. A
  // failed write leaves the raster usable: it becomes a warning, and the image is rasterized again
  // next time.
  std::string stored;
  cache.StoreDigest(digest, out.raster, &stored);
  if (stored.empty())
    noteInIndex();
  else
    out.warning = std::move(stored);
  return out;
}

// Drops what the cache holds for images no longer met and writes its index.
DecodedImage Prune(const ImageJob& job) {
  DecodedImage out;
  // Marks the result as no image, so PumpImages logs its warning and stores nothing under a key.
  out.cache_only = true;
  if (!job.index || !job.live) return out;
  out.warning = job.index->Prune(*job.live);
  // The index is saved even when pruning reported a problem; that first problem is then the one
  // passed on.
  if (std::string saved = job.index->Save(); out.warning.empty()) out.warning = std::move(saved);
  return out;
}

// Worker threads that decode image files; the main thread takes what they finished.
class ImageDecoder {
 public:
  // The threads hold `this`, so the decoder must stay at one address until they are joined.
  explicit ImageDecoder(int threads) {
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
  }
  // Workers finish the job in hand and drop those still waiting. The flag is set under the mutex
  // so that a worker about to wait cannot miss it.
  ~ImageDecoder() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  // Urgent: a frame waits to draw it; soon: its sprite was loaded; background: after all else.
  enum class Priority { Urgent, Soon, Background };
  void Request(ImageJob job, Priority priority) {
    {
      std::lock_guard lock(mutex_);
      // Urgent jobs go in at the front, so the latest one is taken first.
      if (priority == Priority::Urgent)
        jobs_.push_front(std::move(job));
      else if (priority == Priority::Soon)
        jobs_.push_back(std::move(job));
      else
        background_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  // Moves a waiting job of `key` to the front.
  void Hurry(const std::string& key) {
    std::lock_guard lock(mutex_);
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
      if (it->key == key) {
        // Moved out before erasing, as erase destroys the element. It also invalidates the
        // iterator, so the loop ends here.
        ImageJob job = std::move(*it);
        jobs_.erase(it);
        jobs_.push_front(std::move(job));
        return;
      }
  }
  // Cache-only jobs finished so far.
  long long backgroundDone() const { return background_done_; }
  // Swapping empties done_ under a short lock, so workers are hardly held up while the main thread
  // handles the results.
  std::vector<DecodedImage> TakeDone() {
    std::lock_guard lock(mutex_);
    std::vector<DecodedImage> out;
    out.swap(done_);
    return out;
  }

 private:
  void Work() {
    for (;;) {
      ImageJob job;
      {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping and after each wake, so jobs queued earlier and
        // wakes without cause are both handled.
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty() || !background_.empty(); });
        if (stop_) return;
        // Background work is taken only when no other job waits; a background job already running
        // is not interrupted.
        std::deque<ImageJob>& from = jobs_.empty() ? background_ : jobs_;
        job = std::move(from.front());
        from.pop_front();
      }
      const bool background = job.cache_only;
      // Runs without the lock, so other workers and the main thread can use the queues meanwhile.
      DecodedImage image = job.prune ? Prune(job) : Decode(job);
      // Counted after Decode returns, so when the count reaches the number asked for, all their
      // index records are in. The prune job has cache_only unset and is not counted.
      if (background) ++background_done_;
      // A cache-only job without a warning has nothing for the main thread and is dropped.
      if (job.cache_only && image.warning.empty()) continue;
      std::lock_guard lock(mutex_);
      done_.push_back(std::move(image));
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<ImageJob> jobs_;
  std::deque<ImageJob> background_;
  std::vector<DecodedImage> done_;
  // Atomic because the main thread reads it without taking the mutex.
  std::atomic<long long> background_done_{0};
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

// Returns the QO_FONT setting as it stands, without checking that the file exists, else the first
// known path present, else an empty string.
std::string FindCjkFont() {
  static const char* kKnown[] = {
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
  };
  if (const char* env = std::getenv("QO_FONT"); env && *env) return env;
  // The error-code form of exists does not throw; a path that cannot be examined counts as absent.
  std::error_code ec;
  for (const char* p : kKnown)
    if (std::filesystem::exists(p, ec)) return p;
  return {};
}

// Gives text measuring without a window: it needs only the SDL table and SDL_ttf. Returns null,
// logged, when the font cannot be used.
std::unique_ptr<FontMetrics> CreateFontMetrics(const std::string& fontPath) {
  const std::string path = fontPath.empty() ? FindCjkFont() : fontPath;
  if (path.empty()) {
    LogError("No CJK font found (set QO_FONT to a font file)");
    return nullptr;
  }
  if (!sdl_api::Load()) return nullptr;
  if (TTF_Init() != 0) {
    LogError("SDL_ttf could not start: ", TTF_GetError());
    return nullptr;
  }
  auto fonts = std::make_unique<SdlFonts>(path);
  // Opens the font now, so that a bad file is refused here instead of yielding estimated widths
  // later. The opened face is kept for use.
  if (!fonts->Font(32, false)) return nullptr;
  return fonts;
}

// ---- Back end -------------------------------------------------------------------------------

struct SdlBackend::Impl {
  Engine* engine = nullptr;
  SdlOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlFonts> fonts;
  std::unique_ptr<MixerDevice> audio;
  // Which libraries started; the destructor shuts down SDL_ttf and SDL_image only if they did.
  bool ttf = false, img = false, sdl_audio = false;

  struct Tex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    // The frame that last drew it; set for text textures only, for TrimTextCache.
    long long used = 0;
  };
  std::map<std::string, Tex> images;  // by asset key (null texture: failed)
  std::map<int, Tex> targets;          // render textures by id
  SDL_Texture* drawing_target = nullptr;  // the target of the pass being drawn (null: the window)
  std::map<std::string, Tex> texts;    // text runs by size, style and string
  SDL_Surface* last_frame = nullptr;
  long long frames = 0;
  bool paused = false;
  bool text_input = false;
  float scale_x = 1, scale_y = 1;  // window to output pixels
  std::chrono::steady_clock::time_point next_frame = std::chrono::steady_clock::now();

  // Also runs when Create gives up halfway, so each handle is tested before it is released.
  ~Impl() {
    // Joining the workers comes first: their jobs hold pointers to the indexes, and saving
    // afterwards catches the last records.
    decoder.reset();
    SaveRasterIndexes();
    // The observer holds a raw pointer to this object, so it must go before the object does. The
    // engine therefore has to outlive the back end.
    if (engine) engine->Service<SpriteCache>().SetObserver(nullptr);
    for (auto& [k, t] : images)
      if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : targets)
      if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : texts)
      if (t.tex) SDL_DestroyTexture(t.tex);
    if (last_frame) SDL_FreeSurface(last_frame);
    GfxWorld& w = GfxWorld::Get();
    // GfxWorld lets go of fonts and audio before they are destroyed.
    w.SetFonts(nullptr);
    w.SetAudioDevice(nullptr);
    audio.reset();
    fonts.reset();
    // Textures are gone by now; they belong to the renderer, and the renderer to the window. The
    // fonts were closed above because that must happen before TTF_Quit.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (ttf) TTF_Quit();
    if (img) IMG_Quit();
    SDL_Quit();
  }

  // On a high-density display the output has more pixels than the window has units: 800 units and
  // 1600 pixels give a scale of 2. A zero output size leaves Screen unchanged, and a zero window
  // size gives scale 1 instead of dividing by zero.
  void UpdateSize() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_GetWindowSize(window, &ww, &wh);
    if (ow > 0 && oh > 0) Screen::SetSize(ow, oh);
    scale_x = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
    scale_y = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1;
  }

  // Scales to output pixels and turns y upward from the bottom edge. With scale 2 and an output
  // height of 1200, the point (50, 100) becomes (100, 1000).
  Vector2 ToScreen(int x, int y) const {
    return {static_cast<float>(x) * scale_x, static_cast<float>(Screen::height()) - static_cast<float>(y) * scale_y};
  }

  // Images are decoded on worker threads, asked for when their sprite comes into the cache or,
  // at the latest, when a frame first draws them; a frame draws an image once it is decoded and
  // uploads at most kUploadBudget of pixels not yet drawn. With wait_for_images a frame waits
  // for what it draws.
  static constexpr double kUploadBudgetMs = 4.0;
  // Null with wait_for_images; Image then decodes on the spot.
  std::unique_ptr<ImageDecoder> decoder;
  // A key moves from `decoding` to `decoded` to `images`; a failed one goes straight to `images`
  // with a null texture.
  std::set<std::string> decoding;                // asked for, not back yet
  std::map<std::string, Raster> decoded;         // back, not uploaded yet
  float raster_scale = 2;                        // SVG raster pixels per image pixel

  // The raster cache's index by folder, loaded at its first use; never dropped while jobs may
  // hold it.
  std::map<std::filesystem::path, std::unique_ptr<RasterIndex>> raster_indexes;

  RasterIndex* Index(const std::filesystem::path& folder) {
    // The map holds pointers, so the index address given to jobs stays the same when other folders
    // are added.
    std::unique_ptr<RasterIndex>& index = raster_indexes[folder];
    if (!index) {
      index = std::make_unique<RasterIndex>(folder);
      if (std::string problem = index->problem(); !problem.empty()) LogWarning(problem);
    }
    return index.get();
  }

  void SaveRasterIndexes() {
    for (auto& [folder, index] : raster_indexes)
      if (std::string problem = index->Save(); !problem.empty()) LogWarning(problem);
  }

  // Gathers paths and settings on the main thread, so that a worker needs only the job. Without a
  // data folder, cache and index stay empty and SVGs are rasterized anew in each run.
  ImageJob Job(const std::string& key) {
    ImageJob job;
    job.key = key;
    job.path = ResolveContentPath(key);
    job.scale = raster_scale;
    job.max_side = MaxImageSide();
    const std::string data = Application::persistentDataPath();
    if (!data.empty()) {
      job.cache = std::filesystem::path(data) / "RasterCache";
      job.index = Index(job.cache);
    }
    return job;
  }

  // Starts decoding `key` unless it is known already.
  void Prefetch(const std::string& key, bool urgent) {
    // `images` also holds failed keys, so a broken image is not asked for again.
    if (key.empty() || images.count(key) || decoded.count(key)) return;
    if (decoding.count(key)) {
      if (urgent) decoder->Hurry(key);
      return;
    }
    decoding.insert(key);
    decoder->Request(Job(key), urgent ? ImageDecoder::Priority::Urgent : ImageDecoder::Priority::Soon);
  }

  // Leaves an entry in `images` in every case, with a null texture on failure, so the key counts
  // as settled. An invalid raster adds no message, as the callers report the decoding error.
  Tex& Upload(const std::string& key, const Raster& r) {
    Tex t;
    if (r.valid()) {
      t.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, r.width, r.height);
      if (t.tex && SDL_UpdateTexture(t.tex, nullptr, r.pixels.data(), r.width * 4) != 0) {
        SDL_DestroyTexture(t.tex);
        t.tex = nullptr;
      }
      if (t.tex) {
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        t.w = r.width;
        t.h = r.height;
      } else {
        LogError("Image could not be made a texture: '", key, "': ", SDL_GetError());
      }
    }
    return images[key] = t;
  }

  // Once, at the first frame: every SVG of the content not in the raster cache yet is rasterized
  // into it behind all other work, so that later screens (and later starts) read their rasters.
  // Once every SVG has been met, the cache drops the entries of images no longer in use.
  bool warmed = false;
  long long warming = 0;  // cache-only jobs asked for
  ImageJob prune_job;
  void WarmRasterCache() {
    // Set before anything else, so an early return is not followed by another try each frame.
    warmed = true;
    auto live = std::make_shared<std::set<std::string>>();
    for (const AssetEntry& entry : Assets::Get().catalog().entries()) {
      if (!IsSvg(entry.key)) continue;
      ImageJob job = Job(entry.key);
      if (job.cache.empty()) return;
      job.cache_only = true;
      // The prune job shares this set and is sent only later, from PumpImages, so no worker reads
      // it while it is being filled.
      live->insert(job.path);
      if (!prune_job.index) {
        prune_job.index = job.index;
        prune_job.prune = true;
        prune_job.live = live;
      }
      decoder->Request(std::move(job), ImageDecoder::Priority::Background);
      ++warming;
    }
  }

  // Takes the decoders' results and uploads decoded images within the frame's budget.
  void PumpImages() {
    if (!decoder) return;
    if (!warmed) WarmRasterCache();
    // Pruning waits until each warming job is done. Earlier, the index would lack records of
    // images still in use, and their entries would be removed.
    if (prune_job.prune && decoder->backgroundDone() == warming) {
      decoder->Request(std::move(prune_job), ImageDecoder::Priority::Background);
      // Moving from a job leaves its bool flags as they were, so without this reset the prune job
      // would be sent again every frame.
      prune_job = ImageJob{};
    }
    for (DecodedImage& d : decoder->TakeDone()) {
      if (!d.warning.empty()) LogWarning(d.warning);
      if (!d.fault.empty()) LogError(d.fault);
      // Cache-only results were never in `decoding` and carry no raster.
      if (d.cache_only) continue;
      decoding.erase(d.key);
      if (!d.error.empty() || !d.raster.valid()) {
        LogError("Image could not be loaded: '", d.key, "': ", d.error);
        // The empty entry marks the failure, so later frames neither ask again nor log again.
        images[d.key] = Tex{};
      } else {
        decoded[d.key] = std::move(d.raster);
      }
    }
    const auto start = std::chrono::steady_clock::now();
    // The time is checked before each upload, not during it, so one large image may overrun the
    // budget. What is left waits for the next frame.
    while (!decoded.empty() &&
           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() < kUploadBudgetMs) {
      auto it = decoded.begin();
      Upload(it->first, it->second);
      decoded.erase(it);
    }
  }

  // Returns the texture, or null when it failed or is not ready. A key not yet known is asked for
  // as urgent.
  SDL_Texture* Image(const std::string& key) {
    auto it = images.find(key);
    if (it != images.end()) return it->second.tex;
    if (!decoder) {
      DecodedImage d = Decode(Job(key));
      if (!d.warning.empty()) LogWarning(d.warning);
      if (!d.fault.empty()) LogError(d.fault);
      if (!d.error.empty()) LogError("Image could not be loaded: '", key, "': ", d.error);
      return Upload(key, d.raster).tex;
    }
    // Already decoded and needed now, so it is uploaded regardless of the budget. The raster is
    // erased only after the upload has read it.
    if (auto r = decoded.find(key); r != decoded.end()) {
      SDL_Texture* tex = Upload(key, r->second).tex;
      decoded.erase(r);
      return tex;
    }
    Prefetch(key, true);
    return nullptr;
  }

  // Returns the render texture of `id`, made anew when the size differs from last time; its old
  // contents are then lost.
  SDL_Texture* Target(int id, int w, int h) {
    auto it = targets.find(id);
    if (it != targets.end()) {
      if (it->second.w == w && it->second.h == h) return it->second.tex;
      SDL_DestroyTexture(it->second.tex);
      targets.erase(it);
    }
    Tex t;
    t.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    t.w = w;
    t.h = h;
    if (t.tex) {
      SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
      // A new target holds whatever the video memory held (earlier frames): it starts clear.
      SDL_SetRenderTarget(renderer, t.tex);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
      SDL_RenderClear(renderer);
      // Clearing changed the render target, so the one in use before is bound again.
      SDL_SetRenderTarget(renderer, drawing_target);
    }
    targets[id] = t;
    return t.tex;
  }

  Tex* TextTexture(const DrawCmd& cmd) {
    int px = std::clamp(static_cast<int>(std::lround(cmd.size)), 1, 512);
    // Bold "Hi" at 32 px has the key "32b:Hi", regular "32:Hi". Colour is left out on purpose: the
    // text is rendered white and tinted by DrawText, so one texture serves all colours.
    std::string key = std::to_string(px) + (cmd.bold ? "b:" : ":") + cmd.text;
    auto it = texts.find(key);
    if (it != texts.end()) {
      it->second.used = frames;
      return it->second.tex ? &it->second : nullptr;
    }
    Tex t;
    t.used = frames;
    TTF_Font* f = fonts->Font(static_cast<float>(px), cmd.bold);
    if (f) {
      SDL_Color white{255, 255, 255, 255};
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, cmd.text.c_str(), white)) {
        t.tex = SDL_CreateTextureFromSurface(renderer, s);
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
        if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
      }
    }
    // Failures are stored too, so a text that cannot be rendered is not tried again each frame.
    // The returned pointer holds until TrimTextCache erases the entry.
    auto& slot = texts[key] = t;
    return slot.tex ? &slot : nullptr;
  }

  void TrimTextCache() {
    for (auto it = texts.begin(); it != texts.end();) {
      // Render calls this every 60 frames, so a text leaves 121 to 180 frames after it was last
      // drawn.
      if (frames - it->second.used > 120) {
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Draws from a render texture, an image, or, with neither named, in plain vertex colours.
  void DrawTriangles(const DrawCmd& cmd) {
    SDL_Texture* tex = nullptr;
    if (cmd.texture.render_target) {
      auto it = targets.find(cmd.texture.render_target);
      tex = it == targets.end() ? nullptr : it->second.tex;
      if (!tex) return;  // nothing rendered into it yet
    } else if (!cmd.texture.key.empty()) {
      tex = Image(cmd.texture.key);
    }
    std::vector<SDL_Vertex> v(cmd.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
      const DrawVertex& d = cmd.vertices[i];
      v[i].position = {d.pos.x, d.pos.y};
      v[i].color = {Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a)};
      v[i].tex_coord = {d.uv.x, d.uv.y};
    }
    // The blend mode stays with the texture, so it is set for each draw; otherwise an additive
    // draw would carry over to the next one.
    if (tex) SDL_SetTextureBlendMode(tex, cmd.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // No index list is given, so each three vertices in a row form a triangle.
    SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
    if (cmd.flash > 0 && tex) {
      // Draws the same triangles again, adding the texture scaled by the flash. With flash 0.5 and
      // full alpha, a texel of 200 adds about 100. Alpha is kept, so transparent parts do not
      // light up.
      for (auto& x : v) x.color = {Byte(cmd.flash), Byte(cmd.flash), Byte(cmd.flash), x.color.a};
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
      SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
  }

  void DrawText(const DrawCmd& cmd) {
    Tex* t = TextTexture(cmd);
    if (!t) return;
    // The texture is shared by all texts of the same key, so tint and alpha are set before each
    // draw.
    SDL_SetTextureColorMod(t->tex, Byte(cmd.color.r), Byte(cmd.color.g), Byte(cmd.color.b));
    SDL_SetTextureAlphaMod(t->tex, Byte(cmd.color.a));
    SDL_FRect dst{cmd.origin.x, cmd.origin.y, static_cast<float>(t->w), static_cast<float>(t->h)};
    SDL_RenderCopyF(renderer, t->tex, nullptr, &dst);
  }

  void Draw(const DrawList& list) {
    for (const DrawPass& pass : list.passes) {
      SDL_Texture* target = pass.target ? Target(pass.target, pass.width, pass.height) : nullptr;
      // Without its texture the pass is skipped; drawing it anyway would land in the window.
      if (pass.target && !target) continue;
      drawing_target = target;
      SDL_SetRenderTarget(renderer, target);
      SDL_RenderSetClipRect(renderer, nullptr);
      if (pass.clear) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Byte(pass.clear_color.r), Byte(pass.clear_color.g), Byte(pass.clear_color.b),
                               Byte(pass.clear_color.a));
        SDL_RenderClear(renderer);
      }
      // Remembers whether a clip is set, so that it is lifted only when an unclipped command
      // follows a clipped one.
      bool clipping = false;
      for (const DrawCmd& cmd : pass.cmds) {
        if (cmd.clipped) {
          SDL_Rect r{static_cast<int>(std::floor(cmd.clip.x)), static_cast<int>(std::floor(cmd.clip.y)),
                     static_cast<int>(std::ceil(cmd.clip.width)), static_cast<int>(std::ceil(cmd.clip.height))};
          SDL_RenderSetClipRect(renderer, &r);
          clipping = true;
        } else if (clipping) {
          SDL_RenderSetClipRect(renderer, nullptr);
          clipping = false;
        }
        if (cmd.kind == DrawCmd::Kind::Text)
          DrawText(cmd);
        else
          DrawTriangles(cmd);
      }
    }
    // Leaves the window as target without a clip, which Capture and the present step rely on.
    drawing_target = nullptr;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
  }

  // Copies the finished frame into last_frame for WriteScreenshot. The surface is reused until the
  // output size changes.
  void Capture() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) return;
    if (last_frame && (last_frame->w != w || last_frame->h != h)) {
      SDL_FreeSurface(last_frame);
      last_frame = nullptr;
    }
    if (!last_frame) last_frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!last_frame) return;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, last_frame->pixels, last_frame->pitch) != 0)
      LogError("Reading the frame failed: ", SDL_GetError());
  }

  void SetPaused(bool p) {
    // Losing focus and being minimized can both arrive for one action; the second changes nothing.
    if (p == paused) return;
    paused = p;
    // A release that happens while the window is away may never arrive, so held pointers are
    // cancelled.
    if (p) GfxWorld::Get().input.CancelAll();
    engine->SetApplicationPause(p);
  }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::Create(Engine& engine, const SdlOptions& options) {
  if (!sdl_api::Load()) return nullptr;
  // Touches arrive as mouse events and the mouse makes no touch events, so PollEvents handles the
  // mouse alone and sees nothing twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogError("SDL could not start: ", SDL_GetError());
    return nullptr;
  }
  // From here on each early return destroys impl, which closes what was opened so far and quits
  // SDL.
  auto impl = std::make_unique<Impl>();
  impl->engine = &engine;
  impl->options = options;
  impl->img = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (TTF_Init() == 0)
    impl->ttf = true;
  else
    LogError("SDL_ttf could not start: ", TTF_GetError());
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    LogError("The window could not be opened: ", SDL_GetError());
    return nullptr;
  }
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // Falls back to drawing in software when no accelerated renderer with render targets is to be
  // had.
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    LogError("No renderer: ", SDL_GetError());
    return nullptr;
  }
  impl->UpdateSize();
  // SVGs are rasterized at twice their size on a screen of the canvas' reference size (and in
  // proportion on smaller ones), so that they stay sharp when scaled up.
  {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(impl->renderer, &ow, &oh);
    // The larger of the two ratios counts. At 540x960 both are 0.5 and the scale is 1; at
    // 1080x1920 it is 2, and larger outputs stay at 2. It is not changed when the window is
    // resized later.
    const float fit = std::max(static_cast<float>(ow) / kReferenceWidth, static_cast<float>(oh) / kReferenceHeight);
    impl->raster_scale = std::clamp(2.0f * fit, 0.5f, 2.0f);
  }
  if (!options.wait_for_images) {
    // Comes after raster_scale is set, as each job copies it.
    impl->decoder = std::make_unique<ImageDecoder>(kDecodeThreads);
    Impl* m = impl.get();
    engine.Service<SpriteCache>().SetObserver([m](const Sprite& sprite) { m->Prefetch(sprite.texture_key, false); });
  }

  std::string font = options.font_path.empty() ? FindCjkFont() : options.font_path;
  if (font.empty()) LogError("No CJK font found; texts will not be drawn (set QO_FONT to a font file)");
  // If SDL_ttf did not start, the empty path keeps SdlFonts from calling it, and text falls back
  // to estimated sizes.
  impl->fonts = std::make_unique<SdlFonts>(impl->ttf ? font : std::string());
  GfxWorld& world = GfxWorld::Get();
  world.SetFonts(impl->fonts.get());

  if (options.audio && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    impl->sdl_audio = true;
    auto dev = std::make_unique<MixerDevice>();
    // GfxWorld gets the device only if it opened; otherwise it is dropped and the game runs
    // without sound.
    if (dev->Open()) {
      impl->audio = std::move(dev);
      world.SetAudioDevice(impl->audio.get());
    }
  } else if (options.audio) {
    LogWarning("Audio is off: ", SDL_GetError());
  }
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

// Handles the whole event queue and returns false once a quit was among the events.
bool SdlBackend::PollEvents() {
  Impl& m = *impl_;
  InputState& in = GfxWorld::Get().input;
  SDL_Event e;
  bool keep = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        keep = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: m.UpdateSize(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: m.SetPaused(true); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: m.SetPaused(false); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // The left button is pointer 0, the right one pointer 1.
        if (e.button.button == SDL_BUTTON_LEFT) in.PointerDown(0, m.ToScreen(e.button.x, e.button.y));
        if (e.button.button == SDL_BUTTON_RIGHT) in.PointerDown(1, m.ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) in.PointerUp(0, m.ToScreen(e.button.x, e.button.y));
        if (e.button.button == SDL_BUTTON_RIGHT) in.PointerUp(1, m.ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION: {
        Vector2 p = m.ToScreen(e.motion.x, e.motion.y);
        // The position is updated on every motion, whereas pointers move only while their button
        // is held.
        in.SetMousePosition(p);
        if (e.motion.state & SDL_BUTTON_LMASK) in.PointerMove(0, p);
        if (e.motion.state & SDL_BUTTON_RMASK) in.PointerMove(1, p);
        break;
      }
      case SDL_TEXTINPUT:
        in.TextInput(e.text.text);
        break;
      case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
          case SDLK_BACKSPACE: in.KeyDown(KeyCode::Backspace); break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: in.KeyDown(KeyCode::Return); break;
          case SDLK_ESCAPE: in.KeyDown(KeyCode::Escape); break;
          default: break;
        }
        break;
      default:
        break;
    }
  }
  // Text input is on while an input field has the focus.
  GameObject* sel = EventSystem::current().currentSelectedGameObject();
  auto* field = sel ? sel->GetComponent<InputField>() : nullptr;
  bool want = field && field->isFocused();
  // SDL is told only when the wish changes, not on every call.
  if (want != m.text_input) {
    if (want)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
    m.text_input = want;
  }
  return keep;
}

void SdlBackend::Render() {
  Impl& m = *impl_;
  // Comes before drawing, so that images finished since the last frame appear in this one.
  m.PumpImages();
  m.Draw(BuildDrawList());
  // Read before presenting, since the back buffer's contents are undefined afterwards.
  if (m.options.capture_frames) m.Capture();
  SDL_RenderPresent(m.renderer);
  ++m.frames;
  if (m.frames % 60 == 0) m.TrimTextCache();
  if (m.options.pace) {
    int fps = Time::targetFrameRate();
    if (fps > 0) {
      auto now = std::chrono::steady_clock::now();
      // The deadline advances by a fixed step, 16666 microseconds at 60 fps, so a sleep that ran
      // long shortens the next one. A frame that missed its deadline resets it to now, so lost
      // time is not chased by a burst of frames.
      m.next_frame += std::chrono::microseconds(1000000 / fps);
      if (m.next_frame > now)
        std::this_thread::sleep_until(m.next_frame);
      else
        m.next_frame = now;
    }
  }
}

long long SdlBackend::framesRendered() const { return impl_->frames; }

bool SdlBackend::WriteScreenshot(const std::string& path) {
  Impl& m = *impl_;
  // There is a frame only if capture_frames was on and one has been rendered.
  if (!m.last_frame) {
    LogError("No frame to write to '", path, "'");
    return false;
  }
  // Written as the game's own files are: never through a link, never half-written.
  if (IsPresent(path) && !IsRegularFile(path)) {
    LogError("The screenshot is not written to '", path, "': it is a link or not a file");
    return false;
  }
  // Room for the pixels as they stand and the format's overhead: a PNG is never larger.
  const SDL_Surface* f = m.last_frame;
  const std::size_t pixels = static_cast<std::size_t>(f->h) * static_cast<std::size_t>(f->pitch);
  // For 1080x1920 at 4 bytes a pixel: 8294400 + 518400 + 65536 = 8878336 bytes.
  std::string png(pixels + pixels / 16 + 64 * 1024, '\0');
  SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  // The 0 keeps the stream open after saving, because its position is still needed below.
  if (!out || IMG_SavePNG_RW(m.last_frame, out, 0) != 0) {
    LogError("The screenshot could not be written to '", path, "': ", IMG_GetError());
    if (out) SDL_RWclose(out);
    return false;
  }
  // The position is the number of bytes written, so the spare room is cut off; a negative error
  // value becomes 0.
  png.resize(static_cast<std::size_t>(std::max<Sint64>(0, SDL_RWtell(out))));
  SDL_RWclose(out);
  std::string error;
  if (!WriteFileAtomically(path, png, &error)) {
    LogError("The screenshot could not be written to '", path, "': ", error);
    return false;
  }
  return true;
}

}  // namespace engine
