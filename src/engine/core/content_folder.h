// Where the game's content folder is: a folder given on the command line, else the installed
// share folder beside the binary (<prefix>/bin/../share/quellorbits), else the source tree the
// build came from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ContentFolder {
  enum class Source { Option, Installed, SourceTree, None };
  std::filesystem::path folder;  // empty when none was found
  Source source = Source::None;
  std::string error;  // one line: why the folder cannot be used, when `source` is None
};

// The folder that holds the running executable, or empty when it cannot be told.
std::filesystem::path ExecutableFolder();

// The installed content folder for an executable in `exeFolder`: "<exeFolder>/../share/quellorbits".
std::filesystem::path InstalledContentFolder(const std::filesystem::path& exeFolder);

// A content folder is usable when it is a readable folder holding the "Assets" tree.
bool IsContentFolder(const std::filesystem::path& folder, std::string* why = nullptr);

// Picks the content folder: `option` when not empty (and usable), else the first usable one of
// the installed folder and `sourceTree` (empty: none).
ContentFolder FindContentFolder(const std::string& option, const std::filesystem::path& exeFolder,
                            const std::filesystem::path& sourceTree);

}  // namespace engine
