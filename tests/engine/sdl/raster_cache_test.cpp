// The raster cache: a stored raster is found again for the same source and size only, and a
// damaged entry is never taken: it is removed and the next store makes it anew. Its index names
// the entries of unchanged images; a damaged index is made again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/md5.h"

#include "engine/sdl/raster_cache.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

// Nothing here rasterizes this text: it only serves as the key of a raster and as the content of
// image files, so Sample's pixels need not show a red rectangle.
const std::string kSource = "<svg width=\"3\" height=\"2\"><rect width=\"3\" height=\"2\" fill=\"red\"/></svg>";

// Four bytes a pixel, so 3 x 2 gives 24 bytes. The step of 37 is odd, so the values repeat only
// after 256 bytes and a shifted or swapped byte shows in a comparison; byte 7 is 270, kept as 14.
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

  // Twice the stored size, with the same shape: a raster is neither scaled nor handed out for
  // another size.
  EXPECT_FALSE(cache.Find(kSource, 6, 4)) << "another raster size";
  EXPECT_FALSE(cache.Find(kSource + " ", 3, 2)) << "a changed source";
  cache.Store(kSource, Sample(6, 4));
  EXPECT_TRUE(cache.Find(kSource, 6, 4));
  EXPECT_TRUE(cache.Find(kSource, 3, 2)) << "sizes are kept side by side";
}

TEST(RasterCache, WithoutAFolderOrWithAnUnwritableOneNothingIsKeptAndNothingFails) {
  // The braces matter: with parentheses this line would declare a function.
  const RasterCache none{std::filesystem::path()};
  none.Store(kSource, Sample(3, 2));
  EXPECT_FALSE(none.Find(kSource, 3, 2));

  qo_test::TempFolder tmp;
  // A plain file at the folder's name stops the store even for a user whom folder permissions
  // would not stop.
  tmp.Write("blocked", "a file where the folder would be");
  const RasterCache blocked(tmp / "blocked");
  blocked.Store(kSource, Sample(3, 2));
  EXPECT_FALSE(blocked.Find(kSource, 3, 2));

  const RasterCache cache(tmp / "RasterCache");
  // This folder is usable, so the miss below comes from the refused raster: 3 x 2 needs 24 bytes
  // and gets 3.
  cache.Store(kSource, Raster{3, 2, {1, 2, 3}});  // too few pixels: not stored
  EXPECT_FALSE(cache.Find(kSource, 3, 2));
}

TEST(RasterCache, ADamagedEntryIsRemovedAndMadeAgain) {
  struct Case {
    const char* what;
    // Edits the entry's bytes in place, before they are written back over the entry.
    std::function<void(std::string&)> damage;
  };
  // The offsets follow the entry's layout: the magic at 0, a size at 8, the stream from 16. If the
  // layout changes they must move too, or a case damages something other than its name says. The
  // flips use XOR with a nonzero mask, which changes the byte whatever it held.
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
    // The edits index into these bytes and subtract from their count, so an empty string must stop
    // the test here.
    ASSERT_FALSE(bytes.empty());
    c.damage(bytes);
    tmp.Write(std::filesystem::relative(entry, tmp.path()).string(), bytes);

    // This lookup is what removes the entry, so it has to come before the check that the file is
    // gone.
    EXPECT_FALSE(cache.Find(kSource, 3, 2));
    EXPECT_FALSE(std::filesystem::exists(entry)) << "the damaged entry is removed";
    cache.Store(kSource, stored);
    const auto again = cache.Find(kSource, 3, 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, stored.pixels);
  }
}

// ---- Index ----------------------------------------------------------------------------------

namespace {

// It has the form of an MD5 digest, 32 hex digits, but no raster is stored under it: the index
// hands out a record without looking for its entry.
const std::string kDigest = "0123456789abcdef0123456789abcdef";

// An image of 3 x 2 rasterized at 6 x 4.
RasterIndex::Record Record(const RasterIndex::Stamp& stamp, const std::string& digest = kDigest) {
  // The image's size goes before the raster's; swapped numbers would still compile.
  return RasterIndex::Record{stamp, 3, 2, 6, 4, digest};
}

}  // namespace

TEST(RasterIndex, KnowsAnUnchangedImageAcrossStarts) {
  qo_test::TempFolder tmp;
  tmp.Write("art/a.svg", kSource);
  const std::string image = (tmp / "art/a.svg").string();
  const auto stamp = RasterIndex::StampOf(image);
  ASSERT_TRUE(stamp);
  EXPECT_FALSE(RasterIndex::StampOf(tmp / "art/none.svg"));
  {
    // The inner block ends the first index before the second opens, so the second knows only what
    // Save wrote.
    RasterIndex index(tmp / "RasterCache");
    EXPECT_TRUE(index.problem().empty()) << "no index yet is not a fault";
    EXPECT_FALSE(index.Find(image, *stamp));
    index.Put(image, Record(*stamp));
    index.Put("odd\npath", Record(*stamp));  // not kept: it would break the line format
    index.Put("/art/b.svg", Record(*stamp, "not a digest"));
    EXPECT_TRUE(index.Save().empty());
  }
  RasterIndex index(tmp / "RasterCache");
  EXPECT_TRUE(index.problem().empty()) << index.problem();
  // Of the three records put, the two malformed ones are gone, and they did not spoil the saved
  // file for the good one.
  EXPECT_EQ(index.size(), 1u);
  const auto found = index.Find(image, *stamp);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->digest, kDigest);
  EXPECT_EQ(found->image_width, 3);
  EXPECT_EQ(found->image_height, 2);
  EXPECT_EQ(found->raster_width, 6);
  EXPECT_EQ(found->raster_height, 4);
  EXPECT_FALSE(index.Find(image, RasterIndex::Stamp{stamp->size + 1, stamp->time})) << "another file size";
  EXPECT_FALSE(index.Find(image, RasterIndex::Stamp{stamp->size, stamp->time + 1})) << "another time";
  // The added text makes the file 16 bytes longer, so the stamp differs even if the file system's
  // clock is too coarse to show a new time.
  tmp.Write("art/a.svg", kSource + "<!-- changed -->");
  EXPECT_FALSE(index.Find(image, *RasterIndex::StampOf(image))) << "a changed image";
}

TEST(RasterIndex, ADamagedIndexIsLoggedAndMadeAgain) {
  const std::string head = "QO raster index 2\n";
  // After the digest come four sizes, then the stamp (file size 10, time 99), then the path up to
  // the line's end.
  const std::string good = head + kDigest + " 6 4 3 2 10 99 /art/a.svg\n";
  struct Case {
    const char* what;
    std::string text;
  };
  // The cut line loses "svg" and its newline. Its fields would still read well, with the path
  // "/art/a.", so the missing newline has to give it away. The garbage is built with its length,
  // 4, because its first byte is a zero that would otherwise end the string.
  const Case cases[] = {
      {"empty", ""},
      {"another version", "QO raster index 1\n" + kDigest + " 6 4 10 99 /art/a.svg\n"},
      {"a cut line", good.substr(0, good.size() - 4)},
      {"a short digest", head + "0123 6 4 3 2 10 99 /art/a.svg\n"},
      {"letters for a size", head + kDigest + " 6 4 3 2 ten 99 /art/a.svg\n"},
      {"a zero width", head + kDigest + " 0 4 3 2 10 99 /art/a.svg\n"},
      {"a field missing", head + kDigest + " 6 4 3 10 99 /art/a.svg\n"},
      {"no path", head + kDigest + " 6 4 3 2 10 99 \n"},
      {"binary garbage", std::string("\x00\xff\x13\n", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qo_test::TempFolder tmp;
    tmp.Write("RasterCache/index", c.text);
    RasterIndex index(tmp / "RasterCache");
    EXPECT_NE(index.problem().find("is damaged"), std::string::npos) << index.problem();
    EXPECT_EQ(index.size(), 0u);
    // No such file exists: putting, saving and loading a record do not look at the image.
    index.Put("/art/b.svg", Record(RasterIndex::Stamp{1, 2}));
    EXPECT_TRUE(index.Save().empty());
    RasterIndex again(tmp / "RasterCache");
    EXPECT_TRUE(again.problem().empty()) << again.problem();
    EXPECT_TRUE(again.Find("/art/b.svg", RasterIndex::Stamp{1, 2}));
  }
  qo_test::TempFolder tmp;
  // The counterpart of the cases: the text they are derived from loads, so each is refused for its
  // own damage and not for a fault they share.
  tmp.Write("RasterCache/index", good);
  RasterIndex index(tmp / "RasterCache");
  EXPECT_TRUE(index.problem().empty()) << index.problem();
  EXPECT_TRUE(index.Find("/art/a.svg", RasterIndex::Stamp{10, 99}));
}

// Pruning keeps the entries of images in use and unchanged, and removes the rest.
TEST(RasterIndex, PruningRemovesTheEntriesOfImagesGoneOrChanged) {
  qo_test::TempFolder tmp;
  const RasterCache cache(tmp / "RasterCache");
  std::map<std::string, std::string> digests;
  std::set<std::string> live;
  RasterIndex index(tmp / "RasterCache");
  for (const char* name : {"kept", "changed", "gone", "unlisted"}) {
    // The name inside the comment gives each image its own digest; with equal sources all four
    // would share one entry.
    const std::string source = kSource + "<!--" + name + "-->";
    tmp.Write(std::string("art/") + name + ".svg", source);
    const std::string image = (tmp / "art" / (std::string(name) + ".svg")).string();
    digests[name] = md5::HexDigest(source);
    cache.StoreDigest(digests[name], Sample(6, 4));
    index.Put(image, Record(*RasterIndex::StampOf(image), digests[name]));
    // "changed" and "gone" stay in the live set, so pruning must compare their files with the
    // stamps. "unlisted" keeps its file untouched and goes only because it is not in the set.
    if (std::string(name) != "unlisted") live.insert(image);
  }
  // An entry that no record names, which pruning must find in the folder itself.
  cache.Store("an image never indexed", Sample(6, 4));
  tmp.Write("RasterCache/notes.txt", "not an entry");
  // The new text also differs in length from the old, so the stamp taken above no longer fits.
  tmp.Write("art/changed.svg", kSource + "<!-- edited since -->");
  std::filesystem::remove(tmp / "art/gone.svg");

  EXPECT_TRUE(index.Prune(live).empty());
  EXPECT_EQ(index.size(), 1u);
  EXPECT_TRUE(cache.FindDigest(digests["kept"], 6, 4));
  for (const char* name : {"changed", "gone", "unlisted"})
    EXPECT_FALSE(std::filesystem::exists(cache.DigestPath(digests[name], 6, 4))) << name;
  EXPECT_FALSE(cache.Find("an image never indexed", 6, 4));
  EXPECT_TRUE(std::filesystem::exists(tmp / "RasterCache/notes.txt"));
  EXPECT_TRUE(index.Save().empty());
  // Loaded anew from the saved file, to show that the dropped records do not come back at the next
  // start.
  EXPECT_EQ(RasterIndex(tmp / "RasterCache").size(), 1u);
}
