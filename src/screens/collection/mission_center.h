// The missions window: the day's four missions with a detail panel, the paid refresh of the
// selected mission and the claim of a finished one, and a second tab with the achievements
// list (MissionCenterGroupDynamicContentMissionCenterAchievements).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/templates.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/ui_form_base.h"

struct AchievementConfig;
struct FlightConfig;
struct MissionConfig;

// The achievements tab: claimable first, then in progress, then claimed; single and one-click
// claims and the three cup counters.
class MissionCenterGroupDynamicContentMissionCenterAchievements : public UIFormGroupDynamicContent {
  QO_COMPONENT(MissionCenterGroupDynamicContentMissionCenterAchievements,
               "MissionCenterGroupDynamicContentMissionCenterAchievements")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;

  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;
  engine::Button* m_OneClickGetButtonButton = nullptr;
  engine::Text* m_CopperCupTextText = nullptr;
  engine::Text* m_SilverCupTextText = nullptr;
  engine::Text* m_GoldCupTextText = nullptr;
  engine::Image* m_AchievementsAchievementsImage = nullptr;

  void SetOnClickGetButton(bool canGet);
  void ShowAchievement(engine::Transform* item, std::int32_t id, std::int32_t value);
  static void SetItemState(engine::Transform* item, bool hasGet, bool canGet);
  void SetMyCupsText();
  // The claim of one item; nothing when it is claimed already or its config is missing.
  void GetOne(engine::Transform* item, std::int32_t id);
  void OneClickGet();

 private:
  void Fill(engine::Transform* item, const AchievementConfig& cfg, std::int32_t value);
  // Pays one complete achievement and records the claim; false when it is not complete or
  // claimed already.
  static bool Claim(const AchievementConfig& cfg);
};

class MissionCenter : public UIFormBase {
  QO_COMPONENT(MissionCenter, "MissionCenter")
 public:
  static constexpr std::int32_t refleshCost = 20;

  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Transform* m_Content1RectTransform = nullptr;
  engine::Transform* m_Content2RectTransform = nullptr;
  engine::Transform* m_Content3RectTransform = nullptr;
  engine::Transform* m_Content4RectTransform = nullptr;
  LocalizedImage* m_DetailImageLocalizedImage = nullptr;
  engine::Text* m_DetailMissionText = nullptr;
  engine::Text* m_DetailTextText = nullptr;
  engine::Text* m_DetailProgressText = nullptr;
  engine::Button* m_DetailSubmitButton = nullptr;
  engine::Button* m_DetailRefleshButton = nullptr;
  engine::Text* m_MissionAllDownText = nullptr;
  engine::Image* m_MissionBGBorderImage = nullptr;
  engine::Image* m_MissionBlueLightImage = nullptr;
  engine::Image* m_MissionBGFinishImage = nullptr;
  engine::Button* m_MissionCenterMission_bButton = nullptr;
  engine::Button* m_MissionCenterAcChievements_bButton = nullptr;
  engine::Transform* m_MissionCenterMissionRectTransform = nullptr;
  MissionCenterGroupDynamicContentMissionCenterAchievements*
      m_MissionCenterAchievementsMissionCenterGroupDynamicContentMissionCenterAchievements = nullptr;
  engine::Button* m_ButtonButton = nullptr;

  bool HasFinishMission();
  void ChooseEffect(engine::Transform* slot, bool up);
  void ButtonChange(engine::Button* tab);
  // Selects slot `index` and shows its mission in the detail panel.
  void Choose(engine::Transform* slot, int index);
  void Reflesh();
  void Submit();
  void MissionTab();
  void AchievementsTab();
  void Close();
  void OnReceive_AchievementGet(WinData* data);

  std::int32_t currMissionID = -1;
  int chooseIdx = 0;

  engine::Transform* Slot(int i) const;

 private:
  // The slot's icon, red dot, claimed mark and button for mission (id, progress).
  void ShowSlot(int i, std::int32_t id, std::int32_t progress);
  void SetSlotLook(int i, const MissionConfig& cfg, std::int32_t progress);
  void SetRefleshLabel();
  // A new mission for the selected slot drawn by the board's rules; -1 when none can be drawn.
  // A kill mission's target is written to `target`.
  std::int32_t DrawReplacement(std::int32_t& target);
  void ResetSingleMission(int idx, const MissionConfig& cfg, std::int32_t id);
  // The selected mission's progress, or none.
  const std::int32_t* Progress(std::int32_t id);
  bool IsKill(std::int32_t id) const;
  // The kill target's config of a kill mission; null (logged) without one.
  const FlightConfig* Target(std::int32_t id);
  void ShowAllDone(bool allDone);

  std::map<std::int32_t, const FlightConfig*> flights;
  std::vector<std::int32_t> slotIds;  // slot i -> mission id
  engine::Transform* choosedItem = nullptr;
  engine::Button* last = nullptr;
};
