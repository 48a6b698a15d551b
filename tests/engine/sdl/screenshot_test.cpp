// Renders the widget demo through the SDL back end on SDL's offscreen video driver and checks
// the screenshot.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/world.h"
#include "engine/sdl/sdl_backend.h"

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

// The back end on SDL's offscreen driver, unpaced; null when SDL has no offscreen video.
std::unique_ptr<SdlBackend> OffscreenBackend(Engine& eng) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlOptions opt;
  opt.capture_frames = true;
  opt.pace = false;
  return SdlBackend::Create(eng, opt);
}

}  // namespace

TEST(SdlScreenshot, DemoFrameIsDrawnWithTextAndSprites) {
  [[maybe_unused]] SystemLibraryAllocations ignore;
  Engine eng;
  auto backend = OffscreenBackend(eng);
  if (!backend) GTEST_SKIP() << "SDL offscreen video is not available";
  if (FindCjkFont().empty()) GTEST_SKIP() << "no CJK font installed";
  eng.SetBackend(backend.get());
  auto demo = LoadDemo();
  ASSERT_TRUE(demo);
  ASSERT_TRUE(demo->Instantiate(nullptr));
  eng.StepFrames(3);
  EXPECT_EQ(backend->framesRendered(), 3);

  auto path = std::filesystem::temp_directory_path() / ("qo_demo_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(backend->WriteScreenshot(path.string()));
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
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
  std::filesystem::remove(path);
  eng.SetBackend(nullptr);
}

// An SVG whose doubled size passes the "maxImageSide" cap is rasterized within it, keeping its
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
    Engine eng;
    auto backend = OffscreenBackend(eng);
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
      EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Big.svg' is rasterized at 256x128 px, not 6000x3000"));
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
  Engine eng;
  auto backend = OffscreenBackend(eng);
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
