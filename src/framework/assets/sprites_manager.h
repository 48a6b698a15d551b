// Sprites by asset key, loaded once however many callers wait for them.
//
//   if (auto sp = SpritesManager::Instance().GetSprite(key)) { img->SetSprite(sp); }
//   else SpritesManager::Instance().LoadSprite(key, [img = engine::Ref(img), key] { ... GetSprite(key) ... });
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/sprite.h"
#include "framework/assets/engine_scope.h"
#include "framework/core/singleton.h"

class SpritesManager : public Singleton<SpritesManager> {
 public:
  // The cached sprite; null while the key was never loaded or is still loading.
  engine::SpritePtr GetSprite(std::string_view key);
  // Queues `callback` for `key` and starts one load of the sprite unless one is in flight.
  // Every queued callback runs once, in queue order, when the load completes (also when it
  // failed: GetSprite then gives null and a later call loads again). For a key already
  // loaded the callback runs at once.
  void LoadSprite(std::string_view key, std::function<void()> callback);

  // Whether a load of `key` is in flight.
  bool IsLoading(std::string_view key);

 private:
  friend class Singleton<SpritesManager>;
  SpritesManager() = default;
  void Sync();
  void Completed(const std::string& key, engine::SpritePtr sprite);

  std::map<std::string, engine::SpritePtr, std::less<>> spriteCache;
  // Keyed by views of spriteCache's keys.
  std::map<std::string_view, std::vector<std::function<void()>>, std::less<>> loadCallback;
  EngineScope scope_;
};
