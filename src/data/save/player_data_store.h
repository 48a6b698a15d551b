// Where the player's record files live: the operations of the save container that the save
// record uses, so that the record's lifecycle can also run over other storage (tests, tools).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class PlayerData;

class PlayerDataStore {
 public:
  using Upgrade = std::function<void(PlayerData& record, std::int32_t subVersion)>;

  virtual ~PlayerDataStore() = default;
  // Writes `record` as the file `fileName`; false (logged) when the write failed.
  virtual bool Save(const std::string& fileName, const PlayerData& record) = 0;
  // The same, given `stream`, the record already serialized; a store that writes streams
  // writes it instead of serializing the record again.
  virtual bool SaveSerialized(const std::string& fileName, const PlayerData& record,
                              std::span<const std::uint8_t> stream) {
    (void)stream;
    return Save(fileName, record);
  }
  // Reads the file; none when it is missing, too old or cannot be read (logged). `upgrade`
  // runs on the record of a file older than the current sub version.
  virtual std::unique_ptr<PlayerData> Load(const std::string& fileName, const Upgrade& upgrade) = 0;
  // Whether anything is stored as the file (or as a copy it keeps of it).
  virtual bool Exists(const std::string& fileName) = 0;
  // Moves the file and every copy kept of it aside under new names that nothing overwrites;
  // answers the new names, none when nothing could be moved (logged).
  virtual std::vector<std::string> MoveAside(const std::string& fileName) = 0;
  // Deletes the file if it exists (errors logged).
  virtual void Remove(const std::string& fileName) = 0;
};

// The store over the save container of the running game.
PlayerDataStore& DefaultPlayerDataStore();
