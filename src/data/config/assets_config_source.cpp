/*
 * Gets config texts from the engine's assets, through AssetsManager with an answer by callback, or
 * at once with ReadNow.
 */
#include "data/config/assets_config_source.h"

#include "engine/core/assets.h"
#include "framework/assets/assets_manager.h"

bool AssetsConfigSource::Contains(const std::string& key) const {
  return engine::Assets::Get().Exists(key);
}

void AssetsConfigSource::LoadText(const std::string& key, TextCallback done) {
  engine::AssetHandle handle = AssetsManager::Instance().LoadAsset<engine::TextAsset>(key);
  // An invalid handle is answered inside this call, so `done` may run before LoadText returns.
  if (!handle.valid()) {
    done(std::nullopt);
    return;
  }
  handle.Completed([done = std::move(done)](const engine::AssetHandle& h) {
    const engine::TextAsset* asset = h.succeeded() ? h.asset() : nullptr;
    done(asset ? std::optional<std::string>(asset->text) : std::nullopt);
  });
}

std::shared_ptr<const std::string> AssetsConfigSource::ReadNow(const std::string& key) const {
  return engine::Assets::Get().ReadTextNow(key);
}
