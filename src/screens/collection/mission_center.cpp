/*
 * Runs a window with a four-slot mission board and an achievements list, both of which read and
 * change the player's save directly. ResetUI copies the mission ids into slotIds, draws the slots
 * and selects the first open one; Choose then fills the detail panel, and Submit and Reflesh act
 * on currMissionID and chooseIdx. A mission progress of -1 means its award has been taken. Configs
 * may arrive late, so the load callbacks check that their target still matches before they draw.
 * Achievements move from a waiting list to a claimed list through Claim, and its callers write the
 * save and send the messages.
 */
#include "screens/collection/mission_center.h"

#include <algorithm>

#include "battle/skills/manager_props.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_flight.h"
#include "data/config/mission_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/collection/award_forms_common.h"

namespace {
using award_forms::ChildComponent;
using award_forms::Save;
using award_forms::SetShown;
using RuntimeUtilities::Text;

Manager_Config_Achievements& Configs() { return Manager_Config_Achievements::Instance(); }
ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }

// Does nothing when the transform is null or carries no Button, so the result of a child lookup
// can be passed in unchecked.
void SetInteractable(engine::Transform* t, bool on) {
  if (auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr) b->SetInteractable(on);
}
// A null transform or a missing Button counts as not interactable, so ResetUI passes over such a
// slot when it looks for one to select.
bool Interactable(engine::Transform* t) {
  auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  return b && b->interactable();
}
bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}
// Drops every copy of the id and keeps the order of the rest; an id that is not in the list
// changes nothing.
void Remove(std::vector<std::int32_t>& list, std::int32_t id) { list.erase(std::remove(list.begin(), list.end(), id), list.end()); }

// Changes the balance in memory; Submit is the one that writes the save and tells the info bar. A
// kind other than the two cases is logged and no balance changes.
void PayMission(const MissionConfig& cfg) {
  PlayerDataHelper& save = Save();
  switch (cfg.awardType) {
    case MoneyType::Ages: save.AgesGold(save.AgesGold() + cfg.awardNum); break;
    case MoneyType::Mao: save.CatFood(save.CatFood() + cfg.awardNum); break;
    default: engine::LogError("MissionCenter: mission ", cfg.uniqueID, " awards a kind that is not paid"); break;
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The missions board

void MissionCenter::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_Content1RectTransform, "MissionCenter/Mission/Slots/Content1");
  QO_BIND(b, m_Content2RectTransform, "MissionCenter/Mission/Slots/Content2");
  QO_BIND(b, m_Content3RectTransform, "MissionCenter/Mission/Slots/Content3");
  QO_BIND(b, m_Content4RectTransform, "MissionCenter/Mission/Slots/Content4");
  QO_BIND(b, m_DetailImageLocalizedImage, "MissionCenter/Mission/Detail/Image");
  QO_BIND(b, m_DetailMissionText, "MissionCenter/Mission/Detail/Mission");
  QO_BIND(b, m_DetailTextText, "MissionCenter/Mission/Detail/Text");
  QO_BIND(b, m_DetailProgressText, "MissionCenter/Mission/Detail/Progress");
  QO_BIND(b, m_DetailSubmitButton, "MissionCenter/Mission/Detail/Submit");
  QO_BIND(b, m_DetailRefleshButton, "MissionCenter/Mission/Detail/Reflesh");
  QO_BIND(b, m_MissionAllDownText, "MissionCenter/Mission/AllDown");
  QO_BIND(b, m_MissionBGBorderImage, "MissionCenter/Mission/BGBorder");
  QO_BIND(b, m_MissionBlueLightImage, "MissionCenter/Mission/BlueLight");
  QO_BIND(b, m_MissionBGFinishImage, "MissionCenter/Mission/BGFinish");
  QO_BIND(b, m_MissionCenterMission_bButton, "MissionCenter/Tabs/Mission_b");
  QO_BIND(b, m_MissionCenterAcChievements_bButton, "MissionCenter/Tabs/AcChievements_b");
  QO_BIND(b, m_MissionCenterMissionRectTransform, "MissionCenter/Mission");
  QO_BIND(b, m_MissionCenterAchievementsMissionCenterGroupDynamicContentMissionCenterAchievements,
          "MissionCenter/Achievements");
  QO_BIND(b, m_ButtonButton, "Button");
}

// Maps slot index 0 to 3 to its transform; any other index gives nullptr.
engine::Transform* MissionCenter::Slot(int i) const {
  switch (i) {
    case 0: return m_Content1RectTransform;
    case 1: return m_Content2RectTransform;
    case 2: return m_Content3RectTransform;
    case 3: return m_Content4RectTransform;
    default: return nullptr;
  }
}

void MissionCenter::InitUI() {
  m_MissionCenterAchievementsMissionCenterGroupDynamicContentMissionCenterAchievements->InitUI(GetUIFormTag());
  // The board has exactly four slots, so a save with any other number of missions is set up again
  // before anything reads it.
  if (Save().Mission().size() != 4) Manager_UIHelper::Instance().InitDayMission();
  if (const Flightillustrated* index = Manager_Config_Flight::Instance().Flightillustrated()) {
    // Indexes these flights by uniqueId so that Target can find a kill mission's enemy with one
    // lookup. The map holds plain pointers, so the configs must stay alive as long as the window
    // uses it.
    for (const auto* list : {&index->allTrashes, &index->allElites, &index->allBoss})
      for (const FlightConfig* f : *list)
        if (f) flights[f->uniqueId] = f;
  }
  RegisterButton(m_ButtonButton, [this] { Close(); });
  RegisterButton(m_DetailRefleshButton, [this] { Reflesh(); });
  RegisterButton(m_DetailSubmitButton, [this] { Submit(); });
  RegisterButton(m_MissionCenterMission_bButton, [this] { MissionTab(); });
  RegisterButton(m_MissionCenterAcChievements_bButton, [this] { AchievementsTab(); });
  for (int i = 0; i < 4; ++i) {
    if (auto* icon = ChildComponent<engine::Image>(Slot(i), "Shade/Pic")) icon->SetSprite(nullptr);
    // Captures i by value, since the loop variable is gone by the time of a click; the slot's
    // transform is looked up again at that moment.
    RegisterButton(ChildComponent<engine::Button>(Slot(i), "Button"), [this, i] { Choose(Slot(i), i); });
  }
  RegisterMessage(UIMessageTag::ACHIEVEMENT_GETNEW, &MissionCenter::OnReceive_AchievementGet);
}

void MissionCenter::OnReceive_AchievementGet(WinData* data) {
  const std::int32_t* count = data ? data->GetAs<std::int32_t>("Count") : nullptr;
  // A message without data or without a Count hides the tip, just as a count of 0 does.
  SetShown(award_forms::Child(m_MissionCenterAcChievements_bButton->transform(), "HasNewTip"), count && *count != 0);
}

// Claimed missions are skipped, and a mission whose config is not loaded does not count because
// its goal is unknown. With needNum 10, progress 10 gives true, while 9 or -1 does not.
bool MissionCenter::HasFinishMission() {
  for (const auto& [id, progress] : Save().Mission()) {
    if (progress == -1) continue;
    const MissionConfig* cfg = Configs().GetMission(id);
    if (cfg && progress >= cfg->needNum) return true;
  }
  return false;
}

// The digits are fixed text in both strings and do not follow refleshCost; just the colour depends
// on the balance. A change of the price has to touch these strings too.
void MissionCenter::SetRefleshLabel() {
  const bool can = Save().AgesGold() >= refleshCost;
  if (auto* label = ChildComponent<engine::Text>(m_DetailRefleshButton->transform(), "Text"))
    label->SetText(can ? "<color=#FFFD00>20</color>" : "<color=#FF3333>20</color>");
}

void MissionCenter::ResetUI() {
  slotIds.clear();
  // Slot i belongs to slotIds[i] because this loop and the drawing loop below walk the same table
  // in the same order. It has to run before ShowSlot, whose load callback compares ids against
  // slotIds.
  for (const auto& entry : Save().Mission()) slotIds.push_back(entry.first);
  MissionTab();
  SetShown(award_forms::Child(m_MissionCenterMission_bButton->transform(), "HasNewTip"), HasFinishMission());
  // Clears the old highlight and sets choosedItem to null, so no slot stays marked if all missions
  // turn out to be claimed.
  if (choosedItem) ChooseEffect(choosedItem, false);
  m_DetailRefleshButton->SetInteractable(Save().AgesGold() >= refleshCost);
  SetRefleshLabel();
  SetShown(m_DetailImageLocalizedImage, true);
  m_DetailImageLocalizedImage->SetSprite(nullptr);
  m_DetailMissionText->SetText("");
  m_DetailSubmitButton->SetInteractable(false);
  SetShown(award_forms::Child(m_MissionCenterAcChievements_bButton->transform(), "HasNewTip"), !Save().NotGetAwardAcms().empty());
  for (int i = 0; i < 4; ++i)
    if (auto* icon = ChildComponent<engine::Image>(Slot(i), "Shade/Pic")) icon->SetSprite(nullptr);
  int i = 0;
  for (const auto& [id, progress] : Save().Mission()) {
    if (i >= 4) break;
    ShowSlot(i++, id, progress);
  }
  // ShowSlot has just disabled the button of each claimed slot, so the first interactable one is
  // the first open mission. With progress -1, -1, 3, 0 this selects slot 2; with four times -1 it
  // stays at -1 and the all-done view appears.
  int first = -1;
  for (int s = 0; s < 4 && s < static_cast<int>(slotIds.size()); ++s)
    if (Interactable(award_forms::Child(Slot(s), "Button"))) {
      first = s;
      break;
    }
  // Comes before Choose because it shows the detail widgets again that an earlier all-done state
  // had hidden.
  ShowAllDone(first < 0);
  if (first >= 0) Choose(Slot(first), first);
  m_MissionCenterAchievementsMissionCenterGroupDynamicContentMissionCenterAchievements->ResetUI();
}

// Switches between the detail panel and the all-done view. In the all-done case currMissionID
// becomes -1, which Reflesh and Submit treat as no selection and return at once.
void MissionCenter::ShowAllDone(bool allDone) {
  SetShown(m_DetailImageLocalizedImage, !allDone);
  SetShown(m_DetailRefleshButton, !allDone);
  SetShown(m_MissionAllDownText, allDone);
  SetShown(m_DetailSubmitButton, !allDone);
  SetShown(m_MissionBGBorderImage, !allDone);
  SetShown(m_MissionBlueLightImage, !allDone);
  SetShown(m_DetailMissionText, !allDone);
  SetShown(m_DetailTextText, !allDone);
  SetShown(m_MissionBGFinishImage, allDone);
  if (allDone) {
    m_DetailProgressText->SetText("");
    currMissionID = -1;
  }
}

// Needs the config for both the icon and the goal. Callers must filter out claimed missions first,
// as the mark here depends on nothing but progress against needNum.
void MissionCenter::SetSlotLook(int i, const MissionConfig& cfg, std::int32_t progress) {
  engine::Transform* slot = Slot(i);
  if (auto* icon = ChildComponent<engine::Image>(slot, "Shade/Pic")) {
    award_forms::SetPicture(cfg.missionIcon.key, icon);
    icon->transform()->SetLocalScale({1, 1, 1});
  }
  SetShown(award_forms::Child(slot, "Point"), progress >= cfg.needNum);
}

void MissionCenter::ShowSlot(int i, std::int32_t id, std::int32_t progress) {
  engine::Transform* slot = Slot(i);
  // A claimed slot needs no config, so it returns before any load is started.
  if (progress == -1) {
    SetShown(award_forms::Child(slot, "Finish"), true);
    SetInteractable(award_forms::Child(slot, "Button"), false);
    SetShown(award_forms::Child(slot, "Point"), false);
    return;
  }
  SetShown(award_forms::Child(slot, "Finish"), false);
  SetInteractable(award_forms::Child(slot, "Button"), true);
  // The mark stays hidden until the config is there, because needNum decides whether the mission
  // is finished.
  SetShown(award_forms::Child(slot, "Point"), false);
  if (const MissionConfig* cfg = Configs().GetMission(id)) {
    SetSlotLook(i, *cfg, progress);
    return;
  }
  // The load may end after the window is gone or after Reflesh has put another mission in this
  // slot. If slot 2 asked for id 11 and now holds 15, slotIds[2] differs from 11 and the result is
  // dropped. Progress is read afresh instead of being captured, and Choose runs again if this
  // mission is selected, since its details were left blank.
  Configs().LoadMission(id, [ref = engine::Ref<MissionCenter>(this), i, id] {
    if (!ref || i >= static_cast<int>(ref->slotIds.size()) || ref->slotIds[i] != id) return;
    const MissionConfig* cfg = Configs().GetMission(id);
    const std::int32_t* progress = ref->Progress(id);
    if (!cfg || !progress) return;
    if (*progress != -1) ref->SetSlotLook(i, *cfg, *progress);
    if (ref->currMissionID == id) ref->Choose(ref->Slot(i), i);
  });
}

// Returns a pointer into the save's own table, or null for an unknown id. Submit writes through
// it, and it must not be kept across Reflesh, which clears and refills that table.
const std::int32_t* MissionCenter::Progress(std::int32_t id) {
  auto& table = Save().Mission();
  auto it = table.find(id);
  return it == table.end() ? nullptr : &it->second;
}

// The key of a kill mission on the board comes from GetOneKillMissionID and need not be the id
// listed in allKills, so it is folded before the lookup. Without a mission index the answer is
// false.
bool MissionCenter::IsKill(std::int32_t id) const {
  const Missionillustrated* index = Configs().MissionIll();
  return index && Contains(index->allKills, Manager_Config_Achievements::FoldMissionId(id));
}

// Goes from mission id to enemy id through MissionSupport, then from enemy id to config, first in
// the flights index and then in the config manager. A miss in either step is logged and gives
// null, which Choose must handle.
const FlightConfig* MissionCenter::Target(std::int32_t id) {
  auto& support = Save().MissionSupport();
  auto it = support.find(id);
  if (it == support.end()) {
    engine::LogError("MissionCenter: kill mission ", id, " has no target");
    return nullptr;
  }
  auto f = flights.find(it->second);
  if (f != flights.end()) return f->second;
  if (const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(it->second)) return cfg;
  engine::LogError("MissionCenter: the target ", it->second, " of kill mission ", id, " is not known");
  return nullptr;
}

void MissionCenter::ChooseEffect(engine::Transform* slot, bool up) {
  // The old slot is reset before the new one is set, so choosing the same slot twice still ends
  // with it highlighted.
  if (choosedItem) {
    SetShown(award_forms::Child(choosedItem, "BG"), true);
    SetShown(award_forms::Child(choosedItem, "Choose"), false);
  }
  SetShown(award_forms::Child(slot, "BG"), !up);
  SetShown(award_forms::Child(slot, "Choose"), up);
  choosedItem = up ? slot : nullptr;
}

// Puts the previous tab back before marking the new one; pressing the active tab again therefore
// leaves it marked.
void MissionCenter::ButtonChange(engine::Button* tab) {
  if (last) {
    SetShown(award_forms::Child(last->transform(), "NoChoose"), true);
    SetShown(award_forms::Child(last->transform(), "Image"), false);
  }
  SetShown(award_forms::Child(tab->transform(), "NoChoose"), false);
  SetShown(award_forms::Child(tab->transform(), "Image"), true);
  last = tab;
}

void MissionCenter::Choose(engine::Transform* slot, int index) {
  ChooseEffect(slot, true);
  chooseIdx = index;
  currMissionID = index < static_cast<int>(slotIds.size()) ? slotIds[index] : 0;
  // The panel is emptied and the claim disabled first, so each early return below leaves a blank
  // panel instead of the details of the previous mission.
  m_DetailSubmitButton->SetInteractable(false);
  m_DetailMissionText->SetText("");
  m_DetailTextText->SetText("");
  m_DetailProgressText->SetText("");
  m_DetailImageLocalizedImage->SetSprite(nullptr);
  const MissionConfig* cfg = Configs().GetMission(currMissionID);
  const std::int32_t* progress = Progress(currMissionID);
  if (!cfg || !progress) return;
  engine::Transform* picture = m_DetailImageLocalizedImage->transform();
  // Undoes the rotation that an earlier kill target may have left on the shared picture.
  picture->SetLocalEulerAngles({0, 0, 0});
  if (cfg->type != MissionType::Kill) {
    // With no localized path the detail icon is used, or the mission icon if that is not set.
    // Otherwise the language name is put into the path, with simplified Chinese as the language
    // when no localization component exists.
    if (cfg->detailPath.empty()) {
      award_forms::SetPicture(cfg->mDetailIcon.IsSet() ? cfg->mDetailIcon.key : cfg->missionIcon.key,
                             m_DetailImageLocalizedImage);
    } else {
      const Language lang = LocalizationComponent::HasInstance() ? LocalizationComponent::Instance()->GetLanguage()
                                                                  : Language::ChineseSimplified;
      m_DetailImageLocalizedImage->DoLocalize(Text::Format(cfg->detailPath, std::string(ToString(lang))));
    }
    m_DetailMissionText->SetText(award_forms::Loc(cfg->desc));
  } else {
    const FlightConfig* target = Target(currMissionID);
    if (!target) return;  // no details, no claim
    award_forms::SetPicture(target->missionIcon.IsSet() ? target->missionIcon.key : target->sp.key,
                           m_DetailImageLocalizedImage);
    // The turn applies just to the fallback sprite sp; a dedicated missionIcon is shown as it is.
    if (!target->missionIcon.IsSet() && target->needRevert)
      picture->SetLocalEulerAngles(Manager_UIHelper::Instance().revert);
    m_DetailMissionText->SetText(LocalizationComponent::GS(cfg->desc, award_forms::Loc(target->realName)));
  }
  if (auto* icon = ChildComponent<engine::Image>(m_DetailTextText->transform(), "Image"))
    ManagerProps::SetMoneyChange(cfg->awardType, icon, false);
  m_DetailTextText->SetText(LocalizationComponent::GS("[MissionAward]", cfg->awardNum));
  // The shown progress is capped at the goal, so 14 of 10 reads "10 / 10". The claim check on the
  // next line uses the real value.
  m_DetailProgressText->SetText(Text::Format("{0} / {1}", std::min(*progress, cfg->needNum), cfg->needNum));
  m_DetailSubmitButton->SetInteractable(*progress >= cfg->needNum);
}

// Draws at random until a mission fits, and returns its board key, or -1 when there is no index or
// MaxMissionDraws attempts fail. For a kill mission target receives the enemy id; for others it is
// 0. Each rejected draw uses up one attempt.
std::int32_t MissionCenter::DrawReplacement(std::int32_t& target) {
  PlayerDataHelper& save = Save();
  Manager_UIHelper& rules = Manager_UIHelper::Instance();
  const Missionillustrated* index = Configs().MissionIll();
  if (!index) return -1;
  for (int attempt = 0; attempt < Manager_UIHelper::MaxMissionDraws; ++attempt) {
    const std::vector<std::int32_t> list = rules.GetMissionType();
    if (list.empty()) continue;
    // The upper bound is inclusive, hence size minus 1.
    std::int32_t id = list[RuntimeUtilities::Random::GetRandomInclusive(0, static_cast<int>(list.size()) - 1)];
    target = 0;
    if (Contains(index->allKills, id)) {
      const EnemyType kind = Manager_UIHelper::GetMissionType(id);
      std::vector<std::int32_t> candidates;
      // An enemy qualifies if it has been met, is of the drawn kind and is not the target of
      // another mission. The mission being replaced is ignored here, as its target is about to be
      // freed: if it hunts enemy 5, then 5 may be drawn again.
      for (const auto& [enemy, met] : save.HasMeetEnemies()) {
        bool targeted = false;
        for (const auto& [mission, t] : save.MissionSupport())
          if (t == enemy && mission != currMissionID) targeted = true;
        if (!targeted && rules.GetEnemyType(enemy) == kind) candidates.push_back(enemy);
      }
      if (candidates.empty()) continue;
      // The key is asked for after the candidate check, so a draw that has no possible target does
      // not request one.
      const std::int32_t key = rules.GetOneKillMissionID(id);
      if (key == -1) continue;
      target = candidates[RuntimeUtilities::Random::GetRandomInclusive(0, static_cast<int>(candidates.size()) - 1)];
      return key;
    }
    if (Contains(index->allPoints, id) && !save.HasUnlockNolimtMode()) continue;
    // Mission ids are the keys of the board's table, so a duplicate would merge two slots into one
    // entry.
    if (save.Mission().contains(id)) continue;
    return id;
  }
  return -1;
}

void MissionCenter::Reflesh() {
  PlayerDataHelper& save = Save();
  if (currMissionID == -1 || save.AgesGold() < refleshCost || save.Mission().empty()) return;
  if (!save.Mission().contains(currMissionID)) return;
  std::int32_t target = 0;
  // The draw comes before the payment, so a failed draw costs nothing and leaves the board as it
  // was.
  const std::int32_t id = DrawReplacement(target);
  if (id == -1) {
    engine::LogError("MissionCenter: no mission can replace ", currMissionID, "; the board is kept");
    return;
  }
  const std::int32_t old = currMissionID;
  save.AgesGold(save.AgesGold() - refleshCost);
  // The old target is erased before the new one is stored; in the other order, equal ids would
  // lose the new target.
  save.MissionSupport().erase(old);
  if (target != 0) save.MissionSupport()[id] = target;
  // The table is refilled from a copy so that the new id is written at the point where the old one
  // stood. Replacing 7 by 20 in 3:5, 7:2, 9:-1, 12:0 writes 3:5, 20:0, 9:-1, 12:0, so the other
  // missions keep their progress.
  IntIntMap copy = save.Mission();
  save.Mission().clear();
  for (const auto& [key, progress] : copy) {
    if (key == old)
      save.Mission()[id] = 0;
    else
      save.Mission()[key] = progress;
  }
  if (IsKill(old)) Manager_UIHelper::Instance().ReleaseOneKillMissionID(old);
  // Must be updated before ShowSlot below, or the load callback would see a foreign id in the slot
  // and drop its result.
  if (chooseIdx < static_cast<int>(slotIds.size())) slotIds[chooseIdx] = id;
  currMissionID = id;
  save.SaveData();
  Messages().SendMessage_InitMyInfo();
  SetRefleshLabel();
  m_DetailRefleshButton->SetInteractable(save.AgesGold() >= refleshCost);
  if (const MissionConfig* cfg = Configs().GetMission(id)) {
    ResetSingleMission(chooseIdx, *cfg, id);
    return;
  }
  // Until its config arrives the slot shows no icon and no details.
  ShowSlot(chooseIdx, id, 0);
  // Without a config this blanks the details but sets currMissionID, which lets the load callback
  // recognise the selection and call Choose again.
  Choose(Slot(chooseIdx), chooseIdx);
}

// Draws a slot for a new mission whose config is known. Its progress is 0, so the finish and claim
// marks are cleared, and Choose then fills the detail panel.
void MissionCenter::ResetSingleMission(int idx, const MissionConfig& cfg, std::int32_t id) {
  engine::Transform* slot = Slot(idx);
  SetShown(award_forms::Child(slot, "Finish"), false);
  SetInteractable(award_forms::Child(slot, "Button"), true);
  SetShown(award_forms::Child(slot, "Point"), false);
  if (auto* icon = ChildComponent<engine::Image>(slot, "Shade/Pic")) award_forms::SetPicture(cfg.missionIcon.key, icon);
  (void)id;
  Choose(slot, idx);
}

void MissionCenter::Submit() {
  PlayerDataHelper& save = Save();
  if (currMissionID == -1) return;
  std::int32_t* progress = const_cast<std::int32_t*>(Progress(currMissionID));
  const MissionConfig* cfg = Configs().GetMission(currMissionID);
  // Checks the save again instead of relying on the button state. The -1 test keeps a mission from
  // being paid twice.
  if (!progress || !cfg || *progress == -1 || *progress < cfg->needNum) return;
  const bool kill = IsKill(currMissionID);
  // A kill mission without a stored target is not paid, in line with Choose, which leaves the
  // claim disabled when it finds no target.
  if (kill && !save.MissionSupport().contains(currMissionID)) return;
  const std::int32_t id = currMissionID;
  *progress = -1;
  PayMission(*cfg);
  // Kill keys are given back here and in Reflesh, the two places where a mission leaves play.
  if (kill) Manager_UIHelper::Instance().ReleaseOneKillMissionID(id);
  Manager_UIHelper::Instance().CheckOneNewYearMission(NYMissionType::FinishMission, 1);
  save.MissionSupport().erase(id);
  m_DetailSubmitButton->SetInteractable(false);
  engine::Transform* slot = Slot(chooseIdx);
  SetShown(award_forms::Child(slot, "Finish"), true);
  SetInteractable(award_forms::Child(slot, "Button"), false);
  SetShown(award_forms::Child(slot, "Point"), false);
  Messages().SendMessage_InitMyInfo();
  Messages().SendMessage_HideMissionPoint();
  bool anyLeft = false;
  for (const auto& entry : save.Mission()) anyLeft = anyLeft || entry.second != -1;
  if (anyLeft) {
    SetShown(award_forms::Child(m_MissionCenterMission_bButton->transform(), "HasNewTip"), HasFinishMission());
  } else {
    SetShown(m_DetailImageLocalizedImage, false);
    m_DetailRefleshButton->SetInteractable(false);
    SetShown(award_forms::Child(m_MissionCenterMission_bButton->transform(), "HasNewTip"), false);
  }
  // The award is copied into plain values, so the popup's callback does not depend on the config
  // pointer.
  const std::int32_t num = cfg->awardNum;
  const MoneyType kind = cfg->awardType;
  award_forms::OpenAwardTip([num, kind] { Messages().SendMessage_AchievementAward(num, kind, false); });
  save.SaveData();
  // Redraws from the changed save and moves the selection to the next open mission, or to the
  // all-done view if none is left.
  ResetUI();
}

void MissionCenter::MissionTab() {
  SetShown(m_MissionCenterAchievementsMissionCenterGroupDynamicContentMissionCenterAchievements, false);
  SetShown(m_MissionCenterMissionRectTransform, true);
  ButtonChange(m_MissionCenterMission_bButton);
}

void MissionCenter::AchievementsTab() {
  auto* list = m_MissionCenterAchievementsMissionCenterGroupDynamicContentMissionCenterAchievements;
  SetShown(list, true);
  SetShown(m_MissionCenterMissionRectTransform, false);
  list->ResetUI();
  ButtonChange(m_MissionCenterAcChievements_bButton);
}

// Clearing currMissionID keeps a config load that ends later from calling Choose for the mission
// that was selected.
void MissionCenter::Close() {
  Messages().SendMessage_HideMissionPoint();
  currMissionID = -1;
  CloseWindow();
}

// ---------------------------------------------------------------------------------------------
// The achievements tab

using AchievementsList = MissionCenterGroupDynamicContentMissionCenterAchievements;

void AchievementsList::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ViewportContentRectTransform, "Achievements/Viewport/Content");
  QO_BIND(b, m_ContentItemRectTransform, "Achievements/Viewport/Content/Item");
  QO_BIND(b, m_OneClickGetButtonButton, "Cups/OneClickGetButton");
  QO_BIND(b, m_CopperCupTextText, "Cups/Cup1/CopperCupText");
  QO_BIND(b, m_SilverCupTextText, "Cups/Cup2/SilverCupText");
  QO_BIND(b, m_GoldCupTextText, "Cups/Cup3/GoldCupText");
  QO_BIND(b, m_AchievementsAchievementsImage, "Achievements");
}

// The base class is set up first, then gets the content area and the item that its layout works
// with.
void AchievementsList::InitUI(::UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  RegisterButton(m_OneClickGetButtonButton, [this] { OneClickGet(); });
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentItemRectTransform);
}

// Asks for one row per achievement in the save and returns the scroll view to the top.
void AchievementsList::ResetUI() {
  SetOnClickGetButton(!Save().NotGetAwardAcms().empty());
  InitLayout(static_cast<int>(Save().Achievements().size()));
  if (auto* scroll = m_AchievementsAchievementsImage->gameObject()->GetComponent<engine::ScrollRect>())
    scroll->SetVerticalNormalizedPosition(1);
}

void AchievementsList::SetOnClickGetButton(bool canGet) {
  m_OneClickGetButtonButton->SetInteractable(canGet);
  if (auto* label = ChildComponent<engine::Text>(m_OneClickGetButtonButton->transform(), "Text"))
    label->SetColor(canGet ? Manager_UIHelper::Instance().achiCanColor : engine::Color{0.5f, 0.5f, 0.5f, 1});
}

// Fills the cached rows in the order waiting, unfinished, claimed, and then hands over to the base
// layout. With achievements 1 to 4, 3 waiting and 1 claimed, the rows read 3, 2, 4, 1.
engine::Routine AchievementsList::ShowLayout() {
  PlayerDataHelper& save = Save();
  // An id both claimed and waiting counts as claimed.
  for (std::int32_t id : save.HasGetAwardAcms()) Remove(save.NotGetAwardAcms(), id);
  std::vector<std::int32_t> order = save.NotGetAwardAcms();
  for (const auto& entry : save.Achievements())
    if (!Contains(save.NotGetAwardAcms(), entry.first) && !Contains(save.HasGetAwardAcms(), entry.first))
      order.push_back(entry.first);
  for (std::int32_t id : save.HasGetAwardAcms()) order.push_back(id);
  std::size_t i = 0;
  for (std::int32_t id : order) {
    if (i >= itemCache.size()) break;
    // An id from the waiting or claimed list that has no achievement entry is skipped without
    // using up a row.
    if (!save.Achievements().contains(id)) continue;
    ShowAchievement(itemCache[i], id, save.Achievements()[id]);
    itemCache[i]->gameObject()->SetActive(true);
    ++i;
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

void AchievementsList::ShowAchievement(engine::Transform* item, std::int32_t id, std::int32_t value) {
  if (const AchievementConfig* cfg = Configs().GetAchievement(id)) {
    Fill(item, *cfg, value);
  } else {
    // Listed, not claimable until its config is known.
    SetItemState(item, Contains(Save().HasGetAwardAcms(), id), false);
    if (auto* name = ChildComponent<engine::Text>(item, "Name")) name->SetText("????????");
    // Row and list are held as references that can turn empty, because either may be destroyed
    // before the load ends. A missing config is logged even then.
    Configs().LoadAchievement(id, [ref = engine::Ref<engine::GameObject>(item->gameObject()),
                                   list = engine::Ref<AchievementsList>(this), id] {
      const AchievementConfig* cfg = Configs().GetAchievement(id);
      if (!cfg) {
        engine::LogError("Achievements: no config for achievement ", id);
        return;
      }
      if (!ref || !list) return;
      auto& table = Save().Achievements();
      // The value is read again, as it may have changed during the load. The contains check comes
      // first so that indexing does not add an entry.
      if (table.contains(id)) list->Fill(ref->transform(), *cfg, table[id]);
      list->SetMyCupsText();
    });
  }
  SetMyCupsText();
}

void AchievementsList::Fill(engine::Transform* item, const AchievementConfig& cfg, std::int32_t value) {
  const std::int32_t need = cfg.needNum;
  if (auto* desc = ChildComponent<engine::Text>(item, "Desc")) desc->SetText(award_forms::Loc(cfg.desc));
  // A goal of 0 or less gives a full bar and avoids dividing by zero. Otherwise 3 of 4 fills 0.75,
  // and 9 of 4 is clamped to 1.
  if (auto* bar = ChildComponent<engine::Image>(item, "Progress/Fill"))
    bar->SetFillAmount(need > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(need), 0.0f, 1.0f) : 1.0f);
  // Limits the shown value to the range from 0 to the goal: with a goal of 5, -2 reads "0 / 5" and
  // 7 reads "5 / 5".
  if (auto* text = ChildComponent<engine::Text>(item, "Progress/Text"))
    text->SetText(Text::Format("{0} / {1}", std::min(std::max(value, 0), need), need));
  // The real name stays hidden until the goal is reached.
  if (auto* name = ChildComponent<engine::Text>(item, "Name"))
    name->SetText(value >= need ? award_forms::Loc(cfg.realName) : std::string("????????"));
  if (auto* icon = ChildComponent<engine::Image>(item, "Icon")) {
    switch (cfg.level) {
      case AchievementLevel::CopperCup: ManagerProps::SetAchievement(1, icon); break;
      case AchievementLevel::SilverCup: ManagerProps::SetAchievement(2, icon); break;
      case AchievementLevel::GoldCup: ManagerProps::SetAchievement(3, icon); break;
      default: break;
    }
  }
  PlayerDataHelper& save = Save();
  if (Contains(save.HasGetAwardAcms(), cfg.uniqueId)) {
    Remove(save.NotGetAwardAcms(), cfg.uniqueId);
    SetItemState(item, true, false);
  } else {
    SetItemState(item, false, std::max(value, 0) >= need);
  }
  const std::int32_t id = cfg.uniqueId;
  // The handler keeps the id and not the config; GetOne looks the config up again and Claim
  // repeats the checks at the time of the click.
  RegisterButton(ChildComponent<engine::Button>(item, "GetBtn"),
                 [this, ref = engine::Ref<engine::GameObject>(item->gameObject()), id] {
                   if (ref) GetOne(ref->transform(), id);
                 });
}

// Exactly one of HasGet, CanGet and CantGet is shown, and hasGet wins over canGet. The button
// reacts just in the CanGet state.
void AchievementsList::SetItemState(engine::Transform* item, bool hasGet, bool canGet) {
  SetShown(award_forms::Child(item, "Finish"), hasGet);
  SetShown(award_forms::Child(item, "GetBtn/HasGet"), hasGet);
  SetShown(award_forms::Child(item, "GetBtn/CanGet"), !hasGet && canGet);
  SetShown(award_forms::Child(item, "GetBtn/CantGet"), !hasGet && !canGet);
  SetInteractable(award_forms::Child(item, "GetBtn"), !hasGet && canGet);
  ManagerProps::SetAchievementFinish(hasGet, canGet, item->gameObject()->GetComponent<engine::Image>());
}

void AchievementsList::SetMyCupsText() {
  CupMap& cups = Save().AchiCup();
  m_CopperCupTextText->SetText(std::to_string(cups[AchievementLevel::CopperCup]));
  m_SilverCupTextText->SetText(std::to_string(cups[AchievementLevel::SilverCup]));
  m_GoldCupTextText->SetText(std::to_string(cups[AchievementLevel::GoldCup]));
}

// Both the single and the one-click path pay through here. It moves the id from waiting to
// claimed, so a second call returns false and pays nothing. The award goes to CatFood and one cup
// of the achievement's level is added, all in memory: callers must save and send the messages.
bool AchievementsList::Claim(const AchievementConfig& cfg) {
  PlayerDataHelper& save = Save();
  const std::int32_t id = cfg.uniqueId;
  if (Contains(save.HasGetAwardAcms(), id) || !save.Achievements().contains(id)) return false;
  if (std::max(save.Achievements()[id], 0) < cfg.needNum) return false;
  save.CatFood(save.CatFood() + cfg.awardNum);
  save.AchiCup()[cfg.level] += 1;
  save.HasGetAwardAcms().push_back(id);
  Remove(save.NotGetAwardAcms(), id);
  return true;
}

void AchievementsList::GetOne(engine::Transform* item, std::int32_t id) {
  const AchievementConfig* cfg = Configs().GetAchievement(id);
  // If Claim refuses, the row, the messages and the save are left untouched.
  if (!cfg || !Claim(*cfg)) return;
  PlayerDataHelper& save = Save();
  SetMyCupsText();
  SetItemState(item, true, false);
  SetOnClickGetButton(!save.NotGetAwardAcms().empty());
  Messages().SendMessage_InitMyInfo();
  const std::int32_t num = cfg->awardNum;
  award_forms::OpenAwardTip([num] { Messages().SendMessage_AchievementAward(num, MoneyType::Mao, false); });
  // The count is taken after Claim has removed this id, so it tells how many awards are still
  // waiting.
  Messages().SendMessage_AchievementHasAward(static_cast<std::int32_t>(save.NotGetAwardAcms().size()));
  save.SaveData();
}

// Tries every achievement in the save, not just the waiting list, and leaves the decision to
// Claim. Awards with a loaded config are added up for one popup: 10 and 25 show as 35.
void AchievementsList::OneClickGet() {
  PlayerDataHelper& save = Save();
  std::int32_t total = 0;
  std::vector<std::int32_t> ids;
  // The loop walks a copy of the ids, so it does not depend on the table staying unchanged while
  // claims and loads run.
  for (const auto& entry : save.Achievements()) ids.push_back(entry.first);
  for (std::int32_t id : ids) {
    if (Contains(save.HasGetAwardAcms(), id)) continue;
    if (const AchievementConfig* cfg = Configs().GetAchievement(id)) {
      if (Claim(*cfg)) total += cfg->awardNum;
      continue;
    }
    // The claim goes ahead even if the list has been destroyed by then; the reference is needed
    // just for the cup text.
    Configs().LoadAchievement(id, [list = engine::Ref<AchievementsList>(this), id] {
      const AchievementConfig* cfg = Configs().GetAchievement(id);
      if (!cfg || !Claim(*cfg)) return;
      // Paid apart from the popup's sum: the record and the info bar follow at once.
      Save().SaveData();
      Messages().SendMessage_InitMyInfo();
      Messages().SendMessage_AchievementHasAward(static_cast<std::int32_t>(Save().NotGetAwardAcms().size()));
      if (list) list->SetMyCupsText();
    });
  }
  if (total == 0) return;
  award_forms::OpenAwardTip([total] { Messages().SendMessage_AchievementAward(total, MoneyType::Mao, false); });
  Messages().SendMessage_AchievementHasAward(static_cast<std::int32_t>(save.NotGetAwardAcms().size()));
  Messages().SendMessage_InitMyInfo();
  // Lays the rows out again, since the claimed achievements now belong at the end and the button
  // may have nothing left to collect.
  ResetUI();
  SetMyCupsText();
  save.SaveData();
}
