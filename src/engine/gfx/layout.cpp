/*
 * Measures the active children of a UI object and places them in a line or a grid, after fitting
 * the object's own size to its content if asked. Each group has one Compute that serves both
 * calls: PreferredSize stops after measuring, Arrange goes on to position the children through
 * Place. ApplyLayoutGroups drives a pass for one object: fitter first, then group, because
 * alignment reads the object's final size. Positions are worked out from the top-left corner with
 * y growing downwards, and Place converts them to anchored positions.
 */
#include "engine/gfx/layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"

namespace engine {
namespace {

// Fills `out` with the rect transforms of the active children.
std::vector<RectTransform*>& LayoutChildren(GameObject* obj, std::vector<RectTransform*>& out) {
  out.clear();
  for (auto& ch : obj->children())
    if (ch->activeSelf() && !ch->destroyRequested())
      if (auto* rt = ch->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

// Puts `rt` with its top-left corner at (x, -y) of the parent's top-left corner.
void Place(RectTransform* rt, float x, float y, Vector2 size) {
  // With both anchors on one point the parent's size drops out, so sizeDelta is the size itself.
  // The setters run only on a difference, which spares a settled layout their syncing and
  // propagation to children.
  if (rt->anchorMin() != Vector2{0, 1} || rt->anchorMax() != Vector2{0, 1}) rt->SetAnchors({0, 1}, {0, 1});
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  Vector2 p = rt->pivot();
  // The anchored position locates the pivot, not the corner: size 100x40, pivot (0.5, 0.5) at x
  // 10, y 20 gives (60, -40).
  Vector2 pos{x + p.x * size.x, -(y + (1 - p.y) * size.y)};
  if (rt->anchoredPosition() != pos) rt->SetAnchoredPosition(pos);
}

// Share of the free space put before the content: for 40 it is 0, 20 or 40. When content
// overflows, space is negative and the content starts before the padding edge.
float AlignOffset(int index, float space) { return index == 0 ? 0 : index == 1 ? space / 2 : space; }

}  // namespace

// Sums the children's sizes along the line and takes the largest across it. Without a
// RectTransform on the object its own size counts as zero.
Vector2 HorizontalOrVerticalLayoutGroup::Compute(bool apply) {
  RectTransform* self = gameObject()->GetComponent<RectTransform>();
  auto& kids = LayoutChildren(gameObject(), kids_);
  Vector2 own = self ? self->size() : Vector2{};
  float inner_w = own.x - padding.left - padding.right;
  float inner_h = own.y - padding.top - padding.bottom;
  float along = 0, across = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vector2 s = kids[i]->size();
    along += vertical_ ? s.y : s.x;
    across = std::max(across, vertical_ ? s.x : s.y);
  }
  // Gaps lie only between children: three of height 50 with spacing 10 take 170.
  if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
  Vector2 preferred = vertical_ ? Vector2{across + padding.left + padding.right, along + padding.top + padding.bottom}
                                : Vector2{along + padding.left + padding.right, across + padding.top + padding.bottom};
  if (!apply) return preferred;
  // The alignment value is read as a cell of a 3x3 table, row by row: 5 means column 2, row 1.
  int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  float cursor = vertical_ ? padding.top + AlignOffset(row, inner_h - along)
                           : padding.left + AlignOffset(col, inner_w - along);
  for (RectTransform* rt : kids) {
    Vector2 s = rt->size();
    // Only the size across the line is ever stretched; the size along it must stay as measured, or
    // the cursor would no longer agree with `along`.
    if (vertical_ && childControlWidth) s.x = inner_w;
    if (!vertical_ && childControlHeight) s.y = inner_h;
    if (vertical_) {
      float x = padding.left + AlignOffset(col, inner_w - s.x);
      Place(rt, x, cursor, s);
      cursor += s.y + spacing;
    } else {
      float y = padding.top + AlignOffset(row, inner_h - s.y);
      Place(rt, cursor, y, s);
      cursor += s.x + spacing;
    }
  }
  return preferred;
}

Vector2 HorizontalOrVerticalLayoutGroup::Arrange() { return Compute(true); }
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() { return Compute(false); }

Vector2 GridLayoutGroup::Compute(bool apply) {
  RectTransform* self = gameObject()->GetComponent<RectTransform>();
  auto& kids = LayoutChildren(gameObject(), kids_);
  Vector2 own = self ? self->size() : Vector2{};
  const int n = static_cast<int>(kids.size());
  int cols = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up: 7 children in 3 rows need 3 columns.
    cols = std::max(1, (n + rows - 1) / rows);
  } else {
    // Columns have one gap fewer than cells, so one spacing is added before dividing: inner width
    // 320, cell 100, spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from rounding
    // down to 2.
    float avail = own.x - padding.left - padding.right + spacing.x;
    float step = cellSize.x + spacing.x;
    cols = step > 0 ? std::max(1, static_cast<int>(std::floor((avail + 0.001f) / step))) : 1;
  }
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  // A grid with fewer children than columns is measured and aligned by the columns it fills. An
  // empty one still counts as one cell wide, but has no height.
  int used_cols = std::min(cols, std::max(n, 1));
  Vector2 content{used_cols * cellSize.x + std::max(0, used_cols - 1) * spacing.x,
                  rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
  Vector2 preferred{content.x + padding.left + padding.right, content.y + padding.top + padding.bottom};
  if (!apply) return preferred;
  int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  float x0 = padding.left + AlignOffset(col, own.x - padding.left - padding.right - content.x);
  float y0 = padding.top + AlignOffset(row, own.y - padding.top - padding.bottom - content.y);
  for (int i = 0; i < n; ++i) {
    int c = i % cols, r = i / cols;
    Place(kids[static_cast<size_t>(i)], x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y), cellSize);
  }
  return preferred;
}

Vector2 GridLayoutGroup::Arrange() { return Compute(true); }
Vector2 GridLayoutGroup::PreferredSize() { return Compute(false); }

void ApplyLayoutGroups(GameObject* obj) {
  ApplyLayoutGroups(obj, obj->GetComponent<LayoutGroup>(), obj->GetComponent<ContentSizeFitter>(), nullptr);
}

void ApplyLayoutGroups(GameObject* obj, LayoutGroup* group, ContentSizeFitter* fitter, Text* text) {
  // A disabled group or fitter is treated as absent.
  if (group && !group->isActiveAndEnabled()) group = nullptr;
  if (fitter && !fitter->isActiveAndEnabled()) fitter = nullptr;
  if (!group && !fitter) return;
  RectTransform* rt = RectTransform::Of(obj);
  if (fitter) {
    // Stays zero when there is neither a group nor a text, so a fitted axis then shrinks to 0.
    Vector2 pref{};
    if (group) {
      pref = group->PreferredSize();
    } else if (text || (text = obj->GetComponent<Text>())) {
      pref = {text->preferredWidth(), text->preferredHeight()};
    }
    // The tolerance keeps rounding noise from changing the size and marking the layout dirty
    // again.
    if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize &&
        std::fabs(rt->size().x - pref.x) > 0.001f)
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
    if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize &&
        std::fabs(rt->size().y - pref.y) > 0.001f)
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
  }
  if (group) group->Arrange();
}

}  // namespace engine
