#include "app/run_stand_ins.h"

#include "app/script_command.h"
#include "battle/flow/game_manager.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "framework/core/manager_messages.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_form_placeholder.h"
#include "messages/manager_ui_messages.h"

namespace {
// Frames a result screen stays before the hall opens again.
constexpr int kResultFrames = 60;

constexpr const char* kMaskTouch = "Mask/Btn_ExitPause";
constexpr const char* kCatFoodRevive = "Revive/Revive/CatFoodRevive";
constexpr const char* kAdvertRevive = "Revive/Revive/WatchAD";

// The windows a pause opens, watched for their close while they are placeholders.
constexpr std::array<UIFormTag, 2> kWatched{UIFormTag::UIForm_Setting, UIFormTag::UIForm_PlayerDetail};

// The battle screen's widget at `path` when it is active.
engine::GameObject* BattleWidget(const char* path) {
  UIFormBase* scene = ManagerWindows::Instance().GetForm(UIFormTag::UIForm_GameScene);
  if (!scene || !scene->IsShowing()) return nullptr;
  engine::Transform* t = scene->transform()->Find(path);
  return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}
}  // namespace

RunStandIns* RunStandIns::Install(GameManager* manager, bool autopilot) {
  if (auto* existing = manager->gameObject()->GetComponent<RunStandIns>()) {
    if (autopilot) existing->autopilot_ = true;
    return existing;
  }
  auto* self = manager->gameObject()->AddComponent<RunStandIns>();
  self->manager_ = manager;
  self->autopilot_ = autopilot;
  ManagerMessages& messages = ManagerMessages::Instance();
  messages.RegisterMsgHandler(UIMessageTag::SUPPORT_SHOP, MessageDelegate(self, &RunStandIns::OnSupportShop));
  messages.RegisterMsgHandler(UIMessageTag::SHOW_REVIVE, MessageDelegate(self, &RunStandIns::OnShowRevive));
  self->registered_ = true;
  return self;
}

void RunStandIns::OnDestroy() {
  if (!registered_) return;
  ManagerMessages& messages = ManagerMessages::Instance();
  messages.UnregisterMsgHandler(UIMessageTag::SUPPORT_SHOP, MessageDelegate(this, &RunStandIns::OnSupportShop));
  messages.UnregisterMsgHandler(UIMessageTag::SHOW_REVIVE, MessageDelegate(this, &RunStandIns::OnShowRevive));
}

void RunStandIns::OnSupportShop(WinData* data) {
  const bool* show = data ? data->GetAs<bool>("Show") : nullptr;
  if (show && *show) leave_support_ = true;
}

void RunStandIns::OnShowRevive(WinData* data) {
  const std::int32_t* time = data ? data->GetAs<std::int32_t>("Time") : nullptr;
  if (time && *time == 10 && autopilot_) revive_offer_ = true;
}

bool RunStandIns::TapMask() {
  if (!BattleWidget(kMaskTouch)) return false;
  return ScriptCommand::Tap(std::string("Mask/Btn_ExitPause"));
}

void RunStandIns::TakeRevive() {
  engine::GameObject* catFood = BattleWidget(kCatFoodRevive);
  auto* button = catFood ? catFood->GetComponent<engine::Button>() : nullptr;
  ScriptCommand::Tap(button && button->IsInteractable() ? kCatFoodRevive : kAdvertRevive);
}

void RunStandIns::WatchPlaceholders() {
  ManagerWindows& windows = ManagerWindows::Instance();
  for (size_t i = 0; i < kWatched.size(); ++i) {
    UIFormBase* form = windows.GetForm(kWatched[i]);
    const bool placeholder = dynamic_cast<UIFormPlaceholder*>(form) != nullptr;
    const bool showing = placeholder && form->IsShowing() && form->gameObject()->activeSelf();
    const bool closed = showing_[i] && !showing;
    showing_[i] = showing;
    if (!closed) continue;
    if (GameEntityHelper::Instance().GetGameData()->state == GameStateType::GamePause)
      ManagerUIMessages::Instance().SendMessage_ReturnMask();
  }
}

void RunStandIns::Update() {
  // Actions run here, outside the message dispatch and the routines that sent it.
  if (leave_support_) {
    leave_support_ = false;
    manager_->EndSupportPart();
  }
  if (revive_offer_ && BattleWidget("Revive/Revive")) {
    revive_offer_ = false;
    TakeRevive();
  }
  WatchPlaceholders();
  const GameManager::RunResult& run = manager_->runResult();
  if (!run.settled) {
    result_frames_ = -1;
    return;
  }
  if (result_frames_ < 0) result_frames_ = 0;
  if (result_frames_ == kResultFrames) return;
  if (++result_frames_ < kResultFrames) return;
  ManagerWindows& windows = ManagerWindows::Instance();
  for (UIFormTag tag : {UIFormTag::UIForm_Win, UIFormTag::UIForm_GameSettle, UIFormTag::UIForm_GameSettle2})
    windows.ReleaseUIWindow(tag);
  // Forgets every released form, so the hall is built anew.
  windows.Release();
  // As a result screen's submit does: the hall opens and, once shown, takes the return (it reopens
  // the info bar, saves and clears the run's skills).
  windows.ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, manager_->Bottom(),
                       [self = engine::Ref<RunStandIns>(this)] {
                         ManagerUIMessages::Instance().SendMessage_ReturnHall(false);
                         if (RunStandIns* me = self.get()) ++me->hall_returns_;
                       });
}
