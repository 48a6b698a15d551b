#include "data/save/player_data_store.h"

#include "data/save/player_data.h"
#include "engine/core/log.h"

namespace {

// Stands in until the save container is bound.
class UnboundStore final : public PlayerDataStore {
 public:
  bool Save(const std::string& fileName, const PlayerData&) override {
    engine::LogError("save container not bound; ", fileName, " not written");
    return false;
  }
  std::unique_ptr<PlayerData> Load(const std::string&, const Upgrade&) override { return nullptr; }
  bool Exists(const std::string&) override { return false; }
  bool MoveAside(const std::string&) override { return false; }
  void Remove(const std::string&) override {}
};

}  // namespace

PlayerDataStore& DefaultPlayerDataStore() {
  static UnboundStore store;
  return store;
}
