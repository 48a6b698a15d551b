/*
 * Forwards player record operations to the running engine's save container. Container() looks the
 * container up on every call, so the store keeps no state of its own; without a container the
 * calls that return something answer false, null or an empty list. DefaultPlayerDataStore hands
 * out one shared instance, built on first use.
 */
#include "data/save/player_data_store.h"

#include "data/save/player_data.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "framework/save/save_component.h"

namespace {

// The save container of the running engine; without one nothing is read or written.
class ContainerStore final : public PlayerDataStore {
 public:
  bool Save(const std::string& fileName, const PlayerData& record) override {
    SaveComponent* c = Container(fileName);
    return c && c->BinarySave(fileName, record);
  }
  bool SaveSerialized(const std::string& fileName, const PlayerData&, std::span<const std::uint8_t> stream) override {
    SaveComponent* c = Container(fileName);
    return c && c->SaveStream(fileName, stream);
  }
  std::unique_ptr<PlayerData> Load(const std::string& fileName, const Upgrade& upgrade) override {
    SaveComponent* c = Container(fileName);
    if (!c) return nullptr;
    // The record pointer is tested before it becomes a reference, and an empty Upgrade is skipped
    // because calling an empty std::function throws.
    return c->BinaryLoad<PlayerData>(fileName, [&upgrade](PlayerData* record, int subVersion) {
      if (record && upgrade) upgrade(*record, subVersion);
    });
  }
  bool Exists(const std::string& fileName) override {
    SaveComponent* c = Container(fileName);
    const std::string path = c ? c->m_DirPath + fileName : std::string();
    return c && (engine::IsPresent(path) || engine::IsPresent(SaveStore::BackupPathOf(path)));
  }
  // The file and its backup.
  std::vector<std::string> MoveAside(const std::string& fileName) override {
    std::vector<std::string> kept;
    SaveComponent* c = Container(fileName);
    if (!c) return kept;
    // Either file may be there without the other, so a lone backup is still moved; a name that
    // could not be moved is left out of the result.
    for (const std::string& name : {fileName, SaveStore::BackupPathOf(fileName)}) {
      if (!engine::IsPresent(c->m_DirPath + name)) continue;
      if (auto moved = c->MoveAside(name)) kept.push_back(*moved);
    }
    return kept;
  }
  void Remove(const std::string& fileName) override {
    if (SaveComponent* c = Container(fileName)) c->RemoveFile(fileName);
  }

 private:
  static SaveComponent* Container(const std::string& fileName) {
    SaveComponent* c = SaveComponent::Instance();
    if (!c) engine::LogError("no save container is running; ", fileName, " left untouched");
    return c;
  }
};

}  // namespace

PlayerDataStore& DefaultPlayerDataStore() {
  static ContainerStore store;
  return store;
}
