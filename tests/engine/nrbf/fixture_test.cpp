// Streams laid out by hand as the .NET BinaryFormatter writes them, read by the codec and
// compared with what the codec writes.
#include <gtest/gtest.h>

#include <string>

#include "engine/nrbf/codec.h"
#include "stream_builder.h"

namespace {

using engine::nrbf::OrderedMap;
using nrbf_test::kInt32;
using nrbf_test::StreamBuilder;

const std::string kListOfInt = "System.Collections.Generic.List`1[[" + std::string(kInt32) + "]]";
const std::string kDictOfIntInt =
    "System.Collections.Generic.Dictionary`2[[" + std::string(kInt32) + "],[" + std::string(kInt32) + "]]";
const std::string kPairOfIntInt =
    "System.Collections.Generic.KeyValuePair`2[[" + std::string(kInt32) + "],[" + std::string(kInt32) + "]]";
const std::string kIntComparer = "System.Collections.Generic.GenericEqualityComparer`1[[" + std::string(kInt32) + "]]";

// [Serializable] class Sample { int a; List<int> list; Dictionary<int, int> dict; }
struct Sample {
  static constexpr std::string_view kNrbfName = "Sample";
  std::int32_t a = 0;
  std::vector<std::int32_t> list;
  OrderedMap<std::int32_t, std::int32_t> dict;
  template <typename V>
  void NrbfMembers(V& v) {
    v("a", a);
    v("list", list);
    v("dict", dict);
  }
};

// new Sample { a = 5, list = { 1, 2 }, dict = { { 1, 10 }, { 2, 20 } } }
std::vector<std::uint8_t> SampleStream() {
  StreamBuilder s;
  s.header().library(2);
  // Root: ClassWithMembersAndTypes, id 1.
  s.u8(5).i32(1).str("Sample").i32(3).str("a").str("list").str("dict");
  s.raw({0, 3, 3}).u8(8).str(kListOfInt).str(kDictOfIntInt).i32(2);
  s.i32(5).u8(9).i32(3).u8(9).i32(4);
  // The list, id 3: its array has the capacity of a list grown by adds.
  s.u8(4).i32(3).str(kListOfInt).i32(3).str("_items").str("_size").str("_version");
  s.raw({7, 0, 0}).raw({8, 8, 8});
  s.u8(9).i32(5).i32(2).i32(2);
  // The dictionary, id 4 (ISerializable: Version, Comparer, HashSize, KeyValuePairs).
  s.u8(4).i32(4).str(kDictOfIntInt).i32(4).str("Version").str("Comparer").str("HashSize").str("KeyValuePairs");
  s.raw({0, 3, 0, 3}).u8(8).str(kIntComparer).u8(8).str(kPairOfIntInt + "[]");
  s.i32(2).u8(9).i32(6).i32(3).u8(9).i32(7);
  // _items, id 5.
  s.u8(15).i32(5).i32(4).u8(8).i32(1).i32(2).i32(0).i32(0);
  // The comparer, id 6, without members.
  s.u8(4).i32(6).str(kIntComparer).i32(0);
  // KeyValuePairs, id 7: a BinaryArray of inline KeyValuePair structs with negative ids.
  s.u8(7).i32(7).u8(0).i32(1).i32(2).u8(3).str(kPairOfIntInt);
  s.u8(4).i32(-8).str(kPairOfIntInt).i32(2).str("key").str("value").raw({0, 0}).raw({8, 8}).i32(1).i32(10);
  s.u8(1).i32(-9).i32(-8).i32(2).i32(20);
  s.end();
  return s.bytes;
}

Sample MakeSample() {
  Sample s;
  s.a = 5;
  s.list = {1, 2};
  s.dict.insert(1, 10);
  s.dict.insert(2, 20);
  return s;
}

TEST(NrbfFixture, WriterMatchesBinaryFormatterLayout) {
  EXPECT_EQ(engine::nrbf::Serialize(MakeSample()), SampleStream());
}

TEST(NrbfFixture, ReadsBinaryFormatterStream) {
  std::string error;
  auto sample = engine::nrbf::Deserialize<Sample>(SampleStream(), &error);
  ASSERT_TRUE(sample) << error;
  EXPECT_EQ(sample->a, 5);
  EXPECT_EQ(sample->list, (std::vector<std::int32_t>{1, 2}));
  ASSERT_EQ(sample->dict.size(), 2u);
  EXPECT_EQ(sample->dict.begin()->first, 1);
  EXPECT_EQ(sample->dict.at(1), 10);
  EXPECT_EQ(sample->dict.at(2), 20);
}

// Two empty lists share .NET's static empty array; an empty dictionary has no KeyValuePairs;
// the second list and dictionary reuse the metadata of the first (ClassWithId); the root's
// members refer to objects written later (forward references).
struct Pair {
  static constexpr std::string_view kNrbfName = "Pair";
  std::vector<std::int32_t> first;
  std::vector<std::int32_t> second;
  OrderedMap<std::int32_t, std::int32_t> full;
  OrderedMap<std::int32_t, std::int32_t> empty;
  template <typename V>
  void NrbfMembers(V& v) {
    v("first", first);
    v("second", second);
    v("full", full);
    v("empty", empty);
  }
};

std::vector<std::uint8_t> PairStream() {
  StreamBuilder s;
  s.header().library(2);
  s.u8(5).i32(1).str("Pair").i32(4).str("first").str("second").str("full").str("empty");
  s.raw({3, 3, 3, 3}).str(kListOfInt).str(kListOfInt).str(kDictOfIntInt).str(kDictOfIntInt).i32(2);
  s.u8(9).i32(3).u8(9).i32(4).u8(9).i32(5).u8(9).i32(6);
  s.u8(4).i32(3).str(kListOfInt).i32(3).str("_items").str("_size").str("_version");
  s.raw({7, 0, 0}).raw({8, 8, 8}).u8(9).i32(7).i32(0).i32(0);
  s.u8(1).i32(4).i32(3).u8(9).i32(7).i32(0).i32(0);
  s.u8(4).i32(5).str(kDictOfIntInt).i32(4).str("Version").str("Comparer").str("HashSize").str("KeyValuePairs");
  s.raw({0, 3, 0, 3}).u8(8).str(kIntComparer).u8(8).str(kPairOfIntInt + "[]");
  s.i32(1).u8(9).i32(8).i32(3).u8(9).i32(9);
  s.u8(4).i32(6).str(kDictOfIntInt).i32(3).str("Version").str("Comparer").str("HashSize");
  s.raw({0, 3, 0}).u8(8).str(kIntComparer).u8(8).i32(0).u8(9).i32(8).i32(0);
  s.u8(15).i32(7).i32(0).u8(8);
  s.u8(4).i32(8).str(kIntComparer).i32(0);
  s.u8(7).i32(9).u8(0).i32(1).i32(1).u8(3).str(kPairOfIntInt);
  s.u8(4).i32(-10).str(kPairOfIntInt).i32(2).str("key").str("value").raw({0, 0}).raw({8, 8}).i32(7).i32(70);
  s.end();
  return s.bytes;
}

TEST(NrbfFixture, SharedEmptyArraysMetadataReuseAndForwardReferences) {
  Pair p;
  p.full.insert(7, 70);
  EXPECT_EQ(engine::nrbf::Serialize(p), PairStream());

  std::string error;
  auto read = engine::nrbf::Deserialize<Pair>(PairStream(), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(read->first.empty());
  EXPECT_TRUE(read->second.empty());
  EXPECT_EQ(read->full, p.full);
  EXPECT_TRUE(read->empty.empty());
}

// A List<string> as .NET writes it: ArraySingleString with BinaryObjectString elements, a
// string met again as a MemberReference, and the unused capacity as a null run.
struct Names {
  static constexpr std::string_view kNrbfName = "Names";
  std::string title;
  std::vector<std::string> names;
  template <typename V>
  void NrbfMembers(V& v) {
    v("title", title);
    v("names", names);
  }
};

TEST(NrbfFixture, ReadsStringListWithSharedStringsAndNullRun) {
  const std::string listOfString =
      "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";
  StreamBuilder s;
  s.header().library(2);
  s.u8(5).i32(1).str("Names").i32(2).str("title").str("names").raw({1, 3}).str(listOfString).i32(2);
  s.u8(6).i32(3).str("\xE7\x8C\xAB").u8(9).i32(4);
  s.u8(4).i32(4).str(listOfString).i32(3).str("_items").str("_size").str("_version");
  s.raw({6, 0, 0}).raw({8, 8}).u8(9).i32(5).i32(3).i32(3);
  s.u8(17).i32(5).i32(8).u8(6).i32(6).str("a").u8(9).i32(3).u8(6).i32(7).str("").u8(13).u8(5);
  s.end();

  std::string error;
  auto names = engine::nrbf::Deserialize<Names>(s.bytes, &error);
  ASSERT_TRUE(names) << error;
  EXPECT_EQ(names->title, "\xE7\x8C\xAB");
  EXPECT_EQ(names->names, (std::vector<std::string>{"a", "\xE7\x8C\xAB", ""}));
}

}  // namespace
