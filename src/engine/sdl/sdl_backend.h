// The SDL2 back end: a resizable portrait window, a renderer that draws the frame's draw list
// (sprites, UI, text through SDL2_ttf, images through SDL2_image), mouse input as touches,
// window focus as application pause, sound through SDL2_mixer and PNG screenshots.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace engine {

struct SdlOptions {
  int width = 540;
  int height = 960;
  std::string title = "Quell Orbits";
  // A CJK font file; empty: the first of the known locations that exists.
  std::string font_path;
  bool audio = true;
  // Keep each frame's pixels so that WriteScreenshot can save the last one.
  bool capture_frames = false;
  // A frame waits for the images it draws (so that a screenshot shows every one); otherwise
  // images are decoded on worker threads and drawn from the frame they are ready in.
  bool wait_for_images = false;
  // Pace frames to the engine's target frame rate.
  bool pace = true;
};

class SdlBackend : public Backend {
 public:
  // Opens the window; null (logged) when SDL or the window cannot be started.
  static std::unique_ptr<SdlBackend> Create(Engine& engine, const SdlOptions& options);
  ~SdlBackend() override;

  bool PollEvents() override;
  void Render() override;
  bool headless() const override { return false; }

  // Writes the last rendered frame as PNG (needs capture_frames); false (logged) on failure.
  bool WriteScreenshot(const std::string& path);
  long long framesRendered() const;

  struct Impl;

 private:
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The font file the back end uses when none is given ("" when none of the known ones exists).
std::string FindCjkFont();

class FontMetrics;
// The glyph metrics the back end lays text out with, of `fontPath` (FindCjkFont() when empty),
// without a window; null (logged) when SDL_ttf cannot start or the font cannot be opened.
std::unique_ptr<FontMetrics> CreateFontMetrics(const std::string& fontPath = {});

}  // namespace engine
