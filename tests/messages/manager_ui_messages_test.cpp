/*
 * Drives the senders of ManagerUIMessages and checks what arrives on the ManagerMessages bus: the
 * tag, whether a payload came along, and the names, types and values of its keys. A BusSpy
 * registered for every tag copies each message into a log during the send, and the tests read that
 * log afterwards. The bus, the senders and the weapon lookup are shared static state, so the
 * fixture resets them first and only then builds the spy, whose handlers have to sit on the new
 * bus. Further tests cover nested sends, payloads going back to the pool, sends without a receiver
 * and the choice of the NowWeapon value.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "data/config/flight_config.h"
#include "data/config/mission_config.h"
#include "data/config/prop_config.h"
#include "data/config/skill_config.h"
#include "data/config/weapon_config.h"
#include "framework/core/manager_messages.h"
#include "messages/manager_ui_messages.h"

// Defined at global scope, since inside the unnamed namespace below it would be a type of its own.
// A std::any holding this enum also differs in type from one holding an int32_t, even with the
// same number inside, and the payload checks rely on that.
enum class SupportType : std::int32_t { None = 0, SupportShop = 1, SupportSynthesis = 2, Max = 3 };

namespace {

// Fetches the instance on each call instead of keeping a reference, because the fixture and one of
// the tests replace the bus through ResetInstance.
ManagerMessages& Bus() { return ManagerMessages::Instance(); }
ManagerUIMessages& UI() { return ManagerUIMessages::Instance(); }

// One message as a handler saw it; the payload's values are copied out during the send.
struct Seen {
  UIMessageTag tag = UIMessageTag::INVALID;
  // Keeps a message sent with no payload apart from one whose payload has no keys; the values map
  // is empty in both cases.
  bool hasPayload = false;
  std::map<std::string, std::any> values;
};

// Records every message of every tag.
struct BusSpy {
  // Static because the handlers are plain static functions with no object to write to. It points
  // at the current spy's vector, or at a test's own, and must be set before any message reaches a
  // handler.
  static inline std::vector<Seen>* log = nullptr;
  static inline std::function<void(WinData*)> nested;
  std::vector<Seen> seen;

  // Copies the payload's map rather than keeping the pointer, because the payload returns to the
  // pool after the send and the tests look at the values later.
  static void OnAny(UIMessageTag tag, WinData* data) {
    Seen s;
    s.tag = tag;
    s.hasPayload = data != nullptr;
    if (data)
      for (const auto& [k, v] : data->DataMap) s.values[k] = v;
    log->push_back(std::move(s));
  }
  template <int Tag>
  static void Handler(WinData* data) {
    // A handler receives only the payload and not the tag, so each tag gets its own instantiation
    // and the template argument supplies the tag to record.
    OnAny(static_cast<UIMessageTag>(Tag), data);
  }
  template <int... Tags>
  static void RegisterAll(std::integer_sequence<int, Tags...>) {
    (Bus().RegisterMsgHandler(static_cast<UIMessageTag>(Tags), MessageDelegate(&Handler<Tags>)), ...);
  }
  // Sets the log before registering, so no handler can run without a place to write. Registration
  // goes to whatever bus is current, so a spy has to be built after
  // ManagerMessages::ResetInstance.
  BusSpy() {
    log = &seen;
    // The sequence runs from 0 to kUIMessageTagCount - 1, and the fold in RegisterAll registers
    // one handler for each number. A message under an unexpected tag is therefore recorded too,
    // which lets the tests count messages exactly.
    RegisterAll(std::make_integer_sequence<int, kUIMessageTagCount>());
  }
  // The handlers stay registered when the spy goes away, and with a null log they have nowhere to
  // write. Reset the bus, or point the log at another vector, before sending again.
  ~BusSpy() { log = nullptr; }
};

class ManagerUIMessagesTest : public ::testing::Test {
 protected:
  // The order matters: the spy comes last because its handlers would be lost with the old bus if
  // ResetInstance ran after it. Clearing the lookup makes each test start without a NowWeapon key.
  void SetUp() override {
    ManagerMessages::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerUIMessages::SetNowWeaponLookup(nullptr);
    spy = std::make_unique<BusSpy>();
  }
  void TearDown() override {
    spy.reset();
    // The lookup is static and one test installs a lambda that refers to its local variables, so
    // it must not survive into the next test.
    ManagerUIMessages::SetNowWeaponLookup(nullptr);
    ManagerMessages::ResetInstance();
  }
  std::unique_ptr<BusSpy> spy;
};

// Distinct stand-in addresses for run weapons and scene objects (only compared, never read).
int weaponCells[4];
// Valid for 0 to 3, the size of weaponCells. The pointer leads to an int and not to a Weapon, so
// code under test that dereferences it would break these tests.
Weapon* W(int i) { return reinterpret_cast<Weapon*>(&weaponCells[i]); }
int objectCell;
engine::GameObject* Obj() { return reinterpret_cast<engine::GameObject*>(&objectCell); }

// Values of the types the payloads carry compare equal when their type and value are equal.
template <typename... Ts>
bool SameAs(const std::any& a, const std::any& b) {
  // Compares the stored types first, so an int32_t 1 and an enum with the value 1 are never the
  // same. Past this line one type check is enough for both casts.
  if (a.type() != b.type()) return false;
  bool same = false;
  // Tells "the type is in the list but the values differ" from "the type is not in the list". The
  // fold below tries the listed types in turn and compares once, at the match.
  bool known = false;
  (([&] {
     if (!known && a.type() == typeid(Ts)) {
       known = true;
       same = std::any_cast<const Ts&>(a) == std::any_cast<const Ts&>(b);
     }
   }()),
   ...);
  // A type missing from the list counts as different even when the values are equal, so an
  // unlisted payload type fails the test rather than passing unchecked. Two empty std::any objects
  // also compare as different.
  return known && same;
}
bool Same(const std::any& a, const std::any& b) {
  // A new payload type has to be added here before a row can use it. Types must match exactly,
  // constness of the pointee included: const WeaponConfig* would not cover WeaponConfig*. Pointers
  // compare by address, and the weapon vector element by element in order.
  return SameAs<std::int32_t, std::int64_t, float, bool, std::string, SupportType, WeaponType, MoneyType, SystemKind,
                RankType, AreaType, GuideStep, Weapon*, std::vector<Weapon*>, engine::GameObject*,
                const WeaponConfig*, const FlightConfig*, const DriverConfig*, const OutGamePropConfig*,
                const PropConfig*, const SkillStateBase*, const NYShopPropsConfig*, const AchievementConfig*,
                const SkinInfo*>(a, b);
}

// None means the handler gets a null pointer, Empty a payload without keys, and Keyed a payload
// with the keys listed in the row.
enum class Shape { None, Empty, Keyed };

// One sender call and the message it must cause. The sender text only labels failures, and send
// holds the call itself so that the loop can clear the spy right before it.
struct Row {
  const char* sender;
  std::function<void()> send;
  UIMessageTag tag;
  Shape shape;
  // The full set of keys, not a selection: the test compares the count as well, so an additional
  // key in the payload fails the row.
  std::vector<std::pair<std::string, std::any>> keys;
};

TEST_F(ManagerUIMessagesTest, EverySenderPostsItsTagWithItsKeysAndTypes) {
  // These objects only lend their addresses to the payloads. The row lambdas capture them by
  // reference, which works because the rows are run before this test returns.
  const WeaponConfig weaponCfg;
  const FlightConfig flightCfg;
  const DriverConfig driverCfg;
  const OutGamePropConfig outProp;
  const PropConfig prop;
  const SkillStateBase skill;
  const NYShopPropsConfig nyProp;
  const AchievementConfig achi;
  const SkinInfo skin;
  using I = std::int32_t;
  // Shortens the rows for messages without a payload: the shape is None and the key list is empty,
  // so the loop expects a null pointer and zero values.
  auto none = [](const char* n, std::function<void()> f, UIMessageTag t) { return Row{n, std::move(f), t, Shape::None, {}}; };
  auto& ui = UI();

  // The expected values must have the exact type the sender stores: I{37} is an int32_t, and a
  // text needs std::string because a bare literal would be stored as const char*. A null pointer
  // needs a cast too, since plain nullptr would be stored as std::nullptr_t. Arguments that differ
  // within a call expose swapped keys: SwitchMap(4, true, false) must give MapID 4, ShowTips true
  // and Spurt false. The key order in a row has no meaning, as the loop looks keys up by name.
  const std::vector<Row> rows = {
      none("SendMessage_GamePause", [&] { ui.SendMessage_GamePause(); }, UIMessageTag::GAME_PAUSE_MASK),
      none("SendMessage_PlayMask", [&] { ui.SendMessage_PlayMask(); }, UIMessageTag::PLAY_MASK),
      none("SendMessage_GameStart", [&] { ui.SendMessage_GameStart(); }, UIMessageTag::GAME_START_MASK),
      {"SendMessage_GatherGold", [&] { ui.SendMessage_GatherGold(37); }, UIMessageTag::GATHERGOLD_UPDATE, Shape::Keyed,
       {{"Number", I{37}}}},
      {"SendMessage_WarningBoss", [&] { ui.SendMessage_WarningBoss(3001); }, UIMessageTag::WARNING_BOSS, Shape::Keyed,
       {{"Boss", I{3001}}}},
      {"SendMessage_HitMask", [&] { ui.SendMessage_HitMask(true, 1); }, UIMessageTag::HIT_MASK, Shape::Keyed,
       {{"CallHide", true}, {"AnimTag", I{1}}}},
      {"SendMessage_BossShow", [&] { ui.SendMessage_BossShow(true); }, UIMessageTag::BOSS_SHOW, Shape::Keyed,
       {{"Show", true}}},
      none("SendMessage_BossHP", [&] { ui.SendMessage_BossHP(); }, UIMessageTag::BOSS_UPDATE),
      {"SendMessage_SwitchMap", [&] { ui.SendMessage_SwitchMap(4, true, false); }, UIMessageTag::SWITCH_MAP,
       Shape::Keyed, {{"MapID", I{4}}, {"ShowTips", true}, {"Spurt", false}}},
      {"SendMessage_SwitchMap2", [&] { ui.SendMessage_SwitchMap2(true); }, UIMessageTag::SWITCH_MAP2, Shape::Keyed,
       {{"Spurt", true}}},
      {"SendMessage_FromSpurt", [&] { ui.SendMessage_FromSpurt(true); }, UIMessageTag::ISFROM_SPURT, Shape::Keyed,
       {{"Spurt", true}}},
      {"SendMessage_SupportShop", [&] { ui.SendMessage_SupportShop(true, SupportType::SupportSynthesis); },
       UIMessageTag::SUPPORT_SHOP, Shape::Keyed, {{"Show", true}, {"Support", SupportType::SupportSynthesis}}},
      {"SendMessage_SupportSwitch", [&] { ui.SendMessage_SupportSwitch(true); }, UIMessageTag::SUPPORT_SWITCH,
       Shape::Keyed, {{"Shop", true}}},
      {"SendMessage_FlightHp", [&] { ui.SendMessage_FlightHp(0.25f); }, UIMessageTag::FLIGHT_HP, Shape::Keyed,
       {{"Percent", 0.25f}}},
      {"SendMessage_FlightShield", [&] { ui.SendMessage_FlightShield(0.75f); }, UIMessageTag::FLIGHT_SHIELD,
       Shape::Keyed, {{"Percent", 0.75f}}},
      {"Sendmessage_SkillPercent", [&] { ui.Sendmessage_SkillPercent(1.0f); }, UIMessageTag::FLIGHT_SKILL,
       Shape::Keyed, {{"Percent", 1.0f}}},
      none("SendMessage_SkillUpdate", [&] { ui.SendMessage_SkillUpdate(); }, UIMessageTag::SKILL_UPDATE),
      {"SendMessage_TimeCountDown", [&] { ui.SendMessage_TimeCountDown(-1); }, UIMessageTag::SHOW_REVIVE,
       Shape::Keyed, {{"Time", I{-1}}}},
      none("SendMessage_ReturnMask", [&] { ui.SendMessage_ReturnMask(); }, UIMessageTag::RETURN_MASK),
      none("SendMessage_StartTime", [&] { ui.SendMessage_StartTime(); }, UIMessageTag::GAME_STARTTIME),
      {"SendMessage_ScoreUpdate", [&] { ui.SendMessage_ScoreUpdate(120, 1); }, UIMessageTag::GAME_SCORING,
       Shape::Keyed, {{"AddScore", I{120}}, {"Tag", I{1}}}},
      {"SendMessage_PassBulletPoint", [&] { ui.SendMessage_PassBulletPoint(9); }, UIMessageTag::PASSBULLET_POINT,
       Shape::Keyed, {{"Point", I{9}}}},
      none("SendMessage_CurrentMapidxWave", [&] { ui.SendMessage_CurrentMapidxWave(); }, UIMessageTag::GAME_MAP_WAVE),
      none("SendMessage_HideSkillGuide", [&] { ui.SendMessage_HideSkillGuide(); }, UIMessageTag::HIDE_SKILLGUIDE),
      none("SendMessage_ShowInvest", [&] { ui.SendMessage_ShowInvest(); }, UIMessageTag::Invest_Time),
      {"SendMessage_RefreshScoreRate", [&] { ui.SendMessage_RefreshScoreRate(9); }, UIMessageTag::NOLIMIT_SCORERATE,
       Shape::Keyed, {{"Rate", I{9}}}},
      {"SendMessage_InvestTimeRefresh", [&] { ui.SendMessage_InvestTimeRefresh(4.5f); },
       UIMessageTag::INVEST_UITIME_REFRESH, Shape::Keyed, {{"Time", 4.5f}}},
      // support stop
      {"SendMessage_WeaponEquip", [&] { ui.SendMessage_WeaponEquip(W(0), true, false, true); },
       UIMessageTag::EQUIP_WEAPON, Shape::Keyed,
       {{"Weapon", W(0)}, {"Equip", true}, {"SecWingman", false}, {"OldWingman", true}}},
      {"SendMessage_WeaponSynthesis", [&] { ui.SendMessage_WeaponSynthesis(W(1)); }, UIMessageTag::WEAPON_SYNTHESIS,
       Shape::Keyed, {{"Weapon", W(1)}}},
      none("SendMessage_SupportReturnBag", [&] { ui.SendMessage_SupportReturnBag(); },
           UIMessageTag::SUPPORT_RETURN_BAG),
      {"SendMessage_Overload", [&] { ui.SendMessage_Overload({W(0), W(2)}); }, UIMessageTag::SUPPORT_OVERLOAD,
       Shape::Keyed, {{"Weapons", std::vector<Weapon*>{W(0), W(2)}}}},
      none("SendMessage_UpdateShop", [&] { ui.SendMessage_UpdateShop(nullptr); }, UIMessageTag::SUPPORTSHOP_UPDATE),
      {"SendMessage_WarehouseRefalsh", [&] { ui.SendMessage_WarehouseRefalsh(true); }, UIMessageTag::WAREHOUSE_REFLASH,
       Shape::Keyed, {{"Detail", true}}},
      none("SendMessage_SynthesisOne", [&] { ui.SendMessage_SynthesisOne(); }, UIMessageTag::SYNTHESIS_ONE),
      {"SendMessage_SynthesisSuccess", [&] { ui.SendMessage_SynthesisSuccess(3); }, UIMessageTag::SYNTHESIS_SUCCESS,
       Shape::Keyed, {{"Success", I{3}}}},
      {"SendMessage_DetailWeaponChange", [&] { ui.SendMessage_DetailWeaponChange(true); },
       UIMessageTag::DETAIL_CHANGE_WEAPON, Shape::Keyed, {{"IsSecWingman", true}}},
      {"SendMessage_RefreshSupportShops", [&] { ui.SendMessage_RefreshSupportShops(WeaponType::Flank); },
       UIMessageTag::SUPPORT_SHOP_REFRESH, Shape::Keyed, {{"Type", WeaponType::Flank}}},
      none("SendMessage_SupportShopChoosed", [&] { ui.SendMessage_SupportShopChoosed(); },
           UIMessageTag::SUPPORT_SHOP_CHOOSED),
      {"SendMessage_WeaponChoosed", [&] { ui.SendMessage_WeaponChoosed(W(3)); }, UIMessageTag::WEAPONS_CHOOSED,
       Shape::Keyed, {{"Weapon", W(3)}}},
      {"SendMessage_UpdateSynthesis", [&] { ui.SendMessage_UpdateSynthesis(); }, UIMessageTag::UPDATE_SYNTHESIS,
       Shape::Empty, {}},
      {"SendMessage_CloseEquipsButton", [&] { ui.SendMessage_CloseEquipsButton(); },
       UIMessageTag::CLOSE_EQUIPS_BUTTON, Shape::Empty, {}},
      none("SendMessage_WeaponsGradeUpdate", [&] { ui.SendMessage_WeaponsGradeUpdate(); },
           UIMessageTag::WEAPONGRADE_UPDATE),
      // detail windows and tooltips
      {"SendMessage_WeaponDetail", [&] { ui.SendMessage_WeaponDetail(W(0), true, false, 1.5f, true, -2.5f, true); },
       UIMessageTag::WEAPON_DETAIL, Shape::Keyed,
       {{"Weapon", W(0)},
        {"ShowBtn", true},
        {"Equip", false},
        {"Offset", 1.5f},
        {"xOffset", -2.5f},
        {"FromShop", true},
        {"IsSecWingman", true}}},
      none("SendMessage_CloseDetails", [&] { ui.SendMessage_CloseDetails(); }, UIMessageTag::CLOSE_DETAIL),
      {"SendMessage_WeaponSkillPreInfo", [&] { ui.SendMessage_WeaponSkillPreInfo("spread", true); },
       UIMessageTag::BULLETINFO_DETAIL, Shape::Keyed, {{"Desc", std::string("spread")}, {"IsNow", true}}},
      {"SendMessage_PropDetail", [&] { ui.SendMessage_PropDetail(&prop, nullptr, 2.0f, 140); },
       UIMessageTag::PROP_DETAIL, Shape::Keyed,
       {{"Prop", &prop},
        {"OutProp", static_cast<const OutGamePropConfig*>(nullptr)},
        {"Offset", 2.0f},
        {"Height", I{140}}}},
      {"SendMessage_InfoDetailDesc", [&] { ui.SendMessage_InfoDetailDesc("Dodge", "desc", 1.0f, 2.0f, 80); },
       UIMessageTag::INFO_DETAIL_DESC, Shape::Keyed,
       {{"Name", std::string("Dodge")},
        {"Desc", std::string("desc")},
        {"OffsetX", 1.0f},
        {"OffsetY", 2.0f},
        {"Height", I{80}}}},
      {"SendMessage_SkillDetail", [&] { ui.SendMessage_SkillDetail(&skill, 3.0f, 60); }, UIMessageTag::SKILL_DESC,
       Shape::Keyed, {{"Skill", &skill}, {"Offset", 3.0f}, {"Height", I{60}}}},
      {"SendMessage_NYPropDetail", [&] { ui.SendMessage_NYPropDetail(&nyProp, 4.0f, 70); },
       UIMessageTag::NY_PROPDETAIL, Shape::Keyed, {{"Prop", &nyProp}, {"Offset", 4.0f}, {"Height", I{70}}}},
      {"SendMessage_SetCenter", [&] { ui.SendMessage_SetCenter(false); }, UIMessageTag::SET_CENTER, Shape::Keyed,
       {{"MyInfo", false}}},
      none("SendMessage_SetBack", [&] { ui.SendMessage_SetBack(); }, UIMessageTag::SET_BACK),
      // run results and main hall
      {"SendMessage_GameSettle(win)", [&] { ui.SendMessage_GameSettle(true); }, UIMessageTag::GAME_SETTLE,
       Shape::Keyed, {{"Win", true}}},
      none("SendMessage_GameSettle()", [&] { ui.SendMessage_GameSettle(); }, UIMessageTag::GAME_SETTLE2),
      none("SendMessage_GameProgress", [&] { ui.SendMessage_GameProgress(); }, UIMessageTag::GAME_PROGRESS),
      none("SendMessage_GameWin", [&] { ui.SendMessage_GameWin(); }, UIMessageTag::WIN),
      {"SendMessage_ReturnHall", [&] { ui.SendMessage_ReturnHall(true); }, UIMessageTag::RETURN_HALL, Shape::Keyed,
       {{"SkillPoint", true}}},
      none("SendMessage_ResetHall", [&] { ui.SendMessage_ResetHall(); }, UIMessageTag::RESET_HALL),
      none("SendMessage_HideMissionPoint", [&] { ui.SendMessage_HideMissionPoint(); },
           UIMessageTag::MAINHALL_MISSION_POINT),
      none("SendMessage_GetDayAward", [&] { ui.SendMessage_GetDayAward(); }, UIMessageTag::GET_DAYAWARD),
      none("SendMessage_7DatsGetAward", [&] { ui.SendMessage_7DatsGetAward(); }, UIMessageTag::AWARD_GET),
      none("SendMessage_OpenSavenDaysUI", [&] { ui.SendMessage_OpenSavenDaysUI(); }, UIMessageTag::OPEN_SAVENDAYS),
      none("SendMessage_InitBuff", [&] { ui.SendMessage_InitBuff(); }, UIMessageTag::MYINFO_SKILL_REFRESH),
      none("SendMessage_InitMyInfo", [&] { ui.SendMessage_InitMyInfo(); }, UIMessageTag::MYINFO_DETAIL),
      none("SendMessage_CloseMyInfo", [&] { ui.SendMessage_CloseMyInfo(); }, UIMessageTag::CLOSE_MYINFO),
      {"SendMessage_RankType", [&] { ui.SendMessage_RankType(static_cast<RankType>(1)); },
       UIMessageTag::RANKLIST_TYPE, Shape::Keyed, {{"Type", static_cast<RankType>(1)}}},
      // progression screens
      {"SendMessage_SkillStateSubmit", [&] { ui.SendMessage_SkillStateSubmit(10101); },
       UIMessageTag::SKILLSTATE_SUBMIT, Shape::Keyed, {{"SkillState", I{10101}}}},
      {"SendMessage_SkillStateDesc", [&] { ui.SendMessage_SkillStateDesc(20102); }, UIMessageTag::SKILLSTATE_DESC,
       Shape::Keyed, {{"SkillState", I{20102}}}},
      none("SendMessage_SkillPointUpdate", [&] { ui.SendMessage_SkillPointUpdate(); },
           UIMessageTag::SKILLPOINT_UPDATE),
      {"SendMessage_SkillStateShowTree", [&] { ui.SendMessage_SkillStateShowTree(2); },
       UIMessageTag::SKILLSTATE_SHOWTREE, Shape::Keyed, {{"Tree", I{2}}}},
      {"SendMessage_LobbyWeaponChoosed", [&] { ui.SendMessage_LobbyWeaponChoosed(W(1), true); },
       UIMessageTag::LOBBY_WEAPON_CHOOSED, Shape::Keyed, {{"Weapon", W(1)}, {"IsFromBag", true}}},
      {"SendMessage_ChangeDriver", [&] { ui.SendMessage_ChangeDriver(&driverCfg); }, UIMessageTag::CHANGE_DRIVER,
       Shape::Keyed, {{"Driver", &driverCfg}}},
      {"SendMessage_CurrentDriver", [&] { ui.SendMessage_CurrentDriver(5); }, UIMessageTag::CURRENT_DRIVER,
       Shape::Keyed, {{"Id", I{5}}}},
      none("SendMessage_LobbyDriverRoom", [&] { ui.SendMessage_LobbyDriverRoom(); },
           UIMessageTag::LOBBY_DRIVERROOM_UI),
      {"SendMessage_LobbyDriverFlight", [&] { ui.SendMessage_LobbyDriverFlight(&driverCfg); },
       UIMessageTag::LOBBY_DRIVERROOM_FLIGHT, Shape::Keyed, {{"Driver", &driverCfg}}},
      {"SendMessage_AfterBuySkin", [&] { ui.SendMessage_AfterBuySkin(&driverCfg); }, UIMessageTag::COMFIRM_BUY_SKIN,
       Shape::Keyed, {{"Driver", &driverCfg}}},
      none("SendMessage_ReturnBuySkin", [&] { ui.SendMessage_ReturnBuySkin(); }, UIMessageTag::RETURN_BUY_SKIN),
      {"SendMessage_WarSupply", [&] { ui.SendMessage_WarSupply(&weaponCfg, true, 300, W(2)); },
       UIMessageTag::WAR_SUPPLY_BUY, Shape::Keyed,
       {{"Weapon", &weaponCfg}, {"Equip", true}, {"Price", I{300}}, {"Weapon_", W(2)}}},
      none("SendMessage_WarSupplyRefreshAfterBuy", [&] { ui.SendMessage_WarSupplyRefreshAfterBuy(); },
           UIMessageTag::WAR_SUPPLY_CONFIRM),
      // collection, missions, awards, shop, tutorial and events
      {"SendMessage_WeaponIllAwardId", [&] { ui.SendMessage_WeaponIllAwardId(91); }, UIMessageTag::WEAPON_GETAWARD,
       Shape::Keyed, {{"ID", I{91}}}},
      {"SendMessage_MonsterIllAwardId", [&] { ui.SendMessage_MonsterIllAwardId(&flightCfg); },
       UIMessageTag::MONSTER_GETAWARD, Shape::Keyed, {{"ID", &flightCfg}}},
      {"SendMessage_WeaponillustratedDetail", [&] { ui.SendMessage_WeaponillustratedDetail(&weaponCfg); },
       UIMessageTag::WEAPON_ILLUSTRATED_DETAILS, Shape::Keyed, {{"Config", &weaponCfg}}},
      {"SendMessage_MonsterIllustratedDetail", [&] { ui.SendMessage_MonsterIllustratedDetail(&flightCfg); },
       UIMessageTag::MONSTER_ILLUSTRATED_DETAILS, Shape::Keyed, {{"Config", &flightCfg}}},
      {"SendMessage_MonsterIllustratedAreaDetail",
       [&] { ui.SendMessage_MonsterIllustratedAreaDetail(AreaType::Area_Third); },
       UIMessageTag::MONSTER_ILL_AREA_DETAIL, Shape::Keyed, {{"Area", AreaType::Area_Third}}},
      {"SendMessage_MonsterAreaRefresh", [&] { ui.SendMessage_MonsterAreaRefresh(true, 3); },
       UIMessageTag::MONSTER_AREAT_FRESH, Shape::Keyed, {{"OneClick", true}, {"Area", I{3}}}},
      {"SendMessage_AchievementTip", [&] { ui.SendMessage_AchievementTip(&achi); }, UIMessageTag::ACHIEVEMENT_TIP,
       Shape::Keyed, {{"Achievement", &achi}}},
      {"SendMessage_AchievementHasAward", [&] { ui.SendMessage_AchievementHasAward(2); },
       UIMessageTag::ACHIEVEMENT_GETNEW, Shape::Keyed, {{"Count", I{2}}}},
      none("SendMessage_WeaponNewTip", [&] { ui.SendMessage_WeaponNewTip(); }, UIMessageTag::WEAPONILL_CHECK_NEW),
      none("SendMessage_MonsterNoAwardGet", [&] { ui.SendMessage_MonsterNoAwardGet(); },
           UIMessageTag::MONSTER_NO_AWARD),
      {"SendMessage_MonsterAwardt", [&] { ui.SendMessage_MonsterAwardt(AreaType::Area_Fifth); },
       UIMessageTag::MONSTER_CHECK_NEW, Shape::Keyed, {{"Area", AreaType::Area_Fifth}}},
      {"SendMessage_IllPushUI", [&] { ui.SendMessage_IllPushUI(Obj()); }, UIMessageTag::ILL_UI_PUSH, Shape::Keyed,
       {{"Window", Obj()}}},
      {"SendMessage_RefreshShopTime", [&] { ui.SendMessage_RefreshShopTime(3.0f, 59, 7); }, UIMessageTag::SHOW_TIME,
       Shape::Keyed, {{"Hour", 3.0f}, {"Minutes", I{59}}, {"Seconds", I{7}}}},
      none("SendMessage_ResetCrystal", [&] { ui.SendMessage_ResetCrystal(); }, UIMessageTag::CRYSTAL_RETUI),
      none("SendMessage_RefreshCrystalTime", [&] { ui.SendMessage_RefreshCrystalTime(); },
           UIMessageTag::CRYSTAL_COUNT_DOWN),
      {"SendMessage_SystemOpenType", [&] { ui.SendMessage_SystemOpenType(SystemKind::DriverRoom); },
       UIMessageTag::SYSTEM_OPEN_TYPE, Shape::Keyed, {{"System", SystemKind::DriverRoom}}},
      {"SendMessage_AchievementAward", [&] { ui.SendMessage_AchievementAward(500, MoneyType::Mao, true); },
       UIMessageTag::AWARD_TIP, Shape::Keyed, {{"Num", I{500}}, {"MoneyType", MoneyType::Mao}, {"UseProp", true}}},
      {"SendMessage_ShopBuyAwardTip", [&] { ui.SendMessage_ShopBuyAwardTip(&outProp, false, 4); },
       UIMessageTag::AWARD_TIP_2, Shape::Keyed, {{"Prop", &outProp}, {"UseProp", false}, {"SelectNum", I{4}}}},
      {"SendMessage_SkinBuyAwardTip", [&] { ui.SendMessage_SkinBuyAwardTip(&skin, true); }, UIMessageTag::AWARD_TIP_3,
       Shape::Keyed, {{"FromBuy", true}, {"Skin", &skin}}},
      {"SendMessage_GuideTalks", [&] { ui.SendMessage_GuideTalks(GuideStep::SkillTree); }, UIMessageTag::GuideTalks,
       Shape::Keyed, {{"Step", GuideStep::SkillTree}}},
      none("SendMessage_ShowSkip", [&] { ui.SendMessage_ShowSkip(); }, UIMessageTag::SHOW_SKIP),
      {"SendMessage_ConfirmBuy",
       [&] { ui.SendMessage_ConfirmBuy(nullptr, 2, W(1), MoneyType::Ages, 800, &skin, nullptr); },
       UIMessageTag::CONFIRM_BUY, Shape::Keyed,
       {{"Prop", static_cast<const OutGamePropConfig*>(nullptr)},
        {"Weapon", W(1)},
        {"MoneyType", MoneyType::Ages},
        {"Price", I{800}},
        {"PropIndex", I{2}},
        {"Skin", &skin},
        {"Driver", static_cast<const DriverConfig*>(nullptr)}}},
      none("SendMessage_RefreshShopAfterConfirmBuy", [&] { ui.SendMessage_RefreshShopAfterConfirmBuy(); },
           UIMessageTag::AFTER_BUY_REFRESH_SHOP),
      none("SendMessage_OpenInfiniteMissionDetail", [&] { ui.SendMessage_OpenInfiniteMissionDetail(); },
           UIMessageTag::NEWYEAR_OPEN_INFINITEM),
      {"SendMessage_OpenNYBuyConfirm", [&] { ui.SendMessage_OpenNYBuyConfirm(&nyProp, nullptr); },
       UIMessageTag::NEWYEAR_BUYCONFIRM, Shape::Keyed,
       {{"Prop", &nyProp}, {"Weapon", static_cast<Weapon*>(nullptr)}}},
      {"SendMessage_NYRefreshShop", [&] { ui.SendMessage_NYRefreshShop(true); }, UIMessageTag::NEWYEAR_AFTERBUY_REFRESH,
       Shape::Keyed, {{"Replace", true}}},
      none("SendMessage_NYRefreshMissions", [&] { ui.SendMessage_NYRefreshMissions(); },
           UIMessageTag::NEWYEAR_AFTERGET_REFRESH),
      none("SendMessage_NYRefreshInfinite", [&] { ui.SendMessage_NYRefreshInfinite(); },
           UIMessageTag::NEWYEAR_REFRESH_INFINITE),
  };

  // Indexed by the numeric tag value, so every tag named in a row has to be below
  // kUIMessageTagCount.
  std::vector<bool> tagUsed(kUIMessageTagCount, false);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sender);
    // Drops the previous row's message, so the count below belongs to this sender alone.
    spy->seen.clear();
    row.send();
    // The spy listens to every tag, so one entry means that the sender posted exactly one message,
    // not just one under the expected tag. This is an ASSERT because front() on an empty vector is
    // undefined; a failure ends the whole test, and the trace names the sender.
    ASSERT_EQ(spy->seen.size(), 1u);
    const Seen& s = spy->seen.front();
    EXPECT_EQ(s.tag, row.tag);
    EXPECT_EQ(s.hasPayload, row.shape != Shape::None);
    // Together with the lookups below this proves the key sets equal: with 7 keys expected and 7
    // received, finding each expected one leaves no room for another. For WeaponDetail it also
    // shows that NowWeapon is absent while no lookup is installed.
    EXPECT_EQ(s.values.size(), row.keys.size());
    for (const auto& [key, expected] : row.keys) {
      SCOPED_TRACE(key);
      auto it = s.values.find(key);
      // Stops before the iterator is dereferenced when the key is missing.
      ASSERT_NE(it, s.values.end());
      // Checked apart from the value so that a failure shows whether the type or the content is
      // wrong; Same alone would return false for both.
      EXPECT_EQ(std::type_index(it->second.type()), std::type_index(expected.type()));
      EXPECT_TRUE(Same(it->second, expected));
    }
    // Marks the tag the row expects, which the comparison above has already matched against the
    // tag received.
    tagUsed[static_cast<std::size_t>(row.tag)] = true;
  }
  // The reserved tags are never sent.
  EXPECT_FALSE(tagUsed[50]);
  EXPECT_FALSE(tagUsed[105]);
}

TEST_F(ManagerUIMessagesTest, CauseDamageSendsNothing) {
  UI().SendMessage_CauseDamage(12.5f, 77);
  // With handlers on every tag, an empty log means that the call posted nothing at all, with or
  // without a payload.
  EXPECT_TRUE(spy->seen.empty());
}

TEST_F(ManagerUIMessagesTest, EmptyPayloadIsPresentAndPassedOnPayloadIsDeliveredThenPooled) {
  std::vector<bool> present;
  // Taken before the first send, as the level the pool has to reach again once the payloads have
  // come back.
  const std::size_t pooledBefore = Bus().pooledDataCount();
  UI().SendMessage_UpdateSynthesis();
  UI().SendMessage_CloseEquipsButton();
  UI().SendMessage_ShowInvest();
  ASSERT_EQ(spy->seen.size(), 3u);
  EXPECT_TRUE(spy->seen[0].hasPayload);
  EXPECT_TRUE(spy->seen[0].values.empty());
  EXPECT_TRUE(spy->seen[1].hasPayload);
  // ShowInvest is the contrast to the two sends before it: its handler gets a null pointer, while
  // theirs get a payload that has no keys.
  EXPECT_FALSE(spy->seen[2].hasPayload);

  spy->seen.clear();
  auto data = Bus().GetOneData();
  data->AddData("Sold", 3);
  // Remembers the address, because the move into UpdateShop empties data. The pointer is only
  // compared later and never followed.
  WinData* raw = data.get();
  UI().SendMessage_UpdateShop(std::move(data));
  ASSERT_EQ(spy->seen.size(), 1u);
  EXPECT_EQ(spy->seen[0].tag, UIMessageTag::SUPPORTSHOP_UPDATE);
  // If the key were missing, at() would throw and the test would fail here. The int literal 3
  // passed to AddData has to arrive as an int32_t for Same to accept it.
  EXPECT_TRUE(Same(spy->seen[0].values.at("Sold"), std::int32_t{3}));
  // Back in the pool, cleared.
  EXPECT_GE(Bus().pooledDataCount(), pooledBefore);
  // The pool need not hand out the returned payload first, so the loop after this keeps taking
  // payloads until the remembered address turns up or the pool reports that it is empty.
  auto again = Bus().GetOneData();
  bool reused = again.get() == raw;
  while (!reused && Bus().pooledDataCount() > 0) reused = Bus().GetOneData().get() == raw;
  EXPECT_TRUE(reused);
}

TEST_F(ManagerUIMessagesTest, ASendNestedInAHandlerCompletesWithItsOwnPayloadBeforeTheOuterHandlerGoesOn) {
  // The handlers below are static functions of a local class and cannot reach an automatic local
  // such as trace, but they can use a static one. It therefore points at this run's vector.
  static std::vector<std::string>* order = nullptr;
  std::vector<std::string> trace;
  order = &trace;
  struct Pause {
    static void OnPause(WinData*) {
      order->push_back("pause-begin");
      ManagerUIMessages::Instance().SendMessage_FlightHp(0.5f);
      // Only the spy listens to this tag, so the send leaves no line in the trace but does add a
      // third entry to the spy's log.
      ManagerUIMessages::Instance().SendMessage_FlightShield(0.25f);
      order->push_back("pause-end");
    }
    static void OnHp(WinData* d) {
      // std::to_string prints a float with six decimals, so 0.5 becomes "hp 0.500000", the text
      // expected below.
      order->push_back("hp " + std::to_string(*d->GetAs<float>("Percent")));
    }
  };
  // These handlers join the ones the spy registered in SetUp on the same tags, and they run after
  // them. That is why the pause message is logged before the nested sends start.
  Bus().RegisterMsgHandler(UIMessageTag::GAME_PAUSE_MASK, MessageDelegate(&Pause::OnPause));
  Bus().RegisterMsgHandler(UIMessageTag::FLIGHT_HP, MessageDelegate(&Pause::OnHp));
  UI().SendMessage_GamePause();
  // The hp line between begin and end shows that a send runs its handlers before it returns. With
  // a queued delivery it would follow "pause-end".
  EXPECT_EQ(trace, (std::vector<std::string>{"pause-begin", "hp 0.500000", "pause-end"}));
  // The spy (registered first) saw the outer message first and each nested one with its own key.
  ASSERT_EQ(spy->seen.size(), 3u);
  EXPECT_EQ(spy->seen[0].tag, UIMessageTag::GAME_PAUSE_MASK);
  // Both nested messages use the key Percent. Finding 0.5 in one and 0.25 in the other shows that
  // neither payload was mixed up with the other.
  EXPECT_TRUE(Same(spy->seen[1].values.at("Percent"), 0.5f));
  EXPECT_TRUE(Same(spy->seen[2].values.at("Percent"), 0.25f));
  // The static pointer outlives trace, so it is cleared before the vector is destroyed.
  order = nullptr;
}

TEST_F(ManagerUIMessagesTest, WeaponDetailAddsNowWeaponByTheLookup) {
  // Absent: no lookup installed.
  UI().SendMessage_WeaponDetail(W(0), false, false, 0, false, 0, false);
  ASSERT_EQ(spy->seen.size(), 1u);
  EXPECT_EQ(spy->seen[0].values.count("NowWeapon"), 0u);
  // The seven keys are the ones the sender adds by itself, as listed in its table row; NowWeapon
  // would be the eighth.
  EXPECT_EQ(spy->seen[0].values.size(), 7u);

  // Has three states: nullopt means the key is not added, a contained null pointer means the key
  // is present with a null value, and any other pointer is stored as it is.
  std::optional<Weapon*> answer;
  // Captures answer by reference, so the loop changes the result by assignment without installing
  // the lookup again. TearDown removes the lambda after answer is gone, and nothing may be sent in
  // between.
  ManagerUIMessages::SetNowWeaponLookup([&](Weapon*) { return answer; });
  const std::vector<std::pair<const char*, std::optional<Weapon*>>> cases = {
      {"not added", std::nullopt},
      {"present and null", static_cast<Weapon*>(nullptr)},
      {"an equipped weapon", W(3)},
  };
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    spy->seen.clear();
    answer = value;
    UI().SendMessage_WeaponDetail(W(0), false, false, 0, false, 0, false);
    ASSERT_EQ(spy->seen.size(), 1u);
    const auto& values = spy->seen[0].values;
    auto it = values.find("NowWeapon");
    // An ASSERT, because the next line dereferences the iterator whenever a value is expected.
    ASSERT_EQ(it != values.end(), value.has_value());
    // Wraps the expected pointer in a std::any of type Weapon*, so a null answer has to arrive as
    // a typed null Weapon* and not as an empty std::any.
    if (value) EXPECT_TRUE(Same(it->second, *value));
    EXPECT_EQ(values.size(), value ? 8u : 7u);
  }
}

// Uses no fixture because NowWeaponFor gets all it needs as arguments and the test sends no
// message.
TEST(NowWeaponFor, FollowsTheSlotOfTheShownWeaponAndThePilot) {
  Weapon* shown = W(0);
  // The cases read the positions as main, second, wingman, second wingman, flank and engine. W(0)
  // is the shown weapon, which leaves three other addresses for the filled slots, so W(1) and W(2)
  // appear twice.
  const PlayerWeaponSlots full{W(1), W(2), W(3), nullptr, W(2), W(1)};
  const PlayerWeaponSlots empty{};
  // The shown weapon sits in the first wingman slot here. In the next set neither wingman slot
  // holds it, so that case expects the weapon in the first one, W(2).
  const PlayerWeaponSlots doubleWing{W(1), nullptr, shown, W(3), nullptr, nullptr};
  const PlayerWeaponSlots doubleWingOther{W(1), nullptr, W(2), W(3), nullptr, nullptr};
  struct Case {
    const char* name;
    WeaponType type;
    bool cantTakeSecond;
    PlayerWeaponSlots slots;
    // The same three states as the lookup's answer: nullopt for no NowWeapon key, a contained null
    // for a key with a null value, or the weapon to compare with.
    std::optional<Weapon*> expected;
  };
  // An empty slot gives nullopt for an ordinary pilot, but the wingman case with cantTakeSecond
  // set gives a contained null for the same empty slots. The shown weapon in either wingman slot
  // also gives a contained null. The flag does not have this effect on other types: an engine with
  // empty slots stays nullopt although the flag is set, and a second weapon becomes nullopt
  // although the slot holds W(2).
  const std::vector<Case> cases = {
      {"main, equipped", WeaponType::MainWeapon, false, full, W(1)},
      {"main, none", WeaponType::MainWeapon, false, empty, std::nullopt},
      {"second, equipped", WeaponType::SecondWeapon, false, full, W(2)},
      {"second, double-wingman pilot", WeaponType::SecondWeapon, true, full, std::nullopt},
      {"second, none", WeaponType::SecondWeapon, false, empty, std::nullopt},
      {"wingman, equipped", WeaponType::Wingman, false, full, W(3)},
      {"wingman, none", WeaponType::Wingman, false, empty, std::nullopt},
      {"wingman, double-wingman pilot carries it", WeaponType::Wingman, true, doubleWing, static_cast<Weapon*>(nullptr)},
      {"wingman, double-wingman pilot carries it second",
       WeaponType::Wingman,
       true,
       {nullptr, nullptr, W(2), shown, nullptr, nullptr},
       static_cast<Weapon*>(nullptr)},
      {"wingman, double-wingman pilot, another", WeaponType::Wingman, true, doubleWingOther, W(2)},
      {"wingman, double-wingman pilot, first slot empty", WeaponType::Wingman, true, empty,
       static_cast<Weapon*>(nullptr)},
      {"flank", WeaponType::Flank, false, full, W(2)},
      {"flank, none", WeaponType::Flank, false, empty, std::nullopt},
      {"engine", WeaponType::Engine, false, full, W(1)},
      {"engine, none", WeaponType::Engine, true, empty, std::nullopt},
      {"unknown type", static_cast<WeaponType>(9), false, full, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing optionals looks at whether they hold a value first, so nullopt and a contained
    // null pointer are different results here.
    EXPECT_EQ(NowWeaponFor(shown, c.type, c.cantTakeSecond, c.slots), c.expected);
  }
}

TEST_F(ManagerUIMessagesTest, AMessageWithoutReceiverIsLost) {
  // Removes the fixture's spy and then the bus that still has its handlers, which leaves a bus
  // where no tag has a receiver.
  spy.reset();
  ManagerMessages::ResetInstance();
  UI().SendMessage_FlightHp(0.5f);  // nobody registered yet
  std::vector<Seen> seen;
  // Takes the place of the spy's own vector, and has to be set before the handler registered next
  // can receive a message.
  BusSpy::log = &seen;
  // The registration tag decides which messages arrive; the template argument only labels the
  // record, and the label is not checked here.
  Bus().RegisterMsgHandler(UIMessageTag::FLIGHT_HP, MessageDelegate(&BusSpy::Handler<29>));
  // Registering must not deliver the earlier message afterwards: the bus keeps nothing for late
  // receivers.
  EXPECT_TRUE(seen.empty());
  UI().SendMessage_FlightHp(0.75f);
  // Only the second send is recorded, with 0.75 and not 0.5. It also shows that the senders reach
  // the replaced bus, although ManagerUIMessages itself was not reset in this test.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(Same(seen[0].values.at("Percent"), 0.75f));
  // The static pointer would otherwise refer to a vector that is destroyed when this test returns.
  BusSpy::log = nullptr;
}

}  // namespace
