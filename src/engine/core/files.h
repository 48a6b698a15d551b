// The game's own files (preferences, saves, credentials): whole-file reads that accept only a
// regular file of bounded size, atomic writes through uniquely named temporary files, moving a
// damaged file aside, and the lock that keeps a second instance off one data folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The largest file the game reads whole. A setting ("maxFileBytes" in settings.json).
inline constexpr std::size_t kDefaultMaxFileBytes = 16u << 20;
std::size_t MaxFileBytes();
// 0 restores the default.
void SetMaxFileBytes(std::size_t bytes);

enum class ReadStatus { Ok, Missing, Unreadable };

struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
  std::string error;  // why it is unreadable
  bool ok() const { return status == ReadStatus::Ok; }
};

// Reads `file` whole. Missing when nothing is at the path; Unreadable (with the reason) for
// anything that is not a regular file (a folder, a symbolic link, a device), a file larger than
// `maxBytes`, or a failed read.
FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes = MaxFileBytes());

// Whether anything (even a dangling symbolic link) is at the path.
bool IsPresent(const std::filesystem::path& file);
// Whether a regular file (not a link to one) is at the path.
bool IsRegularFile(const std::filesystem::path& file);

// Writes `bytes` to `file` atomically: a new temporary file of a unique name in the same folder
// (created exclusively, never through a symbolic link), flushed to disk, renamed over the target,
// then the folder flushed. Creates the folder. False (with `error` set) on failure; the target
// is then unchanged.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// Makes `to` a copy of the regular file `from` in one step (a hard link or a flushed copy under a
// unique temporary name, renamed over `to`). False (with `error` set) on failure.
bool ReplaceWithCopy(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);

// Moves a damaged file (or whatever is at its path) aside as "<file>.damaged-N" (the first free
// N); returns the new path or nullopt when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);

// Injected failures for tests: called before each step of a write with the path it works on;
// an errno value fails that step as the system would, 0 lets it run.
enum class FileStep { Create, Write, Rename };
using FileFault = std::function<int(FileStep step, const std::filesystem::path& path)>;
void SetFileFaultForTesting(FileFault fault);

// An advisory lock on "<folder>/quellorbits.lock", held while the object lives. The system
// releases it when the process ends, so an instance that was killed leaves no stale lock. Taking
// it deletes the temporary files ("<file>.tmp-<16 hex digits>") that a killed writer left in the
// folder and its subfolders.
class FolderLock {
 public:
  static constexpr const char* kFileName = "quellorbits.lock";
  // The lock, or nullopt with `error` set: held by another process, or the file cannot be made.
  static std::optional<FolderLock> Acquire(const std::filesystem::path& folder, std::string* error);
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
