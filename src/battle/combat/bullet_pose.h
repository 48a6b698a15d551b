// Bullets without scene objects. A bullet whose model is a plain sprite (a root with one "Pic"
// child that holds only a sprite renderer) keeps its pose in slot arrays here, and is drawn by
// one batch renderer per model, straight from the arrays. Other bullets (special shapes, models
// with more parts) keep a pooled view. The BulletView functions read and write either, with
// the view's semantics: a slot's parent is the model cache root, as a pooled view's is.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/world/bullet_data.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/engine_scope.h"
#include "framework/core/singleton.h"

class BulletPoses;

// Draws every live slot of one look, in slot order, as the look's sprite would be drawn.
class BulletBatch : public engine::Renderer {
 public:
  const char* typeName() const override { return "BulletBatch"; }
  void Collect(std::vector<engine::WorldDraw>& out) override;

 private:
  friend class BulletPoses;
  BulletPoses* poses_ = nullptr;
  int look_ = -1;
};

class BulletPoses : public Singleton<BulletPoses> {
 public:
  void OnSingletonInit() override;

  // The look of a loaded model key when the model is a plain sprite, else -1 (asked once per
  // key; the answer is kept).
  int LookOf(std::string_view key);
  // A slot of `look` at the model root's own local pose, drawn with `alpha` (< 0: the
  // sprite's own), kept in `storage` (a bullet's m_poseData) until released, or in the
  // slots' own storage.
  int Take(int look, float alpha, BulletPose* storage = nullptr);
  void Release(int slot);
  // Room for `count` bullets at once.
  void Reserve(size_t count);
  int liveCount() const { return live_; }
  // The object slots are placed under (the model cache root).
  engine::Transform* parent() const { return parent_.get() ? parent_->transform() : nullptr; }

  // A slot's pose lies in its bullet's record, next to what a move reads of it, so that a
  // move of the slot fetches one pair of lines.
  using Pose = BulletPose;
  std::vector<Pose*> slots;
  // The look of each slot; -1 marks a free slot.
  std::vector<int> look;

  // Sets a pose's angles with their sine and cosine.
  static void SetEuler(Pose& pose, engine::Vector3 e);

 private:
  friend class Singleton<BulletPoses>;
  friend class BulletBatch;
  BulletPoses() = default;
  void Sync();

  struct Look {
    engine::Ref<engine::GameObject> model;  // an inactive instance: the sprite and its parts
    engine::SpriteRenderer* sprite = nullptr;
    engine::Matrix4x4 pic;                  // the Pic child's local matrix
    engine::Vector3 rootPosition, rootEuler, rootScale{1, 1, 1};
    engine::Ref<engine::GameObject> batch;  // holds the BulletBatch
  };
  // Instantiates the model of `key` as the parts of look `index`; false when it is not a
  // plain sprite.
  bool Build(std::string_view key, int index, Look& l);
  std::vector<Look> looks_;
  std::map<std::string, int, std::less<>> byKey_;
  std::vector<int> free_;
  std::deque<Pose> own_;  // by slot: the storage of slots taken without any
  int live_ = 0;
  engine::Ref<engine::GameObject> parent_;
  EngineScope scope_;
};

// A bullet's pose, on its view or its slot (nothing when it has neither).
namespace BulletView {
bool Has(const BulletData& b);
engine::Vector3 LocalPosition(const BulletData& b);
void SetLocalPosition(BulletData& b, engine::Vector3 p);
engine::Vector3 Position(const BulletData& b);
void SetPosition(BulletData& b, engine::Vector3 p);
void Translate(BulletData& b, engine::Vector3 d);
engine::Vector3 LocalEuler(const BulletData& b);
void SetLocalEuler(BulletData& b, engine::Vector3 e);
engine::Vector3 Euler(const BulletData& b);
void SetEuler(BulletData& b, engine::Vector3 e);
engine::Vector3 LocalScale(const BulletData& b);
void SetLocalScale(BulletData& b, engine::Vector3 s);
// The up axis (0, 1) turned by the world z angle, the right axis likewise.
engine::Vector3 Up(const BulletData& b);
engine::Vector3 Right(const BulletData& b);
// Turns the bullet so that its up axis points along `dir` (nothing for a zero vector).
void SetUp(BulletData& b, engine::Vector3 dir);
}  // namespace BulletView
