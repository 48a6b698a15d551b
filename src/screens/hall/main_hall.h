// The main hall between runs: the start of a normal run, the buttons of every hall screen behind
// the hall gate, the lock look, banners and one-time unlock animation of seven systems, their
// red dots, the new-day check, the return from a run and the two countdowns that run for as long
// as the game runs (the hall shop's auto refresh and the crystal store's income).
#pragma once

#include <string>
#include <vector>

#include "data/config/config_enums.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/gfx/animator.h"
#include "framework/ui/ui_form_base.h"
#include "screens/hall/main_hall_limit_enter.h"

class PlayerDataHelper;

class MainHall : public UIFormBase {
  QO_COMPONENT(MainHall, "MainHall")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  // Unlock-animation-seen flags, read from the preference store when the form is created.
  bool skill = false, crystal = false, warsupply = false, mission = false, ill = false, driver = false,
       noLimitMode = false;
  // The seven-day award was already queued for this hall.
  bool hasOpen7Days = false;

  engine::Button* m_GameStartBGGameStartButton = nullptr;
  engine::Button* m_GameStartBGStartCrystalButton = nullptr;
  engine::Button* m_GameStartBGNoLimitStartButton = nullptr;
  engine::Button* m_GameStartBGDayAwardButton = nullptr;
  engine::Image* m_GameStartBGDriverImage = nullptr;
  engine::Animator* m_GameStartBGDriverAnimator = nullptr;
  // The flying pilot and flight; the round the start button starts.
  engine::Text* m_PilotNameTextText = nullptr;
  engine::Text* m_GameStartStageText = nullptr;
  engine::Button* m_Layer1WarehouseButton = nullptr;
  engine::Button* m_Layer1GongGao_ShopButton = nullptr;
  engine::Button* m_Layer1NewYearActivityButton = nullptr;
  engine::Button* m_SevenDaysButton = nullptr;
  engine::Button* m_DayMissionButton = nullptr;
  engine::Button* m_DayMissionButtonButton = nullptr;
  engine::Animator* m_UnlockDayMissionAnimator = nullptr;
  engine::Button* m_DayMissionShadeButton = nullptr;
  engine::Button* m_WarSupplyButton = nullptr;
  engine::Button* m_WaySupplyButtonButton = nullptr;
  engine::Animator* m_UnlockWaySupplyAnimator = nullptr;
  engine::Button* m_WarSupplyShadeButton = nullptr;
  engine::Button* m_illustratedButton = nullptr;
  engine::Button* m_IllustratedButtonButton = nullptr;
  engine::Animator* m_UnlockIllustratedAnimator = nullptr;
  engine::Button* m_illustratedShadeButton = nullptr;
  engine::Button* m_DriveRoomButton = nullptr;
  engine::Button* m_DriverRoomButtonButton = nullptr;
  engine::Animator* m_UnlockDriverRoomAnimator = nullptr;
  engine::Button* m_DriveRoomShadeButton = nullptr;
  engine::Button* m_SkillStateButton = nullptr;
  engine::Button* m_SkillStateButtonButton = nullptr;
  engine::Animator* m_UnlockSkillStateAnimator = nullptr;
  engine::Button* m_SkillStateShadeButton = nullptr;
  engine::Transform* m_TipsRectTransform = nullptr;
  engine::Text* m_TipsTextText = nullptr;
  engine::Transform* m_GameStartBG_GuideRectTransform = nullptr;
  engine::Transform* m_GongGao_Shop_GuideRectTransform = nullptr;
  engine::Transform* m_Others_GuideRectTransform = nullptr;
  engine::Transform* m_SkillTree_GuideRectTransform = nullptr;
  // The no-limit entry panel's object and its panel component.
  engine::Transform* m_LimitEnterRectTransform = nullptr;
  MainHallGroupBaseLimitEnter* m_LimitEnterMainHallGroupBaseLimitEnter = nullptr;

  void OnRecive_ReturnHall(WinData* data);
  void OnRecive_ResetHall(WinData* data);
  void OnReceivePoint(WinData* data);
  void OnReceive_GetDayAward(WinData* data);
  void OnReceive_7DaysGet(WinData* data);

  void Tips(const std::string& desc, const std::string& name);
  void CheckSystemsPoint();
  bool CheckSkillTree();
  void SetUnLockState(engine::Button* system, bool open);
  // The name plate of the flying pilot and flight, and the round on the start button.
  void ShowPilotAndStage();
  void CheckSystemOpen();
  void CheckIllGanGetState();
  void ResetHpShield();
  // The hall shop's auto-refresh countdown: a step now, then one every real second, for ever.
  static engine::Routine MainHallShopCoutDown();
  // Whether the shop countdown runs (one copy per process).
  static bool ShopCountDownRunning();

  // The hall gate: outside a run (mode GameAll) or once a run has ended (state GameEnd).
  static bool GateOpen();

 private:
  struct System {
    SystemKind kind;
    bool MainHall::*seen;
    bool (*unlocked)(PlayerDataHelper&);
    engine::Button* main;
    engine::Button* unlockButton;  // null for the two systems without an animation
    engine::Animator* animator;
    engine::Button* shade;
  };
  void BuildSystems();
  System* Find(SystemKind kind);
  void PlayUnlock(SystemKind kind);
  void ShowLockedTip(SystemKind kind);
  void StartNormalRun();
  void OpenGated(UIFormTag tag, UIFormShowMode mode, bool up, std::function<void()> callback = nullptr);
  void ClickNoLimit();
  void ClickWarehouse();
  void ClickSkillTree();
  void ClickDriverRoom();

  std::vector<System> systems_;
};
