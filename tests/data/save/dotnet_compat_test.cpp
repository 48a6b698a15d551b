// The save record against a stock .NET BinaryFormatter (Mono), both ways: a record written by
// .NET reads here field for field, and a record written here reads in .NET as the same record.
// The C# side is made from the record's own field list at test time and built with mcs as
// "Assembly-CSharp.exe", so that its classes carry the game's assembly name. Every map, list
// and nested dictionary of the record is filled.
#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "data/save/player_data.h"
#include "engine/nrbf/codec.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::nrbf::OrderedMap;

// ---- C# names and literals of the record's member types -------------------------------------

template <typename T>
struct Cs;

// The general template has no body, so a record member whose type lacks a specialization stops the
// build instead of yielding wrong C#.
template <>
struct Cs<std::int32_t> {
  static std::string Type() { return "int"; }
  static std::string Literal(std::int32_t v) { return std::to_string(v); }
};
template <>
struct Cs<std::int64_t> {
  static std::string Type() { return "long"; }
  static std::string Literal(std::int64_t v) { return std::to_string(v) + "L"; }
};
template <>
struct Cs<float> {
  static std::string Type() { return "float"; }
  // Nine significant digits are enough to bring back the same float: the value nearest 321.6 is
  // written as 321.600006f.
  static std::string Literal(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.9gf", static_cast<double>(v));
    return buf;
  }
};
template <>
struct Cs<bool> {
  static std::string Type() { return "bool"; }
  static std::string Literal(bool v) { return v ? "true" : "false"; }
};
template <>
struct Cs<std::string> {
  static std::string Type() { return "string"; }
  // Non-ASCII text as \u escapes of its UTF-16 units (the record's texts are in the BMP).
  static std::string Literal(const std::string& v) {
    // Walks the UTF-8 bytes one character at a time and needs well-formed text, since the bytes
    // after a lead byte are read without a length check.
    std::string out = "\"";
    for (std::size_t i = 0; i < v.size();) {
      const unsigned char c = static_cast<unsigned char>(v[i]);
      std::uint32_t cp = c;
      std::size_t n = 1;
      // The three-byte test comes first because its lead bytes also pass the two-byte test. For
      // example, E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC, and i moves on by 3.
      if (c >= 0xE0) {
        cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(v[i + 1]) & 0x3Fu) << 6) |
             (static_cast<unsigned char>(v[i + 2]) & 0x3Fu);
        n = 3;
      } else if (c >= 0xC0) {
        cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(v[i + 1]) & 0x3Fu);
        n = 2;
      }
      char buf[8];
      if (cp < 0x80 && cp != '"' && cp != '\\') {
        out += static_cast<char>(cp);
      } else {
        std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(cp));
        out += buf;
      }
      i += n;
    }
    return out + "\"";
  }
};
template <>
struct Cs<SaveDate> {
  static std::string Type() { return "DateTime"; }
  static std::string Literal(const SaveDate& v) {
    // The kind's number is the index, so its values must run from 0 to 2 in the order of these
    // names.
    static const char* kinds[] = {"Unspecified", "Utc", "Local"};
    return "new DateTime(" + std::to_string(v.ticks) + "L, DateTimeKind." + kinds[static_cast<int>(v.kind)] + ")";
  }
};
template <>
struct Cs<AchievementLevel> {
  static std::string Type() { return "AchievementLevel"; }
  static std::string Literal(AchievementLevel v) {
    // The number is cast rather than a name written, so the enum values here have to agree with
    // those declared in the C# program.
    return "(AchievementLevel)" + std::to_string(static_cast<int>(v));
  }
};
template <typename T>
struct Cs<std::vector<T>> {
  // Nested types come from recursion: a vector of vectors of int32 becomes List<List<int>>.
  static std::string Type() { return "List<" + Cs<T>::Type() + ">"; }
  static std::string Literal(const std::vector<T>& v) {
    std::string out = "new " + Type() + " {";
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Cs<T>::Literal(v[i]);
    return out + "}";
  }
};
template <typename K, typename V>
struct Cs<OrderedMap<K, V>> {
  static std::string Type() { return "Dictionary<" + Cs<K>::Type() + ", " + Cs<V>::Type() + ">"; }
  static std::string Literal(const OrderedMap<K, V>& m) {
    // The C# initializer calls Add for each pair in turn, so entries go in by the map's order, and
    // a repeated key would throw in .NET.
    std::string out = "new " + Type() + " {";
    bool first = true;
    for (const auto& [k, v] : m) {
      out += std::string(first ? "" : ", ") + "{" + Cs<K>::Literal(k) + ", " + Cs<V>::Literal(v) + "}";
      first = false;
    }
    return out + "}";
  }
};

// ---- A record with every field off its default and every table filled -----------------------

void Fill(std::int32_t& v, int seed) { v = 1000 + seed * 7; }
// The base does not fit in 32 bits, so a value cut to an int would no longer match.
void Fill(std::int64_t& v, int seed) { v = 5000000000LL + seed; }
void Fill(float& v, int seed) { v = 0.1f * static_cast<float>(seed) + 321.5f; }
void Fill(bool& v, int) { v = !v; }
// Non-ASCII text, digits and quotes together put both branches of the string literal code to use.
void Fill(std::string& v, int seed) { v = "\xE9\xA3\x9E\xE8\xA1\x8C\xE5\x91\x98-" + std::to_string(seed) + " \"q\""; }
void Fill(SaveDate& v, int seed) {
  v = SaveDate{638400000000000000LL + seed * engine::nrbf::DateTime::kTicksPerSecond, engine::nrbf::DateTimeKind::Local};
}
template <typename T>
void Fill(std::vector<T>& v, int seed) {
  v.clear();
  for (int i = 0; i < 3; ++i) {
    T item{};
    // Each item gets its own seed, so a reordering shows: seed 3 gives items the seeds 30, 31 and
    // 32, which as int32 are 1210, 1217 and 1224.
    Fill(item, seed * 10 + i);
    // Flipping a fresh bool gives true each time; setting it by position makes the items differ.
    if constexpr (std::is_same_v<T, bool>) item = i != 1;  // true, false, true
    v.push_back(item);
  }
}
template <typename V>
void Fill(OrderedMap<std::int32_t, V>& m, int seed) {
  m.clear();
  // Keys in no sorted order: the order of entries is kept both ways.
  for (std::int32_t k : {seed + 30, seed + 10, seed + 20}) {
    V v{};
    // The key serves as the seed of its value. With seed 4 the keys are 34, 14 and 24, and an
    // int32 under key 34 becomes 1000 + 34 * 7 = 1238; a nested map there gets the keys 64, 44 and
    // 54.
    Fill(v, k);
    m.insert(k, v);
  }
}
// The template above takes only int32 keys, so the map keyed by cup needs its own overload, again
// with the keys out of order.
void Fill(OrderedMap<AchievementLevel, std::int32_t>& m, int seed) {
  m.clear();
  for (AchievementLevel k : {AchievementLevel::GoldCup, AchievementLevel::CopperCup, AchievementLevel::SilverCup})
    m.insert(k, seed + static_cast<int>(k));
}

PlayerData FilledRecord() {
  PlayerData r;
  int seed = 1;
  // The seed rises by one per field, so two int32 fields get different numbers and a mix-up
  // between them is noticed. The result is the same on each call.
  PlayerData::ForEachField(r, [&](const char*, auto& field) { Fill(field, seed++); });
  return r;
}

// Each field's name with its C# literal, in record order.
std::vector<std::pair<std::string, std::string>> Literals(const PlayerData& r) {
  std::vector<std::pair<std::string, std::string>> out;
  PlayerData::ForEachField(r, [&](const char* name, const auto& field) {
    // decay_t strips the const and the reference from the field's type; without that no Cs
    // specialization would match.
    out.emplace_back(name, Cs<std::decay_t<decltype(field)>>::Literal(field));
  });
  return out;
}

// The C# program: the record's classes, the filled record, and three commands: "write FILE"
// (serializes the record), "check FILE" (deserializes a file and compares every field with the
// record, printing each difference; exit 1 on any).
std::string CSharpProgram(const PlayerData& filled) {
  std::string fields, init;
  PlayerData::ForEachField(filled, [&](const char* name, const auto& field) {
    // Types and names are taken from the record itself, so a field added to ForEachField enters
    // the C# class and its initializer with no edit here.
    fields += "  public " + Cs<std::decay_t<decltype(field)>>::Type() + " " + name + ";\n";
  });
  for (const auto& [name, literal] : Literals(filled)) init += "    r." + name + " = " + literal + ";\n";
  // Dump writes lists and dictionaries recursively in the order they enumerate, so a changed entry
  // order counts as a difference too. Main finds the fields by reflection and prints how many it
  // compared, which the test checks against the record's own count. A file holding some other type
  // also ends with exit code 1.
  return R"(using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

public enum AchievementLevel { CopperCup = 0, SilverCup = 1, GoldCup = 2 }

[Serializable]
public class PlayerData {
)" + fields + R"(}

public static class Program {
  static PlayerData Filled() {
    var r = new PlayerData();
)" + init + R"(    return r;
  }

  static string Dump(object o) {
    if (o == null) return "null";
    if (o is string) return "\"" + (string)o + "\"";
    if (o is DateTime) { var d = (DateTime)o; return d.Ticks + "/" + d.Kind; }
    if (o is float) return ((float)o).ToString("R", CultureInfo.InvariantCulture);
    if (o is bool) return (bool)o ? "true" : "false";
    if (o is IDictionary) {
      var parts = new List<string>();
      foreach (DictionaryEntry e in (IDictionary)o) parts.Add(Dump(e.Key) + ": " + Dump(e.Value));
      return "{" + string.Join(", ", parts) + "}";
    }
    if (o is IList) {
      var parts = new List<string>();
      foreach (object e in (IList)o) parts.Add(Dump(e));
      return "[" + string.Join(", ", parts) + "]";
    }
    return Convert.ToString(o, CultureInfo.InvariantCulture);
  }

  public static int Main(string[] args) {
    var formatter = new BinaryFormatter();
    if (args[0] == "write") {
      using (var file = File.Create(args[1])) formatter.Serialize(file, Filled());
      return 0;
    }
    object read;
    using (var file = File.OpenRead(args[1])) read = formatter.Deserialize(file);
    var record = read as PlayerData;
    if (record == null) { Console.WriteLine("not a PlayerData: " + read.GetType().AssemblyQualifiedName); return 1; }
    var want = Filled();
    int differences = 0, fields = 0;
    foreach (FieldInfo f in typeof(PlayerData).GetFields()) {
      ++fields;
      string got = Dump(f.GetValue(record)), expected = Dump(f.GetValue(want));
      if (got != expected) { Console.WriteLine(f.Name + ": " + got + " where " + expected + " was written"); ++differences; }
    }
    Console.WriteLine(fields + " fields compared");
    return differences == 0 ? 0 : 1;
  }
}
)";
}

// ---- Running Mono ---------------------------------------------------------------------------

struct ToolRun {
  // Stays at -1 when the pipe cannot be opened, so a command that never ran does not pass for a
  // success.
  int status = -1;
  std::string out;
};

ToolRun Shell(const std::string& command) {
  ToolRun r;
  // Error output is merged into the same pipe, so compiler messages and .NET exceptions reach
  // `out` and from there the test's failure text.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
  // pclose gives a wait status, not the bare exit code (exit 1 is typically 256), so callers only
  // compare it with zero.
  r.status = ::pclose(pipe);
  return r;
}

bool OnPath(const char* tool) { return Shell(std::string("command -v ") + tool + " >/dev/null").status == 0; }

// GoogleTest makes a new fixture object for each test, so each one writes and compiles the C#
// program in its own folder.
class DotNetCompat : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("mcs") || !OnPath("mono"))
      GTEST_SKIP() << "Mono (mcs, mono) is not installed; scripts/setup.sh installs it";
    // Must be set before the program is generated: the same record is built into the C# source and
    // later compared or serialized by the tests.
    filled_ = FilledRecord();
    const fs::path source = dir_ / "PlayerData.cs";
    // The temporary stream closes at the end of this statement, so the source is fully on disk
    // before mcs opens it.
    std::ofstream(source, std::ios::binary) << CSharpProgram(filled_);
    exe_ = dir_ / "Assembly-CSharp.exe";
    const ToolRun built = Shell("mcs -nologo -out:" + exe_.string() + " " + source.string());
    // A fatal failure here keeps the test body from running without an executable.
    ASSERT_EQ(built.status, 0) << built.out;
  }
  // The .NET side, with the local time zone fixed so that local dates mean the same ticks.
  ToolRun Mono(const std::string& args) { return Shell("env TZ=UTC mono " + exe_.string() + " " + args); }

  qo_test::TempFolder dir_;
  fs::path exe_;
  PlayerData filled_;
};

TEST_F(DotNetCompat, ARecordWrittenByDotNetReadsFieldForField) {
  const fs::path file = dir_ / "dotnet.bin";
  const ToolRun wrote = Mono("write " + file.string());
  ASSERT_EQ(wrote.status, 0) << wrote.out;
  // Has to outlive the call below, as the span only views these bytes.
  const std::string bytes = qo_test::TempFolder::Read(file);
  PlayerData read;
  std::string error;
  ASSERT_TRUE(engine::nrbf::DeserializeInto(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), read, &error))
      << error;
  const auto got = Literals(read), want = Literals(filled_);
  ASSERT_EQ(got.size(), want.size());
  // Comparing the literals first names each field that differs, which the whole-record comparison
  // after the loop cannot do.
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].second, want[i].second) << got[i].first;
  EXPECT_TRUE(read == filled_);
}

TEST_F(DotNetCompat, ARecordWrittenHereReadsInDotNetAsTheSameRecord) {
  const std::vector<std::uint8_t> stream = engine::nrbf::Serialize(filled_);
  const fs::path file = dir_ / "game.bin";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(stream.data()),
                                              static_cast<std::streamsize>(stream.size()));
  const ToolRun checked = Mono("check " + file.string());
  EXPECT_EQ(checked.status, 0) << checked.out;
  // Guards against a check that passes because it compared too few fields.
  EXPECT_NE(checked.out.find(std::to_string(PlayerData::kFieldCount) + " fields compared"), std::string::npos)
      << checked.out;

  // One nested entry changed: the .NET side sees exactly that.
  PlayerData changed = filled_;
  // Both begin() calls are valid because Fill gives each map three entries. The executable still
  // holds the unchanged record, so it needs no rebuild to see the difference.
  changed.driverStandings.begin()->second.begin()->second += 1;
  const std::vector<std::uint8_t> other = engine::nrbf::Serialize(changed);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(other.data()), static_cast<std::streamsize>(other.size()));
  const ToolRun differs = Mono("check " + file.string());
  EXPECT_NE(differs.status, 0) << differs.out;
  // The colon and space end the field name as the C# program prints it; without them this search
  // would also match driverStandingsAwardTimes, which must not be reported.
  EXPECT_NE(differs.out.find("driverStandings: "), std::string::npos) << differs.out;
  EXPECT_EQ(differs.out.find("driverStandingsAwardTimes: "), std::string::npos) << differs.out;
}

}  // namespace
