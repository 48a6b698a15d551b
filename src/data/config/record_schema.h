// The JSON schema of the config records: one reader per record class, and the table of
// top-level classes that a record's "$type" may name.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/config/battle_config.h"
#include "data/config/bullet_config.h"
#include "data/config/flight_config.h"
#include "data/config/mission_config.h"
#include "data/config/prop_config.h"
#include "data/config/record_reader.h"
#include "data/config/skill_config.h"
#include "data/config/weapon_config.h"
#include "framework/shake/shake_camera_config.h"

struct RecordTypeInfo {
  std::string_view name;
  std::unique_ptr<ConfigRecord> (*create)();
  void (*read)(RecordReader&, ConfigRecord&);
};

// Every class a record file may name, and the one of a name (nothing when unknown).
std::span<const RecordTypeInfo> RecordTypes();
const RecordTypeInfo* FindRecordType(std::string_view name);

// Record classes that a framework layer declares and reads itself, with its own parser, from
// content files beside the config records (the player-name lists). The config loader builds
// none of them; content checks read them with the owner's parser.
struct FrameworkRecordTypeInfo {
  std::string_view name;
  // True when `text` is a sound record of the class; otherwise false with the reason.
  bool (*check)(std::string_view text, std::string* error);
};

std::span<const FrameworkRecordTypeInfo> FrameworkRecordTypes();
const FrameworkRecordTypeInfo* FindFrameworkRecordType(std::string_view name);

// Field readers, nested and top-level.
void Read(RecordReader& r, ShotPot& v);
void Read(RecordReader& r, FlightShot& v);
void Read(RecordReader& r, BulletStateData& v);
void Read(RecordReader& r, EffectConfig& v);
void Read(RecordReader& r, ChangeModel& v);
void Read(RecordReader& r, TriggerBulletData& v);
void Read(RecordReader& r, FlightShow& v);
void Read(RecordReader& r, BulletConfig& v);
void Read(RecordReader& r, WeaponDrop& v);
void Read(RecordReader& r, FlightFly& v);
void Read(RecordReader& r, FlightFlyLoop& v);
void Read(RecordReader& r, FlightNext& v);
void Read(RecordReader& r, FlightConfig& v);
void Read(RecordReader& r, DriverLevelAward& v);
void Read(RecordReader& r, SkinInfo& v);
void Read(RecordReader& r, StandingsInfo& v);
void Read(RecordReader& r, DriverConfig& v);
void Read(RecordReader& r, Flightillustrated& v);
void Read(RecordReader& r, GridPos& v);
void Read(RecordReader& r, Grid& v);
void Read(RecordReader& r, BattleWaveConfig& v);
void Read(RecordReader& r, BattleConfig& v);
void Read(RecordReader& r, BattleWeaponConfigs& v);
void Read(RecordReader& r, SingleAttributeBase& v);
void Read(RecordReader& r, SingleAttributeBaseRange& v);
void Read(RecordReader& r, EquipConfig& v);
void Read(RecordReader& r, EquipData& v);
void Read(RecordReader& r, BattleDrop& v);
void Read(RecordReader& r, WeaponConfig& v);
void Read(RecordReader& r, illustratedInfo& v);
void Read(RecordReader& r, Weaponillustrated& v);
void Read(RecordReader& r, SuitEffect& v);
void Read(RecordReader& r, OneSuit& v);
void Read(RecordReader& r, SuitWeaponConfig& v);
void Read(RecordReader& r, SpecialSynInfo& v);
void Read(RecordReader& r, SpecialSynthesisConfig& v);
void Read(RecordReader& r, ConditionData& v);
void Read(RecordReader& r, ClearSkill& v);
void Read(RecordReader& r, SkillEffectData& v);
void Read(RecordReader& r, SkillStateBase& v);
void Read(RecordReader& r, SkillStateConfig& v);
void Read(RecordReader& r, SkillStateFiles& v);
void Read(RecordReader& r, PropConfig& v);
void Read(RecordReader& r, PropDropConfig& v);
void Read(RecordReader& r, OutGamePropConfig& v);
void Read(RecordReader& r, OutPropIllustrated& v);
void Read(RecordReader& r, AchievementConfig& v);
void Read(RecordReader& r, AchievementIllustrated& v);
void Read(RecordReader& r, MissionConfig& v);
void Read(RecordReader& r, Missionillustrated& v);
void Read(RecordReader& r, EggPointImprove& v);
void Read(RecordReader& r, ActivitiesIllustrated& v);
void Read(RecordReader& r, ActivitiyMissionConfig& v);
void Read(RecordReader& r, InfiniteMissionConfig& v);
void Read(RecordReader& r, NYShopPropsConfig& v);
void Read(RecordReader& r, ShakeCameraConfig& v);
