// UI graphics: images (sprite, colour, fill), raw images (textures, render targets) and texts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/text_layout.h"

namespace engine {

class FieldReader;

class FieldReader;

class Camera;
class Canvas;
class RectTransform;

// Where a graphic draws: its local space mapped to target pixels, the tint of its state and the
// clip rectangle of the masks above it.
struct UiDrawContext {
  Matrix4x4 to_pixels;  // local space to target pixels (origin top-left)
  float pixel_scale = 1;
  Color tint;
  bool clipped = false;
  Rect clip;
  std::vector<DrawCmd>* out = nullptr;

  Vector2 ToPixels(Vector2 local) const;
  // Adds triangles given in local space (pos, uv pairs, three per triangle).
  void Triangles(const TextureRef& texture, Color color, const std::vector<std::pair<Vector2, Vector2>>& tris);
  // Adds a text run whose top-left corner is at `localTopLeft`.
  void Text(const TextRun& run, Vector2 localTopLeft, float alpha);
};

class Graphic : public Component {
 public:
  ~Graphic() override = default;

  Color color() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool on) { raycast_target_ = on; }
  // The alpha of the graphic's renderer, apart from its colour (toggle check marks use it).
  float canvasAlpha() const { return canvas_alpha_; }
  void SetCanvasAlpha(float a) { canvas_alpha_ = a; }
  // Colour multiplier set by the selectable that targets this graphic.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  virtual void SetNativeSize() {}
  void ReadFields(const FieldReader& in);
  virtual void Draw(UiDrawContext& ctx) = 0;

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  float canvas_alpha_ = 1;
  bool raycast_target_ = true;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  const char* typeName() const override { return "Image"; }

  void ReadFields(const FieldReader& in);

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  // The sprite's asset key ("" without a sprite).
  std::string spriteKey() const { return sprite_ ? sprite_->texture_key : std::string(); }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fill_method_; }
  void SetFillMethod(FillMethod m) { fill_method_ = m; }
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom-left, 1 top-left,
  // 2 top-right, 3 bottom-right. Radial180 and Radial360: 0 bottom, 1 left/right, 2 top, 3 ...
  int fillOrigin() const { return fill_origin_; }
  void SetFillOrigin(int o) { fill_origin_ = o; }
  float fillAmount() const { return fill_amount_; }
  void SetFillAmount(float f);
  bool fillClockwise() const { return fill_clockwise_; }
  void SetFillClockwise(bool on) { fill_clockwise_ = on; }
  bool preserveAspect() const { return preserve_aspect_; }
  void SetPreserveAspect(bool on) { preserve_aspect_ = on; }

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize() override;
  // The drawn triangles in local space (pos, uv), after fill and aspect rules.
  std::vector<std::pair<Vector2, Vector2>> Geometry() const;
  void Draw(UiDrawContext& ctx) override;

 protected:
  void OnEnable() override;

 private:
  bool native_size_pending_ = false;
  SpritePtr sprite_;
  Type type_ = Type::Simple;
  FillMethod fill_method_ = FillMethod::Radial360;
  int fill_origin_ = 0;
  float fill_amount_ = 1;
  bool fill_clockwise_ = true;
  bool preserve_aspect_ = false;
};

class RawImage : public Graphic {
 public:
  const char* typeName() const override { return "RawImage"; }
  void ReadFields(const FieldReader& in);

  // An image file by asset key, or a camera's render texture.
  void SetTexture(const std::string& key);
  void SetTexture(RenderTexturePtr texture);
  const TextureRef& texture() const { return texture_; }
  const RenderTexturePtr& renderTexture() const { return render_texture_; }
  // Shows the render texture of a camera (the texture it renders into at draw time).
  void SetSourceCamera(Camera* camera);
  Camera* sourceCamera() const;
  Rect uvRect() const { return uv_rect_; }
  void SetUvRect(Rect r) { uv_rect_ = r; }
  void Draw(UiDrawContext& ctx) override;

 private:
  TextureRef texture_;
  RenderTexturePtr render_texture_;
  Ref<Camera> source_camera_;
  Rect uv_rect_{0, 0, 1, 1};
};

class Text : public Graphic {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };
  enum class FontStyle { Normal, Bold };

  const char* typeName() const override { return "Text"; }

  void ReadFields(const FieldReader& in);

  // The setters mark the UI tree for layout on a change (a fitted rectangle follows its text).
  const std::string& text() const { return text_; }
  virtual void SetText(std::string text) { Store(text_, std::move(text)); }
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { Store(font_size_, size); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { Store(alignment_, a); }
  bool supportRichText() const { return rich_text_; }
  void SetSupportRichText(bool on) { Store(rich_text_, on); }
  HorizontalWrapMode horizontalOverflow() const { return h_wrap_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { Store(h_wrap_, m); }
  VerticalWrapMode verticalOverflow() const { return v_wrap_; }
  void SetVerticalOverflow(VerticalWrapMode m) { Store(v_wrap_, m); }
  float lineSpacing() const { return line_spacing_; }
  void SetLineSpacing(float s) { Store(line_spacing_, s); }
  FontStyle fontStyle() const { return font_style_; }
  void SetFontStyle(FontStyle s) { Store(font_style_, s); }
  // A ring of `size` units around the glyphs in `color` (its alpha times the text's); 0: none.
  float outlineSize() const { return outline_size_; }
  Color outlineColor() const { return outline_color_; }
  void SetOutline(float size, Color color) {
    outline_size_ = size;
    outline_color_ = color;
  }

  // Width of the text on one line per paragraph, and height when wrapped at the current width.
  float preferredWidth();
  float preferredHeight();
  // The layout in the current rectangle.
  const TextLayout& layout();
  void Draw(UiDrawContext& ctx) override;

 private:
  template <typename T>
  void Store(T& field, T v) {
    if (!(field == v)) MarkLayoutDirty();
    field = std::move(v);
  }
  TextSettings Settings() const;

  std::string text_;
  int font_size_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool rich_text_ = true;
  HorizontalWrapMode h_wrap_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode v_wrap_ = VerticalWrapMode::Truncate;
  float line_spacing_ = 1;
  FontStyle font_style_ = FontStyle::Normal;
  float outline_size_ = 0;
  Color outline_color_ = Color::black();

  TextLayout cached_;
  std::string cached_text_;
  TextSettings cached_settings_;
  const FontMetrics* cached_metrics_ = nullptr;
  bool cache_valid_ = false;
};

}  // namespace engine
