#include "framework/assets/objects_manager.h"

#include "engine/core/log.h"
#include "framework/assets/assets_manager.h"

namespace {

// Room in each key's pool from the start: releasing models in a battle then rarely allocates.
constexpr size_t kPoolRoom = 64;

void ResetLocal(engine::Transform* t) {
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalEulerAngles({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
}

}  // namespace

void ObjectsManager::Sync() {
  if (scope_.Renew()) {
    modelCache.clear();
    modelCacheRoot_.Reset();
  }
}

engine::Transform* ObjectsManager::ModelCacheRoot() {
  Sync();
  if (!modelCacheRoot_) modelCacheRoot_.Reset(engine::GameObject::Create("ModelCacheRoot"));
  return modelCacheRoot_->transform();
}

ObjectsManager::Pool& ObjectsManager::PoolOf(std::string_view key) {
  auto it = modelCache.find(key);
  if (it == modelCache.end()) {
    // Made with room, so that releasing models later allocates nothing.
    it = modelCache.emplace(std::string(key), Pool()).first;
    it->second.reserve(kPoolRoom);
  }
  return it->second;
}

engine::GameObject* ObjectsManager::Dequeue(std::string_view key) {
  if (key.empty()) return nullptr;
  // The first model of a key makes its pool.
  Pool& pool = PoolOf(key);
  // Instances destroyed behind the pool's back are skipped.
  while (!pool.empty()) {
    engine::GameObject* obj = pool.front().get();
    pool.pop_front();
    if (obj) return obj;
  }
  return nullptr;
}

engine::Transform* ObjectsManager::Instantiate(const TemplatePtr& tpl, engine::Transform* parent, std::string_view key) {
  if (!tpl) {
    engine::LogError("GetModel: no template for '", key, "'");
    return nullptr;
  }
  engine::GameObject* obj = tpl->Instantiate(parent);
  if (!obj) return nullptr;
  obj->SetActive(true);
  return obj->transform();
}

engine::Transform* ObjectsManager::GetModel(std::string_view key) {
  Sync();
  if (engine::GameObject* obj = Dequeue(key)) {
    obj->SetActive(true);
    return obj->transform();
  }
  engine::Transform* t = AssetsManager::Instance().InitAsset(key, ModelCacheRoot());
  if (!t) {
    engine::LogError("GetModel: '", key, "' is not loaded");
    return nullptr;
  }
  t->gameObject()->SetActive(true);
  return t;
}

engine::Transform* ObjectsManager::GetModel(std::string_view key, engine::Transform* parent) {
  Sync();
  if (engine::GameObject* obj = Dequeue(key)) {
    obj->transform()->SetParent(parent);
    ResetLocal(obj->transform());
    obj->SetActive(true);
    return obj->transform();
  }
  engine::Transform* t = AssetsManager::Instance().InitAsset(key, parent);
  if (!t) {
    engine::LogError("GetModel: '", key, "' is not loaded");
    return nullptr;
  }
  ResetLocal(t);
  t->gameObject()->SetActive(true);
  return t;
}

engine::Transform* ObjectsManager::GetModel(std::string_view key, const TemplatePtr& templateObject) {
  Sync();
  if (engine::GameObject* obj = Dequeue(key)) {
    obj->SetActive(true);
    return obj->transform();
  }
  return Instantiate(templateObject, ModelCacheRoot(), key);
}

engine::Transform* ObjectsManager::GetModel(std::string_view key, const TemplatePtr& templateObject,
                                            engine::Transform* parent) {
  Sync();
  if (!key.empty()) {
    if (engine::GameObject* obj = Dequeue(key)) {
      obj->transform()->SetParent(parent);
      ResetLocal(obj->transform());
      obj->SetActive(true);
      return obj->transform();
    }
  }
  if (!templateObject) {
    engine::LogError("GetModel: no template for '", key, "'");
    return nullptr;
  }
  engine::GameObject* obj = templateObject->Instantiate(parent);
  if (!obj) return nullptr;
  ResetLocal(obj->transform());
  obj->SetActive(true);
  return obj->transform();
}

void ObjectsManager::ReleaseModel(std::string_view key, engine::Transform* model) {
  Sync();
  if (!model || !model->gameObject()) return;
  model->gameObject()->SetActive(false);
  PoolOf(key).emplace_back(model->gameObject());
}

void ObjectsManager::ReleaseModel(std::string_view key) {
  Sync();
  auto it = modelCache.find(key);
  if (it == modelCache.end()) return;
  for (auto& ref : it->second)
    if (engine::GameObject* obj = ref.get()) engine::GameObject::Destroy(obj);
  it->second.clear();
}

size_t ObjectsManager::pooledCount(std::string_view key) {
  Sync();
  auto it = modelCache.find(key);
  return it == modelCache.end() ? 0 : it->second.size();
}
