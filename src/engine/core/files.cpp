/*
 * Reads whole files, replaces them in a single rename, and claims a data folder for one process. A
 * write fills a uniquely named temporary beside the target, flushes it and renames it over the
 * target; a copy does the same starting from a hard link, and falls back to reading and writing
 * the bytes. Failures come back as values with a text built from errno, so that value has to be
 * read before any cleanup call can change it. The size cap and the test hook are shared by the
 * process, while scratch path strings are kept per thread.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::atomic<std::size_t> g_maxFileBytes{kDefaultMaxFileBytes};

std::mutex g_faultMutex;
FileFault g_fault;

// The injected errno of a step (0: none); sets errno as the failing call would.
int Fault(FileStep step, std::string_view path) {
  // The hook runs with this mutex held, so it must not call SetFileFaultForTesting or start a
  // write itself: the mutex is not recursive.
  std::lock_guard<std::mutex> lock(g_faultMutex);
  if (!g_fault) return 0;
  const int e = g_fault(step, fs::path(path));
  // Callers build their message from errno whether the failure was injected or real.
  if (e != 0) errno = e;
  return e;
}

std::string ErrnoText(int e) { return std::strerror(e); }

// `tmp` becomes "<file>.tmp-<16 hex digits>": a name no other writer picks.
void TemporaryName(const fs::path& file, std::string& tmp) {
  // One generator per thread, seeded on first use, needs no lock.
  thread_local std::mt19937_64 gen{std::random_device{}()};
  // The suffix takes 5 characters, 16 digits and the terminator, 22 in all.
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".tmp-%016llx", static_cast<unsigned long long>(gen()));
  tmp.assign(file.native());
  tmp += suffix;
}

// Creates a new temporary file beside `file`: exclusive, never through a link, mode 0600.
int CreateTemporary(const fs::path& file, std::string& tmp, std::string& error) {
  constexpr int kTries = 16;
  for (int i = 0; i < kTries; ++i) {
    TemporaryName(file, tmp);
    if (Fault(FileStep::Create, tmp) != 0) break;
    // The mode stays with the file through the rename, so a target written this way ends up
    // accessible to its owner alone.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // Only a taken name is worth another try. Any other error leaves the loop with errno intact
    // for the message below.
    if (errno != EEXIST) break;
  }
  error = "cannot create " + tmp + ": " + ErrnoText(errno);
  return -1;
}

// write() may take fewer bytes than asked: of 10000 bytes a first call may store 4096, and the
// loop goes on with the remaining 5904. Empty input succeeds without a call, and so without asking
// the fault hook.
bool WriteAll(int fd, std::string_view tmp, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    if (Fault(FileStep::Write, tmp) != 0) return false;
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The folder part of `file` ("" when it has none), as parent_path gives it.
std::string_view FolderPart(const fs::path& file) {
  // "a/b" gives "a", "a//b" also gives "a", and "/b" gives "/" because the root must keep its
  // slash. The result points into `file` and must not outlive it.
  const std::string_view name = file.native();
  const size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return {};
  size_t end = slash;
  while (end > 0 && name[end - 1] == '/') --end;
  return name.substr(0, end == 0 ? 1 : end);
}

// The new name is an entry of the folder, so the folder needs its own fsync for the rename to
// survive a power cut. Failure is ignored: by now the rename has taken effect.
void FlushFolder(const fs::path& file) {
  thread_local std::string folder;
  folder.assign(FolderPart(file));
  // A bare file name lives in the current folder.
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Takes over `tmp`: callers have nothing to clean up, since the temporary name is unlinked on
// failure as well.
bool RenameInto(const std::string& tmp, const fs::path& target, std::string& error) {
  if (Fault(FileStep::Rename, target.native()) != 0 || ::rename(tmp.c_str(), target.c_str()) != 0) {
    // Built before the unlink, which could overwrite errno.
    error = "cannot rename " + tmp + " to " + target.string() + ": " + ErrnoText(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // rename() does nothing when both names are links to one file: the temporary name stays.
  struct stat st {};
  if (::lstat(tmp.c_str(), &st) == 0) ::unlink(tmp.c_str());
  FlushFolder(target);
  return true;
}

bool CreateFolderOf(const fs::path& file, std::string& error) {
  if (!file.has_parent_path()) return true;
  // A folder already there needs no path work.
  thread_local std::string folder;
  folder.assign(FolderPart(file));
  struct stat st {};
  // stat() follows links, so a link to a folder counts as a folder here.
  if (!folder.empty() && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (!ec) return true;
  error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
  return false;
}

}  // namespace

std::size_t MaxFileBytes() { return g_maxFileBytes.load(); }

void SetMaxFileBytes(std::size_t bytes) { g_maxFileBytes = bytes == 0 ? kDefaultMaxFileBytes : bytes; }

// An empty function turns injection off again.
void SetFileFaultForTesting(FileFault fault) {
  std::lock_guard<std::mutex> lock(g_faultMutex);
  g_fault = std::move(fault);
}

bool IsPresent(const fs::path& file) {
  struct stat st {};
  // Also false when lstat() fails for another reason, such as a parent folder that may not be
  // searched.
  return ::lstat(file.c_str(), &st) == 0;
}

bool IsRegularFile(const fs::path& file) {
  struct stat st {};
  return ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileRead ReadRegularFile(const fs::path& file, std::size_t maxBytes) {
  FileRead r;
  auto unreadable = [&](std::string why) {
    r.status = ReadStatus::Unreadable;
    r.error = std::move(why);
    r.bytes.clear();
    return r;
  };
  // Non-blocking, so that a pipe planted at the path cannot stall the read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // `r` still has its initial Missing status. ENOTDIR means that a parent in the path is not a
    // folder, so nothing can be at the path.
    if (errno == ENOENT || errno == ENOTDIR) return r;
    if (errno == ELOOP) return unreadable("it is a symbolic link, not a file");
    return unreadable("cannot open: " + ErrnoText(errno));
  }
  struct stat st {};
  // The checks look at the open descriptor, not the path, so they hold for the very file that is
  // read even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return unreadable("cannot examine: " + ErrnoText(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return unreadable(S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
  }
  // Tested before the buffer is sized, so an oversized file costs no memory.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return unreadable("it is larger than " + std::to_string(maxBytes) + " bytes");
  }
  r.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  for (;;) {
    // The buffer may grow to one byte past the cap, which tells a full file from one that is too
    // large. With a cap of 10, a 10-byte file gets an 11-byte buffer, the next read returns 0 and
    // the result is Ok; if the file has grown, the 11th byte arrives and the test after the loop
    // rejects it.
    if (got == r.bytes.size()) {
      // The file may have grown since fstat: read on, up to the cap.
      if (r.bytes.size() >= maxBytes + 1) break;
      r.bytes.resize(std::min<std::size_t>(maxBytes + 1, r.bytes.size() + 4096));
    }
    const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      return unreadable("cannot read: " + ErrnoText(e));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) return unreadable("it is larger than " + std::to_string(maxBytes) + " bytes");
  // Drops the unused tail, or the bytes missing from a file that shrank.
  r.bytes.resize(got);
  r.status = ReadStatus::Ok;
  return r;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
  std::string why;
  auto fail = [&] {
    if (error) *error = std::move(why);
    return false;
  };
  if (!CreateFolderOf(file, why)) return fail();
  thread_local std::string tmp;
  const int fd = CreateTemporary(file, tmp, why);
  if (fd < 0) return fail();
  // The message comes first because close() and unlink() may change errno.
  auto failStep = [&](const char* what) {
    why = std::string(what) + " " + tmp + ": " + ErrnoText(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail();
  };
  if (!WriteAll(fd, tmp, bytes)) return failStep("cannot write");
  // Without this flush a crash after the rename could leave the target's name on a file whose data
  // never reached the disk.
  if (::fsync(fd) != 0) return failStep("cannot flush");
  // close() can report a late write error. The descriptor is not closed a second time, as its
  // number may already belong to another thread's file.
  if (::close(fd) != 0) {
    why = "cannot close " + tmp + ": " + ErrnoText(errno);
    ::unlink(tmp.c_str());
    return fail();
  }
  if (!RenameInto(tmp, file, why)) return fail();
  return true;
}

bool ReplaceWithCopy(const fs::path& from, const fs::path& to, std::string* error) {
  std::string why;
  // Already one file (a hard link left by a failed write): nothing to copy.
  struct stat a {}, b {};
  // Inode numbers are unique only within one device, so both fields must match.
  if (::lstat(from.c_str(), &a) == 0 && ::lstat(to.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
    return true;
  // After a link both names share one file. WriteFileAtomically on either name then leaves the
  // other with the old bytes, but writing in place would change both.
  constexpr int kTries = 16;
  thread_local std::string tmp;
  for (int i = 0; i < kTries; ++i) {
    TemporaryName(to, tmp);
    if (Fault(FileStep::Create, tmp) != 0) break;
    // link() never follows a link at the new name and fails when the name is taken.
    if (::link(from.c_str(), tmp.c_str()) == 0) {
      if (RenameInto(tmp, to, why)) return true;
      if (error) *error = why;
      return false;
    }
    if (errno != EEXIST) break;
  }
  // No hard links here (or no free name): a flushed copy.
  FileRead source = ReadRegularFile(from, ~std::size_t{0} >> 1);
  if (!source.ok()) {
    // A Missing result carries no error text, so the reason is filled in here.
    if (error) *error = "cannot copy " + from.string() + ": " + (source.error.empty() ? "it is missing" : source.error);
    return false;
  }
  return WriteFileAtomically(to, source.bytes, error);
}

std::optional<fs::path> MoveAside(const fs::path& file) {
  constexpr int kMaxCopies = 1000;
  // With ".damaged-1" present the file becomes ".damaged-2". Only a taken name leads to the next
  // number; a failed rename gives up at once.
  for (int n = 1; n <= kMaxCopies; ++n) {
    fs::path target = file;
    target += ".damaged-" + std::to_string(n);
    if (IsPresent(target)) continue;
    if (Fault(FileStep::Rename, file.native()) != 0) return std::nullopt;
    std::error_code ec;
    fs::rename(file, target, ec);
    if (!ec) return target;
    return std::nullopt;
  }
  return std::nullopt;
}

// ---- FolderLock -----------------------------------------------------------------------------

namespace {

// Whether `name` ends as TemporaryName makes it: ".tmp-" and 16 hex digits.
bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view kMark = ".tmp-";
  constexpr std::size_t kDigits = 16;
  // The name must be longer than the 21-character suffix, so a bare suffix with no file name
  // before it does not match.
  if (name.size() <= kMark.size() + kDigits) return false;
  const std::string_view digits = name.substr(name.size() - kDigits);
  if (name.substr(name.size() - kDigits - kMark.size(), kMark.size()) != kMark) return false;
  return std::all_of(digits.begin(), digits.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

// Deletes the temporary files a killed writer left in `folder` and its subfolders (links are
// deleted, never followed).
void RemoveStaleTemporaries(const fs::path& folder, int depth) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    std::error_code typeError;
    // Describes a link itself, so a link to a folder is not entered.
    const fs::file_status status = fs::symlink_status(path, typeError);
    if (typeError) continue;
    if (fs::is_directory(status)) {
      // Acquire passes a depth of 1: the folder and its direct subfolders are swept, nothing
      // deeper.
      if (depth > 0) RemoveStaleTemporaries(path, depth - 1);
    } else if (IsTemporaryName(path.filename().string()) && ::unlink(path.c_str()) == 0) {
      LogWarning("Removed ", path.string(), ", a temporary file left by an earlier run");
    }
  }
}

}  // namespace

std::optional<FolderLock> FolderLock::Acquire(const fs::path& folder, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<FolderLock> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot create the folder " + folder.string() + ": " + ec.message());
  const fs::path file = folder / kFileName;
  // The file may remain from an earlier run; its presence means nothing, only the flock on it
  // counts. Close-on-exec keeps a program started from here from inheriting the lock.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail("cannot open " + file.string() + ": " + ErrnoText(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(file.string() + " is not a regular file");
  }
  // Refuses at once instead of waiting. The lock belongs to this open of the file, so a second
  // Acquire within the same process is refused too.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK)
      return fail("another instance of the game is using " + folder.string() +
                  "; only one may use a save folder at a time");
    return fail("cannot lock " + file.string() + ": " + ErrnoText(e));
  }
  // Nobody else writes here now: what a killed writer left behind goes.
  RemoveStaleTemporaries(folder, 1);
  return FolderLock(fd);
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    // Closing gives up the lock held so far before the other one is taken over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderLock::~FolderLock() {
  // Closing releases the lock, and -1 marks an object that was moved from. The lock file stays: if
  // it were deleted, one process could lock the old file and another a new one of the same name.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
