// The driver room: the dormitory of pilots, and the driver panel that shows one pilot, wakes
// pilots, sets the flown one, levels them with experience books and gold, and holds the skin
// carousel with the bought-skin presentation and the standings list.
//
// While the room is open the player's flight is shown in the support camera's picture; a pilot
// looked at who does not fly puts his flight model on the player's flight for the time of the
// look. Closing the panel or hiding the room puts the flown pilot's flight back.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/config/config_enums.h"
#include "data/config/flight_config.h"
#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

namespace engine {
class Animator;
class ScrollRect;
class EventTrigger;
class RawImage;
}  // namespace engine
class GameEntity;

// ---- lists of the panel ------------------------------------------------------------------

// An award list of the level-up: the pilot and the awards it shows, one item each.
class DriverRoomAwardList : public UIFormGroupDynamicContent {
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void InitLayout(const DriverConfig* d, std::vector<const DriverLevelAward*> list);

  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;
  const DriverConfig* driver = nullptr;
  std::vector<const DriverLevelAward*> awards;
};

// The awards of the pilot's current level.
class DriverRoomGroupDynamicContentCurrAwards : public DriverRoomAwardList {
  QO_COMPONENT(DriverRoomGroupDynamicContentCurrAwards, "DriverRoomGroupDynamicContentCurrAwards")
 public:
  engine::Routine ShowLayout() override;
};

// The awards of the next level, with the skill a level opens shown last.
class DriverRoomGroupDynamicContentNextAwards : public DriverRoomAwardList {
  QO_COMPONENT(DriverRoomGroupDynamicContentNextAwards, "DriverRoomGroupDynamicContentNextAwards")
 public:
  engine::Routine ShowLayout() override;
  engine::Transform* skill = nullptr;
};

// The skin carousel: the pilot's skins rotated so that the worn one is in the centre.
class DriverRoomGroupDynamicContentDriverInfoSkins : public UIFormGroupDynamicContent {
  QO_COMPONENT(DriverRoomGroupDynamicContentDriverInfoSkins, "DriverRoomGroupDynamicContentDriverInfoSkins")
 public:
  static constexpr float kStep = 230;    // distance between two items
  static constexpr float kFirstX = 100;  // x of the left item
  static constexpr float kOutRight = 790, kOutLeft = -130;

  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void InitLayout(const DriverConfig* d);
  engine::Routine ShowLayout() override;
  void ChangeSkin(const SkinInfo* skin);
  void ChangeInSkin() { ChangeSkin(sk); }
  void AfterMoveCheckSkin();
  void ChooseEffect(engine::Transform* item);
  engine::Routine MovSkin(bool left);
  void MoveLeft();
  void MoveRight();
  void Buy();
  bool moving() const { return moving_; }
  // The skin the view previews on `d`'s flight (also one not owned), else `d`'s worn skin.
  const SkinInfo* PreviewSkin(const DriverConfig* d) const;

  engine::Button* m_SkinsLeftButton = nullptr;
  engine::Button* m_SkinsRightButton = nullptr;
  engine::Button* m_SkinsUnLockButton = nullptr;
  engine::Text* m_SkinNameTextText = nullptr;
  engine::Text* m_SkinsSkinEffectText = nullptr;
  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;

  const DriverConfig* driver = nullptr;
  std::vector<const SkinInfo*> skins;
  int index = 1;
  std::vector<engine::Transform*> trans;
  std::map<std::int32_t, engine::Transform*> allSkins;
  const SkinInfo* sk = nullptr;
  engine::Transform *curr = nullptr, *leftT = nullptr, *rightT = nullptr;
  engine::Transform* outTransform = nullptr;
  engine::Transform* currChoose = nullptr;
  // The skin moved onto last while the view is open; not saved as worn unless owned.
  const SkinInfo* previewSkin = nullptr;

 private:
  void SetArrows(bool on);
  void ShowEffect(const SkinInfo* skin);
  bool moving_ = false;
};

// The pilot's standings with the summary of the awards they gave.
class DriverRoomGroupDynamicContentDriverInfoStandings : public UIFormGroupDynamicContent {
  QO_COMPONENT(DriverRoomGroupDynamicContentDriverInfoStandings, "DriverRoomGroupDynamicContentDriverInfoStandings")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void InitLayout(const DriverConfig* d);
  engine::Routine ShowLayout() override;
  void ShowAlreadyGainAwardInfo();
  // The summary texts and the award type each shows.
  std::vector<std::pair<engine::Text*, StandingsAwardType>> SummaryRows() const;
  void SetEachAward(engine::Text* text, StandingsAwardType type);
  void ShowItemInfo(engine::Transform* item, const StandingsInfo* std);
  void Claim(engine::Transform* item, const StandingsInfo* std);

  engine::Text* m_MidHealthText = nullptr;
  engine::Text* m_MidShieldText = nullptr;
  engine::Text* m_MidDodgeText = nullptr;
  engine::Text* m_MidHealthPecentText = nullptr;
  engine::Text* m_LeftMainDamageText = nullptr;
  engine::Text* m_LeftWingmanDamageText = nullptr;
  engine::Text* m_LeftCriticalText = nullptr;
  engine::Text* m_LeftCriticalDamageText = nullptr;
  engine::Text* m_RightAllElementText = nullptr;
  engine::Text* m_RightAgesGoldText = nullptr;
  engine::Text* m_RightInfinityScoreText = nullptr;
  engine::Text* m_RightPhysiclPenetrateText = nullptr;
  engine::Text* m_TotalSupplysOwnerText = nullptr;
  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;

  const DriverConfig* driver = nullptr;
  std::map<StandingsAwardType, std::string> descs;
  engine::Transform* finishStanding = nullptr;
  const StandingsInfo* finishStandingInfo = nullptr;

  const engine::Color sliderNot{0.29f, 0.66f, 0.81f, 1}, sliderFull{0.32f, 0.98f, 0.85f, 1};
  const engine::Color sliderTextNot{0.3f, 0.5f, 0.84f, 1}, sliderTextFull{0.04f, 0.84f, 0.98f, 1};
  const engine::Color btnGetNot{0.2f, 0.55f, 0.56f, 1}, btnGetCan{0.54f, 0.98f, 0.82f, 1},
      btnGetMax{0.92f, 0.92f, 0.3f, 1};
  const std::string awardGreater = "0EDC8A", awardNone = "7D8AAB", btnMax = "ECEC4E", btnNot = "30868A";
};

// The dormitory: one room per pilot and an empty room with a random label.
class DriverRoomGroupDynamicContentDormitory : public UIFormGroupDynamicContent {
  QO_COMPONENT(DriverRoomGroupDynamicContentDormitory, "DriverRoomGroupDynamicContentDormitory")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;
  void OnReceive_CurrentDriver(WinData* data);

  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Transform* m_ContentRoomRectTransform = nullptr;
  engine::Button* m_DormitoryButtonButton = nullptr;

  std::map<std::int32_t, engine::Transform*> allDrivers;
  engine::Transform* curDriver = nullptr;

 private:
  static void MarkRoom(engine::Transform* room, bool flown);
};

// ---- the driver panel --------------------------------------------------------------------

class DriverRoomGroupBaseDownDriverInfo : public UIFormGroupBase {
  QO_COMPONENT(DriverRoomGroupBaseDownDriverInfo, "DriverRoomGroupBaseDownDriverInfo")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;

  void ShowDriver(const DriverConfig* d);
  void ShowFlightSkillInfo(const DriverConfig* d);
  void ResetDrivers(const DriverConfig* d);
  void ReplaceFlight(const DriverConfig* d);
  // Sets `d` as the flown pilot (the set-driver step).
  void OnReceive_ChangeDriver(const DriverConfig* d);
  void ReleaseSkill(const DriverConfig* o);
  void ReplacePlayer(const DriverConfig* d);
  void TakeOffWeapons();
  void SetDriverButtonText(bool isSetting);
  void LastDriver();
  void NextDriver();
  void OpenWakeConfirm();
  void WakeDriver();
  void SetDriver();
  void Close();
  // Puts the flown pilot's flight back on the player's flight and forgets pending previews.
  void RestoreFlight();

  // Levels and books.
  void OpenLevelUpConfirm();
  void CheckLevelUpPoint(const DriverConfig* d);
  void UseBook();
  void LevelUp();
  std::int32_t LeveUpCost(std::int32_t uniqueId) const;
  std::int32_t DriverNeedExp() const;
  engine::Routine UseExpBook();
  bool bookRoutineRunning() const { return bookRoutine.running(); }

  // Skins.
  void OpenSkins();
  void CloseSkins();
  void RefreSkin(const DriverConfig* d);
  void ReturnSkin();
  void OpenStandings();

  const DriverConfig* currChooseDriver = nullptr;
  engine::Animator* anim = nullptr;
  bool inSkin = false;
  bool countdown = false;
  const engine::Color c_skillDesc{0.62f, 0.76f, 0.8f, 1};
  const engine::Color c_skillName{0.6f, 0.9f, 0.9f, 1};
  std::vector<AwardType> myAwards;
  std::vector<const DriverLevelAward*> awards, nextawards;

  // Widgets.
  engine::Button* m_DriverInfoLastDriverButton = nullptr;
  engine::Button* m_DriverInfoNextDriverButton = nullptr;
  engine::Button* m_DriverInfoCloseButton = nullptr;
  engine::Button* m_DriverInfoStoryBGButton = nullptr;
  engine::Button* m_DriverInfoDriverStoryButton = nullptr;
  engine::Text* m_ContentTextText = nullptr;
  engine::ScrollRect* m_StoryScrollRect = nullptr;
  engine::Button* m_DriverInfoReturnBuyButton = nullptr;
  engine::Image* m_DriverInfoNotUnLockImage = nullptr;
  engine::Button* m_NotUnLockUnLockButton = nullptr;
  engine::Text* m_NotUnLockDriverEffectText = nullptr;
  engine::Text* m_CostTextText = nullptr;
  engine::Image* m_CostImageImage = nullptr;
  engine::Image* m_DriverInfoHasUnLockImage = nullptr;
  engine::Button* m_HasUnLockSetDriverButton = nullptr;
  engine::Button* m_HasUnLockLevelUpButton = nullptr;
  engine::Button* m_HasUnLockSkinButton = nullptr;
  engine::Button* m_HasUnLockBtnStandingsButton = nullptr;
  engine::Image* m_DriverInfoUnLockDriverImage = nullptr;
  engine::Button* m_ConfirmUnLockButton = nullptr;
  engine::Button* m_ConfirmCancelButton = nullptr;
  engine::Text* m_ConfirmDesc1Text = nullptr;
  engine::Text* m_ConfirmDesc2Text = nullptr;
  engine::Button* m_ActiveActiveIconButton = nullptr;
  engine::Text* m_ActiveTextText = nullptr;
  engine::Image* m_ActiveA_DescBGImage = nullptr;
  engine::Text* m_A_DescBGNameText = nullptr;
  engine::Text* m_A_DescBGDescText = nullptr;
  engine::Button* m_PassivePassiveIconButton = nullptr;
  engine::Text* m_PassiveTextText = nullptr;
  engine::Image* m_PassiveP_DescBGImage = nullptr;
  engine::Text* m_P_DescBGNameText = nullptr;
  engine::Text* m_P_DescBGDescText = nullptr;
  engine::Text* m_LevelInfoDriverNameText = nullptr;
  engine::Text* m_LevelTextText = nullptr;
  engine::Image* m_PowerfillImage = nullptr;
  engine::Image* m_SurvivefillImage = nullptr;
  engine::Image* m_DificultyfillImage = nullptr;
  engine::Text* m_FlightTextText = nullptr;
  engine::RawImage* m_ImageRawImageRawImage = nullptr;
  engine::Transform* m_DriverInfoLevelUpConfirmRectTransform = nullptr;
  engine::Button* m_LevelUpConfirmConfirmBackButton = nullptr;
  engine::Text* m_ConfirmDriverNameText = nullptr;
  engine::Transform* m_UpCurrRectTransform = nullptr;
  engine::Transform* m_UpNextRectTransform = nullptr;
  engine::Text* m_FillBGPercentText = nullptr;
  engine::Image* m_FillBGfillImage = nullptr;
  engine::Text* m_BookNumText = nullptr;
  engine::Button* m_ExpBookButton = nullptr;
  engine::EventTrigger* m_ExpBookEventTrigger = nullptr;
  engine::Text* m_CurrencyNumText = nullptr;
  engine::Button* m_DownTrainBtnButton = nullptr;
  DriverRoomGroupDynamicContentCurrAwards* m_CurrAwardsDriverRoomGroupDynamicContentCurrAwards = nullptr;
  DriverRoomGroupDynamicContentNextAwards* m_NextAwardsDriverRoomGroupDynamicContentNextAwards = nullptr;
  DriverRoomGroupDynamicContentDriverInfoSkins* m_DriverInfoSkinsDriverRoomGroupDynamicContentDriverInfoSkins = nullptr;
  DriverRoomGroupDynamicContentDriverInfoStandings* m_DriverInfoStandingsDriverRoomGroupDynamicContentDriverInfoStandings =
      nullptr;

 protected:
  void OnDisable() override;

 private:
  void PlayTrigger(const char* trigger);
  // Takes the model of `d`'s worn skin (or of the flight `cfg`) onto the player's flight.
  void PutModel(const DriverConfig* d, const FlightConfig& cfg);
  void SetSkillDescShown(bool active, bool passive);

  engine::RoutineHandle bookRoutine;
  // Raised by every preview and by the restore: a flight load that completes later previews
  // only when no newer request came in between.
  std::uint32_t previewTicket = 0;
};

class DriverRoomGroupBaseDown : public UIFormGroupBase {
  QO_COMPONENT(DriverRoomGroupBaseDown, "DriverRoomGroupBaseDown")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;
  void OnReceive_ChangeDriver(const DriverConfig* d);
  void ReturnSkin();

  DriverRoomGroupBaseDownDriverInfo* m_DownDriverInfoDriverRoomGroupBaseDownDriverInfo = nullptr;
};

// ---- the form ----------------------------------------------------------------------------

class DriverRoom : public UIFormBase {
  QO_COMPONENT(DriverRoom, "DriverRoom")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  void OnReceive_DriverFlightInfo(WinData* data);
  void OnReceive_DriverRoom(WinData* data);
  void OnReceive_ChangeDriver(WinData* data);
  void OnReceive_CurrentDriver(WinData* data);
  void OnReceive_BuySkin(WinData* data);
  void OnReceive_ReturnSkin(WinData* data);

  DriverRoomGroupBaseDownDriverInfo* Panel() const;

  engine::Image* m_DriverPicImage = nullptr;
  engine::RawImage* m_RawImageRawImage = nullptr;
  DriverRoomGroupDynamicContentDormitory* m_DormitoryDriverRoomGroupDynamicContentDormitory = nullptr;
  DriverRoomGroupBaseDown* m_DownDriverRoomGroupBaseDown = nullptr;

 protected:
  void OnDisable() override;
};

// The pilot config carried under "Driver", or null with a logged error naming the message.
const DriverConfig* DriverOf(WinData* data, const char* message);
