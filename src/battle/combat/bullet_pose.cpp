/*
 * Draws simple bullets in batches from an array of poses, and gives the bullet code one way to
 * read and write a pose whether it lies in a slot or on a view. LookOf turns an asset key into a
 * look id, Take hands out a slot for it and Release gives the slot back. In between, the look's
 * BulletBatch walks the slots and emits a quad for those that carry its id. The slots share one
 * parent, the model cache root, which the BulletView functions use to convert between local and
 * world values.
 */
#include "battle/combat/bullet_pose.h"

#include <cmath>

#include "battle/world/bullet_data.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"

namespace {

constexpr size_t kSlotReserve = 16384;

// The single "Pic" child holding only a sprite renderer, on a root with no components; else
// null.
engine::GameObject* PlainPic(engine::GameObject* root) {
  // The batch reproduces nothing but this sprite's quad, so a model with anything more is refused
  // and its bullets need a real view.
  if (!root->GetComponents<engine::Component>().empty() || root->children().size() != 1) return nullptr;
  engine::GameObject* pic = root->children().front().get();
  if (pic->name() != "Pic" || !pic->children().empty()) return nullptr;
  const auto parts = pic->GetComponents<engine::Component>();
  if (parts.size() != 1 || !dynamic_cast<engine::SpriteRenderer*>(parts.front())) return nullptr;
  return pic;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The batch.

void BulletBatch::Collect(std::vector<engine::WorldDraw>& out) {
  // The index can be out of range: Sync empties looks_, and a new look joins the list only after
  // Build has made its batch.
  if (!poses_ || look_ < 0 || look_ >= static_cast<int>(poses_->looks_.size())) return;
  const BulletPoses::Look& l = poses_->looks_[static_cast<size_t>(look_)];
  const engine::Transform* parent = poses_->parent();
  if (!l.sprite || !l.model || !parent) return;
  const engine::Matrix4x4 world = parent->localToWorldMatrix();
  if (!l.sprite->sprite()) return;
  const engine::Color own = l.sprite->color();
  const size_t n = poses_->look.size();
  // `out` may already hold draws of others; the first quad must open a draw of its own instead of
  // joining one of those.
  const size_t first = out.size();
  // Draws follow slot order, so visible slots coloured A, A, B, A give three draws, not two.
  for (size_t s = 0; s < n; ++s) {
    if (poses_->look[s] != look_) continue;
    engine::Color c = own;
    const BulletPoses::Pose& pose = *poses_->slots[s];
    // A negative alpha means the slot sets none and the sprite's own alpha stays.
    if (pose.alpha >= 0) c.a = pose.alpha;
    if (c.a <= 0) continue;
    // Slots of one colour in a row share a draw.
    if (out.size() == first || !(out.back().color == c)) out.push_back(l.sprite->DrawOf(c));
    // As the view's sprite: the root's matrix under the cache root, times the Pic's.
    const engine::Matrix4x4 root =
        world * engine::Matrix4x4::TRS(pose.position, pose.euler, pose.scale);
    l.sprite->AppendQuad(root * l.pic, out.back().tris);
  }
}

// ---------------------------------------------------------------------------------------------
// The slots.

void BulletPoses::OnSingletonInit() { Reserve(kSlotReserve); }

// LookOf, Take and Release call this first, so they never index tables filled under an earlier
// engine. Look ids and slots handed out before a reset are void afterwards.
void BulletPoses::Sync() {
  if (!scope_.Renew()) return;
  // A new engine: the objects of the last one are gone with it.
  looks_.clear();
  byKey_.clear();
  slots.clear();
  look.clear();
  free_.clear();
  own_.clear();
  live_ = 0;
  parent_.Reset();
}

void BulletPoses::Reserve(size_t count) {
  slots.reserve(count);
  look.reserve(count);
  free_.reserve(count);
}

// Returns -1 for a key that is not loaded or whose model is not plain. Only the second answer is
// remembered, so a key can still succeed once its asset has loaded.
int BulletPoses::LookOf(std::string_view key) {
  Sync();
  auto it = byKey_.find(key);
  if (it != byKey_.end()) {
    // A look whose objects went (the cache root was destroyed) is made again in its place.
    if (it->second < 0 || (looks_[static_cast<size_t>(it->second)].model && looks_[static_cast<size_t>(it->second)].batch))
      return it->second;
  } else if (key.empty() || !AssetsManager::Instance().CheckLoaded(key)) {
    return -1;  // asked again once loaded
  }
  // Build stores the index in the batch, so it must be known beforehand. A rebuilt look keeps its
  // old index because live slots still carry it.
  const int index = it != byKey_.end() ? it->second : static_cast<int>(looks_.size());
  if (it != byKey_.end()) {
    Look& gone = looks_[static_cast<size_t>(index)];
    // One of the two objects may have survived the other; it is destroyed so that the rebuilt look
    // does not leave it behind.
    for (engine::GameObject* left : {gone.model.get(), gone.batch.get()})
      if (left) engine::GameObject::Destroy(left);
  }
  Look l;
  const bool plain = Build(key, index, l);
  if (it != byKey_.end()) {
    looks_[static_cast<size_t>(index)] = std::move(l);  // a plain model stays plain
    return index;
  }
  if (!plain) {
    // Remembering the refusal spares later calls from instantiating the model just to reject it
    // again.
    byKey_.emplace(std::string(key), -1);
    return -1;
  }
  looks_.push_back(std::move(l));
  byKey_.emplace(std::string(key), index);
  return index;
}

bool BulletPoses::Build(std::string_view key, int index, Look& l) {
  engine::Transform* cacheRoot = ObjectsManager::Instance().ModelCacheRoot();
  engine::Transform* model = AssetsManager::Instance().InitAsset(key, cacheRoot);
  if (!model) return false;
  engine::GameObject* obj = model->gameObject();
  // The instance serves as a template for sprite, material and start pose; inactive, it does not
  // appear as a bullet itself.
  obj->SetActive(false);
  engine::GameObject* pic = PlainPic(obj);
  if (!pic) {
    engine::GameObject::Destroy(obj);
    return false;
  }
  l.model.Reset(obj);
  l.sprite = pic->GetComponent<engine::SpriteRenderer>();
  const engine::Transform* t = pic->transform();
  // The Pic's matrix and the root pose are captured once here, whereas Collect reads the sprite's
  // colour anew each time.
  l.pic = engine::Matrix4x4::TRS(t->localPosition(), t->localEulerAngles(), t->localScale());
  l.rootPosition = model->localPosition();
  l.rootEuler = model->localEulerAngles();
  l.rootScale = model->localScale();
  engine::GameObject* holder = engine::GameObject::Create("BulletBatch", cacheRoot->gameObject());
  holder->SetLayer(pic->layer());
  auto* batch = holder->AddComponent<BulletBatch>();
  batch->poses_ = this;
  batch->look_ = index;
  // Layer, sorting and material are copied from the sprite so that the batch is drawn where the
  // single sprites would be.
  batch->SetSortingLayerName(l.sprite->sortingLayerName());
  batch->SetSortingOrder(l.sprite->sortingOrder());
  batch->SetSharedMaterial(l.sprite->sharedMaterial());
  l.batch.Reset(holder);
  parent_.Reset(cacheRoot->gameObject());
  return true;
}

// Angles of a slot pose should be changed through here: assigning pose.euler alone would skip SetZ
// and leave its z behind.
void BulletPoses::SetEuler(Pose& pose, engine::Vector3 e) {
  pose.euler = e;
  pose.SetZ(e.z);
}

// `lookId` is not checked and must be a non-negative id from LookOf. A caller's `storage` must
// stay at its address until Release, since Collect reads the pose through the kept pointer.
int BulletPoses::Take(int lookId, float a, Pose* storage) {
  Sync();
  const Look& l = looks_[static_cast<size_t>(lookId)];
  int slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    // `slots` and `look` grow together, so one index is valid in both.
    slot = static_cast<int>(look.size());
    slots.emplace_back();
    look.emplace_back();
  }
  const size_t s = static_cast<size_t>(slot);
  if (!storage) {
    if (own_.size() <= s) own_.resize(s + 1);
    storage = &own_[s];
  }
  slots[s] = storage;
  Pose& pose = *storage;
  // A reused slot starts from the model's root pose, so nothing of its previous bullet carries
  // over.
  pose.position = l.rootPosition;
  SetEuler(pose, l.rootEuler);
  pose.scale = l.rootScale;
  pose.alpha = a;
  look[s] = lookId;
  ++live_;
  return slot;
}

void BulletPoses::Release(int slot) {
  Sync();
  // A second release of the same slot ends here. Otherwise the slot would enter free_ twice and be
  // handed to two bullets.
  if (slot < 0 || slot >= static_cast<int>(look.size()) || look[static_cast<size_t>(slot)] < 0) return;
  // This mark alone hides the slot from Collect; the pose pointer stays in place until the next
  // Take.
  look[static_cast<size_t>(slot)] = -1;
  free_.push_back(slot);
  --live_;
}

// ---------------------------------------------------------------------------------------------
// Poses on a view or a slot. A slot's parent is the model cache root: the world pose goes
// through it exactly as a pooled view's does.

namespace BulletView {
namespace {

BulletPoses& Poses() { return BulletPoses::Instance(); }
// `e` plus the local angles of a slot's parents, added up in a view's order.
engine::Vector3 WithParentEuler(engine::Vector3 e) {
  // Angles are summed per component, not composed as rotations: 5 under parents turned by 30 and
  // 10 gives 45.
  for (const engine::Transform* p = Poses().parent(); p; p = p->parent()) e = e + p->localEulerAngles();
  return e;
}

}  // namespace

// A slot takes precedence over a view throughout these functions. With neither, getters return
// neutral values and setters do nothing.
bool Has(const BulletData& b) { return b.m_pose >= 0 || b.m_transform; }

engine::Vector3 LocalPosition(const BulletData& b) {
  if (b.m_pose >= 0) return b.m_poseData.position;
  return b.m_transform ? b.m_transform->localPosition() : engine::Vector3{};
}

void SetLocalPosition(BulletData& b, engine::Vector3 p) {
  if (b.m_pose >= 0)
    b.m_poseData.position = p;
  else if (b.m_transform)
    b.m_transform->SetLocalPosition(p);
}

engine::Vector3 Position(const BulletData& b) {
  if (b.m_pose >= 0) {
    const engine::Vector3 local = b.m_poseData.position;
    const engine::Transform* p = Poses().parent();
    // Before any look has been built there is no parent, and local values count as world values.
    return p ? p->TransformPoint(local) : local;
  }
  return b.m_transform ? b.m_transform->position() : engine::Vector3{};
}

void SetPosition(BulletData& b, engine::Vector3 v) {
  if (b.m_pose >= 0) {
    const engine::Transform* p = Poses().parent();
    b.m_poseData.position = p ? p->InverseTransformPoint(v) : v;
  } else if (b.m_transform) {
    b.m_transform->SetPosition(v);
  }
}

// `d` is a world offset, so the parent's turn and scale do not bend or stretch it.
void Translate(BulletData& b, engine::Vector3 d) { SetPosition(b, Position(b) + d); }

engine::Vector3 LocalEuler(const BulletData& b) {
  if (b.m_pose >= 0) return b.m_poseData.euler;
  return b.m_transform ? b.m_transform->localEulerAngles() : engine::Vector3{};
}

void SetLocalEuler(BulletData& b, engine::Vector3 e) {
  if (b.m_pose >= 0)
    BulletPoses::SetEuler(b.m_poseData, e);
  else if (b.m_transform)
    b.m_transform->SetLocalEulerAngles(e);
}

engine::Vector3 Euler(const BulletData& b) {
  if (b.m_pose >= 0) {
    return WithParentEuler(b.m_poseData.euler);
  }
  return b.m_transform ? b.m_transform->eulerAngles() : engine::Vector3{};
}

void SetEuler(BulletData& b, engine::Vector3 e) {
  if (b.m_pose >= 0) {
    // Removes what Euler adds: with parents summing to 30, a world angle of 50 is stored as 20 and
    // reads back as 50.
    BulletPoses::SetEuler(b.m_poseData, e - WithParentEuler({}));
  } else if (b.m_transform) {
    b.m_transform->SetEulerAngles(e);
  }
}

engine::Vector3 LocalScale(const BulletData& b) {
  if (b.m_pose >= 0) return b.m_poseData.scale;
  return b.m_transform ? b.m_transform->localScale() : engine::Vector3{1, 1, 1};
}

void SetLocalScale(BulletData& b, engine::Vector3 s) {
  if (b.m_pose >= 0)
    b.m_poseData.scale = s;
  else if (b.m_transform)
    b.m_transform->SetLocalScale(s);
}

engine::Vector3 Up(const BulletData& b) {
  // Only z counts, as bullets turn in the plane: z 0 points to (0, 1) and z 90 to (-1, 0).
  const float r = Euler(b).z * engine::kDeg2Rad;
  return {-std::sin(r), std::cos(r), 0};
}

engine::Vector3 Right(const BulletData& b) {
  const float r = Euler(b).z * engine::kDeg2Rad;
  return {std::cos(r), std::sin(r), 0};
}

void SetUp(BulletData& b, engine::Vector3 dir) {
  // A zero direction has no angle, so the bullet keeps its rotation.
  if (dir.x == 0 && dir.y == 0) return;
  engine::Vector3 e = Euler(b);
  // The inverse of Up: (1, 0) gives -90, and Up at -90 is (1, 0) again. The length of `dir` does
  // not matter, and x and y of the rotation are kept.
  e.z = std::atan2(-dir.x, dir.y) * engine::kRad2Deg;
  SetEuler(b, e);
}

}  // namespace BulletView
