// Member-name tables of the game data enumerations.
#include "data/config/config_enums.h"

#include <array>

// Gives each enumeration of the game data its table of values and member names, which the header's
// EnumName and ParseEnum scan from front to back. Each specialization builds its table at compile
// time and hands out a view of it, so nothing here changes while the program runs. The names are
// matched letter by letter and can also become parts of asset keys, so a changed string alters
// both what authored data may say and which assets are found. A new member needs its value in the
// header, a row here and a larger array size.
template <>
std::span<const EnumMember<MoneyType>> EnumMembers<MoneyType>() {
  using E = MoneyType;
  // Static storage keeps the returned span valid: the span only points at the rows, so a plain
  // local array would be gone when the caller reads it. The size is written by hand. A row too
  // many does not compile, while a size too large leaves value-initialized rows, value 0 with an
  // empty name, at the end without an error.
  static constexpr std::array<EnumMember<E>, 7> kMembers{{
      {E::Ages, "Ages"},
      {E::Mao, "Mao"},
      {E::GuangGao, "GuangGao"},
      {E::ExpBook, "ExpBook"},
      {E::Gold, "Gold"},
      {E::InfiniteKey, "InfiniteKey"},
      {E::EggPoint, "EggPoint"},
  }};
  // Rows and values part ways after Gold: InfiniteKey is row 5 but value 6, and EggPoint is row 6
  // but value 7. Indexing the span by the enumeration's value would give the wrong row, so compare
  // the value field as EnumName does.
  return kMembers;
}

// Row and value agree here, from White at 0 to Red at 4. EnumName walks all five rows to find Red;
// a value of 5 matches none and comes back as the text "5".
template <>
std::span<const EnumMember<WeaponQuality>> EnumMembers<WeaponQuality>() {
  using E = WeaponQuality;
  static constexpr std::array<EnumMember<E>, 5> kMembers{{
      {E::White, "White"},
      {E::Blue, "Blue"},
      {E::Purple, "Purple"},
      {E::Orange, "Orange"},
      {E::Red, "Red"},
  }};
  return kMembers;
}

// These are the slots that Weaponillustrated::ListOf switches over, so a sixth slot needs a case
// there as well as a row here, or its lookups end in a null list.
template <>
std::span<const EnumMember<WeaponType>> EnumMembers<WeaponType>() {
  using E = WeaponType;
  static constexpr std::array<EnumMember<E>, 5> kMembers{{
      {E::MainWeapon, "MainWeapon"},
      {E::SecondWeapon, "SecondWeapon"},
      {E::Wingman, "Wingman"},
      {E::Flank, "Flank"},
      {E::Engine, "Engine"},
  }};
  return kMembers;
}

// Max is an ordinary row to the lookups: ParseEnum of "Max" yields value 6 rather than nothing, so
// a caller that does not want it must test for it.
template <>
std::span<const EnumMember<EnemyType>> EnumMembers<EnemyType>() {
  using E = EnemyType;
  static constexpr std::array<EnumMember<E>, 7> kMembers{{
      {E::Trash, "Trash"},
      {E::Elite, "Elite"},
      {E::Boss, "Boss"},
      {E::Support, "Support"},
      {E::BodyPart, "BodyPart"},
      {E::AwardFlight, "AwardFlight"},
      {E::Max, "Max"},
  }};
  return kMembers;
}

// "None" is a real member with value 0, so parsing it returns a filled optional. An empty optional
// means that the text was unknown, not that no element was chosen.
template <>
std::span<const EnumMember<ElementType>> EnumMembers<ElementType>() {
  using E = ElementType;
  static constexpr std::array<EnumMember<E>, 4> kMembers{{
      {E::None, "None"},
      {E::Fire, "Fire"},
      {E::Ice, "Ice"},
      {E::Thunder, "Thunder"},
  }};
  return kMembers;
}

// The range bounds are listed too, so the names "InvalidType" and "InvalidMax" parse successfully.
// A caller that needs a usable attribute must still check that the value lies from 1 to 34.
template <>
std::span<const EnumMember<AttributeType>> EnumMembers<AttributeType>() {
  using E = AttributeType;
  // The strings repeat the identifiers exactly, which matters for "Dodage": parsing "Dodge" as an
  // AttributeType finds nothing, although "Dodge" is a member name in AwardType and
  // StandingsAwardType.
  static constexpr std::array<EnumMember<E>, 36> kMembers{{
      {E::InvalidType, "InvalidType"},
      {E::CriticalHit, "CriticalHit"},
      {E::Violence, "Violence"},
      {E::Health, "Health"},
      {E::Defense, "Defense"},
      {E::Shield, "Shield"},
      {E::Physical, "Physical"},
      {E::ShieldResume, "ShieldResume"},
      {E::ScoreHit, "ScoreHit"},
      {E::Dodage, "Dodage"},
      {E::InjureFree, "InjureFree"},
      {E::InjureAdd, "InjureAdd"},
      {E::AttackMain, "AttackMain"},
      {E::SpeedUpMain, "SpeedUpMain"},
      {E::AttackSecond, "AttackSecond"},
      {E::SpeedUpSecond, "SpeedUpSecond"},
      {E::AttackWingman, "AttackWingman"},
      {E::SpeedUpWingman, "SpeedUpWingman"},
      {E::FireElementMain, "FireElementMain"},
      {E::IceElementMain, "IceElementMain"},
      {E::ThunderElementMain, "ThunderElementMain"},
      {E::FireAdd, "FireAdd"},
      {E::IceAdd, "IceAdd"},
      {E::ThunderAdd, "ThunderAdd"},
      {E::FireFree, "FireFree"},
      {E::IceFree, "IceFree"},
      {E::ThunderFree, "ThunderFree"},
      {E::FireElementSecond, "FireElementSecond"},
      {E::IceElementSecond, "IceElementSecond"},
      {E::ThunderElementSecond, "ThunderElementSecond"},
      {E::FireElementWingman, "FireElementWingman"},
      {E::IceElementWingman, "IceElementWingman"},
      {E::ThunderElementWingman, "ThunderElementWingman"},
      {E::AllElementFree, "AllElementFree"},
      {E::AllElementAdd, "AllElementAdd"},
      {E::InvalidMax, "InvalidMax"},
  }};
  return kMembers;
}

// Some names also occur in other tables with different numbers: "ShieldResume" is 17 here and 7 in
// AttributeType, "Attributes" is 8 here and 3 in SkillConditionType. The template argument of
// ParseEnum decides which one is meant.
template <>
std::span<const EnumMember<SkillEffectType>> EnumMembers<SkillEffectType>() {
  using E = SkillEffectType;
  // This is the longest table, and the lookup is linear: "HealthRecorveAdd" is reached only after
  // 38 other names have been compared.
  static constexpr std::array<EnumMember<E>, 39> kMembers{{
      {E::Default, "Default"},
      {E::AddHealthInSupport, "AddHealthInSupport"},
      {E::ClearBulletToGold, "ClearBulletToGold"},
      {E::ReduceGoldCost, "ReduceGoldCost"},
      {E::ClearBullet, "ClearBullet"},
      {E::AddBloodDrop, "AddBloodDrop"},
      {E::ShowEnemyUI, "ShowEnemyUI"},
      {E::TriggerBullet, "TriggerBullet"},
      {E::Attributes, "Attributes"},
      {E::BigDamagePlus, "BigDamagePlus"},
      {E::AvoidDeath, "AvoidDeath"},
      {E::HpPackageDrop, "HpPackageDrop"},
      {E::CheckNoDamage, "CheckNoDamage"},
      {E::DropProp, "DropProp"},
      {E::AddPointPercent, "AddPointPercent"},
      {E::AttractStone, "AttractStone"},
      {E::CutShield, "CutShield"},
      {E::ShieldResume, "ShieldResume"},
      {E::ShieldCD, "ShieldCD"},
      {E::HpImprove, "HpImprove"},
      {E::AllSupportReduceCost, "AllSupportReduceCost"},
      {E::ExperienceImprove, "ExperienceImprove"},
      {E::CoinImprove, "CoinImprove"},
      {E::Lucky, "Lucky"},
      {E::ConvertAttributes, "ConvertAttributes"},
      {E::CoinCreator, "CoinCreator"},
      {E::AddBulletShotVertical, "AddBulletShotVertical"},
      {E::AddSkillTime, "AddSkillTime"},
      {E::ShieldImprove, "ShieldImprove"},
      {E::AvoidBreakShieldDamage, "AvoidBreakShieldDamage"},
      {E::UnlockShopReflash, "UnlockShopReflash"},
      {E::UnlockShopChoose, "UnlockShopChoose"},
      {E::CatCoinImprove, "CatCoinImprove"},
      {E::CostAttributes, "CostAttributes"},
      {E::SkillCdSubstaract, "SkillCdSubstaract"},
      {E::TimeStaticStop, "TimeStaticStop"},
      {E::DriverExpImprove, "DriverExpImprove"},
      {E::HpPackageAddMore, "HpPackageAddMore"},
      {E::HealthRecorveAdd, "HealthRecorveAdd"},
  }};
  return kMembers;
}

// "WingmanDamage" is 7 here, 3 in StandingsAwardType and 2 in FruitEffectType, so a number stored
// for one of these must not be cast to another.
template <>
std::span<const EnumMember<AwardType>> EnumMembers<AwardType>() {
  using E = AwardType;
  static constexpr std::array<EnumMember<E>, 15> kMembers{{
      {E::Health, "Health"},
      {E::Shield, "Shield"},
      {E::LockSkill, "LockSkill"},
      {E::PromoteSkill, "PromoteSkill"},
      {E::WeaponDamage, "WeaponDamage"},
      {E::MainWeaponDamage, "MainWeaponDamage"},
      {E::SecondWeaponDamage, "SecondWeaponDamage"},
      {E::WingmanDamage, "WingmanDamage"},
      {E::Critical, "Critical"},
      {E::CriticalDamage, "CriticalDamage"},
      {E::Dodge, "Dodge"},
      {E::FireUp, "FireUp"},
      {E::IceUp, "IceUp"},
      {E::ThunderUp, "ThunderUp"},
      {E::PercentHealth, "PercentHealth"},
  }};
  return kMembers;
}

// Value-initializing a BulletKind gives 0, so a field left at zero prints as "None" rather than as
// a number.
template <>
std::span<const EnumMember<BulletKind>> EnumMembers<BulletKind>() {
  using E = BulletKind;
  static constexpr std::array<EnumMember<E>, 7> kMembers{{
      {E::None, "None"},
      {E::Gun, "Gun"},
      {E::Cannon, "Cannon"},
      {E::Laser, "Laser"},
      {E::Electric, "Electric"},
      {E::Burst, "Burst"},
      {E::Knife, "Knife"},
  }};
  return kMembers;
}

// EnumName finds SkillTree at the sixth row. The row order affects only the length of the search,
// as long as values and names are unique.
template <>
std::span<const EnumMember<SystemKind>> EnumMembers<SystemKind>() {
  using E = SystemKind;
  static constexpr std::array<EnumMember<E>, 7> kMembers{{
      {E::StartCrystal, "StartCrystal"},
      {E::DayMission, "DayMission"},
      {E::WarSupply, "WarSupply"},
      {E::Illustrated, "Illustrated"},
      {E::DriverRoom, "DriverRoom"},
      {E::SkillTree, "SkillTree"},
      {E::NoLimitMode, "NoLimitMode"},
  }};
  return kMembers;
}

// GameAll is a listed member, so it parses from text and prints as "GameAll". The lookups give it
// no wildcard treatment; code that compares modes has to do that itself.
template <>
std::span<const EnumMember<GameModeType>> EnumMembers<GameModeType>() {
  using E = GameModeType;
  static constexpr std::array<EnumMember<E>, 3> kMembers{{
      {E::GameNormal, "GameNormal"},
      {E::GameInfinite, "GameInfinite"},
      {E::GameAll, "GameAll"},
  }};
  return kMembers;
}

// Letter case differs between the rows: "Area_fourth" has a small f while the other ordinals begin
// with a capital. Parsing "Area_Fourth" gives an empty optional.
template <>
std::span<const EnumMember<AreaType>> EnumMembers<AreaType>() {
  using E = AreaType;
  static constexpr std::array<EnumMember<E>, 8> kMembers{{
      {E::None, "None"},
      {E::Area_First, "Area_First"},
      {E::Area_Second, "Area_Second"},
      {E::Area_Third, "Area_Third"},
      {E::Area_fourth, "Area_fourth"},
      {E::Area_Fifth, "Area_Fifth"},
      {E::Area_Sixth, "Area_Sixth"},
      {E::Area_Seventh, "Area_Seventh"},
  }};
  return kMembers;
}

// There is no neutral member: a zeroed field reads as MoreProbabilityProp, and the text "None"
// does not parse.
template <>
std::span<const EnumMember<DriverEffect>> EnumMembers<DriverEffect>() {
  using E = DriverEffect;
  static constexpr std::array<EnumMember<E>, 3> kMembers{{
      {E::MoreProbabilityProp, "MoreProbabilityProp"},
      {E::CantTakeSecondWeapon, "CantTakeSecondWeapon"},
      {E::MoreHealthRecover, "MoreHealthRecover"},
  }};
  return kMembers;
}

// The values start at 1, so row 0 holds value 1 and row 5 holds value 6. EnumName of a zeroed
// FlightBoom returns "0", as no row carries that value.
template <>
std::span<const EnumMember<FlightBoom>> EnumMembers<FlightBoom>() {
  using E = FlightBoom;
  static constexpr std::array<EnumMember<E>, 6> kMembers{{
      {E::Burst_1, "Burst_1"},
      {E::Burst_2, "Burst_2"},
      {E::Burst_3, "Burst_3"},
      {E::Burst_4, "Burst_4"},
      {E::Burst_5, "Burst_5"},
      {E::Max, "Max"},
  }};
  return kMembers;
}

// "InfiniteScore" is 9 here and 6 in StandingsAwardType. Scoped enumerations do not convert into
// each other, so only raw integers can be mixed up.
template <>
std::span<const EnumMember<StandingsType>> EnumMembers<StandingsType>() {
  using E = StandingsType;
  static constexpr std::array<EnumMember<E>, 15> kMembers{{
      {E::MainWeaponKill, "MainWeaponKill"},
      {E::WingmanKill, "WingmanKill"},
      {E::GainDamage, "GainDamage"},
      {E::PlayGamesNum, "PlayGamesNum"},
      {E::ClearBullet, "ClearBullet"},
      {E::RecoverHealth, "RecoverHealth"},
      {E::UseDriverHours, "UseDriverHours"},
      {E::GainWeapons, "GainWeapons"},
      {E::PassGameCount, "PassGameCount"},
      {E::InfiniteScore, "InfiniteScore"},
      {E::CauseDamage, "CauseDamage"},
      {E::CauseElementDamage, "CauseElementDamage"},
      {E::BeAttackedTime, "BeAttackedTime"},
      {E::CollectSkinNum, "CollectSkinNum"},
      {E::FinishStandingsNum, "FinishStandingsNum"},
  }};
  return kMembers;
}

// "Shield" is 1 both here and in AwardType, but "PercentHealth" is 12 here and 14 there; one
// matching number says nothing about the rest.
template <>
std::span<const EnumMember<StandingsAwardType>> EnumMembers<StandingsAwardType>() {
  using E = StandingsAwardType;
  static constexpr std::array<EnumMember<E>, 14> kMembers{{
      {E::Health, "Health"},
      {E::Shield, "Shield"},
      {E::AgesGold, "AgesGold"},
      {E::WingmanDamage, "WingmanDamage"},
      {E::MainDamage, "MainDamage"},
      {E::DriverSkillDamage, "DriverSkillDamage"},
      {E::InfiniteScore, "InfiniteScore"},
      {E::PhysicPenetrate, "PhysicPenetrate"},
      {E::AllElement, "AllElement"},
      {E::Dodge, "Dodge"},
      {E::CriticalAndDamage, "CriticalAndDamage"},
      {E::RemoteSkill, "RemoteSkill"},
      {E::PercentHealth, "PercentHealth"},
      {E::LateRemoteSkill, "LateRemoteSkill"},
  }};
  return kMembers;
}

// The names are "Main" and "Second", not "MainWeapon" and "SecondWeapon" as in WeaponType, so text
// written for one does not parse as the other, even though the values 0 and 1 line up.
template <>
std::span<const EnumMember<EquipType>> EnumMembers<EquipType>() {
  using E = EquipType;
  static constexpr std::array<EnumMember<E>, 2> kMembers{{
      {E::Main, "Main"},
      {E::Second, "Second"},
  }};
  return kMembers;
}

// Only 0 and 1 have names; another stored number comes back from EnumName as digits, for instance
// "2".
template <>
std::span<const EnumMember<ContinueType>> EnumMembers<ContinueType>() {
  using E = ContinueType;
  static constexpr std::array<EnumMember<E>, 2> kMembers{{
      {E::Number, "Number"},
      {E::Time, "Time"},
  }};
  return kMembers;
}

// AttackPlayerEnemy (5) and PlayerAttackEnemy (6) are built from the same words. Strings exchanged
// between these rows would still compile and would silently swap the two in authored data.
template <>
std::span<const EnumMember<ObjType>> EnumMembers<ObjType>() {
  using E = ObjType;
  static constexpr std::array<EnumMember<E>, 7> kMembers{{
      {E::None, "None"},
      {E::Player, "Player"},
      {E::Weapon, "Weapon"},
      {E::Bullet, "Bullet"},
      {E::Enemy, "Enemy"},
      {E::AttackPlayerEnemy, "AttackPlayerEnemy"},
      {E::PlayerAttackEnemy, "PlayerAttackEnemy"},
  }};
  return kMembers;
}

// EnumName takes the first row whose value matches and ParseEnum the first whose name matches, so
// a value or name may occur only once. A copied row with one field left unedited would hide or
// misname a member.
template <>
std::span<const EnumMember<SkillConditionType>> EnumMembers<SkillConditionType>() {
  using E = SkillConditionType;
  static constexpr std::array<EnumMember<E>, 6> kMembers{{
      {E::None, "None"},
      {E::KillEnemy, "KillEnemy"},
      {E::AttackTime, "AttackTime"},
      {E::Attributes, "Attributes"},
      {E::IsAttacked, "IsAttacked"},
      {E::OtherSkillTrigger, "OtherSkillTrigger"},
  }};
  return kMembers;
}

// Both is a member of its own, not InMap and InShop combined as bits: 0 | 1 is 1, which is InShop
// alone. The members cannot be joined as flags.
template <>
std::span<const EnumMember<PropTypeOrder>> EnumMembers<PropTypeOrder>() {
  using E = PropTypeOrder;
  static constexpr std::array<EnumMember<E>, 4> kMembers{{
      {E::InMap, "InMap"},
      {E::InShop, "InShop"},
      {E::Both, "Both"},
      {E::InStart, "InStart"},
  }};
  return kMembers;
}

// None stands last, so row 11 holds value 19; up to NoLimitModeKey at 10, row and value agree.
template <>
std::span<const EnumMember<OG_Prop_Effect>> EnumMembers<OG_Prop_Effect>() {
  using E = OG_Prop_Effect;
  // The numbers from 11 to 18 have no row. EnumName turns 11 into "11", and ParseEnum of "11"
  // returns nothing, so such a value does not survive a trip through text.
  static constexpr std::array<EnumMember<E>, 12> kMembers{{
      {E::OverLoadNumAdd, "OverLoadNumAdd"},
      {E::DriverExpWater, "DriverExpWater"},
      {E::SkipAD, "SkipAD"},
      {E::SwitchAges, "SwitchAges"},
      {E::CatFoods, "CatFoods"},
      {E::ExpImproveMachine, "ExpImproveMachine"},
      {E::AgesImproveMachine, "AgesImproveMachine"},
      {E::GreenDrink, "GreenDrink"},
      {E::GreenGray, "GreenGray"},
      {E::GrayDrink, "GrayDrink"},
      {E::NoLimitModeKey, "NoLimitModeKey"},
      {E::None, "None"},
  }};
  return kMembers;
}

// "Kill" is 1 here and 0 in MissionType. Data must spell "AddTreeSkiil" as it stands in the table.
template <>
std::span<const EnumMember<AchievementType>> EnumMembers<AchievementType>() {
  using E = AchievementType;
  static constexpr std::array<EnumMember<E>, 14> kMembers{{
      {E::Login, "Login"},
      {E::Kill, "Kill"},
      {E::Die, "Die"},
      {E::PassGame, "PassGame"},
      {E::PassWithSpecialWeapon, "PassWithSpecialWeapon"},
      {E::AddTreeSkiil, "AddTreeSkiil"},
      {E::KillSpecialMonster, "KillSpecialMonster"},
      {E::WatchAdvertise, "WatchAdvertise"},
      {E::DontReview, "DontReview"},
      {E::SynthesisRedWeapon, "SynthesisRedWeapon"},
      {E::SynthesisWhiteWeapon, "SynthesisWhiteWeapon"},
      {E::TwoPurpleChangeRed, "TwoPurpleChangeRed"},
      {E::NoLimitModeTimes, "NoLimitModeTimes"},
      {E::NoLimitModePoints, "NoLimitModePoints"},
  }};
  return kMembers;
}

// The values rise from CopperCup to GoldCup, so comparing two levels orders them by number; the
// row order plays no part in that.
template <>
std::span<const EnumMember<AchievementLevel>> EnumMembers<AchievementLevel>() {
  using E = AchievementLevel;
  static constexpr std::array<EnumMember<E>, 3> kMembers{{
      {E::CopperCup, "CopperCup"},
      {E::SilverCup, "SilverCup"},
      {E::GoldCup, "GoldCup"},
  }};
  return kMembers;
}

template <>
std::span<const EnumMember<AchievementAward>> EnumMembers<AchievementAward>() {
  using E = AchievementAward;
  // The doubled braces are needed even for one row: the outer pair belongs to std::array, the
  // inner to the array it wraps. With only the outer pair, the row's own braces would be taken for
  // that inner array.
  static constexpr std::array<EnumMember<E>, 1> kMembers{{
      {E::CatFood, "CatFood"},
  }};
  return kMembers;
}

// Names are compared whole, so "Weapon" matches nothing, and neither does "Kill" with a trailing
// space; a caller has to trim its text first.
template <>
std::span<const EnumMember<MissionType>> EnumMembers<MissionType>() {
  using E = MissionType;
  static constexpr std::array<EnumMember<E>, 5> kMembers{{
      {E::Kill, "Kill"},
      {E::TotalPoint, "TotalPoint"},
      {E::PlayGame, "PlayGame"},
      {E::GetWeapon, "GetWeapon"},
      {E::GetSpecialWeapon, "GetSpecialWeapon"},
  }};
  return kMembers;
}

// Appending a member with the value 7 keeps stored numbers readable, while renumbering would turn
// a stored 6 from PlayAnyMode into another kind.
template <>
std::span<const EnumMember<NYMissionType>> EnumMembers<NYMissionType>() {
  using E = NYMissionType;
  static constexpr std::array<EnumMember<E>, 7> kMembers{{
      {E::LoginGame, "LoginGame"},
      {E::PlayNormal, "PlayNormal"},
      {E::PlayInfinite, "PlayInfinite"},
      {E::GainEggPoint, "GainEggPoint"},
      {E::FinishMission, "FinishMission"},
      {E::BuyNYProp, "BuyNYProp"},
      {E::PlayAnyMode, "PlayAnyMode"},
  }};
  return kMembers;
}

// "ExpBook", "InfiniteKey" and "EggPoint" are 2, 3 and 5 here but 3, 6 and 7 in MoneyType, so
// turning an award into a money kind needs an explicit mapping, not a cast.
template <>
std::span<const EnumMember<NewYearAwardType>> EnumMembers<NewYearAwardType>() {
  using E = NewYearAwardType;
  static constexpr std::array<EnumMember<E>, 6> kMembers{{
      {E::AgesGold, "AgesGold"},
      {E::CatFoodGold, "CatFoodGold"},
      {E::ExpBook, "ExpBook"},
      {E::InfiniteKey, "InfiniteKey"},
      {E::Skin, "Skin"},
      {E::EggPoint, "EggPoint"},
  }};
  return kMembers;
}

// "InfiniteKey" is 4 and "AgesGold" 5 here, where NewYearAwardType has 3 and 0, so the numbers of
// the two are not interchangeable.
template <>
std::span<const EnumMember<NYPropType>> EnumMembers<NYPropType>() {
  using E = NYPropType;
  static constexpr std::array<EnumMember<E>, 7> kMembers{{
      {E::DoubleEgg, "DoubleEgg"},
      {E::MainHallMusic, "MainHallMusic"},
      {E::NY_Weapon, "NY_Weapon"},
      {E::DriverBook, "DriverBook"},
      {E::InfiniteKey, "InfiniteKey"},
      {E::AgesGold, "AgesGold"},
      {E::CatGold, "CatGold"},
  }};
  return kMembers;
}

// These kinds key saved data, so exchanging the values of MainDamage and SecondDamage would make
// an entry stored under 0 count for the other effect.
template <>
std::span<const EnumMember<FruitEffectType>> EnumMembers<FruitEffectType>() {
  using E = FruitEffectType;
  static constexpr std::array<EnumMember<E>, 7> kMembers{{
      {E::MainDamage, "MainDamage"},
      {E::SecondDamage, "SecondDamage"},
      {E::WingmanDamage, "WingmanDamage"},
      {E::PhysicTol, "PhysicTol"},
      {E::ElementTol, "ElementTol"},
      {E::ExpImprove, "ExpImprove"},
      {E::AgesImprove, "AgesImprove"},
  }};
  return kMembers;
}
