#include "app/run_stand_ins.h"

#include "app/script_command.h"
#include "battle/flow/game_manager.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "framework/core/manager_messages.h"
#include "framework/ui/manager_windows.h"
#include "messages/manager_ui_messages.h"
#include "screens/hall/game_settle.h"
#include "screens/hall/game_settle2.h"
#include "screens/hall/win.h"

namespace {
// Frames a result screen shows before the stand-in presses on (a skip, the exit, submit).
constexpr int kResultFrames = 60;
// Frames between the autopilot's taps at a support stop.
constexpr int kSupportStepFrames = 10;

// Frames the extra-award offer shows before the autopilot answers it.
constexpr int kOfferFrames = 30;

constexpr const char* kSupportStop = "SupportShop/";
constexpr const char* kMaskTouch = "Mask/Btn_ExitPause";
constexpr const char* kReviveOffer = "Revive/";
constexpr const char* kCatFoodRevive = "Revive/Revive/CatFoodRevive";
constexpr const char* kAdvertRevive = "Revive/Revive/WatchAD";


// The battle screen's widget at `path` when it is active.
engine::GameObject* BattleWidget(const char* path) {
  UIFormBase* scene = ManagerWindows::Instance().GetForm(UIFormTag::UIForm_GameScene);
  if (!scene || !scene->IsShowing()) return nullptr;
  engine::Transform* t = scene->transform()->Find(path);
  return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

template <typename F>
F* Showing(UIFormTag tag) {
  auto* form = dynamic_cast<F*>(ManagerWindows::Instance().GetForm(tag));
  return form && form->IsShowing() ? form : nullptr;
}
}  // namespace

RunStandIns* RunStandIns::Install(GameManager* manager, bool autopilot, std::int32_t seed) {
  if (auto* existing = manager->gameObject()->GetComponent<RunStandIns>()) {
    if (autopilot) existing->autopilot_ = true;
    return existing;
  }
  auto* self = manager->gameObject()->AddComponent<RunStandIns>();
  self->manager_ = manager;
  self->autopilot_ = autopilot;
  // Its own stream: the answers draw nothing from the game's generators.
  self->rng_.Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) ^ 0x5eedULL);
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
  if (!show) return;
  support_step_ = *show && autopilot_ ? SupportStep::Buy : SupportStep::None;
  support_wait_ = kSupportStepFrames;
}

void RunStandIns::PlaySupportStop() {
  if (support_step_ == SupportStep::None || --support_wait_ > 0) return;
  // A script that taps the stop's widgets plays the stop itself.
  if (auto* script = manager_->gameObject()->GetComponent<ScriptCommand>();
      script && !script->finished() && script->TapsUnder(kSupportStop)) {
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

void RunStandIns::AnswerExtraAward() {
  UIFormBase* offer = Showing<UIFormBase>(UIFormTag::UIForm_ExtraAward);
  if (!offer || ManagerWindows::Instance().IsLoading(UIFormTag::UIForm_ExtraAward)) {
    offer_frames_ = 0;
    return;
  }
  if (++offer_frames_ < kOfferFrames) return;
  offer_frames_ = 0;
  const char* answer = rng_.NextBelow(2) == 0 ? "BG/watch" : "BG/no";
  // The advert of a taken offer may be unavailable: the offer is then declined.
  if (!ScriptCommand::Tap(answer)) ScriptCommand::Tap("BG/no");
}

void RunStandIns::Update() {
  // Actions run here, outside the message dispatch and the routines that sent it.
  PlaySupportStop();
  if (autopilot_) AnswerExtraAward();
  if (revive_offer_ && BattleWidget("Revive/Revive")) {
    revive_offer_ = false;
    // A script whose steps still to come tap the offer answers it itself.
    auto* script = manager_->gameObject()->GetComponent<ScriptCommand>();
    if (!script || script->finished() || !script->TapsUnder(kReviveOffer, true)) TakeRevive();
  }
  if (returned_) {
    returned_ = false;
    manager_->ClearSkill();
    ++hall_returns_;
    settle_returned_ = true;
  }
  const GameManager::RunResult& run = manager_->runResult();
  if (!run.settled) {
    result_frames_ = 0;
    settle_returned_ = false;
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
  } else if (!settle_returned_ && Showing<UIFormBase>(UIFormTag::UIForm_MainHall)) {
    // A tutorial run goes back to the hall without a result screen.
    ++hall_returns_;
    settle_returned_ = true;
  }
}
