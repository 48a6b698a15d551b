// The bases of forms (at the root of a form's template), sub-panels and item lists.
//
// A form is shown, hidden and released by ManagerWindows only. Its InitUI runs once, at the
// first Display (bind buttons, register message handlers, initialise panels with the form's
// tag); ResetUI runs at every Display (refresh from the game state). Forms fill their widget
// fields through BindFields (see ui_field_binding.h).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/widgets.h"
#include "framework/core/manager_messages.h"
#include "framework/ui/ui_field_binding.h"
#include "framework/ui/ui_form_tag.h"

// Helpers shared by forms, panels and lists.
struct UIFormHelpers {
  static void OpenWindow(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent);
  static void OpenWindow(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent, std::function<void()> callback);
  // Removes every listener code added to the button's click, then adds `action`: the button
  // runs exactly the last action registered.
  static void RegisterButton(engine::Button* btn, std::function<void()> action);
  static void SetTextLabel(engine::Text* text, std::string desc);
  static void SetImageSprite(engine::Image* img, engine::SpritePtr sp);
};

class UIFormBase : public engine::Component, public UIBindable, protected UIFormHelpers {
 public:
  using UIFormHelpers::OpenWindow;
  using UIFormHelpers::RegisterButton;
  using UIFormHelpers::SetImageSprite;
  using UIFormHelpers::SetTextLabel;

  virtual void InitUI() {}
  virtual void ResetUI() {}

  bool IsShowing() const { return isShowing; }
  ::UIFormTag GetUIFormTag() const { return uiFormTag; }
  void SetUIFormTag(::UIFormTag tag) { uiFormTag = tag; }
  engine::Transform* UIObject() const { return transform(); }

  // Activates the form; InitUI the first time, then ResetUI every time.
  void Display();
  // Deactivates the form.
  void Hide();
  // ManagerWindows::CloseUIWindow of this form's tag.
  void CloseWindow();

  // Registers the handler on the bus and records it; a second handler for a tag this form
  // already handles is refused (logged) and not registered.
  bool RegisterMessage(UIMessageTag msgKey, MessageDelegate dele);
  template <typename F>
  bool RegisterMessage(UIMessageTag msgKey, void (F::*method)(WinData*)) {
    return RegisterMessage(msgKey, MessageDelegate(static_cast<F*>(this), method));
  }
  // Unregisters every recorded handler.
  void UnRegisterMessage();
  size_t messageHandlerCount() const { return messageHandle.size(); }

  // Called by the manager: handlers off, the template's load record released, the object
  // destroyed (at the end of the frame, so a form may release itself from its own handler).
  void ReleaseWindow();

  // Binds the fields of the form and of every panel and list below it (once; later calls give
  // the first result).
  bool EnsureBound();
  bool bindingOk() const { return bound_ && bindOk_; }
  // The bound text fields of the form and its panels, by field name, in binding order.
  const std::vector<std::pair<std::string, engine::Ref<engine::Text>>>& boundTexts() const { return boundTexts_; }

  // The template this instance was made from (item lists copy their item templates from it).
  void SetSourceTemplate(std::shared_ptr<const engine::ObjectTemplate> tpl) { sourceTemplate_ = std::move(tpl); }
  const std::shared_ptr<const engine::ObjectTemplate>& sourceTemplate() const { return sourceTemplate_; }

 protected:
  UIFormBase() = default;
  // Deriving classes that override these call the base.
  void Awake() override;
  void OnDestroy() override;

 private:
  bool isFirst = false;
  bool isShowing = false;
  ::UIFormTag uiFormTag = ::UIFormTag::UIForm_MainHall;
  std::map<UIMessageTag, MessageDelegate> messageHandle;
  bool bound_ = false;
  bool bindOk_ = false;
  std::vector<std::pair<std::string, engine::Ref<engine::Text>>> boundTexts_;
  std::shared_ptr<const engine::ObjectTemplate> sourceTemplate_;
};

class UIFormGroupBase : public engine::Component, public UIBindable, protected UIFormHelpers {
 public:
  using UIFormHelpers::OpenWindow;
  using UIFormHelpers::RegisterButton;
  using UIFormHelpers::SetImageSprite;
  using UIFormHelpers::SetTextLabel;

  // Base: stores the owning form's tag.
  virtual void InitUI(::UIFormTag tag) { uiFormTag = tag; }
  virtual void ResetUI() {}
  ::UIFormTag GetUIFormTag() const { return uiFormTag; }

 protected:
  UIFormGroupBase() = default;

 private:
  ::UIFormTag uiFormTag = ::UIFormTag::UIForm_MainHall;
};

// An item list: copies of a hidden item template (`Child`) under a container (`Content`),
// made as needed and never destroyed by the list.
class UIFormGroupDynamicContent : public engine::Component, public UIBindable, protected UIFormHelpers {
 public:
  using UIFormHelpers::OpenWindow;
  using UIFormHelpers::RegisterButton;
  using UIFormHelpers::SetImageSprite;
  using UIFormHelpers::SetTextLabel;

  // Base: stores the owning form's tag.
  virtual void InitUI(::UIFormTag tag) { uiFormTag = tag; }
  virtual void ResetUI() {}
  // Subclasses fill and show copies 0 .. n-1, then run the base routine: one frame, clear
  // `init`, one frame, open the 10-second re-layout window.
  virtual engine::Routine ShowLayout();
  // The re-layout hook, run every second frame of the window while `changed` is set.
  virtual void ContentSizeChange() {}
  ::UIFormTag GetUIFormTag() const { return uiFormTag; }

  // Makes ahead the item templates of the lists of `form`, a fresh instance of `source`, so
  // that no list's first copy parses its item's template.
  static void PrepareItems(const std::shared_ptr<const engine::ObjectTemplate>& source, const engine::GameObject& form);

  // Stores the container and the item template and hides the template.
  void SetContentAndChild(engine::Transform* content, engine::Transform* child);
  // Makes sure `totalCount` copies exist and restarts the layout: missing copies are made now
  // and the layout restarts one frame later; otherwise every copy is hidden and the layout
  // restarts now. Nothing happens while the list is not active in the hierarchy.
  void InitLayout(int totalCount);

  const std::vector<engine::Transform*>& items() const { return itemCache; }
  engine::Transform* content() const { return Content; }
  engine::Transform* child() const { return Child; }
  bool layoutRunning() const { return init.running(); }
  float relayoutLeft() const { return count; }

  // The change callback of the re-layout window (no list of the game sets one).
  std::function<void()> changed;

 protected:
  UIFormGroupDynamicContent() = default;
  void Update() override;

  engine::Transform* Content = nullptr;
  engine::Transform* Child = nullptr;
  std::vector<engine::Transform*> itemCache;

 private:
  static std::string PathBelow(const engine::GameObject& object, const engine::GameObject* root);
  engine::Routine AddItem(int n);
  engine::Transform* MakeCopy();

  ::UIFormTag uiFormTag = ::UIFormTag::UIForm_MainHall;
  bool refresh = false;
  float count = 0;
  engine::RoutineHandle init;
  std::shared_ptr<const engine::ObjectTemplate> itemTemplate_;
  bool itemTemplateTried_ = false;
};
