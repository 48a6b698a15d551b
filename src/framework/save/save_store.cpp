/*
 * Turns record streams into files and back, reporting failures through the log and the return
 * value. A write encodes first, then backs up or sets aside the old file, and only then replaces
 * it. A read goes from ReadStream to Decode, which checks the main version before it unpacks the
 * payload. The bytes last written at each path are shared by all stores behind one mutex, which
 * spares IsSound a full parse when the file has not changed since.
 */
#include "framework/save/save_store.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "engine/core/files.h"

namespace fs = std::filesystem;

namespace {

// Copies the characters read into unsigned bytes, the form Decode takes. `error` is set only when
// nothing is returned.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::string& error) {
  engine::FileRead read = engine::ReadRegularFile(path);
  if (!read.ok()) {
    error = read.status == engine::ReadStatus::Missing ? "it is missing" : read.error;
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end());
}

// Moves whatever is at `path` aside when it is not a regular file (a folder, a link): the new
// file then takes its place while the old entry is kept.
void ClearNonFile(const fs::path& path) {
  // A failed move is only logged; the caller goes on, and its own file operation decides the
  // result.
  if (!engine::IsPresent(path) || engine::IsRegularFile(path)) return;
  if (auto moved = engine::MoveAside(path))
    engine::LogError("Save file ", path.string(), " is not a regular file; kept as ", moved->string());
  else
    engine::LogError("Save file ", path.string(), " is not a regular file and could not be moved aside");
}

// The bytes of the last file written from a serialized record at each path (a handful of
// paths; the buffers keep their capacity from one write to the next).
struct WrittenFile {
  std::string path;
  std::vector<std::uint8_t> bytes;
};
// Guards writtenFiles. WrittenAt takes no lock itself, so its callers must hold this one.
std::mutex writtenMutex;
std::vector<WrittenFile> writtenFiles;

// The pointer is good only while the lock is held, since adding an entry can move the others.
WrittenFile* WrittenAt(const std::string& path) {
  for (WrittenFile& w : writtenFiles)
    if (w.path == path) return &w;
  return nullptr;
}

void NoteWrittenFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(writtenMutex);
  WrittenFile* w = WrittenAt(path);
  if (!w) w = &writtenFiles.emplace_back(WrittenFile{path, {}});
  w->bytes.assign(bytes.begin(), bytes.end());
}

void ForgetWrittenFile(const std::string& path) {
  std::lock_guard lock(writtenMutex);
  // The entry stays so that its buffer can be reused; empty bytes mean that nothing is known about
  // the file.
  if (WrittenFile* w = WrittenAt(path)) w->bytes.clear();
}

bool IsWrittenFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(writtenMutex);
  const WrittenFile* w = WrittenAt(path);
  // Compares length and content, so a file changed by other means does not match and has to be
  // parsed.
  return w && !w->bytes.empty() && std::equal(bytes.begin(), bytes.end(), w->bytes.begin(), w->bytes.end());
}

}  // namespace

SaveStore::SaveStore(std::string dirPath, std::int32_t signature, std::int32_t mainVersion,
                     std::int32_t subVersion)
    : dir_(std::move(dirPath)), signature_(signature), mainVersion_(mainVersion), subVersion_(subVersion) {}

bool SaveStore::Exists(const std::string& path) { return engine::IsPresent(path); }

bool SaveStore::WriteStream(const std::string& fileName, std::span<const std::uint8_t> stream) const {
  return Write(fileName, stream, false);
}

bool SaveStore::WriteRecordStream(const std::string& fileName, std::span<const std::uint8_t> stream) const {
  return Write(fileName, stream, true);
}

bool SaveStore::Write(const std::string& fileName, std::span<const std::uint8_t> stream, bool serialized) const {
  fs::path path = PathOf(fileName);
  try {
    std::error_code ec;
    if (path.has_parent_path()) {
      fs::create_directories(path.parent_path(), ec);
      // The error code is tested, not the result, because create_directories also returns false
      // for a folder that already exists.
      if (ec) {
        engine::LogError("Save file ", path.string(), " not written: cannot create its folder: ", ec.message());
        return false;
      }
    }
    // Encoding can throw, so it comes before the old file and its backup are touched.
    std::vector<std::uint8_t> file = SaveFile::Encode(stream, signature_, mainVersion_, subVersion_);
    engine::LogDebug("存档长度:", file.size() - SaveFile::kHeaderSize);

    ClearNonFile(path);
    const std::string& pathText = path.native();
    if (engine::IsRegularFile(path)) {
      std::string error;
      // Only a sound file may become the backup; copying a damaged one would destroy the last good
      // copy.
      if (IsSound(pathText)) {
        const fs::path backup = BackupPathOf(pathText);
        ClearNonFile(backup);
        // A failed backup is a warning and does not stop the new record from being saved.
        if (!engine::ReplaceWithCopy(path, backup, &error))
          engine::LogWarning("Save file ", path.string(), " has no new backup: ", error);
      } else if (auto moved = engine::MoveAside(path)) {
        engine::LogError("Save file ", path.string(), " cannot be read; kept as ", moved->string());
      }
    }
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    // Forgotten before the write, so a failed attempt leaves no claim about what the path holds.
    ForgetWrittenFile(pathText);
    if (!engine::WriteFileAtomically(path, bytes, &error)) {
      engine::LogError("Save file ", path.string(), " not written: ", error);
      return false;
    }
    // Streams from WriteStream are not remembered, as nothing here has shown that they parse.
    if (serialized) NoteWrittenFile(pathText, file);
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
    // A different signature is logged but does not end the load, unlike an older main version.
    // With a current version of 1, a file of version 0 is refused and one of version 2 goes on.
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

// Applies the same version rule as Decode, so Write moves a file that is too old aside and does
// not make it the backup.
bool SaveStore::IsSound(const std::string& path) const {
  const engine::FileRead read = engine::ReadRegularFile(path);
  if (!read.ok()) return false;
  const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size());
  try {
    SaveFile::Header header = SaveFile::ReadHeader(file);
    if (header.mainVersion < mainVersion_) return false;
    // A file that still holds what a serialized record wrote there parses.
    if (IsWrittenFile(path, file)) return true;
    // The parsed result is dropped; what counts is whether an exception is thrown.
    engine::nrbf::Parse(SaveFile::Payload(file, header));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool SaveStore::Remove(const std::string& fileName) const {
  bool ok = true;
  std::string path = PathOf(fileName);
  // Both paths are tried even if the first fails. A missing file is no error for fs::remove, so
  // deleting what does not exist succeeds. The remembered bytes may stay, since IsWrittenFile
  // compares them with the file's content.
  for (const std::string& p : {path, BackupPathOf(path)}) {
    std::error_code ec;
    fs::remove(p, ec);
    if (ec) {
      engine::LogError("Save file ", p, " cannot be deleted: ", ec.message());
      ok = false;
    }
  }
  return ok;
}

// Leaves the backup where it is, so a later Load of the same name falls back to it.
std::optional<std::string> SaveStore::MoveAside(const std::string& fileName) const {
  std::string path = PathOf(fileName);
  auto moved = engine::MoveAside(path);
  if (!moved) {
    engine::LogError("Save file ", path, " could not be moved aside");
    return std::nullopt;
  }
  return moved->string();
}
