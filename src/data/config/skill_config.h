// Config records of skills and skill-tree nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/config/bullet_config.h"
#include "data/config/config_enums.h"
#include "data/config/config_record.h"

// One trigger condition of a skill.
struct ConditionData {
  SkillConditionType type = SkillConditionType::None;
  AttributeType attribute = AttributeType::InvalidType;
  ObjType target = ObjType::None;
  std::int32_t kindId = 0, objId = 0;
  float minData = 0, maxData = 0;
  bool isPercent = false;
  float time = 0;
};

struct ClearSkill {
  std::int32_t id = 0;
  std::int32_t weight = 0;
};

// One effect of a skill.
struct SkillEffectData {
  SkillEffectType effectType = SkillEffectType::Default;
  AttributeType attribute = AttributeType::InvalidType;
  ObjType obj = ObjType::None;
  std::int32_t kind = 0;
  std::int32_t objID = 0;
  std::vector<float> attriPerLevel;
  float triggerChance = 1;
  bool triggerOut = false;
  float minData = 0, maxData = 0;
  bool isPercent = false;
  ContinueType continueType = ContinueType::Number;
  float continueData = 0;
  float triggerDeltaTime = 0;
  std::int32_t minLayer = 1, maxLayer = 1;
  bool autoAdd = false;
  bool removeAll = false;
  bool newOneAdd = false;
  std::vector<TriggerBulletData> triggerBulletDatas;
};

// The run-time state of one effect in force (made by the skill pool, not authored).
struct SkillEffectNeedData {
  float effectTime = 0;
  float nowProgress = 0;
  float realProgress = 0;
  std::int32_t nowLayer = 0;
  std::vector<float> alreadyImproveData;
  std::vector<float> alreadyImproveRatio;

  // Zeroes the time, progress and layers and empties both lists; `realProgress` stays.
  void DefaultData();
};

// One skill ("SkillState_" + id).
struct SkillStateBase : ConfigRecord {
  static constexpr std::string_view kTypeName = "SkillStateBase";
  std::int32_t uniqueId = 0;
  std::string realName;
  bool isActive = false;
  std::vector<std::int32_t> MutexSkills;
  std::vector<ConditionData> conditionDatas;
  std::vector<SkillEffectData> EffectDatas;
  std::int32_t maxEffect = 0;
  bool clearLayer = false;
  std::vector<ClearSkill> clearSkills;
  bool affectInvoke = false;
  bool affectTrggle = false;
  bool effectUpdate = false;
  float delayTime = 0;
  bool refreshDelayTime = false;
  float exitTime = 0;
  float resueTime = 0;
  bool removeNextSupport = false;
  AssetRef maxSp, canSp, cantSp, sp;
  bool showInInspector = false;
  bool showInMainHall = false;
  bool timenopass = false;
  bool effectnoaffect = false;
  std::string preskillname;
  std::string truedesc;
  bool showDesc = true;
  bool descFlash = false;
  float baseNum = 0;
  bool alwaysInNoLimit = false;
  std::int32_t sameEffectId = 0;
};

// A node of the skill trees.
struct SkillStateConfig : SkillStateBase {
  static constexpr std::string_view kTypeName = "SkillStateConfig";
  std::string treeDesc;
  bool skillStateShowNum = true;
  std::vector<std::int32_t> lowerNodes;
  std::vector<std::int32_t> upperSkills;
  std::vector<std::int32_t> upperNeedLevel;
  std::int32_t gatherTotal = 0;
  std::vector<std::int32_t> cost;
};

// Every skill-tree node ("SkillStateFiles").
struct SkillStateFiles : ConfigRecord {
  static constexpr std::string_view kTypeName = "SkillStateFiles";
  std::vector<const SkillStateConfig*> ssc;
};
