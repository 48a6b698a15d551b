// Renders the widget demo through the SDL back end on SDL's offscreen video driver and checks
// the screenshot.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/sprite.h"
#include "engine/core/time.h"
#include "engine/gfx/world.h"
#include "engine/sdl/sdl_backend.h"
#include "support/temp_folder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QO_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QO_LSAN 1
#endif
#ifdef QO_LSAN
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {

// SDL's video, audio and font libraries keep (and dlclose) allocations they never free; they are
// not this program's leaks.
struct SystemLibraryAllocations {
#ifdef QO_LSAN
  __lsan::ScopedDisabler disabler;
#endif
};

std::shared_ptr<const ObjectTemplate> LoadDemo() {
  std::ifstream in(std::string(QO_CONTENT_DIR) + "/Assets/Resource/Demo/WidgetDemo.prefab");
  std::stringstream ss;
  ss << in.rdbuf();
  return ObjectTemplate::Parse(ss.str(), "Assets/Resource/Demo/WidgetDemo.prefab");
}

Uint32 Pixel(SDL_Surface* s, int x, int y) {
  return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// The back end on SDL's offscreen driver, unpaced, waiting for the images it draws, with `data`
// as the data folder (its raster cache, never the user's); null when SDL has no offscreen video.
std::unique_ptr<SdlBackend> OffscreenBackend(Engine& eng, const std::filesystem::path& data) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Application::SetPersistentDataPath(data.string());
  SdlOptions opt;
  opt.capture_frames = true;
  opt.wait_for_images = true;
  opt.pace = false;
  return SdlBackend::Create(eng, opt);
}

SDL_Surface* ReadShot(const std::filesystem::path& path) {
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  EXPECT_NE(raw, nullptr) << IMG_GetError();
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

// The demo's third frame through a new back end that waits for its images, with `data` as the
// data folder (its raster cache); null when no window back end or font is available (the
// reason in `skip`).
SDL_Surface* ShootDemo(const std::filesystem::path& data, std::string& skip, bool frozen = false) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Application::SetPersistentDataPath(data.string());
  Engine eng;
  SdlOptions opt;
  opt.capture_frames = true;
  opt.wait_for_images = true;
  opt.pace = false;
  auto backend = SdlBackend::Create(eng, opt);
  if (!backend) {
    skip = "SDL offscreen video is not available";
    return nullptr;
  }
  if (FindCjkFont().empty()) {
    skip = "no CJK font installed";
    return nullptr;
  }
  eng.SetBackend(backend.get());
  auto demo = LoadDemo();
  EXPECT_TRUE(demo);
  EXPECT_TRUE(demo && demo->Instantiate(nullptr));
  if (frozen) Time::SetTimeScale(0);
  eng.StepFrames(3);
  EXPECT_EQ(backend->framesRendered(), 3);

  auto path = data / "demo.png";
  EXPECT_TRUE(backend->WriteScreenshot(path.string()));
  eng.SetBackend(nullptr);
  return ReadShot(path);
}

// The pixels in which two shots of the demo differ (its particles move at random).
long DifferingPixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return static_cast<long>(a->w) * a->h;
  long n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      if (Pixel(a, x, y) != Pixel(b, x, y)) ++n;
  return n;
}
// A wrong raster (channels swapped, an image missing) changes far more than the particles.
constexpr long kParticlePixels = 2000;

}  // namespace

TEST(SdlScreenshot, DemoFrameIsDrawnWithTextAndSprites) {
  [[maybe_unused]] SystemLibraryAllocations ignore;
  qo_test::TempFolder data;
  std::string skip;
  SDL_Surface* s = ShootDemo(data.path(), skip);
  if (!s && !skip.empty()) GTEST_SKIP() << skip;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);

  const Uint32 background = Pixel(s, 2, s->h - 2);  // the camera's clear colour, bottom corner
  std::set<Uint32> colours;
  long differing = 0;
  for (int y = 0; y < s->h; y += 2)
    for (int x = 0; x < s->w; x += 2) {
      Uint32 p = Pixel(s, x, y);
      colours.insert(p);
      if (p != background) ++differing;
    }
  const long sampled = (s->w / 2) * (s->h / 2);
  EXPECT_GT(colours.size(), 200u);          // anti-aliased text, gradients, sprites
  EXPECT_GT(differing, sampled / 5);        // far more than an empty clear
  EXPECT_LT(differing, sampled);            // and not one flat colour either

  // The start button's orange sits at its place (canvas (0, 300) of 1080 x 1920).
  Uint32 button = Pixel(s, 150, 480 - 150 + 15);
  Uint8 r, g, b;
  SDL_GetRGB(button, s->format, &r, &g, &b);
  EXPECT_GT(r, 200);
  EXPECT_GT(g, 100);
  EXPECT_LT(b, 100);
  SDL_FreeSurface(s);
}

// The SVG rasters of a first start are kept in the data folder; a later start draws the same
// picture from them, and from a damaged entry it makes the raster again.
TEST(SdlScreenshot, RastersComeBackFromTheCacheAndADamagedOneIsMadeAgain) {
  [[maybe_unused]] SystemLibraryAllocations ignore;
  qo_test::TempFolder data;
  std::string skip;
  SDL_Surface* cold = ShootDemo(data.path(), skip);
  if (!cold && !skip.empty()) GTEST_SKIP() << skip;
  ASSERT_NE(cold, nullptr);
  std::vector<std::filesystem::path> entries;
  for (const auto& e : std::filesystem::directory_iterator(data / "RasterCache"))
    if (e.path().extension() == ".raster") entries.push_back(e.path());
  ASSERT_FALSE(entries.empty());
  std::sort(entries.begin(), entries.end());

  const auto stamp = std::filesystem::last_write_time(entries.front());
  SDL_Surface* warm = ShootDemo(data.path(), skip);
  ASSERT_NE(warm, nullptr);
  EXPECT_LT(DifferingPixels(cold, warm), kParticlePixels);
  EXPECT_EQ(std::filesystem::last_write_time(entries.front()), stamp) << "taken from the cache, not made again";

  std::vector<std::uintmax_t> sizes;
  for (const auto& e : entries) sizes.push_back(std::filesystem::file_size(e));
  for (const auto& e : entries) std::filesystem::resize_file(e, std::filesystem::file_size(e) / 2);
  SDL_Surface* mended = ShootDemo(data.path(), skip);
  ASSERT_NE(mended, nullptr);
  EXPECT_LT(DifferingPixels(cold, mended), kParticlePixels);
  for (std::size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(std::filesystem::file_size(entries[i]), sizes[i]) << "made again: " << entries[i];
  SDL_FreeSurface(cold);
  SDL_FreeSurface(warm);
  SDL_FreeSurface(mended);
}

// Without waiting, the workers decode the images (from a cold cache) while frames go on, and
// the frames soon show the same picture as a back end that waits (time stands still in both,
// so that only the images can differ).
TEST(SdlScreenshot, ImagesDecodedOnTheWorkersAreDrawnOnceReady) {
  [[maybe_unused]] SystemLibraryAllocations ignore;
  qo_test::TempFolder waited, ahead;
  std::string skip;
  SDL_Surface* reference = ShootDemo(waited.path(), skip, true);
  if (!reference && !skip.empty()) GTEST_SKIP() << skip;
  ASSERT_NE(reference, nullptr);

  Application::SetPersistentDataPath(ahead.path().string());
  Engine eng;
  SdlOptions opt;
  opt.capture_frames = true;
  opt.pace = false;
  auto backend = SdlBackend::Create(eng, opt);
  ASSERT_TRUE(backend);
  eng.SetBackend(backend.get());
  auto demo = LoadDemo();
  ASSERT_TRUE(demo && demo->Instantiate(nullptr));
  Time::SetTimeScale(0);
  const auto shot = ahead / "shot.png";
  long differing = -1;
  for (int i = 0; i < 400 && differing != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    eng.StepFrames(1);
    if (i % 20 != 19) continue;
    ASSERT_TRUE(backend->WriteScreenshot(shot.string()));
    SDL_Surface* now = ReadShot(shot);
    ASSERT_NE(now, nullptr);
    differing = DifferingPixels(reference, now);
    SDL_FreeSurface(now);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(std::filesystem::exists(ahead / "RasterCache"));
  eng.SetBackend(nullptr);
  SDL_FreeSurface(reference);
}

// An SVG whose raster size passes the "maxImageSide" cap is rasterized within it, keeping its
// shape, with a logged error naming the file; one without a usable size is not rasterized.
TEST(SdlScreenshot, ALargeSvgIsRasterizedWithinTheCap) {
  [[maybe_unused]] SystemLibraryAllocations ignore;
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("qo_svg_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Assets");
  std::ofstream(root / "Assets" / "Big.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="3000" height="1500"><rect width="3000" height="1500" fill="#f00"/></svg>)";
  std::ofstream(root / "Assets" / "Huge.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"><rect width="9" height="9"/></svg>)";
  const std::string oldRoot = ContentRoot();
  SetContentRoot(root.string());
  SetMaxImageSide(256);
  {
    qo_test::TempFolder data;
    Engine eng;
    auto backend = OffscreenBackend(eng, data.path());
    if (backend) {
      eng.SetBackend(backend.get());
      GameObject* canvas = GameObject::Create("UIRoot");
      RectTransform::Of(canvas);
      canvas->AddComponent<Canvas>();
      canvas->AddComponent<CanvasScaler>();
      for (const char* key : {"Assets/Big.svg", "Assets/Huge.svg"}) {
        GameObject* go = GameObject::Create(key, canvas);
        RectTransform::Of(go)->SetSizeDelta({300, 150});
        go->AddComponent<Image>()->SetSprite(Sprite::FromImage(key, 3000, 1500));
      }
      LogCapture log;
      eng.StepFrames(2);
      EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Big.svg' is rasterized at 256x128 px, not "));
      EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Image could not be loaded: 'Assets/Huge.svg'"));
      eng.SetBackend(nullptr);
    }
  }
  SetMaxImageSide(0);
  SetContentRoot(oldRoot);
  std::filesystem::remove_all(root);
}

// A screenshot is written as the game's own files are: whole, under its name, never through a
// link planted at the name.
TEST(SdlScreenshot, AScreenshotNeverWritesThroughALink) {
  [[maybe_unused]] SystemLibraryAllocations ignore;
  qo_test::TempFolder data;
  Engine eng;
  auto backend = OffscreenBackend(eng, data.path());
  if (!backend) GTEST_SKIP() << "SDL offscreen video is not available";
  eng.SetBackend(backend.get());
  eng.StepFrames(1);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qo_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "target") << "not a picture";
  std::filesystem::create_symlink(dir / "target", dir / "link.png");
  LogCapture log;
  EXPECT_FALSE(backend->WriteScreenshot((dir / "link.png").string()));
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "link.png': it is a link or not a file"));
  std::ifstream target(dir / "target");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "not a picture");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.png"));

  ASSERT_TRUE(backend->WriteScreenshot((dir / "shot.png").string()));
  SDL_Surface* shot = IMG_Load((dir / "shot.png").string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_GT(shot->w, 0);
  SDL_FreeSurface(shot);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 3) << "no temporary file is left";
  eng.SetBackend(nullptr);
  std::filesystem::remove_all(dir);
}

// The raster cache's index names the raster of an unchanged image; an image changed at the same
// path is rasterized again, never drawn from its old raster.
TEST(SdlScreenshot, AnImageChangedSinceTheLastStartIsRasterizedAgain) {
  [[maybe_unused]] SystemLibraryAllocations ignore;
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("qo_svg_ix_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Assets");
  const std::string oldRoot = ContentRoot();
  SetContentRoot(root.string());
  qo_test::TempFolder data;
  // The colour at the centre of a start's picture with Dot.svg filled with `fill`.
  auto centre = [&](const char* fill, std::string& skip) -> std::array<int, 3> {
    std::ofstream(root / "Assets" / "Dot.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill=")"
        << fill << R"("/></svg>)";
    Engine eng;
    auto backend = OffscreenBackend(eng, data.path());
    if (!backend) {
      skip = "SDL offscreen video is not available";
      return {};
    }
    eng.SetBackend(backend.get());
    GameObject* canvas = GameObject::Create("UIRoot");
    RectTransform::Of(canvas);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* go = GameObject::Create("Dot", canvas);
    RectTransform::Of(go)->SetSizeDelta({600, 600});
    go->AddComponent<Image>()->SetSprite(Sprite::FromImage("Assets/Dot.svg", 64, 64));
    eng.StepFrames(2);
    const auto path = data / "dot.png";
    EXPECT_TRUE(backend->WriteScreenshot(path.string()));
    eng.SetBackend(nullptr);
    SDL_Surface* s = ReadShot(path);
    if (!s) return {};
    Uint8 r, g, b;
    SDL_GetRGB(Pixel(s, s->w / 2, s->h / 2), s->format, &r, &g, &b);
    SDL_FreeSurface(s);
    return {r, g, b};
  };
  std::string skip;
  const std::array<int, 3> red = centre("#f00", skip);
  if (!skip.empty()) {
    SetContentRoot(oldRoot);
    std::filesystem::remove_all(root);
    GTEST_SKIP() << skip;
  }
  EXPECT_TRUE(std::filesystem::exists(data / "RasterCache" / "index"));
  EXPECT_EQ(red, (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(centre("#f00", skip), red);
  EXPECT_EQ(centre("#00f", skip), (std::array<int, 3>{0, 0, 255}));
  SetContentRoot(oldRoot);
  std::filesystem::remove_all(root);
}
