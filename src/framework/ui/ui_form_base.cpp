/*
 * Runs the life of a form and the copying of list items. A form binds its widget fields once, is
 * initialised at its first Display and refreshed at each one, and drops its message handlers on
 * release or destruction. A list finds its form's source template, takes its item's part of it and
 * instantiates copies into a cache that only grows. Layout then runs as a routine spread over
 * frames, with `init` holding the handle so that a newer request can stop the older one. The
 * source template must be set on the form before a list makes its first copy.
 */
#include "framework/ui/ui_form_base.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/assets/assets_manager.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/template_subtree.h"

// ---- Shared helpers ------------------------------------------------------------------------

void UIFormHelpers::OpenWindow(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent) {
  ManagerWindows::Instance().ShowUIWindow(tag, mode, parent);
}

void UIFormHelpers::OpenWindow(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent,
                               std::function<void()> callback) {
  ManagerWindows::Instance().ShowUIWindow(tag, mode, parent, std::move(callback));
}

void UIFormHelpers::RegisterButton(engine::Button* btn, std::function<void()> action) {
  if (!btn) {
    engine::LogError("RegisterButton: no button");
    return;
  }
  // Clearing first lets a form register again at every refresh without one click running several
  // actions. An empty `action` leaves the button with no listener.
  btn->onClick.RemoveAllListeners();
  if (action) btn->onClick.AddListener(std::move(action));
}

void UIFormHelpers::SetTextLabel(engine::Text* text, std::string desc) {
  if (text) text->SetText(std::move(desc));
}

void UIFormHelpers::SetImageSprite(engine::Image* img, engine::SpritePtr sp) {
  if (img) img->SetSprite(std::move(sp));
}

// ---- UIFormBase ----------------------------------------------------------------------------

void UIFormBase::Awake() { EnsureBound(); }

void UIFormBase::OnDestroy() { UnRegisterMessage(); }

bool UIFormBase::EnsureBound() {
  if (bound_) return bindOk_;
  // Set before binding, so a nested call returns at once (with false) instead of binding again.
  // The template's key, when already set, names the form in errors in place of the object's name.
  bound_ = true;
  std::string name = gameObject() ? gameObject()->name() : std::string();
  if (sourceTemplate_) name = sourceTemplate_->key();
  const UIBinding::Result result = UIBinding::BindTree(gameObject(), name);
  bindOk_ = result.ok;
  // Keeps the rows whose kind contains "Text" and whose object really has a Text component.
  for (const UIFieldBinder::Row& row : result.rows)
    if (engine::Text* text = row.bound && row.target && row.kind.find("Text") != std::string::npos
                                 ? row.target->GetComponent<engine::Text>()
                                 : nullptr)
      boundTexts_.emplace_back(row.field, engine::Ref<engine::Text>(text));
  return bindOk_;
}

void UIFormBase::Display() {
  gameObject()->SetActive(true);
  isShowing = true;
  // Despite its name, `isFirst` is false until the first Display. It is set before InitUI, so a
  // Display made from inside InitUI does not initialise again.
  if (!isFirst) {
    isFirst = true;
    InitUI();
  }
  ResetUI();
}

void UIFormBase::Hide() {
  gameObject()->SetActive(false);
  isShowing = false;
}

void UIFormBase::CloseWindow() { ManagerWindows::Instance().CloseUIWindow(uiFormTag); }

bool UIFormBase::RegisterMessage(UIMessageTag msgKey, MessageDelegate dele) {
  // One handler per tag, because the map needs the exact delegate later to take it off the bus.
  if (messageHandle.count(msgKey)) {
    engine::LogError("UIForm ", ToString(uiFormTag), " already handles message ", static_cast<int>(msgKey));
    return false;
  }
  ManagerMessages::Instance().RegisterMsgHandler(msgKey, dele);
  messageHandle.emplace(msgKey, dele);
  return true;
}

void UIFormBase::UnRegisterMessage() {
  if (messageHandle.empty()) return;
  auto& bus = ManagerMessages::Instance();
  for (const auto& [tag, dele] : messageHandle) bus.UnregisterMsgHandler(tag, dele);
  messageHandle.clear();
}

void UIFormBase::ReleaseWindow() {
  // Handlers go first, since the object lives on until the end of the frame and could otherwise
  // still receive messages. OnDestroy then finds the map empty and does nothing.
  UnRegisterMessage();
  if (const std::string* path = UIFormConst::TryGetPath(uiFormTag)) AssetsManager::Instance().Release(*path);
  engine::GameObject::Destroy(gameObject());
}

// ---- UIFormGroupDynamicContent -------------------------------------------------------------

std::string UIFormGroupDynamicContent::PathBelow(const engine::GameObject& object, const engine::GameObject* root) {
  std::string path;
  for (const engine::GameObject* o = &object; o && o != root; o = o->parent())
    path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

void UIFormGroupDynamicContent::PrepareItems(const std::shared_ptr<const engine::ObjectTemplate>& source,
                                             const engine::GameObject& form) {
  if (!source) return;
  // A list's item is the hidden object under its "Content" (the lists bind it so; another
  // item is made at its first copy, as without this).
  form.ForEachComponentInChildren<UIFormGroupDynamicContent>(true, [&](const UIFormGroupDynamicContent* list) {
    // Depth-first search with an explicit stack, starting at the list's own object.
    std::vector<const engine::GameObject*> open{list->gameObject()};
    while (!open.empty()) {
      const engine::GameObject* o = open.back();
      open.pop_back();
      for (const auto& child : o->children()) {
        if (o->name() == "Content" && !child->activeSelf()) {
          PrepareItemTemplate(source, PathBelow(*child, &form));
          // Leaves the lambda only: this list is done with its first hidden item, and the walk
          // goes on to the next list.
          return;
        }
        open.push_back(child.get());
      }
    }
  });
}

void UIFormGroupDynamicContent::SetContentAndChild(engine::Transform* content, engine::Transform* child) {
  Content = content;
  Child = child;
  if (Child) Child->gameObject()->SetActive(false);
}

engine::Transform* UIFormGroupDynamicContent::MakeCopy() {
  if (!Child || !Content) {
    engine::LogError("Item list '", gameObject()->path(), "': no content or item template set");
    return nullptr;
  }
  // Tried once per list: after a failure the later calls return null without searching or logging
  // again.
  if (!itemTemplateTried_) {
    itemTemplateTried_ = true;
    // The item's node in the template of the form this list belongs to.
    UIFormBase* form = gameObject()->GetComponentInParent<UIFormBase>();
    if (form && form->sourceTemplate()) {
      itemTemplate_ = ItemTemplate(form->sourceTemplate(), PathBelow(*Child->gameObject(), form->gameObject()));
    } else {
      engine::LogError("Item list '", gameObject()->path(), "': its form has no template to copy items from");
    }
  }
  if (!itemTemplate_) return nullptr;
  // The item template's root starts inactive, so a new copy stays hidden until the layout shows
  // it.
  engine::GameObject* copy = itemTemplate_->Instantiate(Content);
  return copy ? copy->transform() : nullptr;
}

void UIFormGroupDynamicContent::InitLayout(int totalCount) {
  if (!gameObject()->activeInHierarchy()) return;
  const int have = static_cast<int>(itemCache.size());
  // With 3 copies cached and 5 wanted, 2 are added. With 5 cached and 3 wanted, all 5 are hidden
  // and the layout shows those it needs.
  if (have < totalCount) {
    StartCoroutine(AddItem(totalCount - have));
    return;
  }
  for (engine::Transform* item : itemCache) item->gameObject()->SetActive(false);
  if (init) init.Stop();
  init = StartCoroutine(ShowLayout());
}

engine::Routine UIFormGroupDynamicContent::AddItem(int n) {
  for (int i = 0; i < n; ++i) {
    engine::Transform* copy = MakeCopy();
    // A failed copy ends the loop, but the layout still runs, so ShowLayout may find fewer items
    // than were asked for.
    if (!copy) break;
    itemCache.push_back(copy);
  }
  co_await engine::Wait::NextFrame();
  if (init) init.Stop();
  init = StartCoroutine(ShowLayout());
}

engine::Routine UIFormGroupDynamicContent::ShowLayout() {
  co_await engine::Wait::NextFrame();
  // From here InitLayout has no handle to stop, so the last wait and the opening of the window go
  // through.
  init = engine::RoutineHandle();
  co_await engine::Wait::NextFrame();
  count = 10.0f;
}

void UIFormGroupDynamicContent::Update() {
  // The window's time runs down only while `changed` is set.
  if (!changed || count <= 0) return;
  count -= engine::Time::deltaTime();
  // `refresh` flips each frame, so the work is done every second one: at 60 frames a second, about
  // 300 times in 10 seconds. The size hook runs before the callback, which therefore sees its
  // result.
  if (refresh) {
    ContentSizeChange();
    changed();
    refresh = false;
  } else {
    refresh = true;
  }
}
