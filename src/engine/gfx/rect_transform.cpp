/*
 * Derives a UI rectangle's size and position from its parent's rectangle, its anchors, pivot and
 * size delta, and keeps the result in step with the object's Transform. Sync reconciles both
 * sides, adopting a position that was written straight to the Transform; Push writes the anchored
 * position out unconditionally. Setters that change anchors or pivot sync, store, push and then
 * update the children, in that order. Sizes are not cached: they are computed up the parent chain
 * on each call.
 */
#include "engine/gfx/rect_transform.h"

namespace engine {

// Adds the component when it is missing, so this lookup can change the object.
RectTransform* RectTransform::Of(GameObject* obj) {
  if (!obj) return nullptr;
  if (auto* rt = obj->GetComponent<RectTransform>()) return rt;
  return obj->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  GameObject* go = gameObject();
  if (!go || !go->parent()) return nullptr;
  return go->parent()->GetComponent<RectTransform>();
}

Vector2 RectTransform::size() const {
  Vector2 parent_size{};
  if (RectTransform* p = parentRect()) parent_size = p->size();
  // Parent width 400, anchors 0.25 to 0.75 and delta 20 give 200 + 20 = 220.
  return {parent_size.x * (anchor_max_.x - anchor_min_.x) + size_delta_.x,
          parent_size.y * (anchor_max_.y - anchor_min_.y) + size_delta_.y};
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  // The origin is the pivot: size 100x40 with pivot (0.5, 0.5) starts at (-50, -20).
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point, relative to the parent's pivot, where an anchored position of zero puts this pivot.
// Under a parent 400 wide with a centred pivot, anchors 0 to 1 and pivot 0.25 give x = -200 + 100
// = -100.
Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  Vector2 amin{pr.x + pr.width * anchor_min_.x, pr.y + pr.height * anchor_min_.y};
  Vector2 amax{pr.x + pr.width * anchor_max_.x, pr.y + pr.height * anchor_max_.y};
  return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

// Comparing the Transform with the last position written here tells a direct move from a change of
// the reference: the first changes anchored_, the second keeps it and moves the Transform.
void RectTransform::Sync() const {
  Transform* t = transform();
  if (!t) return;
  Vector3 lp = t->localPosition();
  Vector2 ref = AnchorReference();
  if (pending_anchored_) {
    pending_anchored_ = false;  // the template's anchored position wins over the Transform's
  } else if (!written_ || lp.x != written_local_.x || lp.y != written_local_.y) {
    // First use, or the Transform was moved directly: adopt its position.
    anchored_ = Vector2{lp.x, lp.y} - ref;
  }
  Vector2 want = ref + anchored_;
  if (want.x != lp.x || want.y != lp.y) t->SetLocalPosition({want.x, want.y, lp.z});
  written_local_ = want;
  written_ = true;
}

void RectTransform::Push() {
  Transform* t = transform();
  if (!t) return;
  Vector3 lp = t->localPosition();
  Vector2 want = AnchorReference() + anchored_;
  t->SetLocalPosition({want.x, want.y, lp.z});
  written_local_ = want;
  written_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::Store(Vector2& field, Vector2 v) {
  if (!(field == v)) MarkLayoutDirty();
  field = v;
}

// No Sync is needed, as the new value replaces any position adopted from the Transform.
void RectTransform::SetAnchoredPosition(Vector2 v) {
  Store(anchored_, v);
  Push();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // Must come before the store: a direct move has to be converted with the old anchors, or the
  // offset would be taken from the wrong reference.
  Sync();
  Store(anchor_min_, v);
  Push();
  PropagateToChildren();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Sync();
  Store(anchor_max_, v);
  Push();
  PropagateToChildren();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Sync();
  Store(anchor_min_, min);
  Store(anchor_max_, max);
  Push();
  PropagateToChildren();
}

void RectTransform::SetPivot(Vector2 v) {
  Sync();
  Store(pivot_, v);
  Push();
  PropagateToChildren();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  Store(size_delta_, v);
  // No Push here, because the reference point does not depend on this object's own size; the
  // children's does.
  PropagateToChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  Vector2 parent_size{};
  if (RectTransform* p = parentRect()) parent_size = p->size();
  Vector2 d = size_delta_;
  if (axis == Axis::Horizontal)
    d.x = s - parent_size.x * (anchor_max_.x - anchor_min_.x);
  else
    d.y = s - parent_size.y * (anchor_max_.y - anchor_min_.y);
  SetSizeDelta(d);
}

void RectTransform::PropagateToChildren() {
  GameObject* go = gameObject();
  if (!go) return;
  for (auto& ch : go->children())
    if (auto* rt = ch->GetComponent<RectTransform>()) rt->SyncTree();
}

// Parents sync before their children, down the whole subtree. An object without a RectTransform
// ends the descent.
void RectTransform::SyncTree() {
  Sync();
  PropagateToChildren();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Sync();
  Rect r = rect();
  Matrix4x4 m = transform()->localToWorldMatrix();
  // Order: bottom-left, top-left, top-right, bottom-right in local axes.
  corners[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
  corners[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
  corners[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
  corners[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Vector2 RectTransform::WorldToLocalPoint(Vector2 worldPoint) const {
  Sync();
  Vector3 p = transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, 0});
  return {p.x, p.y};
}

bool RectTransform::ContainsWorldPoint(Vector2 worldPoint) const {
  Vector2 lp = WorldToLocalPoint(worldPoint);
  Rect r = rect();
  // All four edges count as inside, so a point on a shared edge belongs to both neighbours.
  return lp.x >= r.xMin() && lp.x <= r.xMax() && lp.y >= r.yMin() && lp.y <= r.yMax();
}

}  // namespace engine
