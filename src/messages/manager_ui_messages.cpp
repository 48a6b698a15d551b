/*
 * Turns typed calls into tagged messages on the shared bus. Most senders are one line: Post sends
 * a bare tag, while PostData takes a payload from the bus, fills it with key and value pairs and
 * hands it back with the tag. The weapon detail sender fills its payload by hand because one key
 * is conditional, and the shop update passes on a payload its caller made. The only state kept
 * here is the lookup behind that conditional key. Key strings and value types are a contract with
 * the receivers that the compiler can't check, so change both ends together.
 */
#include "messages/manager_ui_messages.h"

#include <string_view>
#include <utility>

namespace {

// Holds the one lookup for the whole program. Being a function-local static, it is built on first
// use, so it can be set even while other files' globals are still being initialised. It is an
// empty function until SetNowWeaponLookup fills it through the returned reference.
ManagerUIMessages::NowWeaponLookup& NowWeaponSource() {
  static ManagerUIMessages::NowWeaponLookup lookup;
  return lookup;
}

ManagerMessages& Bus() { return ManagerMessages::Instance(); }

// Posts `tag` without payload.
void Post(UIMessageTag tag) { Bus().SendMessage(tag); }

// Ends the recursion of the template below once no pairs are left. It has to be declared before
// that template, or the last call would not find it.
void AddAll(WinData&) {}
// Takes one key and one value off the front, then recurses on the rest. For "MapID", 3, "Spurt",
// true it adds "MapID", then "Spurt", then reaches the empty overload. A key without a value does
// not compile, because no overload takes a lone key. The value's static type is what AddData sees,
// so pass exactly the type that the receiver will read.
template <typename V, typename... Rest>
void AddAll(WinData& data, std::string_view key, V&& value, Rest&&... rest) {
  data.AddData(key, std::forward<V>(value));
  AddAll(data, std::forward<Rest>(rest)...);
}

// Posts `tag` with a pooled payload holding the (key, value) pairs; with no pairs the payload
// is empty but present.
template <typename... KeyValues>
void PostData(UIMessageTag tag, KeyValues&&... keyValues) {
  std::unique_ptr<WinData> data = Bus().GetOneData();
  AddAll(*data, std::forward<KeyValues>(keyValues)...);
  // Ownership goes to the bus here, so data must not be used after this call.
  Bus().SendMessage(tag, std::move(data));
}

}  // namespace

// The result has three forms: no value (leave the key out), a null pointer (add the key, with
// nothing to compare) and a weapon. The slot is chosen by shownType; shown itself matters only
// when the pilot flies two wingmen.
std::optional<Weapon*> NowWeaponFor(const Weapon* shown, WeaponType shownType, bool cantTakeSecondWeapon,
                                    const PlayerWeaponSlots& slots) {
  // Turns an empty slot into "no value", so the key is left out instead of being sent as null.
  auto equipped = [](Weapon* w) -> std::optional<Weapon*> {
    if (!w) return std::nullopt;
    return w;
  };
  switch (shownType) {
    case WeaponType::MainWeapon:
      return equipped(slots.mainWeapon);
    case WeaponType::SecondWeapon:
      // Holds even if slots.secondWeapon is set: this pilot gets no comparison for a second
      // weapon.
      if (cantTakeSecondWeapon) return std::nullopt;
      return equipped(slots.secondWeapon);
    case WeaponType::Wingman:
      if (cantTakeSecondWeapon) {
        // A wingman already flown in either slot is not compared with itself. The result is an
        // optional that holds a null pointer, not nullopt, so the key is still added. The test on
        // shown matters when a slot is empty: with shown null, wingman W and no second wingman,
        // null would equal the empty slot and the answer would be null instead of W.
        if (shown && (shown == slots.wingman || shown == slots.secWingman)) return static_cast<Weapon*>(nullptr);
        // Returned without going through equipped, so an empty wingman slot gives a null value
        // here, while the single-wingman path below gives no value. A comparison is made with the
        // first wingman only; secWingman is never returned.
        return slots.wingman;
      }
      return equipped(slots.wingman);
    case WeaponType::Flank:
      return equipped(slots.flank);
    case WeaponType::Engine:
      return equipped(slots.engine);
  }
  // A shownType without a case above ends here and gets no key.
  return std::nullopt;
}

// Replaces the earlier lookup, as only one is held. Passing an empty function switches the
// "NowWeapon" key off again. It is static, so no instance is needed.
void ManagerUIMessages::SetNowWeaponLookup(NowWeaponLookup lookup) { NowWeaponSource() = std::move(lookup); }

// ---- battle HUD and battle flow ----

void ManagerUIMessages::SendMessage_GamePause() { Post(UIMessageTag::GAME_PAUSE_MASK); }
void ManagerUIMessages::SendMessage_PlayMask() { Post(UIMessageTag::PLAY_MASK); }
void ManagerUIMessages::SendMessage_GameStart() { Post(UIMessageTag::GAME_START_MASK); }
void ManagerUIMessages::SendMessage_GatherGold(std::int32_t num) {
  PostData(UIMessageTag::GATHERGOLD_UPDATE, "Number", num);
}
void ManagerUIMessages::SendMessage_WarningBoss(std::int32_t boss) {
  PostData(UIMessageTag::WARNING_BOSS, "Boss", boss);
}
void ManagerUIMessages::SendMessage_HitMask(bool callHide, std::int32_t tag) {
  PostData(UIMessageTag::HIT_MASK, "CallHide", callHide, "AnimTag", tag);
}
void ManagerUIMessages::SendMessage_BossShow(bool show) { PostData(UIMessageTag::BOSS_SHOW, "Show", show); }
// Carries no value, so a receiver has to get the boss's health from elsewhere.
void ManagerUIMessages::SendMessage_BossHP() { Post(UIMessageTag::BOSS_UPDATE); }
void ManagerUIMessages::SendMessage_SwitchMap(std::int32_t mapId, bool showTips, bool spurt) {
  PostData(UIMessageTag::SWITCH_MAP, "MapID", mapId, "ShowTips", showTips, "Spurt", spurt);
}
// Shares the "Spurt" key with SWITCH_MAP and ISFROM_SPURT; only the tag tells the three apart.
void ManagerUIMessages::SendMessage_SwitchMap2(bool spurt) { PostData(UIMessageTag::SWITCH_MAP2, "Spurt", spurt); }
void ManagerUIMessages::SendMessage_FromSpurt(bool spurt) { PostData(UIMessageTag::ISFROM_SPURT, "Spurt", spurt); }
void ManagerUIMessages::SendMessage_SupportShop(bool show, SupportType support) {
  PostData(UIMessageTag::SUPPORT_SHOP, "Show", show, "Support", support);
}
void ManagerUIMessages::SendMessage_SupportSwitch(bool shop) {
  PostData(UIMessageTag::SUPPORT_SWITCH, "Shop", shop);
}
// The value goes out as given, with no clamping or scaling. The shield and skill senders below use
// the same "Percent" key under their own tags.
void ManagerUIMessages::SendMessage_FlightHp(float percent) {
  PostData(UIMessageTag::FLIGHT_HP, "Percent", percent);
}
void ManagerUIMessages::SendMessage_FlightShield(float percent) {
  PostData(UIMessageTag::FLIGHT_SHIELD, "Percent", percent);
}
void ManagerUIMessages::Sendmessage_SkillPercent(float percent) {
  PostData(UIMessageTag::FLIGHT_SKILL, "Percent", percent);
}
void ManagerUIMessages::SendMessage_SkillUpdate() { Post(UIMessageTag::SKILL_UPDATE); }
// Sends a single message and starts no timer; whoever counts down must call again for each new
// value.
void ManagerUIMessages::SendMessage_TimeCountDown(std::int32_t time) {
  PostData(UIMessageTag::SHOW_REVIVE, "Time", time);
}
void ManagerUIMessages::SendMessage_ReturnMask() { Post(UIMessageTag::RETURN_MASK); }
void ManagerUIMessages::SendMessage_StartTime() { Post(UIMessageTag::GAME_STARTTIME); }
void ManagerUIMessages::SendMessage_ScoreUpdate(std::int32_t add, std::int32_t tag) {
  PostData(UIMessageTag::GAME_SCORING, "AddScore", add, "Tag", tag);
}
void ManagerUIMessages::SendMessage_PassBulletPoint(std::int32_t add) {
  PostData(UIMessageTag::PASSBULLET_POINT, "Point", add);
}
void ManagerUIMessages::SendMessage_CurrentMapidxWave() { Post(UIMessageTag::GAME_MAP_WAVE); }
void ManagerUIMessages::SendMessage_HideSkillGuide() { Post(UIMessageTag::HIDE_SKILLGUIDE); }
void ManagerUIMessages::SendMessage_CauseDamage(float, std::int64_t) {}
void ManagerUIMessages::SendMessage_ShowInvest() { Post(UIMessageTag::Invest_Time); }
void ManagerUIMessages::SendMessage_RefreshScoreRate(std::int32_t rate) {
  PostData(UIMessageTag::NOLIMIT_SCORERATE, "Rate", rate);
}
// "Time" is a float here but a std::int32_t under SHOW_REVIVE, so a receiver of both tags needs a
// different read for each.
void ManagerUIMessages::SendMessage_InvestTimeRefresh(float time) {
  PostData(UIMessageTag::INVEST_UITIME_REFRESH, "Time", time);
}

// ---- support stop ----

void ManagerUIMessages::SendMessage_WeaponEquip(Weapon* weapon, bool equip, bool secWingMan,
                                                bool oldWingmanHasWeapon) {
  // The three flags are neighbouring bools, so swapped arguments at a call would compile and only
  // show up as wrong values under these keys.
  PostData(UIMessageTag::EQUIP_WEAPON, "Weapon", weapon, "Equip", equip, "SecWingman", secWingMan, "OldWingman",
           oldWingmanHasWeapon);
}
void ManagerUIMessages::SendMessage_WeaponSynthesis(Weapon* weapon) {
  PostData(UIMessageTag::WEAPON_SYNTHESIS, "Weapon", weapon);
}
void ManagerUIMessages::SendMessage_SupportReturnBag() { Post(UIMessageTag::SUPPORT_RETURN_BAG); }
// The list is taken by value and moved into the payload, so a caller that passes a named vector
// keeps its own. The elements are still bare pointers, and the weapons belong to someone else.
void ManagerUIMessages::SendMessage_Overload(std::vector<Weapon*> weapons) {
  PostData(UIMessageTag::SUPPORT_OVERLOAD, "Weapons", std::move(weapons));
}
// Does not ask the bus for a payload: the caller fills it and must use the keys and types that the
// receivers expect. The caller's pointer is empty afterwards.
void ManagerUIMessages::SendMessage_UpdateShop(std::unique_ptr<WinData> data) {
  Bus().SendMessage(UIMessageTag::SUPPORTSHOP_UPDATE, std::move(data));
}
void ManagerUIMessages::SendMessage_WarehouseRefalsh(bool fromDetail) {
  PostData(UIMessageTag::WAREHOUSE_REFLASH, "Detail", fromDetail);
}
void ManagerUIMessages::SendMessage_SynthesisOne() { Post(UIMessageTag::SYNTHESIS_ONE); }
// Despite its key, "Success" holds the level number, not a bool.
void ManagerUIMessages::SendMessage_SynthesisSuccess(std::int32_t level) {
  PostData(UIMessageTag::SYNTHESIS_SUCCESS, "Success", level);
}
// The key is "IsSecWingman" here but "SecWingman" in the equip message; the two are not
// interchangeable.
void ManagerUIMessages::SendMessage_DetailWeaponChange(bool isSecwingman) {
  PostData(UIMessageTag::DETAIL_CHANGE_WEAPON, "IsSecWingman", isSecwingman);
}
void ManagerUIMessages::SendMessage_RefreshSupportShops(WeaponType type) {
  PostData(UIMessageTag::SUPPORT_SHOP_REFRESH, "Type", type);
}
void ManagerUIMessages::SendMessage_SupportShopChoosed() { Post(UIMessageTag::SUPPORT_SHOP_CHOOSED); }
void ManagerUIMessages::SendMessage_WeaponChoosed(Weapon* weapon) {
  PostData(UIMessageTag::WEAPONS_CHOOSED, "Weapon", weapon);
}
// Goes through PostData with no pairs, so receivers get a payload object. Changing this or the
// next sender to Post would send the tag without one.
void ManagerUIMessages::SendMessage_UpdateSynthesis() { PostData(UIMessageTag::UPDATE_SYNTHESIS); }
void ManagerUIMessages::SendMessage_CloseEquipsButton() { PostData(UIMessageTag::CLOSE_EQUIPS_BUTTON); }
void ManagerUIMessages::SendMessage_WeaponsGradeUpdate() { Post(UIMessageTag::WEAPONGRADE_UPDATE); }

// ---- detail windows and tooltips ----

void ManagerUIMessages::SendMessage_WeaponDetail(Weapon* weapon, bool showBtn, bool isEquip, float offset,
                                                 bool fromShop, float xoffset, bool isSecWingman) {
  std::unique_ptr<WinData> data = Bus().GetOneData();
  // The pairs follow a different order from the parameters: fromShop stands between the two floats
  // in the signature but after both here. Match them by name when editing, and note the lower-case
  // start of "xOffset".
  AddAll(*data, "Weapon", weapon, "ShowBtn", showBtn, "Equip", isEquip, "Offset", offset, "xOffset", xoffset,
         "FromShop", fromShop, "IsSecWingman", isSecWingman);
  // Calling an empty std::function throws std::bad_function_call, so the lookup is tested first.
  // Without one, the message still goes out, just without the key.
  if (const NowWeaponLookup& lookup = NowWeaponSource()) {
    // Tests the optional, not the pointer inside it. An answer holding null still adds "NowWeapon"
    // with a null Weapon*, so a receiver must tell a missing key from a null value. This has to
    // happen before the payload is moved to the bus.
    if (std::optional<Weapon*> now = lookup(weapon)) data->AddData("NowWeapon", *now);
  }
  Bus().SendMessage(UIMessageTag::WEAPON_DETAIL, std::move(data));
}
void ManagerUIMessages::SendMessage_CloseDetails() { Post(UIMessageTag::CLOSE_DETAIL); }
void ManagerUIMessages::SendMessage_WeaponSkillPreInfo(std::string desc, bool isNowWeapon) {
  PostData(UIMessageTag::BULLETINFO_DETAIL, "Desc", std::move(desc), "IsNow", isNowWeapon);
}
// Both record keys are added even when one pointer is null, so receivers should test the pointer,
// not the key's presence. The typed parameters give a null its proper pointer type in the payload.
void ManagerUIMessages::SendMessage_PropDetail(const PropConfig* prop, const OutGamePropConfig* outProp, float offset,
                                               std::int32_t height) {
  PostData(UIMessageTag::PROP_DETAIL, "Prop", prop, "OutProp", outProp, "Offset", offset, "Height", height);
}
void ManagerUIMessages::SendMessage_InfoDetailDesc(std::string name, std::string desc, float offsetX, float offsetY,
                                                   std::int32_t height) {
  PostData(UIMessageTag::INFO_DETAIL_DESC, "Name", std::move(name), "Desc", std::move(desc), "OffsetX", offsetX,
           "OffsetY", offsetY, "Height", height);
}
void ManagerUIMessages::SendMessage_SkillDetail(const SkillStateBase* skill, float offset, std::int32_t height) {
  PostData(UIMessageTag::SKILL_DESC, "Skill", skill, "Offset", offset, "Height", height);
}
// "Prop" is a const NYShopPropsConfig* here, but a const PropConfig* under PROP_DETAIL.
void ManagerUIMessages::SendMessage_NYPropDetail(const NYShopPropsConfig* prop, float offset, std::int32_t height) {
  PostData(UIMessageTag::NY_PROPDETAIL, "Prop", prop, "Offset", offset, "Height", height);
}
void ManagerUIMessages::SendMessage_SetCenter(bool isFromMyinfoDetail) {
  PostData(UIMessageTag::SET_CENTER, "MyInfo", isFromMyinfoDetail);
}
void ManagerUIMessages::SendMessage_SetBack() { Post(UIMessageTag::SET_BACK); }

// ---- run results and main hall ----

void ManagerUIMessages::SendMessage_GameSettle(bool win) { PostData(UIMessageTag::GAME_SETTLE, "Win", win); }
// The argument list picks the tag: GameSettle(true) posts GAME_SETTLE with "Win", while
// GameSettle() posts GAME_SETTLE2 with no payload.
void ManagerUIMessages::SendMessage_GameSettle() { Post(UIMessageTag::GAME_SETTLE2); }
void ManagerUIMessages::SendMessage_GameProgress() { Post(UIMessageTag::GAME_PROGRESS); }
void ManagerUIMessages::SendMessage_GameWin() { Post(UIMessageTag::WIN); }
// "SkillPoint" is a bool, not a number of points.
void ManagerUIMessages::SendMessage_ReturnHall(bool skillPointChange) {
  PostData(UIMessageTag::RETURN_HALL, "SkillPoint", skillPointChange);
}
void ManagerUIMessages::SendMessage_ResetHall() { Post(UIMessageTag::RESET_HALL); }
void ManagerUIMessages::SendMessage_HideMissionPoint() { Post(UIMessageTag::MAINHALL_MISSION_POINT); }
void ManagerUIMessages::SendMessage_GetDayAward() { Post(UIMessageTag::GET_DAYAWARD); }
void ManagerUIMessages::SendMessage_7DatsGetAward() { Post(UIMessageTag::AWARD_GET); }
void ManagerUIMessages::SendMessage_OpenSavenDaysUI() { Post(UIMessageTag::OPEN_SAVENDAYS); }
void ManagerUIMessages::SendMessage_InitBuff() { Post(UIMessageTag::MYINFO_SKILL_REFRESH); }
void ManagerUIMessages::SendMessage_InitMyInfo() { Post(UIMessageTag::MYINFO_DETAIL); }
void ManagerUIMessages::SendMessage_CloseMyInfo() { Post(UIMessageTag::CLOSE_MYINFO); }
void ManagerUIMessages::SendMessage_RankType(RankType type) { PostData(UIMessageTag::RANKLIST_TYPE, "Type", type); }

// ---- progression screens ----

void ManagerUIMessages::SendMessage_SkillStateSubmit(std::int32_t id) {
  // Submit and description use the same "SkillState" key for their id, so a handler shared by both
  // must look at the tag.
  PostData(UIMessageTag::SKILLSTATE_SUBMIT, "SkillState", id);
}
void ManagerUIMessages::SendMessage_SkillStateDesc(std::int32_t id) {
  PostData(UIMessageTag::SKILLSTATE_DESC, "SkillState", id);
}
void ManagerUIMessages::SendMessage_SkillPointUpdate() { Post(UIMessageTag::SKILLPOINT_UPDATE); }
void ManagerUIMessages::SendMessage_SkillStateShowTree(std::int32_t id) {
  PostData(UIMessageTag::SKILLSTATE_SHOWTREE, "Tree", id);
}
void ManagerUIMessages::SendMessage_LobbyWeaponChoosed(Weapon* weapon, bool isFromBag) {
  PostData(UIMessageTag::LOBBY_WEAPON_CHOOSED, "Weapon", weapon, "IsFromBag", isFromBag);
}
void ManagerUIMessages::SendMessage_ChangeDriver(const DriverConfig* driver) {
  PostData(UIMessageTag::CHANGE_DRIVER, "Driver", driver);
}
// Carries a bare id under "Id", where the driver messages around it carry the config record under
// "Driver".
void ManagerUIMessages::SendMessage_CurrentDriver(std::int32_t id) {
  PostData(UIMessageTag::CURRENT_DRIVER, "Id", id);
}
void ManagerUIMessages::SendMessage_LobbyDriverRoom() { Post(UIMessageTag::LOBBY_DRIVERROOM_UI); }
void ManagerUIMessages::SendMessage_LobbyDriverFlight(const DriverConfig* driver) {
  PostData(UIMessageTag::LOBBY_DRIVERROOM_FLIGHT, "Driver", driver);
}
void ManagerUIMessages::SendMessage_AfterBuySkin(const DriverConfig* driver) {
  PostData(UIMessageTag::COMFIRM_BUY_SKIN, "Driver", driver);
}
void ManagerUIMessages::SendMessage_ReturnBuySkin() { Post(UIMessageTag::RETURN_BUY_SKIN); }
void ManagerUIMessages::SendMessage_WarSupply(const WeaponConfig* weapon, bool equip, std::int32_t price,
                                              Weapon* weapon_) {
  // "Weapon" is the config record here and "Weapon_" the run weapon, whereas in the equip and
  // detail messages "Weapon" is the run weapon. A receiver must choose the type by tag.
  PostData(UIMessageTag::WAR_SUPPLY_BUY, "Weapon", weapon, "Equip", equip, "Price", price, "Weapon_", weapon_);
}
void ManagerUIMessages::SendMessage_WarSupplyRefreshAfterBuy() { Post(UIMessageTag::WAR_SUPPLY_CONFIRM); }

// ---- collection, missions, awards, shop, tutorial and events ----

void ManagerUIMessages::SendMessage_WeaponIllAwardId(std::int32_t id) {
  PostData(UIMessageTag::WEAPON_GETAWARD, "ID", id);
}
// The parameter called id is a record pointer, so "ID" reads as const FlightConfig* here but as
// std::int32_t under WEAPON_GETAWARD.
void ManagerUIMessages::SendMessage_MonsterIllAwardId(const FlightConfig* id) {
  PostData(UIMessageTag::MONSTER_GETAWARD, "ID", id);
}
void ManagerUIMessages::SendMessage_WeaponillustratedDetail(const WeaponConfig* config) {
  PostData(UIMessageTag::WEAPON_ILLUSTRATED_DETAILS, "Config", config);
}
void ManagerUIMessages::SendMessage_MonsterIllustratedDetail(const FlightConfig* config) {
  PostData(UIMessageTag::MONSTER_ILLUSTRATED_DETAILS, "Config", config);
}
void ManagerUIMessages::SendMessage_MonsterIllustratedAreaDetail(AreaType area) {
  PostData(UIMessageTag::MONSTER_ILL_AREA_DETAIL, "Area", area);
}
// "Area" is a plain std::int32_t here, while the area detail and MONSTER_CHECK_NEW messages store
// an AreaType under the same key.
void ManagerUIMessages::SendMessage_MonsterAreaRefresh(bool fromOneClick, std::int32_t area) {
  PostData(UIMessageTag::MONSTER_AREAT_FRESH, "OneClick", fromOneClick, "Area", area);
}
void ManagerUIMessages::SendMessage_AchievementTip(const AchievementConfig* achi) {
  PostData(UIMessageTag::ACHIEVEMENT_TIP, "Achievement", achi);
}
void ManagerUIMessages::SendMessage_AchievementHasAward(std::int32_t count) {
  PostData(UIMessageTag::ACHIEVEMENT_GETNEW, "Count", count);
}
void ManagerUIMessages::SendMessage_WeaponNewTip() { Post(UIMessageTag::WEAPONILL_CHECK_NEW); }
void ManagerUIMessages::SendMessage_MonsterNoAwardGet() { Post(UIMessageTag::MONSTER_NO_AWARD); }
void ManagerUIMessages::SendMessage_MonsterAwardt(AreaType area) {
  PostData(UIMessageTag::MONSTER_CHECK_NEW, "Area", area);
}
void ManagerUIMessages::SendMessage_IllPushUI(engine::GameObject* window) {
  PostData(UIMessageTag::ILL_UI_PUSH, "Window", window);
}
// Only the hour is a float; minutes and seconds are std::int32_t and must be read as such.
void ManagerUIMessages::SendMessage_RefreshShopTime(float hour, std::int32_t minutes, std::int32_t seconds) {
  PostData(UIMessageTag::SHOW_TIME, "Hour", hour, "Minutes", minutes, "Seconds", seconds);
}
void ManagerUIMessages::SendMessage_ResetCrystal() { Post(UIMessageTag::CRYSTAL_RETUI); }
void ManagerUIMessages::SendMessage_RefreshCrystalTime() { Post(UIMessageTag::CRYSTAL_COUNT_DOWN); }
void ManagerUIMessages::SendMessage_SystemOpenType(SystemKind system) {
  PostData(UIMessageTag::SYSTEM_OPEN_TYPE, "System", system);
}
void ManagerUIMessages::SendMessage_AchievementAward(std::int32_t num, MoneyType mt, bool useADProp) {
  PostData(UIMessageTag::AWARD_TIP, "Num", num, "MoneyType", mt, "UseProp", useADProp);
}
void ManagerUIMessages::SendMessage_ShopBuyAwardTip(const OutGamePropConfig* prop, bool useADProp,
                                                    std::int32_t selectNum) {
  PostData(UIMessageTag::AWARD_TIP_2, "Prop", prop, "UseProp", useADProp, "SelectNum", selectNum);
}
// One of three award messages, each with its own tag and keys; this one has no "UseProp". The
// pairs are swapped against the parameters, which is harmless because receivers read by key.
void ManagerUIMessages::SendMessage_SkinBuyAwardTip(const SkinInfo* skin, bool fromBuy) {
  PostData(UIMessageTag::AWARD_TIP_3, "FromBuy", fromBuy, "Skin", skin);
}
void ManagerUIMessages::SendMessage_GuideTalks(GuideStep step) { PostData(UIMessageTag::GuideTalks, "Step", step); }
void ManagerUIMessages::SendMessage_ShowSkip() { Post(UIMessageTag::SHOW_SKIP); }
void ManagerUIMessages::SendMessage_ConfirmBuy(const OutGamePropConfig* prop, std::int32_t propIdx, Weapon* weapon,
                                               MoneyType type, std::int32_t price, const SkinInfo* skin,
                                               const DriverConfig* driver) {
  // All seven keys are added for each purchase, so one that concerns only a skin still carries
  // "Prop", "Weapon" and "Driver" as null pointers. propIdx and price are both std::int32_t, so a
  // call that swaps them compiles; here they go to "PropIndex" and "Price".
  PostData(UIMessageTag::CONFIRM_BUY, "Prop", prop, "Weapon", weapon, "MoneyType", type, "Price", price, "PropIndex",
           propIdx, "Skin", skin, "Driver", driver);
}
void ManagerUIMessages::SendMessage_RefreshShopAfterConfirmBuy() { Post(UIMessageTag::AFTER_BUY_REFRESH_SHOP); }
void ManagerUIMessages::SendMessage_OpenInfiniteMissionDetail() { Post(UIMessageTag::NEWYEAR_OPEN_INFINITEM); }
void ManagerUIMessages::SendMessage_OpenNYBuyConfirm(const NYShopPropsConfig* prop, Weapon* weapon) {
  PostData(UIMessageTag::NEWYEAR_BUYCONFIRM, "Prop", prop, "Weapon", weapon);
}
void ManagerUIMessages::SendMessage_NYRefreshShop(bool replace) {
  PostData(UIMessageTag::NEWYEAR_AFTERBUY_REFRESH, "Replace", replace);
}
// Like the infinite refresh below, this only signals a change; receivers must fetch the new state
// themselves.
void ManagerUIMessages::SendMessage_NYRefreshMissions() { Post(UIMessageTag::NEWYEAR_AFTERGET_REFRESH); }
void ManagerUIMessages::SendMessage_NYRefreshInfinite() { Post(UIMessageTag::NEWYEAR_REFRESH_INFINITE); }
