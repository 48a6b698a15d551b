// Replays a fuzz target's seed corpus (fuzz/corpus/<target>) through its entry point.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace qo_test {

// Seeds named "valid-..." are sound inputs and must be accepted; the others are kept finds and
// must only not crash.
inline void ReplayCorpus(const char* target, bool (*read)(const std::uint8_t*, std::size_t)) {
  const std::filesystem::path dir = std::filesystem::path(QO_SOURCE_DIR) / "fuzz" / "corpus" / target;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const bool accepted = read(bytes.data(), bytes.size());
    if (entry.path().filename().string().starts_with("valid-")) EXPECT_TRUE(accepted) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0) << dir;
}

}  // namespace qo_test
