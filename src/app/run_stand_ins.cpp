#include "app/run_stand_ins.h"

#include "battle/combat/flight_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "framework/core/manager_messages.h"
#include "framework/core/runtime_utilities.h"
#include "framework/ui/manager_windows.h"
#include "screens/hall/game_settle.h"
#include "screens/hall/game_settle2.h"
#include "screens/hall/win.h"

namespace {
// Frames a result screen shows before the stand-in presses on (a skip, the exit, submit).
constexpr int kResultFrames = 60;

template <typename F>
F* Showing(UIFormTag tag) {
  auto* form = dynamic_cast<F*>(ManagerWindows::Instance().GetForm(tag));
  return form && form->IsShowing() ? form : nullptr;
}
}  // namespace

RunStandIns* RunStandIns::Install(GameManager* manager, bool autopilot) {
  auto* self = manager->gameObject()->AddComponent<RunStandIns>();
  self->manager_ = manager;
  self->autopilot_ = autopilot;
  ManagerMessages& messages = ManagerMessages::Instance();
  messages.RegisterMsgHandler(UIMessageTag::SUPPORT_SHOP, MessageDelegate(self, &RunStandIns::OnSupportShop));
  messages.RegisterMsgHandler(UIMessageTag::SHOW_REVIVE, MessageDelegate(self, &RunStandIns::OnShowRevive));
  messages.RegisterMsgHandler(UIMessageTag::RETURN_HALL, MessageDelegate(self, &RunStandIns::OnReturnHall));
  self->registered_ = true;
  return self;
}

void RunStandIns::OnDestroy() {
  if (!registered_) return;
  ManagerMessages& messages = ManagerMessages::Instance();
  messages.UnregisterMsgHandler(UIMessageTag::SUPPORT_SHOP, MessageDelegate(this, &RunStandIns::OnSupportShop));
  messages.UnregisterMsgHandler(UIMessageTag::SHOW_REVIVE, MessageDelegate(this, &RunStandIns::OnShowRevive));
  messages.UnregisterMsgHandler(UIMessageTag::RETURN_HALL, MessageDelegate(this, &RunStandIns::OnReturnHall));
}

void RunStandIns::OnReturnHall(WinData*) { returned_ = true; }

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
  if (returned_) {
    returned_ = false;
    manager_->ClearSkill();
    ++hall_returns_;
  }
  const GameManager::RunResult& run = manager_->runResult();
  if (!run.settled) {
    result_frames_ = 0;
    return;
  }
  // A result screen is pressed on once every kResultFrames frames: the map-passed screen's
  // exit, the skips of a reveal and, once it is complete, submit or return.
  if (++result_frames_ < kResultFrames) return;
  result_frames_ = 0;
  if (Win* win = Showing<Win>(UIFormTag::UIForm_Win)) {
    win->Exit();
  } else if (GameSettle* settle = Showing<GameSettle>(UIFormTag::UIForm_GameSettle)) {
    if (settle->animIndex < 6)
      settle->OnReceive_SkipCurrAnim();
    else
      settle->Submit();
  } else if (Game_Settle2* endless = Showing<Game_Settle2>(UIFormTag::UIForm_GameSettle2)) {
    if (endless->animIndex < 6)
      endless->ExcapeAnim();
    else
      endless->ReturnHall();
  } else if (hall_returns_ == 0 && Showing<UIFormBase>(UIFormTag::UIForm_MainHall)) {
    // The tutorial's first run goes back to the hall without a result screen.
    ++hall_returns_;
  }
}
