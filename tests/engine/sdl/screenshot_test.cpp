// Renders the widget demo through the SDL back end on SDL's offscreen video driver and checks
// the screenshot.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/templates.h"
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

}  // namespace

TEST(SdlScreenshot, DemoFrameIsDrawnWithTextAndSprites) {
  [[maybe_unused]] SystemLibraryAllocations ignore;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine eng;
  SdlOptions opt;
  opt.capture_frames = true;
  opt.pace = false;
  auto backend = SdlBackend::Create(eng, opt);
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
