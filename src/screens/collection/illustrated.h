// The collection codex: a weapons tab (five lists of collected weapons, a weapon page with its
// attribute lists and a one-click claim of every ready weapon level) and a monsters tab (seven
// area buttons, an area page of monster slots with its own one-click claim and a monster page).
// Every claim pays cat food and reports it in the award popup.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "data/config/config_enums.h"
#include "data/save/player_data.h"
#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

struct FlightConfig;
struct WeaponConfig;
struct Weaponillustrated;
struct illustratedInfo;
struct SingleAttributeBase;
struct SingleAttributeBaseRange;
struct EquipConfig;

namespace codex {
// The entry of `id`, or null.
const std::int32_t* Entry(const IntIntMap& table, std::int32_t id);
// The height of a UI object's rect; 0 without one. SetHeight keeps the width.
float Height(engine::Transform* t);
void SetHeight(engine::Transform* t, float h);
// The three award marks of a page: all claimed, not yet, ready.
void ShowAwardMarks(engine::Image* has, engine::Image* cant, engine::Image* can, bool allClaimed, bool ready);
// Copies a weapon needs for collection level 1..5; 0 for any other level.
std::int32_t WeaponLevelNeed(std::int32_t level);
// Cat food the weapon page pays for level 1..5; 0 for any other level.
std::int32_t WeaponPagePay(std::int32_t level);
// Meetings that unlock a monster of that kind: 10 for trash, 1 for the others.
std::int32_t UnlockNeed(EnemyType type);
// Kills from level t (>= 1) to t + 1: floor(50 t / EnemyNeedKill[type]); 0 below level 1.
std::int32_t KillNeed(std::int32_t t, EnemyType type);
// The levels ready in one go from level t: the unlock, then the kill levels, stopping at `top`.
std::int32_t ReadyLevels(std::int32_t t, std::int32_t met, std::int32_t kills, EnemyType type, std::int32_t top);
}  // namespace codex

// ---- weapons tab ----

// One list of collected weapons of a type, packed from the first item in the index's order.
class illustratedWeaponList : public UIFormGroupDynamicContent {
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;
  void ContentSizeChange() override;
  void OnReceive_GetAward(std::int32_t id);

  engine::Transform* m_ListContentRectTransform = nullptr;  // the container
  engine::Transform* m_ContentItemRectTransform = nullptr;
  engine::Text* m_ImageUnLockNUmText = nullptr;
  std::map<std::int32_t, engine::Transform*> record;

 protected:
  explicit illustratedWeaponList(WeaponType type) : type_(type) {}

 private:
  const std::vector<illustratedInfo>* IndexList() const;
  WeaponType type_;
  std::size_t shown_ = 0;  // items the last layout filled
};

#define QO_CODEX_WEAPON_LIST(Name, Type)                   \
  class Name : public illustratedWeaponList {              \
    QO_COMPONENT(Name, #Name)                              \
   public:                                                 \
    Name() : illustratedWeaponList(WeaponType::Type) {}    \
  };
QO_CODEX_WEAPON_LIST(illustratedGroupDynamicContentContentallMains, MainWeapon)
QO_CODEX_WEAPON_LIST(illustratedGroupDynamicContentContentallSeconds, SecondWeapon)
QO_CODEX_WEAPON_LIST(illustratedGroupDynamicContentContentallWingmans, Wingman)
QO_CODEX_WEAPON_LIST(illustratedGroupDynamicContentContentallFlanks, Flank)
QO_CODEX_WEAPON_LIST(illustratedGroupDynamicContentContentallEngines, Engine)
#undef QO_CODEX_WEAPON_LIST

// A list of text rows on the weapon page, filled from a weapon's config alone.
class illustratedTextRows : public UIFormGroupDynamicContent {
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void ContentSizeChange() override;
  virtual void InitLayout(const WeaponConfig* cfg) = 0;

  engine::Transform* m_ContentRectTransform = nullptr;
  engine::Transform* m_ContentitemRectTransform = nullptr;

 protected:
  // Row r's text, shown; false (logged) past the prepared rows.
  bool Row(std::size_t r, const std::string& s);
  engine::Transform* RowItem(std::size_t r);
  // The attributes of the equips of one kind with their growth, in the weapon's order.
  void Collect(const WeaponConfig& cfg, EquipType kind, bool keepRandomDamage);
  const WeaponConfig* weapon = nullptr;
  std::vector<std::pair<const SingleAttributeBase*, float>> fixedAttr;
  std::vector<std::pair<const SingleAttributeBaseRange*, float>> rangAttr;
  const EquipConfig* rangeMain = nullptr;
  float rangeGrowth = 0;
};

class illustratedGroupDynamicContentChooseMainInfo : public illustratedTextRows {
  QO_COMPONENT(illustratedGroupDynamicContentChooseMainInfo, "illustratedGroupDynamicContentChooseMainInfo")
 public:
  void InitLayout(const WeaponConfig* cfg) override;
  engine::Routine ShowLayout() override;
  // The rows the weapon needs: one per fixed attribute, the shots row, the random-damage row
  // and the random-attributes row, each only when it is shown.
  std::size_t RowsFor(const WeaponConfig& cfg);
};

class illustratedGroupDynamicContentSecondBGSecondInfo : public illustratedTextRows {
  QO_COMPONENT(illustratedGroupDynamicContentSecondBGSecondInfo, "illustratedGroupDynamicContentSecondBGSecondInfo")
 public:
  void InitLayout(const WeaponConfig* cfg) override;
  engine::Routine ShowLayout() override;
};

class illustratedGroupDynamicContentSecondBGBulletInfo : public illustratedTextRows {
  QO_COMPONENT(illustratedGroupDynamicContentSecondBGBulletInfo, "illustratedGroupDynamicContentSecondBGBulletInfo")
 public:
  void InitLayout(const WeaponConfig* cfg) override;
  engine::Routine ShowLayout() override;
  // The description of a named skill of the weapon (skills 59, 86 and 88 read its bullet).
  static std::string SkillDescription(const WeaponConfig& cfg, std::int32_t skillId, const std::string& truedesc);
};

class illustratedGroupBaseBackGroundWeaponDetails : public UIFormGroupBase {
  QO_COMPONENT(illustratedGroupBaseBackGroundWeaponDetails, "illustratedGroupBaseBackGroundWeaponDetails")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;

  engine::Image* m_BaseInfopicImage = nullptr;
  engine::Text* m_TitleTextText = nullptr;
  engine::Text* m_StoryBGTextText = nullptr;
  engine::Transform* m_ChooseStoryBGRectTransform = nullptr;
  engine::Text* m_BaseInforegionText = nullptr;
  engine::Image* m_BaseInfoIconImage = nullptr;
  engine::Image* m_BaseInfoElementImage = nullptr;
  engine::Image* m_BaseInfoImageImage = nullptr;
  engine::Image* m_BaseInfoIconBorderImage = nullptr;
  illustratedGroupDynamicContentChooseMainInfo* m_ChooseMainInfoillustratedGroupDynamicContentChooseMainInfo = nullptr;
  illustratedGroupDynamicContentSecondBGSecondInfo* m_SecondBGSecondInfoillustratedGroupDynamicContentSecondBGSecondInfo =
      nullptr;
  illustratedGroupDynamicContentSecondBGBulletInfo* m_SecondBGBulletInfoillustratedGroupDynamicContentSecondBGBulletInfo =
      nullptr;
  engine::Transform* m_ViewPortSecondBGRectTransform = nullptr;
  engine::Button* m_WeaponDetailsLastWeaponButton = nullptr;
  engine::Button* m_WeaponDetailsNextWeaponButton = nullptr;
  engine::Button* m_WeaponDetailsButtonButton = nullptr;
  engine::Image* m_AwardIconImage = nullptr;
  engine::Text* m_AwardDescText = nullptr;
  engine::Button* m_AwardGetBtnButton = nullptr;
  engine::Image* m_DeschasImage = nullptr;
  engine::Image* m_DesccantImage = nullptr;
  engine::Image* m_DesccanImage = nullptr;

  void ResetIll();
  void OnReceive_IllDetails(WinData* data);
  void SetChoosedWeapon(const WeaponConfig* cfg);
  void SetInfo(const WeaponConfig* cfg);
  void SetAwardPart(std::int32_t id);
  void SetAwardIcon(bool has, bool can);
  void ContentChange();
  void Step(int delta);
  void Claim();

  std::vector<std::int32_t> allWeapons;
  int index = 0;
};

// ---- monsters tab ----

class illustratedGroupBaseAllillustratSysMonsters : public UIFormGroupBase {
  QO_COMPONENT(illustratedGroupBaseAllillustratSysMonsters, "illustratedGroupBaseAllillustratSysMonsters")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void ResetUI() override;
  void SetAreaGetTimes(int area);
  void SetAreaCanGet(int area, bool on);

  std::array<engine::Button*, 7> areaButtons{};
  std::array<engine::Text*, 7> percentTexts{};
  std::array<engine::Text*, 7> progressTexts{};
  engine::Transform* m_ScrollRectTransform = nullptr;
};

class illustratedGroupBaseBackGroundAreaDetails : public UIFormGroupBase {
  QO_COMPONENT(illustratedGroupBaseBackGroundAreaDetails, "illustratedGroupBaseBackGroundAreaDetails")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void ResetUI() override;
  void InitArea(int area);
  void OnReceive_AreaDetail(WinData* data);
  void ShowAreaDetail(engine::Transform* container);
  void SetProgress();
  bool CheckAreaHasCanGet(int area);
  void OnReceive_MonsterGetAward(WinData* data);
  void OnClickGet();
  // The one-click claim's sum over an area's monsters; fills allAwards.
  std::int32_t CheckMonstersHasCanGet(const std::vector<const FlightConfig*>& list);

  std::array<engine::Transform*, 7> containers{};
  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Text* m_BGUnLockNumText = nullptr;
  engine::Button* m_AreaDetailsOnClickGetButton = nullptr;
  engine::Button* m_BackButton = nullptr;
  std::array<std::vector<const FlightConfig*>, 7> areas;
  int currAreaIdx = 0;
  engine::Transform* lastShow = nullptr;
  std::map<std::int32_t, std::int32_t> allAwards;

  const std::vector<const FlightConfig*>* AreaList(int area) const;
};

class illustratedGroupBaseBackGroundMonsterDetails : public UIFormGroupBase {
  QO_COMPONENT(illustratedGroupBaseBackGroundMonsterDetails, "illustratedGroupBaseBackGroundMonsterDetails")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;

  engine::Image* m_BaseInfopicImage = nullptr;
  engine::Text* m_TitleTextText = nullptr;
  engine::Text* m_ContentDescText = nullptr;
  engine::Text* m_ContentDesc2Text = nullptr;
  engine::Text* m_ContentDesc3Text = nullptr;
  engine::Text* m_ExperienceKillTimesText = nullptr;
  engine::Text* m_ExperienceBeKilledTimesText = nullptr;
  engine::Text* m_AwardDescText = nullptr;
  engine::Text* m_AwardDesc2Text = nullptr;
  engine::Button* m_AwardGetBtnButton = nullptr;
  engine::Image* m_DeschasImage = nullptr;
  engine::Image* m_DesccantImage = nullptr;
  engine::Image* m_DesccanImage = nullptr;
  engine::Button* m_MonsterDetailsLastMonsterButton = nullptr;
  engine::Button* m_MonsterDetailsNextMonsterButton = nullptr;
  engine::Button* m_MonsterDetailsCloseButton = nullptr;

  void ResetIll();
  void CheckArea(const std::vector<const FlightConfig*>& list);
  void OnReceive_IllDetails(WinData* data);
  void SetChoosedMonster(const FlightConfig* monster);
  void SetAwardText(const FlightConfig* monster);
  void SetAwardIcon(bool has, bool can);
  void Step(int delta);
  void Claim();

  std::array<std::vector<const FlightConfig*>, 7> areaLists;
  int currArea = -1;  // the index into areaLists of the shown monster's area
  int index = 0;

 private:
  void SetPicture(const FlightConfig& monster);
  const FlightConfig* Shown() const;
};

// ---- the form ----

class illustrated : public UIFormBase {
  QO_COMPONENT(illustrated, "illustrated")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Button* m_AllillustratSysEquipmentsButton = nullptr;
  engine::Button* m_AllillustratSysEnemiesButton = nullptr;
  engine::Text* m_AllillustratSysHasUnLockNumText = nullptr;
  engine::Transform* m_AllillustratSysWeaponsRectTransform = nullptr;
  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Button* m_WeaponsWeaponGetButton = nullptr;
  engine::Button* m_BackGroundButtonButton = nullptr;
  illustratedGroupDynamicContentContentallMains* m_ContentallMainsillustratedGroupDynamicContentContentallMains = nullptr;
  illustratedGroupDynamicContentContentallSeconds* m_ContentallSecondsillustratedGroupDynamicContentContentallSeconds =
      nullptr;
  illustratedGroupDynamicContentContentallWingmans* m_ContentallWingmansillustratedGroupDynamicContentContentallWingmans =
      nullptr;
  illustratedGroupDynamicContentContentallFlanks* m_ContentallFlanksillustratedGroupDynamicContentContentallFlanks =
      nullptr;
  illustratedGroupDynamicContentContentallEngines* m_ContentallEnginesillustratedGroupDynamicContentContentallEngines =
      nullptr;
  illustratedGroupBaseBackGroundWeaponDetails* m_BackGroundWeaponDetailsillustratedGroupBaseBackGroundWeaponDetails =
      nullptr;
  illustratedGroupBaseAllillustratSysMonsters* m_AllillustratSysMonstersillustratedGroupBaseAllillustratSysMonsters =
      nullptr;
  illustratedGroupBaseBackGroundAreaDetails* m_BackGroundAreaDetailsillustratedGroupBaseBackGroundAreaDetails = nullptr;
  illustratedGroupBaseBackGroundMonsterDetails* m_BackGroundMonsterDetailsillustratedGroupBaseBackGroundMonsterDetails =
      nullptr;

  void OpenIllustratedUI(engine::Transform* panel);
  void ChooseEffect(engine::Button* tab);
  void ContentChanged();
  void WeaponsTab();
  void MonstersTab();
  void OnClickWeaponGet();
  void OnReceive_Refresh(WinData* data);
  void OnReceive_WeaponHasCanGet(WinData* data);
  void OnReceive_MonsterNoAward(WinData* data);
  void OnReceive_GetAward(WinData* data);
  void OnReceive_CheckMonsterAreaNew(WinData* data);
  void OnReceive_IllDetails(WinData* data);
  void OnReceive_MonsterIllDetails(WinData* data);
  void OnReceive_AreaDetail(WinData* data);
  void OnReceive_MonsterGetAward(WinData* data);

  std::map<std::int32_t, std::int32_t> awards;
  engine::Button* lastChoosedBtn = nullptr;
  engine::Transform* lastShowingWindows = nullptr;

 private:
  std::array<illustratedWeaponList*, 5> Lists() const;
  void SetWeaponCount();
  void SetMonsterCount();
  void SwitchWeaponType(const WeaponConfig* cfg);
};

// Makes the codex's template components known to the game.
void RegisterCodexForms();
