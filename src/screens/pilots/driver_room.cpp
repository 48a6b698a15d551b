/*
 * Shows one pilot at a time with skills, bars and either a price or a level, and previews that
 * pilot's flight on the player's own flight entity. The arrows, a wake-up and a level-up send a
 * driver message; the form receives it and calls ShowDriver, which redraws the panel and then
 * swaps the model. currChooseDriver is the pilot looked at and FlownDriver() the one in use, so
 * leaving the room has to put the flown flight back. Loads can finish late, and previewTicket
 * tells them whether their preview is still wanted.
 */
#include "screens/pilots/driver_room.h"

#include <algorithm>
#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/flow/camera_controller.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_entity.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_skill.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/driver_level_cost.h"
#include "rules/manager_ui_helper.h"
#include "screens/pilots/pilot_common.h"

using namespace pilots;

namespace {

ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }
ManagerFlights& Flights() { return ManagerFlights::Instance(); }
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1};
const engine::Color kYellow{1, 0.9f, 0.31f, 1};

void SetShotInUI() {
  if (GameManager::HasInstance()) GameManager::Instance()->ShotInUI(true);
}

// Gives null both for a missing entity and for one without flight data, so callers need a single
// test.
FlightData* PlayerFlight(GameEntity* e) { return e && e->hasFlightEntityData() ? e->flightEntityData().flight : nullptr; }

}  // namespace

// The message entry is itself a pointer, so GetAs returns a pointer to a pointer. Both levels are
// tested: the entry may be missing, or it may be there and hold null.
const DriverConfig* DriverOf(WinData* data, const char* message) {
  const DriverConfig* const* d = data ? data->GetAs<const DriverConfig*>("Driver") : nullptr;
  if (!d || !*d) {
    engine::LogError(message, ": the message carries no \"Driver\"; nothing changed");
    return nullptr;
  }
  return *d;
}

// ---------------------------------------------------------------------------------------------
// The form.

void DriverRoom::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_DriverPicImage, "DriverPic");
  QO_BIND(b, m_RawImageRawImage, "RawImage");
  QO_BIND(b, m_DormitoryDriverRoomGroupDynamicContentDormitory, "Dormitory");
  QO_BIND(b, m_DownDriverRoomGroupBaseDown, "Down");
}

DriverRoomGroupBaseDownDriverInfo* DriverRoom::Panel() const {
  return m_DownDriverRoomGroupBaseDown ? m_DownDriverRoomGroupBaseDown->m_DownDriverInfoDriverRoomGroupBaseDownDriverInfo
                                       : nullptr;
}

void DriverRoom::InitUI() {
  UIFormBase::InitUI();
  m_DownDriverRoomGroupBaseDown->InitUI(GetUIFormTag());
  m_DormitoryDriverRoomGroupDynamicContentDormitory->InitUI(GetUIFormTag());
  RegisterMessage(UIMessageTag::LOBBY_DRIVERROOM_FLIGHT, &DriverRoom::OnReceive_DriverFlightInfo);
  RegisterMessage(UIMessageTag::LOBBY_DRIVERROOM_UI, &DriverRoom::OnReceive_DriverRoom);
  RegisterMessage(UIMessageTag::CHANGE_DRIVER, &DriverRoom::OnReceive_ChangeDriver);
  RegisterMessage(UIMessageTag::CURRENT_DRIVER, &DriverRoom::OnReceive_CurrentDriver);
  RegisterMessage(UIMessageTag::COMFIRM_BUY_SKIN, &DriverRoom::OnReceive_BuySkin);
  RegisterMessage(UIMessageTag::RETURN_BUY_SKIN, &DriverRoom::OnReceive_ReturnSkin);
  // Requests the config of each listed pilot's flight except the flown one, without a callback, so
  // that ReplaceFlight can often find it ready and switch at once. Without player data flown is 0,
  // and just a pilot whose flight is 0 is left out.
  const std::int32_t flown = Save().HasPlayerData() ? Save().FlightID() : 0;
  for (const DriverConfig* d : DriverList())
    if (d && d->flight != flown) Manager_Config_Flight::Instance().LoadFlight(d->flight, nullptr, false);
}

void DriverRoom::ResetUI() {
  UIFormBase::ResetUI();
  Show(m_DormitoryDriverRoomGroupDynamicContentDormitory, true);
  m_DormitoryDriverRoomGroupDynamicContentDormitory->ResetUI();
  m_DownDriverRoomGroupBaseDown->ResetUI();
}

void DriverRoom::OnDisable() {
  // Leaving the room (another form opened over it, or released) puts the flown flight back.
  if (DriverRoomGroupBaseDownDriverInfo* panel = Panel()) panel->RestoreFlight();
  UIFormBase::OnDisable();
}

void DriverRoom::OnReceive_DriverFlightInfo(WinData* data) {
  const DriverConfig* d = DriverOf(data, "LOBBY_DRIVERROOM_FLIGHT");
  if (!d) return;
  Panel()->ShowDriver(d);
  const SkinInfo* skin = CurrentSkin(d);
  // A pilot without a current skin leaves the picture's sprite as it was and changes its colour
  // alone: white when owned, black when not.
  if (m_DriverPicImage) {
    if (skin) ManagerProps::SetImage(skin->lihui.key, m_DriverPicImage, true);
    m_DriverPicImage->SetColor(Owned(d) ? engine::Color::white() : engine::Color::black());
  }
  if (auto* own = GetComponent<engine::Image>()) own->SetColor(Owned(d) ? engine::Color::white() : kGray);
}

void DriverRoom::OnReceive_DriverRoom(WinData*) {
  Show(m_DormitoryDriverRoomGroupDynamicContentDormitory, true);
  m_DormitoryDriverRoomGroupDynamicContentDormitory->ResetUI();
}

void DriverRoom::OnReceive_ChangeDriver(WinData* data) {
  if (const DriverConfig* d = DriverOf(data, "CHANGE_DRIVER")) m_DownDriverRoomGroupBaseDown->OnReceive_ChangeDriver(d);
}

void DriverRoom::OnReceive_CurrentDriver(WinData* data) {
  m_DormitoryDriverRoomGroupDynamicContentDormitory->OnReceive_CurrentDriver(data);
}

// Replaces the portrait by the effect model as the skin camera sees it, then puts the panel into
// its purchase state. OnReceive_ReturnSkin takes the effect, the camera and the raw image away
// again, so a new step added here usually needs its counterpart there.
void DriverRoom::OnReceive_BuySkin(WinData* data) {
  const DriverConfig* d = DriverOf(data, "COMFIRM_BUY_SKIN");
  if (!d) return;
  Show(m_DriverPicImage, false);
  ManagerMapHelper& mapHelper = ManagerMapHelper::Instance();
  // The effect lives in the map helper, not in this form. If one is still held it is switched on
  // again instead of a second being taken, so the single pointer is enough to release it later.
  if (mapHelper.SkinEffect) {
    mapHelper.SkinEffect->gameObject()->SetActive(true);
  } else {
    mapHelper.SkinEffect = ObjectsManager::Instance().GetModel(GameConstData::ASSET_SKIN_EFFECT);
    if (!mapHelper.SkinEffect)
      engine::LogError("Driver room: the bought-skin effect '", GameConstData::ASSET_SKIN_EFFECT,
                       "' is not loaded; the presentation shows the picture only");
  }
  const SkinInfo* skin = CurrentSkin(d);
  if (mapHelper.SkinEffect && skin)
    if (auto* pic = SubGet<engine::SpriteRenderer>(mapHelper.SkinEffect, "Pic"))
      ManagerProps::SetRenderer(skin->lihui.key, pic);
  if (CameraController::HasInstance()) {
    if (engine::Camera* cam = CameraController::Instance()->SkinCamera()) {
      cam->gameObject()->SetActive(true);
      if (m_RawImageRawImage) m_RawImageRawImage->SetSourceCamera(cam);
    }
  }
  Show(m_RawImageRawImage, true);
  Panel()->ReplaceFlight(d);
  Panel()->RefreSkin(d);
}

void DriverRoom::OnReceive_ReturnSkin(WinData*) {
  Show(m_DriverPicImage, true);
  ManagerMapHelper& mapHelper = ManagerMapHelper::Instance();
  if (mapHelper.SkinEffect) {
    ObjectsManager::Instance().ReleaseModel(GameConstData::ASSET_SKIN_EFFECT, mapHelper.SkinEffect);
    // Cleared after the release, because the next purchase would otherwise find a pointer and
    // switch on a model that was already given back.
    mapHelper.SkinEffect = nullptr;
  }
  if (CameraController::HasInstance())
    if (engine::Camera* cam = CameraController::Instance()->SkinCamera()) cam->gameObject()->SetActive(false);
  Show(m_RawImageRawImage, false);
  m_DownDriverRoomGroupBaseDown->ReturnSkin();
}

// ---------------------------------------------------------------------------------------------
// The container.

void DriverRoomGroupBaseDown::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_DownDriverInfoDriverRoomGroupBaseDownDriverInfo, "DriverInfo");
}
void DriverRoomGroupBaseDown::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  m_DownDriverInfoDriverRoomGroupBaseDownDriverInfo->InitUI(tag);
}
void DriverRoomGroupBaseDown::ResetUI() { m_DownDriverInfoDriverRoomGroupBaseDownDriverInfo->ResetUI(); }
// Calls the panel's ReplaceFlight, not the panel's method that shares this name. The message
// therefore changes the displayed flight and leaves weapons, skills and the saved choice alone;
// SetDriver goes through the panel's OnReceive_ChangeDriver for those.
void DriverRoomGroupBaseDown::OnReceive_ChangeDriver(const DriverConfig* d) {
  m_DownDriverInfoDriverRoomGroupBaseDownDriverInfo->ReplaceFlight(d);
}
void DriverRoomGroupBaseDown::ReturnSkin() { m_DownDriverInfoDriverRoomGroupBaseDownDriverInfo->ReturnSkin(); }

// ---------------------------------------------------------------------------------------------
// The driver panel.

void DriverRoomGroupBaseDownDriverInfo::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_DriverInfoLastDriverButton, "LastDriver");
  QO_BIND(b, m_DriverInfoNextDriverButton, "NextDriver");
  QO_BIND(b, m_DriverInfoCloseButton, "Close");
  QO_BIND(b, m_DriverInfoStoryBGButton, "StoryBG");
  QO_BIND(b, m_DriverInfoDriverStoryButton, "DriverStory");
  QO_BIND(b, m_ContentTextText, "DriverStory/DriverStory/Story/Content/Text");
  QO_BIND(b, m_StoryScrollRect, "DriverStory/DriverStory/Story");
  QO_BIND(b, m_DriverInfoReturnBuyButton, "ReturnBuy");
  QO_BIND(b, m_DriverInfoNotUnLockImage, "NotUnLock");
  QO_BIND(b, m_NotUnLockUnLockButton, "NotUnLock/UnLock");
  QO_BIND(b, m_NotUnLockDriverEffectText, "NotUnLock/DriverEffect");
  QO_BIND(b, m_CostTextText, "NotUnLock/Cost/Text");
  QO_BIND(b, m_CostImageImage, "NotUnLock/Cost/Image");
  QO_BIND(b, m_DriverInfoHasUnLockImage, "HasUnLock");
  QO_BIND(b, m_HasUnLockSetDriverButton, "HasUnLock/SetDriver");
  QO_BIND(b, m_HasUnLockLevelUpButton, "HasUnLock/LevelUp");
  QO_BIND(b, m_HasUnLockSkinButton, "HasUnLock/Skin");
  QO_BIND(b, m_HasUnLockBtnStandingsButton, "HasUnLock/BtnStandings");
  QO_BIND(b, m_DriverInfoUnLockDriverImage, "UnLockDriver");
  QO_BIND(b, m_ConfirmUnLockButton, "UnLockDriver/Confirm/UnLock");
  QO_BIND(b, m_ConfirmCancelButton, "UnLockDriver/Confirm/Cancel");
  QO_BIND(b, m_ConfirmDesc1Text, "UnLockDriver/Confirm/Desc1");
  QO_BIND(b, m_ConfirmDesc2Text, "UnLockDriver/Confirm/Desc2");
  QO_BIND(b, m_ActiveActiveIconButton, "Skill/Active/ActiveIcon");
  QO_BIND(b, m_ActiveTextText, "Skill/Active/Text");
  QO_BIND(b, m_ActiveA_DescBGImage, "Skill/Active/A_DescBG");
  QO_BIND(b, m_A_DescBGNameText, "Skill/Active/A_DescBG/Name");
  QO_BIND(b, m_A_DescBGDescText, "Skill/Active/A_DescBG/Desc");
  QO_BIND(b, m_PassivePassiveIconButton, "Skill/Passive/PassiveIcon");
  QO_BIND(b, m_PassiveTextText, "Skill/Passive/Text");
  QO_BIND(b, m_PassiveP_DescBGImage, "Skill/Passive/P_DescBG");
  QO_BIND(b, m_P_DescBGNameText, "Skill/Passive/P_DescBG/Name");
  QO_BIND(b, m_P_DescBGDescText, "Skill/Passive/P_DescBG/Desc");
  QO_BIND(b, m_LevelInfoDriverNameText, "LevelInfo/DriverName");
  QO_BIND(b, m_LevelTextText, "LevelInfo/Level/Text");
  QO_BIND(b, m_PowerfillImage, "Bars/Power/fill");
  QO_BIND(b, m_SurvivefillImage, "Bars/Survive/fill");
  QO_BIND(b, m_DificultyfillImage, "Bars/Dificulty/fill");
  QO_BIND(b, m_FlightTextText, "Flight/Text");
  QO_BIND(b, m_ImageRawImageRawImage, "Preview/Image/RawImage");
  QO_BIND(b, m_DriverInfoLevelUpConfirmRectTransform, "LevelUpConfirm");
  QO_BIND(b, m_LevelUpConfirmConfirmBackButton, "LevelUpConfirm/ConfirmBack");
  QO_BIND(b, m_ConfirmDriverNameText, "LevelUpConfirm/Confirm/DriverName");
  QO_BIND(b, m_UpCurrRectTransform, "LevelUpConfirm/Confirm/Up/Curr");
  QO_BIND(b, m_UpNextRectTransform, "LevelUpConfirm/Confirm/Up/Next");
  QO_BIND(b, m_FillBGPercentText, "LevelUpConfirm/Confirm/FillBG/Percent");
  QO_BIND(b, m_FillBGfillImage, "LevelUpConfirm/Confirm/FillBG/fill");
  QO_BIND(b, m_BookNumText, "LevelUpConfirm/Confirm/Book/Num");
  QO_BIND(b, m_ExpBookButton, "LevelUpConfirm/Confirm/Book/ExpBook");
  // Bound to the same object as the button above. The button carries the interactable state, while
  // the trigger reports press and release, which the book routine needs in order to know that it
  // is held.
  QO_BIND(b, m_ExpBookEventTrigger, "LevelUpConfirm/Confirm/Book/ExpBook");
  QO_BIND(b, m_CurrencyNumText, "LevelUpConfirm/Confirm/Down/Currency/Num");
  QO_BIND(b, m_DownTrainBtnButton, "LevelUpConfirm/Confirm/Down/TrainBtn");
  QO_BIND(b, m_CurrAwardsDriverRoomGroupDynamicContentCurrAwards, "LevelUpConfirm/Confirm/CurrAwards");
  QO_BIND(b, m_NextAwardsDriverRoomGroupDynamicContentNextAwards, "LevelUpConfirm/Confirm/NextAwards");
  QO_BIND(b, m_DriverInfoSkinsDriverRoomGroupDynamicContentDriverInfoSkins, "Skins");
  QO_BIND(b, m_DriverInfoStandingsDriverRoomGroupDynamicContentDriverInfoStandings, "Standings");
}

void DriverRoomGroupBaseDownDriverInfo::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  anim = GetComponent<engine::Animator>();
  m_CurrAwardsDriverRoomGroupDynamicContentCurrAwards->InitUI(tag);
  m_NextAwardsDriverRoomGroupDynamicContentNextAwards->InitUI(tag);
  m_DriverInfoStandingsDriverRoomGroupDynamicContentDriverInfoStandings->InitUI(tag);
  RegisterButton(m_DriverInfoLastDriverButton, [this] { LastDriver(); });
  RegisterButton(m_DriverInfoNextDriverButton, [this] { NextDriver(); });
  RegisterButton(m_NotUnLockUnLockButton, [this] { OpenWakeConfirm(); });
  RegisterButton(m_ConfirmUnLockButton, [this] { WakeDriver(); });
  RegisterButton(m_ConfirmCancelButton, [this] { Show(m_DriverInfoUnLockDriverImage, false); });
  RegisterButton(m_HasUnLockSetDriverButton, [this] { SetDriver(); });
  RegisterButton(m_ActiveActiveIconButton, [this] { SetSkillDescShown(true, false); });
  RegisterButton(m_PassivePassiveIconButton, [this] { SetSkillDescShown(false, true); });
  RegisterButton(m_DriverInfoStoryBGButton, [this] {
    Show(m_DriverInfoDriverStoryButton, true);
    SetSkillDescShown(false, false);
    if (currChooseDriver) SetTextLabel(m_ContentTextText, LocalizationComponent::GS(currChooseDriver->stotyBG));
    // Position 1 is the top of the scroll area; without this a story would open where the last one
    // was left.
    if (m_StoryScrollRect) m_StoryScrollRect->SetVerticalNormalizedPosition(1);
  });
  // The story window is itself a button, so a press on it closes it.
  RegisterButton(m_DriverInfoDriverStoryButton, [this] { Show(m_DriverInfoDriverStoryButton, false); });
  RegisterButton(m_DriverInfoCloseButton, [this] { Close(); });
  RegisterButton(m_HasUnLockLevelUpButton, [this] { OpenLevelUpConfirm(); });
  RegisterButton(m_LevelUpConfirmConfirmBackButton, [this] {
    Show(m_DriverInfoLevelUpConfirmRectTransform, false);
    // Stops the book use together with the window, since the release of a held button might not
    // arrive once it is hidden.
    countdown = false;
    // Books used in the window may have changed the experience, so the mark on the level-up button
    // is worked out again. CheckLevelUpPoint accepts a null pilot.
    CheckLevelUpPoint(currChooseDriver);
  });
  RegisterButton(m_DownTrainBtnButton, [this] { LevelUp(); });
  RegisterButton(m_HasUnLockSkinButton, [this] { OpenSkins(); });
  RegisterButton(m_DriverInfoReturnBuyButton, [] { Messages().SendMessage_ReturnBuySkin(); });
  RegisterButton(m_HasUnLockBtnStandingsButton, [this] { OpenStandings(); });
  if (m_ExpBookEventTrigger) {
    using Type = engine::EventTrigger::EventTriggerType;
    // The press just raises a flag. UseExpBook, started below, looks at it every 0.1 seconds, so a
    // held button uses up to about ten books a second.
    m_ExpBookEventTrigger->AddListener(Type::PointerDown, [this](engine::PointerEventData&) { countdown = true; });
    m_ExpBookEventTrigger->AddListener(Type::PointerUp, [this](engine::PointerEventData&) { countdown = false; });
  }
  m_DriverInfoSkinsDriverRoomGroupDynamicContentDriverInfoSkins->InitUI(tag);
  bookRoutine = StartCoroutine(UseExpBook());
}

void DriverRoomGroupBaseDownDriverInfo::ResetUI() {
  if (CameraController::HasInstance()) {
    CameraController* cams = CameraController::Instance();
    cams->SetSupportCamera(true);
    if (m_ImageRawImageRawImage) m_ImageRawImageRawImage->SetSourceCamera(cams->SupportCamera());
  }
  Show(m_ImageRawImageRawImage, true);
  // The book routine belongs to this panel: it stops when the panel goes and starts again with it.
  if (!bookRoutine.running()) bookRoutine = StartCoroutine(UseExpBook());
}

// A panel that goes away while the book button is held may get no PointerUp. Clearing the flag
// keeps the routine from spending books when the panel comes back.
void DriverRoomGroupBaseDownDriverInfo::OnDisable() {
  countdown = false;
  UIFormGroupBase::OnDisable();
}

void DriverRoomGroupBaseDownDriverInfo::PlayTrigger(const char* trigger) {
  if (anim) anim->SetTrigger(trigger);
}

void DriverRoomGroupBaseDownDriverInfo::SetSkillDescShown(bool active, bool passive) {
  Show(m_ActiveA_DescBGImage, active);
  Show(m_PassiveP_DescBGImage, passive);
}

// Switches the whole panel to another pilot. ShowFlightSkillInfo runs first because it sets
// currChooseDriver, which the button handlers work on. ReplaceFlight comes last, as its result may
// arrive later, after a load. The model and both pairs of wingmen are made visible beforehand.
void DriverRoomGroupBaseDownDriverInfo::ShowDriver(const DriverConfig* d) {
  SetShotInUI();
  if (GameEntity* e = Flights().GetMySelf()) {
    if (FlightData* f = PlayerFlight(e); f && f->m_transform) Flights().ShowOrHideModel(true, f->m_transform->gameObject());
    if (e->hasWingman()) {
      if (e->wingman().left) Flights().ShowOrHideModel(true, e->wingman().left->gameObject());
      if (e->wingman().right) Flights().ShowOrHideModel(true, e->wingman().right->gameObject());
    }
    if (e->hasSecWingman()) {
      if (e->secWingman().left) Flights().ShowOrHideModel(true, e->secWingman().left->gameObject());
      if (e->secWingman().right) Flights().ShowOrHideModel(true, e->secWingman().right->gameObject());
    }
  }
  ShowFlightSkillInfo(d);
  ResetDrivers(d);
  ReplaceFlight(d);
}

void DriverRoomGroupBaseDownDriverInfo::ShowFlightSkillInfo(const DriverConfig* d) {
  SetSkillDescShown(false, false);
  if (!ContentOn()) Show(m_HasUnLockBtnStandingsButton, false);
  currChooseDriver = d;
  const bool owned = Owned(d);
  const std::int32_t level = Level(d);
  // A pilot with maxLevel 10 shows unLockSkill at level 9 and promoteSkill at level 10. One who
  // isn't owned shows unLockSkill whatever the level.
  const SkillStateBase* a = owned && level >= d->maxLevel ? d->promoteSkill : d->unLockSkill;
  if (a) {
    SetTextLabel(m_A_DescBGNameText,
                 RuntimeUtilities::Text::Format("{0}{1}", LocalizationComponent::GS(a->realName),
                                                LocalizationComponent::GS(a->isActive ? "[PositiveSkill]" : "[PassitiveSkill]")));
    GameData* data = GameEntityHelper::Instance().GetGameData();
    // The shown cooldown includes the run's modifiers: with resueTime 20, cdRatio -0.1 and cdExtra
    // -1 it is -1 + 20 * 0.9 = 17 seconds. Without game data the plain resueTime is used. The
    // value fills the placeholder of the description.
    const float cd = data ? data->cdExtra + a->resueTime * (data->cdRatio + 1) : a->resueTime;
    SetTextLabel(m_A_DescBGDescText, RuntimeUtilities::Text::Format(LocalizationComponent::GS(a->truedesc), cd));
    SetTextLabel(m_ActiveTextText, LocalizationComponent::GS(a->realName));
    ManagerProps::SetImage(a->sp.key, m_ActiveActiveIconButton->GetComponent<engine::Image>(), true);
  }
  // Level 5 is the first usable one. ReplacePlayer gives out unLockSkill from the same level, so
  // the two bounds have to change together, or the lock shown here would disagree with the skill
  // the flight gets.
  const bool usable = owned && level > 4;
  Show(Sub(m_ActiveActiveIconButton->transform(), "Lock"), !usable);
  if (m_A_DescBGNameText) m_A_DescBGNameText->SetColor(usable ? c_skillName : kGray);
  if (m_A_DescBGDescText) m_A_DescBGDescText->SetColor(usable ? c_skillDesc : kGray);
  // The panel has room for one passive skill, so just the first of the list is shown.
  if (!d->passiveSkill.empty() && d->passiveSkill.front()) {
    const SkillStateBase* p = d->passiveSkill.front();
    SetTextLabel(m_PassiveTextText, LocalizationComponent::GS(p->realName));
    ManagerProps::SetImage(p->sp.key, m_PassivePassiveIconButton->GetComponent<engine::Image>(), true);
    SetTextLabel(m_P_DescBGNameText, RuntimeUtilities::Text::Format("{0}{1}", LocalizationComponent::GS(p->realName),
                                                                    LocalizationComponent::GS("[PassitiveSkill]")));
    SetTextLabel(m_P_DescBGDescText, LocalizationComponent::GS(p->truedesc));
  }
}

void DriverRoomGroupBaseDownDriverInfo::ResetDrivers(const DriverConfig* d) {
  // The three bars are scaled to a top value of 5: a power of 3 fills 0.6 of its bar.
  m_PowerfillImage->SetFillAmount(static_cast<float>(d->power) / 5.0f);
  m_SurvivefillImage->SetFillAmount(static_cast<float>(d->survive) / 5.0f);
  m_DificultyfillImage->SetFillAmount(static_cast<float>(d->difficulty) / 5.0f);
  SetTextLabel(m_LevelInfoDriverNameText, LocalizationComponent::GS(d->realName));
  if (Owned(d)) {
    Show(m_DriverInfoNotUnLockImage, false);
    Show(m_DriverInfoHasUnLockImage, true);
    // An owned pilot may lack an experience entry. One is added with 0 before CheckLevelUpPoint
    // and the level-up window read the experience.
    if (!Save().DriversExp().contains(d->uniqueId)) Save().DriversExp()[d->uniqueId] = 0;
    CheckLevelUpPoint(d);
    SetTextLabel(m_LevelTextText, std::to_string(Level(d)));
    SetDriverButtonText(d == FlownDriver());
  } else {
    Show(m_DriverInfoNotUnLockImage, true);
    Show(m_DriverInfoHasUnLockImage, false);
    // The exact price is enough: with unLockTake 300 a balance of 300 enables the button and 299
    // does not. OpenWakeConfirm and WakeDriver apply the same test again, so a change to the rule
    // belongs in all three.
    const bool enough = WakeBalance(d) >= d->unLockTake;
    m_NotUnLockUnLockButton->SetInteractable(enough);
    SetTextLabel(m_LevelTextText, "/");
    ManagerProps::SetMoneyChange(d->catFoodUnLock ? MoneyType::Mao : MoneyType::Ages, m_CostImageImage, false);
    SetTextLabel(m_NotUnLockDriverEffectText, LocalizationComponent::GS(d->skillDesc));
    SetTextLabel(m_CostTextText, std::to_string(d->unLockTake));
    m_CostTextText->SetColor(enough ? kYellow : Manager_UIHelper::Instance().deepRed);
  }
}

void DriverRoomGroupBaseDownDriverInfo::SetDriverButtonText(bool isSetting) {
  Show(Sub(m_HasUnLockSetDriverButton->transform(), "Setting"), isSetting);
  Show(Sub(m_HasUnLockSetDriverButton->transform(), "NotSetting"), !isSetting);
}

// Swaps the model of the player's flight entity in two stages: the old model is given back and the
// new path is stored at once, then take() fetches the new model now or when its asset is loaded.
// Callers raise previewTicket first, because a load started here remembers the value it finds.
void DriverRoomGroupBaseDownDriverInfo::PutModel(const DriverConfig* d, const FlightConfig& cfg) {
  GameEntity* e = Flights().GetMySelf();
  FlightData* f = PlayerFlight(e);
  if (!f) return;
  const SkinInfo* skin = m_DriverInfoSkinsDriverRoomGroupDynamicContentDriverInfoSkins->PreviewSkin(d);
  if (f->m_transform) {
    f->m_transform->gameObject()->SetActive(false);
    // The model goes back under the path it was taken with, so this must happen before
    // SetTransform below replaces the path.
    ObjectsManager::Instance().ReleaseModel(f->m_assetPath, f->m_transform);
  }
  // Path and template are chosen as a pair, either both from the skin or both from the flight
  // config. Mixing them would file a model under another model's path, and the later release would
  // use that wrong path.
  const bool own = skin && skin->flightPrefeb.IsSet();
  const std::string path = own ? skin->objPath : cfg.objPath;
  const AssetRef tpl = own ? skin->flightPrefeb : cfg.obj;
  // The new path with a null model marks the flight as waiting for its model. take() goes on just
  // while that mark stands.
  f->SetTransform(path, nullptr);
  f->SetColliderBox(cfg.width, cfg.height);
  // Path and template are captured by value, since a load can run this after PutModel has
  // returned. The flight is looked up again for the same reason. A different path, or a model
  // already in place, means that something else has happened meanwhile, and nothing is taken.
  auto take = [path, tpl] {
    FlightData* flight = PlayerFlight(Flights().GetMySelf());
    if (!flight || std::string_view(flight->m_assetPath) != path || flight->m_transform) return;
    engine::Transform* model = Flights().TakeModel(path, tpl, nullptr);
    flight->SetTransform(path, model);
    if (!model) return;
    model->SetLocalPosition({0, 0, 0});
    flight->m_position = model->localPosition();
    Show(Sub(model, "root/Second"), false);
  };
  // An unset template has nothing to load, so it takes the direct way like a loaded one.
  if (!tpl.IsSet() || AssetsManager::Instance().CheckLoaded(tpl.key)) {
    take();
    return;
  }
  // A model not loaded yet (another pilot's flight): it goes on once it is in, unless the room
  // has shown something else meanwhile.
  const std::uint32_t ticket = previewTicket;
  engine::Ref<DriverRoomGroupBaseDownDriverInfo> self(this);
  AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(tpl.key).Completed(
      [self, ticket, take](const engine::AssetHandle& h) {
        // Guards against two kinds of lateness. The panel may be gone, which the Ref reports as
        // null, or a newer preview may have started: if this load holds ticket 7 and an arrow
        // press has raised previewTicket to 8, it does nothing.
        if (!self.get() || self->previewTicket != ticket) return;
        if (!h.succeeded()) {
          engine::LogError("Driver room: the flight model could not be loaded; the flight shows none");
          return;
        }
        take();
      });
}

// Shows a pilot's flight without choosing the pilot: the save is not touched, but the flight
// entity gets the pilot's model and config ID. RestoreFlight, Close and the form's messages rely
// on it too, and a null pilot is ignored.
void DriverRoomGroupBaseDownDriverInfo::ReplaceFlight(const DriverConfig* d) {
  if (!d) return;
  // Raised before anything else, so that loads still under way for an earlier pilot are outdated
  // even if this one turns out to have no config.
  const std::uint32_t ticket = ++previewTicket;
  auto finish = [this, d, ticket] {
    // A load that completes after another pilot was shown, or after the room restored the
    // flown flight, changes nothing.
    if (ticket != previewTicket) return;
    const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(d->flight);
    if (!cfg) {
      engine::LogError("Driver room: no config for flight ", d->flight, " of pilot ", d->uniqueId);
      return;
    }
    SetTextLabel(m_FlightTextText, LocalizationComponent::GS(d->flightName));
    PutModel(d, *cfg);
    // Follows the displayed model, and RestoreFlight compares it with the flown pilot's flight to
    // find out whether there is something to put back.
    if (FlightData* f = PlayerFlight(Flights().GetMySelf())) f->m_configId = d->flight;
    SetShotInUI();
  };
  // Hides the former model at once, so the previous pilot's flight is not seen beside the new
  // pilot's texts while a config loads.
  if (FlightData* f = PlayerFlight(Flights().GetMySelf()); f && f->m_transform)
    f->m_transform->gameObject()->SetActive(false);
  if (Manager_Config_Flight::Instance().GetFlight(d->flight)) {
    finish();
  } else {
    // finish holds a bare this pointer. The callback may come after the panel was destroyed, so it
    // asks the Ref first.
    engine::Ref<DriverRoomGroupBaseDownDriverInfo> self(this);
    Manager_Config_Flight::Instance().LoadFlight(
        d->flight,
        [self, finish] {
          if (self.get()) finish();
        },
        false);
  }
}

// Puts the flown pilot's flight back when the room is left. It works out which model that pilot
// should have, skin model before config model as in PutModel, and goes through ReplaceFlight just
// when the entity shows something else.
void DriverRoomGroupBaseDownDriverInfo::RestoreFlight() {
  if (!currChooseDriver) return;  // nothing was previewed
  const DriverConfig* flown = FlownDriver();
  GameEntity* e = Flights().GetMySelf();
  FlightData* f = PlayerFlight(e);
  if (!flown || !f) return;
  const SkinInfo* worn = CurrentSkin(flown);
  const bool ownModel = worn && worn->flightPrefeb.IsSet();
  const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(flown->flight);
  const std::string wornPath = ownModel ? worn->objPath : (cfg ? cfg->objPath : std::string());
  // Both parts are needed: previewing another skin of the flown pilot leaves the config ID as it
  // was and changes the asset path alone.
  if (f->m_configId == flown->flight && std::string_view(f->m_assetPath) == wornPath) {
    ++previewTicket;  // a pending preview must not land after the restore
    return;
  }
  // The skin list counts as left, so the next Close() does not stop at its skin branch.
  inSkin = false;
  ReplaceFlight(flown);
}

// Steps back with wrap-around: in a list of five, index 0 becomes -1 and then 4. If that pilot is
// hidden, one further step leads to 3. A current pilot that isn't in the list makes find return
// the end, which leads to the last entry.
void DriverRoomGroupBaseDownDriverInfo::LastDriver() {
  const auto& list = DriverList();
  if (list.empty()) return;
  const int n = static_cast<int>(list.size());
  const auto at = std::find(list.begin(), list.end(), currChooseDriver);
  int i = static_cast<int>(at - list.begin()) - 1;
  if (i < 0) i = n - 1;
  if (Hidden(list[i])) {
    --i;
    if (i < 0) i = n - 1;
  }
  Messages().SendMessage_LobbyDriverFlight(list[i]);
}

// Steps forward with wrap-around: in a list of five, index 4 becomes 5 and then 0. A hidden pilot
// sends the choice straight to index 0, where LastDriver steps on by one, so the two agree when
// the hidden pilot stands last. A pilot not found also leads to 0.
void DriverRoomGroupBaseDownDriverInfo::NextDriver() {
  const auto& list = DriverList();
  if (list.empty()) return;
  const int n = static_cast<int>(list.size());
  const auto at = std::find(list.begin(), list.end(), currChooseDriver);
  int i = static_cast<int>(at - list.begin()) + 1;
  if (i >= n) i = 0;
  if (Hidden(list[i])) i = 0;
  Messages().SendMessage_LobbyDriverFlight(list[i]);
}

void DriverRoomGroupBaseDownDriverInfo::OpenWakeConfirm() {
  const DriverConfig* d = currChooseDriver;
  if (!d || WakeBalance(d) < d->unLockTake) return;
  Show(m_DriverInfoUnLockDriverImage, true);
  SetTextLabel(m_ConfirmDesc1Text, LocalizationComponent::GS("[DriverSleeping]", LocalizationComponent::GS(d->realName)));
  SetTextLabel(m_ConfirmDesc2Text, LocalizationComponent::GS("[DriverWakeUp]", d->unLockTake,
                                                             LocalizationComponent::GS(d->sex ? "[DriverHe]" : "[DriverShe]")));
}

void DriverRoomGroupBaseDownDriverInfo::WakeDriver() {
  const DriverConfig* d = currChooseDriver;
  Show(m_DriverInfoUnLockDriverImage, false);
  // Tested again at the moment of payment, because the balance was last looked at when the popup
  // opened. The popup is already closed by now, whatever the result.
  if (!d || !Save().HasPlayerData() || WakeBalance(d) < d->unLockTake) return;
  // The same flag picks the currency icon in ResetDrivers. The balance tested above must belong to
  // the currency reduced here, or the price could be taken from an amount nobody checked.
  if (d->catFoodUnLock)
    Save().CatFood(Save().CatFood() - d->unLockTake);
  else
    Save().AgesGold(Save().AgesGold() - d->unLockTake);
  // A newly woken pilot starts at level 0 without experience. These entries have to exist before
  // the driver message goes out, so that the redrawn panel takes its owned branch.
  if (!Owned(d)) {
    Save().Drivers()[d->uniqueId] = 0;
    Save().DriversExp()[d->uniqueId] = 0;
  }
  Messages().SendMessage_InitMyInfo();
  Messages().SendMessage_LobbyDriverFlight(d);
  Save().SaveData();
}

// One press leaves one layer: the skin list first, then the standings, and with neither open the
// room itself. In that last case the flown flight is put back before the message is sent.
void DriverRoomGroupBaseDownDriverInfo::Close() {
  if (inSkin) {
    CloseSkins();
    return;
  }
  auto* standings = m_DriverInfoStandingsDriverRoomGroupDynamicContentDriverInfoStandings;
  if (Shown(standings)) {
    Show(standings, false);
    return;
  }
  if (const DriverConfig* flown = FlownDriver()) ReplaceFlight(flown);
  Messages().SendMessage_LobbyDriverRoom();
}

void DriverRoomGroupBaseDownDriverInfo::SetDriver() {
  const DriverConfig* d = currChooseDriver;
  if (!d || !Owned(d) || d == FlownDriver()) return;
  // Runs before this method stores the new flight, because it compares d with FlownDriver() and
  // needs the old pilot to release that pilot's skill. With the flight stored first, the two could
  // be equal and it would return early.
  OnReceive_ChangeDriver(d);
  SetDriverButtonText(true);
  Save().FlightID(d->flight);
  Save().SaveData();
}

void DriverRoomGroupBaseDownDriverInfo::OnReceive_ChangeDriver(const DriverConfig* d) {
  // Read before ReplacePlayer stores the new flight, as the old pilot can't be found this way
  // afterwards.
  const DriverConfig* o = FlownDriver();
  if (d == o) return;
  if (o) ReleaseSkill(o);
  ReplacePlayer(d);
  ShowFlightSkillInfo(d);
  ResetDrivers(d);
}

// Marks the old pilot's personal passive skill for deletion; the entity is not destroyed inside
// the loop. Skills without a unique ID are passed over before unique() is read.
void DriverRoomGroupBaseDownDriverInfo::ReleaseSkill(const DriverConfig* o) {
  for (GameEntity* skill : Manager_Skill::Instance().GetMySkills()) {
    if (!skill->hasUnique() || skill->unique().id != o->personalPassiveSkill) continue;
    skill->isIsDelete(true);
    engine::LogInfo("销毁技能: ", o->personalPassiveSkill);
  }
}

// Makes d the pilot who really flies: it strips the weapons, swaps the model, hands over the
// passive and active skills and sets health and shield anew. The new flight is stored first, since
// the health and shield figures and m_configId are taken from it further down.
void DriverRoomGroupBaseDownDriverInfo::ReplacePlayer(const DriverConfig* d) {
  GameEntity* e = Flights().GetMySelf();
  FlightData* f = PlayerFlight(e);
  Save().FlightID(d->flight);
  // Done while the old model is still in place, because the parts hidden for empty slots are
  // looked up on the model the flight has at that moment.
  TakeOffWeapons();
  const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(d->flight);
  if (!e || !f || !cfg) {
    engine::LogError("Driver room: cannot fly pilot ", d->uniqueId, " (no player flight or no config for flight ",
                     d->flight, ")");
    Save().SaveData();
    return;
  }
  // This way does not pass through ReplaceFlight, so the ticket is raised here. A preview that is
  // still loading must not replace the chosen flight, and PutModel needs the new value for its own
  // load.
  ++previewTicket;
  PutModel(d, *cfg);
  e->isIsMyself(true);
  // An ID of 0 or below means that the pilot has no personal passive skill.
  if (d->personalPassiveSkill > 0)
    Manager_SkillCreator::Instance().CreateSkillEntity(d->personalPassiveSkill, e, false, false, false, 0);
  const std::int32_t level = Level(d);
  // With maxLevel 10, levels 0 to 4 give no active skill, 5 to 9 give unLockSkill and 10 gives
  // promoteSkill. The top level is tested first, since it would also satisfy the bound of 5.
  const SkillStateBase* active = nullptr;
  if (level >= d->maxLevel)
    active = d->promoteSkill;
  else if (level >= 5)
    active = d->unLockSkill;
  const int before = e->hasPlayerActiveSkillStateID() ? e->playerActiveSkillStateID().unique : 0;
  // The skill state is replaced in both cases. Without the zeros for a pilot who has none yet, the
  // flight would keep the former pilot's active skill.
  if (active)
    e->ReplacePlayerActiveSkillStateID(active->uniqueId, 0, active->resueTime);
  else
    e->ReplacePlayerActiveSkillStateID(0, 0, 0);
  engine::LogInfo("替换驾驶员前技能ID： ", before);
  engine::LogInfo("替换驾驶员后技能ID： ", e->playerActiveSkillStateID().unique);
  f->m_configId = Save().FlightID();
  // The stat formulas already hold the new pilot's level award.
  const float hp = Flights().GetFlightHP(e);
  // Current value and total get the same figure, so a change of pilot leaves health and shield
  // full. The same is done below for the shield and again in LevelUp.
  f->SetCurrentHP(hp, e);
  f->m_totalHP = hp;
  const float shield = Flights().GetFlightShield(e);
  f->SetCurrentShield(shield, e);
  f->m_totalShield = shield;
  SetShotInUI();
  // The flight config may carry no driver; the ID of d then stands in for it.
  Messages().SendMessage_CurrentDriver(cfg->driver ? cfg->driver->uniqueId : d->uniqueId);
  Save().SaveData();
}

// Empties all six weapon slots and brings the model to its unarmed look. A filled slot is
// unequipped and its shown grade set to 0; for an empty one just the matching model part is
// adjusted.
void DriverRoomGroupBaseDownDriverInfo::TakeOffWeapons() {
  GameEntity* e = Flights().GetMySelf();
  if (!e) return;
  FlightData* f = PlayerFlight(e);
  engine::Transform* model = f ? f->m_transform : nullptr;
  auto hidePart = [model](const char* part) { Show(Sub(model, std::string("root/") + part), false); };
  struct Slot {
    Weapon* weapon;
    WeaponType type;
    bool secWingman;
    const char* emptyPart;
  };
  // The weapons are read into the table before the first one is taken off, so unequipping cannot
  // change what the loop still has to handle. Both wingman slots have the same type and are told
  // apart by secWingman; they name no model part to hide.
  const Slot slots[] = {
      {e->hasMainWeapon() ? e->mainWeapon().mainWeapon : nullptr, WeaponType::MainWeapon, false, "Main"},
      {e->hasSecondWeapon() ? e->secondWeapon().secondWeapon : nullptr, WeaponType::SecondWeapon, false, "Second"},
      {e->hasWingman() ? e->wingman().wingman : nullptr, WeaponType::Wingman, false, nullptr},
      {e->hasFlank() ? e->flank().flank : nullptr, WeaponType::Flank, false, "Flank"},
      {e->hasEngine() ? e->engine().engine : nullptr, WeaponType::Engine, false, "Engine"},
      {e->hasSecWingman() ? e->secWingman().secWingman : nullptr, WeaponType::Wingman, true, nullptr},
  };
  for (const Slot& s : slots) {
    if (s.weapon) {
      Messages().SendMessage_WeaponEquip(s.weapon, false, s.secWingman, false);
      Flights().EquipOneWeapon(s.weapon, false, false, s.secWingman);
      Manager_UIHelper::Instance().SetWeaponGrade(s.type, 0, s.secWingman);
    } else if (s.type == WeaponType::Engine) {
      // An empty engine slot does not hide the whole part: child 0 stays visible and the other
      // children are switched off.
      if (engine::Transform* engines = Sub(model, "root/Engine"))
        for (int i = 0; i < engines->childCount(); ++i) Show(engines->GetChild(i), i == 0);
    } else if (s.emptyPart) {
      hidePart(s.emptyPart);
    }
  }
  // Sent once after the loop, so the warehouse is told when all slots are done and not for each
  // weapon.
  Messages().SendMessage_WarehouseRefalsh(false);
}

// ---- levels and books ----

std::int32_t DriverRoomGroupBaseDownDriverInfo::DriverNeedExp() const {
  return DriverLevelCost::NeedExp(Level(currChooseDriver));
}

// The argument is ignored; the cost follows the level of the pilot on display.
std::int32_t DriverRoomGroupBaseDownDriverInfo::LeveUpCost(std::int32_t) const {
  return DriverLevelCost::Gold(Level(currChooseDriver));
}

// Marks the level-up button when a level can be bought right now. The level, experience and gold
// conditions are those LevelUp tests before it spends anything, and exact amounts pass, so the
// mark and the action agree as long as both change together.
void DriverRoomGroupBaseDownDriverInfo::CheckLevelUpPoint(const DriverConfig* d) {
  if (!d) return;
  const std::int32_t level = Level(d);
  const bool can = level < d->maxLevel && Exp(d) >= DriverLevelCost::NeedExp(level) &&
                   Save().AgesGold() >= DriverLevelCost::Gold(level);
  Show(Sub(m_HasUnLockLevelUpButton->transform(), "Point"), can);
}

namespace {
bool IsSkillAward(AwardType t) { return t == AwardType::LockSkill || t == AwardType::PromoteSkill; }
// An award with needLevel 3 is closed at level 2 and open from level 3 on; needLevel 0 is open
// from the start.
bool AwardOpen(const DriverLevelAward& a, std::int32_t level) { return a.needLevel == 0 || a.needLevel <= level; }
}  // namespace

// Opens the level-up window and also serves as its redraw: UseBook and LevelUp call it after each
// change, so the figures, the buttons and the held-book flag are worked out again in one place.
void DriverRoomGroupBaseDownDriverInfo::OpenLevelUpConfirm() {
  const DriverConfig* d = currChooseDriver;
  if (!d) return;
  Show(m_DriverInfoLevelUpConfirmRectTransform, true);
  const std::int32_t level = Level(d);
  SetTextLabel(m_ConfirmDriverNameText, LocalizationComponent::GS(d->realName));
  SetTextLabel(SubGet<engine::Text>(m_UpCurrRectTransform, "Curr"), std::to_string(level));
  awards.clear();
  nextawards.clear();
  // The current column leaves skill awards out, while the next column has them and whatever is
  // open one level higher. At level 4 a skill award with needLevel 5 therefore appears in the next
  // column alone. Both lists store addresses of the config's own entries, which is why the loop
  // runs by reference.
  for (const DriverLevelAward& a : d->levelUpAwards) {
    if (!IsSkillAward(a.type) && AwardOpen(a, level)) awards.push_back(&a);
    if (AwardOpen(a, level + 1)) nextawards.push_back(&a);
  }
  m_CurrAwardsDriverRoomGroupDynamicContentCurrAwards->InitLayout(d, awards);
  m_NextAwardsDriverRoomGroupDynamicContentNextAwards->InitLayout(d, nextawards);
  const std::int32_t need = DriverLevelCost::NeedExp(level), cost = DriverLevelCost::Gold(level), exp = Exp(d);
  Manager_UIHelper& ui = Manager_UIHelper::Instance();
  // The label below the Next object is named Curr as well.
  engine::Text* next = SubGet<engine::Text>(m_UpNextRectTransform, "Curr");
  if (level < d->maxLevel) {
    SetTextLabel(next, std::to_string(level + 1));
    SetTextLabel(m_FillBGPercentText, RuntimeUtilities::Text::Format("{0} / {1}", exp, need));
    m_FillBGPercentText->SetColor(exp < need ? ui.deepRed : ui.c_56_91_1);
    // 150 of 200 needed points fill 0.75 of the bar. A need of 0 counts as full and avoids a
    // division by zero.
    m_FillBGfillImage->SetFillAmount(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 1.0f);
    SetTextLabel(m_BookNumText, RuntimeUtilities::Text::Format("X {0}", Save().ExpWaterNum()));
    const bool books = exp < need && Save().ExpWaterNum() > 0;
    m_ExpBookButton->SetInteractable(books);
    // The trigger is switched together with the button, because the trigger is what raises the
    // flag for book use.
    if (m_ExpBookEventTrigger) m_ExpBookEventTrigger->SetEnabled(books);
    // Ends a held press. UseBook looks at ownership and stock, not at the needed experience, so
    // this line stops it in time: from 0 with a need of 250, three books give 300 and the flag
    // falls.
    if (!books) countdown = false;
    SetTextLabel(m_CurrencyNumText, std::to_string(cost));
    m_CurrencyNumText->SetColor(Save().AgesGold() < cost ? ui.deepRed : kYellow);
    m_DownTrainBtnButton->SetInteractable(exp >= need && Save().AgesGold() >= cost);
  } else {
    // There is no next level to show or buy, so training and books are switched off and a held
    // press ends as well.
    SetTextLabel(next, "/");
    SetTextLabel(m_FillBGPercentText, RuntimeUtilities::Text::Format("{0} / ----", exp));
    m_FillBGPercentText->SetColor(ui.c_56_91_1);
    m_FillBGfillImage->SetFillAmount(1);
    SetTextLabel(m_BookNumText, RuntimeUtilities::Text::Format("X {0}", Save().ExpWaterNum()));
    SetTextLabel(m_CurrencyNumText, "----");
    m_CurrencyNumText->SetColor(kYellow);
    m_DownTrainBtnButton->SetInteractable(false);
    m_ExpBookButton->SetInteractable(false);
    if (m_ExpBookEventTrigger) m_ExpBookEventTrigger->SetEnabled(false);
    countdown = false;
  }
}

// One book is worth 100 points of experience. The redraw at the end decides whether a held button
// may go on to the next book.
void DriverRoomGroupBaseDownDriverInfo::UseBook() {
  const DriverConfig* d = currChooseDriver;
  if (!d || !Owned(d) || Save().ExpWaterNum() <= 0) return;
  Save().ExpWaterNum(Save().ExpWaterNum() - 1);
  Save().DriversExp()[d->uniqueId] = Exp(d) + 100;
  OpenLevelUpConfirm();
}

// Loops for as long as the coroutine lives and does nothing while the flag is down, so a press
// needs no routine of its own. ResetUI starts it again if it has stopped.
engine::Routine DriverRoomGroupBaseDownDriverInfo::UseExpBook() {
  for (;;) {
    if (countdown) UseBook();
    co_await engine::Wait::Seconds(0.1f);
  }
}

void DriverRoomGroupBaseDownDriverInfo::LevelUp() {
  const DriverConfig* d = currChooseDriver;
  if (!d || !Owned(d)) return;
  const std::int32_t level = Level(d);
  const std::int32_t need = DriverLevelCost::NeedExp(level), cost = DriverLevelCost::Gold(level);
  // All conditions are tested here too, before anything is spent, so the method does not depend on
  // the button's state.
  if (level >= d->maxLevel || Save().AgesGold() < cost || Exp(d) < need) return;
  Save().AgesGold(Save().AgesGold() - cost);
  // Surplus experience is kept: 300 points with a need of 250 leave 50 for the next level.
  Save().DriversExp()[d->uniqueId] = Exp(d) - need;
  const std::int32_t reached = std::min(level + 1, d->maxLevel);
  Save().Drivers()[d->uniqueId] = reached;
  // Awards act on the live flight just for the flown pilot. For another one the new level is
  // stored, and ReplacePlayer applies it when that pilot is chosen.
  if (d == FlownDriver()) {
    GameEntity* e = Flights().GetMySelf();
    FlightData* f = PlayerFlight(e);
    // Collects the types of all awards open at the new level, not just the newly reached ones, so
    // the loop below applies the earlier ones once more.
    myAwards.clear();
    for (const DriverLevelAward& a : d->levelUpAwards)
      if (AwardOpen(a, reached)) myAwards.push_back(a.type);
    // The unlock award stays open at higher levels, so both skill awards can be in the list.
    // Looking for the promotion first keeps the order of the config entries from deciding which
    // skill the flight ends up with.
    const bool promote = std::find(myAwards.begin(), myAwards.end(), AwardType::PromoteSkill) != myAwards.end();
    for (AwardType t : myAwards) {
      // Without a player flight there is nothing to apply the awards to; the level and the payment
      // made above still stand.
      if (!e || !f) break;
      const SkillStateBase* skill = nullptr;
      if (t == AwardType::Health) {
        // The stat formula already holds the award of the new level.
        const float hp = Flights().GetFlightHP(e);
        f->SetCurrentHP(hp, e);
        f->m_totalHP = hp;
      } else if (t == AwardType::Shield) {
        const float shield = Flights().GetFlightShield(e);
        f->SetCurrentShield(shield, e);
        f->m_totalShield = shield;
      } else if (t == AwardType::LockSkill && !promote) {
        skill = d->unLockSkill;
      } else if (t == AwardType::PromoteSkill) {
        skill = d->promoteSkill;
      }
      if (skill) {
        Manager_Config_Skill::Instance().AddSkillBase(skill);
        e->ReplacePlayerActiveSkillStateID(skill->uniqueId, 0, skill->resueTime);
      }
    }
  }
  Messages().SendMessage_InitMyInfo();
  CheckLevelUpPoint(d);
  SetTextLabel(m_LevelTextText, std::to_string(reached));
  OpenLevelUpConfirm();
  Messages().SendMessage_LobbyDriverFlight(d);
  Save().SaveData();
}

// ---- skins and standings ----

void DriverRoomGroupBaseDownDriverInfo::OpenSkins() {
  if (!currChooseDriver) return;
  PlayTrigger("Open");
  // Makes the next press on the close button leave the skin list instead of the room.
  inSkin = true;
  SetSkillDescShown(false, false);
  Show(m_DriverInfoSkinsDriverRoomGroupDynamicContentDriverInfoSkins, true);
  m_DriverInfoSkinsDriverRoomGroupDynamicContentDriverInfoSkins->InitLayout(currChooseDriver);
}

void DriverRoomGroupBaseDownDriverInfo::CloseSkins() {
  PlayTrigger("Close");
  inSkin = false;
  auto* list = m_DriverInfoSkinsDriverRoomGroupDynamicContentDriverInfoSkins;
  list->ChangeSkin(list->sk);
  Show(list, false);
}

// Starts the purchase view after a skin was bought and rebuilds the list for the pilot. The button
// shown here sends the return message, whose handling ends in ReturnSkin, where it is hidden
// again.
void DriverRoomGroupBaseDownDriverInfo::RefreSkin(const DriverConfig* d) {
  PlayTrigger("Buy");
  Show(m_DriverInfoReturnBuyButton, true);
  m_DriverInfoSkinsDriverRoomGroupDynamicContentDriverInfoSkins->InitLayout(d);
}

void DriverRoomGroupBaseDownDriverInfo::ReturnSkin() {
  PlayTrigger("CloseBuy");
  Show(m_DriverInfoReturnBuyButton, false);
}

void DriverRoomGroupBaseDownDriverInfo::OpenStandings() {
  // ShowFlightSkillInfo hides the standings button when ContentOn() is false; the same condition
  // is kept here for the action itself.
  if (!currChooseDriver || !ContentOn()) return;
  auto* list = m_DriverInfoStandingsDriverRoomGroupDynamicContentDriverInfoStandings;
  Show(list, true);
  list->InitLayout(currChooseDriver);
}
