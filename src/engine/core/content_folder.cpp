/*
 * Tries the candidate folders in a fixed order and reports the outcome as a value: a folder with
 * its source, or an error line. IsContentFolder makes the same test for each candidate, using
 * error codes so that an unreadable folder becomes a reason and not an exception.
 */
#include "engine/core/content_folder.h"

#include <system_error>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

fs::path ExecutableFolder() {
  std::error_code ec;
  // On Linux this link names the running binary whatever the working directory is.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path();
}

fs::path InstalledContentFolder(const fs::path& exeFolder) {
  if (exeFolder.empty()) return {};
  // Works on the text alone: /opt/game/bin becomes /opt/game/share/quellorbits, whether or not it
  // exists.
  return (exeFolder / ".." / "share" / "quellorbits").lexically_normal();
}

bool IsContentFolder(const fs::path& folder, std::string* why) {
  auto fail = [why](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  std::error_code ec;
  if (folder.empty()) return fail("no folder named");
  if (!fs::is_directory(folder, ec)) return fail(ec ? ec.message() : "not a folder");
  const fs::path assets = folder / "Assets";
  if (!fs::is_directory(assets, ec)) return fail("it holds no Assets folder");
  // Listing a folder needs read permission and reaching its entries needs search permission, so
  // both are asked for.
  if (::access(assets.c_str(), R_OK | X_OK) != 0) return fail("its Assets folder cannot be read");
  fs::directory_iterator it(assets, ec);
  if (ec) return fail("its Assets folder cannot be read: " + ec.message());
  return true;
}

ContentFolder FindContentFolder(const std::string& option, const fs::path& exeFolder, const fs::path& sourceTree) {
  ContentFolder r;
  std::string why;
  // A named folder is final: if it fails, the error is returned and no other candidate is tried.
  if (!option.empty()) {
    if (IsContentFolder(option, &why)) {
      r.folder = fs::absolute(option).lexically_normal();
      r.source = ContentFolder::Source::Option;
    } else {
      r.error = "the content folder " + option + " cannot be used: " + why;
    }
    return r;
  }
  const fs::path installed = InstalledContentFolder(exeFolder);
  if (!installed.empty() && IsContentFolder(installed)) {
    r.folder = installed;
    r.source = ContentFolder::Source::Installed;
    return r;
  }
  if (!sourceTree.empty() && IsContentFolder(sourceTree)) {
    r.folder = sourceTree;
    r.source = ContentFolder::Source::SourceTree;
    return r;
  }
  r.error = "no content folder found";
  if (!installed.empty()) r.error += " (looked in " + installed.string();
  if (!sourceTree.empty()) r.error += std::string(installed.empty() ? " (looked in " : " and ") + sourceTree.string();
  if (!installed.empty() || !sourceTree.empty()) r.error += "; --content names another)";
  return r;
}

}  // namespace engine
