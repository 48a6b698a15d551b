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
// Frames between the autopilot's taps at a support stop.
constexpr int kSupportStepFrames = 10;

constexpr const char* kMaskTouch = "Mask/Btn_ExitPause";
constexpr const char* kCatFoodRevive = "Revive/Revive/CatFoodRevive";
constexpr const char* kAdvertRevive = "Revive/Revive/WatchAD";

// The placeholder windows watched for their close: the two that a pause opens.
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
  if (!show) return;
  support_step_ = *show && autopilot_ ? SupportStep::Buy : SupportStep::None;
  support_wait_ = kSupportStepFrames;
}

void RunStandIns::PlaySupportStop() {
  if (support_step_ == SupportStep::None || --support_wait_ > 0) return;
  // A script plays the stop itself.
  if (auto* script = manager_->gameObject()->GetComponent<ScriptCommand>(); script && !script->finished()) {
    support_step_ = SupportStep::None;
    return;
  }
  support_wait_ = kSupportStepFrames;
  switch (support_step_) {
    case SupportStep::Buy:
      for (const char* item : {"SupportShop/Shops/Item1/Button", "SupportShop/Shops/Item2/Button",
                               "SupportShop/Shops/Item3/Button"}) {
        engine::GameObject* widget = BattleWidget(item);
        auto* button = widget ? widget->GetComponent<engine::Button>() : nullptr;
        if (button && button->IsInteractable()) {
          ScriptCommand::Tap(item);
          break;
        }
      }
      support_step_ = SupportStep::Leave;
      break;
    case SupportStep::Leave:
      ScriptCommand::Tap("SupportShop/Weapons/MidMainWork/LeaveBtn");
      support_step_ = SupportStep::Overload;
      break;
    case SupportStep::Overload:
      if (BattleWidget("SupportShop/OverLoad/YesSale")) ScriptCommand::Tap("SupportShop/OverLoad/YesSale");
      support_step_ = SupportStep::None;
      break;
    case SupportStep::None: break;
  }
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
  PlaySupportStop();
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
  manager_->ClearSkill();
  windows.ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, manager_->Bottom());
  ++hall_returns_;
}
