// The record the fuzz targets bind streams to: one member of every kind a save record holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/codec.h"

namespace fuzz {

enum class Level { Copper = 0, Silver = 1, Gold = 2 };
// Gives the enum's name in the stream, which differs from its C++ name.
constexpr std::string_view NrbfEnumName(Level) { return "AchievementLevel"; }

// A class of its own inside the record, reached both as a map value and as a vector element, so
// the reader has to bind nested objects in either place.
struct Item {
  static constexpr std::string_view kNrbfName = "FuzzItem";
  std::int32_t id = 0;
  std::string label;
  template <typename V>
  void NrbfMembers(V& v) {
    v("id", id);
    v("label", label);
  }
};

struct Record {
  static constexpr std::string_view kNrbfName = "FuzzRecord";
  std::string nickName;
  std::int32_t level = 1;
  std::int64_t highestBigScore = 0;
  float minPassTime = 2147483648.0f;
  bool guideEnd = false;
  engine::nrbf::DateTime lastInGameDate;
  std::vector<std::int32_t> unLockPlaces;
  std::vector<bool> propState;
  std::vector<std::string> names;
  engine::nrbf::OrderedMap<std::int32_t, std::int32_t> gatherWeapons;
  engine::nrbf::OrderedMap<std::int32_t, bool> warSupplyWeapons;
  engine::nrbf::OrderedMap<std::int32_t, std::vector<std::int32_t>> allSkins;
  engine::nrbf::OrderedMap<std::int32_t, engine::nrbf::OrderedMap<std::int32_t, std::int32_t>> driverStandings;
  engine::nrbf::OrderedMap<Level, std::int32_t> achiCup;
  engine::nrbf::OrderedMap<std::string, Item> items;
  std::vector<Item> itemList;
  // Pairs each field with its name in the stream. A member added to the record but not listed here
  // would be neither written nor read.
  template <typename V>
  void NrbfMembers(V& v) {
    v("nickName", nickName);
    v("level", level);
    v("highestBigScore", highestBigScore);
    v("minPassTime", minPassTime);
    v("guideEnd", guideEnd);
    v("lastInGameDate", lastInGameDate);
    v("unLockPlaces", unLockPlaces);
    v("propState", propState);
    v("names", names);
    v("gatherWeapons", gatherWeapons);
    v("warSupplyWeapons", warSupplyWeapons);
    v("allSkins", allSkins);
    v("driverStandings", driverStandings);
    v("achiCup", achiCup);
    v("items", items);
    v("itemList", itemList);
  }
};

// A small record with every member filled, the seed of the corpora.
inline Record SampleRecord() {
  Record r;
  r.nickName = "\xE9\xA3\x9E\xE8\xA1\x8C\xE5\x91\x98";
  r.level = 7;
  // Beyond the 32-bit range, so cutting the value to an int would change it.
  r.highestBigScore = 123456789012LL;
  r.minPassTime = 321.5f;
  r.guideEnd = true;
  r.lastInGameDate = engine::nrbf::DateTime{637800000000000000LL, engine::nrbf::DateTimeKind::Local};
  r.unLockPlaces = {1, 2, 3};
  r.propState = {true, false, true, false, false, true};
  // The empty string sits between two others, so a reader that dropped it would shift the last
  // one.
  r.names = {"a", "", "cc"};
  // Key 1001 goes in before 1000, which gives the seed a map whose insertion order is not its key
  // order.
  r.gatherWeapons.insert(1001, 2);
  r.gatherWeapons.insert(1000, 1);
  r.warSupplyWeapons.insert(3, true);
  r.allSkins.insert(1, {0, 2});
  r.allSkins.insert(2, {0});
  r.driverStandings.insert(1, {{11, 0}, {12, 3}});
  // An empty inner map beside a filled one covers the case of a nested map without entries.
  r.driverStandings.insert(2, {});
  r.achiCup.insert(Level::Copper, 1);
  // The value 0 is stored explicitly, while Silver has no entry at all, so the seed contains both
  // cases.
  r.achiCup.insert(Level::Gold, 0);
  r.items.insert("x", Item{5, "five"});
  r.itemList.push_back(Item{6, "six"});
  return r;
}

}  // namespace fuzz
