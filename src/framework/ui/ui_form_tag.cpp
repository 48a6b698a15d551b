/*
 * Maps form tags to their names and template paths from one constant table indexed by the tag's
 * number. ToString reads the table directly, while TryGetPath goes through a map built from it on
 * first use. Both accept a number outside the table and answer with an empty view or null, so
 * callers must check.
 */
#include "framework/ui/ui_form_tag.h"

namespace {

// Both views point at string literals, so they stay valid for the whole run and the table can be
// constexpr.
struct Row {
  std::string_view name;
  std::string_view path;
};

// The position is the key: row i belongs to the tag with value i, so a new tag needs its row at
// the same place as in the enum. Extra rows do not compile, but missing ones would silently leave
// empty rows at the end. Names and file names may differ, as with UIForm_WeaponDetail and
// Details.prefab.
constexpr std::array<Row, kUIFormTagCount> kRows = {{
    {"UIForm_MainHall", "Assets/Resource/UIForm/MainHall.prefab"},
    {"UIForm_Warehouse", "Assets/Resource/UIForm/Warehouse.prefab"},
    {"UIForm_SkillState", "Assets/Resource/UIForm/SkillState.prefab"},
    {"UIForm_illustrated", "Assets/Resource/UIForm/illustrated.prefab"},
    {"UIForm_WeaponDetail", "Assets/Resource/UIForm/Details.prefab"},
    {"UIForm_Setting", "Assets/Resource/UIForm/SetCenter.prefab"},
    {"UIForm_PlayerDetail", "Assets/Resource/UIForm/InfoDetails.prefab"},
    {"UIForm_GameScene", "Assets/Resource/UIForm/GameScene.prefab"},
    {"UIForm_GameSettle", "Assets/Resource/UIForm/GameSettle.prefab"},
    {"UIForm_GameSettle2", "Assets/Resource/UIForm/Game_Settle2.prefab"},
    {"UIForm_DriveRoom", "Assets/Resource/UIForm/DriverRoom.prefab"},
    {"UIForm_MyInfoDetail", "Assets/Resource/UIForm/MyInfoDetails.prefab"},
    {"UIForm_MissionCenter", "Assets/Resource/UIForm/MissionCenter.prefab"},
    {"UIForm_AchievementTip", "Assets/Resource/UIForm/AchievementTip.prefab"},
    {"UIForm_InitCrystal", "Assets/Resource/UIForm/InitCrystal.prefab"},
    {"UIForm_WarSupply", "Assets/Resource/UIForm/BeforeWarSupply.prefab"},
    {"UIForm_DayAward", "Assets/Resource/UIForm/DayAwardDetail.prefab"},
    {"UIForm_OpenSystem", "Assets/Resource/UIForm/SystemOpen.prefab"},
    {"UIForm_GongGaoShop", "Assets/Resource/UIForm/GongGaoShop.prefab"},
    {"UIForm_SevenDays", "Assets/Resource/UIForm/SevenDaysAward.prefab"},
    {"UIForm_GuideTalks", "Assets/Resource/UIForm/GuideTalks.prefab"},
    {"UIForm_AwardTip", "Assets/Resource/UIForm/AwardTip.prefab"},
    {"UIForm_PropDetail", "Assets/Resource/UIForm/PropDetail.prefab"},
    {"UIForm_ExtraAward", "Assets/Resource/UIForm/ExtraAward.prefab"},
    {"UIForm_ConfirmBuy", "Assets/Resource/UIForm/ConfirmBuy.prefab"},
    {"UIForm_RatePrompt", "Assets/Resource/UIForm/RatePrompt.prefab"},
    {"UIForm_Rank", "Assets/Resource/UIForm/RankList.prefab"},
    {"UIForm_Win", "Assets/Resource/UIForm/Win.prefab"},
    {"UIForm_NewYearActivity", "Assets/Resource/UIForm/NewYearsActivities.prefab"},
    {"UIForm_Forbid", "Assets/Resource/UIForm/Forbidden.prefab"},
    {"UIForm_Compensate", "Assets/Resource/UIForm/Compensate.prefab"},
}};

}  // namespace

std::string_view ToString(UIFormTag tag) {
  const auto i = static_cast<std::int32_t>(tag);
  // Value 4 gives "UIForm_WeaponDetail"; -1 or kUIFormTagCount gives an empty view instead of
  // reading outside the array.
  return i >= 0 && i < kUIFormTagCount ? kRows[static_cast<size_t>(i)].name : std::string_view();
}

std::string_view ToString(UIFormShowMode mode) {
  switch (mode) {
    case UIFormShowMode::Normal: return "Normal";
    case UIFormShowMode::StackHideLast: return "StackHideLast";
    case UIFormShowMode::AlwaysShow: return "AlwaysShow";
    case UIFormShowMode::Tip: return "Tip";
  }
  // Reached only by a number cast to the enum that matches none of the cases.
  return {};
}

const std::map<UIFormTag, std::string>& UIFormConst::_dicUIFormTagToPath() {
  // Built once, at the first call, and never changed afterwards, so the pointers TryGetPath hands
  // out stay valid until the program's static objects are destroyed.
  static const std::map<UIFormTag, std::string> table = [] {
    std::map<UIFormTag, std::string> t;
    for (size_t i = 0; i < kRows.size(); ++i) t.emplace(static_cast<UIFormTag>(i), std::string(kRows[i].path));
    return t;
  }();
  return table;
}

const std::string* UIFormConst::TryGetPath(UIFormTag tag) {
  const auto& t = _dicUIFormTagToPath();
  // Uses find because the table is const and an unknown tag must not add an entry.
  auto it = t.find(tag);
  return it == t.end() ? nullptr : &it->second;
}
