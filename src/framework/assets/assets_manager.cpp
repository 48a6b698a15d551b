/*
 * Keeps one load handle per asset key and answers progress, instancing and release from that
 * table. The entry points to the table call Sync first, which forgets the records of an earlier
 * engine. Each removal of records also starts a new epoch, and this is what makes the answers kept
 * in a ModelSlot expire.
 */
#include "framework/assets/assets_manager.h"

#include "engine/core/log.h"
#include "framework/assets/model_epoch.h"

AssetsManager::AssetsManager() : epoch_(NextModelEpoch()) {}

void AssetsManager::Sync() {
  if (scope_.Renew()) {
    // The handles are dropped without a release, because the engine they belong to is no longer
    // the current one.
    AsyncOperationHandles.clear();
    epoch_ = NextModelEpoch();
  }
}

void AssetsManager::Erase(Records::iterator it) {
  AsyncOperationHandles.erase(it);
  epoch_ = NextModelEpoch();
}

engine::AssetHandle AssetsManager::Load(std::string_view key, bool asTemplate) {
  Sync();
  auto it = AsyncOperationHandles.find(key);
  if (it != AsyncOperationHandles.end()) {
    // A load in flight is shared, a finished one only if it succeeded. A handle that was released
    // elsewhere also leads to a new load.
    if (it->second.valid() && !it->second.released() &&
        (!it->second.IsDone() || it->second.succeeded()))
      return it->second;
    // A failed load may be retried.
    engine::Assets::Get().Release(it->second);
    Erase(it);
  }
  engine::Assets& assets = engine::Assets::Get();
  engine::AssetHandle handle = asTemplate ? assets.LoadTemplate(key) : assets.LoadText(key);
  AddReleaseDependency(key, handle);
  return handle;
}

void AssetsManager::AddReleaseDependency(std::string_view assetPath, const engine::AssetHandle& handle) {
  Sync();
  // The first record wins, and returning here also avoids a second progress callback for the same
  // path.
  if (AsyncOperationHandles.find(assetPath) != AsyncOperationHandles.end()) return;
  AsyncOperationHandles.emplace(assetPath, handle);
  handle.Completed([this](const engine::AssetHandle&) {
    if (OnLoadProgress) OnLoadProgress(CheckIsAllLoaded());
  });
}

float AssetsManager::CheckIsAllLoaded() {
  Sync();
  if (AsyncOperationHandles.empty()) return 0;
  int done = 0;
  // Failed loads count as done: 2 succeeded, 1 failed and 1 running give 0.75. A newly added
  // record can lower the value again.
  for (const auto& [key, handle] : AsyncOperationHandles)
    if (handle.IsDone()) ++done;
  return static_cast<float>(done) / static_cast<float>(AsyncOperationHandles.size());
}

bool AssetsManager::CheckLoaded(std::string_view key) {
  Sync();
  auto it = AsyncOperationHandles.find(key);
  return it != AsyncOperationHandles.end() && it->second.IsDone();
}

bool AssetsManager::CheckLoaded(std::string_view key, ModelSlot& slot) {
  Sync();
  // Epochs start at 1, so a fresh slot holding 0 never matches. Only a positive answer is
  // remembered.
  if (slot.loadedEpoch == epoch_) return true;
  if (!CheckLoaded(key)) return false;
  slot.loadedEpoch = epoch_;
  return true;
}

engine::Transform* AssetsManager::InitAsset(std::string_view assetPath, engine::Transform* parent) {
  Sync();
  auto it = AsyncOperationHandles.find(assetPath);
  if (it == AsyncOperationHandles.end()) return nullptr;
  if (!it->second.IsDone()) {
    engine::LogError("InitAsset: '", assetPath, "' is still loading");
    return nullptr;
  }
  // A load that is done but has no template gives null without a log line.
  auto tpl = it->second.objectTemplate();
  if (!tpl) return nullptr;
  engine::GameObject* obj = tpl->Instantiate(parent);
  return obj ? obj->transform() : nullptr;
}

engine::AssetHandle AssetsManager::InitAsset2(std::string_view assetPath, engine::Transform* parent) {
  return engine::Assets::Get().Instantiate(assetPath, parent);
}

void AssetsManager::Release(std::string_view key) {
  Sync();
  auto it = AsyncOperationHandles.find(key);
  if (it == AsyncOperationHandles.end()) return;
  engine::Assets::Get().Release(it->second);
  Erase(it);
}

engine::AssetHandle AssetsManager::Record(std::string_view key) {
  Sync();
  auto it = AsyncOperationHandles.find(key);
  return it == AsyncOperationHandles.end() ? engine::AssetHandle() : it->second;
}

size_t AssetsManager::recordCount() {
  Sync();
  return AsyncOperationHandles.size();
}
