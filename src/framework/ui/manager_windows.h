// The window manager: loads each form's template on first use, keeps every loaded form by tag
// (hidden while not shown), and shows, closes and releases forms by show mode. A form can be
// built ahead as a spare: a fresh instance that nothing has woken or shown yet, which the
// form's next load takes in place of instantiating its template then.
//
//   ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_Setting, UIFormShowMode::StackHideLast,
//                                           up, [] { /* fill the form by a message */ });
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/object.h"
#include "framework/assets/engine_scope.h"
#include "framework/core/singleton.h"
#include "framework/ui/ui_form_base.h"
#include "framework/ui/ui_form_tag.h"

class ManagerWindows : public Singleton<ManagerWindows> {
 public:
  // Shows the form of `tag`, loading its template under `parent` on first use; `callback`
  // runs after the form is displayed. A request for a form whose template is still loading
  // joins that load: once it completes, the requests are shown in order, each with its own
  // mode and callback (the first request's parent places the form).
  void ShowUIWindow(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent, std::function<void()> callback);
  void ShowUIWindow(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent) {
    ShowUIWindow(tag, mode, parent, nullptr);
  }
  // The same; `failed` runs in place of `callback` when the form cannot be shown (its template
  // is missing, fails to load or to instantiate, or its fields do not bind).
  void ShowUIWindow(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent, std::function<void()> callback,
                    std::function<void()> failed);
  // Hides the current form or pops the top of the back stack when it has this tag.
  void CloseUIWindow(UIFormTag tag);
  // Empties the back stack, marks the tag for release and releases its form.
  void ReleaseUIWindow(UIFormTag tag);
  // Forgets every tag marked by ReleaseUIWindow.
  void Release();
  // Builds a spare of the form of `tag` once its template has loaded (at most one spare is
  // built a frame, and one waits per tag). A spare stays inactive, outside the UI, until taken.
  void PrepareSpare(UIFormTag tag);
  bool HasSpare(UIFormTag tag);

  // The loaded form of `tag` (null while absent or loading).
  UIFormBase* GetForm(UIFormTag tag);
  // Whether the tag has an entry (a form, or a template load in flight).
  bool HasEntry(UIFormTag tag);
  bool IsLoading(UIFormTag tag);
  UIFormBase* CurrentWindow();
  // The back stack, bottom first.
  std::vector<UIFormBase*> StackForms();
  const std::vector<UIFormTag>& ReleaseCache();

 private:
  friend class Singleton<ManagerWindows>;
  ManagerWindows();

  struct Entry {
    engine::Ref<UIFormBase> form;
    bool loading = false;
  };
  struct JoinedShow {
    UIFormShowMode mode;
    std::function<void()> callback;
  };

  void Sync();
  void LoadWindow(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent, std::function<void()> callback);
  void ShowWindow(UIFormTag tag, UIFormShowMode mode, std::function<void()> callback);
  void HideWindow(UIFormTag tag);
  void StackClear();
  // Takes the form of a new instance: tag, template, bound fields, hidden. Null (logged, the
  // instance destroyed) when the template has no form or its fields do not bind.
  UIFormBase* Adopt(engine::GameObject* obj, UIFormTag tag, std::shared_ptr<const engine::ObjectTemplate> tpl);
  void OnTemplateLoaded(UIFormTag tag, UIFormShowMode mode, engine::Ref<engine::GameObject> parent,
                        std::function<void()> callback, const engine::AssetHandle& handle);
  void PruneStack();
  void BuildSpare(UIFormTag tag, const engine::AssetHandle& handle);
  void BindSpare(UIFormTag tag);
  // The spare of `tag` made from `tpl`, placed under `parent` and activated, or null.
  engine::GameObject* TakeSpare(UIFormTag tag, const engine::ObjectTemplate& tpl, engine::Transform* parent);
  // Runs (and forgets) the failure calls waiting on the form of `tag`.
  void FailShow(UIFormTag tag);

  std::map<UIFormTag, Entry> _dicUIForm;
  std::vector<engine::Ref<UIFormBase>> stackCurrentWindow;
  std::vector<UIFormTag> releaseCache;
  engine::Ref<UIFormBase> currentWindow;
  // Requests that joined a template load in flight, by tag, in request order.
  std::map<UIFormTag, std::vector<JoinedShow>> joinedShows_;
  // The failure calls of requests whose form is not shown yet, by tag.
  std::map<UIFormTag, std::vector<std::function<void()>>> failedShows_;
  struct Spare {
    engine::AssetHandle handle;  // holds the template
    engine::Ref<engine::GameObject> root;  // null while the template loads
    bool built = false;
  };
  std::map<UIFormTag, Spare> spares_;
  engine::Ref<engine::GameObject> spareHolder_;  // inactive: the spares wait under it
  long long spareBuiltFrame_ = -1;
  EngineScope scope_;
};
