// Sprites by asset key, loaded once however many callers wait for them.
//
//   if (auto sp = SpritesManager::Instance().GetSprite(key)) { img->SetSprite(sp); }
//   else SpritesManager::Instance().LoadSprite(key, [img = engine::Ref(img), key] { ... GetSprite(key) ... });
#pragma once

#include <functional>
#include <map>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/kept_room.h"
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
  void Completed(std::string_view key, engine::SpritePtr sprite);

  // The sprites a run meets first after the login take kept room.
  engine::KeptRoom room_{32 * 1024};
  std::pmr::map<std::pmr::string, engine::SpritePtr, std::less<>> spriteCache{room_.get()};
  // Keyed by views of spriteCache's keys.
  std::pmr::map<std::string_view, std::pmr::vector<std::function<void()>>, std::less<>> loadCallback{room_.get()};
  EngineScope scope_;
};
