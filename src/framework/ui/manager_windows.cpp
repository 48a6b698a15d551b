/*
 * Turns show requests into displayed forms. ShowUIWindow shows a form it already has, joins a load
 * in flight, or goes to LoadWindow; there a form comes from a spare or a new instance and must
 * pass Adopt before ShowWindow places it by mode. Normal forms are tracked in currentWindow and
 * StackHideLast forms on the stack, and closing looks only at those two. Releasing takes two
 * steps: ReleaseUIWindow marks a tag and releases its form, and Release then erases the entry.
 * Spares pass through their own load, build and bind stages, which share spares_.
 */
#include "framework/ui/manager_windows.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gfx/gfx_components.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/spare_template.h"
// The component types of form templates register with the template registry when this file
// is linked in.
#include "framework/localization/localized_widgets.h"
#include "framework/ui/ui_adapters.h"
#include "framework/ui/ui_form_placeholder.h"

namespace {

// The two forms that stay displayed when another form is stacked on top of them; ShowWindow hides
// any other top form at that point.
bool StaysVisibleBeneath(UIFormTag tag) {
  return tag == UIFormTag::UIForm_MyInfoDetail || tag == UIFormTag::UIForm_AchievementTip;
}

}  // namespace

ManagerWindows::ManagerWindows() { engine::RegisterGfxComponents(); }

// Once the scope reports a renewal, the records kept here are only forgotten: no form is hidden or
// destroyed. It has to run before the maps are read, or a lookup could find entries from before
// the renewal.
void ManagerWindows::Sync() {
  if (scope_.Renew()) {
    _dicUIForm.clear();
    stackCurrentWindow.clear();
    releaseCache.clear();
    currentWindow.Reset();
    joinedShows_.clear();
    spares_.clear();
    spareHolder_.Reset();
    // A remembered frame number could equal one counted after the renewal and hold back the first
    // spare for a frame.
    spareBuiltFrame_ = -1;
  }
}

// Removes references whose form has been destroyed. Call it before testing the stack for emptiness
// or using back(), since the callers dereference the top without a null check.
void ManagerWindows::PruneStack() {
  std::erase_if(stackCurrentWindow, [](const engine::Ref<UIFormBase>& f) { return !f; });
}

// ---- Queries -------------------------------------------------------------------------------

UIFormBase* ManagerWindows::GetForm(UIFormTag tag) {
  Sync();
  auto it = _dicUIForm.find(tag);
  return it == _dicUIForm.end() ? nullptr : it->second.form.get();
}

bool ManagerWindows::HasEntry(UIFormTag tag) {
  Sync();
  // True even when the entry's form has been destroyed, a case in which GetForm returns null.
  return _dicUIForm.count(tag) != 0;
}

bool ManagerWindows::IsLoading(UIFormTag tag) {
  Sync();
  auto it = _dicUIForm.find(tag);
  return it != _dicUIForm.end() && it->second.loading;
}

UIFormBase* ManagerWindows::CurrentWindow() {
  Sync();
  return currentWindow.get();
}

std::vector<UIFormBase*> ManagerWindows::StackForms() {
  Sync();
  PruneStack();
  std::vector<UIFormBase*> out;
  for (auto& f : stackCurrentWindow) out.push_back(f.get());
  return out;
}

const std::vector<UIFormTag>& ManagerWindows::ReleaseCache() {
  Sync();
  return releaseCache;
}

// ---- Showing -------------------------------------------------------------------------------

void ManagerWindows::ShowUIWindow(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent,
                                  std::function<void()> callback) {
  Sync();
  auto it = _dicUIForm.find(tag);
  if (it != _dicUIForm.end() && !it->second.loading && !it->second.form &&
      std::find(releaseCache.begin(), releaseCache.end(), tag) == releaseCache.end()) {
    // The form's object was destroyed behind the manager's back (a scene change): build anew.
    _dicUIForm.erase(it);
    it = _dicUIForm.end();
  }
  if (it != _dicUIForm.end() && it->second.loading &&
      std::find(releaseCache.begin(), releaseCache.end(), tag) == releaseCache.end()) {
    joinedShows_[tag].push_back(JoinedShow{mode, std::move(callback)});
  } else if (it != _dicUIForm.end()) {
    // The form exists, so the failure calls waiting on this tag are dropped without being run,
    // including one the overload with `failed` has just added.
    failedShows_.erase(tag);
    ShowWindow(tag, mode, std::move(callback));
  } else {
    LoadWindow(tag, mode, parent, std::move(callback));
  }
}

void ManagerWindows::ShowUIWindow(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent,
                                  std::function<void()> callback, std::function<void()> failed) {
  // Registered before the request is made, because LoadWindow can fail within the call, for
  // instance when the tag has no path.
  if (failed) failedShows_[tag].push_back(std::move(failed));
  ShowUIWindow(tag, mode, parent, std::move(callback));
}

void ManagerWindows::FailShow(UIFormTag tag) {
  auto it = failedShows_.find(tag);
  if (it == failedShows_.end()) return;
  // The calls are moved out and the entry erased before any of them runs: a call may request the
  // same form again, which would add to the list being walked.
  std::vector<std::function<void()>> calls = std::move(it->second);
  failedShows_.erase(it);
  for (std::function<void()>& call : calls) call();
}

UIFormBase* ManagerWindows::Adopt(engine::GameObject* obj, UIFormTag tag,
                                  std::shared_ptr<const engine::ObjectTemplate> tpl) {
  const std::string* path = UIFormConst::TryGetPath(tag);
  UIFormBase* form = obj->GetComponent<UIFormBase>();
  if (!form) {
    engine::LogShortfall("UIForm ", ToString(tag), ": template '", path ? *path : std::string(),
                         "' has no form component at its root");
    engine::GameObject::Destroy(obj);
    return nullptr;
  }
  // The template is set before the fields are bound, the same order as in BindSpare. On a null
  // return the object is already destroyed, so callers must not touch it again.
  form->SetSourceTemplate(std::move(tpl));
  form->SetUIFormTag(tag);
  if (!form->EnsureBound()) {
    engine::LogShortfall("UIForm ", ToString(tag), ": the fields of '", path ? *path : std::string(),
                         "' do not bind; the form is not shown");
    engine::GameObject::Destroy(obj);
    return nullptr;
  }
  // Hidden until ShowWindow calls Display, after the mode has decided what happens to the other
  // forms.
  obj->SetActive(false);
  return form;
}

// Has three outcomes. A template already loaded gives a form within this call, so `callback` runs
// before the request returns; a template still loading takes the request into joinedShows_;
// otherwise a loading entry is made and a load started. If the instance cannot be created from a
// loaded template, control falls through to that last case.
void ManagerWindows::LoadWindow(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent,
                                std::function<void()> callback) {
  const std::string* path = UIFormConst::TryGetPath(tag);
  if (!path) {
    FailShow(tag);
    return;
  }
  AssetsManager& assets = AssetsManager::Instance();
  engine::AssetHandle record = assets.Record(*path);
  if (record.valid() && record.succeeded()) {
    engine::GameObject* spare = TakeSpare(tag, *record.objectTemplate(), parent);
    engine::Transform* t = spare ? spare->transform() : assets.InitAsset(*path, parent);
    if (t) {
      UIFormBase* form = Adopt(t->gameObject(), tag, record.objectTemplate());
      if (!form) {
        FailShow(tag);
        return;
      }
      if (!_dicUIForm.count(tag)) _dicUIForm[tag] = Entry{engine::Ref<UIFormBase>(form), false};
      failedShows_.erase(tag);
      ShowWindow(tag, mode, std::move(callback));
      return;
    }
  } else if (record.valid() && !record.IsDone()) {
    // The template is still loading (its entry was dropped meanwhile): the request joins the
    // load in flight, which shows the form when it completes.
    joinedShows_[tag].push_back(JoinedShow{mode, std::move(callback)});
    return;
  }
  if (_dicUIForm.count(tag)) return;
  // The loading entry goes in before the load is requested, so that further requests for this tag
  // find it and join instead of loading again.
  _dicUIForm[tag] = Entry{{}, true};
  engine::AssetHandle handle = assets.LoadAsset<engine::ObjectTemplate>(*path);
  // The parent may be destroyed while the template loads, so a reference that can turn null is
  // captured rather than the raw pointer.
  engine::Ref<engine::GameObject> parentRef(parent ? parent->gameObject() : nullptr);
  // A null parentRef alone is ambiguous: either no parent was given, which is allowed, or the
  // parent has since been destroyed, which ends the request.
  const bool hadParent = parent != nullptr;
  handle.Completed([this, tag, mode, parentRef, hadParent, callback = std::move(callback)](const engine::AssetHandle& h) {
    if (hadParent && !parentRef) {
      engine::LogError("UIForm ", ToString(tag), ": its UI layer is gone; the form is not created");
      joinedShows_.erase(tag);
      auto it = _dicUIForm.find(tag);
      // Only an entry still loading is erased; a form that has meanwhile been stored under the tag
      // stays.
      if (it != _dicUIForm.end() && it->second.loading) _dicUIForm.erase(it);
      FailShow(tag);
      return;
    }
    OnTemplateLoaded(tag, mode, parentRef, callback, h);
  });
}

void ManagerWindows::OnTemplateLoaded(UIFormTag tag, UIFormShowMode mode, engine::Ref<engine::GameObject> parent,
                                      std::function<void()> callback, const engine::AssetHandle& handle) {
  Sync();
  // The joined requests are taken out before anything else happens. A failure then discards them
  // all, and a request made while the forms are being shown starts a new list instead of changing
  // the one walked at the end.
  std::vector<JoinedShow> joined;
  if (auto j = joinedShows_.find(tag); j != joinedShows_.end()) {
    joined = std::move(j->second);
    joinedShows_.erase(j);
  }
  auto dropLoading = [this, tag] {
    auto it = _dicUIForm.find(tag);
    if (it != _dicUIForm.end() && it->second.loading) _dicUIForm.erase(it);
  };
  const std::string* path = UIFormConst::TryGetPath(tag);
  auto tpl = handle.objectTemplate();
  if (!tpl) {
    // A failed load is forgotten, so a later request tries again.
    engine::LogShortfall("UIForm ", ToString(tag), ": template '", path ? *path : std::string(), "' failed to load");
    dropLoading();
    if (path) AssetsManager::Instance().Release(*path);
    FailShow(tag);
    return;
  }
  engine::Transform* under = parent ? parent->transform() : nullptr;
  engine::GameObject* obj = TakeSpare(tag, *tpl, under);
  if (!obj) obj = tpl->Instantiate(under);
  if (!obj) {
    engine::LogShortfall("UIForm ", ToString(tag), ": template '", tpl->key(), "' could not be instantiated");
    dropLoading();
    FailShow(tag);
    return;
  }
  UIFormBase* form = Adopt(obj, tag, tpl);
  if (!form) {
    dropLoading();
    FailShow(tag);
    return;
  }
  // Replaces the loading entry, and must come before ShowWindow, which returns at once while the
  // entry is loading.
  _dicUIForm[tag] = Entry{engine::Ref<UIFormBase>(form), false};
  failedShows_.erase(tag);
  ShowWindow(tag, mode, std::move(callback));
  // Example: a Normal request started the load and a Tip request joined it. The form first becomes
  // currentWindow and the first callback runs; then it is displayed again, moved to last sibling,
  // and the second callback runs.
  for (JoinedShow& request : joined) ShowWindow(tag, request.mode, std::move(request.callback));
}

void ManagerWindows::ShowWindow(UIFormTag tag, UIFormShowMode mode, std::function<void()> callback) {
  auto it = _dicUIForm.find(tag);
  // Without a live form nothing is shown and `callback` is not run.
  if (it == _dicUIForm.end() || it->second.loading || !it->second.form) return;
  UIFormBase* form = it->second.form.get();
  switch (mode) {
    // Tip and AlwaysShow forms enter neither currentWindow nor the stack, so CloseUIWindow acts on
    // them only if another request has also put them there.
    case UIFormShowMode::Tip:
      form->Display();
      form->transform()->SetAsLastSibling();
      break;
    case UIFormShowMode::AlwaysShow:
      if (tag == UIFormTag::UIForm_MyInfoDetail) form->transform()->SetAsFirstSibling();
      else form->transform()->SetAsLastSibling();
      form->Display();
      break;
    case UIFormShowMode::Normal:
      if (UIFormBase* current = currentWindow.get(); current && current->GetUIFormTag() != tag) current->Hide();
      // Display has to follow StackClear: this form may itself be on the stack and would be hidden
      // by the clearing.
      StackClear();
      form->Display();
      currentWindow.Reset(form);
      break;
    default: {  // StackHideLast and any other value
      // Example: with forms 1 and 2 stacked, showing 3 hides 2, unless it is one that stays
      // visible beneath, and leaves 1, 2, 3. Closing 3 displays 2 again.
      PruneStack();
      if (!stackCurrentWindow.empty()) {
        UIFormBase* top = stackCurrentWindow.back().get();
        if (!StaysVisibleBeneath(top->GetUIFormTag())) top->Hide();
      }
      form->Display();
      stackCurrentWindow.emplace_back(form);
      form->transform()->SetAsLastSibling();
      break;
    }
  }
  // The hall leads to the next battle: unless its screen is alive, a spare of it is built while
  // the hall shows (the login builds the first), so no battle start instantiates it.
  if (tag == UIFormTag::UIForm_MainHall) {
    auto scene = _dicUIForm.find(UIFormTag::UIForm_GameScene);
    if (scene == _dicUIForm.end() || (!scene->second.loading && !scene->second.form))
      PrepareSpare(UIFormTag::UIForm_GameScene);
  }
  if (tag == UIFormTag::UIForm_GameScene) {
    // The tags are copied first because ReleaseUIWindow runs form code, which could change the map
    // during the loop.
    std::vector<UIFormTag> others;
    for (const auto& [t, entry] : _dicUIForm)
      if (t != tag) others.push_back(t);
    for (UIFormTag t : others) ReleaseUIWindow(t);
    Release();
  }
  // Runs last, so a callback of the game scene finds the other forms already released and their
  // entries erased.
  if (callback) callback();
}

// ---- Spares --------------------------------------------------------------------------------

void ManagerWindows::PrepareSpare(UIFormTag tag) {
  Sync();
  const std::string* path = UIFormConst::TryGetPath(tag);
  if (!path) return;
  if (auto it = spares_.find(tag); it != spares_.end()) {
    // A record not yet built is waiting for its template or its turn, and one with a live root is
    // ready; both already satisfy the request.
    if (!it->second.built || it->second.root) return;
    // Its spare was destroyed with the scene: another is built.
    engine::Assets::Get().Release(it->second.handle);
    spares_.erase(it);
  }
  // The record exists before the load is requested: a repeated call finds it and returns, and
  // BuildSpare looks it up by tag.
  Spare& spare = spares_[tag];
  spare.handle = engine::Assets::Get().LoadTemplate(*path, [this, tag](const engine::AssetHandle& h) { BuildSpare(tag, h); });
}

bool ManagerWindows::HasSpare(UIFormTag tag) {
  Sync();
  auto it = spares_.find(tag);
  return it != spares_.end() && it->second.root;
}

void ManagerWindows::BuildSpare(UIFormTag tag, const engine::AssetHandle& handle) {
  auto tpl = SpareTemplate(spares_, tag, handle);
  if (!tpl) return;
  // The iterator is used below without a check against end(), so a template returned above must
  // mean that the record is still in spares_.
  auto it = spares_.find(tag);
  // One spare a frame: the next waits a frame.
  const long long frame = engine::Engine::Current().clock().frame;
  // Example: two templates complete in frame 100. The first is built there; the second registers
  // again and is built in frame 101 if no other spare took that frame.
  if (spareBuiltFrame_ == frame) {
    handle.Completed([this, tag](const engine::AssetHandle& h) { BuildSpare(tag, h); });
    return;
  }
  spareBuiltFrame_ = frame;
  // Also true after the holder was destroyed, in which case a new one is made. Its inactivity
  // keeps everything beneath it inactive in the hierarchy.
  if (!spareHolder_) {
    engine::GameObject* holder = engine::GameObject::Create("UIFormSpares");
    holder->SetActive(false);
    spareHolder_.Reset(holder);
  }
  it->second.root.Reset(tpl->InstantiateInactive(spareHolder_->transform()));
  it->second.built = true;
  if (engine::GameObject* root = it->second.root.get()) UIFormGroupDynamicContent::PrepareItems(tpl, *root);
  // A failed build gives up the handle and the record, so a later PrepareSpare starts over instead
  // of finding a dead record.
  if (!it->second.root) {
    engine::Assets::Get().Release(handle);
    spares_.erase(it);
    return;
  }
  // Its fields are bound on the next frame, so that taking it binds nothing.
  handle.Completed([this, tag](const engine::AssetHandle&) { BindSpare(tag); });
}

void ManagerWindows::BindSpare(UIFormTag tag) {
  auto it = spares_.find(tag);
  // The spare may have been taken or destroyed since it was built.
  if (it == spares_.end() || !it->second.root) return;
  if (UIFormBase* form = it->second.root->GetComponent<UIFormBase>()) {
    form->SetSourceTemplate(it->second.handle.objectTemplate());
    // The result is not examined here: Adopt calls EnsureBound again when the spare is taken, and
    // handles a failure there.
    form->EnsureBound();
  }
}

engine::GameObject* ManagerWindows::TakeSpare(UIFormTag tag, const engine::ObjectTemplate& tpl,
                                               engine::Transform* parent) {
  auto it = spares_.find(tag);
  // A record still waiting to be built is left alone, so its spare is still built later and serves
  // another load.
  if (it == spares_.end() || !it->second.built) return nullptr;
  engine::GameObject* root = it->second.root.get();
  // Compared before the handle is released, while the record still holds its template.
  const bool same = it->second.handle.objectTemplate().get() == &tpl;
  engine::Assets::Get().Release(it->second.handle);
  // The record goes whatever follows, so a spare is handed out at most once.
  spares_.erase(it);
  if (!root) return nullptr;
  if (!same) {
    // Built from a template since replaced: a fresh instance of the new one is made instead.
    engine::GameObject::Destroy(root);
    return nullptr;
  }
  // Parent first, then activation: the form wakes in its place in the UI and not under the holder.
  root->transform()->SetParent(parent, false);
  root->SetActive(tpl.root().active);
  return root;
}

// ---- Closing and releasing -----------------------------------------------------------------

void ManagerWindows::CloseUIWindow(UIFormTag tag) {
  Sync();
  if (_dicUIForm.count(tag)) HideWindow(tag);
}

void ManagerWindows::HideWindow(UIFormTag tag) {
  if (UIFormBase* current = currentWindow.get(); current && current->GetUIFormTag() == tag) {
    // currentWindow keeps referring to the hidden form, so CurrentWindow still returns it until
    // another Normal form replaces it or it is released.
    current->Hide();
    return;
  }
  PruneStack();
  // Only the top can be closed; a form deeper in the stack is left as it is.
  if (stackCurrentWindow.empty() || stackCurrentWindow.back()->GetUIFormTag() != tag) return;
  UIFormBase* top = stackCurrentWindow.back().get();
  // Popped before Hide, so form code that calls back into the manager no longer sees it on the
  // stack. Pruning again afterwards covers forms destroyed during that Hide.
  stackCurrentWindow.pop_back();
  top->Hide();
  PruneStack();
  if (!stackCurrentWindow.empty()) {
    UIFormBase* next = stackCurrentWindow.back().get();
    next->Display();
    next->transform()->SetAsLastSibling();
  }
}

void ManagerWindows::StackClear() {
  // The starting size bounds the loop even if a Hide pushes new forms, and the emptiness test
  // covers a Hide that removes some.
  const size_t n = stackCurrentWindow.size();
  for (size_t i = 0; i < n && !stackCurrentWindow.empty(); ++i) {
    engine::Ref<UIFormBase> top = stackCurrentWindow.back();
    stackCurrentWindow.pop_back();
    if (UIFormBase* f = top.get()) f->Hide();
  }
}

void ManagerWindows::ReleaseUIWindow(UIFormTag tag) {
  Sync();
  auto it = _dicUIForm.find(tag);
  if (it == _dicUIForm.end()) return;
  StackClear();
  // The entry itself stays until Release. A tag whose template is still loading is only marked, as
  // it has no form yet.
  releaseCache.push_back(tag);
  if (UIFormBase* form = it->second.form.get()) {
    // Otherwise the next Normal request would call Hide on a form already released.
    if (currentWindow.get() == form) currentWindow.Reset();
    form->ReleaseWindow();
  }
}

void ManagerWindows::Release() {
  Sync();
  // A tag marked twice does no harm, as erasing an absent key does nothing. Erasing a loading
  // entry does not stop its load; a later request joins it through the not-done branch of
  // LoadWindow.
  for (UIFormTag tag : releaseCache) _dicUIForm.erase(tag);
  releaseCache.clear();
}
