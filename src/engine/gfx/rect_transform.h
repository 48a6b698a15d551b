// Rectangle layout of UI objects: anchors in the parent's rectangle, a pivot, an anchored
// position and a size delta. The object's Transform holds the resulting local position, so
// code that moves the Transform directly moves the rectangle too.
#pragma once

#include "engine/core/object.h"

namespace engine {

class FieldReader;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() : Component(LayoutRole::Rect) {}
  const char* typeName() const override { return "RectTransform"; }

  void ReadFields(const FieldReader& in);

  // The rect transform of `obj`, added when missing.
  static RectTransform* Of(GameObject* obj);

  Vector2 anchorMin() const { return anchor_min_; }
  Vector2 anchorMax() const { return anchor_max_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return size_delta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space (relative to the pivot).
  Rect rect() const;
  Vector2 size() const;
  // The corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // True when the screen point (in the UI's world space) lies inside the rectangle.
  bool ContainsWorldPoint(Vector2 worldPoint) const;
  // Screen point in this rectangle's local space (relative to the pivot).
  Vector2 WorldToLocalPoint(Vector2 worldPoint) const;

  RectTransform* parentRect() const;

  // Re-derives the local position after a change of the parent's rectangle or of the
  // Transform, and does so for every rect transform below.
  void SyncTree();
  void Sync() const;

 private:
  Vector2 AnchorReference() const;
  // Stores a setting, marking the UI tree for layout when it changes.
  void Store(Vector2& field, Vector2 v);
  void Push();
  void PropagateToChildren();

  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchored_{};
  Vector2 size_delta_{100, 100};
  mutable Vector2 written_local_{};
  mutable bool written_ = false;
  mutable bool pending_anchored_ = false;
};

}  // namespace engine
