// What a frame draws, independent of the back end: passes (the screen or a render texture),
// each a list of textured triangles and text runs in target pixels (origin top-left, y down).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A texture a camera renders into; a raw image can show it.
class RenderTexture {
 public:
  RenderTexture(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  int id() const { return id_; }

 private:
  int width_, height_, id_;
};
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// An image file by asset key, or a render texture by id; empty draws untextured.
struct TextureRef {
  std::string key;
  int render_target = 0;
  bool empty() const { return key.empty() && render_target == 0; }
};

struct DrawVertex {
  Vector2 pos;  // target pixels
  Vector2 uv;   // 0..1, origin top-left of the texture
  Color color;
};

struct DrawCmd {
  enum class Kind { Triangles, Text };
  Kind kind = Kind::Triangles;
  TextureRef texture;
  std::vector<DrawVertex> vertices;  // three per triangle
  bool additive = false;
  float flash = 0;  // 0..1, blend of the texture towards white
  bool clipped = false;
  Rect clip;  // target pixels, origin top-left

  // Text runs.
  std::string text;
  float size = 0;  // pixels
  Color color;
  Vector2 origin;  // top-left of the run, target pixels
  bool bold = false;
};

struct DrawPass {
  int target = 0;  // 0 the screen, else a render texture id
  int width = 0;
  int height = 0;
  bool clear = true;
  Color clear_color = Color::black();
  std::vector<DrawCmd> cmds;
};

struct DrawList {
  std::vector<DrawPass> passes;
};

// Builds the frame's draw list from the current engine's cameras and canvases.
DrawList BuildDrawList();

}  // namespace engine
