// The ids of the game's forms, their show modes and their template paths.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

enum class UIFormTag : std::int32_t {
  UIForm_MainHall = 0,
  UIForm_Warehouse = 1,
  UIForm_SkillState = 2,
  UIForm_illustrated = 3,
  UIForm_WeaponDetail = 4,
  UIForm_Setting = 5,
  UIForm_PlayerDetail = 6,
  UIForm_GameScene = 7,
  UIForm_GameSettle = 8,
  UIForm_GameSettle2 = 9,
  UIForm_DriveRoom = 10,
  UIForm_MyInfoDetail = 11,
  UIForm_MissionCenter = 12,
  UIForm_AchievementTip = 13,
  UIForm_InitCrystal = 14,
  UIForm_WarSupply = 15,
  UIForm_DayAward = 16,
  UIForm_OpenSystem = 17,
  UIForm_GongGaoShop = 18,
  UIForm_SevenDays = 19,
  UIForm_GuideTalks = 20,
  UIForm_AwardTip = 21,
  UIForm_PropDetail = 22,
  UIForm_ExtraAward = 23,
  UIForm_ConfirmBuy = 24,
  UIForm_RatePrompt = 25,
  UIForm_Rank = 26,
  UIForm_Win = 27,
  UIForm_NewYearActivity = 28,
  UIForm_Forbid = 29,
  UIForm_Compensate = 30,
};

inline constexpr int kUIFormTagCount = 31;

// The member name ("UIForm_MainHall"); "" outside the enumeration.
std::string_view ToString(UIFormTag tag);

// Normal hides the current form and empties the back stack; StackHideLast hides the top of the
// back stack and pushes; AlwaysShow and Tip show beside the others. Any other value counts as
// StackHideLast.
enum class UIFormShowMode : std::int32_t {
  Normal = 0,
  StackHideLast = 1,
  AlwaysShow = 2,
  Tip = 3,
};

std::string_view ToString(UIFormShowMode mode);

struct UIFormConst {
  // Template path (asset key) of every tag, filled once.
  static const std::map<UIFormTag, std::string>& _dicUIFormTagToPath();
  // The tag's path, or null for a tag without one.
  static const std::string* TryGetPath(UIFormTag tag);
};
