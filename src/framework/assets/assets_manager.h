// The game's asset loader over the engine's addressable assets: one load record per key, the
// overall loading progress, instances made from loaded templates, and release by key.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/assets.h"
#include "engine/core/kept_room.h"
#include "engine/core/object.h"
#include "framework/assets/engine_scope.h"
#include "framework/assets/model_slot.h"
#include "framework/core/singleton.h"

class AssetsManager : public Singleton<AssetsManager> {
 public:
  // Loads `key` as a scene-object template (T = engine::ObjectTemplate) or as a text asset
  // (config records, clips, anything else) and returns the handle; the caller attaches its
  // own completion callback. A key whose load is recorded and in flight or done joins that
  // load (its handle is returned); a recorded load that failed is dropped and started again.
  template <typename T>
  engine::AssetHandle LoadAsset(std::string_view key) {
    return Load(key, std::is_same_v<T, engine::ObjectTemplate> || std::is_same_v<T, engine::GameObject>);
  }

  // Records `handle` under `assetPath` unless the path has a record already, and pushes the
  // loading progress to the progress listener when the load completes.
  void AddReleaseDependency(std::string_view assetPath, const engine::AssetHandle& handle);
  // Done records over all records; 0 without records.
  float CheckIsAllLoaded();
  // `key` has a record and its load is done.
  bool CheckLoaded(std::string_view key);
  // The same, remembered in `slot` once true: a done load stays done until its record is
  // dropped, and dropping any record makes every slot ask again.
  bool CheckLoaded(std::string_view key, ModelSlot& slot);
  // An instance of the recorded template under `parent`, or null when the key has no record,
  // its load is not done or it produced no template.
  engine::Transform* InitAsset(std::string_view assetPath, engine::Transform* parent);
  // Asks the asset system to instantiate `assetPath` under `parent`; nothing is recorded.
  engine::AssetHandle InitAsset2(std::string_view assetPath, engine::Transform* parent);
  // Releases the key's recorded load and drops the record.
  void Release(std::string_view key);

  // The record of `key` (an invalid handle without one).
  engine::AssetHandle Record(std::string_view key);
  size_t recordCount();

  // Receives CheckIsAllLoaded() each time a recorded load completes (the login screen's
  // loading bar sets it while it exists).
  std::function<void(float)> OnLoadProgress;

 private:
  friend class Singleton<AssetsManager>;
  AssetsManager();
  engine::AssetHandle Load(std::string_view key, bool asTemplate);
  void Sync();
  using Records = std::pmr::map<std::pmr::string, engine::AssetHandle, std::less<>>;
  void Erase(Records::iterator it);

  // A run meets a few dozen keys first after the login; their records take kept room.
  engine::KeptRoom room_{32 * 1024};
  Records AsyncOperationHandles{room_.get()};
  EngineScope scope_;
  std::uint64_t epoch_;  // changes whenever a record is dropped
};
