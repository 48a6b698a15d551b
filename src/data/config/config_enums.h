// Enumerations of the game data: the kinds that constants, config records and save data are
// keyed on. Every enumeration is stored as a 32-bit integer and named by its member names in
// authored data and asset paths (see EnumName / ParseEnum).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Kind of a price or reward. The value 5 names no kind.
enum class MoneyType : std::int32_t {
  // The numbers are written out because stored data depends on them: a new kind takes an unused
  // number and existing ones must not shift. Without the explicit 6, InfiniteKey would follow Gold
  // as 5 and EggPoint would become 6.
  Ages = 0, Mao = 1, GuangGao = 2, ExpBook = 3, Gold = 4, InfiniteKey = 6, EggPoint = 7
};

// The built-in comparison operators work on the numbers, so White < Red holds; reordering the
// values would change such comparisons.
enum class WeaponQuality : std::int32_t { White = 0, Blue = 1, Purple = 2, Orange = 3, Red = 4 };

// Equipment slot of a weapon.
enum class WeaponType : std::int32_t {
  // Weaponillustrated::ListOf maps each of these to a list of its own and returns null for any
  // other number, which a cast from stored data can produce.
  MainWeapon = 0, SecondWeapon = 1, Wingman = 2, Flank = 3, Engine = 4
};

enum class EnemyType : std::int32_t {
  // Max is one above AwardFlight, so a loop from 0 up to but excluding Max visits Trash to
  // AwardFlight. A kind added after AwardFlight must push Max up.
  Trash = 0, Elite = 1, Boss = 2, Support = 3, BodyPart = 4, AwardFlight = 5, Max = 6
};

enum class ElementType : std::int32_t { None = 0, Fire = 1, Ice = 2, Thunder = 3 };

// Weapon and flight attributes; InvalidType and InvalidMax only bound the range.
enum class AttributeType : std::int32_t {
  // Usable attributes run from 1 to 34. One added at the end takes 35 and moves InvalidMax to 36;
  // without the second change it would share its number with the bound.
  InvalidType = 0, CriticalHit = 1, Violence = 2, Health = 3, Defense = 4, Shield = 5,
  Physical = 6, ShieldResume = 7, ScoreHit = 8, Dodage = 9, InjureFree = 10, InjureAdd = 11,
  AttackMain = 12, SpeedUpMain = 13, AttackSecond = 14, SpeedUpSecond = 15, AttackWingman = 16,
  SpeedUpWingman = 17, FireElementMain = 18, IceElementMain = 19, ThunderElementMain = 20,
  FireAdd = 21, IceAdd = 22, ThunderAdd = 23, FireFree = 24, IceFree = 25, ThunderFree = 26,
  // The element groups are not evenly spaced: Main starts at 18, Second at 27 and Wingman at 30,
  // so a slot's group cannot be computed with one fixed step.
  FireElementSecond = 27, IceElementSecond = 28, ThunderElementSecond = 29,
  FireElementWingman = 30, IceElementWingman = 31, ThunderElementWingman = 32,
  AllElementFree = 33, AllElementAdd = 34, InvalidMax = 35
};

enum class SkillEffectType : std::int32_t {
  Default = 0, AddHealthInSupport = 1, ClearBulletToGold = 2, ReduceGoldCost = 3,
  ClearBullet = 4, AddBloodDrop = 5, ShowEnemyUI = 6, TriggerBullet = 7, Attributes = 8,
  BigDamagePlus = 9, AvoidDeath = 10, HpPackageDrop = 11, CheckNoDamage = 12, DropProp = 13,
  AddPointPercent = 14, AttractStone = 15, CutShield = 16, ShieldResume = 17, ShieldCD = 18,
  HpImprove = 19, AllSupportReduceCost = 20, ExperienceImprove = 21, CoinImprove = 22,
  Lucky = 23, ConvertAttributes = 24, CoinCreator = 25, AddBulletShotVertical = 26,
  AddSkillTime = 27, ShieldImprove = 28, AvoidBreakShieldDamage = 29, UnlockShopReflash = 30,
  UnlockShopChoose = 31, CatCoinImprove = 32, CostAttributes = 33, SkillCdSubstaract = 34,
  TimeStaticStop = 35, DriverExpImprove = 36, HpPackageAddMore = 37, HealthRecorveAdd = 38
};

// Driver level-up award.
enum class AwardType : std::int32_t {
  Health = 0, Shield = 1, LockSkill = 2, PromoteSkill = 3, WeaponDamage = 4,
  MainWeaponDamage = 5, SecondWeaponDamage = 6, WingmanDamage = 7, Critical = 8,
  CriticalDamage = 9, Dodge = 10, FireUp = 11, IceUp = 12, ThunderUp = 13, PercentHealth = 14
};

enum class BulletKind : std::int32_t {
  None = 0, Gun = 1, Cannon = 2, Laser = 3, Electric = 4, Burst = 5, Knife = 6
};

// Hall systems that unlock.
enum class SystemKind : std::int32_t {
  StartCrystal = 0, DayMission = 1, WarSupply = 2, Illustrated = 3, DriverRoom = 4,
  SkillTree = 5, NoLimitMode = 6
};

// Mode of a run; GameAll stands for outside battle and for "every mode" in records.
enum class GameModeType : std::int32_t { GameNormal = 0, GameInfinite = 1, GameAll = 2 };

enum class AreaType : std::int32_t {
  None = 0, Area_First = 1, Area_Second = 2, Area_Third = 3, Area_fourth = 4, Area_Fifth = 5,
  Area_Sixth = 6, Area_Seventh = 7
};

enum class DriverEffect : std::int32_t {
  MoreProbabilityProp = 0, CantTakeSecondWeapon = 1, MoreHealthRecover = 2
};

enum class FlightBoom : std::int32_t {
  // The number matches the digit in the name, and 0 is no member, so a value-initialized field
  // holds none of these.
  Burst_1 = 1, Burst_2 = 2, Burst_3 = 3, Burst_4 = 4, Burst_5 = 5, Max = 6
};

enum class StandingsType : std::int32_t {
  MainWeaponKill = 0, WingmanKill = 1, GainDamage = 2, PlayGamesNum = 3, ClearBullet = 4,
  RecoverHealth = 5, UseDriverHours = 6, GainWeapons = 7, PassGameCount = 8, InfiniteScore = 9,
  CauseDamage = 10, CauseElementDamage = 11, BeAttackedTime = 12, CollectSkinNum = 13,
  FinishStandingsNum = 14
};

enum class StandingsAwardType : std::int32_t {
  Health = 0, Shield = 1, AgesGold = 2, WingmanDamage = 3, MainDamage = 4,
  DriverSkillDamage = 5, InfiniteScore = 6, PhysicPenetrate = 7, AllElement = 8, Dodge = 9,
  CriticalAndDamage = 10, RemoteSkill = 11, PercentHealth = 12, LateRemoteSkill = 13
};

enum class EquipType : std::int32_t { Main = 0, Second = 1 };

enum class ContinueType : std::int32_t { Number = 0, Time = 1 };

enum class ObjType : std::int32_t {
  None = 0, Player = 1, Weapon = 2, Bullet = 3, Enemy = 4, AttackPlayerEnemy = 5,
  PlayerAttackEnemy = 6
};

enum class SkillConditionType : std::int32_t {
  None = 0, KillEnemy = 1, AttackTime = 2, Attributes = 3, IsAttacked = 4, OtherSkillTrigger = 5
};

enum class PropTypeOrder : std::int32_t { InMap = 0, InShop = 1, Both = 2, InStart = 3 };

// Effect of an out-of-battle item; the values 11 to 18 name no item.
enum class OG_Prop_Effect : std::int32_t {
  // None is 19, so a field meant to hold no item must be set to it explicitly; zero-initialization
  // gives OverLoadNumAdd.
  OverLoadNumAdd = 0, DriverExpWater = 1, SkipAD = 2, SwitchAges = 3, CatFoods = 4,
  ExpImproveMachine = 5, AgesImproveMachine = 6, GreenDrink = 7, GreenGray = 8, GrayDrink = 9,
  NoLimitModeKey = 10, None = 19
};

enum class AchievementType : std::int32_t {
  Login = 0, Kill = 1, Die = 2, PassGame = 3, PassWithSpecialWeapon = 4, AddTreeSkiil = 5,
  KillSpecialMonster = 6, WatchAdvertise = 7, DontReview = 8, SynthesisRedWeapon = 9,
  SynthesisWhiteWeapon = 10, TwoPurpleChangeRed = 11, NoLimitModeTimes = 12,
  NoLimitModePoints = 13
};

enum class AchievementLevel : std::int32_t { CopperCup = 0, SilverCup = 1, GoldCup = 2 };

enum class AchievementAward : std::int32_t { CatFood = 0 };

enum class MissionType : std::int32_t {
  Kill = 0, TotalPoint = 1, PlayGame = 2, GetWeapon = 3, GetSpecialWeapon = 4
};

enum class NYMissionType : std::int32_t {
  LoginGame = 0, PlayNormal = 1, PlayInfinite = 2, GainEggPoint = 3, FinishMission = 4,
  BuyNYProp = 5, PlayAnyMode = 6
};

enum class NewYearAwardType : std::int32_t {
  AgesGold = 0, CatFoodGold = 1, ExpBook = 2, InfiniteKey = 3, Skin = 4, EggPoint = 5
};

enum class NYPropType : std::int32_t {
  DoubleEgg = 0, MainHallMusic = 1, NY_Weapon = 2, DriverBook = 3, InfiniteKey = 4,
  AgesGold = 5, CatGold = 6
};

// Keys of the save record's skill fruits.
enum class FruitEffectType : std::int32_t {
  MainDamage = 0, SecondDamage = 1, WingmanDamage = 2, PhysicTol = 3, ElementTol = 4,
  ExpImprove = 5, AgesImprove = 6
};

// Member names of each enumeration, in declaration order.
template <typename E>
struct EnumMember {
  E value;
  // A view, not a copy: the tables fill it from string literals, which live as long as the
  // program, so it stays valid wherever it is passed.
  std::string_view name;
};

// Has no general body, so an enumeration without its own specialization fails to build instead of
// yielding an empty table. The span refers to static rows that the caller neither owns nor frees.
template <typename E>
std::span<const EnumMember<E>> EnumMembers();

// The member name of a value; the number in decimal when no member has it.
template <typename E>
std::string EnumName(E value) {
  // Searches by value rather than by index because the numbering can have gaps or start at 1.
  // KeyPart in config_paths.h calls this for enumeration arguments, so FormatKey with "{0}" and
  // WeaponType::Wingman produces "Wingman".
  for (const auto& m : EnumMembers<E>())
    if (m.value == value) return std::string(m.name);
  // An unlisted value read from data is not reported as an error but shows up as digits in the
  // text or asset key: MoneyType 5 gives "5".
  return std::to_string(static_cast<std::int32_t>(value));
}

// The member of a name (exact, case-sensitive); nothing for an unknown name.
template <typename E>
std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& m : EnumMembers<E>())
    if (m.name == name) return m.value;
  // Test the optional itself, not the value in it: a member with value 0, such as Ages, is a valid
  // result.
  return std::nullopt;
}

// Announces the specializations whose bodies stand in config_enums.cpp. Each source file must see
// the declaration before a use that would instantiate the general template. EnumName and ParseEnum
// may stand above because their calls depend on E and are resolved on instantiation. The bodies
// are not inline, so moving them into this header would define them once per including file.
#define QO_DECLARE_ENUM_MEMBERS(E) \
  template <>                      \
  std::span<const EnumMember<E>> EnumMembers<E>();

// An enumeration with a table needs its line here. The macro is undefined after the list, so it
// does not reach files that include this header.
QO_DECLARE_ENUM_MEMBERS(MoneyType)
QO_DECLARE_ENUM_MEMBERS(WeaponQuality)
QO_DECLARE_ENUM_MEMBERS(WeaponType)
QO_DECLARE_ENUM_MEMBERS(EnemyType)
QO_DECLARE_ENUM_MEMBERS(ElementType)
QO_DECLARE_ENUM_MEMBERS(AttributeType)
QO_DECLARE_ENUM_MEMBERS(SkillEffectType)
QO_DECLARE_ENUM_MEMBERS(AwardType)
QO_DECLARE_ENUM_MEMBERS(BulletKind)
QO_DECLARE_ENUM_MEMBERS(SystemKind)
QO_DECLARE_ENUM_MEMBERS(GameModeType)
QO_DECLARE_ENUM_MEMBERS(AreaType)
QO_DECLARE_ENUM_MEMBERS(DriverEffect)
QO_DECLARE_ENUM_MEMBERS(FlightBoom)
QO_DECLARE_ENUM_MEMBERS(StandingsType)
QO_DECLARE_ENUM_MEMBERS(StandingsAwardType)
QO_DECLARE_ENUM_MEMBERS(EquipType)
QO_DECLARE_ENUM_MEMBERS(ContinueType)
QO_DECLARE_ENUM_MEMBERS(ObjType)
QO_DECLARE_ENUM_MEMBERS(SkillConditionType)
QO_DECLARE_ENUM_MEMBERS(PropTypeOrder)
QO_DECLARE_ENUM_MEMBERS(OG_Prop_Effect)
QO_DECLARE_ENUM_MEMBERS(AchievementType)
QO_DECLARE_ENUM_MEMBERS(AchievementLevel)
QO_DECLARE_ENUM_MEMBERS(AchievementAward)
QO_DECLARE_ENUM_MEMBERS(MissionType)
QO_DECLARE_ENUM_MEMBERS(NYMissionType)
QO_DECLARE_ENUM_MEMBERS(NewYearAwardType)
QO_DECLARE_ENUM_MEMBERS(NYPropType)
QO_DECLARE_ENUM_MEMBERS(FruitEffectType)

#undef QO_DECLARE_ENUM_MEMBERS
