// The fuzz targets' seed corpora replay as an ordinary test.
#include <gtest/gtest.h>

#include "harness.h"
#include "support/fuzz_replay.h"

namespace {

TEST(FuzzCorpus, NrbfReaderSeedsReplay) { qo_test::ReplayCorpus("nrbf", &fuzz::ReadNrbf); }
TEST(FuzzCorpus, SaveContainerSeedsReplay) { qo_test::ReplayCorpus("save", &fuzz::ReadSaveFile); }

}  // namespace
