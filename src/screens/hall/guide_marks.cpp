/*
 * Builds four hidden pointer marks that let taps through, keeps them under the main hall for later
 * calls, and passes them to the tutorial each time Attach finds the hall.
 */
#include "screens/hall/guide_marks.h"

#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "framework/ui/manager_windows.h"
#include "rules/manager_play_guide.h"

namespace GuideMarks {
namespace {

constexpr const char* kRootName = "GuideMarks";

// Both anchors are one point, so the mark sits at a fraction of its parent and the size delta is
// its full size. On a 1000 by 2000 parent, (0.5, 0.12) is the point (500, 240).
engine::GameObject* MakeMark(engine::Transform* parent, const char* name, engine::Vector2 anchor) {
  engine::GameObject* mark = engine::GameObject::Create(name);
  mark->transform()->SetParent(parent);
  auto* rect = mark->AddComponent<engine::RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(engine::Vector2(160, 160));
  auto* image = mark->AddComponent<engine::Image>();
  image->SetColor(engine::Color(0.56f, 0.91f, 1.0f, 0.85f));
  // Otherwise the mark would catch the taps meant for the button beneath it.
  image->SetRaycastTarget(false);
  mark->SetActive(false);
  return mark;
}

}  // namespace

void Attach() {
  UIFormBase* hall = ManagerWindows::Instance().GetForm(UIFormTag::UIForm_MainHall);
  if (!hall) return;
  // The holder is searched by name under the hall, so a repeated call reuses its marks.
  engine::Transform* root = hall->transform()->Find(kRootName);
  if (!root) {
    engine::GameObject* holder = engine::GameObject::Create(kRootName);
    holder->transform()->SetParent(hall->transform());
    auto* rect = holder->AddComponent<engine::RectTransform>();
    rect->SetAnchors(engine::Vector2(0, 0), engine::Vector2(1, 1));
    rect->SetSizeDelta(engine::Vector2(0, 0));
    root = holder->transform();
    MakeMark(root, "start", engine::Vector2(0.5f, 0.12f));
    MakeMark(root, "shop", engine::Vector2(0.15f, 0.3f));
    MakeMark(root, "others", engine::Vector2(0.85f, 0.3f));
    MakeMark(root, "tree", engine::Vector2(0.85f, 0.12f));
  }
  auto mark = [root](const char* name) {
    engine::Transform* t = root->Find(name);
    return t ? t->gameObject() : nullptr;
  };
  ManagerPlayGuide::Instance().SetGuideInfo(mark("start"), mark("shop"), mark("others"), mark("tree"));
}

}  // namespace GuideMarks
