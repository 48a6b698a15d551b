/*
 * Exercises the gzip helpers on header detection, round trips, trailing data, damaged input and
 * the limit on inflated size. Most inputs are made by Compress and then altered, so each failure
 * comes from one known change.
 */
#include "engine/core/gzip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(Gzip, IsGZipHeader) {
  EXPECT_FALSE(engine::gzip::IsGZipHeader(Bytes{}));
  EXPECT_FALSE(engine::gzip::IsGZipHeader(Bytes{0x1F}));
  // The second byte is one off from 0x8B, so both bytes must match; two bytes are enough for a
  // positive answer.
  EXPECT_FALSE(engine::gzip::IsGZipHeader(Bytes{0x1F, 0x8C}));
  EXPECT_TRUE(engine::gzip::IsGZipHeader(Bytes{0x1F, 0x8B}));
}

TEST(Gzip, RoundTrip) {
  std::string big;
  // Yields varied digits, such as 0, 919 and 838 for the first three steps, so the large input is
  // not one repeated run.
  for (int i = 0; i < 50000; ++i) big += std::to_string(i * 7919 % 1000);
  for (const Bytes& input : {Bytes{}, FromText("a"), FromText(big)}) {
    Bytes packed = engine::gzip::Compress(input);
    ASSERT_TRUE(engine::gzip::IsGZipHeader(packed));
    EXPECT_EQ(engine::gzip::Decompress(packed), input);
  }
}

TEST(Gzip, TrailingBytesAfterStreamIgnored) {
  Bytes packed = engine::gzip::Compress(FromText("hello"));
  packed.push_back(0xAA);
  packed.push_back(0x55);
  EXPECT_EQ(engine::gzip::Decompress(packed), FromText("hello"));
}

TEST(Gzip, DamagedStreamsRejected) {
  Bytes packed = engine::gzip::Compress(FromText(std::string(1000, 'x') + "tail"));
  Bytes truncated(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
  Bytes flipped = packed;
  // The trailer is four CRC32 bytes and then four length bytes, so size - 6 hits the third CRC
  // byte and leaves the length intact.
  flipped[packed.size() - 6] ^= 0xFF;  // CRC32 of the trailer
  Bytes badMethod = packed;
  // Byte 2 of the header names the compression method, and gzip defines 8 for deflate.
  badMethod[2] = 7;
  for (const Bytes& bad : {truncated, flipped, badMethod, Bytes{0x1F, 0x8B}, FromText("plain")}) {
    EXPECT_THROW(engine::gzip::Decompress(bad), engine::gzip::GzipError);
    std::string error;
    // The same inputs go through the non-throwing variant, which must report failure by its result
    // and fill in the message.
    EXPECT_FALSE(engine::gzip::TryDecompress(bad, engine::gzip::kDefaultMaxInflated, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(Gzip, InflatedSizeIsCapped) {
  Bytes packed = engine::gzip::Compress(Bytes(100000, 0));
  // The cap is inclusive: 100000 bytes fail at 99999 and pass at exactly 100000.
  EXPECT_THROW(engine::gzip::Decompress(packed, 99999), engine::gzip::GzipError);
  EXPECT_EQ(engine::gzip::Decompress(packed, 100000).size(), 100000u);
}

}  // namespace
