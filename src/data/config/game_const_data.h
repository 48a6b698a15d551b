// The game's fixed vocabulary: config path formats, asset keys, preference keys, localized
// label tables, weapon-quality colours, wingman offsets and the monster-codex kill divisors.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/config_enums.h"
#include "engine/core/math.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/singleton.h"

// The process-wide instance (Instance()) is built on first access; its labels are looked up
// then, in the language current at that moment, and never rebuilt (ResetInstance() drops it
// for tests).
class GameConstData : public Singleton<GameConstData> {
 public:
  using LabelLookup = std::function<std::string(const std::string& key)>;
  // The dictionary lookup of the labels (the localization component's GS). Without one a label
  // is its key.
  static void SetLabelLookup(LabelLookup lookup);

  // Instance half: label tables.
  std::map<AttributeType, std::string> AttributeTypeString;
  // Holds only the awards listed in the constructor. The map is public and mutable, so reading a
  // missing award with operator[] would insert an empty string into the shared instance; find or
  // at avoids that.
  std::map<AwardType, std::string> DriverAwardString;
  // Filled from the enum itself, so a bullet kind added to EnumMembers gets an entry without a
  // change to the constructor.
  std::map<BulletKind, std::string> BulletKindString;
  std::map<MoneyType, std::string> MoneyString;  // no entry for EggPoint
  // This table and the next two have the same keys and differ in the label prefix: a system X
  // reads "[SystemOpenWay.X]", "[SystemOpenTip.X]" and "[SystemString.X]".
  std::map<SystemKind, std::string> SystemOpenWay;
  std::map<SystemKind, std::string> SystemOpenTip;
  std::map<SystemKind, std::string> SystemString;
  // The label prefix is "[Weapontype." with a small t, unlike the enum's name, and dictionary keys
  // have to be spelled the same way.
  std::map<WeaponType, std::string> WeaponTypeString;
  std::map<FruitEffectType, std::string> FruitTypeString;

  // Config path formats: development form (trailing _) with the id as {0}; release form with
  // the language's member name as {0} and the id as {1}.
  std::string FLIGHT_ILLUSTRATED_, FLIGHT_ILLUSTRATED;
  // An index file has no id. The development form is a complete path, while the release form still
  // needs the language:
  // "Assets/Resource/Localizations/{0}/Configs/WeaponDB/Weaponillustrated.asset".
  std::string WEAPON_ILLUSTRATED_, WEAPON_ILLUSTRATED;
  std::string ACHIEVEMENT_ILLUSTRATED_, ACHIEVEMENT_ILLUSTRATED;
  std::string OUTPROP_ILL_, OUTPROP_ILL;
  std::string MISSION_ILL_, MISSION_ILL;
  std::string ASSET_PROP_DROP_, ASSET_PROP_DROP;
  std::string SKILL_STATE_FILES_, SKILL_STATE_FILES;
  std::string NEWYEAR_ACTIVITYILL_, NEWYEAR_ACTIVITYILL;
  // From this pair down to NEWYEAR_ACTIVITYMISSION the paths carry an id, so the two forms take
  // different arguments. For id 12 the development form is formatted with 12 alone, the release
  // form with the language and then 12. Passing only the id to the release form would put 12 in
  // the language folder's place.
  std::string ACHIEVEMENT_ASSET_PATH_, ACHIEVEMENT_ASSET_PATH;
  std::string MISSION_ASSET_PATH_, MISSION_ASSET_PATH;
  std::string BATTLE_ASSET_PATH_, BATTLE_ASSET_PATH;
  std::string WEAPON_ASSET_PATH_, WEAPON_ASSET_PATH;
  std::string FLIGHT_ASSET_PATH_, FLIGHT_ASSET_PATH;
  // Skill paths sit under SkillStates/OutTrees below either root, not under Configs as the other
  // id paths do.
  std::string SKILL_ASSET_PATH_, SKILL_ASSET_PATH;
  std::string NEWYEAR_INFINITEACT_, NEWYEAR_INFINITEACT;
  std::string NEWYEAR_SHOPPROP_, NEWYEAR_SHOPPROP;
  std::string NEWYEAR_ACTIVITYMISSION_, NEWYEAR_ACTIVITYMISSION;

  // Valid indices are 0 to 13.
  std::vector<std::string> names;  // 14 made-up opponent names of the no-limit entry
  // Ordered fire, ice, thunder, with the bonus before the resistance. Counting the elements from
  // 0, the index is 2 x element, plus 1 for the resistance: thunder resistance is 2 x 2 + 1 = 5.
  std::vector<std::string> descs;  // 6 element bonus and resistance explanations
  // Zero-based, while the label keys count from 1: which[0] holds "[DriverRoom1]" and which[8]
  // holds "[DriverRoom9]".
  std::array<std::string, 9> which;  // driver-room dormitory lines
  // The three maps share their keys. For 3 maps cleared they hold "[WinDesc1_2]", "[WinDesc2_2]"
  // and "[WinDesc3_2]". Counts below 2 or above 5 have no entry, so check before reading.
  std::map<int, std::string> desc1, desc2, desc3;  // map-clear lines by maps cleared (2-5)

  // Static half.
  static const std::map<EnemyType, int> EnemyNeedKill;  // Trash, Elite and Boss only
  // Like the other static maps, this one belongs to no instance, so it can be read without
  // Instance() and is untouched by ResetInstance(). Being const, it offers find and at but no
  // operator[].
  static const std::map<SystemKind, std::string> SystemSpritePath;
  // Covers seven systems only, so a lookup for another kind has to handle a missing entry. The
  // strings are preference keys: changing one would cut the game off from values already stored
  // under the old key.
  static const std::map<SystemKind, std::string> PlayPrefsSaveInfo;
  static const std::map<WeaponQuality, engine::Color> WeaponQualityColor;
  // The same qualities as WeaponQualityColor, written as "#RRGGBB" text without an alpha part.
  static const std::map<WeaponQuality, std::string> WeaponQualityCharacter;

  static constexpr float WingmanOffsetX = 1.5f;
  static constexpr float WingmanOffsetY = 0.5f;
  // A string_view does not convert to std::string implicitly, so an interface that takes a
  // std::string needs an explicit conversion. The views point at literals and stay valid for the
  // whole run.
  static constexpr std::string_view INVEST_DEFAULTRISK = "DefaultRisk";
  static constexpr std::string_view INVEST_DEFAULTSTABLE = "DefaultStable";
  static constexpr std::string_view NY_TODAY_EGGIMPROVE = "EggPointImprove";

  // Static asset keys (one form only). Object templates end in ".prefab".
  static constexpr std::string_view SPECIALSYN_ILLUSTRATED =
      "Assets/Resource/Configs/SpecialSynDB/SpecialSynill.asset";
  static constexpr std::string_view SUITS_WEAPON_ILLUSTRATED =
      "Assets/Resource/Configs/SpecialSynDB/SuitWeapon.asset";
  // {0} is the battle id, so battle 12 reads BattleWeapons_12.asset. Unlike BATTLE_ASSET_PATH
  // there is no language part and no separate development form.
  static constexpr std::string_view BATTLEWEAPON_ASSET_PATH =
      "Assets/Resource/Configs/BattleWeapons/BattleWeapons_{0}.asset";
  static constexpr std::string_view CAMERA_SHAKE_PATH =
      "Assets/Resource/Configs/CameraShakes/Shake_{0}.asset";
  // Keys for models, effects and sounds go through "Resource/Resource", while the pics textures
  // further down have a single "Resource". The doubled folder is part of the key and must not be
  // shortened.
  static constexpr std::string_view ASSET_CRYSTAL =
      "Assets/Resource/Resource/Models/Props/{0}Crystal.prefab";
  static constexpr std::string_view ASSET_NUM = "Assets/Resource/Resource/Models/Props/Num.prefab";
  static constexpr std::string_view ASSET_NUM2 =
      "Assets/Resource/Resource/Models/Props/Num2.prefab";
  static constexpr std::string_view ASSET_PROP_BOX =
      "Assets/Resource/Resource/Models/Props/Box_{0}.prefab";
  static constexpr std::string_view ASSET_PROP =
      "Assets/Resource/Resource/Models/Props/Prop.prefab";
  static constexpr std::string_view ASSET_MYSTERIOUSBOX =
      "Assets/Resource/Resource/Models/Props/MysteriousBox.prefab";
  static constexpr std::string_view ASSET_MODEKEY =
      "Assets/Resource/Resource/Models/Props/NoLimitModeKey.prefab";
  static constexpr std::string_view ASSET_WINGMAN =
      "Assets/Resource/Resource/Flights/Models/Wingman.prefab";
  // Takes a bare effect name without folder or extension. Passing "Healing" gives the same key as
  // ASSET_HEALING.
  static constexpr std::string_view ASSET_BURST =
      "Assets/Resource/Resource/Effects/Models/{0}.prefab";
  static constexpr std::string_view ASSET_GOLDSCENE =
      "Assets/Resource/Resource/Effects/Models/FireGlow_FX.prefab";
  static constexpr std::string_view ASSET_HEALING =
      "Assets/Resource/Resource/Effects/Models/Healing.prefab";
  static constexpr std::string_view ASSET_APPEAR =
      "Assets/Resource/Resource/Effects/Models/Appear_FX.prefab";
  // The five synthesis effects are separate constants without a placeholder, so the caller picks
  // one by colour instead of formatting a name.
  static constexpr std::string_view ASSET_SYNTHESIS_Y =
      "Assets/Resource/Resource/Effects/Models/SyncSuccess_Yellow.prefab";
  static constexpr std::string_view ASSET_SYNTHESIS_B =
      "Assets/Resource/Resource/Effects/Models/SyncSuccess_Blue.prefab";
  static constexpr std::string_view ASSET_SYNTHESIS_W =
      "Assets/Resource/Resource/Effects/Models/SyncSuccess_White.prefab";
  static constexpr std::string_view ASSET_SYNTHESIS_R =
      "Assets/Resource/Resource/Effects/Models/SyncSuccess_Red.prefab";
  static constexpr std::string_view ASSET_SYNTHESIS_P =
      "Assets/Resource/Resource/Effects/Models/SyncSuccess_Purple.prefab";
  static constexpr std::string_view ASSET_CLEAR_BULLET =
      "Assets/Resource/Resource/Effects/Models/CleanFX.prefab";
  static constexpr std::string_view ASSET_SPURT =
      "Assets/Resource/Resource/Effects/Models/Sprint_FX.prefab";
  static constexpr std::string_view ASSET_CLEAR_BULLET_GOLD =
      "Assets/Resource/Resource/Effects/Models/CleanFX_Yellow.prefab";
  static constexpr std::string_view ASSET_SKIN_EFFECT =
      "Assets/Resource/Resource/Effects/Models/BuySkin_FX.prefab";
  static constexpr std::string_view UI_Login = "Assets/Resource/UIForm/Login.prefab";
  // The space in "New Folder" belongs to the path, here and in the other keys that contain it.
  static constexpr std::string_view ASSET_SKILL_BUTTON =
      "Assets/Resource/Resource/Textures/New Folder/SkillState/Desc/{0}.png";
  // Two placeholders, so the argument order matters: 1 and 2 give Line_1_2.png, while 2 and 1 name
  // a different file.
  static constexpr std::string_view ASSET_SKILL_LINE_ATTACK =
      "Assets/Resource/Resource/Textures/New Folder/SkillState/Tree_2/Line_{0}_{1}.png";
  static constexpr std::string_view ASSET_MAINHALL_SHOP_BUY =
      "Assets/Resource/Textures/pics/Buttons/Shop_tip{0}.png";
  static constexpr std::string_view ASSET_BUYBTN_AGES_CATFOOD =
      "Assets/Resource/Textures/pics/Buttons/button_{0}.png";
  static constexpr std::string_view ASSET_SHOP_ITEMICON =
      "Assets/Resource/Textures/pics/EquipsIcon/{0}_Icon.png";
  static constexpr std::string_view ASSET_ACHIEVEMENT_LEVEL =
      "Assets/Resource/Textures/pics/Illustrated/medal_{0}.png";
  static constexpr std::string_view ASSET_ACHIEVEMENT_FINISH =
      "Assets/Resource/Textures/pics/Illustrated/{0}.png";
  static constexpr std::string_view ASSET_AGES_CATFOOD =
      "Assets/Resource/Textures/pics/Money/{0}.png";
  // Shares its folder with RANK_INFO_BG: the value 1 gives 1.png here and 1Rank.png there.
  static constexpr std::string_view RANK_INFO_FIRST3 = "Assets/Resource/Textures/pics/RankUI/{0}.png";
  static constexpr std::string_view RANK_INFO_BG =
      "Assets/Resource/Textures/pics/RankUI/{0}Rank.png";
  // The same value fills this key and ASSET_SHOP_EquipBorder, giving the chosen and the plain
  // border of one item. "Choosed" is spelled that way in the file names, so correcting it here
  // alone would break the key.
  static constexpr std::string_view ASSET_SHOP_CHOOSED_EquipBorder =
      "Assets/Resource/Textures/pics/Shop/{0}ChoosedEquipment_Icon.png";
  static constexpr std::string_view ASSET_SHOP_EquipBorder =
      "Assets/Resource/Textures/pics/Shop/{0}Equipment_Icon.png";
  static constexpr std::string_view ASSET_SUPPORT_SHOP_PROP =
      "Assets/Resource/Textures/pics/Shop/Prop_{0}.png";
  static constexpr std::string_view ASSET_SUPPORT_EQUIPS =
      "Assets/Resource/Textures/pics/SupportEquips/Equipped{0}_Icon.png";
  static constexpr std::string_view ASSET_SUPPORT_EQUIPS_CHOOSED =
      "Assets/Resource/Textures/pics/SupportEquips/Equipped{0}Choosed_Icon.png";
  static constexpr std::string_view ASSET_SUPPORT_SHOP_ICON =
      "Assets/Resource/Textures/pics/SupportEquips/ui_item_{0}.png";
  static constexpr std::string_view ASSET_EQUIPS_ELEMENT =
      "Assets/Resource/Textures/pics/SupportEquips/Element/{0}.png";
  static constexpr std::string_view ASSET_DETAIL_ELEMENT =
      "Assets/Resource/Textures/pics/SupportEquips/Element/Detail_{0}.png";
  // Needs two values, whereas the lock picture below needs only one.
  static constexpr std::string_view ASSET_ILL_MONSTERS =
      "Assets/Resource/Textures/pics/SupportEquips/Ill_{0}_{1}.png";
  static constexpr std::string_view ASSET_Ill_MONSTERS_LOCK =
      "Assets/Resource/Textures/pics/SupportEquips/Lock_{0}.png";
  static constexpr std::string_view ASSET_WAR_SUPPLY =
      "Assets/Resource/Textures/pics/SupportEquips/ui_supply_box.png";
  static constexpr std::string_view ASSET_WEAPON_DETAIL =
      "Assets/Resource/Textures/pics/SupportEquips/Detail_{0}.png";
  // The value follows "Entry" with no separator, so 3 gives Entry3.png.
  static constexpr std::string_view ASSET_STANDINGS_BORDER =
      "Assets/Resource/Resource/Textures/New Folder/DriverRoom/DriverInfo/Standings/Entry{0}.png";
  static constexpr std::string_view ASSET_STANDINGS_GETBTN =
      "Assets/Resource/Resource/Textures/New Folder/DriverRoom/DriverInfo/Standings/button{0}.png";
  static constexpr std::string_view ASSET_SKILLFRUIT =
      "Assets/Resource/Resource/Textures/New Folder/SkillState/SkillExtend/{0}_{1}.png";
  // One boss value serves both this key and the next: 2 gives BOSS2.png and BOSS2_Die.png.
  static constexpr std::string_view ASSET_JIESUAN_BOSS = "Assets/Resource/Textures/pics/Boss/BOSS{0}.png";
  static constexpr std::string_view ASSET_JIESUAN_BOSS_DIE =
      "Assets/Resource/Textures/pics/Boss/BOSS{0}_Die.png";
  static constexpr std::string_view GAME_WIN =
      "Assets/Resource/Resource/Textures/JieSuanUI/Win/GamePass{0}.png";
  static constexpr std::string_view MAIN_HALL_AUDIO =
      "Assets/Resource/Resource/Sounds/BG/Hall_Temporary.wav";
  // An alias of the audio manager's constant, so the path is changed there and both names stay
  // equal. That constant has to remain constexpr for this line to compile.
  static constexpr std::string_view GAME_MAP_AUDIO = ManagerSetting::kGameMapAudio;
  static constexpr std::string_view CA_DAN_AUDIO = "Assets/Resource/Resource/Sounds/Others/Cadan.wav";
  static constexpr std::string_view PROP_AUDIO = "Assets/Resource/Resource/Sounds/Others/TakeProp.wav";

 private:
  // The constructor is private, so the base needs friendship to create the instance, and outside
  // code cannot build a second one with tables of its own.
  friend class Singleton<GameConstData>;
  // Takes no lookup argument. The function arrives through the static SetLabelLookup, which can be
  // called before any instance exists.
  GameConstData();
};
