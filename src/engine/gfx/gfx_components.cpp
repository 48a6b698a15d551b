// Template names and field readers of the presentation components.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/audio.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/gfx_components.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/layers.h"
#include "engine/gfx/layout.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/widgets.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Gives the raw JSON value for fields whose type must be inspected first, or null when the field
// is absent. The pointer leads into the reader's own JSON and must not outlive it.
const json* Raw(const FieldReader& in, std::string_view name) {
  if (!in.Has(name)) return nullptr;
  const json& f = in.fields();
  auto it = f.find(std::string(name));
  return it == f.end() ? nullptr : &*it;
}

// An enum by name (as listed, in value order) or by number.
template <typename E, size_t N>
bool ReadEnum(const FieldReader& in, std::string_view name, E& out, const std::array<const char*, N>& names) {
  // False means absent or invalid; out then keeps its old value, so callers may ignore the result.
  const json* v = Raw(in, name);
  if (!v) return false;
  if (v->is_string()) {
    std::string s = v->get<std::string>();
    // The position in names is the enum value: "Sliced" in Simple, Sliced, Tiled, Filled gives 1.
    // Each list must therefore follow its enum's order.
    for (size_t i = 0; i < N; ++i)
      if (s == names[i]) {
        out = static_cast<E>(i);
        return true;
      }
    in.Error(name, "unknown value \"" + s + "\"");
    return false;
  }
  int n = 0;
  if (!in.Read(name, n)) return false;
  // Keeps the cast within the listed values: with three names, 0 to 2 pass and 3 is an error.
  if (n < 0 || n >= static_cast<int>(N)) {
    in.Error(name, "value out of range");
    return false;
  }
  out = static_cast<E>(n);
  return true;
}

// Tells three cases apart: an absent field leaves present false, an empty key gives present true
// with a null sprite, and any other key is loaded. Callers assign whenever present is true, so an
// empty key clears the sprite.
SpritePtr ReadSprite(const FieldReader& in, std::string_view name, bool& present) {
  // Kept from read to read: a sprite already loaded is found without a copy of its key.
  thread_local std::string key;
  // The string outlives the call, so the previous key must go before the read.
  key.clear();
  present = in.ReadAssetKey(name, key);
  if (!present || key.empty()) return nullptr;
  return SpriteCache::Get().Load(key);
}

// Rows from top to bottom with three columns each: index = row * 3 + column, so LowerCenter is 2 *
// 3 + 1 = 7. Text alignment and layout group child alignment are both read with this list, so both
// enums need this order.
constexpr std::array<const char*, 9> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

void RectTransform::ReadFields(const FieldReader& in) {
  in.Read("anchorMin", anchor_min_);
  in.Read("anchorMax", anchor_max_);
  in.Read("pivot", pivot_);
  in.Read("sizeDelta", size_delta_);
  // Read into a temporary so that the position state below changes only when the data gives a
  // position.
  Vector2 p;
  if (in.Read("anchoredPosition", p)) {
    anchored_ = p;
    written_ = false;
    written_local_ = {};
    // The position is applied when the object first lays out (its parent may not exist yet).
    pending_anchored_ = true;
  }
  MarkLayoutDirty();
}

// Sets no layout mark, as FitToScreen uses none of these fields. RootCanvasesInDrawOrder picks up
// renderMode, worldCamera and sortingOrder when it next sorts.
void Canvas::ReadFields(const FieldReader& in) {
  ReadEnum(in, "renderMode", render_mode_,
           std::array<const char*, 3>{"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
  in.Read("worldCamera", world_camera_);
  in.Read("sortingOrder", sorting_order_);
  in.Read("planeDistance", plane_distance_);
}

void CanvasScaler::ReadFields(const FieldReader& in) {
  ReadEnum(in, "uiScaleMode", uiScaleMode, std::array<const char*, 2>{"ConstantPixelSize", "ScaleWithScreenSize"});
  // Feeds ComputeScale. With 1080 x 1920 and a match of 0.5, a 2160 x 1920 screen gives lw = 1, lh
  // = 0 and a scale of 2^0.5, about 1.41. A reference side of zero or less gives scale 1.
  in.Read("referenceResolution", referenceResolution);
  in.Read("matchWidthOrHeight", matchWidthOrHeight);
  in.Read("scaleFactor", scaleFactor);
  in.Read("referencePixelsPerUnit", referencePixelsPerUnit);
  MarkLayoutDirty();
}

// Nothing to read: Apply takes the area and the screen size from Screen.
void SafeArea::ReadFields(const FieldReader&) {}
// The clip comes from the object's rect transform, so the mask has no fields of its own.
void RectMask2D::ReadFields(const FieldReader&) {}

void Graphic::ReadFields(const FieldReader& in) {
  Color c;
  if (in.Read("color", c)) SetColor(c);
  bool b = true;
  if (in.Read("raycastTarget", b)) SetRaycastTarget(b);
}

void Image::ReadFields(const FieldReader& in) {
  Graphic::ReadFields(in);
  bool present = false;
  SpritePtr s = ReadSprite(in, "sprite", present);
  // Tests present rather than s, so that an empty key removes the sprite.
  if (present) SetSprite(s);
  ReadEnum(in, "type", type_, std::array<const char*, 4>{"Simple", "Sliced", "Tiled", "Filled"});
  ReadEnum(in, "fillMethod", fill_method_,
           std::array<const char*, 5>{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
  in.Read("fillOrigin", fill_origin_);
  float f = 1;
  if (in.Read("fillAmount", f)) SetFillAmount(f);
  in.Read("fillClockwise", fill_clockwise_);
  in.Read("preserveAspect", preserve_aspect_);
  bool native = false;
  // Only raises the request: a false value doesn't withdraw one raised by an earlier read.
  if (in.Read("nativeSize", native) && native) native_size_pending_ = true;
}

void RawImage::ReadFields(const FieldReader& in) {
  Graphic::ReadFields(in);
  std::string key;
  if (in.ReadAssetKey("texture", key)) SetTexture(key);
  in.Read("uvRect", uv_rect_);
  in.Read("camera", source_camera_);
}

void Text::ReadFields(const FieldReader& in) {
  Graphic::ReadFields(in);
  std::string t;
  if (in.Read("text", t)) SetText(t);
  in.Read("fontSize", font_size_);
  ReadEnum(in, "alignment", alignment_, kAnchors);
  in.Read("richText", rich_text_);
  ReadEnum(in, "horizontalOverflow", h_wrap_, std::array<const char*, 2>{"Wrap", "Overflow"});
  ReadEnum(in, "verticalOverflow", v_wrap_, std::array<const char*, 2>{"Truncate", "Overflow"});
  in.Read("lineSpacing", line_spacing_);
  ReadEnum(in, "fontStyle", font_style_, std::array<const char*, 2>{"Normal", "Bold"});
  in.Read("outlineSize", outline_size_);
  in.Read("outlineColor", outline_color_);
  // Fields such as the font size and line spacing go straight into members, past any setter, so
  // the layout is marked here.
  MarkLayoutDirty();
}

void Selectable::ReadFields(const FieldReader& in) {
  in.Read("interactable", interactable_);
  // Records that the data named a target, so that an explicit choice can be told from none.
  if (in.Read("targetGraphic", target_)) target_set_ = true;
  in.Read("normalColor", colors.normalColor);
  in.Read("pressedColor", colors.pressedColor);
  in.Read("disabledColor", colors.disabledColor);
}

void Button::ReadFields(const FieldReader& in) { Selectable::ReadFields(in); }

void Toggle::ReadFields(const FieldReader& in) {
  Selectable::ReadFields(in);
  // Written straight to the member, so no setter runs while the fields are read.
  in.Read("isOn", is_on_);
  in.Read("group", group_);
  in.Read("graphic", graphic_);
}

void ToggleGroup::ReadFields(const FieldReader& in) { in.Read("allowSwitchOff", allowSwitchOff); }

void Slider::ReadFields(const FieldReader& in) {
  Selectable::ReadFields(in);
  // The range and wholeNumbers are read before value, so that Set runs with the new limits in
  // place and not the old ones.
  in.Read("minValue", min_);
  in.Read("maxValue", max_);
  in.Read("wholeNumbers", whole_);
  float v = 0;
  if (in.Read("value", v)) Set(v, false);
  ReadEnum(in, "direction", direction_,
           std::array<const char*, 4>{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
  in.Read("fillRect", fill_);
  in.Read("handleRect", handle_);
}

void InputField::ReadFields(const FieldReader& in) {
  Selectable::ReadFields(in);
  // Read before text, so that the new limit is in place when Set runs.
  in.Read("characterLimit", character_limit_);
  std::string t;
  if (in.Read("text", t)) Set(t, false);
  in.Read("textComponent", text_component_);
  in.Read("placeholder", placeholder_);
}

void ScrollRect::ReadFields(const FieldReader& in) {
  in.Read("content", content_);
  in.Read("viewport", viewport_);
  in.Read("horizontal", horizontal);
  in.Read("vertical", vertical);
}

void EventTrigger::ReadFields(const FieldReader&) {}

// Padding needs exactly four numbers; any other length is reported and the old padding stays.
// Derived groups call this first and then read their own fields.
void LayoutGroup::ReadFields(const FieldReader& in) {
  std::vector<float> pad;
  if (in.Read("padding", pad)) {
    if (pad.size() == 4)
      padding = {pad[0], pad[1], pad[2], pad[3]};
    else
      in.Error("padding", "expected [left, right, top, bottom]");
  }
  ReadEnum(in, "childAlignment", childAlignment, kAnchors);
  MarkLayoutDirty();
}

void VerticalLayoutGroup::ReadFields(const FieldReader& in) {
  LayoutGroup::ReadFields(in);
  // The base reader's layout mark serves these fields too, since the values are used later, when a
  // layout pass runs.
  in.Read("spacing", spacing);
  in.Read("childControlWidth", childControlWidth);
  in.Read("childControlHeight", childControlHeight);
}

void HorizontalLayoutGroup::ReadFields(const FieldReader& in) {
  LayoutGroup::ReadFields(in);
  in.Read("spacing", spacing);
  in.Read("childControlWidth", childControlWidth);
  in.Read("childControlHeight", childControlHeight);
}

void GridLayoutGroup::ReadFields(const FieldReader& in) {
  LayoutGroup::ReadFields(in);
  in.Read("cellSize", cellSize);
  in.Read("spacing", spacing);
  ReadEnum(in, "constraint", constraint,
           std::array<const char*, 3>{"Flexible", "FixedColumnCount", "FixedRowCount"});
  in.Read("constraintCount", constraintCount);
  MarkLayoutDirty();
}

void ContentSizeFitter::ReadFields(const FieldReader& in) {
  ReadEnum(in, "horizontalFit", horizontalFit, std::array<const char*, 2>{"Unconstrained", "PreferredSize"});
  ReadEnum(in, "verticalFit", verticalFit, std::array<const char*, 2>{"Unconstrained", "PreferredSize"});
  MarkLayoutDirty();
}

void Camera::ReadFields(const FieldReader& in) {
  in.Read("orthographicSize", ortho_size_);
  in.Read("depth", depth_);
  // The mask may be a list of layer names or a number, so the JSON type is checked before reading.
  if (const json* m = Raw(in, "cullingMask")) {
    if (m->is_array()) {
      std::vector<std::string> names;
      if (in.Read("cullingMask", names)) {
        // An unknown name only gives a warning; the whole list still goes to GetMask.
        for (auto& n : names)
          if (LayerMask::NameToLayer(n) < 0) LogWarning("Camera culling mask names an unknown layer '", n, "'");
        culling_mask_ = LayerMask::GetMask(names);
      }
    } else {
      in.Read("cullingMask", culling_mask_);
    }
  }
  in.Read("backgroundColor", background_);
  ReadEnum(in, "clearFlags", clear_flags_, std::array<const char*, 3>{"SolidColor", "Depth", "Nothing"});
  in.Read("rect", rect_);
  std::vector<int> size;
  if (in.Read("targetTexture", size)) {
    // Each side must be 1 to 4096: [512, 256] passes, while [0, 256] and [5000, 256] are errors
    // that leave target_ as it was. A valid size makes a new texture on each read, and holders of
    // the old shared pointer keep the old one.
    if (size.size() == 2 && size[0] > 0 && size[1] > 0 && size[0] <= 4096 && size[1] <= 4096)
      target_ = std::make_shared<RenderTexture>(size[0], size[1]);
    else
      in.Error("targetTexture", "expected [width, height] within 1..4096");
  }
}

void Renderer::ReadFields(const FieldReader& in) {
  in.Read("sortingLayerName", sorting_layer_);
  in.Read("sortingOrder", sorting_order_);
  if (const json* m = Raw(in, "material")) {
    if (!m->is_object()) {
      in.Error("material", "expected {\"shader\": ..., \"properties\": {...}}");
    } else {
      // Each read builds a new Material, so renderers read from the same data don't share one. The
      // shader falls back to Sprites/Default when none is named, and properties that aren't
      // numbers are skipped without an error.
      auto mat = std::make_shared<Material>(m->value("shader", std::string("Sprites/Default")));
      if (m->contains("properties") && (*m)["properties"].is_object())
        for (auto& [k, v] : (*m)["properties"].items())
          if (v.is_number()) mat->AddProperty(k, v.get<float>());
      SetSharedMaterial(mat);
    }
  }
}

void SpriteRenderer::ReadFields(const FieldReader& in) {
  Renderer::ReadFields(in);
  bool present = false;
  SpritePtr s = ReadSprite(in, "sprite", present);
  if (present) sprite_ = s;
  in.Read("color", color_);
  in.Read("flipX", flip_x_);
  in.Read("flipY", flip_y_);
}

// Adds one sprite per label: {"hat": {"red": key}} leads to Add("hat", "red", sprite). A bad
// category or entry is reported and skipped while the rest still load, and a key that yields no
// sprite adds nothing. Entries from before are not cleared first.
void SpriteLibrary::ReadFields(const FieldReader& in) {
  const json* e = Raw(in, "entries");
  if (!e) return;
  if (!e->is_object()) {
    in.Error("entries", "expected {category: {label: sprite key}}");
    return;
  }
  for (auto& [cat, labels] : e->items()) {
    if (!labels.is_object()) {
      in.Error("entries", "category '" + cat + "' is not an object");
      continue;
    }
    for (auto& [label, key] : labels.items()) {
      if (!key.is_string()) {
        in.Error("entries", "entry '" + cat + "/" + label + "' is not a key");
        continue;
      }
      if (SpritePtr s = SpriteCache::Get().Load(key.get<std::string>())) Add(cat, label, s);
    }
  }
}

void SpriteResolver::ReadFields(const FieldReader& in) {
  in.Read("category", category_);
  in.Read("label", label_);
}

void Animator::ReadFields(const FieldReader& in) {
  std::string key;
  // An empty key counts as not given and keeps the current controller. Naming one raises
  // needs_reset_, even when it is the same as before.
  if (in.ReadAssetKey("controller", key) && !key.empty()) {
    controller_ = AnimatorController::Load(key);
    needs_reset_ = true;
  }
  in.Read("speed", speed);
  ReadEnum(in, "updateMode", updateMode, std::array<const char*, 2>{"Normal", "UnscaledTime"});
  in.Read("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
}

void ParticleSystem::ReadFields(const FieldReader& in) {
  Renderer::ReadFields(in);
  in.Read("duration", main.duration);
  in.Read("loop", main.loop);
  in.Read("playOnAwake", main.playOnAwake);
  in.Read("startLifetime", main.startLifetime);
  in.Read("startSpeed", main.startSpeed);
  in.Read("startSize", main.startSize);
  in.Read("endSize", main.endSize);
  in.Read("startColor", main.startColor);
  in.Read("gravityModifier", main.gravityModifier);
  in.Read("maxParticles", main.maxParticles);
  in.Read("fadeOut", main.fadeOut);
  in.Read("emission", emission.enabled);
  in.Read("rateOverTime", emission.rateOverTime);
  RoomList<RoomList<float>> bursts;
  if (in.Read("bursts", bursts)) {
    // The given list replaces the old one. Reading stops at the first bad pair, and the bursts
    // before it stay.
    emission.bursts.clear();
    for (auto& b : bursts) {
      if (b.size() != 2 || b[0] < 0 || b[1] < 0) {
        in.Error("bursts", "expected [[time, count], ...]");
        break;
      }
      // The count is cut to a whole number: 2.9 becomes 2.
      emission.bursts.push_back({b[0], static_cast<int>(b[1])});
    }
  }
  in.Read("radius", shape.radius);
  in.Read("angle", shape.angle);
  bool present = false;
  SpritePtr s = ReadSprite(in, "sprite", present);
  if (present) sprite = s;
  // Room for the particles alive at once (a cycle's bursts and rate, over the cycles a
  // particle outlives), at most maxParticles, so that playing does not grow the list.
  const double cycle = main.duration > 0 ? main.duration : 0.001;
  // Rate 10 over a duration of 5 plus one burst of 20 gives 10 * 5 + 20 = 70 per cycle. A negative
  // rate or count adds nothing.
  double perCycle = emission.rateOverTime > 0 ? emission.rateOverTime * cycle : 0;
  for (const Burst& b : emission.bursts) perCycle += std::max(b.count, 0);
  // The added 1 is for the cycle now playing, beside earlier ones whose particles still live.
  // Looping with lifetime 2 and duration 5 gives ceil(0.4) + 1 = 2 cycles, so 70 per cycle makes
  // 140, or 100 when maxParticles is 100.
  const double cycles = main.loop ? std::ceil(std::max(main.startLifetime, 0.0f) / cycle) + 1 : 1;
  const double peak = std::min(std::ceil(perCycle * cycles), static_cast<double>(std::max(main.maxParticles, 0)));
  if (peak > 0) particles_.reserve(static_cast<size_t>(peak));
  // Comes after the bursts are read, as it makes room for one element per burst.
  burst_done_.reserve(emission.bursts.size());
}

void AudioSource::ReadFields(const FieldReader& in) {
  std::string key;
  // An empty key keeps the current clip, unlike a sprite field, where it clears.
  if (in.ReadAssetKey("clip", key) && !key.empty()) clip_ = AudioClip::Load(key);
  float v = 1;
  if (in.Read("volume", v)) SetVolume(v);
  in.Read("loop", loop_);
  in.Read("mute", mute_);
  in.Read("playOnAwake", playOnAwake);
}

// The static's initialiser runs once, even when several threads call, so later calls just return
// the stored true. Bases such as Graphic, Selectable, LayoutGroup and Renderer are not registered;
// their fields are read through the derived readers. A new component type needs its own line here
// to be known by name.
bool RegisterGfxComponents() {
  static const bool done = [] {
    auto& r = ComponentRegistry::Global();
    r.Register<RectTransform>("RectTransform");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasScaler>("CanvasScaler");
    r.Register<SafeArea>("SafeArea");
    r.Register<RectMask2D>("RectMask2D");
    r.Register<Image>("Image");
    r.Register<RawImage>("RawImage");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<ToggleGroup>("ToggleGroup");
    r.Register<Slider>("Slider");
    r.Register<InputField>("InputField");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<EventTrigger>("EventTrigger");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<GridLayoutGroup>("GridLayoutGroup");
    r.Register<ContentSizeFitter>("ContentSizeFitter");
    r.Register<Camera>("Camera");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<SpriteLibrary>("SpriteLibrary");
    r.Register<SpriteResolver>("SpriteResolver");
    r.Register<Animator>("Animator");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<AudioSource>("AudioSource");
    return true;
  }();
  return done;
}

namespace {
// Runs the registration during static initialisation. Code that may run earlier can call
// RegisterGfxComponents itself, in either order. Nothing reads the variable, hence maybe_unused.
[[maybe_unused]] const bool g_registered = RegisterGfxComponents();
}

}  // namespace engine
