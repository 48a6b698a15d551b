// Builds MS-NRBF byte streams by hand for the codec tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace nrbf_test {

inline constexpr std::string_view kInt32 =
    "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// WriterMatchesBinaryFormatterLayout compares whole streams, so this must equal the library name
// that Serialize writes.
inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Appends are unchecked and return the builder, so calls can be chained and malformed streams
// built as easily as valid ones.
class StreamBuilder {
 public:
  StreamBuilder& u8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBuilder& i32(std::int32_t v) {
    // Low byte first whatever the host's byte order: 5 becomes 05 00 00 00. The unsigned cast
    // keeps the shift well defined for negatives such as -1.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBuilder& i64(std::int64_t v) {
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBuilder& f32(float v) {
    std::uint32_t bits;
    // Copies the bit pattern; a cast would convert the value. 1.5f gives 00 00 C0 3F.
    std::memcpy(&bits, &v, 4);
    return i32(static_cast<std::int32_t>(bits));
  }
  // Length-prefixed string with a 7-bit encoded length.
  StreamBuilder& str(std::string_view s) {
    // The length counts bytes, not characters. Low seven bits go first, with the high bit set
    // while more follow: 300 becomes AC 02.
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      u8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    u8(static_cast<std::uint8_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StreamBuilder& raw(std::initializer_list<std::uint8_t> b) {
    bytes.insert(bytes.end(), b);
    return *this;
  }
  // SerializationHeaderRecord with root id 1, header id -1, version 1.0.
  StreamBuilder& header(std::int32_t rootId = 1) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
  StreamBuilder& library(std::int32_t id, std::string_view name = kGameLibrary) { return u8(12).i32(id).str(name); }
  StreamBuilder& end() { return u8(11); }

  std::vector<std::uint8_t> bytes;
};

}  // namespace nrbf_test
