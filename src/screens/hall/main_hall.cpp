/*
 * Drives the main hall screen: it binds the widgets, turns button clicks into windows or a battle
 * run, and shows which systems are locked, newly opened or waiting with a red dot. InitUI copies
 * the bound widgets into the systems_ table, so BindFields has to run first; that table then feeds
 * the unlock buttons, the lock tips and the stored seen flags. ResetUI repaints the hall from the
 * save data and can be repeated, since RESET_HALL runs it too. CheckSystemOpen queues fresh
 * systems with the shared rules, and PlayUnlock later records them as seen. The shop countdown
 * runs beside all this in one shared routine.
 */
#include "screens/hall/main_hall.h"

#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/flow/camera_controller.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/skills/manager_props.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_new_year_activity.h"
#include "data/save/save_data.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "framework/account/auth_forbidden.h"
#include "framework/account/login_data.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/auto_hide.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_play_guide.h"
#include "rules/manager_ui_helper.h"
#include "screens/hall/hall_widgets.h"

using HallWidgets::SetChildShown;
using HallWidgets::SetShown;

namespace {

constexpr const char* kHost = "GameManager";
// Having this achievement, collected or not, turns the skill tree's red dot off; see
// CheckSkillTree.
constexpr int kCodexAchievement = 21;

PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }
Manager_UIHelper& Rules() { return Manager_UIHelper::Instance(); }
std::string GS(std::string_view key) { return LocalizationComponent::GS(key); }
// Gives null while no battle controller exists, so callers test the result before using it.
GameManager* Controller() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }
engine::Transform* Layer(bool up) { return up ? UIRoot::Up() : UIRoot::Bottom(); }

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
  for (std::int32_t v : list)
    if (v == id) return true;
  return false;
}

// The handle is a function-local static, shared by all hall instances: a hall that is built again
// finds the routine of the earlier one instead of starting a second.
engine::RoutineHandle& ShopCountDown() {
  static engine::RoutineHandle handle;
  return handle;
}

}  // namespace

void MainHall::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_GameStartBGGameStartButton, "GameStartBG/GameStart");
  QO_BIND(b, m_GameStartBGStartCrystalButton, "GameStartBG/StartCrystal");
  QO_BIND(b, m_GameStartBGNoLimitStartButton, "GameStartBG/NoLimitStart");
  QO_BIND(b, m_GameStartBGDayAwardButton, "GameStartBG/DayAward");
  // Image and animator sit on the same node, so the path is bound twice, once for each component
  // type.
  QO_BIND(b, m_GameStartBGDriverImage, "GameStartBG/Driver");
  QO_BIND(b, m_GameStartBGDriverAnimator, "GameStartBG/Driver");
  QO_BIND(b, m_PilotNameTextText, "GameStartBG/PilotName/Text");
  QO_BIND(b, m_GameStartStageText, "GameStartBG/GameStart/Stage");
  QO_BIND(b, m_Layer1WarehouseButton, "Layer1/Warehouse");
  QO_BIND(b, m_Layer1GongGao_ShopButton, "Layer1/GongGao_Shop");
  QO_BIND(b, m_Layer1NewYearActivityButton, "Layer1/NewYearActivity");
  QO_BIND(b, m_SevenDaysButton, "SevenDays");
  QO_BIND(b, m_DayMissionButton, "DayMission");
  QO_BIND(b, m_DayMissionButtonButton, "DayMission/Unlock/DayMission/Button");
  QO_BIND(b, m_UnlockDayMissionAnimator, "DayMission/Unlock/DayMission");
  QO_BIND(b, m_DayMissionShadeButton, "DayMission/Shade");
  QO_BIND(b, m_WarSupplyButton, "WarSupply");
  QO_BIND(b, m_WaySupplyButtonButton, "WarSupply/Unlock/WaySupply/Button");
  QO_BIND(b, m_UnlockWaySupplyAnimator, "WarSupply/Unlock/WaySupply");
  QO_BIND(b, m_WarSupplyShadeButton, "WarSupply/Shade");
  QO_BIND(b, m_illustratedButton, "illustrated");
  QO_BIND(b, m_IllustratedButtonButton, "illustrated/Unlock/Illustrated/Button");
  QO_BIND(b, m_UnlockIllustratedAnimator, "illustrated/Unlock/Illustrated");
  QO_BIND(b, m_illustratedShadeButton, "illustrated/Shade");
  QO_BIND(b, m_DriveRoomButton, "DriveRoom");
  QO_BIND(b, m_DriverRoomButtonButton, "DriveRoom/Unlock/DriverRoom/Button");
  QO_BIND(b, m_UnlockDriverRoomAnimator, "DriveRoom/Unlock/DriverRoom");
  QO_BIND(b, m_DriveRoomShadeButton, "DriveRoom/Shade");
  QO_BIND(b, m_SkillStateButton, "SkillState");
  QO_BIND(b, m_SkillStateButtonButton, "SkillState/Unlock/SkillState/Button");
  QO_BIND(b, m_UnlockSkillStateAnimator, "SkillState/Unlock/SkillState");
  QO_BIND(b, m_SkillStateShadeButton, "SkillState/Shade");
  QO_BIND(b, m_TipsRectTransform, "Tips");
  QO_BIND(b, m_TipsTextText, "Tips/Text");
  QO_BIND(b, m_GameStartBG_GuideRectTransform, "GameStartBG_Guide");
  QO_BIND(b, m_GongGao_Shop_GuideRectTransform, "GongGao_Shop_Guide");
  QO_BIND(b, m_Others_GuideRectTransform, "Others_Guide");
  QO_BIND(b, m_SkillTree_GuideRectTransform, "SkillTree_Guide");
  QO_BIND(b, m_LimitEnterRectTransform, "LimitEnter");
  QO_BIND(b, m_LimitEnterMainHallGroupBaseLimitEnter, "LimitEnter");
}

// True outside a run: the mode is GameAll, or the last battle has reached GameEnd. Missing game
// data counts as closed, so gated clicks then do nothing.
bool MainHall::GateOpen() {
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  return data && (data->mode == GameModeType::GameAll || data->state == GameStateType::GameEnd);
}

// Builds one row per system that can be locked, holding its kind, a member pointer to its seen
// flag, its unlock test and its widgets. The widget pointers are copied here, so a later rebind
// would need a rebuild.
void MainHall::BuildSystems() {
  using P = PlayerDataHelper;
  // StartCrystal and NoLimitMode have no unlock button, animator or shade. Code that needs those
  // tests unlockButton first, while the seen flag and the queueing work for them as for the rest.
  systems_ = {
      {SystemKind::SkillTree, &MainHall::skill, [](P& s) { return s.HasUnLockSkillTree(); }, m_SkillStateButton,
       m_SkillStateButtonButton, m_UnlockSkillStateAnimator, m_SkillStateShadeButton},
      {SystemKind::StartCrystal, &MainHall::crystal, [](P& s) { return s.HasUnLockCrystalSys(); },
       m_GameStartBGStartCrystalButton, nullptr, nullptr, nullptr},
      {SystemKind::WarSupply, &MainHall::warsupply, [](P& s) { return s.HasUnLockWarSupply(); }, m_WarSupplyButton,
       m_WaySupplyButtonButton, m_UnlockWaySupplyAnimator, m_WarSupplyShadeButton},
      {SystemKind::DayMission, &MainHall::mission, [](P& s) { return s.HasUnlockDayMission(); }, m_DayMissionButton,
       m_DayMissionButtonButton, m_UnlockDayMissionAnimator, m_DayMissionShadeButton},
      {SystemKind::Illustrated, &MainHall::ill, [](P& s) { return s.HasUnLockIllSys(); }, m_illustratedButton,
       m_IllustratedButtonButton, m_UnlockIllustratedAnimator, m_illustratedShadeButton},
      {SystemKind::DriverRoom, &MainHall::driver, [](P& s) { return s.HasUnLockDriverRoom(); }, m_DriveRoomButton,
       m_DriverRoomButtonButton, m_UnlockDriverRoomAnimator, m_DriveRoomShadeButton},
      {SystemKind::NoLimitMode, &MainHall::noLimitMode, [](P& s) { return s.HasUnlockNolimtMode(); },
       m_GameStartBGNoLimitStartButton, nullptr, nullptr, nullptr},
  };
}

// The pointer leads into systems_ and is good only until the table is rebuilt. A kind without a
// row gives null.
MainHall::System* MainHall::Find(SystemKind kind) {
  for (System& s : systems_)
    if (s.kind == kind) return &s;
  return nullptr;
}

void MainHall::InitUI() {
  ManagerPlayGuide::Instance().SetGuideInfo(
      m_GameStartBG_GuideRectTransform->gameObject(), m_GongGao_Shop_GuideRectTransform->gameObject(),
      m_Others_GuideRectTransform->gameObject(), m_SkillTree_GuideRectTransform->gameObject());
  BuildSystems();

  // The two run buttons and those with an extra step have their own handlers; the others go
  // through OpenGated, whose last argument picks the upper or the bottom layer.
  RegisterButton(m_GameStartBGGameStartButton, [this] { StartNormalRun(); });
  RegisterButton(m_GameStartBGNoLimitStartButton, [this] { ClickNoLimit(); });
  RegisterButton(m_Layer1WarehouseButton, [this] { ClickWarehouse(); });
  RegisterButton(m_Layer1GongGao_ShopButton,
                 [this] { OpenGated(UIFormTag::UIForm_GongGaoShop, UIFormShowMode::Normal, false); });
  RegisterButton(m_illustratedButton,
                 [this] { OpenGated(UIFormTag::UIForm_illustrated, UIFormShowMode::StackHideLast, false); });
  RegisterButton(m_SkillStateButton, [this] { ClickSkillTree(); });
  RegisterButton(m_DriveRoomButton, [this] { ClickDriverRoom(); });
  RegisterButton(m_WarSupplyButton,
                 [this] { OpenGated(UIFormTag::UIForm_WarSupply, UIFormShowMode::AlwaysShow, false); });
  RegisterButton(m_DayMissionButton,
                 [this] { OpenGated(UIFormTag::UIForm_MissionCenter, UIFormShowMode::StackHideLast, true); });
  RegisterButton(m_GameStartBGStartCrystalButton,
                 [this] { OpenGated(UIFormTag::UIForm_InitCrystal, UIFormShowMode::StackHideLast, false); });
  RegisterButton(m_GameStartBGDayAwardButton,
                 [this] { OpenGated(UIFormTag::UIForm_DayAward, UIFormShowMode::StackHideLast, true); });
  RegisterButton(m_SevenDaysButton,
                 [this] { OpenGated(UIFormTag::UIForm_SevenDays, UIFormShowMode::StackHideLast, true); });
  // Unlike its neighbours this button does not pass through GateOpen, and its handler needs
  // nothing from the hall.
  RegisterButton(m_Layer1NewYearActivityButton, [] {
    UIFormHelpers::OpenWindow(UIFormTag::UIForm_NewYearActivity, UIFormShowMode::Tip, Layer(true));
  });
  for (System& s : systems_) {
    if (s.unlockButton) {
      // The kind is copied for the handlers because they outlive this loop; PlayUnlock looks the
      // row up again by kind when the click comes.
      const SystemKind kind = s.kind;
      RegisterButton(s.unlockButton, [this, kind] { PlayUnlock(kind); });
      RegisterButton(s.shade, [this, kind] { ShowLockedTip(kind); });
    }
  }
  RegisterMessage(UIMessageTag::RETURN_HALL, &MainHall::OnRecive_ReturnHall);
  RegisterMessage(UIMessageTag::RESET_HALL, &MainHall::OnRecive_ResetHall);
  RegisterMessage(UIMessageTag::MAINHALL_MISSION_POINT, &MainHall::OnReceivePoint);
  RegisterMessage(UIMessageTag::GET_DAYAWARD, &MainHall::OnReceive_GetDayAward);
  RegisterMessage(UIMessageTag::AWARD_GET, &MainHall::OnReceive_7DaysGet);

  // A stored 1 means the unlock was already played. The lookup uses at(), so a kind added to the
  // table also needs a key in PlayPrefsSaveInfo.
  for (System& s : systems_) this->*s.seen = engine::Prefs::GetInt(GameConstData::PlayPrefsSaveInfo.at(s.kind)) == 1;

  // A second routine would take two seconds off the shop timer for each real one, hence the check.
  if (!ShopCountDownRunning()) ShopCountDown() = RuntimeUtilities::Coroutine::Run(kHost, MainHallShopCoutDown());
  if (Save().HasUnLockCrystalSys()) Rules().StartCrystalCountDown();

  if (m_LimitEnterMainHallGroupBaseLimitEnter) m_LimitEnterMainHallGroupBaseLimitEnter->InitUI(GetUIFormTag());
  CheckSystemsPoint();

  GameManager* manager = Controller();
  SetShown(m_Layer1NewYearActivityButton, manager && manager->OpenCaDanPoint);

  // Gives each activity shop prop an entry with count 0 if the save has none. Counts already there
  // are left alone, so running this again changes nothing.
  if (const ActivitiesIllustrated* ny = Manager_Config_NewYearActivity::Instance().activitiesIllustrated) {
    auto& owned = Save().NY_ShopProps();
    for (std::int32_t id : ny->allShopProps)
      if (!owned.contains(id)) owned.insert(id, 0);
  }
}

void MainHall::ResetUI() {
  // A new day clears the once-only flag, so the seven-day window can be queued again at the end of
  // this method.
  if (Save().CheckNewDayOnHall(engine::Clock::Now())) hasOpen7Days = false;

  // Takes back the lock that StartNormalRun puts on the button.
  m_GameStartBGGameStartButton->SetInteractable(true);
  // Ends the in-window shooting that ClickWarehouse switches on.
  if (GameManager* manager = Controller()) manager->ShotInUI(false);
  if (CameraController::HasInstance()) {
    CameraController::Instance()->SetMainCameraCullMask(false);
    CameraController::Instance()->SetSupportCamera(false);
  }
  Messages().SendMessage_InitMyInfo();

  PlayerDataHelper& save = Save();
  SetUnLockState(m_SkillStateButton, save.HasUnLockSkillTree());
  SetUnLockState(m_DriveRoomButton, save.HasUnLockDriverRoom());
  SetUnLockState(m_WarSupplyButton, save.HasUnLockWarSupply());
  SetUnLockState(m_illustratedButton, save.HasUnLockIllSys());
  SetUnLockState(m_DayMissionButton, save.HasUnlockDayMission());
  // The crystal button vanishes while its system is locked, whereas the no-limit button below
  // stays visible and swaps its open and closed pictures.
  SetShown(m_GameStartBGStartCrystalButton, save.HasUnLockCrystalSys());

  // The handler ignores its payload, so it can be called directly with null to refresh the mission
  // dot.
  OnReceivePoint(nullptr);
  SetShown(m_GameStartBGDayAwardButton, !save.HasGetDayAward());
  SetChildShown(m_GameStartBGNoLimitStartButton, "NoLimit_open", save.HasUnlockNolimtMode());
  SetChildShown(m_GameStartBGNoLimitStartButton, "NoLimit_close", !save.HasUnlockNolimtMode());

  CheckSystemOpen();
  CheckIllGanGetState();

  ManagerFlights& flights = ManagerFlights::Instance();
  GameEntity* me = flights.GetMySelf();
  FlightData* flight = me && me->hasFlightEntityData() ? me->flightEntityData().flight : nullptr;
  if (flight) {
    // The player's flight is hidden and parked at x 0, y -4 while the hall is up; the warehouse
    // callback shows the model again.
    flights.ShowOrHideModel(false, flight->m_transform ? flight->m_transform->gameObject() : nullptr);
    // The logical position and the transform each keep their own z, so the depth is read before
    // either is moved.
    const float depth = flight->m_position.z;
    if (flight->m_transform) {
      const engine::Vector3 p = flight->m_transform->localPosition();
      flight->m_transform->SetLocalPosition(engine::Vector3(0, -4, p.z));
    }
    flight->SetPosition(engine::Vector3(0, -4, depth));
  }

  // Stays false unless the flight has a driver, the save names a worn skin for that driver and the
  // driver's config knows that skin. If one link is missing the portrait is hidden, so no stale
  // picture remains.
  bool pictured = false;
  if (const FlightConfig* cfg = me ? flights.GetFlightCfg(me) : nullptr; cfg && cfg->driver) {
    auto& skins = save.CurrSkin();
    const auto worn = skins.find(cfg->driver->uniqueId);
    if (worn != skins.end()) {
      if (const SkinInfo* skin = cfg->driver->GetSkin(worn->second)) {
        ManagerProps::SetImage(skin->sp.key, m_GameStartBGDriverImage);
        // A skin without a controller sets null on purpose: otherwise the animator would go on
        // playing the previous skin.
        m_GameStartBGDriverAnimator->SetController(skin->skin_Controller.IsSet()
                                                       ? engine::AnimatorController::Load(skin->skin_Controller.key)
                                                       : nullptr);
        pictured = true;
      }
    }
  }
  SetShown(m_GameStartBGDriverImage, pictured);
  ShowPilotAndStage();

  SetShown(m_GameStartBG_GuideRectTransform, false);
  SetShown(m_GongGao_Shop_GuideRectTransform, false);
  SetShown(m_Others_GuideRectTransform, false);
  SetShown(m_SkillTree_GuideRectTransform, false);
  SetShown(m_SevenDaysButton, !save.TodaySignUp());
  ManagerSetting::Instance().PlayAudioBG(std::string(GameConstData::MAIN_HALL_AUDIO));

  // Popups wait until the tutorial is over. Both are queued first, compensation ahead of the
  // seven-day sign-up, and only then is the queue checked.
  if (save.GuideEnd()) {
    if (!save.HasGetBuChang()) Rules().Enque(UIFormTag::UIForm_Compensate);
    if (!hasOpen7Days && !save.TodaySignUp()) {
      // Set at queueing time, so further ResetUI calls on the same day do not queue the window
      // again.
      hasOpen7Days = true;
      Rules().Enque(UIFormTag::UIForm_SevenDays);
    }
    Rules().CheckUIFormTags();
  }
}

// ---- Buttons --------------------------------------------------------------------------------

void MainHall::StartNormalRun() {
  if (!Save().GuideEnd()) return;
  GameManager* manager = Controller();
  if (!manager) {
    engine::LogError("MainHall: no battle controller; the run cannot start");
    return;
  }
  // Stops a second tap from starting a second run while the first one loads.
  m_GameStartBGGameStartButton->SetInteractable(false);
  RuntimeUtilities::Coroutine::Run("GameSatrt", manager->GameStart(GameModeType::GameNormal, false));
}

// Opens a window only while GateOpen holds; otherwise the click is dropped silently. An empty
// callback takes the overload without one.
void MainHall::OpenGated(UIFormTag tag, UIFormShowMode mode, bool up, std::function<void()> callback) {
  if (!GateOpen()) return;
  if (callback)
    OpenWindow(tag, mode, Layer(up), std::move(callback));
  else
    OpenWindow(tag, mode, Layer(up));
}

void MainHall::ClickNoLimit() {
  if (!Save().GuideEnd() || !GateOpen()) return;
  // The button stays clickable while locked, so that a tap can explain how to open the mode.
  if (!Save().HasUnlockNolimtMode()) {
    Tips(GS("[SystemOpenWay.NoLimitMode]"), GS("[SystemString.NoLimitMode]"));
    return;
  }
  SetShown(m_LimitEnterRectTransform, true);
  if (m_LimitEnterMainHallGroupBaseLimitEnter) m_LimitEnterMainHallGroupBaseLimitEnter->ResetUI();
}

void MainHall::ClickWarehouse() {
  if (GameManager* manager = Controller()) manager->ShotInUI(true);
  // The callback looks the flight up afresh when it runs rather than capturing a pointer now, and
  // copes with there being no flight or transform.
  OpenGated(UIFormTag::UIForm_Warehouse, UIFormShowMode::Normal, true, [] {
    ManagerFlights& flights = ManagerFlights::Instance();
    GameEntity* me = flights.GetMySelf();
    FlightData* flight = me && me->hasFlightEntityData() ? me->flightEntityData().flight : nullptr;
    if (flight && flight->m_transform) flights.ShowOrHideModel(true, flight->m_transform->gameObject());
  });
}

void MainHall::ClickSkillTree() {
  if (!GateOpen()) return;
  // Opening the tree counts as noticing the dot. CheckSystemsPoint sets it again, at InitUI or on
  // return from a run, if there is still something to raise.
  SetChildShown(m_SkillStateButton, "State/point", false);
  OpenWindow(UIFormTag::UIForm_SkillState, UIFormShowMode::Normal, Layer(true),
             [] { Messages().SendMessage_SkillStateShowTree(1); });
}

void MainHall::ClickDriverRoom() {
  if (!GateOpen()) return;
  SetChildShown(m_DriveRoomButton, "State/point", false);
  OpenWindow(UIFormTag::UIForm_DriveRoom, UIFormShowMode::Normal, Layer(false));
}

void MainHall::ShowLockedTip(SystemKind kind) {
  // The enum name becomes part of both text keys: WarSupply gives [SystemOpenWay.WarSupply] for
  // the description and [SystemString.WarSupply] for the title. A new kind needs both texts.
  const std::string name = EnumName(kind);
  Tips(GS("[SystemOpenWay." + name + "]"), GS("[SystemString." + name + "]"));
}

void MainHall::Tips(const std::string& desc, const std::string& name) {
  // Switching off and on activates the panel afresh even if an earlier tip is still up; showing an
  // already active object would change nothing.
  SetShown(m_TipsRectTransform, false);
  SetShown(m_TipsRectTransform, true);
  SetTextLabel(m_TipsTextText, desc);
  if (engine::GameObject* n = HallWidgets::Child(m_TipsRectTransform, "Name"))
    if (auto* t = n->GetComponent<engine::Text>()) t->SetText(name);
}

// ---- Lock look, banners and the unlock animation ---------------------------------------------

void MainHall::ShowPilotAndStage() {
  using LC = LocalizationComponent;
  GameEntity* me = ManagerFlights::Instance().GetMySelf();
  const FlightConfig* cfg = me ? ManagerFlights::Instance().GetFlightCfg(me) : nullptr;
  const DriverConfig* driver = cfg ? cfg->driver : nullptr;
  // Hides the whole name plate, the parent of the text, when there is no driver to name.
  SetShown(m_PilotNameTextText->transform()->parent(), driver != nullptr);
  if (driver)
    m_PilotNameTextText->SetText(RuntimeUtilities::Text::Format("{0}  <color=#7FDBFF>{1}</color>", LC::GS(driver->realName),
                                                                LC::GS(driver->flightName)));
  // Shows the stage to play next: with 4 stages passed the label gets 5.
  m_GameStartStageText->SetText(LC::GS("[MainHall.Stage]", Save().GamePassed() + 1));
}

void MainHall::SetUnLockState(engine::Button* system, bool open) {
  if (!system) return;
  // Only ever disables. A newly opened system stays disabled until PlayUnlock enables its button,
  // so the unlock has to be tapped first.
  if (!open) system->SetEnabled(false);
  SetChildShown(system, "Shade", !open);
  SetChildShown(system, "State/Close", !open);
}

void MainHall::CheckSystemOpen() {
  PlayerDataHelper& save = Save();
  Manager_UIHelper& rules = Rules();
  for (System& s : systems_) {
    // An unlocked system whose animation was not seen yet; a locked one is never announced,
    // whatever the shared preference store says.
    if (!s.unlocked(save) || this->*s.seen) continue;
    if (s.unlockButton) {
      SetChildShown(s.main, "Unlock", true);
      // The touch hint on the skill tree belongs to the tutorial and goes once that has ended.
      if (s.kind == SystemKind::SkillTree) SetChildShown(s.main, "Unlock/Touch", !save.GuideEnd());
    }
    // ResetUI can come here many times before the player taps the unlock, so a kind already
    // announced or already waiting is not queued twice.
    bool shown = false;
    for (SystemKind k : rules.hasShowSystem) shown = shown || k == s.kind;
    bool queued = false;
    for (SystemKind k : rules.openSystem) queued = queued || k == s.kind;
    if (!shown && !queued) rules.openSystem.push_back(s.kind);
  }
  rules.OpenSystem();
}

void MainHall::PlayUnlock(SystemKind kind) {
  System* s = Find(kind);
  if (!s) return;
  this->*s->seen = s->unlocked(Save());
  engine::Prefs::SetInt(GameConstData::PlayPrefsSaveInfo.at(kind), 1);
  // Written out at once, so the unlock is not announced again if the game closes before the next
  // save.
  engine::Prefs::Save();
  if (s->animator) s->animator->SetTrigger("click");
  engine::GameObject* unlock = HallWidgets::Child(s->main, "Unlock");
  auto* hide = unlock ? unlock->GetComponent<Controller_HideObjCalled>() : nullptr;
  // The button and the hall are held through Ref because the hide callback may run later, when
  // either could be gone; both are tested before use.
  engine::Ref<engine::Button> main(s->main);
  // The tutorial marks the skill tree and asks for one tap: that tap also opens it once the
  // button works, so that it is not spent on the animation alone.
  const bool openAfter = kind == SystemKind::SkillTree && !Save().GuideEnd();
  engine::Ref<MainHall> self(this);
  auto enable = [main, self, openAfter] {
    engine::Button* b = main.get();
    if (!b) return;
    b->SetEnabled(true);
    // Opens the tree only if the hall is still on screen when the callback runs, and
    // ClickSkillTree still applies its own gate.
    if (MainHall* hall = self.get(); hall && openAfter && hall->IsShowing()) hall->ClickSkillTree();
  };
  // With a hide controller the button works only once CallHide runs the callback. Without one, the
  // button is enabled and the overlay hidden straight away.
  if (hide) {
    hide->CallHide(enable, false);
  } else {
    enable();
    SetShown(unlock, false);
  }
}

// ---- Red dots -------------------------------------------------------------------------------

bool MainHall::CheckSkillTree() {
  // Looks in both lists, awards collected and awards still waiting, so reaching the achievement is
  // enough.
  return Contains(Save().HasGetAwardAcms(), kCodexAchievement) || Contains(Save().NotGetAwardAcms(), kCodexAchievement);
}

void MainHall::CheckSystemsPoint() {
  // The dot needs all three: points to spend, the achievement not yet reached, and a skill that
  // can be raised.
  SetChildShown(m_SkillStateButton, "State/point",
                Save().SkillPoint() > 0 && !CheckSkillTree() && Rules().CheckSkillCanLevelUp());
  SetChildShown(m_DriveRoomButton, "State/point", Rules().CheckDriversCanLevelUp());
}

void MainHall::OnReceivePoint(WinData*) {
  SetChildShown(m_DayMissionButton, "State/point", Rules().CheckMissionAchievementCanGet());
}

// Lights the dot if a weapon or monster reward can be collected; a locked system never shows one.
void MainHall::CheckIllGanGetState() {
  if (!Save().HasUnLockIllSys()) {
    SetChildShown(m_illustratedButton, "State/point", false);
    return;
  }
  bool dot = false;
  for (const auto& [id, level] : Save().WeaponAwardLevel()) {
    // Only levels 1 to 5 have a tier to compare with, so an entry at 0 or 6 is skipped.
    if (level < 1 || level > 5) continue;
    const auto gathered = Save().GatherWeapons().find(id);
    // At level 3, say, the gathered count must reach WeaponTierNeed(3). A weapon with no gathered
    // entry does not count, and one match is enough to stop the search.
    if (gathered != Save().GatherWeapons().end() && gathered->second >= Manager_UIHelper::WeaponTierNeed(level)) {
      dot = true;
      break;
    }
  }
  SetChildShown(m_illustratedButton, "State/point", dot || Rules().CheckMonstersHasCanGet());
}

// ---- Messages -------------------------------------------------------------------------------

void MainHall::OnRecive_ReturnHall(WinData* data) {
  // A missing payload is read as no skill point gained.
  const bool* gained = HallWidgets::Payload<bool>(data, "MainHall", "RETURN_HALL", "SkillPoint");
  const bool skillPoint = gained && *gained;
  OpenWindow(UIFormTag::UIForm_MyInfoDetail, UIFormShowMode::AlwaysShow, Layer(true));
  // This has to come before ClickSkillTree below, because GateOpen accepts the GameAll mode.
  if (GameData* game = GameEntityHelper::Instance().GetGameData()) game->mode = GameModeType::GameAll;
  Rules().ResetMyWeaponsGrade();
  CheckSystemsPoint();
  if (GameEntity* me = ManagerFlights::Instance().GetMySelf()) {
    // Clears what was gathered in the finished run, so the next one starts from zero.
    me->ReplaceGatherExp(0);
    me->ReplaceGatherGold(0);
  }
  Messages().SendMessage_InitBuff();
  SetShown(m_LimitEnterRectTransform, false);
  // Leads the player straight to the tree after a run that earned a point, provided the tree is
  // open and a point is still unspent.
  if (skillPoint && Save().HasUnLockSkillTree() && Save().SkillPoint() > 0) ClickSkillTree();
  Save().SaveData();
  ManagerMapHelper::Instance().SetBattleChoose();
  if (GameManager* manager = Controller()) manager->ClearSkill();
  ResetHpShield();
  AuthForbidden::Instance()->ShowForbiddenPanel();
}

void MainHall::OnRecive_ResetHall(WinData*) {
  ResetUI();
  ResetHpShield();
}

void MainHall::OnReceive_GetDayAward(WinData*) { SetShown(m_GameStartBGDayAwardButton, false); }

void MainHall::OnReceive_7DaysGet(WinData*) {
  SetShown(m_SevenDaysButton, false);
  ManagerWindows::Instance().ReleaseUIWindow(UIFormTag::UIForm_SevenDays);
  ManagerWindows::Instance().Release();
}

// Refills health and shield to the flight's base values plus the driver's level bonus. Without a
// flight or its config nothing changes; a driver missing from the save adds no bonus.
void MainHall::ResetHpShield() {
  ManagerFlights& flights = ManagerFlights::Instance();
  GameEntity* me = flights.GetMySelf();
  FlightData* flight = me && me->hasFlightEntityData() ? me->flightEntityData().flight : nullptr;
  const FlightConfig* cfg = me ? flights.GetFlightCfg(me) : nullptr;
  if (!flight || !cfg) return;
  float hp = static_cast<float>(cfg->health);
  float shield = static_cast<float>(cfg->shield);
  if (cfg->driver) {
    const auto owned = Save().Drivers().find(cfg->driver->uniqueId);
    if (owned != Save().Drivers().end()) {
      // Bonuses count in whole points: 12.7 adds 12, and an infinite or NaN value adds 0.
      auto whole = [](float v) { return std::isfinite(v) ? std::trunc(v) : 0.0f; };
      hp += whole(flights.GetLevelAward(cfg->driver, AwardType::Health, owned->second));
      shield += whole(flights.GetLevelAward(cfg->driver, AwardType::Shield, owned->second));
    }
  }
  flight->SetCurrentHP(hp, me);
  flight->SetTotalHP(hp);
  flight->SetCurrentShield(shield, me);
  flight->SetTotalShield(shield);
}

// ---- Countdowns -----------------------------------------------------------------------------

bool MainHall::ShopCountDownRunning() { return ShopCountDown().running(); }

// Endless routine that takes one second off the saved shop refresh time per pass. It idles while
// there is no player data or the time is 0, and picks up again by itself once a new time is set.
engine::Routine MainHall::MainHallShopCoutDown() {
  for (;;) {
    PlayerDataHelper& save = Save();
    if (save.HasPlayerData() && save.OutAutoRefreshTime() > 0) {
      save.OutAutoRefreshTime(save.OutAutoRefreshTime() - 1);
      const std::int32_t r = save.OutAutoRefreshTime();
      // Only the shop listens; while it was never opened a payload would just be discarded.
      if (ManagerMessages::Instance().handlerCount(UIMessageTag::SHOW_TIME) > 0)
        Messages().SendMessage_RefreshShopTime(static_cast<float>(r) / 3600.0f, (r % 3600) / 60, r % 60);
    }
    co_await RuntimeUtilities::WaitFor::RealtimeSecond_1;
  }
}
