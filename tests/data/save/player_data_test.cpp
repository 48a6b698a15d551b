#include "data/save/player_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/save/save_json.h"
#include "engine/core/log.h"
#include "engine/nrbf/codec.h"
#include "engine/nrbf/document.h"
#include "save_fixtures.h"

namespace {

using save_test::Indexes;

// Copies the map in iteration order, so comparing the result checks the order of the entries as
// well as their keys and values. Comparing two maps directly would leave open whether order
// counts.
std::vector<std::pair<std::int32_t, std::int32_t>> Entries(const IntIntMap& m) {
  return {m.begin(), m.end()};
}
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The names are compared letter for letter, odd spellings such as "BeforeSuppyLevel" included,
// because the same names are the member names in the serialized stream. A new field has to be
// added here, in the defaults below, and in the counts 83 and 84 further down.
TEST(PlayerDataTest, FieldsStandInRecordOrder) {
  static const char* const kNames[] = {
      "nickName", "flightId", "level", "exp", "agesGold", "skillPoint", "gamePassed", "minPassTime",
      "gatherWeapons", "hasMeetEnemies", "unLockPlaces", "monsterIllAwardTimes", "monsterIllAreaTimes",
      "skillTrees", "driver", "driverExp", "killRecord", "beKilledRecord", "playerStartGameTimes",
      "inGameHours", "lastInGameDate", "mission", "missionSupport", "achievements", "hasGetAwardAcms",
      "notGetAwardAcms", "weaponAwardLevel", "catFood", "crystalSysLevel", "currSaveCrystal",
      "extraCrystal", "catInspire", "adInspire", "takeCrystal", "crystalCountDown", "BeforeSuppyLevel",
      "warSupplyWeapons", "hasUnlockDayMission", "hasUnLockCrystalSys", "hasUnLockWarSupplySys",
      "hasUnLockIllSys", "hasUnLockDriverRoom", "hasUnLockSkillTree", "hasGetDayAward",
      "hasUnlockNolimitMode", "restReviveTimes", "outProps", "propState", "dayLockProps",
      "outRefreshTimes", "refreshTime", "expWaterNum", "overLoadPropNum", "watchADTimes", "adPropNum",
      "guideEnd", "firstGuideEnd", "secondGuideEnd", "skillGuideEnd", "allSkins", "currSkin",
      "sevenDaysHasGet", "highestScore", "noLimitHighestWave", "deadNum", "achiCup", "dayNoLimitTimes",
      "dayNoLimitAward", "noLimitModeKeys", "setCenterPoint", "todaySignAward", "hasGetBuChang",
      "driverStandings", "driverStandingsAwardTimes", "openInfinityTime", "highestBigScore", "eggPoint",
      "ny_InfiniteScore", "ny_InfiniteFinishMission", "ny_ShopProps", "ny_Missions",
      "ny_HasFinishMissions", "skillFruits"};
  std::vector<std::string> names;
  PlayerData record;
  // The second parameter is generic because the fields have different types. Only the name is used
  // here, so the values of this default-built record do not matter.
  PlayerData::ForEachField(record, [&](const char* name, auto&) { names.emplace_back(name); });
  // A wrong count ends the test here, since comparing the names one by one would then say little
  // about which field is missing or added.
  ASSERT_EQ(names.size(), static_cast<std::size_t>(PlayerData::kFieldCount));
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], kNames[i]) << "field " << i + 1;
}

// Every scalar default of a new player, and every table's entry count, as the JSON line reports.
TEST(PlayerDataTest, NewPlayerDefaults) {
  Indexes idx;
  const PlayerData record(idx.Get());
  const auto json = PlayerDataJson(record);
  // Scalars appear as values, tables as entry counts and dates as ISO text, so {"achievements", 5}
  // means five entries and not a score of five. The value 2147483648.0 is 2 to the power 31, which
  // a float holds exactly, so it compares equal after widening to double.
  const nlohmann::ordered_json expected = {
      {"nickName", ""}, {"flightId", 1}, {"level", 1}, {"exp", 0}, {"agesGold", 200}, {"skillPoint", 1},
      {"gamePassed", 1}, {"minPassTime", 2147483648.0}, {"gatherWeapons", 0}, {"hasMeetEnemies", 0},
      {"unLockPlaces", 0}, {"monsterIllAwardTimes", 4}, {"monsterIllAreaTimes", 7}, {"skillTrees", 0},
      {"driver", 0}, {"driverExp", 0}, {"killRecord", 4}, {"beKilledRecord", 4},
      {"playerStartGameTimes", 0}, {"inGameHours", 0.0}, {"lastInGameDate", "0001-01-01T00:00:00"},
      {"mission", 0}, {"missionSupport", 0}, {"achievements", 5}, {"hasGetAwardAcms", 0},
      {"notGetAwardAcms", 0}, {"weaponAwardLevel", 0}, {"catFood", 50}, {"crystalSysLevel", 0},
      {"currSaveCrystal", 0}, {"extraCrystal", 0}, {"catInspire", 0}, {"adInspire", 0},
      {"takeCrystal", 0}, {"crystalCountDown", 1200}, {"BeforeSuppyLevel", 0}, {"warSupplyWeapons", 0},
      {"hasUnlockDayMission", false}, {"hasUnLockCrystalSys", false}, {"hasUnLockWarSupplySys", false},
      {"hasUnLockIllSys", false}, {"hasUnLockDriverRoom", false}, {"hasUnLockSkillTree", false},
      {"hasGetDayAward", false}, {"hasUnlockNolimitMode", false}, {"restReviveTimes", 3},
      {"outProps", 0}, {"propState", 0}, {"dayLockProps", 0}, {"outRefreshTimes", 3},
      {"refreshTime", 14400}, {"expWaterNum", 0}, {"overLoadPropNum", 0}, {"watchADTimes", 0},
      {"adPropNum", 0}, {"guideEnd", false}, {"firstGuideEnd", false}, {"secondGuideEnd", false},
      {"skillGuideEnd", false}, {"allSkins", 2}, {"currSkin", 2}, {"sevenDaysHasGet", 0},
      {"highestScore", 0}, {"noLimitHighestWave", 0}, {"deadNum", 0}, {"achiCup", 3},
      {"dayNoLimitTimes", 0}, {"dayNoLimitAward", false}, {"noLimitModeKeys", 0},
      {"setCenterPoint", false}, {"todaySignAward", false}, {"hasGetBuChang", false},
      {"driverStandings", 2}, {"driverStandingsAwardTimes", 2},
      {"openInfinityTime", "0001-01-01T00:00:00"}, {"highestBigScore", 0}, {"eggPoint", 0},
      {"ny_InfiniteScore", 0}, {"ny_InfiniteFinishMission", 0}, {"ny_ShopProps", 3}, {"ny_Missions", 4},
      {"ny_HasFinishMissions", 0}, {"skillFruits", 7}};
  // Equal sizes together with the loop's check that each expected key is present also rule out an
  // extra key in the output.
  ASSERT_EQ(json.size(), expected.size());
  for (const auto& [key, value] : expected.items()) {
    // This has to be an ASSERT: json is const, and operator[] on a const object requires the key
    // to exist.
    ASSERT_TRUE(json.contains(key)) << key;
    EXPECT_EQ(json[key], value) << key;
  }
  // The JSON shows only the text of a date, so the stored values are tested as well.
  EXPECT_TRUE(save_date::IsMin(record.lastInGameDate));
  EXPECT_TRUE(save_date::IsMin(record.openInfinityTime));
}

// The keys come from the fixture's indexes and the counters start at zero. The comparisons go
// through Entries, so seeding in another order fails too.
TEST(PlayerDataTest, NewPlayerSeededTables) {
  Indexes idx;
  const PlayerData r(idx.Get());

  EXPECT_EQ(Entries(r.achievements), (Pairs{{501, 0}, {502, 0}, {503, 0}, {601, 0}, {602, 0}}));
  std::vector<std::pair<AchievementLevel, std::int32_t>> cups(r.achiCup.begin(), r.achiCup.end());
  EXPECT_EQ(cups, (std::vector<std::pair<AchievementLevel, std::int32_t>>{
                      {AchievementLevel::CopperCup, 0}, {AchievementLevel::SilverCup, 0}, {AchievementLevel::GoldCup, 0}}));

  // Both tables must have the same nested shape: outer key 1 holds 11 and 12, outer key 3 holds
  // 31. The size is asserted first so that begin() can be dereferenced.
  for (const IntIntMapMap* standings : {&r.driverStandings, &r.driverStandingsAwardTimes}) {
    ASSERT_EQ(standings->size(), 2u);
    EXPECT_EQ(standings->begin()->first, 1);
    EXPECT_EQ(Entries(standings->at(1)), (Pairs{{11, 0}, {12, 0}}));
    EXPECT_EQ(Entries(standings->at(3)), (Pairs{{31, 0}}));
  }
  EXPECT_EQ(Entries(r.currSkin), (Pairs{{1, 0}, {3, 0}}));
  ASSERT_EQ(r.allSkins.size(), 2u);
  EXPECT_EQ(r.allSkins.at(1), std::vector<std::int32_t>{0});
  EXPECT_EQ(r.allSkins.at(3), std::vector<std::int32_t>{0});

  // Key 1005 stands before 1003 on purpose: the tables follow the order of the index, and a sorted
  // container would fail here. Three tables share this one key list.
  const Pairs codex{{1001, 0}, {1005, 0}, {1003, 0}, {2001, 0}};
  EXPECT_EQ(Entries(r.monsterIllAwardTimes), codex);
  EXPECT_EQ(Entries(r.killRecord), codex);
  EXPECT_EQ(Entries(r.beKilledRecord), codex);
  // These keys, 1 to 7, do not depend on an index, and neither do the 0 to 6 of skillFruits below.
  // Both are therefore still filled in the test with no indexes.
  EXPECT_EQ(Entries(r.monsterIllAreaTimes), (Pairs{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}));

  EXPECT_EQ(Entries(r.ny_ShopProps), (Pairs{{71, 0}, {72, 0}, {73, 0}}));
  EXPECT_EQ(Entries(r.ny_Missions), (Pairs{{81, 0}, {82, 0}, {83, 0}, {84, 0}}));
  EXPECT_EQ(Entries(r.skillFruits), (Pairs{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
}

TEST(PlayerDataTest, MissingIndexesLeaveTheirTablesEmptyAndAreLogged) {
  // The capture has to exist before the record, because the messages checked below are logged
  // while the constructor runs.
  engine::LogCapture log;
  // A default PlayerDataIndexes carries no index at all. The constructor must still finish and
  // give a usable record, with one error for each of the three indexes it lacks.
  const PlayerData r(PlayerDataIndexes{});
  EXPECT_TRUE(r.achievements.empty());
  EXPECT_TRUE(r.driverStandings.empty());
  EXPECT_TRUE(r.allSkins.empty());
  EXPECT_TRUE(r.killRecord.empty());
  EXPECT_TRUE(r.ny_Missions.empty());
  // The tables that need no index are seeded all the same.
  EXPECT_EQ(r.achiCup.size(), 3u);
  EXPECT_EQ(r.monsterIllAreaTimes.size(), 7u);
  EXPECT_EQ(r.skillFruits.size(), 7u);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "flight index not loaded"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "achievement index not loaded"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "event index not loaded"));
}

// A record with every kind of field filled, maps in an order that is not the key order.
PlayerData FilledRecord() {
  // idx is destroyed on return while the record lives on, so this works only as long as a record
  // keeps nothing that points into the indexes after construction.
  Indexes idx;
  PlayerData r(idx.Get());
  // Text outside ASCII and angle brackets must come through both the binary codec and the JSON
  // line unchanged.
  r.nickName = "玩家<b>One</b>";
  r.level = 17;
  r.exp = 12345;
  // 312.75 and the 5025.5 below have exact binary forms, so the tests can compare them without a
  // tolerance.
  r.minPassTime = 312.75f;
  r.inGameHours = 5025.5f;
  // This value does not fit in 32 bits, so a codec or summary that narrowed it would fail the
  // comparison.
  r.highestBigScore = 9876543210123LL;
  r.ny_InfiniteScore = -5;
  r.lastInGameDate = save_date::FromLocal(save_test::At(2024, 2, 29));
  r.openInfinityTime = save_date::FromLocal(save_test::At(2023, 12, 31, 23, 59, 58));
  // The steps test order after a removal: 305, 101 and 207 go in, 101 is erased, then 50 is added.
  // The result must read 305, 207, 50, with the new key at the end and not in the place that was
  // freed.
  r.gatherWeapons.set(305, 2);
  r.gatherWeapons.set(101, 1);
  r.gatherWeapons.set(207, 9);
  r.gatherWeapons.erase(101);
  r.gatherWeapons.set(50, 4);
  // Unsorted and with 1 twice, so that a reader which sorts or removes duplicates is caught.
  r.unLockPlaces = {3, 1, 2, 1};
  r.propState = {true, false, false, true, false, true};
  r.outProps = {9, 4, 7, 1, 8, 2};
  r.warSupplyWeapons.set(44, true);
  r.warSupplyWeapons.set(12, false);
  // at() needs an existing key, so this line and the two standings lines rely on the tables seeded
  // from the indexes.
  r.allSkins.at(3) = {0, 7, 2};
  // Setting 12 changes the existing entry in place, while 5 is new and goes last. The inner map
  // must therefore read 11, 12, 5 after the round trip.
  r.driverStandings.at(1).set(12, 88);
  r.driverStandings.at(1).set(5, 1);
  r.achiCup.at(AchievementLevel::SilverCup) = 6;
  r.mission.set(1203, 4);
  r.mission.set(1101, -1);
  r.hasGetAwardAcms = {602, 501};
  r.hasUnLockCrystalSys = true;
  r.guideEnd = true;
  return r;
}

TEST(PlayerDataTest, RoundTripKeepsEveryValueAndOrder) {
  const PlayerData in = FilledRecord();
  const std::vector<std::uint8_t> bytes = engine::nrbf::Serialize(in);
  std::string error;
  const auto out = engine::nrbf::Deserialize<PlayerData>(bytes, &error);
  ASSERT_TRUE(out) << error;
  // Compares the whole record first. The checks after it spell out order, duplicates and date
  // kind, so they hold whatever the record's own equality takes into account.
  EXPECT_EQ(*out, in);
  EXPECT_EQ(Entries(out->gatherWeapons), (Pairs{{305, 2}, {207, 9}, {50, 4}}));
  EXPECT_EQ(out->unLockPlaces, (std::vector<std::int32_t>{3, 1, 2, 1}));
  EXPECT_EQ(Entries(out->driverStandings.at(1)), (Pairs{{11, 0}, {12, 88}, {5, 1}}));
  EXPECT_EQ(out->allSkins.at(3), (std::vector<std::int32_t>{0, 7, 2}));
  EXPECT_EQ(out->lastInGameDate.kind, engine::nrbf::DateTimeKind::Local);
  EXPECT_EQ(save_date::ToIso(out->openInfinityTime), "2023-12-31T23:59:58");
}

// The stream's root is the class PlayerData with the members of the table, in order, declared
// as the .NET platform declares them.
TEST(PlayerDataTest, SerializedFormDeclaresPlatformTypes) {
  // The .NET binary format stores type names as text and the platform resolves them when it reads,
  // so a name that differs in one bracket or space would not match. That is why the strings are
  // compared whole.
  const PlayerData in = FilledRecord();
  const auto bytes = engine::nrbf::Serialize(in);
  const engine::nrbf::Document doc = engine::nrbf::Parse(bytes);
  const engine::nrbf::Node* root = doc.root();
  ASSERT_EQ(root->kind, engine::nrbf::Node::Kind::Class);
  const engine::nrbf::ClassInfo& info = *root->classInfo;
  EXPECT_EQ(info.name, "PlayerData");
  EXPECT_FALSE(info.system);
  // The record is not a system class, so its library id must lead to a library entry in the same
  // stream.
  ASSERT_NE(doc.Library(info.libraryId), nullptr);
  ASSERT_EQ(info.members.size(), 83u);

  std::vector<std::string> names;
  PlayerData scratch;
  PlayerData::ForEachField(scratch, [&](const char* name, auto&) { names.emplace_back(name); });
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(info.members[i].name, names[i]);

  using engine::nrbf::BinaryType;
  using engine::nrbf::PrimitiveType;
  const std::string core = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  // A generic argument is written as [type, assembly]. This string already has its own brackets
  // and the table below adds the outer pair, so a list of integers becomes List`1[[System.Int32,
  // mscorlib, ...]].
  const std::string int32 = "[System.Int32, " + core + "]";
  // The lookup result is dereferenced without a test, so only names of members that exist in the
  // stream may be passed.
  auto member = [&](const char* name) -> const engine::nrbf::MemberInfo& {
    return info.members[*info.FindMember(name)];
  };
  // primitive is None unless type is Primitive, and typeName is empty unless type is SystemClass.
  // One of the two carries the detail, never both.
  struct Expect {
    const char* name;
    BinaryType type;
    PrimitiveType primitive;
    std::string typeName;
  };
  // One case stands for each kind of field. In achiCup the dictionary is a system class but its
  // key is an enum of the game, so that argument names Assembly-CSharp while the value type still
  // names mscorlib.
  const Expect cases[] = {
      {"nickName", BinaryType::String, PrimitiveType::None, ""},
      {"flightId", BinaryType::Primitive, PrimitiveType::Int32, ""},
      {"minPassTime", BinaryType::Primitive, PrimitiveType::Single, ""},
      {"lastInGameDate", BinaryType::Primitive, PrimitiveType::DateTime, ""},
      {"highestBigScore", BinaryType::Primitive, PrimitiveType::Int64, ""},
      {"guideEnd", BinaryType::Primitive, PrimitiveType::Boolean, ""},
      {"gatherWeapons", BinaryType::SystemClass, PrimitiveType::None,
       "System.Collections.Generic.Dictionary`2[" + int32 + "," + int32 + "]"},
      {"unLockPlaces", BinaryType::SystemClass, PrimitiveType::None, "System.Collections.Generic.List`1[" + int32 + "]"},
      {"propState", BinaryType::SystemClass, PrimitiveType::None,
       "System.Collections.Generic.List`1[[System.Boolean, " + core + "]]"},
      {"warSupplyWeapons", BinaryType::SystemClass, PrimitiveType::None,
       "System.Collections.Generic.Dictionary`2[" + int32 + ",[System.Boolean, " + core + "]]"},
      {"allSkins", BinaryType::SystemClass, PrimitiveType::None,
       "System.Collections.Generic.Dictionary`2[" + int32 + ",[System.Collections.Generic.List`1[" + int32 + "], " +
           core + "]]"},
      {"driverStandings", BinaryType::SystemClass, PrimitiveType::None,
       "System.Collections.Generic.Dictionary`2[" + int32 + ",[System.Collections.Generic.Dictionary`2[" + int32 +
           "," + int32 + "], " + core + "]]"},
      {"achiCup", BinaryType::SystemClass, PrimitiveType::None,
       "System.Collections.Generic.Dictionary`2[[AchievementLevel, Assembly-CSharp, Version=0.0.0.0, "
       "Culture=neutral, PublicKeyToken=null]," + int32 + "]"},
  };
  for (const Expect& c : cases) {
    const auto& m = member(c.name);
    EXPECT_EQ(m.type, c.type) << c.name;
    EXPECT_EQ(m.primitive, c.primitive) << c.name;
    EXPECT_EQ(m.typeName, c.typeName) << c.name;
  }
}

// Streams of other shapes under the record's class name (or another root class).
struct Partial {
  // The class name equals the record's, so the reader takes the stream for a PlayerData and only
  // the set of members differs.
  static constexpr std::string_view kNrbfName = "PlayerData";
  std::int32_t level = 9;
  std::string nickName = "old";
  template <typename V>
  void NrbfMembers(V& v) {
    v("level", level);
    v("nickName", nickName);
  }
};
// Right class name, but level is text where the record holds a 32-bit integer.
struct WrongKind {
  static constexpr std::string_view kNrbfName = "PlayerData";
  std::string level = "seventeen";
  template <typename V>
  void NrbfMembers(V& v) {
    v("level", level);
  }
};
// level has the right type here, so the read can fail only because of the root class name.
struct OtherRoot {
  static constexpr std::string_view kNrbfName = "GameDataTemp";
  std::int32_t level = 1;
  template <typename V>
  void NrbfMembers(V& v) {
    v("level", level);
  }
};

// A class PlayerData with only two members: the rest keep the defaults.
TEST(PlayerDataTest, MissingMembersKeepTheirDefaults) {
  const auto bytes = engine::nrbf::Serialize(Partial{});
  const auto out = engine::nrbf::Deserialize<PlayerData>(bytes);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->level, 9);
  EXPECT_EQ(out->nickName, "old");
  EXPECT_EQ(out->agesGold, 200);
  // Deserialize starts from a default-built record, whose tables are empty. Seeding happens in the
  // constructor that takes indexes, which fills skillFruits even when no index is given, so a
  // table absent from the stream stays empty here.
  EXPECT_TRUE(out->skillFruits.empty());
}

TEST(PlayerDataTest, WrongMemberKindOrRootFailsTheRead) {
  std::string error;
  EXPECT_FALSE(engine::nrbf::Deserialize<PlayerData>(engine::nrbf::Serialize(WrongKind{}), &error));
  // The message has to name the member, as that is what makes a failed load traceable.
  EXPECT_NE(error.find("level"), std::string::npos) << error;
  EXPECT_FALSE(engine::nrbf::Deserialize<PlayerData>(engine::nrbf::Serialize(OtherRoot{}), &error));
}

TEST(PlayerDataTest, SaveLineNamesFieldsCountsTablesAndUser) {
  const PlayerData r = FilledRecord();
  // The user id is passed separately because the record has no such field.
  const std::string line = RenderSaveLine(r, 7);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const auto json = nlohmann::json::parse(line);
  ASSERT_TRUE(json.contains("save"));
  const auto& save = json["save"];
  EXPECT_EQ(save["userId"], 7);
  EXPECT_EQ(save["nickName"], "玩家<b>One</b>");
  EXPECT_EQ(save["level"], 17);
  EXPECT_EQ(save["exp"], 12345);
  EXPECT_EQ(save["agesGold"], 200);
  EXPECT_EQ(save["catFood"], 50);
  EXPECT_EQ(save["gamePassed"], 1);
  EXPECT_DOUBLE_EQ(save["minPassTime"].get<double>(), 312.75);
  EXPECT_EQ(save["lastInGameDate"], "2024-02-29T00:00:00");
  // Three and not four, as one of the four keys set was erased. unLockPlaces counts 4 because its
  // duplicate is kept.
  EXPECT_EQ(save["gatherWeapons"], 3);
  EXPECT_EQ(save["unLockPlaces"], 4);
  EXPECT_EQ(save["highestBigScore"], 9876543210123LL);
  // The 83 fields of the record plus userId.
  EXPECT_EQ(save.size(), 84u);
}

}  // namespace
