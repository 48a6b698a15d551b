// The raster cache: a stored raster is found again for the same source and size only, and a
// damaged entry is never taken: it is removed and the next store makes it anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/sdl/raster_cache.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

const std::string kSource = "<svg width=\"3\" height=\"2\"><rect width=\"3\" height=\"2\" fill=\"red\"/></svg>";

Raster Sample(int w, int h) {
  Raster r{w, h, {}};
  for (int i = 0; i < w * h * 4; ++i) r.pixels.push_back(static_cast<std::uint8_t>(i * 37 + 11));
  return r;
}

}  // namespace

TEST(RasterCache, FindsWhatWasStoredForTheSameSourceAndSizeOnly) {
  qo_test::TempFolder tmp;
  const RasterCache cache(tmp / "RasterCache");
  EXPECT_FALSE(cache.Find(kSource, 3, 2)) << "nothing stored yet";

  const Raster stored = Sample(3, 2);
  cache.Store(kSource, stored);
  const auto found = cache.Find(kSource, 3, 2);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->width, 3);
  EXPECT_EQ(found->height, 2);
  EXPECT_EQ(found->pixels, stored.pixels);

  EXPECT_FALSE(cache.Find(kSource, 6, 4)) << "another raster size";
  EXPECT_FALSE(cache.Find(kSource + " ", 3, 2)) << "a changed source";
  cache.Store(kSource, Sample(6, 4));
  EXPECT_TRUE(cache.Find(kSource, 6, 4));
  EXPECT_TRUE(cache.Find(kSource, 3, 2)) << "sizes are kept side by side";
}

TEST(RasterCache, WithoutAFolderOrWithAnUnwritableOneNothingIsKeptAndNothingFails) {
  const RasterCache none{std::filesystem::path()};
  none.Store(kSource, Sample(3, 2));
  EXPECT_FALSE(none.Find(kSource, 3, 2));

  qo_test::TempFolder tmp;
  tmp.Write("blocked", "a file where the folder would be");
  const RasterCache blocked(tmp / "blocked");
  blocked.Store(kSource, Sample(3, 2));
  EXPECT_FALSE(blocked.Find(kSource, 3, 2));

  const RasterCache cache(tmp / "RasterCache");
  cache.Store(kSource, Raster{3, 2, {1, 2, 3}});  // too few pixels: not stored
  EXPECT_FALSE(cache.Find(kSource, 3, 2));
}

TEST(RasterCache, ADamagedEntryIsRemovedAndMadeAgain) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"truncated header", [](std::string& b) { b.resize(10); }},
      {"truncated pixels", [](std::string& b) { b.resize(b.size() - 9); }},
      {"wrong magic", [](std::string& b) { b[0] = 'X'; }},
      {"another size in the header", [](std::string& b) { b[8] = 4; }},
      {"a flipped pixel byte", [](std::string& b) { b[b.size() / 2 + 8] ^= 0x5A; }},
      {"a flipped checksum byte", [](std::string& b) { b[b.size() - 6] ^= 0x01; }},
      {"garbage before the stream", [](std::string& b) { b.insert(16, "garbage"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qo_test::TempFolder tmp;
    const RasterCache cache(tmp / "RasterCache");
    const Raster stored = Sample(3, 2);
    cache.Store(kSource, stored);
    const std::filesystem::path entry = cache.EntryPath(kSource, 3, 2);
    std::string bytes = qo_test::TempFolder::Read(entry);
    ASSERT_FALSE(bytes.empty());
    c.damage(bytes);
    tmp.Write(std::filesystem::relative(entry, tmp.path()).string(), bytes);

    EXPECT_FALSE(cache.Find(kSource, 3, 2));
    EXPECT_FALSE(std::filesystem::exists(entry)) << "the damaged entry is removed";
    cache.Store(kSource, stored);
    const auto again = cache.Find(kSource, 3, 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, stored.pixels);
  }
}
