/*
 * Checks how FindContentFolder picks between an explicit option, a folder installed beside the
 * binary and a source tree. Each test builds real directories in temporary folders, passes them in
 * as the three candidates and inspects the source, folder and error that come back. A candidate
 * counts here when it contains an Assets folder. The temporary folders have to stay in scope until
 * the lookups that use them are done.
 */
#include "engine/core/content_folder.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using engine::ContentFolder;
using engine::FindContentFolder;

// An install prefix with bin/ and, when `withContent`, share/quellorbits/Assets.
struct Prefix {
  qo_test::TempFolder dir;
  explicit Prefix(bool withContent) {
    // Created in both variants, so a bare prefix differs from an installed one only by the missing
    // content.
    fs::create_directories(dir / "bin");
    if (withContent) dir.Write("share/quellorbits/Assets/a.txt", "a");
  }
  fs::path bin() const { return dir / "bin"; }
};

TEST(ContentFolder, TheInstalledFolderComesBeforeTheSourceTreeAndTheOptionBeforeBoth) {
  Prefix installed(true);
  qo_test::TempFolder tree, other;
  tree.Write("Assets/b.txt", "b");
  other.Write("Assets/c.txt", "c");

  // An empty option means none was given. The source tree is usable too, so getting Installed
  // proves precedence and not mere availability.
  const ContentFolder beside = FindContentFolder("", installed.bin(), tree.path());
  EXPECT_EQ(beside.source, ContentFolder::Source::Installed);
  EXPECT_EQ(beside.folder, (installed.dir / "share/quellorbits").lexically_normal());

  const ContentFolder named = FindContentFolder(other.path().string(), installed.bin(), tree.path());
  EXPECT_EQ(named.source, ContentFolder::Source::Option);
  EXPECT_EQ(named.folder, other.path());

  Prefix bare(false);
  const ContentFolder fallback = FindContentFolder("", bare.bin(), tree.path());
  EXPECT_EQ(fallback.source, ContentFolder::Source::SourceTree);
  EXPECT_EQ(fallback.folder, tree.path());
}

TEST(ContentFolder, AFolderThatCannotServeIsRefusedWithOneLine) {
  Prefix bare(false);
  qo_test::TempFolder empty, tree;
  tree.Write("Assets/b.txt", "b");
  tree.Write("file", "x");
  // The first three cases pass a usable source tree, so a result of None shows that a bad option
  // ends the search. The last has no option and leaves both other candidates without content.
  struct Case {
    const char* what;
    std::string option;
    fs::path sourceTree;
  } cases[] = {
      {"a missing option folder", (empty / "gone").string(), tree.path()},
      {"an option folder without Assets", empty.path().string(), tree.path()},
      {"an option naming a file", (tree / "file").string(), tree.path()},
      {"nothing beside the binary and no source tree", "", empty / "gone"},
  };
  for (const Case& c : cases) {
    const ContentFolder r = FindContentFolder(c.option, bare.bin(), c.sourceTree);
    EXPECT_EQ(r.source, ContentFolder::Source::None) << c.what;
    EXPECT_TRUE(r.folder.empty()) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what;
  }
  // An option that cannot be used never falls back to another folder.
  EXPECT_NE(FindContentFolder((empty / "gone").string(), bare.bin(), tree.path()).error.find("gone"),
            std::string::npos);
}

}  // namespace
