// Reading records from JSON: defaults, enumerations, shapes, ids and malformed files.
#include <gtest/gtest.h>

#include <ostream>

#include "config_test_env.h"
#include "data/config/record_reader.h"
#include "data/config/record_schema.h"
#include "engine/core/log.h"

namespace {

// Feeds JSON text through ConfigAssets and checks the typed records that come out, along with the
// messages logged on the way. LoadRecord stores the text in the source, loads it under the same
// key and returns what the callback received, where null means that no record was made. Two case
// tables separate the kinds of failure: a bad field costs only that field, while a bad file costs
// the whole record. A test that checks messages creates its LogCapture before it loads, since
// messages logged earlier would be missed.
class RecordReaderTest : public ConfigTest {
 protected:
  // Loads `json` as a record under a test key and returns it (or nothing).
  template <typename T>
  const T* LoadRecord(const std::string& json, const std::string& key = "Assets/Test/Record.asset") {
    // The text has to be in the source before the load, because the load completes within the
    // call.
    source().Set(key, json);
    const T* result = nullptr;
    // Tells a callback that received null from a callback that never ran; both would leave
    // `result` null.
    bool called = false;
    // The callback captures locals by reference, so it must run before LoadRecord returns; the
    // check on `called` below holds the load to that.
    ConfigAssets::Instance().Load<T>(key, [&](const T* record) {
      called = true;
      result = record;
    });
    EXPECT_TRUE(called);
    return result;
  }
};

TEST_F(RecordReaderTest, OmittedFieldsKeepTheSchemaDefaults) {
  engine::LogCapture log;
  // The lists hold one empty object each, so the defaults of the nested classes are applied and
  // can be checked too.
  const auto* flight = LoadRecord<FlightConfig>(R"({"$type": "FlightConfig", "uniqueId": 7,
      "flightFlies": [{}], "support": [{}]})");
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->uniqueId, 7);
  EXPECT_EQ(flight->et, EnemyType::Trash);
  EXPECT_EQ(flight->health, 1);
  EXPECT_FLOAT_EQ(flight->damage, 100);
  EXPECT_EQ(flight->scoreHit, 100);
  EXPECT_FLOAT_EQ(flight->hitDamage, 50);
  EXPECT_FLOAT_EQ(flight->fireDefense, 20);
  EXPECT_FLOAT_EQ(flight->thunderDefense, 20);
  EXPECT_TRUE(flight->isMain);
  EXPECT_EQ(flight->boom, FlightBoom::Burst_1);
  EXPECT_FLOAT_EQ(flight->notGold, 1);
  EXPECT_FLOAT_EQ(flight->notExp, 1);
  ASSERT_EQ(flight->flightFlies.size(), 1u);
  const FlightFly& fly = flight->flightFlies[0];
  EXPECT_FLOAT_EQ(fly.angle, 180);
  EXPECT_FLOAT_EQ(fly.autoMinY, 0.2f);
  EXPECT_FLOAT_EQ(fly.autoMaxY, 0.6f);
  EXPECT_FLOAT_EQ(fly.rotCircle, 1);
  ASSERT_EQ(flight->support.size(), 1u);
  EXPECT_EQ(flight->support[0].showCount, 1);
  EXPECT_EQ(flight->support[0].flightCount, 1);
  // The default of this list is not empty: it holds one position at (0, 0).
  ASSERT_EQ(flight->support[0].flightPos.size(), 1u);
  EXPECT_EQ(flight->support[0].flightPos[0], engine::Vector2(0, 0));
  // Leaving out a field is normal and logs nothing, unlike an unknown or misshapen field.
  EXPECT_TRUE(log.records().empty());
}

TEST_F(RecordReaderTest, DefaultsOfTheOtherRecordClasses) {
  // Each class is loaded under its own key, so that no load can meet a record of another class
  // there.
  const auto* bullet = LoadRecord<BulletConfig>(R"({"$type": "BulletConfig"})", "a/b.asset");
  ASSERT_NE(bullet, nullptr);
  EXPECT_FLOAT_EQ(bullet->expectedtargetquantity, 1);
  EXPECT_TRUE(bullet->hitDamage);
  EXPECT_FLOAT_EQ(bullet->multipleCutDamage, 1);
  EXPECT_FLOAT_EQ(bullet->perHitPrice, 1);
  EXPECT_EQ(bullet->maxDamageTime, 1);
  EXPECT_TRUE(bullet->beginRot);
  EXPECT_FLOAT_EQ(bullet->curveStrength, 0.3f);
  EXPECT_FLOAT_EQ(bullet->angleSpeed, 90);
  EXPECT_EQ(bullet->bulletHorizonNum, 1);
  EXPECT_FLOAT_EQ(bullet->StartLevel, 2);
  // An omitted optional object stays without a value instead of becoming an object full of
  // defaults, so a reader has to test for it first. The grid of a wave below follows the same
  // rule.
  EXPECT_FALSE(bullet->collideEffectObj.has_value());

  const auto* wave = LoadRecord<BattleWaveConfig>(R"({"$type": "BattleWaveConfig"})", "a/w.asset");
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->after, 1);
  EXPECT_FALSE(wave->grid.has_value());

  // EffectDatas gets one empty element because the defaults of an effect can only be seen on an
  // element that exists.
  const auto* skill = LoadRecord<SkillStateConfig>(
      R"({"$type": "SkillStateConfig", "EffectDatas": [{}]})", "a/s.asset");
  ASSERT_NE(skill, nullptr);
  EXPECT_TRUE(skill->showDesc);
  EXPECT_TRUE(skill->skillStateShowNum);
  EXPECT_FLOAT_EQ(skill->EffectDatas[0].triggerChance, 1);
  EXPECT_EQ(skill->EffectDatas[0].minLayer, 1);
  EXPECT_EQ(skill->EffectDatas[0].maxLayer, 1);
  EXPECT_EQ(skill->EffectDatas[0].continueType, ContinueType::Number);

  const auto* prop = LoadRecord<PropConfig>(R"({"$type": "PropConfig"})", "a/p.asset");
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->dropWeight, 1);
  EXPECT_EQ(prop->propType, PropTypeOrder::Both);
  EXPECT_EQ(prop->showMode, GameModeType::GameAll);
  EXPECT_FLOAT_EQ(prop->pricerate, 0.8f);

  const auto* item = LoadRecord<OutGamePropConfig>(R"({"$type": "OutGamePropConfig"})", "a/o.asset");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->num, 1);
  EXPECT_FLOAT_EQ(item->origPrice, 1);
  EXPECT_TRUE(item->saleInShop);
  EXPECT_EQ(item->mt, MoneyType::Ages);

  const auto* achievement =
      LoadRecord<AchievementConfig>(R"({"$type": "AchievementConfig"})", "a/ac.asset");
  ASSERT_NE(achievement, nullptr);
  EXPECT_EQ(achievement->awardNum, 5);
  EXPECT_EQ(achievement->targetType, EnemyType::Boss);

  const auto* mission = LoadRecord<MissionConfig>(R"({"$type": "MissionConfig"})", "a/m.asset");
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->awardType, MoneyType::Mao);

  const auto* nyProp = LoadRecord<NYShopPropsConfig>(R"({"$type": "NYShopPropsConfig"})", "a/n.asset");
  ASSERT_NE(nyProp, nullptr);
  EXPECT_EQ(nyProp->gather, 1);
  EXPECT_EQ(nyProp->lastPropID, -1);
  EXPECT_EQ(nyProp->nextPropID, -1);
  EXPECT_EQ(nyProp->mt, MoneyType::EggPoint);

  const auto* infinite =
      LoadRecord<InfiniteMissionConfig>(R"({"$type": "InfiniteMissionConfig"})", "a/i.asset");
  ASSERT_NE(infinite, nullptr);
  EXPECT_EQ(infinite->requireNum, 400000);

  const auto* shake = LoadRecord<ShakeCameraConfig>(R"({"$type": "ShakeCameraConfig"})", "a/k.asset");
  ASSERT_NE(shake, nullptr);
  EXPECT_EQ(shake->numberOfShakes, 2);
  EXPECT_EQ(shake->speed, 100);
  EXPECT_FLOAT_EQ(shake->decay, 0.2f);
  EXPECT_TRUE(shake->multiplyByTimeScale);

  // Only the attribute type is given; the range, growth rate and weight of the element have to
  // come from the defaults.
  const auto* equip = LoadRecord<EquipConfig>(
      R"({"$type": "EquipConfig", "rangeAttributes": [{"attributeType": "Health"}]})", "a/e.asset");
  ASSERT_NE(equip, nullptr);
  EXPECT_FLOAT_EQ(equip->rangeAttributes[0].minValue, 1);
  EXPECT_FLOAT_EQ(equip->rangeAttributes[0].maxValue, 1);
  EXPECT_FLOAT_EQ(equip->rangeAttributes[0].growthRate, 0.2f);
  EXPECT_EQ(equip->rangeAttributes[0].weight, 100);
}

TEST_F(RecordReaderTest, EnumerationsAndValuesAreReadByName) {
  // Enumerations are written as member names. Their numbers are refused, as the NumberForEnum case
  // below shows.
  const auto* weapon = LoadRecord<WeaponConfig>(R"({"$type": "WeaponConfig", "uniqueId": 12,
      "weaponType": "Flank", "weaponQuality": "Orange", "skillIds": [3, 4],
      "drops": [{"minId": 1, "maxId": 2, "weight": 0.5}]})");
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->weaponType, WeaponType::Flank);
  EXPECT_EQ(weapon->weaponQuality, WeaponQuality::Orange);
  EXPECT_EQ(weapon->skillIds, (std::vector<std::int32_t>{3, 4}));
  EXPECT_FLOAT_EQ(weapon->drops[0].weight, 0.5f);
}

TEST_F(RecordReaderTest, SixtyFourBitIdsStayExact) {
  // This id is 2^53 + 1, the first whole number a double cannot hold. Read through a double it
  // would become 9007199254740992, so ids have to be read as integers.
  const auto* bullet =
      LoadRecord<BulletConfig>(R"({"$type": "BulletConfig", "uniqueId": 9007199254740993})");
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->uniqueId, 9007199254740993LL);
  // The largest 64-bit signed value must be read without overflow; as a double it would round up
  // to 2^63, one past the range.
  const auto* big = LoadRecord<BulletConfig>(
      R"({"$type": "BulletConfig", "uniqueId": 9223372036854775807})", "big.asset");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->uniqueId, 9223372036854775807LL);
}

struct BadField {
  const char* name;
  const char* json;
  // Starts with the path of the field inside the record, list indices included, so that an author
  // can find the place.
  const char* message;
};

void PrintTo(const BadField& c, std::ostream* os) { *os << c.name; }

class BadFieldTest : public RecordReaderTest, public ::testing::WithParamInterface<BadField> {};

// A field of the wrong shape is a logged error; the record still loads and the field keeps
// its default.
TEST_P(BadFieldTest, IsLoggedAndKeepsItsDefault) {
  engine::LogCapture log;
  const auto* flight = LoadRecord<FlightConfig>(GetParam().json);
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->health, 1);
  EXPECT_EQ(flight->et, EnemyType::Trash);
  // In the NumberForBool case the file holds 0; the field staying true shows that numbers are not
  // converted to booleans.
  EXPECT_TRUE(flight->isMain);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, GetParam().message));
}

// Numbers are not bent to fit: 2.5 is not cut to 2, and 3000000000 is refused because a 32-bit
// integer ends at 2147483647. A vector must have all three components, and a reference must be an
// object with a $ref key, not a plain string. The path in a message grows with the nesting, as in
// flightFlies[0].angle for the first element of a list.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadFieldTest,
    ::testing::Values(
        BadField{"StringForInt", R"({"$type": "FlightConfig", "health": "many"})",
                 "health: expected an integer"},
        BadField{"FloatForInt", R"({"$type": "FlightConfig", "health": 2.5})",
                 "health: expected an integer"},
        BadField{"IntOutOfRange", R"({"$type": "FlightConfig", "health": 3000000000})",
                 "health: integer out of range"},
        BadField{"UnknownMember", R"({"$type": "FlightConfig", "et": "Dragon"})",
                 "et: unknown member \"Dragon\""},
        BadField{"NumberForEnum", R"({"$type": "FlightConfig", "et": 2})",
                 "et: expected a member name"},
        BadField{"NumberForBool", R"({"$type": "FlightConfig", "isMain": 0})",
                 "isMain: expected true or false"},
        BadField{"ObjectForList", R"({"$type": "FlightConfig", "others": {}})",
                 "others: expected a list"},
        BadField{"NestedShape", R"({"$type": "FlightConfig", "flightFlies": [{"angle": "up"}]})",
                 "flightFlies[0].angle: expected a number"},
        BadField{"ShortVector", R"({"$type": "FlightConfig", "nexts": [{"rePos": [1, 2]}]})",
                 "nexts[0].rePos: expected [x, y, z]"},
        BadField{"RefWithoutKey", R"({"$type": "FlightConfig", "driver": "Driver_1"})",
                 "driver: expected {\"$ref\": \"<asset key>\"}"},
        BadField{"RefOutsideRoot",
                 R"({"$type": "FlightConfig", "driver": {"$ref": "../secret.asset"}})",
                 "driver: invalid asset key \"../secret.asset\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A misspelled name is only a warning, since the record is still usable, but it is reported at
// each depth with its full path. The misspelled value has no effect on the field that was meant.
TEST_F(RecordReaderTest, UnknownFieldsAreWarnedAndIgnored) {
  engine::LogCapture log;
  const auto* flight = LoadRecord<FlightConfig>(
      R"({"$type": "FlightConfig", "helth": 5, "flightFlies": [{"speedz": 1}]})");
  ASSERT_NE(flight, nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "helth: unknown field"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "flightFlies[0].speedz: unknown field"));
}

struct BadFile {
  const char* name;
  const char* text;
  const char* message;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadFileTest : public RecordReaderTest, public ::testing::WithParamInterface<BadFile> {};

// A file that is no record of a known class is a logged error and gives no record.
TEST_P(BadFileTest, GivesNoRecord) {
  engine::LogCapture log;
  // LoadRecord also checks that the callback ran, so a failed file is reported to the caller as
  // null and not by silence.
  EXPECT_EQ(LoadRecord<FlightConfig>(GetParam().text), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, GetParam().message));
}

// The cases follow the stages of reading: the text must parse as an object, the object must name
// its class, the class must be known and read by this loader, and it must be the class the caller
// asked for. A truncated object, an array and an empty text all fail at the first stage with the
// same message.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFile{"NotJson", R"({"$type": "FlightConfig", )", "not a JSON object"},
        BadFile{"Array", R"([1, 2])", "not a JSON object"},
        BadFile{"Empty", "", "not a JSON object"},
        BadFile{"NoType", R"({"uniqueId": 1})", "no \"$type\" names the class"},
        BadFile{"UnknownType", R"({"$type": "Spaceship"})", "unknown class \"Spaceship\""},
        BadFile{"FrameworkOwnedType", R"({"$type": "UserNamesConfig", "names": []})",
                "a UserNamesConfig is read by its framework owner, not by the config loader"},
        BadFile{"OtherClass", R"({"$type": "BulletConfig"})",
                "a BulletConfig where a FlightConfig was expected"}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
  const char* in;
  const char* out;  // nullptr: rejected
};

// PrintToString quotes and escapes the keys, so an empty key and backslashes stay visible in a
// failure message.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.in));
  if (c.out)
    *os << " gives " << ::testing::PrintToString(std::string(c.out));
  else
    *os << " is rejected";
}

class AssetKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AssetKeyTest, Normalizes) {
  auto key = NormalizeAssetKey(GetParam().in);
  if (GetParam().out) {
    // An assertion, not an expectation, because the next line reads the optional, which must not
    // be empty there.
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(*key, GetParam().out);
  } else {
    EXPECT_FALSE(key.has_value());
  }
}

// Backslashes become slashes, and empty and "." segments are dropped, so different spellings of a
// key meet in one form. "./." loses all its segments and is rejected like the empty key. A ".."
// segment is rejected and never resolved, even in Assets/a/../b.asset, where the result would stay
// below Assets. Absolute paths and colons anywhere are rejected as well, while spaces are kept.
INSTANTIATE_TEST_SUITE_P(
    Keys, AssetKeyTest,
    ::testing::Values(KeyCase{"Assets/Resource/A.asset", "Assets/Resource/A.asset"},
                      KeyCase{"Assets\\Resource\\A.asset", "Assets/Resource/A.asset"},
                      KeyCase{"Assets//Resource/./A.asset", "Assets/Resource/A.asset"},
                      KeyCase{"Assets/Resource/New Folder/A.png", "Assets/Resource/New Folder/A.png"},
                      KeyCase{"", nullptr}, KeyCase{"/etc/passwd", nullptr},
                      KeyCase{"Assets/../../x", nullptr}, KeyCase{"C:/x.asset", nullptr},
                      KeyCase{"./.", nullptr}, KeyCase{"Assets/a/../b.asset", nullptr},
                      KeyCase{"Assets/a:b.asset", nullptr}));

}  // namespace
