/*
 * Keeps material properties, registers renderers with the world and turns sprites into world-space
 * triangles. A frame calls Collect, which builds a draw's look with DrawOf and its geometry with
 * AppendQuad; both can also be used apart to put many quads in one draw. Sprite resolvers feed
 * this path by looking up a library entry and setting it on the sprite renderer beside them.
 */
#include "engine/gfx/renderer.h"

#include "engine/core/log.h"
#include "engine/gfx/world.h"

namespace engine {

bool Material::HasProperty(const std::string& name) const { return props_.count(name) > 0; }
// An existing value wins: declaring a property after it was set does not reset it.
void Material::AddProperty(const std::string& name, float defaultValue) { props_.emplace(name, defaultValue); }
int Material::GetInt(const std::string& name) const {
  auto it = props_.find(name);
  // A missing property reads as 0, so HasProperty is needed to tell it from a stored 0. Values are
  // held as floats and cut towards zero here: 1.9 reads as 1.
  return it == props_.end() ? 0 : static_cast<int>(it->second);
}
void Material::SetInt(const std::string& name, int value) { props_[name] = static_cast<float>(value); }
float Material::GetFloat(const std::string& name) const {
  auto it = props_.find(name);
  return it == props_.end() ? 0 : it->second;
}
void Material::SetFloat(const std::string& name, float value) { props_[name] = value; }

// The world is remembered so that the destructor leaves the same list it joined; that world must
// outlive the renderer.
Renderer::Renderer() : world_(&GfxWorld::Get()) { world_->renderers.Add(this, registry_slot_); }
Renderer::~Renderer() { world_->renderers.Remove(this, registry_slot_); }

Material* Renderer::material() {
  if (!own_material_) {
    // Edits through the returned pointer stay with this renderer. SetSharedMaterial clears the
    // flag, so the next call copies again.
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    own_material_ = true;
  }
  return material_.get();
}

void SpriteRenderer::Collect(std::vector<WorldDraw>& out) {
  CollectAt(transform()->localToWorldMatrix(), color_, out);
}

void SpriteRenderer::CollectAt(const Matrix4x4& m, Color color, std::vector<WorldDraw>& out) const {
  if (!sprite_ || color.a <= 0) return;
  WorldDraw d = DrawOf(color);
  AppendQuad(m, d.tris);
  out.push_back(std::move(d));
}

WorldDraw SpriteRenderer::DrawOf(Color color) const {
  WorldDraw d;
  if (sprite_) d.texture.key = sprite_->texture_key;
  d.color = color;
  // Reads whichever material is held, shared or own, without forcing a copy.
  if (const MaterialPtr& mat = sharedMaterial()) d.flash = mat->GetInt("_HitBoolean") != 0 ? 0.7f : 0.0f;
  return d;
}

void SpriteRenderer::AppendQuad(const Matrix4x4& m, std::vector<std::pair<Vector3, Vector2>>& tris) const {
  if (!sprite_) return;
  const Sprite& s = *sprite_;
  Vector2 size = s.worldSize();
  // Puts the pivot at the local origin: a sprite 1 unit wide with pivot x 0.5 runs from -0.5 to
  // 0.5.
  float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
  float x1 = x0 + size.x, y1 = y0 + size.y;
  // An unset texture size counts as 1 to avoid dividing by zero.
  float tw = s.texture_width > 0 ? static_cast<float>(s.texture_width) : 1;
  float th = s.texture_height > 0 ? static_cast<float>(s.texture_height) : 1;
  float u0 = s.rect.x / tw, u1 = s.rect.xMax() / tw;
  // The rectangle counts from the bottom of the image, v from the top: rows 0 to 25 of 100 give v0
  // 0.75 at the sprite's top edge and v1 1 at its bottom.
  float v0 = 1 - s.rect.yMax() / th, v1 = 1 - s.rect.y / th;
  // Flipping swaps texture coordinates, not corners, so the quad keeps its place even with an
  // off-centre pivot.
  if (flip_x_) std::swap(u0, u1);
  if (flip_y_) std::swap(v0, v1);
  Vector3 bl = m.MultiplyPoint({x0, y0, 0}), tl = m.MultiplyPoint({x0, y1, 0});
  Vector3 tr = m.MultiplyPoint({x1, y1, 0}), br = m.MultiplyPoint({x1, y0, 0});
  tris.insert(tris.end(),
              {{bl, {u0, v1}}, {tl, {u0, v0}}, {tr, {u1, v0}}, {bl, {u0, v1}}, {tr, {u1, v0}}, {br, {u1, v1}}});
}

void SpriteLibrary::Add(const std::string& category, const std::string& label, SpritePtr sprite) {
  entries_[category][label] = std::move(sprite);
}

SpritePtr SpriteLibrary::GetSprite(const std::string& category, const std::string& label) const {
  auto c = entries_.find(category);
  if (c == entries_.end()) return nullptr;
  auto l = c->second.find(label);
  return l == c->second.end() ? nullptr : l->second;
}

bool SpriteResolver::SetCategoryAndLabel(const std::string& category, const std::string& label) {
  SpriteLibrary* lib = gameObject() ? gameObject()->GetComponentInParent<SpriteLibrary>() : nullptr;
  // Checked before the names are stored, so a failed request keeps the previous pair. An entry
  // holding a null sprite counts as missing.
  if (!lib || !lib->GetSprite(category, label)) {
    LogWarning("Sprite library has no entry '", category, "/", label, "' for ", gameObject() ? gameObject()->path() : "");
    return false;
  }
  category_ = category;
  label_ = label;
  ResolveSpriteToSpriteRenderer();
  return true;
}

void SpriteResolver::ResolveSpriteToSpriteRenderer() {
  if (!gameObject()) return;
  auto* lib = gameObject()->GetComponentInParent<SpriteLibrary>();
  auto* sr = gameObject()->GetComponent<SpriteRenderer>();
  if (!lib || !sr) return;
  // Without an entry the renderer keeps the sprite it has.
  if (SpritePtr s = lib->GetSprite(category_, label_)) sr->SetSprite(std::move(s));
}

}  // namespace engine
