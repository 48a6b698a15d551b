#include "framework/assets/sprites_manager.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "framework/assets/assets_manager.h"

void SpritesManager::Sync() {
  if (scope_.Renew()) {
    spriteCache.clear();
    loadCallback.clear();
  }
}

engine::SpritePtr SpritesManager::GetSprite(std::string_view key) {
  Sync();
  auto it = spriteCache.find(key);
  return it == spriteCache.end() ? nullptr : it->second;
}

bool SpritesManager::IsLoading(std::string_view key) {
  Sync();
  auto it = spriteCache.find(key);
  return it != spriteCache.end() && !it->second;
}

void SpritesManager::LoadSprite(std::string_view key, SpriteCallback callback) {
  Sync();
  auto it = spriteCache.find(key);
  if (it != spriteCache.end() && it->second) {
    if (callback) callback(it->second);
    return;
  }
  const bool loading = it != spriteCache.end();
  if (!loading) it = spriteCache.emplace(key, nullptr).first;
  // Keyed by the cache's own copy of the key, which stays while the load is in flight.
  if (callback) loadCallback[it->first].push_back(std::move(callback));
  if (loading) return;

  // The cache's own key stays while the load is in flight (the cache is only emptied with its
  // engine, which drops the load), and a callback holding just it and this fits in itself.
  const std::pmr::string* k = &it->first;
  engine::Assets& assets = engine::Assets::Get();
  // The file that serves the key: a ".png" key without its own file is served by its ".svg".
  thread_local std::string file;
  const bool served =
      engine::ResolveSpriteKeyInto(*k, [&assets](std::string_view key) { return assets.Exists(key); }, file);
  engine::AssetHandle handle = assets.LoadBytes(served ? std::string_view(file) : std::string_view(*k));  // none: fails, logged
  AssetsManager::Instance().AddReleaseDependency(*k, handle);
  handle.Completed([this, k](const engine::AssetHandle& h) {
    engine::SpritePtr sprite;
    if (h.succeeded()) {
      engine::Assets& a = engine::Assets::Get();
      const engine::AssetEntry* entry = a.catalog().Find(h.key());
      int w = 0, ht = 0;
      thread_local std::string path;
      if (entry) a.catalog().AssignFileName(path, *entry);
      if (entry && engine::ReadImageSize(path, w, ht)) {
        sprite = engine::Sprite::FromImage(h.key(), w, ht);
        engine::SpriteCache::Get().Put(*k, sprite);
      } else {
        engine::LogError("LoadSprite: '", *k, "' is not an image");
      }
    }
    Completed(*k, std::move(sprite));
  });
}

void SpritesManager::Completed(std::string_view key, engine::SpritePtr sprite) {
  Sync();
  std::pmr::vector<SpriteCallback> callbacks{room_.get()};
  if (auto it = loadCallback.find(key); it != loadCallback.end()) {
    callbacks = std::move(it->second);
    loadCallback.erase(it);
  }
  if (sprite) {
    if (auto it = spriteCache.find(key); it != spriteCache.end())
      it->second = sprite;
    else
      spriteCache.emplace(key, sprite);
  } else {
    // A failed load leaves nothing behind, so a later request tries again; `key` may be the
    // cache's own.
    const std::string gone(key);
    if (auto it = spriteCache.find(std::string_view(gone)); it != spriteCache.end()) spriteCache.erase(it);
    AssetsManager::Instance().Release(gone);
  }
  for (auto& cb : callbacks) cb(sprite);
}
