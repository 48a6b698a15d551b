// Layout groups: place the children of a UI object in a column, a row or a grid, and fit the
// object's size to its content (item lists in scroll views rely on them).
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/text_layout.h"

namespace engine {

class FieldReader;
class RectTransform;
class Text;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// The public settings of layout groups and size fitters are read by the layout pass; code
// that changes one on a laid-out object calls MarkLayoutDirty() (template fields mark on load).
class LayoutGroup : public Component {
 public:
  LayoutGroup() : Component(LayoutRole::Group) {}
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  void ReadFields(const FieldReader& in);
  // Places the active children; returns the preferred size of the content.
  virtual Vector2 Arrange() = 0;
  virtual Vector2 PreferredSize() = 0;

 protected:
  // The laid-out children of the last pass, kept so that a pass allocates nothing.
  std::vector<RectTransform*> kids_;
};

// A column (vertical) or a row (horizontal) of children keeping their own sizes, unless the
// group controls the size across the line.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  Vector2 Arrange() override;
  Vector2 PreferredSize() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  Vector2 Compute(bool apply);
  bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  const char* typeName() const override { return "VerticalLayoutGroup"; }
  void ReadFields(const FieldReader& in);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  const char* typeName() const override { return "HorizontalLayoutGroup"; }
  void ReadFields(const FieldReader& in);
};

// Cells of one size filled row by row from the upper-left corner.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  const char* typeName() const override { return "GridLayoutGroup"; }
  void ReadFields(const FieldReader& in);
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  Vector2 Arrange() override;
  Vector2 PreferredSize() override;

 private:
  Vector2 Compute(bool apply);
};

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  const char* typeName() const override { return "ContentSizeFitter"; }
  void ReadFields(const FieldReader& in);
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

// Lays out `obj` by its layout group and size fitter (the canvas layout pass calls it).
void ApplyLayoutGroups(GameObject* obj);
// The same with the object's layout group and size fitter already looked up (each may be null);
// `text` is the object's text, or null to look it up when needed.
void ApplyLayoutGroups(GameObject* obj, LayoutGroup* group, ContentSizeFitter* fitter, Text* text);

}  // namespace engine
