#include "framework/save/save_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/prefs.h"

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

bool FsyncPath(const fs::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Writes `bytes` to "<path>.tmp", flushes it to the disk and renames it over `path`, then
// flushes the folder so that the rename itself is durable.
bool WriteDurably(const fs::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
  fs::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + tmp.string() + ": " + ErrnoText();
    return false;
  }
  auto fail = [&](const std::string& what) {
    error = what + " " + tmp.string() + ": " + ErrnoText();
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("cannot write");
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("cannot flush");
  int rc = ::close(fd);
  fd = -1;
  if (rc != 0) return fail("cannot close");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename over " + path.string() + ":");
  FsyncPath(path.parent_path().empty() ? fs::path(".") : path.parent_path(), O_RDONLY | O_DIRECTORY);
  return true;
}

// Makes "<path>.bak" a copy of `path` in one step: a hard link (or a flushed copy) under a
// temporary name, renamed over the old backup.
bool ReplaceBackup(const fs::path& path, const fs::path& backup, std::string& error) {
  fs::path tmp = backup;
  tmp += ".tmp";
  std::error_code ec;
  fs::remove(tmp, ec);
  fs::create_hard_link(path, tmp, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(path, tmp, fs::copy_options::overwrite_existing, ec);
    if (ec || !FsyncPath(tmp, O_RDONLY)) {
      error = "cannot copy " + path.string() + " to " + tmp.string() + ": " + ec.message();
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, backup, ec);
  if (ec) {
    error = "cannot rename " + tmp.string() + " to " + backup.string() + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open: " + ErrnoText();
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read: " + ErrnoText();
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

SaveStore::SaveStore(std::string dirPath, std::int32_t signature, std::int32_t mainVersion,
                     std::int32_t subVersion)
    : dir_(std::move(dirPath)), signature_(signature), mainVersion_(mainVersion), subVersion_(subVersion) {}

bool SaveStore::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool SaveStore::WriteStream(const std::string& fileName, std::span<const std::uint8_t> stream) const {
  fs::path path = PathOf(fileName);
  try {
    std::error_code ec;
    if (path.has_parent_path()) {
      fs::create_directories(path.parent_path(), ec);
      if (ec) {
        engine::LogError("Save file ", path.string(), " not written: cannot create its folder: ", ec.message());
        return false;
      }
    }
    std::vector<std::uint8_t> file = SaveFile::Encode(stream, signature_, mainVersion_, subVersion_);
    engine::LogDebug("存档长度:", file.size() - SaveFile::kHeaderSize);

    if (fs::is_regular_file(path, ec)) {
      std::string error;
      if (IsSound(path.string())) {
        if (!ReplaceBackup(path, BackupPathOf(path.string()), error))
          engine::LogWarning("Save file ", path.string(), " has no new backup: ", error);
      } else if (auto moved = engine::MoveAside(path)) {
        engine::LogError("Save file ", path.string(), " cannot be read; kept as ", moved->string());
      }
    }
    std::string error;
    if (!WriteDurably(path, file, error)) {
      engine::LogError("Save file ", path.string(), " not written: ", error);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    engine::LogError("Save file ", path.string(), " not written: ", e.what());
    return false;
  }
}

std::optional<SaveStore::Stream> SaveStore::ReadStream(const std::string& path) const {
  std::string error;
  auto file = ReadWholeFile(path, error);
  if (!file) {
    engine::LogError("Save file ", path, " cannot be read: ", error);
    return std::nullopt;
  }
  return Decode(*file, path);
}

std::optional<SaveStore::Stream> SaveStore::Decode(std::span<const std::uint8_t> file, const std::string& name) const {
  try {
    Stream out;
    out.header = SaveFile::ReadHeader(file);
    if (out.header.signature != signature_) engine::LogError("存档签名不正确");
    if (out.header.mainVersion < mainVersion_) {
      engine::LogError("本地存档太老，需要重新构建");
      return std::nullopt;
    }
    out.bytes = SaveFile::Payload(file, out.header);
    return out;
  } catch (const std::exception& e) {
    engine::LogError("Save file ", name, " cannot be read: ", e.what());
    return std::nullopt;
  }
}

bool SaveStore::IsSound(const std::string& path) const {
  std::string error;
  auto file = ReadWholeFile(path, error);
  if (!file) return false;
  try {
    SaveFile::Header header = SaveFile::ReadHeader(*file);
    if (header.mainVersion < mainVersion_) return false;
    engine::nrbf::Parse(SaveFile::Payload(*file, header));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool SaveStore::Remove(const std::string& fileName) const {
  bool ok = true;
  std::string path = PathOf(fileName);
  for (const std::string& p : {path, BackupPathOf(path), path + ".tmp"}) {
    std::error_code ec;
    fs::remove(p, ec);
    if (ec) {
      engine::LogError("Save file ", p, " cannot be deleted: ", ec.message());
      ok = false;
    }
  }
  return ok;
}

std::optional<std::string> SaveStore::MoveAside(const std::string& fileName) const {
  std::string path = PathOf(fileName);
  auto moved = engine::MoveAside(path);
  if (!moved) {
    engine::LogError("Save file ", path, " could not be moved aside");
    return std::nullopt;
  }
  return moved->string();
}
