/*
 * Checks MD5 digests against fixed pairs of text and digest, tells gzip data by its leading bytes,
 * and sends byte vectors through compression and back. Tables of cases drive the parameterised
 * tests, and the PrintTo overloads, which GoogleTest finds by argument-dependent lookup, make a
 * failing case readable. The noise for the round trip comes from a seeded generator, so a failure
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/gzip.h"
#include "engine/core/random.h"
#include "framework/core/runtime_utilities.h"

using RuntimeUtilities::MD5;
using RuntimeUtilities::Zip;

namespace {

struct Md5Case {
  const char* text;
  const char* digest;
};

void PrintTo(const Md5Case& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.text)); }

class Md5Test : public ::testing::TestWithParam<Md5Case> {};

TEST_P(Md5Test, KnownDigests) { EXPECT_EQ(MD5::Encrypt32(GetParam().text), GetParam().digest); }

INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5Test,
    ::testing::Values(Md5Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
                      Md5Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
                      Md5Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                      Md5Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      Md5Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                      Md5Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                              "d174ab98d277d9f5a5611c2c9f419d9f"},
                      Md5Case{"1234567890123456789012345678901234567890123456789012345678901234567890"
                              "1234567890",
                              "57edf4a22be3c955ac49da2e2107b67a"}));

TEST(Md5, AlwaysThirtyTwoLowercaseHexDigits) {
  // Covers the empty text, six bytes outside ASCII, and 1000 bytes, which run over many 64-byte
  // MD5 blocks.
  for (std::string text : {std::string(), std::string("\xE7\x8E\xA9\xE5\xAE\xB6"), std::string(1000, 'z')}) {
    const std::string d = MD5::Encrypt32(text);
    ASSERT_EQ(d.size(), 32u);
    for (char c : d) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << d;
  }
}

struct HeaderCase {
  std::vector<std::uint8_t> bytes;
  bool gzip;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
  *os << "{";
  for (std::size_t i = 0; i < c.bytes.size(); ++i) {
    // Two hex digits and the terminator take three bytes, so four hold any uint8_t.
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", c.bytes[i]);
    *os << (i ? " " : "") << hex;
  }
  *os << (c.gzip ? "} gzip" : "} not gzip");
}

class GzipHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(GzipHeaderTest, TwoMagicBytes) { EXPECT_EQ(Zip::IsGZipHeader(GetParam().bytes), GetParam().gzip); }

// Inputs shorter than two bytes must give false, so the length has to be checked before the second
// byte is read.
INSTANTIATE_TEST_SUITE_P(Cases, GzipHeaderTest,
                         ::testing::Values(HeaderCase{{}, false}, HeaderCase{{0x1F}, false},
                                           HeaderCase{{0x1F, 0x8B}, true}, HeaderCase{{0x1F, 0x8B, 0x08}, true},
                                           HeaderCase{{0x8B, 0x1F}, false}, HeaderCase{{0x1F, 0x8C}, false}));

TEST(Gzip, RoundTrip) {
  engine::RandomGenerator gen(5);
  std::vector<std::uint8_t> noise(100000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(gen.NextBelow(256));
  const std::string text = "SaveData_PlayerData_0_1.rd";
  for (const auto& input : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(text.begin(), text.end()),
                            std::vector<std::uint8_t>(50000, 0x41), noise}) {
    // Even empty input must give a stream with a header. The repeated byte packs well and the
    // noise hardly at all.
    const auto packed = Zip::Compress(input);
    EXPECT_TRUE(Zip::IsGZipHeader(packed));
    EXPECT_EQ(Zip::Decompress(packed), input);
  }
}

TEST(Gzip, DamagedStreamRaises) {
  // These bytes pass the two-byte check but end inside the ten-byte gzip header, so the error must
  // come from decoding. The plain text lacks the magic bytes.
  const std::vector<std::uint8_t> junk{0x1F, 0x8B, 0x08, 0x00, 0x01, 0x02};
  EXPECT_THROW(Zip::Decompress(junk), engine::gzip::GzipError);
  const std::vector<std::uint8_t> plain{'h', 'e', 'l', 'l', 'o'};
  EXPECT_THROW(Zip::Decompress(plain), engine::gzip::GzipError);
}

}  // namespace
