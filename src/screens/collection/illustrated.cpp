/*
 * Runs the collection form: it switches between a weapons tab and a monsters tab, routes UI
 * messages to the detail pages and pays the one-click weapon claim. InitUI wires the child groups,
 * messages and buttons, and ResetUI then paints the form from the save. Both tabs share one
 * counter text and remember the last panel and tab button, so a switch hides the old one before
 * showing the new. The codex helpers hold the level rules that the weapon claim and the monster
 * pages use. The claim writes new levels to the save before it sends messages, repaints and
 * stores.
 */
#include "screens/collection/illustrated.h"

#include "data/config/flight_config.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/weapon_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/gfx/layout.h"
#include "engine/gfx/rect_transform.h"
#include "framework/core/runtime_utilities.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/collection/award_forms_common.h"

namespace {
using award_forms::Save;
using award_forms::SetShown;
using RuntimeUtilities::Text;

const Weaponillustrated* WeaponIndex() { return Manager_Config_Weapon::Instance().illustrated; }
}  // namespace

namespace codex {

// Null tells "no entry" apart from an entry of 0, which callers use to skip weapons never gathered
// and monsters never met. The pointer leads into the table's own storage, so read it before the
// table is changed.
const std::int32_t* Entry(const IntIntMap& table, std::int32_t id) {
  auto it = table.find(id);
  return it == table.end() ? nullptr : &it->second;
}

float Height(engine::Transform* t) {
  auto* rt = t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  return rt ? rt->sizeDelta().y : 0;
}

void SetHeight(engine::Transform* t, float h) {
  if (auto* rt = t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr) rt->SetSizeDelta({rt->sizeDelta().x, h});
}

// Exactly one mark is shown for any pair of flags. allClaimed wins over ready, so a finished page
// may pass true for both.
void ShowAwardMarks(engine::Image* has, engine::Image* cant, engine::Image* can, bool allClaimed, bool ready) {
  SetShown(has, allClaimed);
  SetShown(cant, !allClaimed && !ready);
  SetShown(can, !allClaimed && ready);
}

std::int32_t WeaponLevelNeed(std::int32_t level) { return Manager_UIHelper::WeaponTierNeed(level); }

std::int32_t WeaponPagePay(std::int32_t level) {
  switch (level) {
    case 1:
    case 2: return 5;
    case 3: return 10;
    case 4: return 15;
    case 5: return 20;
    default: return 0;
  }
}

std::int32_t UnlockNeed(EnemyType type) { return type == EnemyType::Trash ? 10 : 1; }

std::int32_t KillNeed(std::int32_t t, EnemyType type) {
  // Level 0 is left by meeting the monster, not by killing it, so there is no kill count to
  // compute.
  if (t < 1) return 0;
  auto it = GameConstData::EnemyNeedKill.find(type);
  // Also keeps a zero or negative divisor out of the division below.
  if (it == GameConstData::EnemyNeedKill.end() || it->second <= 0) return 0;
  // The product is taken in 64 bits and the division rounds down: with a divisor of 20, t = 3
  // gives 150 / 20 = 7 kills.
  return static_cast<std::int32_t>((50LL * t) / it->second);
}

// Works on its own copy of the level and changes nothing in the save; the caller applies the
// result. Example for trash with a kill divisor of 10, t = 0, met = 12, kills = 7, top = 4: the
// unlock counts one, 7 kills cover the 5 needed at level 1 but not the 10 needed at level 2, so
// the result is 2.
std::int32_t ReadyLevels(std::int32_t t, std::int32_t met, std::int32_t kills, EnemyType type, std::int32_t top) {
  std::int32_t add = 0;
  if (t >= top) return 0;
  // A locked monster is unlocked by its meetings; kill levels count only from level 1.
  if (t < 1) {
    if (t < 0 || met < UnlockNeed(type)) return 0;
    add = 1;
    t = 1;
  }
  // Kills are a running total and are not used up by a level, so the same count is compared with
  // each higher need in turn.
  while (t < top && kills >= KillNeed(t, type)) {
    ++add;
    ++t;
  }
  engine::LogDebug("领取等级： ", add);
  return add;
}

}  // namespace codex

// The paths must match the object tree of the form. InitUI and ResetUI use the bound groups
// without testing them for null, so binding has to come first.
void illustrated::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_AllillustratSysEquipmentsButton, "AllillustratSys/Tabs/Equipments");
  QO_BIND(b, m_AllillustratSysEnemiesButton, "AllillustratSys/Tabs/Enemies");
  QO_BIND(b, m_AllillustratSysHasUnLockNumText, "AllillustratSys/HasUnLockNum");
  QO_BIND(b, m_AllillustratSysWeaponsRectTransform, "AllillustratSys/Weapons");
  QO_BIND(b, m_ViewportContentRectTransform, "AllillustratSys/Weapons/Viewport/Content");
  QO_BIND(b, m_WeaponsWeaponGetButton, "AllillustratSys/Weapons/WeaponGet");
  QO_BIND(b, m_BackGroundButtonButton, "BackGround/Button");
  QO_BIND(b, m_ContentallMainsillustratedGroupDynamicContentContentallMains,
          "AllillustratSys/Weapons/Viewport/Content/allMains");
  QO_BIND(b, m_ContentallSecondsillustratedGroupDynamicContentContentallSeconds,
          "AllillustratSys/Weapons/Viewport/Content/allSeconds");
  QO_BIND(b, m_ContentallWingmansillustratedGroupDynamicContentContentallWingmans,
          "AllillustratSys/Weapons/Viewport/Content/allWingmans");
  QO_BIND(b, m_ContentallFlanksillustratedGroupDynamicContentContentallFlanks,
          "AllillustratSys/Weapons/Viewport/Content/allFlanks");
  QO_BIND(b, m_ContentallEnginesillustratedGroupDynamicContentContentallEngines,
          "AllillustratSys/Weapons/Viewport/Content/allEngines");
  QO_BIND(b, m_BackGroundWeaponDetailsillustratedGroupBaseBackGroundWeaponDetails, "BackGround/WeaponDetails");
  QO_BIND(b, m_AllillustratSysMonstersillustratedGroupBaseAllillustratSysMonsters, "AllillustratSys/Monsters");
  QO_BIND(b, m_BackGroundAreaDetailsillustratedGroupBaseBackGroundAreaDetails, "BackGround/AreaDetails");
  QO_BIND(b, m_BackGroundMonsterDetailsillustratedGroupBaseBackGroundMonsterDetails, "BackGround/MonsterDetails");
}

// SwitchWeaponType indexes this array with the number of a weapon type, so the order here must
// stay in step with the WeaponType values.
std::array<illustratedWeaponList*, 5> illustrated::Lists() const {
  return {m_ContentallMainsillustratedGroupDynamicContentContentallMains,
          m_ContentallSecondsillustratedGroupDynamicContentContentallSeconds,
          m_ContentallWingmansillustratedGroupDynamicContentContentallWingmans,
          m_ContentallFlanksillustratedGroupDynamicContentContentallFlanks,
          m_ContentallEnginesillustratedGroupDynamicContentContentallEngines};
}

void illustrated::InitUI() {
  const ::UIFormTag tag = GetUIFormTag();
  for (illustratedWeaponList* list : Lists()) list->InitUI(tag);
  m_BackGroundWeaponDetailsillustratedGroupBaseBackGroundWeaponDetails->InitUI(tag);
  m_AllillustratSysMonstersillustratedGroupBaseAllillustratSysMonsters->InitUI(tag);
  m_BackGroundMonsterDetailsillustratedGroupBaseBackGroundMonsterDetails->InitUI(tag);
  m_BackGroundAreaDetailsillustratedGroupBaseBackGroundAreaDetails->InitUI(tag);
  RegisterMessage(UIMessageTag::WEAPON_ILLUSTRATED_DETAILS, &illustrated::OnReceive_IllDetails);
  RegisterMessage(UIMessageTag::MONSTER_ILLUSTRATED_DETAILS, &illustrated::OnReceive_MonsterIllDetails);
  RegisterMessage(UIMessageTag::MONSTER_ILL_AREA_DETAIL, &illustrated::OnReceive_AreaDetail);
  RegisterMessage(UIMessageTag::MONSTER_GETAWARD, &illustrated::OnReceive_MonsterGetAward);
  RegisterMessage(UIMessageTag::MONSTER_AREAT_FRESH, &illustrated::OnReceive_Refresh);
  RegisterMessage(UIMessageTag::WEAPONILL_CHECK_NEW, &illustrated::OnReceive_WeaponHasCanGet);
  RegisterMessage(UIMessageTag::MONSTER_NO_AWARD, &illustrated::OnReceive_MonsterNoAward);
  RegisterMessage(UIMessageTag::WEAPON_GETAWARD, &illustrated::OnReceive_GetAward);
  RegisterMessage(UIMessageTag::MONSTER_CHECK_NEW, &illustrated::OnReceive_CheckMonsterAreaNew);
  // The five lists sit in one scroll content, so a list that reports a change has that whole
  // content laid out again.
  for (illustratedWeaponList* list : Lists()) list->changed = [this] { ContentChanged(); };
  RegisterButton(m_AllillustratSysEquipmentsButton, [this] { WeaponsTab(); });
  RegisterButton(m_AllillustratSysEnemiesButton, [this] { MonstersTab(); });
  RegisterButton(m_BackGroundButtonButton, [this] {
    // The main hall is requested before this form closes itself.
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, UIRoot::Bottom());
    CloseWindow();
  });
  RegisterButton(m_WeaponsWeaponGetButton, [this] { OnClickWeaponGet(); });
}

// Returns the form to the weapons tab with the detail pages hidden and rebuilds what they list. It
// also runs after a one-click weapon claim, so it must read the current save rather than rely on a
// first opening.
void illustrated::ResetUI() {
  OpenIllustratedUI(m_AllillustratSysWeaponsRectTransform);
  SetWeaponCount();
  ChooseEffect(m_AllillustratSysEquipmentsButton);
  for (illustratedWeaponList* list : Lists()) list->ResetUI();
  m_AllillustratSysMonstersillustratedGroupBaseAllillustratSysMonsters->ResetUI();
  m_BackGroundWeaponDetailsillustratedGroupBaseBackGroundWeaponDetails->ResetIll();
  m_BackGroundMonsterDetailsillustratedGroupBaseBackGroundMonsterDetails->ResetIll();
  SetShown(m_BackGroundWeaponDetailsillustratedGroupBaseBackGroundWeaponDetails, false);
  SetShown(m_BackGroundMonsterDetailsillustratedGroupBaseBackGroundMonsterDetails, false);
  SetShown(m_BackGroundAreaDetailsillustratedGroupBaseBackGroundAreaDetails, false);
  // The handler ignores its message data, so it can be called directly to set the tab's tip and
  // the claim button.
  OnReceive_WeaponHasCanGet(nullptr);
  SetShown(award_forms::Child(m_AllillustratSysEnemiesButton->transform(), "HasNewTip"),
           Manager_UIHelper::Instance().CheckMonstersHasCanGet());
}

// Hiding comes first so that reopening the panel already on screen still ends with it shown.
void illustrated::OpenIllustratedUI(engine::Transform* panel) {
  if (lastShowingWindows) SetShown(lastShowingWindows, false);
  SetShown(panel, true);
  lastShowingWindows = panel;
}

// The previous tab is put back to its unchosen look before the new one is marked. With the
// opposite order, pressing the current tab again would leave it looking unchosen.
void illustrated::ChooseEffect(engine::Button* tab) {
  const Manager_UIHelper& colours = Manager_UIHelper::Instance();
  if (lastChoosedBtn) {
    SetShown(award_forms::Child(lastChoosedBtn->transform(), "Choosed"), false);
    SetShown(award_forms::Child(lastChoosedBtn->transform(), "NotChoosed"), true);
    if (auto* t = award_forms::ChildComponent<engine::Text>(lastChoosedBtn->transform(), "Text"))
      t->SetColor(colours.illNotChooseColor);
  }
  SetShown(award_forms::Child(tab->transform(), "Choosed"), true);
  SetShown(award_forms::Child(tab->transform(), "NotChoosed"), false);
  if (auto* t = award_forms::ChildComponent<engine::Text>(tab->transform(), "Text")) t->SetColor(colours.illFctChooseColor);
  lastChoosedBtn = tab;
}

void illustrated::ContentChanged() {
  if (m_ViewportContentRectTransform) engine::ApplyLayoutGroups(m_ViewportContentRectTransform->gameObject());
}

// Shows the number of entries in the gathered-weapons table against the size of the five index
// lists. Without a loaded index the total is 0.
void illustrated::SetWeaponCount() {
  std::size_t total = 0;
  if (const Weaponillustrated* index = WeaponIndex())
    for (const auto* list : {&index->allMains, &index->allSeconds, &index->allWingmans, &index->allFlanks, &index->allEngines})
      total += list->size();
  m_AllillustratSysHasUnLockNumText->SetText(Text::Format("{0} / {1}", Save().GatherWeapons().size(), total));
}

// The claimed side counts award levels, not monsters: a monster that was unlocked and then raised
// by two kill levels adds 3 to its area.
void illustrated::SetMonsterCount() {
  std::int64_t claimed = 0;
  for (int a = 1; a <= 7; ++a)
    if (const std::int32_t* n = codex::Entry(Save().MonsterIllAreaTimes(), a)) claimed += *n;
  std::int64_t total = 0;
  if (const Flightillustrated* index = Manager_Config_Flight::Instance().flightillustrated)
    total = static_cast<std::int64_t>(index->area_1) + index->area_2 + index->area_3 + index->area_4 + index->area_5 +
            index->area_6;
  m_AllillustratSysHasUnLockNumText->SetText(Text::Format("{0} / {1}", claimed, total));
}

void illustrated::WeaponsTab() {
  OpenIllustratedUI(m_AllillustratSysWeaponsRectTransform);
  SetWeaponCount();
  ChooseEffect(m_AllillustratSysEquipmentsButton);
  if (auto* scroll = m_AllillustratSysWeaponsRectTransform->gameObject()->GetComponent<engine::ScrollRect>())
    scroll->SetVerticalNormalizedPosition(1);
}

// The area marks are worked out again on each switch to this tab. The check reads the monster
// lists that the area page builds in its InitUI.
void illustrated::MonstersTab() {
  auto* panel = m_AllillustratSysMonstersillustratedGroupBaseAllillustratSysMonsters;
  OpenIllustratedUI(panel->transform());
  ChooseEffect(m_AllillustratSysEnemiesButton);
  for (int a = 1; a <= 7; ++a)
    panel->SetAreaCanGet(a, m_BackGroundAreaDetailsillustratedGroupBaseBackGroundAreaDetails->CheckAreaHasCanGet(a));
  SetMonsterCount();
}

// Works in two passes: the first collects the ready levels of each weapon into awards, the second
// writes them. The level table is therefore not changed while it is being iterated, and nothing is
// written when no level is ready.
void illustrated::OnClickWeaponGet() {
  awards.clear();
  std::int32_t total = 0;
  PlayerDataHelper& save = Save();
  for (const auto& [id, level] : save.WeaponAwardLevel()) {
    const std::int32_t* copies = codex::Entry(save.GatherWeapons(), id);
    // Stored levels 1 to 5 name the next level to claim; 6 means all five are claimed and is
    // skipped without a log line.
    if (level < 1 || level > 5 || !copies) {
      // Bad levels and weapons never gathered pay nothing.
      if (level < 1 || level > 6) engine::LogError("illustrated: weapon ", id, " has collection level ", level);
      if (!copies && level >= 1 && level <= 5) engine::LogError("illustrated: weapon ", id, " has a level but no copies");
      continue;
    }
    std::int32_t n = 0;
    // Counts consecutive levels from the stored one and stops at the first that needs more copies.
    // If the copies cover levels 2 and 3 but not 4, a weapon at level 2 gets n = 2, adds 10 cat
    // food and moves to level 4.
    for (std::int32_t l = level; l <= 5 && *copies >= codex::WeaponLevelNeed(l); ++l) ++n;
    if (n == 0) continue;
    total += 5 * n;
    awards[id] = n;
  }
  if (total == 0) return;
  for (const auto& [id, n] : awards) {
    save.WeaponAwardLevel().set(id, save.WeaponAwardLevel().at(id) + n);
    engine::LogDebug(id, "领取等级+：", n);
  }
  // The balance is raised before the info message goes out, so a listener that reads the save sees
  // the new amount.
  save.CatFood(save.CatFood() + total);
  ManagerUIMessages::Instance().SendMessage_InitMyInfo();
  // The total is captured by value, so the callback does not depend on this function still
  // running.
  award_forms::OpenAwardTip([total] { ManagerUIMessages::Instance().SendMessage_AchievementAward(total, MoneyType::Mao, false); });
  // Repaints from the levels just written, which also brings the tip and the claim button up to
  // date.
  ResetUI();
  save.SaveData();
}

void illustrated::OnReceive_Refresh(WinData* data) {
  auto* panel = m_AllillustratSysMonstersillustratedGroupBaseAllillustratSysMonsters;
  for (int a = 1; a <= 7; ++a) panel->SetAreaGetTimes(a);
  m_BackGroundAreaDetailsillustratedGroupBaseBackGroundAreaDetails->SetProgress();
  SetMonsterCount();
  const bool* oneClick = data ? data->GetAs<bool>("OneClick") : nullptr;
  const std::int32_t* area = data ? data->GetAs<std::int32_t>("Area") : nullptr;
  // A one-click claim takes all that is ready in its area, so that area's mark can go off without
  // another check. Both values are optional, and without them just the numbers are refreshed.
  if (oneClick && *oneClick && area) panel->SetAreaCanGet(*area, false);
}

// One result drives both the tip on the tab and the claim button, so the two cannot disagree.
void illustrated::OnReceive_WeaponHasCanGet(WinData*) {
  const bool r = Manager_UIHelper::Instance().CheckWeaponHasCanGet();
  SetShown(award_forms::Child(m_AllillustratSysEquipmentsButton->transform(), "HasNewTip"), r);
  m_WeaponsWeaponGetButton->SetInteractable(r);
}

void illustrated::OnReceive_MonsterNoAward(WinData*) {
  SetShown(award_forms::Child(m_AllillustratSysEnemiesButton->transform(), "HasNewTip"), false);
  for (int a = 1; a <= 7; ++a) m_AllillustratSysMonstersillustratedGroupBaseAllillustratSysMonsters->SetAreaCanGet(a, false);
}

// Passes the award on to the list of the weapon's type. A null config or a type outside 0 to 4 is
// ignored, which also covers a load that produced no config.
void illustrated::SwitchWeaponType(const WeaponConfig* cfg) {
  if (!cfg) return;
  const int type = static_cast<int>(cfg->weaponType);
  if (type < 0 || type > 4) return;
  Lists()[static_cast<std::size_t>(type)]->OnReceive_GetAward(cfg->uniqueId);
}

void illustrated::OnReceive_GetAward(WinData* data) {
  const std::int32_t* id = data ? data->GetAs<std::int32_t>("ID") : nullptr;
  if (!id) return;
  auto& weapons = Manager_Config_Weapon::Instance();
  if (const WeaponConfig* cfg = weapons.GetWeapon(*id)) {
    SwitchWeaponType(cfg);
    return;
  }
  // The id is copied because data belongs to the message and the load may finish after this
  // handler has returned.
  const std::int32_t weaponId = *id;
  // The form may be gone when the load completes, so the callback holds a Ref and does nothing
  // once that is empty.
  weapons.LoadWeapon(weaponId, [ref = engine::Ref<illustrated>(this), weaponId] {
    if (ref) ref->SwitchWeaponType(Manager_Config_Weapon::Instance().GetWeapon(weaponId));
  });
}

// Checks the area again instead of switching its mark off, since other monsters there, or a
// further level of the same one, may still be ready.
void illustrated::OnReceive_CheckMonsterAreaNew(WinData* data) {
  const AreaType* area = data ? data->GetAs<AreaType>("Area") : nullptr;
  if (!area) return;
  const int a = static_cast<int>(*area);
  if (a < 1 || a > 7) return;
  m_AllillustratSysMonstersillustratedGroupBaseAllillustratSysMonsters->SetAreaCanGet(
      a, m_BackGroundAreaDetailsillustratedGroupBaseBackGroundAreaDetails->CheckAreaHasCanGet(a));
}

void illustrated::OnReceive_IllDetails(WinData* data) {
  m_BackGroundWeaponDetailsillustratedGroupBaseBackGroundWeaponDetails->OnReceive_IllDetails(data);
}
void illustrated::OnReceive_MonsterIllDetails(WinData* data) {
  m_BackGroundMonsterDetailsillustratedGroupBaseBackGroundMonsterDetails->OnReceive_IllDetails(data);
}
void illustrated::OnReceive_AreaDetail(WinData* data) {
  m_BackGroundAreaDetailsillustratedGroupBaseBackGroundAreaDetails->OnReceive_AreaDetail(data);
}
void illustrated::OnReceive_MonsterGetAward(WinData* data) {
  m_BackGroundAreaDetailsillustratedGroupBaseBackGroundAreaDetails->OnReceive_MonsterGetAward(data);
}

void RegisterCodexForms() {}
