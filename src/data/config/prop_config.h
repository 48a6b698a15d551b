// Config records of in-battle props and out-of-battle items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/config/config_enums.h"
#include "data/config/config_record.h"

// Enough for the pointer lists below. Code that reads them from JSON needs the full type, because
// RecordReader tests the class against ConfigRecord and uses dynamic_cast.
struct SkillStateBase;

// An in-battle prop (prop 1 is the health pack).
struct PropConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "PropConfig";
  std::int32_t uniqueId = 0;
  std::string nickName;
  std::int32_t dropWeight = 1;
  PropTypeOrder propType = PropTypeOrder::Both;
  GameModeType showMode = GameModeType::GameAll;
  // Not owned. Reading sizes the list first and hands the sink the address of each slot, so the
  // list must not be resized or reallocated until the references are assigned; a slot is null
  // before that.
  std::vector<const SkillStateBase*> skills;
  std::string desc, descdown;
  std::string tips;
  float pricerate = 0.8f;
  AssetRef sprite;
  bool descFollowRealEffect = false;
  std::string followDesc;
};

// Every in-battle prop ("PropDropConfig").
struct PropDropConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "PropDropConfig";
  // A JSON null in the list becomes a null entry, so the other entries keep their positions.
  std::vector<const PropConfig*> drops;
};

// An item of the hall shop.
struct OutGamePropConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "OutGamePropConfig";
  std::int32_t uniqueId = 0;
  std::string nickName;
  AssetRef sp;
  OG_Prop_Effect effect = OG_Prop_Effect::OverLoadNumAdd;
  std::int32_t num = 1;
  std::vector<const SkillStateBase*> skills;
  MoneyType mt = MoneyType::Ages;
  float origPrice = 1;
  float outPrice = 0;
  bool saleInShop = true;
  bool cantRepeat = false;
  bool dayLock = false;
  std::int32_t dayLockNum = 0;
  bool allWays = false;
  std::string desc, descdown;
};

// Every hall shop item ("OutPropillustrated").
struct OutPropIllustrated : ConfigRecord {
  static constexpr std::string_view kTypeName = "OutPropIllustrated";
  std::vector<const OutGamePropConfig*> allOutProps;
  std::vector<std::int32_t> dayLockProps;
  std::vector<std::int32_t> allWaysIn;
  std::vector<std::int32_t> realCat, realCost;
};
