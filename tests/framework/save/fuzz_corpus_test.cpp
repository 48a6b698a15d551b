// The fuzz targets' seed corpora replay as an ordinary test.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness.h"
#include "save_test_support.h"

namespace {

void Replay(const char* target, bool (*read)(const std::uint8_t*, std::size_t)) {
  std::filesystem::path dir = std::filesystem::path(QO_SOURCE_DIR) / "fuzz" / "corpus" / target;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    auto bytes = save_test::ReadBytes(entry.path());
    bool accepted = read(bytes.data(), bytes.size());
    // Seeds named "valid-..." are sound inputs; the others are kept finds and must only not crash.
    if (entry.path().filename().string().starts_with("valid-")) {
      EXPECT_TRUE(accepted) << entry.path();
    }
    ++files;
  }
  EXPECT_GT(files, 0) << dir;
}

TEST(FuzzCorpus, NrbfReaderSeedsReplay) { Replay("nrbf", &fuzz::ReadNrbf); }
TEST(FuzzCorpus, SaveContainerSeedsReplay) { Replay("save", &fuzz::ReadSaveFile); }

}  // namespace
