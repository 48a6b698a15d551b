/*
 * Compares HexDigest with known MD5 digests, written as 32 lower-case hex digits, for an empty
 * input, ASCII text and multi-byte UTF-8, which is hashed as its raw bytes.
 */
#include "engine/core/md5.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5, KnownDigests) {
  struct Case {
    const char* input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"\xE4\xB8\xAD\xE6\x96\x87", "a7bac2239fcdcb3a067903d8077c4a07"},  // "中文" in UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(engine::md5::HexDigest(std::string_view(c.input)), c.digest) << c.input;
}

}  // namespace
