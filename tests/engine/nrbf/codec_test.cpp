/*
 * Serializes a record holding many kinds of field, reads it back and compares the two, then looks
 * at the written stream itself. MakeEverything fills the record from a count, and RoundTrip passes
 * it through Serialize and Deserialize. The member names that NrbfMembers hands to its visitor are
 * the names found in the stream. Later tests leave the round trip: one parses the bytes into nodes
 * to check names, types and ids, and others read streams laid out with StreamBuilder whose members
 * are unknown, missing or of the wrong kind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/nrbf/codec.h"
#include "stream_builder.h"

namespace {

using engine::nrbf::DateTime;
using engine::nrbf::DateTimeKind;
using engine::nrbf::OrderedMap;

enum class Cup { Copper = 0, Silver = 1, Gold = 2 };
// The stream stores an enum as a class record, so the codec needs a class name for it;
// StreamStructure expects this one as the member's type name.
constexpr std::string_view NrbfEnumName(Cup) { return "Cup"; }

struct Entry {
  static constexpr std::string_view kNrbfName = "Entry";
  std::int32_t id = 0;
  std::string label;
  std::vector<std::int32_t> parts;
  bool operator==(const Entry&) const = default;
  // The order of these calls is the order of members in the stream, and the strings are the names
  // stored there. Renaming one makes older bytes look as if the member were missing, and the field
  // then keeps its value.
  template <typename V>
  void NrbfMembers(V& v) {
    v("id", id);
    v("label", label);
    v("parts", parts);
  }
};

// One field of every kind a save record holds.
struct Everything {
  static constexpr std::string_view kNrbfName = "Everything";
  std::string name;
  std::int32_t level = 1;
  std::int64_t bigScore = 0;
  float time = 0;
  double ratio = 0;
  bool flag = false;
  DateTime date;
  Cup cup = Cup::Copper;
  std::vector<std::int32_t> ints;
  std::vector<bool> bools;
  std::vector<std::string> strings;
  OrderedMap<std::int32_t, std::int32_t> intToInt;
  OrderedMap<std::int32_t, bool> intToBool;
  OrderedMap<std::int32_t, std::vector<std::int32_t>> intToList;
  OrderedMap<std::int32_t, OrderedMap<std::int32_t, std::int32_t>> intToMap;
  OrderedMap<Cup, std::int32_t> enumToInt;
  OrderedMap<std::string, std::int32_t> stringToInt;
  std::vector<Entry> entries;
  OrderedMap<std::string, Entry> entryByName;
  bool operator==(const Everything&) const = default;
  // StreamStructure indexes members by their position here: date is 6, cup is 7 and enumToInt is
  // 15, out of 19. A field added or moved needs those numbers changed too.
  template <typename V>
  void NrbfMembers(V& v) {
    v("name", name);
    v("level", level);
    v("bigScore", bigScore);
    v("time", time);
    v("ratio", ratio);
    v("flag", flag);
    v("date", date);
    v("cup", cup);
    v("ints", ints);
    v("bools", bools);
    v("strings", strings);
    v("intToInt", intToInt);
    v("intToBool", intToBool);
    v("intToList", intToList);
    v("intToMap", intToMap);
    v("enumToInt", enumToInt);
    v("stringToInt", stringToInt);
    v("entries", entries);
    v("entryByName", entryByName);
  }
};

// Scalars and the enum map are filled even when n is 0; the other collections grow with n.
Everything MakeEverything(int n) {
  Everything e;
  e.name = "\xE7\x8E\xA9\xE5\xAE\xB6 player";
  e.level = 42;
  // Needs more than 32 bits, so a narrowed write would show.
  e.bigScore = 9876543210123LL;
  e.time = 2147483648.0f;
  // Has no exact binary form, so equality after the round trip needs the full double and not a
  // rounded text or float.
  e.ratio = 0.1;
  e.flag = true;
  e.date = DateTime{638000000000000000LL, DateTimeKind::Local};
  e.cup = Cup::Gold;
  for (int i = 0; i < n; ++i) {
    // Gives 0, 919, 838, 757 for the first four. Since 7919 and 1000 share no factor, keys stay
    // distinct up to n = 1000; beyond that they would repeat.
    int key = (i * 7919) % 1000;  // not sorted: the order of insertion must survive
    e.ints.push_back(key - 500);
    e.bools.push_back(i % 3 == 0);
    e.strings.push_back("s" + std::to_string(key));
    e.intToInt.insert(key, i);
    e.intToBool.insert(key, i % 2 == 0);
    // Lengths cycle through 0, 1, 2, 3, so empty inner lists occur as well as filled ones.
    e.intToList.insert(key, std::vector<std::int32_t>(static_cast<std::size_t>(i % 4), key));
    OrderedMap<std::int32_t, std::int32_t> inner;
    // i = 2 gives {1: 0, 11: 1}, while i = 0 leaves the inner map empty.
    for (int k = 0; k < i % 3; ++k) inner.insert(k * 10 + 1, k);
    e.intToMap.insert(key, inner);
    e.stringToInt.insert("k" + std::to_string(key), i);
    if (i < 20) {
      e.entries.push_back(Entry{i, "entry" + std::to_string(i), {i, i + 1}});
      e.entryByName.insert("n" + std::to_string(key), Entry{key, "", {}});
    }
  }
  // Inserted as 1, 0, 2, which is neither ascending nor descending, so a sorted map would differ
  // in order.
  e.enumToInt.insert(Cup::Silver, 3);
  e.enumToInt.insert(Cup::Copper, 1);
  e.enumToInt.insert(Cup::Gold, 0);
  return e;
}

// A failed read is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller then goes on with a default record, so its own comparisons may fail as well.
Everything RoundTrip(const Everything& in) {
  auto bytes = engine::nrbf::Serialize(in);
  std::string error;
  auto out = engine::nrbf::Deserialize<Everything>(bytes, &error);
  EXPECT_TRUE(out) << error;
  return out ? *out : Everything{};
}

TEST(NrbfCodec, RoundTripsEveryFieldKindInOrder) {
  for (int n : {0, 1, 5, 300}) {
    SCOPED_TRACE(n);
    Everything in = MakeEverything(n);
    Everything out = RoundTrip(in);
    EXPECT_EQ(out, in);
    if (n > 1) {
      EXPECT_EQ(out.intToInt.begin()->first, in.intToInt.begin()->first);
      EXPECT_EQ(out.ints, in.ints);
    }
  }
}

TEST(NrbfCodec, EdgeValuesRoundTrip) {
  Everything in;
  struct Case {
    std::int32_t level;
    std::int64_t big;
    float time;
    DateTime date;
  };
  // Extremes of each type: the integer limits, negative zero, infinity, the smallest denormal and
  // the highest permitted tick count.
  const Case cases[] = {
      {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int64_t>::min(), -0.0f, DateTime{}},
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int64_t>::max(),
       std::numeric_limits<float>::infinity(), DateTime{DateTime::kMaxTicks, DateTimeKind::Utc}},
      {0, -1, std::numeric_limits<float>::denorm_min(), DateTime{1, DateTimeKind::Local}},
  };
  for (const Case& c : cases) {
    in.level = c.level;
    in.bigScore = c.big;
    in.time = c.time;
    in.date = c.date;
    Everything out = RoundTrip(in);
    EXPECT_EQ(out.level, c.level);
    EXPECT_EQ(out.bigScore, c.big);
    // Compares bits because -0.0f == 0.0f; a lost sign would pass an ordinary comparison.
    EXPECT_EQ(std::memcmp(&out.time, &c.time, sizeof(float)), 0);
    EXPECT_EQ(out.date, c.date);
  }
  // NaN is unequal to itself, so it can't go in the table or through the record's operator==. Its
  // payload bits are not compared.
  in.time = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(RoundTrip(in).time));
}

TEST(NrbfCodec, StringLengthPrefixesAndUnicode) {
  Everything in;
  // Each prefix byte carries seven bits of the length, so sizes sit on both sides of a step: 127
  // takes one byte and 128 two, 16383 two and 16384 three, and 2097152 (2^21) is the first to take
  // four.
  for (std::size_t length : {0u, 1u, 127u, 128u, 16383u, 16384u, 2097152u}) {
    in.name = std::string(length, 'x');
    EXPECT_EQ(RoundTrip(in).name.size(), length);
  }
  // Mixes UTF-8 sequences of four, two and three bytes.
  in.name = "\xF0\x9F\x9A\x80 \xD0\x96 \xE4\xB8\xAD\xE6\x96\x87";
  EXPECT_EQ(RoundTrip(in).name, in.name);
}

TEST(NrbfCodec, DateOutOfRangeIsNotWritten) {
  Everything in;
  // One tick past the maximum, which EdgeValuesRoundTrip writes successfully. Serialize reports
  // this by throwing, unlike Deserialize, which fills an error string.
  in.date.ticks = DateTime::kMaxTicks + 1;
  EXPECT_THROW(engine::nrbf::Serialize(in), engine::nrbf::FormatError);
}

// Serialize keeps one writer a thread: a stream after others, and after one that failed
// half-written, is the stream a fresh writer makes.
TEST(NrbfCodec, AReusedWriterWritesWhatAFreshOneWrites) {
  auto fresh = [](const Everything& e) {
    engine::nrbf::Writer w;
    engine::nrbf::Codec<Everything>::WriteRecord(w, e, w.NewId());
    return w.Finish();
  };
  const Everything small = MakeEverything(1);
  const Everything large = MakeEverything(6);
  Everything empty;
  Everything broken = MakeEverything(4);
  broken.date.ticks = DateTime::kMaxTicks + 1;
  // The second round repeats the sequence after the first has ended, so state building up across
  // calls would show. The empty record comes straight after the failure, where leftovers of the
  // broken one would stand out.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(engine::nrbf::Serialize(large), fresh(large));
    EXPECT_EQ(engine::nrbf::Serialize(small), fresh(small));
    EXPECT_THROW(engine::nrbf::Serialize(broken), engine::nrbf::FormatError);
    EXPECT_EQ(engine::nrbf::Serialize(empty), fresh(empty));
    EXPECT_EQ(engine::nrbf::Serialize(large), fresh(large));
  }
}

TEST(NrbfCodec, StreamStructure) {
  Everything in = MakeEverything(3);
  auto bytes = engine::nrbf::Serialize(in);
  auto doc = engine::nrbf::Parse(bytes);
  const engine::nrbf::Node* root = doc.root();
  ASSERT_EQ(root->kind, engine::nrbf::Node::Kind::Class);
  EXPECT_EQ(root->classInfo->name, "Everything");
  EXPECT_EQ(*doc.Library(root->classInfo->libraryId), nrbf_test::kGameLibrary);
  // ASSERT stops the test here, before the fixed indexes below could run past the end.
  ASSERT_EQ(root->classInfo->members.size(), 19u);
  EXPECT_EQ(root->classInfo->members[0].name, "name");
  EXPECT_EQ(root->classInfo->members[0].type, engine::nrbf::BinaryType::String);
  EXPECT_EQ(root->classInfo->members[6].primitive, engine::nrbf::PrimitiveType::DateTime);
  EXPECT_EQ(root->classInfo->members[7].type, engine::nrbf::BinaryType::Class);
  EXPECT_EQ(root->classInfo->members[7].typeName, "Cup");
  EXPECT_EQ(root->classInfo->members[15].typeName,
            "System.Collections.Generic.Dictionary`2[[Cup, " + std::string(nrbf_test::kGameLibrary) + "],[" +
                std::string(nrbf_test::kInt32) + "]]");
  // The enum value is an inline class record with value__.
  const engine::nrbf::Node* cup = doc.Resolve(root->values[7]);
  // The lines below dereference the result, so a null must end the test.
  ASSERT_NE(cup, nullptr);
  EXPECT_EQ(cup->classInfo->members[0].name, "value__");
  EXPECT_LT(cup->id, 0);
  // Enum-keyed dictionaries carry the enum comparer.
  const engine::nrbf::Node* enumMap = doc.Resolve(root->values[15]);
  // Dictionary members are in the order Version, Comparer, HashSize, KeyValuePairs, hence the
  // indexes 1 and 2.
  const engine::nrbf::Node* comparer = doc.Resolve(enumMap->values[1]);
  EXPECT_EQ(comparer->classInfo->name, "System.Collections.Generic.EnumEqualityComparer`1[[Cup, " +
                                           std::string(nrbf_test::kGameLibrary) + "]]");
  EXPECT_EQ(enumMap->values[2].primitive.i32, 3);  // HashSize
}

TEST(NrbfCodec, DictionaryHashSizeFollowsDotNetGrowth) {
  struct Case {
    std::size_t count;
    std::int32_t hashSize;
  };
  // The size stays until the dictionary is full, then moves to the first prime in .NET's table
  // that is at least double: 3, 7, 17, 37, 89, 197, 431, 919, 1931. So a fourth entry gives 7
  // (double 3 is 6), and 300 entries have outgrown 197 and sit in 431.
  for (Case c : {Case{0, 0}, Case{1, 3}, Case{3, 3}, Case{4, 7}, Case{8, 17}, Case{18, 37}, Case{300, 431},
                 Case{1000, 1931}}) {
    EXPECT_EQ(engine::nrbf::detail::DictionaryHashSize(c.count), c.hashSize) << c.count;
  }
}

// Members present in the stream but not in the class are skipped; fields whose member is
// missing keep their value.
TEST(NrbfCodec, UnknownMembersSkippedMissingMembersKept) {
  nrbf_test::StreamBuilder s;
  s.header().library(2);
  // Declares a string member "retired" ahead of the Int32 "id". The skipped string still has to be
  // consumed, or 77 would be read from the wrong place.
  s.u8(5).i32(1).str("Entry").i32(2).str("retired").str("id").raw({1, 0}).u8(8).i32(2);
  s.u8(6).i32(3).str("old").i32(77);
  s.end();
  Entry e;
  // DeserializeInto fills an existing object, so a value set beforehand shows whether an absent
  // member is left alone.
  e.label = "kept";
  std::string error;
  ASSERT_TRUE(engine::nrbf::DeserializeInto(s.bytes, e, &error)) << error;
  EXPECT_EQ(e.id, 77);
  EXPECT_EQ(e.label, "kept");
}

TEST(NrbfCodec, RejectsWrongKindsAndClasses) {
  Everything in = MakeEverything(2);
  auto bytes = engine::nrbf::Serialize(in);
  std::string error;
  // The same stream read as another record class.
  EXPECT_FALSE(engine::nrbf::Deserialize<Entry>(bytes, &error));
  EXPECT_NE(error.find("root object is Everything, not Entry"), std::string::npos) << error;

  // A member of the right name and the wrong kind.
  nrbf_test::StreamBuilder s;
  s.header().library(2);
  // Declares id as a Single holding 1.5, while the field is an int32; the value is refused and not
  // converted.
  s.u8(5).i32(1).str("Entry").i32(1).str("id").raw({0}).u8(11).i32(2).f32(1.5f).end();
  EXPECT_FALSE(engine::nrbf::Deserialize<Entry>(s.bytes, &error));
  EXPECT_NE(error.find("Entry.id: expected a System.Int32"), std::string::npos) << error;

  // A string where a list belongs.
  nrbf_test::StreamBuilder t;
  t.header().library(2);
  t.u8(5).i32(1).str("Entry").i32(1).str("parts").raw({1}).i32(2).u8(6).i32(3).str("x").end();
  EXPECT_FALSE(engine::nrbf::Deserialize<Entry>(t.bytes, &error));
  EXPECT_NE(error.find("Entry.parts: expected System.Collections.Generic.List`1"), std::string::npos) << error;
}

}  // namespace
