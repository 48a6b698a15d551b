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
#include <type_traits>
#include <vector>

#include "engine/core/inline_fn.h"
#include "engine/core/kept_room.h"
#include "engine/gfx/sprite.h"
#include "framework/assets/engine_scope.h"
#include "framework/core/singleton.h"

class SpritesManager : public Singleton<SpritesManager> {
 public:
  // The cached sprite; null while the key was never loaded or is still loading.
  engine::SpritePtr GetSprite(std::string_view key);
  // Told the sprite when its load completes; null when the load failed.
  using SpriteCallback = engine::InlineFn<void(const engine::SpritePtr&)>;
  // Queues `callback` for `key` and starts one load of the sprite unless one is in flight.
  // Every queued callback runs once, in queue order, when the load completes (also when it
  // failed: GetSprite then gives null and a later call loads again). For a key already
  // loaded the callback runs at once. A callback that keeps no more than a reference and a
  // few values is held without allocating.
  void LoadSprite(std::string_view key, SpriteCallback callback);
  // The same for a callback that looks the sprite up itself (an empty one is none).
  template <typename F>
    requires std::is_invocable_v<F&>
  void LoadSprite(std::string_view key, F callback) {
    if constexpr (std::is_constructible_v<bool, F&>) {
      if (!static_cast<bool>(callback)) {
        LoadSprite(key, SpriteCallback());
        return;
      }
    }
    LoadSprite(key, SpriteCallback([f = std::move(callback)](const engine::SpritePtr&) mutable { f(); }));
  }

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
  std::pmr::map<std::string_view, std::pmr::vector<SpriteCallback>, std::less<>> loadCallback{room_.get()};
  EngineScope scope_;
};
