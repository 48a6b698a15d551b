// The reader against damaged and hostile streams: every one fails with a FormatError naming the
// fault, never a crash, a hang or an unbounded allocation.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/nrbf/codec.h"
#include "stream_builder.h"

namespace {

using engine::nrbf::OrderedMap;
using nrbf_test::StreamBuilder;

// Holds a vector of itself, so tests can build graphs of any depth. Streams laid out by hand below
// use this class name and these member names.
struct Node2 {
  static constexpr std::string_view kNrbfName = "Node2";
  std::int32_t id = 0;
  std::vector<Node2> children;
  OrderedMap<std::int32_t, std::int32_t> map;
  std::vector<std::string> names;
  template <typename V>
  void NrbfMembers(V& v) {
    v("id", id);
    v("children", children);
    v("map", map);
    v("names", names);
  }
};

// Four nodes with nested lists, maps and strings repeated between children, so damage can land in
// many kinds of record. Truncation and random damage start from these bytes.
std::vector<std::uint8_t> ValidStream() {
  Node2 root;
  root.id = 1;
  for (int i = 0; i < 3; ++i) {
    Node2 child;
    child.id = 10 + i;
    child.map.insert(i, i * i);
    child.names = {"a", "bb"};
    root.children.push_back(child);
  }
  root.map.insert(5, 6);
  return engine::nrbf::Serialize(root);
}

// Folds the outcome into one string: the marker on success, otherwise the reader's message. None
// of the expected messages below occurs in the marker, so a stream wrongly accepted fails a search
// for its error.
std::string ReadError(const std::vector<std::uint8_t>& bytes, const engine::nrbf::ReadLimits& limits = {}) {
  std::string error;
  Node2 out;
  bool ok = engine::nrbf::DeserializeInto(bytes, out, &error, limits);
  return ok ? std::string("<accepted>") : error;
}

// The baseline for the tests that damage this stream: if it were refused undamaged, their
// rejections would prove nothing.
TEST(NrbfReader, ValidStreamReads) { EXPECT_EQ(ReadError(ValidStream()), "<accepted>"); }

TEST(NrbfReader, EveryTruncationFails) {
  auto bytes = ValidStream();
  // Runs from an empty stream to one short of just its last byte, the end marker; even with all
  // objects present, that one must fail.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_NE(ReadError(cut), "<accepted>") << n;
  }
}

TEST(NrbfReader, TrailingBytesAfterMessageEndIgnored) {
  auto bytes = ValidStream();
  bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE, 0xEF});
  EXPECT_EQ(ReadError(bytes), "<accepted>");
}

// A root Node2 record whose `map` member (a Dictionary) is the given value bytes.
StreamBuilder RootWith(const std::string& memberName, std::uint8_t binaryType) {
  // Stops right before the member's value. The caller appends the value, any objects it refers to,
  // and end().
  StreamBuilder s;
  s.header().library(2);
  s.u8(5).i32(1).str("Node2").i32(1).str(memberName).u8(binaryType);
  // Type 3 is a system class and must be followed by its class name; type 2, a plain object,
  // carries nothing more. Other types that need extra information are not handled here.
  if (binaryType == 3) s.str("System.Collections.Generic.List`1[[x]]");
  s.i32(2);
  return s;
}

TEST(NrbfReader, MalformedStreamsRejected) {
  // error is a part of the expected message, not the whole of it.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "truncated"});
  cases.push_back({"no header", StreamBuilder().u8(12).i32(1).str("x").end().bytes, "serialization header"});
  cases.push_back({"wrong version", StreamBuilder().u8(0).i32(1).i32(-1).i32(2).i32(0).end().bytes, "version"});
  cases.push_back({"unknown record", StreamBuilder().header().u8(99).bytes, "unknown record type 99"});
  cases.push_back({"no message end", StreamBuilder().header().library(2).bytes, "truncated"});
  cases.push_back({"missing root", StreamBuilder().header(7).library(2).end().bytes, "root object 7"});
  cases.push_back({"null at top level", StreamBuilder().header().u8(10).end().bytes, "unexpected ObjectNull"});
  cases.push_back({"duplicate library", StreamBuilder().header().library(2).library(2).end().bytes,
                   "duplicate library"});
  // Claims 2147483647 members with a single byte left, so the count has to be refused before space
  // is set aside for it.
  cases.push_back({"huge member count",
                   StreamBuilder().header().library(2).u8(5).i32(1).str("Node2").i32(0x7FFFFFFF).end().bytes,
                   "member count"});
  cases.push_back({"negative member count",
                   StreamBuilder().header().library(2).u8(5).i32(1).str("Node2").i32(-1).end().bytes,
                   "negative member count"});
  // Four bytes of seven set bits and then 0x07 decode to 0x7FFFFFFF, the largest int32: a valid
  // prefix, but far longer than the stream. In the next case the fifth byte is 0x7F, which
  // overflows 32 bits, so the prefix itself is bad.
  cases.push_back({"huge string length", StreamBuilder().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).bytes,
                   "string length"});
  cases.push_back({"overlong length prefix",
                   StreamBuilder().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).bytes,
                   "bad string length"});
  cases.push_back({"invalid UTF-8", StreamBuilder().header().u8(6).i32(1).str("\xC0\xAF").end().bytes, "UTF-8"});
  // 0x40000000 Int32 values would take 4 GiB, and one byte follows.
  cases.push_back({"huge primitive array",
                   StreamBuilder().header().u8(15).i32(1).i32(0x40000000).u8(8).end().bytes, "array length"});
  cases.push_back({"unsupported primitive",
                   StreamBuilder().header().u8(15).i32(1).i32(1).u8(5).end().bytes, "primitive type 5"});
  // Both dimensions are 1, so the shape is what gets refused and not the size.
  cases.push_back({"multi-dimensional array",
                   StreamBuilder().header().u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(0).u8(8).end().bytes,
                   "array shape"});
  // The array has two slots and the run claims three.
  cases.push_back({"null run past array",
                   StreamBuilder().header().u8(16).i32(1).i32(2).u8(13).u8(3).end().bytes, "null run of 3"});
  cases.push_back({"null run of zero", StreamBuilder().header().u8(16).i32(1).i32(2).u8(13).u8(0).end().bytes,
                   "null run of 0"});
  cases.push_back({"undeclared library",
                   StreamBuilder().header().u8(5).i32(1).str("Node2").i32(0).i32(9).end().bytes,
                   "undeclared library 9"});
  cases.push_back({"unknown metadata", StreamBuilder().header().u8(1).i32(1).i32(42).end().bytes,
                   "unknown metadata 42"});
  cases.push_back({"duplicate object id",
                   StreamBuilder().header().u8(6).i32(1).str("a").u8(6).i32(1).str("b").end().bytes,
                   "duplicate object id 1"});
  cases.push_back({"object id zero", StreamBuilder().header().u8(6).i32(0).str("a").end().bytes, "object id 0"});
  cases.push_back({"dangling reference", RootWith("map", 2).u8(9).i32(99).end().bytes, "missing object 99"});
  cases.push_back({"unknown class at root",
                   StreamBuilder().header().library(2).u8(5).i32(1).str("Evil").i32(0).i32(2).end().bytes,
                   "root object is Evil, not Node2"});
  cases.push_back({"root is a string", StreamBuilder().header().u8(6).i32(1).str("x").end().bytes,
                   "root object is not a class"});
  // The root's member refers to object 1, the root itself.
  cases.push_back({"reference cycle", RootWith("children", 2).u8(9).i32(1).end().bytes, "reference cycle"});
  cases.push_back({"wrong class for list",
                   RootWith("children", 2).u8(9).i32(3).u8(6).i32(3).str("x").end().bytes,
                   "expected System.Collections.Generic.List`1[[..., found a non-class record"});
  {
    // A list whose size exceeds its array.
    StreamBuilder s = RootWith("names", 3);
    // The list says it holds 5 names, but its array has one slot. The type argument is just "x",
    // yet the reader is expected to get as far as the size check.
    s.u8(9).i32(3);
    s.u8(4).i32(3).str("System.Collections.Generic.List`1[[x]]").i32(3).str("_items").str("_size").str("_version");
    s.raw({6, 0, 0}).raw({8, 8}).u8(9).i32(4).i32(5).i32(5);
    s.u8(17).i32(4).i32(1).u8(10).end();
    cases.push_back({"list size beyond array", s.bytes, "list size 5 outside its array"});
  }
  for (const Case& c : cases) {
    std::string error = ReadError(c.bytes);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(NrbfReader, NestingDepthLimited) {
  // Class records nested inline, each a member of the one before.
  StreamBuilder s;
  s.header().library(2);
  // The value of each member is the next record, and the stream stops without an end marker. The
  // depth error must therefore come before the reader runs out of bytes.
  for (int i = 0; i < 100; ++i) s.u8(5).i32(i + 1).str("Node2").i32(1).str("children").u8(2).i32(2);
  EXPECT_NE(ReadError(s.bytes).find("nested too deeply"), std::string::npos);

  // A chain of objects in the graph, each holding the next by reference (three levels each:
  // the object, its list and the list's array).
  Node2 root;
  // Following the pointer works because each vector gets a single element and is not grown again.
  Node2* at = &root;
  for (int i = 0; i < 15; ++i) {
    at->children.emplace_back();
    at = &at->children.back();
  }
  auto bytes = engine::nrbf::Serialize(root);
  // Fifteen links of three levels make about 45, which the default limit allows and a limit of 20
  // does not.
  EXPECT_EQ(ReadError(bytes), "<accepted>");
  engine::nrbf::ReadLimits shallow;
  shallow.maxDepth = 20;
  EXPECT_NE(ReadError(bytes, shallow).find("nested too deeply"), std::string::npos);
}

TEST(NrbfReader, NullSlotsAndMaterializedSizeLimited) {
  // Null runs fill array slots without taking bytes: their total is capped.
  StreamBuilder s;
  // The declared length alone is not refused, since null runs could fill it without a byte per
  // slot. Each run takes five bytes and claims 268435456 slots; seven of them fit in the array
  // (0x70000000 of 0x7FFFFFFF). The expected message names the total, not an overlong run.
  s.header().u8(16).i32(1).i32(0x7FFFFFFF);
  for (int i = 0; i < 20; ++i) s.u8(14).i32(0x10000000);
  EXPECT_NE(ReadError(s.bytes).find("too many null array slots"), std::string::npos);

  // One array shared by many lists would be copied for each: the copies are capped.
  Node2 root;
  for (int i = 0; i < 50; ++i) root.children.emplace_back();
  auto bytes = engine::nrbf::Serialize(root);
  engine::nrbf::ReadLimits tight;
  // Leaves 40 bytes for each of the 50 children.
  tight.maxMaterializedBytes = 2000;
  EXPECT_NE(ReadError(bytes, tight).find("object graph too large"), std::string::npos);
}

TEST(NrbfReader, DuplicateDictionaryKeyRejected) {
  Node2 root;
  root.map.insert(1, 2);
  root.map.insert(3, 4);
  auto bytes = engine::nrbf::Serialize(root);
  // The second pair's key (a ClassWithId record: id, metadata id, key, value) becomes 1.
  const std::vector<std::uint8_t> pattern = {3, 0, 0, 0, 4, 0, 0, 0};
  // Looks for key 3 followed by value 4, both little-endian. Changing the low byte turns the key
  // into 1 and keeps the stream's length, so nothing else is disturbed.
  auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  ASSERT_NE(it, bytes.end());
  // The record type is one byte and the two ids take four each, so it lies nine bytes before the
  // key. This confirms the match is the second pair and not the same bytes elsewhere.
  ASSERT_EQ(*(it - 9), 1);  // ClassWithId
  *it = 1;
  EXPECT_NE(ReadError(bytes).find("duplicate dictionary key"), std::string::npos);
}

// Random damage to a valid stream: the reader answers, whatever it answers.
TEST(NrbfReader, RandomDamageNeverCrashes) {
  auto valid = ValidStream();
  // A fixed seed gives the same damage on each run, so a failure can be repeated.
  std::mt19937 rng(12345);
  int rejected = 0;
  for (int round = 0; round < 3000; ++round) {
    auto bytes = valid;
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      // Taken from the current size, as earlier edits may have shortened or lengthened the stream.
      std::size_t at = rng() % bytes.size();
      switch (rng() % 3) {
        case 0: bytes[at] = static_cast<std::uint8_t>(rng()); break;
        case 1: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
        default: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng()));
      }
    }
    // Some damaged streams are still valid, for example when an edit changes a plain integer
    // value, so acceptance is no failure. The count just shows that the damage has an effect.
    if (ReadError(bytes) != "<accepted>") ++rejected;
  }
  EXPECT_GT(rejected, 0);
}

}  // namespace
