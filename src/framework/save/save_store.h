// The save files of one folder: whole records written as save files and read back.
//
// Writing never leaves the folder without a loadable file: the new file is written beside the
// target under a unique temporary name, flushed and renamed over it; before that, the file it
// replaces is kept as "<file>.bak" when it is a sound save file, or moved aside as
// "<file>.damaged-N" when it is not (so is anything that is not a regular file, e.g. a folder).
// Reading falls back to the backup when the file is missing or cannot be read (not a regular
// file, larger than engine::MaxFileBytes(), damaged), and never changes a file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nrbf/codec.h"
#include "framework/save/save_file.h"

class SaveStore {
 public:
  // `dirPath` ends with a slash; file names are appended to it.
  explicit SaveStore(std::string dirPath, std::int32_t signature = SaveFile::kSignature,
                     std::int32_t mainVersion = SaveFile::kMainVersion,
                     std::int32_t subVersion = SaveFile::kSubVersion);

  const std::string& dirPath() const { return dir_; }
  std::string PathOf(const std::string& fileName) const { return dir_ + fileName; }
  static std::string BackupPathOf(const std::string& path) { return path + ".bak"; }

  // Writes `record` as the file `fileName`. False (logged) when the file was not written.
  template <engine::nrbf::NrbfRecord T>
  bool Save(const std::string& fileName, const T& record) {
    std::vector<std::uint8_t> stream;
    try {
      stream = engine::nrbf::Serialize(record);
    } catch (const std::exception& e) {
      engine::LogError("Save file ", PathOf(fileName), " not written: ", e.what());
      return false;
    }
    return WriteRecordStream(fileName, stream);
  }

  // The record of `fileName` (default-constructed, then read; members missing from the file
  // keep their default), or null: no log when neither the file nor its backup exists, a logged
  // error when neither can be read. `upgrade` is called with the record and the file's sub
  // version when that is below the current one; an exception from it fails the load.
  template <engine::nrbf::NrbfRecord T>
  std::unique_ptr<T> Load(const std::string& fileName, const std::function<void(T*, int)>& upgrade = nullptr) const {
    std::string path = PathOf(fileName);
    std::string backup = BackupPathOf(path);
    bool hasFile = Exists(path);
    if (hasFile) {
      if (auto record = LoadFrom<T>(path, upgrade)) return record;
    }
    if (!Exists(backup)) return nullptr;
    engine::LogWarning("Save file ", path, hasFile ? " cannot be read" : " is missing", "; loading its backup");
    return LoadFrom<T>(backup, upgrade);
  }

  // Deletes the file and its backup. False (logged) when one of them could not be deleted.
  bool Remove(const std::string& fileName) const;
  // Moves the file aside as "<file>.damaged-N"; answers the new path, or none (logged).
  std::optional<std::string> MoveAside(const std::string& fileName) const;

  // Writes an MS-NRBF stream as the file `fileName`, as Save does.
  bool WriteStream(const std::string& fileName, std::span<const std::uint8_t> stream) const;
  // The same for a stream made by engine::nrbf::Serialize. The file written is remembered, so
  // the next write over it, while it still holds those bytes, knows it sound without parsing.
  bool WriteRecordStream(const std::string& fileName, std::span<const std::uint8_t> stream) const;

  struct Stream {
    SaveFile::Header header;
    std::vector<std::uint8_t> bytes;
  };
  // The MS-NRBF stream of the file at `path`, or none with the reason logged.
  std::optional<Stream> ReadStream(const std::string& path) const;
  // The same for the bytes of a file; `name` names it in the log.
  std::optional<Stream> Decode(std::span<const std::uint8_t> file, const std::string& name) const;
  // Whether the file at `path` holds a save file that parses (of any record class).
  bool IsSound(const std::string& path) const;

 private:
  static bool Exists(const std::string& path);
  bool Write(const std::string& fileName, std::span<const std::uint8_t> stream, bool serialized) const;

  template <engine::nrbf::NrbfRecord T>
  std::unique_ptr<T> LoadFrom(const std::string& path, const std::function<void(T*, int)>& upgrade) const {
    auto stream = ReadStream(path);
    if (!stream) return nullptr;
    auto record = std::make_unique<T>();
    std::string error;
    if (!engine::nrbf::DeserializeInto(stream->bytes, *record, &error)) {
      engine::LogError("Save file ", path, " cannot be read: ", error);
      return nullptr;
    }
    if (stream->header.subVersion < subVersion_) {
      engine::LogWarning("本地存档需要更新");
      if (upgrade) {
        try {
          upgrade(record.get(), stream->header.subVersion);
        } catch (const std::exception& e) {
          engine::LogError("Save file ", path, " could not be upgraded: ", e.what());
          return nullptr;
        }
      }
    }
    return record;
  }

  std::string dir_;
  std::int32_t signature_;
  std::int32_t mainVersion_;
  std::int32_t subVersion_;
};
