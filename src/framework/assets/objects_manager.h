// Pools of scene-object instances by asset key: hot objects (aircraft, bullets, props,
// effects) are deactivated and queued on release and reactivated when taken again.
#pragma once

#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/kept_room.h"
#include "engine/core/object.h"
#include "engine/core/ring_queue.h"
#include "engine/core/templates.h"
#include "framework/assets/engine_scope.h"
#include "framework/assets/model_slot.h"
#include "framework/core/singleton.h"

class ObjectsManager : public Singleton<ObjectsManager> {
 public:
  using TemplatePtr = std::shared_ptr<const engine::ObjectTemplate>;

  // A pooled instance (activated), else a new one of the key's loaded template under the
  // model cache root. Null (logged) when the key is not loaded.
  engine::Transform* GetModel(std::string_view key);
  // The same, with the key's pool found once and kept in `slot` (the same key every call).
  engine::Transform* GetModel(ModelSlot& slot, std::string_view key);
  engine::Transform* GetModel(ModelSlot& slot, std::string_view key, engine::Transform* parent);
  // The same under `parent`, with local position, rotation and scale reset both ways.
  engine::Transform* GetModel(std::string_view key, engine::Transform* parent);
  // A pooled instance, else a new instance of `templateObject` under the model cache root.
  engine::Transform* GetModel(std::string_view key, const TemplatePtr& templateObject);
  // An empty key always instantiates `templateObject` under `parent`; otherwise as
  // GetModel(key, parent) with `templateObject` in place of the loaded template.
  engine::Transform* GetModel(std::string_view key, const TemplatePtr& templateObject, engine::Transform* parent);

  // Deactivates `model` and queues it under `key`; it keeps its parent and state.
  void ReleaseModel(std::string_view key, engine::Transform* model);
  // The same for a model whose activation lines the caller gathered already (lines are only
  // fetched: stale ones cost a useless fetch, nothing more).
  void ReleaseModel(std::string_view key, engine::Transform* model, const engine::ActivationLines& lines);
  // Destroys the instances waiting under `key`; instances in use are left alone.
  void ReleaseModel(std::string_view key);

  // Builds `count` inactive instances of `key`'s template ahead, a few a frame, without
  // loading the key for play: no Awake or OnEnable runs until one is taken. A model of the key
  // that the pool lacks takes a spare (placed and activated as a new instance would be), so a
  // battle's first models instantiate nothing. A spare is a fresh instance, used once.
  void PrepareSpares(std::string_view key, int count);
  size_t spareCount(std::string_view key);
  // Spares taken so far: each is a model woken for the first time.
  long long sparesTaken() const { return sparesTaken_; }

  // "ModelCacheRoot", created at the scene root on first use.
  engine::Transform* ModelCacheRoot();
  size_t pooledCount(std::string_view key);

 private:
  // A model waiting in its pool, with the lines its activation will read: fetched when the
  // model before it is taken, so that taking it waits on no chain of loads.
  struct Pooled {
    Pooled() {}  // NOLINT: an empty slot's lines are never read
    Pooled(engine::GameObject* obj, const engine::ActivationLines& known) : model(obj), lines(known) {}
    engine::Ref<engine::GameObject> model;
    engine::ActivationLines lines;
  };
  using Pool = engine::RingQueue<Pooled, std::pmr::polymorphic_allocator<Pooled>>;
  friend class Singleton<ObjectsManager>;
  ObjectsManager();
  void Sync();
  engine::GameObject* Dequeue(std::string_view key);
  static engine::GameObject* Dequeue(Pool& pool);
  // GetModel(key) with the key's pool given (null for the empty key).
  engine::Transform* TakeModel(std::string_view key, Pool* pool);
  engine::Transform* TakeModel(std::string_view key, Pool* pool, engine::Transform* parent);
  // The pool of `key` kept in `slot` (found again in a new epoch); null for the empty key.
  Pool* PoolOf(ModelSlot& slot, std::string_view key);
  // The pool of `key`, made when missing.
  Pool& PoolOf(std::string_view key);
  engine::Transform* Instantiate(const TemplatePtr& tpl, engine::Transform* parent, std::string_view key);
  // A spare of `key` built from `tpl`, moved under `parent` (local coordinates kept) and
  // activated; null when none waits.
  engine::Transform* TakeSpare(std::string_view key, const engine::ObjectTemplate* tpl, engine::Transform* parent);
  // The loaded template of `key` in play, or null.
  static const engine::ObjectTemplate* PlayTemplate(std::string_view key);
  void BuildSpares(const std::string& key, const engine::AssetHandle& handle);

  struct Spares {
    engine::AssetHandle handle;  // holds the template
    int wanted = 0;
    std::vector<engine::Ref<engine::GameObject>> ready;
  };

  engine::Ref<engine::GameObject> modelCacheRoot_;
  // The pools of the models a run meets first after the login take kept room.
  engine::KeptRoom room_{256 * 1024};
  std::pmr::map<std::pmr::string, Pool, std::less<>> modelCache{room_.get()};
  // Pools found lately by key (the key is the map's own), so that the few keys a battle
  // releases by name each frame skip the map. Emptied with the map.
  struct RecentPool {
    std::string_view key;
    Pool* pool = nullptr;
  };
  static constexpr size_t kRecentPools = 16;
  RecentPool recentPools_[kRecentPools];
  std::map<std::string, Spares, std::less<>> spares_;
  engine::Ref<engine::GameObject> spareHolder_;  // inactive: the spares wait under it
  long long spareFrame_ = -1;
  int builtThisFrame_ = 0;
  long long sparesTaken_ = 0;
  EngineScope scope_;
  std::uint64_t epoch_;  // changes whenever the pools are dropped
};
