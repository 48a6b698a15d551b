// Constants of the MS-NRBF binary object-graph format, and the DateTime value it carries.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// The primitive types this codec reads and writes.
constexpr bool IsSupportedPrimitive(PrimitiveType t) {
  return t == PrimitiveType::Boolean || t == PrimitiveType::Int32 || t == PrimitiveType::Int64 ||
         t == PrimitiveType::Single || t == PrimitiveType::Double || t == PrimitiveType::DateTime;
}

// Bytes a supported primitive takes in the stream (0 for the others).
constexpr int PrimitiveSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: return 1;
    case PrimitiveType::Int32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::Double:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

// The core library of the .NET platform, which holds the system types.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The library recorded for the game's own record classes unless a class names another.
inline constexpr std::string_view kDefaultLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A .NET date-time: 100-ns ticks since 0001-01-01 00:00:00 and a kind. In the stream it is one
// 64-bit value, the ticks in the low 62 bits and the kind in the top two.
struct DateTime {
  static constexpr std::int64_t kMaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t kTicksPerSecond = 10000000LL;

  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  std::int64_t ToRaw() const {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) |
                                     (static_cast<std::uint64_t>(kind) << 62));
  }
  // False when the ticks lie outside the .NET range.
  static bool FromRaw(std::int64_t raw, DateTime& out) {
    auto bits = static_cast<std::uint64_t>(raw);
    auto ticks = static_cast<std::int64_t>(bits & 0x3FFFFFFFFFFFFFFFULL);
    if (ticks > kMaxTicks) return false;
    unsigned kind = static_cast<unsigned>(bits >> 62);
    out.ticks = ticks;
    // Kind 3 is a local time in the ambiguous hour of a daylight-saving change.
    out.kind = kind == 0 ? DateTimeKind::Unspecified : kind == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
    return true;
  }
  bool operator==(const DateTime&) const = default;
};

// Raised by the reader on malformed input and by the writer on values it cannot represent.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine::nrbf
