// World renderers: materials with named properties, sprite renderers drawn by sorting layer
// and order, and sprite resolvers that pick a renderer's sprite by category and label.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/sprite.h"

namespace engine {

class FieldReader;

class Camera;
class GfxWorld;

// A shader name and its properties. Renderers draw a material whose integer "_HitBoolean" is
// not 0 flashed towards white.
class Material {
 public:
  explicit Material(std::string shader = "Sprites/Default") : shader_(std::move(shader)) {}
  const std::string& shader() const { return shader_; }

  bool HasProperty(const std::string& name) const;
  // Declares a property (as the shader would) with its default.
  void AddProperty(const std::string& name, float defaultValue = 0);
  int GetInt(const std::string& name) const;
  void SetInt(const std::string& name, int value);
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value);

 private:
  std::string shader_;
  std::map<std::string, float, std::less<>> props_;
};
using MaterialPtr = std::shared_ptr<Material>;

// What a renderer hands to the frame: triangles in world space.
struct WorldDraw {
  TextureRef texture;
  std::vector<std::pair<Vector3, Vector2>> tris;  // world position, uv
  Color color;
  bool additive = false;
  float flash = 0;
};

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  const std::string& sortingLayerName() const { return sorting_layer_; }
  void SetSortingLayerName(std::string name) { sorting_layer_ = std::move(name); }
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int o) { sorting_order_ = o; }
  // The renderer's own material (copied from the shared one on first use).
  Material* material();
  const MaterialPtr& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr m) {
    material_ = std::move(m);
    own_material_ = false;
  }

  // Appends what it draws this frame.
  virtual void Collect(std::vector<WorldDraw>& out) = 0;
  void ReadFields(const FieldReader& in);

 private:
  GfxWorld* world_;
  int registry_slot_ = -1;  // place in the world's list of its kind
  std::string sorting_layer_ = "Default";
  int sorting_order_ = 0;
  MaterialPtr material_;
  bool own_material_ = false;
};

class SpriteRenderer : public Renderer {
 public:
  const char* typeName() const override { return "SpriteRenderer"; }
  void ReadFields(const FieldReader& in);
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
  std::string spriteKey() const { return sprite_ ? sprite_->texture_key : std::string(); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flip_x_; }
  bool flipY() const { return flip_y_; }
  void SetFlipX(bool on) { flip_x_ = on; }
  void SetFlipY(bool on) { flip_y_ = on; }
  void Collect(std::vector<WorldDraw>& out) override;
  // Appends the sprite drawn with the local-to-world matrix `m` in colour `color`.
  void CollectAt(const Matrix4x4& m, Color color, std::vector<WorldDraw>& out) const;
  // A draw of the sprite in `color` without triangles, and the sprite's two triangles under
  // `m`: many sprites of one renderer's look can share one draw.
  WorldDraw DrawOf(Color color) const;
  void AppendQuad(const Matrix4x4& m, std::vector<std::pair<Vector3, Vector2>>& tris) const;

 private:
  SpritePtr sprite_;
  Color color_ = Color::white();
  bool flip_x_ = false, flip_y_ = false;
};

// Sprites by category and label ("Body" / "broken").
class SpriteLibrary : public Component {
 public:
  const char* typeName() const override { return "SpriteLibrary"; }
  void ReadFields(const FieldReader& in);
  void Add(const std::string& category, const std::string& label, SpritePtr sprite);
  SpritePtr GetSprite(const std::string& category, const std::string& label) const;

 private:
  std::map<std::string, std::map<std::string, SpritePtr>> entries_;
};

// Sets the sprite renderer on its object to the library entry of a category and label; the
// library is the nearest one on the object or above it.
class SpriteResolver : public Component {
 public:
  const char* typeName() const override { return "SpriteResolver"; }
  void ReadFields(const FieldReader& in);
  // False (and nothing changes) when the library has no such entry.
  bool SetCategoryAndLabel(const std::string& category, const std::string& label);
  const std::string& GetCategory() const { return category_; }
  const std::string& GetLabel() const { return label_; }
  void ResolveSpriteToSpriteRenderer();

 private:
  std::string category_, label_;
};

}  // namespace engine
