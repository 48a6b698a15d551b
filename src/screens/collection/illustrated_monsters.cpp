// The codex's monsters: the area buttons, the area page of slots with its one-click claim and
// the monster page.
#include <algorithm>

#include "battle/flow/wave_services.h"
#include "battle/skills/manager_props.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_flight.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/gfx/layout.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/collection/award_forms_common.h"
#include "screens/collection/illustrated.h"

namespace {
using award_forms::Save;
using award_forms::SetShown;
using codex::Height;
using codex::SetHeight;
using RuntimeUtilities::Text;

// Names of the slot containers on the area page; entry i belongs to area i + 1. The tab's buttons
// need a list of their own because the sixth is spelled differently there.
constexpr const char* kAreaNames[7] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh"};
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1};

const Flightillustrated* Index() { return Manager_Config_Flight::Instance().flightillustrated; }

// Totals come from the index and not from the length of the monster lists, because progress counts
// award levels. Gives 0 for an unknown area or without an index, so a caller that divides must
// test for it.
std::int32_t AreaTotal(int area) {
  const Flightillustrated* index = Index();
  if (!index) return 0;
  switch (area) {
    case 1: return index->area_1;
    case 2: return index->area_2;
    case 3: return index->area_3;
    case 4: return index->area_4;
    case 5: return index->area_5;
    case 6: return index->area_6;
    case 7: return index->area_7;
    default: return 0;
  }
}

// Reads a missing entry as 0. Where "no entry" has to differ from 0, the code calls codex::Entry
// instead.
std::int32_t Of(const IntIntMap& table, std::int32_t id) {
  const std::int32_t* v = codex::Entry(table, id);
  return v ? *v : 0;
}

// The monster's level; a codex monster without an entry counts as locked.
std::int32_t Level(const FlightConfig& f) { return Of(Save().MonsterIllAwardTimes(), f.uniqueId); }


// Adds the cat food before announcing it, so listeners read the new balance. It does not store the
// save; the caller does that once its own changes are complete.
void Pay(std::int32_t amount) {
  PlayerDataHelper& save = Save();
  save.CatFood(save.CatFood() + amount);
  ManagerUIMessages::Instance().SendMessage_InitMyInfo();
  award_forms::OpenAwardTip(
      [amount] { ManagerUIMessages::Instance().SendMessage_AchievementAward(amount, MoneyType::Mao, false); });
}

// Raises the area's count of claimed levels, starting from 0 when the area has no entry. The
// counter is kept apart from the monsters' levels, so each claim must update both by the same
// amount, or the progress texts drift from the levels.
void AddAreaTimes(int area, std::int32_t n) {
  if (area < 1 || area > 7) return;
  IntIntMap& areas = Save().MonsterIllAreaTimes();
  areas.set(area, Of(areas, area) + n);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The monsters tab

void illustratedGroupBaseAllillustratSysMonsters::BindFields(UIFieldBinder& b) {
  // The sixth button keeps its authored name.
  static const char* const kButtons[7] = {"First", "Second", "Third", "Fourth", "Fifth", "Sisth", "Seventh"};
  // Index i stands for area i + 1 in all three arrays.
  for (std::size_t i = 0; i < 7; ++i) {
    const std::string area = std::string("Viewport/Content/Area_") + kButtons[i];
    b.Bind("m_AreaArea_" + std::string(kButtons[i]) + "Button", areaButtons[i], area);
    b.Bind("m_Area_" + std::string(kButtons[i]) + "percentText", percentTexts[i], area + "/percent");
    b.Bind("m_Area_" + std::string(kButtons[i]) + "progressText", progressTexts[i], area + "/progress");
  }
  QO_BIND(b, m_ScrollRectTransform, "");
}

void illustratedGroupBaseAllillustratSysMonsters::InitUI(::UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  for (std::size_t i = 0; i < 7; ++i) {
    const AreaType area = static_cast<AreaType>(i + 1);
    // The button only sends a message with the area; the form receives it and opens the area page.
    // The area is captured by value because the handler outlives the loop.
    RegisterButton(areaButtons[i], [area] { ManagerUIMessages::Instance().SendMessage_MonsterIllustratedAreaDetail(area); });
  }
}

// Repaints the seven areas from the save and scrolls back to the top. The seventh button is shown
// only while WaveServices::OpenCaDanPoint() is true.
void illustratedGroupBaseAllillustratSysMonsters::ResetUI() {
  for (int a = 1; a <= 7; ++a) SetAreaGetTimes(a);
  SetShown(areaButtons[6], WaveServices::OpenCaDanPoint());
  if (auto* scroll = m_ScrollRectTransform->gameObject()->GetComponent<engine::ScrollRect>())
    scroll->SetVerticalNormalizedPosition(1);
}

// Paints one area button from the save. An area missing from UnLockPlaces is left untouched, and
// nothing here locks a button again, so an area that has been opened stays open while the form
// lives.
void illustratedGroupBaseAllillustratSysMonsters::SetAreaGetTimes(int area) {
  if (area < 1 || area > 7) return;
  const auto& places = Save().UnLockPlaces();
  if (std::find(places.begin(), places.end(), area) == places.end()) return;
  const std::size_t i = static_cast<std::size_t>(area - 1);
  const std::int32_t claimed = Of(Save().MonsterIllAreaTimes(), area);
  const std::int32_t total = AreaTotal(area);
  // The field names are easy to confuse: percentTexts takes the "claimed / total" count, while
  // progressTexts takes the percentage.
  percentTexts[i]->SetText(Text::Format("{0} / {1}", claimed, total));
  // An area without a total shows 0 rather than dividing by zero. With 12 of 16 levels claimed the
  // ratio is 0.75 and the text gets 75.
  const float ratio = total > 0 ? static_cast<float>(claimed) / static_cast<float>(total) : 0.0f;
  progressTexts[i]->SetText(LocalizationComponent::GS("[AchieveValue]", Utility::Math::GetFloatTwo(ratio) * 100));
  SetShown(award_forms::Child(areaButtons[i]->transform(), "UnLock"), false);
  areaButtons[i]->SetInteractable(true);
}

void illustratedGroupBaseAllillustratSysMonsters::SetAreaCanGet(int area, bool on) {
  if (area < 1 || area > 7) return;
  SetShown(award_forms::Child(areaButtons[static_cast<std::size_t>(area - 1)]->transform(), "canGet"), on);
}

// ---------------------------------------------------------------------------------------------
// The area page

void illustratedGroupBaseBackGroundAreaDetails::BindFields(UIFieldBinder& b) {
  for (std::size_t i = 0; i < 7; ++i)
    b.Bind("m_ContentArea_" + std::string(kAreaNames[i]) + "RectTransform", containers[i],
           "Scroll/Viewport/Content/Area_" + std::string(kAreaNames[i]));
  QO_BIND(b, m_ViewportContentRectTransform, "Scroll/Viewport/Content");
  QO_BIND(b, m_BGUnLockNumText, "BG/UnLockNum");
  QO_BIND(b, m_AreaDetailsOnClickGetButton, "OnClickGet");
  QO_BIND(b, m_BackButton, "");
}

// Null for anything outside 1 to 7, including the 0 that currAreaIdx holds until an area has been
// opened.
const std::vector<const FlightConfig*>* illustratedGroupBaseBackGroundAreaDetails::AreaList(int area) const {
  return area >= 1 && area <= 7 ? &areas[static_cast<std::size_t>(area - 1)] : nullptr;
}

void illustratedGroupBaseBackGroundAreaDetails::InitUI(::UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  RegisterButton(m_BackButton, [this] { SetShown(this, false); });
  // Emptied first so that a repeated InitUI does not list monsters twice.
  for (auto& list : areas) list.clear();
  if (const Flightillustrated* index = Index()) {
    // The order of trash, elites and bosses decides the slots: entry i of an area's list is drawn
    // in child i of its container, and OnReceive_MonsterGetAward relies on the same pairing.
    // Monsters not marked for the codex, or with an area outside 1 to 7, get no slot.
    for (const auto* kind : {&index->allTrashes, &index->allElites, &index->allBoss})
      for (const FlightConfig* f : *kind) {
        const int a = f ? static_cast<int>(f->areaType) : 0;
        if (f && f->isIllustrated && a >= 1 && a <= 7) areas[static_cast<std::size_t>(a - 1)].push_back(f);
      }
  }
  RegisterButton(m_AreaDetailsOnClickGetButton, [this] { OnClickGet(); });
}

void illustratedGroupBaseBackGroundAreaDetails::ResetUI() {
  for (int a = 1; a <= 6; ++a) InitArea(a);
}

// Draws an area's slots from the save and sets the claim button by whether any of them is ready.
// That button is shared by the areas and follows the last one drawn, so the area on screen has to
// be drawn last; ShowAreaDetail does this through SetProgress.
void illustratedGroupBaseBackGroundAreaDetails::InitArea(int area) {
  const std::vector<const FlightConfig*>* list = AreaList(area);
  if (!list) return;
  engine::Transform* container = containers[static_cast<std::size_t>(area - 1)];
  const std::size_t slots = static_cast<std::size_t>(std::max(container->childCount(), 0));
  // Monsters beyond the prepared slots are not drawn, though the ready checks and the one-click
  // claim still include them, as they walk the list and not the slots.
  if (slots < list->size()) engine::LogError(Text::Format("地区: {0} 有新增入图鉴的怪物", area));
  PlayerDataHelper& save = Save();
  bool flag = false;
  for (std::size_t i = 0; i < slots; ++i) {
    engine::Transform* slot = container->GetChild(static_cast<int>(i));
    // Spare slots are hidden, and a slot that is needed is switched on again below.
    if (i >= list->size()) {
      slot->gameObject()->SetActive(false);
      continue;
    }
    slot->gameObject()->SetActive(true);
    const FlightConfig& f = *(*list)[i];
    const std::int32_t t = Level(f);
    auto* picture = award_forms::ChildComponent<engine::Image>(slot, "Image");
    auto* frame = slot->gameObject()->GetComponent<engine::Image>();
    auto* button = award_forms::ChildComponent<engine::Button>(slot, "Button");
    engine::Transform* canGet = award_forms::Child(slot, "CanGet");
    // The handler keeps the config pointer, not the loop's reference or index, since it runs long
    // after the loop has ended.
    const FlightConfig* monster = &f;
    auto open = [monster] { ManagerUIMessages::Instance().SendMessage_MonsterIllustratedDetail(monster); };
    if (t < 1) {
      if (picture) {
        ManagerProps::SetMonsterIllLock(f.et, picture);
        // Rotation and scale go back to neutral because the unlocked branch gives the same picture
        // object values that depend on the monster.
        picture->transform()->SetLocalEulerAngles({0, 0, 0});
        picture->transform()->SetLocalScale({1, 1, 1});
      }
      if (frame) ManagerProps::SetMonsterIll(f.et, frame, false);
      const std::int32_t* met = codex::Entry(save.HasMeetEnemies(), f.uniqueId);
      // Trash needs 10 meetings: with 9 the slot stays shut, with 10 it gets the mark and its
      // button opens the monster page, where the unlock can be claimed.
      const bool ready = met && *met >= codex::UnlockNeed(f.et);
      SetShown(canGet, ready);
      if (button) {
        if (ready)
          RegisterButton(button, open);
        else
          RegisterButton(button, [] {});
      }
      flag = flag || ready;
      continue;
    }
    if (picture) {
      // The monster's own sprite is preferred, and the mission icon stands in when there is none.
      award_forms::SetPicture(f.sp.IsSet() ? f.sp.key : f.missionIcon.key, picture);
      // Bosses and elites are drawn large: their pictures shrink to fit the slot.
      const float k = f.et == EnemyType::Boss ? 0.33f : f.et == EnemyType::Elite ? 0.66f : 1.0f;
      picture->transform()->SetLocalScale({k, k, 1});
      picture->transform()->SetLocalEulerAngles(f.needRevert ? Manager_UIHelper::Instance().revert : engine::Vector3{0, 0, 0});
    }
    if (frame) ManagerProps::SetMonsterIll(f.et, frame, true);
    const std::int32_t* kills = codex::Entry(save.KillRecord(), f.uniqueId);
    // The top level is one for the unlock plus one for each description line, so three lines give
    // a top of 4. Below it, the running kill total is held against the need of the current level;
    // a monster with no kill entry is not ready.
    const bool ready = kills && t < static_cast<std::int32_t>(f.desc.size()) + 1 && *kills >= codex::KillNeed(t, f.et);
    SetShown(canGet, ready);
    flag = flag || ready;
    if (button) RegisterButton(button, open);
  }
  m_AreaDetailsOnClickGetButton->SetInteractable(flag);
}

void illustratedGroupBaseBackGroundAreaDetails::OnReceive_AreaDetail(WinData* data) {
  const AreaType* areap = data ? data->GetAs<AreaType>("Area") : nullptr;
  SetShown(this, true);
  const int area = areap ? static_cast<int>(*areap) : 0;
  if (area < 1 || area > 7) return;
  // Must be set before ShowAreaDetail, which draws the progress and the slots of currAreaIdx.
  currAreaIdx = area;
  ShowAreaDetail(containers[static_cast<std::size_t>(area - 1)]);
}

// The area containers share one scroll content, so the content takes the height of the container
// on show; otherwise the scroll range would fit another area. The last container is hidden first,
// so reopening the same area leaves it visible.
void illustratedGroupBaseBackGroundAreaDetails::ShowAreaDetail(engine::Transform* container) {
  if (lastShow) SetShown(lastShow, false);
  SetHeight(m_ViewportContentRectTransform, Height(container));
  SetShown(container, true);
  lastShow = container;
  SetProgress();
}

// The form also calls this on each refresh, possibly before an area was opened. currAreaIdx is
// then 0, InitArea returns at once and the text reads "0 / 0".
void illustratedGroupBaseBackGroundAreaDetails::SetProgress() {
  InitArea(currAreaIdx);
  m_BGUnLockNumText->SetText(
      Text::Format("{0} / {1}", currAreaIdx >= 1 && currAreaIdx <= 7 ? Of(Save().MonsterIllAreaTimes(), currAreaIdx) : 0,
                   AreaTotal(currAreaIdx)));
}

// Answers from the save alone and stops at the first ready monster, so it works for areas that are
// not drawn. A monster without a meeting entry is passed over, and one at its top level has
// nothing left to claim.
bool illustratedGroupBaseBackGroundAreaDetails::CheckAreaHasCanGet(int area) {
  const std::vector<const FlightConfig*>* list = AreaList(area);
  if (!list) return false;
  PlayerDataHelper& save = Save();
  for (const FlightConfig* f : *list) {
    const std::int32_t* met = codex::Entry(save.HasMeetEnemies(), f->uniqueId);
    if (!met) continue;
    const std::int32_t t = Level(*f);
    if (t >= static_cast<std::int32_t>(f->desc.size()) + 1) continue;
    if (t == 0 && *met >= codex::UnlockNeed(f->et)) return true;
    const std::int32_t* kills = codex::Entry(save.KillRecord(), f->uniqueId);
    if (t > 0 && kills && *kills >= codex::KillNeed(t, f->et)) return true;
  }
  return false;
}

// Clears the mark of one slot without redrawing the area. The monster is found by pointer, so the
// message must carry the same config object that the index holds.
void illustratedGroupBaseBackGroundAreaDetails::OnReceive_MonsterGetAward(WinData* data) {
  const FlightConfig* const* fp = data ? data->GetAs<const FlightConfig*>("ID") : nullptr;
  if (!fp || !*fp) return;
  for (std::size_t a = 0; a < 7; ++a) {
    auto it = std::find(areas[a].begin(), areas[a].end(), *fp);
    if (it == areas[a].end()) continue;
    const std::size_t i = static_cast<std::size_t>(it - areas[a].begin());
    // The list can be longer than the row of prepared slots, so the position is tested before the
    // child is fetched.
    if (static_cast<int>(i) < containers[a]->childCount())
      SetShown(award_forms::Child(containers[a]->GetChild(static_cast<int>(i)), "CanGet"), false);
    return;
  }
}

// Works out the claim without touching the save: allAwards receives the levels to add per monster
// and the result is the pay at 5 per level. A monster whose unlock and first kill level are both
// ready gets an entry of 2 and adds 10. The map is cleared first, so it describes the latest call
// only.
std::int32_t illustratedGroupBaseBackGroundAreaDetails::CheckMonstersHasCanGet(const std::vector<const FlightConfig*>& list) {
  allAwards.clear();
  std::int32_t total = 0;
  PlayerDataHelper& save = Save();
  Manager_UIHelper& rules = Manager_UIHelper::Instance();
  for (const FlightConfig* f : list) {
    const std::int32_t* met = codex::Entry(save.HasMeetEnemies(), f->uniqueId);
    if (!met) continue;
    const std::int32_t t = Level(*f);
    // The top level follows the description lines: a monster listed with neither two nor three
    // lines stops where its lines end.
    const std::int32_t top =
        std::min(rules.GetMonsterIllTime(f->uniqueId), static_cast<std::int32_t>(f->desc.size()) + 1);
    if (t >= top) continue;
    // A missing kill entry counts as 0 kills here, which still allows the unlock itself to be
    // claimed.
    const std::int32_t add = codex::ReadyLevels(t, *met, Of(save.KillRecord(), f->uniqueId), f->et, top);
    if (add == 0) continue;
    total += 5 * add;
    allAwards[f->uniqueId] = add;
  }
  return total;
}

// Applies what CheckMonstersHasCanGet collected for the area on screen. Levels and area counts are
// written before the refresh message, because the repaint reads them from the save.
void illustratedGroupBaseBackGroundAreaDetails::OnClickGet() {
  const std::vector<const FlightConfig*>* list = AreaList(currAreaIdx);
  const std::int32_t total = list ? CheckMonstersHasCanGet(*list) : 0;
  if (total > 0) {
    IntIntMap& levels = Save().MonsterIllAwardTimes();
    for (const auto& [id, add] : allAwards) {
      // The same number goes to the monster's level and to the area's count, which keeps the
      // progress in step with the levels.
      levels.set(id, Of(levels, id) + add);
      AddAreaTimes(currAreaIdx, add);
    }
    Pay(total);
  }
  // Sent even when nothing was paid, so the page is redrawn from the save either way.
  ManagerUIMessages::Instance().SendMessage_MonsterAreaRefresh(true, currAreaIdx);
  Save().SaveData();
  // This check looks beyond the current area, since the message makes the form clear the tab's tip
  // and the marks of all seven areas.
  if (!Manager_UIHelper::Instance().CheckMonstersHasCanGet()) ManagerUIMessages::Instance().SendMessage_MonsterNoAwardGet();
}

// ---------------------------------------------------------------------------------------------
// The monster page

void illustratedGroupBaseBackGroundMonsterDetails::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_BaseInfopicImage, "BaseInfo/pic");
  QO_BIND(b, m_TitleTextText, "Title/Text");
  QO_BIND(b, m_ContentDescText, "Content/Desc");
  QO_BIND(b, m_ContentDesc2Text, "Content/Desc2");
  QO_BIND(b, m_ContentDesc3Text, "Content/Desc3");
  QO_BIND(b, m_ExperienceKillTimesText, "Experience/KillTimes");
  QO_BIND(b, m_ExperienceBeKilledTimesText, "Experience/BeKilledTimes");
  QO_BIND(b, m_AwardDescText, "Award/Desc");
  QO_BIND(b, m_AwardDesc2Text, "Award/Desc2");
  QO_BIND(b, m_AwardGetBtnButton, "Award/GetBtn");
  QO_BIND(b, m_DeschasImage, "Award/has");
  QO_BIND(b, m_DesccantImage, "Award/cant");
  QO_BIND(b, m_DesccanImage, "Award/can");
  QO_BIND(b, m_MonsterDetailsLastMonsterButton, "LastMonster");
  QO_BIND(b, m_MonsterDetailsNextMonsterButton, "NextMonster");
  QO_BIND(b, m_MonsterDetailsCloseButton, "Close");
}

void illustratedGroupBaseBackGroundMonsterDetails::InitUI(::UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  RegisterButton(m_MonsterDetailsCloseButton, [this] { SetShown(this, false); });
  RegisterButton(m_MonsterDetailsLastMonsterButton, [this] { Step(-1); });
  RegisterButton(m_MonsterDetailsNextMonsterButton, [this] { Step(1); });
  RegisterButton(m_AwardGetBtnButton, [this] { Claim(); });
}

// Rebuilds the lists that the previous and next buttons walk. currArea and index are not adjusted
// to the new lists; OnReceive_IllDetails sets them when the page is next opened for a monster.
void illustratedGroupBaseBackGroundMonsterDetails::ResetIll() {
  for (auto& list : areaLists) list.clear();
  const Flightillustrated* index = Index();
  if (!index) return;
  CheckArea(index->allBoss);
  CheckArea(index->allElites);
  CheckArea(index->allTrashes);
}

// Appends to the area lists, so the order of the calls in ResetIll puts bosses first, then elites,
// then trash.
void illustratedGroupBaseBackGroundMonsterDetails::CheckArea(const std::vector<const FlightConfig*>& list) {
  PlayerDataHelper& save = Save();
  for (const FlightConfig* f : list) {
    if (!f) continue;
    // Only a log line: a monster missing from the level table is still handled as level 0.
    if (!save.MonsterIllAwardTimes().contains(f->uniqueId)) engine::LogError("未知怪物：", f->uniqueId);
    const std::int32_t* met = codex::Entry(save.HasMeetEnemies(), f->uniqueId);
    // A monster can be browsed once it is unlocked or its unlock is ready to claim; others stay
    // out of the lists, so stepping cannot reach them.
    const bool visible = Level(*f) >= 1 || (met && *met >= codex::UnlockNeed(f->et));
    const int a = static_cast<int>(f->areaType);
    if (visible && a >= 1 && a <= 7) areaLists[static_cast<std::size_t>(a - 1)].push_back(f);
  }
}

void illustratedGroupBaseBackGroundMonsterDetails::SetPicture(const FlightConfig& monster) {
  // The tile icon is a framed square: tinted black for a monster not yet unlocked it would be a
  // black square, so such a monster shows as the silhouette of its own sprite.
  const bool locked = Level(monster) < 1 && monster.sp.IsSet();
  // The icon is used when there is one, except for a locked monster that has its own sprite.
  const bool alt = monster.missionIcon.IsSet() && !locked;
  award_forms::SetPicture(alt ? monster.missionIcon.key : monster.sp.key, m_BaseInfopicImage);
  // The turn belongs to the monster's own sprite. The icon is drawn upright, and writing zero also
  // clears the turn left by the monster shown before.
  m_BaseInfopicImage->transform()->SetLocalEulerAngles(!alt && monster.needRevert ? Manager_UIHelper::Instance().revert
                                                                                   : engine::Vector3{0, 0, 0});
}

// Null when no area is chosen or the index lies outside the list, which can happen after ResetIll
// has rebuilt the lists. Step and Claim depend on this test.
const FlightConfig* illustratedGroupBaseBackGroundMonsterDetails::Shown() const {
  if (currArea < 0 || currArea >= 7) return nullptr;
  const auto& list = areaLists[static_cast<std::size_t>(currArea)];
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

// Opens the page for the monster in the message and finds its place in the area list, so that Step
// and Claim then work on the same monster.
void illustratedGroupBaseBackGroundMonsterDetails::OnReceive_IllDetails(WinData* data) {
  const FlightConfig* const* fp = data ? data->GetAs<const FlightConfig*>("Config") : nullptr;
  const FlightConfig* monster = fp ? *fp : nullptr;
  if (!monster) return;
  SetShown(this, true);
  ResetUI();
  const int a = static_cast<int>(monster->areaType);
  if (a >= 1 && a <= 7) {
    currArea = a - 1;
    auto& list = areaLists[static_cast<std::size_t>(currArea)];
    auto it = std::find(list.begin(), list.end(), monster);
    if (it == list.end()) {
      // Ready to unlock since the lists were built.
      list.push_back(monster);
      // push_back may move the list's storage, which makes the old iterator unusable, so it is
      // taken again from the end.
      it = list.end() - 1;
    }
    index = static_cast<int>(it - list.begin());
  }
  SetPicture(*monster);
  SetAwardText(monster);
}

void illustratedGroupBaseBackGroundMonsterDetails::SetChoosedMonster(const FlightConfig* monster) {
  if (!monster) return;
  SetShown(this, true);
  SetPicture(*monster);
  SetAwardText(monster);
}

// Moves within the current area and wraps at both ends: with three monsters, going back from 0
// gives 2 and going on from 2 gives 0. Only the sign of delta matters.
void illustratedGroupBaseBackGroundMonsterDetails::Step(int delta) {
  if (currArea < 0 || currArea >= 7) return;
  const int n = static_cast<int>(areaLists[static_cast<std::size_t>(currArea)].size());
  if (n == 0) return;
  if (delta < 0)
    index = index <= 0 ? n - 1 : index - 1;
  else
    index = index >= n - 1 ? 0 : index + 1;
  SetChoosedMonster(Shown());
}

// Paints the page for the monster's current level: name, description lines, kill counts and the
// next award with its button. It changes nothing in the save, so Claim can call it again after a
// payment or a refusal.
void illustratedGroupBaseBackGroundMonsterDetails::SetAwardText(const FlightConfig* monster) {
  if (!monster) return;
  PlayerDataHelper& save = Save();
  const std::int32_t t = Level(*monster);
  const Manager_UIHelper& colours = Manager_UIHelper::Instance();
  // Black over the sprite leaves a silhouette until the monster is unlocked; white shows the
  // picture in its own colours.
  m_BaseInfopicImage->SetColor(t < 1 ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1});
  m_TitleTextText->SetText(award_forms::Loc(monster->realName));
  const auto& desc = monster->desc;
  auto line = [&](std::size_t i, const char* hidden) {
    // Line i opens at level i + 2: the unlock to level 1 shows no text yet, level 2 opens the
    // first line, level 3 the second and level 4 the third. Until then a hint takes its place, as
    // it does when the config has no such line.
    return t >= static_cast<std::int32_t>(i) + 2 && i < desc.size() ? award_forms::Loc(desc[i]) : LocalizationComponent::GS(hidden);
  };
  m_ContentDescText->SetText(line(0, "[Acheive1]"));
  m_ContentDesc2Text->SetText(line(1, "[Acheive2]"));
  // With fewer than three lines the third text is switched off, so it takes no room in the layout
  // applied at the end.
  if (desc.size() < 3) {
    m_ContentDesc3Text->SetText("");
    SetShown(m_ContentDesc3Text, false);
  } else {
    SetShown(m_ContentDesc3Text, true);
    m_ContentDesc3Text->SetText(line(2, "[Acheive3]"));
  }
  const std::int32_t kills = Of(save.KillRecord(), monster->uniqueId);
  m_ExperienceKillTimesText->SetText(LocalizationComponent::GS("[DestroyTimes]", kills));
  m_ExperienceBeKilledTimesText->SetText(LocalizationComponent::GS("[DefeatTimes]", Of(save.BeKilledRecord(), monster->uniqueId)));
  const EnemyType et = monster->et;
  const bool hasKills = save.KillRecord().contains(monster->uniqueId);
  const bool threeLines = desc.size() > 2;
  // None keeps the button and marks as they were; it remains for a level outside 0 to 4.
  enum class State { Ready, NotYet, Done, None } state = State::None;
  switch (t) {
    // The award at level 0 is the unlock, measured in meetings and not in kills.
    case 0: {
      const std::int32_t need = codex::UnlockNeed(et);
      m_AwardDescText->SetText(LocalizationComponent::GS("[Meets]", need));
      m_AwardDesc2Text->SetText(LocalizationComponent::GS("[UnLock1]"));
      state = Of(save.HasMeetEnemies(), monster->uniqueId) >= need ? State::Ready : State::NotYet;
      break;
    }
    case 1:
    case 2: {
      const std::int32_t need = codex::KillNeed(t, et);
      m_AwardDescText->SetText(LocalizationComponent::GS("[Destroies]", need));
      m_AwardDesc2Text->SetText(LocalizationComponent::GS(t == 1 ? "[UnLock2]" : "[UnLock3]"));
      state = hasKills && kills >= need ? State::Ready : State::NotYet;
      break;
    }
    // Level 3 means different things: with three description lines one more kill level follows,
    // while with fewer the monster is finished and the text repeats the last need it met. With a
    // kill divisor of 10, that is 15 kills still to reach in the first case and the 10 already
    // reached in the second.
    case 3:
      if (threeLines) {
        const std::int32_t need = codex::KillNeed(3, et);
        m_AwardDescText->SetText(LocalizationComponent::GS("[Destroies]", need));
        m_AwardDesc2Text->SetText(LocalizationComponent::GS("[UnLock4]"));
        state = kills >= need ? State::Ready : State::NotYet;
      } else {
        m_AwardDescText->SetText(LocalizationComponent::GS("[Destroies]", codex::KillNeed(2, et)));
        m_AwardDesc2Text->SetText(LocalizationComponent::GS("[AchieveGetAll]"));
        state = State::Done;
      }
      break;
    // The last level of a monster with three lines; the text keeps the need that level 3 had.
    case 4:
      m_AwardDescText->SetText(LocalizationComponent::GS("[Destroies]", codex::KillNeed(3, et)));
      m_AwardDesc2Text->SetText(LocalizationComponent::GS("[AchieveGetAll]"));
      state = State::Done;
      break;
    default: break;
  }
  switch (state) {
    case State::Ready:
      m_AwardGetBtnButton->SetInteractable(true);
      SetAwardIcon(false, true);
      break;
    case State::NotYet:
      m_AwardGetBtnButton->SetInteractable(false);
      SetAwardIcon(false, false);
      break;
    case State::Done:
      m_AwardGetBtnButton->SetInteractable(false);
      // Both flags are true: the claimed mark wins in ShowAwardMarks, and the text keeps its
      // darker green because has is set.
      SetAwardIcon(true, true);
      break;
    case State::None: break;
  }
  // Reads the button state that the switch above has just set, so it has to come after it.
  if (auto* label = award_forms::ChildComponent<engine::Text>(m_AwardGetBtnButton->transform(), "Text"))
    label->SetColor(m_AwardGetBtnButton->interactable() && t <= 3 ? colours.canColor : kGray);
  // The texts differ in length and the third may be hidden, so the block around them is laid out
  // again once they are all set.
  if (engine::Transform* block = m_ContentDescText->transform()->parent()) engine::ApplyLayoutGroups(block->gameObject());
}

// The brighter green is kept for an award that can be claimed now; a finished or unreached one
// gets the darker one.
void illustratedGroupBaseBackGroundMonsterDetails::SetAwardIcon(bool has, bool can) {
  const Manager_UIHelper& colours = Manager_UIHelper::Instance();
  codex::ShowAwardMarks(m_DeschasImage, m_DesccantImage, m_DesccanImage, has, can);
  m_AwardDescText->SetColor(!has && can ? colours.highGreen : colours.deepGreen);
}

// Pays one level per press, unlike the one-click claim of the area page. If the unlock and the
// first kill level are both ready, the first press takes the unlock and the repaint offers the
// next one.
void illustratedGroupBaseBackGroundMonsterDetails::Claim() {
  const FlightConfig* monster = Shown();
  if (!monster) return;
  PlayerDataHelper& save = Save();
  const std::int32_t t = Level(*monster);
  // The shown level is tested again: a level is paid once, and only when it is ready.
  const std::int32_t top = static_cast<std::int32_t>(monster->desc.size()) + 1;
  // The result may be above 1, but it serves here just as a yes or no. The limit of 4 matches the
  // highest level that SetAwardText can display.
  const std::int32_t ready = codex::ReadyLevels(t, Of(save.HasMeetEnemies(), monster->uniqueId),
                                                Of(save.KillRecord(), monster->uniqueId), monster->et, std::min(top, 4));
  if (ready < 1) {
    // Nothing is paid or stored; the page is only painted again, so the button matches the save.
    SetAwardText(monster);
    return;
  }
  // Level, area count and balance are all written before the messages below, whose receivers may
  // read the save.
  save.MonsterIllAwardTimes().set(monster->uniqueId, t + 1);
  AddAreaTimes(static_cast<int>(monster->areaType), 1);
  save.CatFood(save.CatFood() + 5);
  ManagerUIMessages& messages = ManagerUIMessages::Instance();
  messages.SendMessage_InitMyInfo();
  messages.SendMessage_MonsterAreaRefresh(false, 0);
  award_forms::OpenAwardTip([] { ManagerUIMessages::Instance().SendMessage_AchievementAward(5, MoneyType::Mao, false); });
  // Switched off first; SetAwardText then turns the button on again if the next level is already
  // ready.
  m_AwardGetBtnButton->SetInteractable(false);
  SetAwardText(monster);
  save.SaveData();
  messages.SendMessage_MonsterAwardt(monster->areaType);
  // Sent when no monster award is left to claim, so that the form clears the tab's tip and the
  // area marks.
  if (!Manager_UIHelper::Instance().CheckMonstersHasCanGet()) messages.SendMessage_MonsterNoAwardGet();
}
