// The typed UI message senders: game code calls one of them, the screens that registered the
// tag read the payload by key. Every sender packs its arguments into a pooled payload of the
// bus and sends it at once; the handlers run before the sender returns.
//
// Payload value types, as a receiver reads them with WinData::GetAs<T>: int -> std::int32_t,
// long -> std::int64_t, float, bool, std::string, enumerations as their own enum class,
// config records as `const XConfig*`, a skin as `const SkinInfo*`, run weapons as `Weapon*`,
// a weapon list as `std::vector<Weapon*>`, a scene object as `engine::GameObject*`. A key
// that does not apply carries a null pointer of its type.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/config/config_enums.h"
#include "framework/account/rank.h"
#include "framework/core/manager_messages.h"
#include "framework/core/singleton.h"
#include "messages/guide_step.h"

namespace engine {
class GameObject;
}
class Weapon;
enum class SupportType : std::int32_t;
struct AchievementConfig;
struct DriverConfig;
struct FlightConfig;
struct NYShopPropsConfig;
struct OutGamePropConfig;
struct PropConfig;
struct SkillStateBase;
struct SkinInfo;
struct WeaponConfig;

// The weapons the player has equipped, one per slot; null for an empty slot.
struct PlayerWeaponSlots {
  Weapon* mainWeapon = nullptr;
  Weapon* secondWeapon = nullptr;
  Weapon* wingman = nullptr;
  Weapon* secWingman = nullptr;
  Weapon* flank = nullptr;
  Weapon* engine = nullptr;
};

// What the weapon detail carries under "NowWeapon" for a shown weapon of `shownType`: no
// value when the key is not added, else the equipped weapon to compare with (possibly null).
// `cantTakeSecondWeapon`: the pilot flies a second wingman in place of the second weapon.
std::optional<Weapon*> NowWeaponFor(const Weapon* shown, WeaponType shownType, bool cantTakeSecondWeapon,
                                    const PlayerWeaponSlots& slots);

class ManagerUIMessages : public Singleton<ManagerUIMessages> {
 public:
  // Answers "NowWeapon" for a shown weapon (see NowWeaponFor). Filled by the layer that knows
  // the player's flight; without it the key is never added.
  using NowWeaponLookup = std::function<std::optional<Weapon*>(Weapon* shown)>;
  static void SetNowWeaponLookup(NowWeaponLookup lookup);

  // ---- battle HUD and battle flow ----
  void SendMessage_GamePause();                                   // GAME_PAUSE_MASK, none
  void SendMessage_PlayMask();                                    // PLAY_MASK, none
  void SendMessage_GameStart();                                   // GAME_START_MASK, none
  void SendMessage_GatherGold(std::int32_t num);                  // "Number"
  void SendMessage_WarningBoss(std::int32_t boss);                // "Boss"
  void SendMessage_HitMask(bool callHide, std::int32_t tag);      // "CallHide", "AnimTag"
  void SendMessage_BossShow(bool show);                           // "Show"
  void SendMessage_BossHP();                                      // BOSS_UPDATE, none
  void SendMessage_SwitchMap(std::int32_t mapId, bool showTips, bool spurt);  // "MapID", "ShowTips", "Spurt"
  void SendMessage_SwitchMap2(bool spurt);                        // "Spurt"
  void SendMessage_FromSpurt(bool spurt);                         // "Spurt"
  void SendMessage_SupportShop(bool show, SupportType support);   // "Show", "Support"
  void SendMessage_SupportSwitch(bool shop);                      // "Shop"
  void SendMessage_FlightHp(float percent);                       // "Percent"
  void SendMessage_FlightShield(float percent);                   // "Percent"
  void Sendmessage_SkillPercent(float percent);                   // FLIGHT_SKILL "Percent"
  void SendMessage_SkillUpdate();                                 // SKILL_UPDATE, none
  void SendMessage_TimeCountDown(std::int32_t time);              // SHOW_REVIVE "Time"
  void SendMessage_ReturnMask();                                  // RETURN_MASK, none
  void SendMessage_StartTime();                                   // GAME_STARTTIME, none
  void SendMessage_ScoreUpdate(std::int32_t add, std::int32_t tag);  // "AddScore", "Tag"
  void SendMessage_PassBulletPoint(std::int32_t add);             // "Point"
  void SendMessage_CurrentMapidxWave();                           // GAME_MAP_WAVE, none
  void SendMessage_HideSkillGuide();                              // HIDE_SKILLGUIDE, none
  // Sends nothing: the damage read-out message is never posted.
  void SendMessage_CauseDamage(float damage, std::int64_t bulletID);
  void SendMessage_ShowInvest();                                  // Invest_Time, none
  void SendMessage_RefreshScoreRate(std::int32_t rate);           // NOLIMIT_SCORERATE "Rate"
  void SendMessage_InvestTimeRefresh(float time);                 // INVEST_UITIME_REFRESH "Time"

  // ---- support stop ----
  void SendMessage_WeaponEquip(Weapon* weapon, bool equip, bool secWingMan,
                               bool oldWingmanHasWeapon);  // "Weapon", "Equip", "SecWingman", "OldWingman"
  void SendMessage_WeaponSynthesis(Weapon* weapon);        // "Weapon"
  void SendMessage_SupportReturnBag();                     // SUPPORT_RETURN_BAG, none
  void SendMessage_Overload(std::vector<Weapon*> weapons); // "Weapons"
  // Sends the caller's payload unchanged (none when null).
  void SendMessage_UpdateShop(std::unique_ptr<WinData> data);  // SUPPORTSHOP_UPDATE
  void SendMessage_WarehouseRefalsh(bool fromDetail);      // "Detail"
  void SendMessage_SynthesisOne();                         // SYNTHESIS_ONE, none
  void SendMessage_SynthesisSuccess(std::int32_t level);   // "Success"
  void SendMessage_DetailWeaponChange(bool isSecwingman);  // "IsSecWingman"
  void SendMessage_RefreshSupportShops(WeaponType type);   // SUPPORT_SHOP_REFRESH "Type"
  void SendMessage_SupportShopChoosed();                   // SUPPORT_SHOP_CHOOSED, none
  void SendMessage_WeaponChoosed(Weapon* weapon);          // WEAPONS_CHOOSED "Weapon"
  void SendMessage_UpdateSynthesis();                      // UPDATE_SYNTHESIS, empty payload
  void SendMessage_CloseEquipsButton();                    // CLOSE_EQUIPS_BUTTON, empty payload
  void SendMessage_WeaponsGradeUpdate();                   // WEAPONGRADE_UPDATE, none

  // ---- detail windows and tooltips ----
  // "Weapon", "ShowBtn", "Equip", "Offset", "xOffset", "FromShop", "IsSecWingman", then
  // "NowWeapon" when the lookup answers one.
  void SendMessage_WeaponDetail(Weapon* weapon, bool showBtn, bool isEquip, float offset, bool fromShop,
                                float xoffset, bool isSecWingman);
  void SendMessage_CloseDetails();                                      // CLOSE_DETAIL, none
  void SendMessage_WeaponSkillPreInfo(std::string desc, bool isNowWeapon);  // "Desc", "IsNow"
  void SendMessage_PropDetail(const PropConfig* prop, const OutGamePropConfig* outProp, float offset,
                              std::int32_t height);  // "Prop", "OutProp", "Offset", "Height"
  void SendMessage_InfoDetailDesc(std::string name, std::string desc, float offsetX, float offsetY,
                                  std::int32_t height);  // "Name", "Desc", "OffsetX", "OffsetY", "Height"
  void SendMessage_SkillDetail(const SkillStateBase* skill, float offset,
                               std::int32_t height);  // "Skill", "Offset", "Height"
  void SendMessage_NYPropDetail(const NYShopPropsConfig* prop, float offset,
                                std::int32_t height);  // "Prop", "Offset", "Height"
  void SendMessage_SetCenter(bool isFromMyinfoDetail);  // "MyInfo"
  void SendMessage_SetBack();                           // SET_BACK, none

  // ---- run results and main hall ----
  void SendMessage_GameSettle(bool win);                // GAME_SETTLE "Win"
  void SendMessage_GameSettle();                        // GAME_SETTLE2, none
  void SendMessage_GameProgress();                      // GAME_PROGRESS, none
  void SendMessage_GameWin();                           // WIN, none
  void SendMessage_ReturnHall(bool skillPointChange);   // "SkillPoint"
  void SendMessage_ResetHall();                         // RESET_HALL, none
  void SendMessage_HideMissionPoint();                  // MAINHALL_MISSION_POINT, none
  void SendMessage_GetDayAward();                       // GET_DAYAWARD, none
  void SendMessage_7DatsGetAward();                     // AWARD_GET, none
  void SendMessage_OpenSavenDaysUI();                   // OPEN_SAVENDAYS, none
  void SendMessage_InitBuff();                          // MYINFO_SKILL_REFRESH, none
  void SendMessage_InitMyInfo();                        // MYINFO_DETAIL, none
  void SendMessage_CloseMyInfo();                       // CLOSE_MYINFO, none
  void SendMessage_RankType(RankType type);             // RANKLIST_TYPE "Type"

  // ---- progression screens ----
  void SendMessage_SkillStateSubmit(std::int32_t id);   // "SkillState"
  void SendMessage_SkillStateDesc(std::int32_t id);     // "SkillState"
  void SendMessage_SkillPointUpdate();                  // SKILLPOINT_UPDATE, none
  void SendMessage_SkillStateShowTree(std::int32_t id); // "Tree"
  void SendMessage_LobbyWeaponChoosed(Weapon* weapon, bool isFromBag);  // "Weapon", "IsFromBag"
  void SendMessage_ChangeDriver(const DriverConfig* driver);            // "Driver"
  void SendMessage_CurrentDriver(std::int32_t id);                      // "Id"
  void SendMessage_LobbyDriverRoom();                                   // LOBBY_DRIVERROOM_UI, none
  void SendMessage_LobbyDriverFlight(const DriverConfig* driver);       // "Driver"
  void SendMessage_AfterBuySkin(const DriverConfig* driver);            // COMFIRM_BUY_SKIN "Driver"
  void SendMessage_ReturnBuySkin();                                     // RETURN_BUY_SKIN, none
  void SendMessage_WarSupply(const WeaponConfig* weapon, bool equip, std::int32_t price,
                             Weapon* weapon_);  // "Weapon", "Equip", "Price", "Weapon_"
  void SendMessage_WarSupplyRefreshAfterBuy();  // WAR_SUPPLY_CONFIRM, none

  // ---- collection, missions, awards, shop, tutorial and events ----
  void SendMessage_WeaponIllAwardId(std::int32_t id);                    // "ID"
  void SendMessage_MonsterIllAwardId(const FlightConfig* id);            // "ID"
  void SendMessage_WeaponillustratedDetail(const WeaponConfig* config);  // "Config"
  void SendMessage_MonsterIllustratedDetail(const FlightConfig* config); // "Config"
  void SendMessage_MonsterIllustratedAreaDetail(AreaType area);          // "Area"
  void SendMessage_MonsterAreaRefresh(bool fromOneClick, std::int32_t area);  // "OneClick", "Area"
  void SendMessage_AchievementTip(const AchievementConfig* achi);         // "Achievement"
  void SendMessage_AchievementHasAward(std::int32_t count);              // "Count"
  void SendMessage_WeaponNewTip();                                       // WEAPONILL_CHECK_NEW, none
  void SendMessage_MonsterNoAwardGet();                                  // MONSTER_NO_AWARD, none
  void SendMessage_MonsterAwardt(AreaType area);                         // MONSTER_CHECK_NEW "Area"
  void SendMessage_IllPushUI(engine::GameObject* window);                // "Window"
  void SendMessage_RefreshShopTime(float hour, std::int32_t minutes,
                                   std::int32_t seconds);  // "Hour", "Minutes", "Seconds"
  void SendMessage_ResetCrystal();                         // CRYSTAL_RETUI, none
  void SendMessage_RefreshCrystalTime();                   // CRYSTAL_COUNT_DOWN, none
  void SendMessage_SystemOpenType(SystemKind system);      // "System"
  void SendMessage_AchievementAward(std::int32_t num, MoneyType mt,
                                    bool useADProp);  // AWARD_TIP "Num", "MoneyType", "UseProp"
  void SendMessage_ShopBuyAwardTip(const OutGamePropConfig* prop, bool useADProp,
                                   std::int32_t selectNum);  // "Prop", "UseProp", "SelectNum"
  void SendMessage_SkinBuyAwardTip(const SkinInfo* skin, bool fromBuy);  // "FromBuy", "Skin"
  void SendMessage_GuideTalks(GuideStep step);                           // "Step"
  void SendMessage_ShowSkip();                                           // SHOW_SKIP, none
  // "Prop", "Weapon", "MoneyType", "Price", "PropIndex", "Skin", "Driver".
  void SendMessage_ConfirmBuy(const OutGamePropConfig* prop, std::int32_t propIdx, Weapon* weapon, MoneyType type,
                              std::int32_t price, const SkinInfo* skin, const DriverConfig* driver);
  void SendMessage_RefreshShopAfterConfirmBuy();   // AFTER_BUY_REFRESH_SHOP, none
  void SendMessage_OpenInfiniteMissionDetail();    // NEWYEAR_OPEN_INFINITEM, none
  void SendMessage_OpenNYBuyConfirm(const NYShopPropsConfig* prop, Weapon* weapon);  // "Prop", "Weapon"
  void SendMessage_NYRefreshShop(bool replace);    // NEWYEAR_AFTERBUY_REFRESH "Replace"
  void SendMessage_NYRefreshMissions();            // NEWYEAR_AFTERGET_REFRESH, none
  void SendMessage_NYRefreshInfinite();            // NEWYEAR_REFRESH_INFINITE, none

 private:
  friend class Singleton<ManagerUIMessages>;
  ManagerUIMessages() = default;
};
