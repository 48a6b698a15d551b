// The seed corpora of the fuzz targets over the game's outside inputs replay as a test.
#include <gtest/gtest.h>

#include "input_harness.h"
#include "support/fuzz_replay.h"

namespace {

TEST(FuzzCorpus, OutsideInputSeedsReplay) {
  const struct {
    const char* corpus;
    bool (*read)(const std::uint8_t*, std::size_t);
  } targets[] = {
      {"preferences", &fuzz::ReadPreferences},   {"credentials", &fuzz::ReadCredentials},
      {"script", &fuzz::ParseScript},            {"image_size", &fuzz::ReadImageSize},
      {"animator", &fuzz::ReadAnimatorController}, {"manifest", &fuzz::ReadAssetManifest},
      {"service_reply", &fuzz::ReadServiceReply}, {"user_names", &fuzz::ReadUserNames},
      {"player_record", &fuzz::ReadPlayerRecord},
  };
  for (const auto& t : targets) {
    SCOPED_TRACE(t.corpus);
    qo_test::ReplayCorpus(t.corpus, t.read);
  }
}

}  // namespace
