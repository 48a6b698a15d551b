/*
 * Builds the UI canvas with its two layers on first use and finds those layers by path. Create
 * returns an existing root as it stands, without checking its layers. Up and Bottom search again
 * on each call, so nothing is cached here.
 */
#include "framework/ui/ui_root.h"

#include "engine/gfx/canvas.h"
#include "engine/gfx/gfx_components.h"
#include "engine/gfx/rect_transform.h"

namespace {

engine::GameObject* MakeLayer(const char* name, engine::GameObject* root) {
  engine::GameObject* layer = engine::GameObject::Create(name, root);
  // Create has to set the root's layer before it calls this.
  layer->SetLayer(root->layer());
  engine::RectTransform* rt = engine::RectTransform::Of(layer);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return layer;
}

}  // namespace

engine::GameObject* UIRoot::Create() {
  if (engine::GameObject* existing = engine::GameObject::Find(kRootName)) return existing;
  engine::RegisterGfxComponents();
  engine::GameObject* root = engine::GameObject::Create(kRootName);
  root->SetLayer(5);  // the built-in "UI" layer
  engine::RectTransform::Of(root);
  root->AddComponent<engine::Canvas>();
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  scaler->MarkLayoutDirty();
  // Apart from the name, creation order is all that sets the layers apart; keep Bottom first.
  MakeLayer("Bottom", root);
  MakeLayer("Up", root);
  return root;
}

engine::Transform* UIRoot::Up() {
  engine::GameObject* o = engine::GameObject::Find(kUpPath);
  return o ? o->transform() : nullptr;
}

engine::Transform* UIRoot::Bottom() {
  engine::GameObject* o = engine::GameObject::Find(kBottomPath);
  return o ? o->transform() : nullptr;
}
