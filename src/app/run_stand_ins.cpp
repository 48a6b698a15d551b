#include "app/run_stand_ins.h"

#include "battle/combat/flight_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "framework/core/manager_messages.h"
#include "framework/core/runtime_utilities.h"
#include "framework/ui/manager_windows.h"
#include "messages/manager_ui_messages.h"

namespace {
// Frames a result screen stays before the hall opens again.
constexpr int kResultFrames = 60;
}  // namespace

RunStandIns* RunStandIns::Install(GameManager* manager, bool autopilot) {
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
  if (!time || *time != 10 || !autopilot_) return;
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  if (player && player->hasResurgence() && player->resurgence().count > 0) revive_ = true;
}

void RunStandIns::Update() {
  // Actions run here, outside the message dispatch and the routines that sent it.
  if (leave_support_) {
    leave_support_ = false;
    manager_->EndSupportPart();
  }
  if (revive_) {
    revive_ = false;
    RuntimeUtilities::Coroutine::StopAll("GameSettle");
    RuntimeUtilities::Coroutine::Run("GameSettle", manager_->PlayerRevive(false));
  }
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
  // Forgets every released form (the hall and the info bar released at the run's start among
  // them), so the hall is built anew.
  windows.Release();
  // As a result screen's submit does: the hall opens and, once shown, takes the return (it reopens
  // the info bar, saves and clears the run's skills).
  windows.ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, manager_->Bottom(),
                       [self = engine::Ref<RunStandIns>(this)] {
                         ManagerUIMessages::Instance().SendMessage_ReturnHall(false);
                         if (RunStandIns* me = self.get()) ++me->hall_returns_;
                       });
}
