// The seed corpora of the fuzz targets over authored content and texts replay as a test.
#include <gtest/gtest.h>

#include <optional>

#include "config_test_env.h"
#include "content_harness.h"
#include "engine/core/engine.h"
#include "support/fuzz_replay.h"

namespace {

TEST(FuzzCorpus, ConfigRecordSeedsReplay) {
  qo_test::ReplayCorpus("config_record", &fuzz::ReadConfigRecords);
  ResetConfigState();
}

TEST(FuzzCorpus, TemplateSeedsReplay) {
  engine::Engine eng;
  qo_test::ReplayCorpus("template", &fuzz::ReadTemplate);
}

TEST(FuzzCorpus, TextReaderSeedsReplay) {
  qo_test::ReplayCorpus("composite_format", &fuzz::FormatText);
  qo_test::ReplayCorpus("dictionary_xml", &fuzz::ReadDictionaryXml);
  qo_test::ReplayCorpus("rich_text", &fuzz::ReadRichText);
}

}  // namespace
