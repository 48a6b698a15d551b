// Pools of scene-object instances by asset key: hot objects (aircraft, bullets, props,
// effects) are deactivated and queued on release and reactivated when taken again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ring_queue.h"
#include "engine/core/templates.h"
#include "framework/assets/engine_scope.h"
#include "framework/core/singleton.h"

class ObjectsManager : public Singleton<ObjectsManager> {
 public:
  using TemplatePtr = std::shared_ptr<const engine::ObjectTemplate>;

  // A pooled instance (activated), else a new one of the key's loaded template under the
  // model cache root. Null (logged) when the key is not loaded.
  engine::Transform* GetModel(std::string_view key);
  // The same under `parent`, with local position, rotation and scale reset both ways.
  engine::Transform* GetModel(std::string_view key, engine::Transform* parent);
  // A pooled instance, else a new instance of `templateObject` under the model cache root.
  engine::Transform* GetModel(std::string_view key, const TemplatePtr& templateObject);
  // An empty key always instantiates `templateObject` under `parent`; otherwise as
  // GetModel(key, parent) with `templateObject` in place of the loaded template.
  engine::Transform* GetModel(std::string_view key, const TemplatePtr& templateObject, engine::Transform* parent);

  // Deactivates `model` and queues it under `key`; it keeps its parent and state.
  void ReleaseModel(std::string_view key, engine::Transform* model);
  // Destroys the instances waiting under `key`; instances in use are left alone.
  void ReleaseModel(std::string_view key);

  // "ModelCacheRoot", created at the scene root on first use.
  engine::Transform* ModelCacheRoot();
  size_t pooledCount(std::string_view key);

 private:
  using Pool = engine::RingQueue<engine::Ref<engine::GameObject>>;
  friend class Singleton<ObjectsManager>;
  ObjectsManager() = default;
  void Sync();
  engine::GameObject* Dequeue(std::string_view key);
  // The pool of `key`, made when missing.
  Pool& PoolOf(std::string_view key);
  engine::Transform* Instantiate(const TemplatePtr& tpl, engine::Transform* parent, std::string_view key);

  engine::Ref<engine::GameObject> modelCacheRoot_;
  std::map<std::string, Pool, std::less<>> modelCache;
  EngineScope scope_;
};
