/*
 * Turns images, raw images and texts into draw commands for one frame. Geometry is first built in
 * the local space of the graphic's rectangle, with y up, as pairs of position and uv; the draw
 * context then maps positions to pixels, multiplies in the tint, copies the clip and appends to
 * its command list. Append order is therefore paint order. Draw reads the rectangle afresh on each
 * call, so images keep no geometry, while texts keep their last layout and rebuild it when an
 * input differs.
 */
#include "engine/gfx/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/world.h"

namespace engine {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Local rectangle to uv: the sprite's rectangle inside its texture (uv origin top-left).
struct UvMap {
  Rect r;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  Vector2 operator()(Vector2 p) const {
    // A rectangle without width or height maps to u0 or v0 instead of dividing by zero. The
    // vertical fraction counts down from yMax because v grows downwards while local y grows
    // upwards.
    float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float ty = r.height != 0 ? (r.yMax() - p.y) / r.height : 0;
    return {u0 + (u1 - u0) * tx, v0 + (v1 - v0) * ty};
  }
};

// Without a sprite, or with an unknown texture size, the uv range stays the full 0 to 1. Sprite
// rectangles count y from the bottom, so v is flipped: a sprite at y 0 with height 32 in a texture
// 128 high gets v0 = 0.75 and v1 = 1.
UvMap MakeUv(const Rect& r, const Sprite* s) {
  UvMap m;
  m.r = r;
  if (s && s->texture_width > 0 && s->texture_height > 0) {
    float tw = static_cast<float>(s->texture_width), th = static_cast<float>(s->texture_height);
    m.u0 = s->rect.x / tw;
    m.u1 = s->rect.xMax() / tw;
    m.v0 = 1 - s->rect.yMax() / th;
    m.v1 = 1 - s->rect.y / th;
  }
  return m;
}

void AddQuad(std::vector<std::pair<Vector2, Vector2>>& out, const UvMap& uv, Rect q) {
  Vector2 a{q.xMin(), q.yMin()}, b{q.xMin(), q.yMax()}, c{q.xMax(), q.yMax()}, d{q.xMax(), q.yMin()};
  out.push_back({a, uv(a)});
  out.push_back({b, uv(b)});
  out.push_back({c, uv(c)});
  out.push_back({a, uv(a)});
  out.push_back({c, uv(c)});
  out.push_back({d, uv(d)});
}

float NormDeg(float a) {
  // fmod keeps the sign of its argument, so -90 stays -90 here and becomes 270 in the next step.
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// Finds where a ray from `c` at `deg` leaves the rectangle, by taking the nearest of the edges it
// heads towards. `c` may lie on the border; a ray pointing outwards from there gives `c` itself.
Vector2 RayToRect(const Rect& r, Vector2 c, float deg) {
  float rad = deg * kDeg2Rad;
  Vector2 d{std::cos(rad), std::sin(rad)};
  // cos(90 degrees) is a tiny non-zero float. With `c` on the left edge, a tiny negative x would
  // make that edge the nearest hit at distance 0 and collapse an upward ray to `c`, so near-zero
  // components are snapped to 0.
  if (std::fabs(d.x) < 1e-6f) d.x = 0;
  if (std::fabs(d.y) < 1e-6f) d.y = 0;
  float t = 1e30f;
  if (d.x > 0) t = std::min(t, (r.xMax() - c.x) / d.x);
  if (d.x < 0) t = std::min(t, (r.xMin() - c.x) / d.x);
  if (d.y > 0) t = std::min(t, (r.yMax() - c.y) / d.y);
  if (d.y < 0) t = std::min(t, (r.yMin() - c.y) / d.y);
  if (t > 1e29f || t < 0) t = 0;
  return {c.x + d.x * t, c.y + d.y * t};
}

// The part of `r` inside the sector from `start` over `sweep` degrees (negative: clockwise),
// as a triangle fan around `c`.
void RadialFill(std::vector<std::pair<Vector2, Vector2>>& out, const UvMap& uv, const Rect& r, Vector2 c,
                float start, float sweep) {
  // The fan is built from angles relative to `start`, measured in the sweep's direction, so one
  // ascending sort serves both directions. Callers draw a full fill as a quad and pass less than a
  // full turn here.
  float span = std::fabs(sweep);
  if (span <= 0) return;
  float dir = sweep < 0 ? -1.0f : 1.0f;
  struct P {
    float rel;
    Vector2 p;
  };
  std::vector<P> pts;
  pts.push_back({0, RayToRect(r, c, start)});
  Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (Vector2 k : corners) {
    Vector2 v = k - c;
    // A corner that coincides with the centre, as in Radial90, has no direction and adds nothing
    // to the outline.
    if (v.sqrMagnitude() < 1e-8f) continue;
    float ang = std::atan2(v.y, v.x) * kRad2Deg;
    float rel = NormDeg(dir > 0 ? ang - start : start - ang);
    // Corners on either boundary ray are left out because the ray ends already supply those
    // points. In a square filled from the bottom-left corner with start 90 and sweep -45, the
    // top-right corner has rel 45, equal to the span, so one triangle results.
    if (rel > 1e-4f && rel < span - 1e-4f) pts.push_back({rel, k});
  }
  pts.push_back({span, RayToRect(r, c, start + sweep)});
  std::sort(pts.begin(), pts.end(), [](const P& a, const P& b) { return a.rel < b.rel; });
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    out.push_back({c, uv(c)});
    out.push_back({pts[i].p, uv(pts[i].p)});
    out.push_back({pts[i + 1].p, uv(pts[i + 1].p)});
  }
}

}  // namespace

// ---- Draw context -------------------------------------------------------------------------

Vector2 UiDrawContext::ToPixels(Vector2 local) const {
  Vector3 p = to_pixels.MultiplyPoint({local.x, local.y, 0});
  return {p.x, p.y};
}

void UiDrawContext::Triangles(const TextureRef& texture, Color color,
                              const std::vector<std::pair<Vector2, Vector2>>& tris) {
  if (!out || tris.empty()) return;
  // Alpha is tested after tinting, so a graphic faded out by its tint adds no command.
  Color c = Mul(color, tint);
  if (c.a <= 0) return;
  DrawCmd cmd;
  cmd.kind = DrawCmd::Kind::Triangles;
  cmd.texture = texture;
  cmd.clipped = clipped;
  cmd.clip = clip;
  cmd.vertices.reserve(tris.size());
  for (auto& [pos, uv] : tris) cmd.vertices.push_back({ToPixels(pos), uv, c});
  out->push_back(std::move(cmd));
}

void UiDrawContext::Text(const TextRun& run, Vector2 localTopLeft, float alpha) {
  if (!out || run.text.empty()) return;
  Color c = Mul(run.color, tint);
  c.a *= alpha;
  if (c.a <= 0) return;
  DrawCmd cmd;
  cmd.kind = DrawCmd::Kind::Text;
  cmd.text = run.text;
  cmd.size = run.size * pixel_scale;
  cmd.color = c;
  // Run offsets count down from the top of the text while local y points up, hence the
  // subtraction. The font size is scaled separately by pixel_scale, since only the origin passes
  // through the matrix.
  cmd.origin = ToPixels({localTopLeft.x + run.x, localTopLeft.y - run.y});
  cmd.bold = run.bold;
  cmd.clipped = clipped;
  cmd.clip = clip;
  out->push_back(std::move(cmd));
}

// ---- Graphic ------------------------------------------------------------------------------

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

// The search starts at the graphic's own object and climbs, so the nearest canvas wins; null when
// no ancestor has one.
Canvas* Graphic::canvas() const {
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

// ---- Image --------------------------------------------------------------------------------

void Image::SetFillAmount(float f) {
  // NaN fails both the f <= 0 and the f >= 1 test in Geometry, so it is replaced by 0 before
  // clamping.
  if (std::isnan(f)) f = 0;
  fill_amount_ = Clamp01(f);
}

void Image::OnEnable() {
  if (native_size_pending_) {
    // The request is served once: with the flag cleared, enabling the image again keeps a size
    // that was set in between.
    native_size_pending_ = false;
    SetNativeSize();
  }
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  RectTransform* rt = rectTransform();
  Vector2 s{sprite_->rect.width, sprite_->rect.height};
  // Both anchors are put on the same point, so the size delta alone decides the size and no
  // stretch with the parent is added.
  rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
  rt->SetSizeDelta(s);
}

std::vector<std::pair<Vector2, Vector2>> Image::Geometry() const {
  std::vector<std::pair<Vector2, Vector2>> out;
  RectTransform* rt = rectTransform();
  if (!rt) return out;
  Rect r = rt->rect();
  if (preserve_aspect_ && sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0 && r.width > 0 &&
      r.height > 0) {
    // The rectangle shrinks along its longer side, and the pivot decides how the spare space is
    // split. A square sprite in a 200 x 100 rectangle gets width 100, and with pivot.x 0.5 it
    // moves right by 50.
    float aspect = sprite_->rect.width / sprite_->rect.height;
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * rt->pivot().x;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * rt->pivot().y;
      r.height = h;
    }
  }
  // The map is fixed to the whole rectangle before filling, so a partial fill crops the picture
  // instead of squeezing it.
  UvMap uv = MakeUv(r, sprite_.get());
  if (type_ != Type::Filled) {
    AddQuad(out, uv, r);
    return out;
  }
  const float f = fill_amount_;
  if (f <= 0) return out;
  const int o = fill_origin_;
  switch (fill_method_) {
    case FillMethod::Horizontal: {
      Rect q = r;
      q.width = r.width * f;
      if (o == 1) q.x = r.xMax() - q.width;
      AddQuad(out, uv, q);
      break;
    }
    case FillMethod::Vertical: {
      Rect q = r;
      q.height = r.height * f;
      if (o == 1) q.y = r.yMax() - q.height;
      AddQuad(out, uv, q);
      break;
    }
    case FillMethod::Radial90: {
      if (f >= 1) {
        AddQuad(out, uv, r);
        break;
      }
      Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
      // `o & 3` keeps the index within the four corners for any integer. Origin 0 starts at 90
      // degrees and sweeps clockwise to 0; each further origin turns that quarter by -90.
      // Counter-clockwise starts at the other end of the same quarter.
      float start = 90.0f - 90.0f * static_cast<float>(o & 3);
      if (fill_clockwise_)
        RadialFill(out, uv, r, corners[o & 3], start, -90.0f * f);
      else
        RadialFill(out, uv, r, corners[o & 3], start - 90.0f, 90.0f * f);
      break;
    }
    case FillMethod::Radial180: {
      if (f >= 1) {
        AddQuad(out, uv, r);
        break;
      }
      Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                         {r.xMax(), r.center().y}};
      // The centre is the middle of an edge, and the half turn faces inwards: origin 0, at the
      // bottom, runs clockwise from 180 degrees over the top to 0.
      float start = 180.0f - 90.0f * static_cast<float>(o & 3);
      if (fill_clockwise_)
        RadialFill(out, uv, r, mids[o & 3], start, -180.0f * f);
      else
        RadialFill(out, uv, r, mids[o & 3], start - 180.0f, 180.0f * f);
      break;
    }
    case FillMethod::Radial360: {
      if (f >= 1) {
        AddQuad(out, uv, r);
        break;
      }
      // Origins go counter-clockwise here: 0 is bottom, 1 right, 2 top and 3 left, whereas origin
      // 1 of Radial180 is the left edge.
      float start = -90.0f + 90.0f * static_cast<float>(o & 3);
      if (fill_clockwise_)
        RadialFill(out, uv, r, r.center(), start, -360.0f * f);
      else
        RadialFill(out, uv, r, r.center(), start, 360.0f * f);
      break;
    }
  }
  return out;
}

void Image::Draw(UiDrawContext& ctx) {
  TextureRef tex;
  if (sprite_) tex.key = sprite_->texture_key;
  Color c = color();
  c.a *= canvasAlpha();
  ctx.Triangles(tex, c, Geometry());
}

// ---- RawImage -----------------------------------------------------------------------------

void RawImage::SetTexture(const std::string& key) {
  // The two overloads keep the sources exclusive: a key drops the held render texture, and a
  // render texture clears the key. A null render texture leaves an empty key and id 0.
  render_texture_.reset();
  texture_ = {key, 0};
}

void RawImage::SetTexture(RenderTexturePtr texture) {
  render_texture_ = std::move(texture);
  texture_ = {{}, render_texture_ ? render_texture_->id() : 0};
}

void RawImage::SetSourceCamera(Camera* camera) { source_camera_ = camera; }
Camera* RawImage::sourceCamera() const { return source_camera_.get(); }

void RawImage::Draw(UiDrawContext& ctx) {
  // The camera is asked at each draw, so a replaced target is picked up. If the camera has no
  // target, the last texture stays.
  if (Camera* cam = source_camera_.get())
    if (cam->targetTexture() && cam->targetTexture() != render_texture_) SetTexture(cam->targetTexture());
  RectTransform* rt = rectTransform();
  Rect r = rt->rect();
  UvMap uv;
  uv.r = r;
  uv.u0 = uv_rect_.x;
  uv.u1 = uv_rect_.xMax();
  // The uv rectangle counts from the bottom: {0, 0, 1, 0.5} gives v from 0.5 to 1, the lower half
  // of the picture.
  uv.v0 = 1 - uv_rect_.yMax();
  uv.v1 = 1 - uv_rect_.y;
  std::vector<std::pair<Vector2, Vector2>> tris;
  AddQuad(tris, uv, r);
  Color c = color();
  c.a *= canvasAlpha();
  ctx.Triangles(texture_, c, tris);
}

// ---- Text ---------------------------------------------------------------------------------

TextSettings Text::Settings() const {
  TextSettings s;
  Vector2 size = rectTransform()->size();
  s.width = size.x;
  s.height = size.y;
  s.font_size = static_cast<float>(font_size_);
  s.color = color();
  s.alignment = alignment_;
  s.rich_text = rich_text_;
  s.wrap = h_wrap_ == HorizontalWrapMode::Wrap;
  s.truncate = v_wrap_ == VerticalWrapMode::Truncate;
  s.line_spacing = line_spacing_;
  return s;
}

const TextLayout& Text::layout() {
  TextSettings s = Settings();
  FontMetrics& m = GfxWorld::Get().fonts();
  // Everything that feeds LayoutText is compared, including which metrics object is used. A new
  // field in TextSettings must be added here too, or changing it would return a stale layout. The
  // returned reference is overwritten by the next rebuild.
  bool same = cache_valid_ && cached_metrics_ == &m && cached_text_ == text_ && s.width == cached_settings_.width &&
              s.height == cached_settings_.height && s.font_size == cached_settings_.font_size &&
              s.color == cached_settings_.color && s.alignment == cached_settings_.alignment &&
              s.rich_text == cached_settings_.rich_text && s.wrap == cached_settings_.wrap &&
              s.truncate == cached_settings_.truncate && s.line_spacing == cached_settings_.line_spacing;
  if (!same) {
    cached_ = LayoutText(text_, s, m);
    cached_text_ = text_;
    cached_settings_ = s;
    cached_metrics_ = &m;
    cache_valid_ = true;
  }
  return cached_;
}

float Text::preferredWidth() {
  TextSettings s = Settings();
  // Measuring uses altered settings, so it bypasses the cache and leaves the drawn layout intact;
  // each call lays the text out anew.
  s.wrap = false;
  s.truncate = false;
  return LayoutText(text_, s, GfxWorld::Get().fonts()).width;
}

float Text::preferredHeight() {
  TextSettings s = Settings();
  s.truncate = false;
  return LayoutText(text_, s, GfxWorld::Get().fonts()).height;
}

void Text::Draw(UiDrawContext& ctx) {
  if (text_.empty()) return;
  const TextLayout& l = layout();
  Rect r = rectTransform()->rect();
  const Vector2 topLeft{r.xMin(), r.yMax()};
  for (const TextRun& run : l.runs) {
    // The style goes onto a copy, so the cached layout stays as LayoutText made it.
    TextRun styled = run;
    if (font_style_ == FontStyle::Bold) styled.bold = true;
    if (outline_size_ > 0) {
      // Eight copies around the glyphs, then the glyphs over them.
      TextRun ring = styled;
      ring.color = {outline_color_.r, outline_color_.g, outline_color_.b, outline_color_.a * run.color.a};
      // Diagonal copies move by size times 0.7071 on each axis, which keeps them as far out as the
      // straight ones: size 2 gives about 1.41 by 1.41.
      const float d = outline_size_, e = outline_size_ * 0.70710677f;
      const Vector2 offsets[] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
      for (Vector2 o : offsets) ctx.Text(ring, {topLeft.x + o.x, topLeft.y + o.y}, canvasAlpha());
    }
    ctx.Text(styled, topLeft, canvasAlpha());
  }
}

}  // namespace engine
