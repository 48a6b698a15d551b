/*
 * Hands out scene models by key from three sources in turn: released instances waiting in the
 * key's pool, spares built ahead of time, and a fresh copy of the loaded template. ReleaseModel
 * deactivates a model and queues it for later takes. PrepareSpares loads a template and has its
 * spares built a few per frame through completion callbacks. The entry points call Sync before
 * touching pools or spares, so the private helpers rely on state that belongs to the current
 * engine.
 */
#include "framework/assets/objects_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/model_epoch.h"
#include "framework/assets/spare_template.h"

namespace {

// Room in each key's pool from the start: releasing models in a battle then rarely allocates.
constexpr size_t kPoolRoom = 64;
// Spares built in one frame, so that preparing them never makes a long frame.
constexpr int kSparesAFrame = 4;

void ResetLocal(engine::Transform* t) {
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalEulerAngles({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
}

}  // namespace

ObjectsManager::ObjectsManager() : epoch_(NextModelEpoch()) {}

void ObjectsManager::Sync() {
  if (scope_.Renew()) {
    modelCache.clear();
    // These entries point into the map just cleared, so they have to go with it. Pool pointers
    // held in callers' slots are retired by the new epoch instead.
    for (RecentPool& recent : recentPools_) recent = {};
    epoch_ = NextModelEpoch();
    modelCacheRoot_.Reset();
    spares_.clear();
    spareHolder_.Reset();
    // No frame has this number, so the first build under the next engine resets the per-frame
    // count.
    spareFrame_ = -1;
  }
}

void ObjectsManager::PrepareSpares(std::string_view key, int count) {
  Sync();
  if (key.empty() || count <= 0) return;
  auto it = spares_.find(key);
  if (it != spares_.end()) {
    // Repeated requests keep the larger count: 5 then 3 stays 5, 5 then 8 becomes 8. A load still
    // in flight needs no build call here, since its completion reads the raised count.
    it->second.wanted = std::max(it->second.wanted, count);
    if (it->second.handle.IsDone()) BuildSpares(it->first, it->second.handle);
    return;
  }
  it = spares_.emplace(std::string(key), Spares()).first;
  it->second.wanted = count;
  it->second.ready.reserve(static_cast<size_t>(count));
  // The callbacks refer to the key stored in the entry, not to the caller's text, so the entry
  // must stay in place while a load or a postponed build is pending.
  const std::string& k = it->first;
  it->second.handle = engine::Assets::Get().LoadTemplate(k, [this, &k](const engine::AssetHandle& h) { BuildSpares(k, h); });
}

size_t ObjectsManager::spareCount(std::string_view key) {
  Sync();
  auto it = spares_.find(key);
  if (it == spares_.end()) return 0;
  size_t n = 0;
  for (const auto& ref : it->second.ready) n += ref.get() != nullptr;
  return n;
}

void ObjectsManager::BuildSpares(const std::string& key, const engine::AssetHandle& handle) {
  auto tpl = SpareTemplate(spares_, key, handle);
  if (!tpl) return;
  Spares& spares = spares_.find(key)->second;
  const long long frame = engine::Engine::Current().clock().frame;
  // The count is shared by all keys, so several keys being prepared together still build at most 4
  // spares a frame. A single key wanting 10 builds 4, 4 and 2 over three frames.
  if (frame != spareFrame_) {
    spareFrame_ = frame;
    builtThisFrame_ = 0;
  }
  if (!spareHolder_) {
    engine::GameObject* holder = engine::GameObject::Create("ModelSpares");
    holder->SetActive(false);
    spareHolder_.Reset(holder);
  }
  while (static_cast<int>(spares.ready.size()) < spares.wanted && builtThisFrame_ < kSparesAFrame) {
    engine::GameObject* obj = tpl->InstantiateInactive(spareHolder_->transform());
    if (!obj) {
      // A failed copy lowers the target to what exists, so the check below does not queue another
      // attempt.
      spares.wanted = static_cast<int>(spares.ready.size());
      break;
    }
    spares.ready.emplace_back(obj);
    ++builtThisFrame_;
  }
  // The rest waits for a later frame.
  if (static_cast<int>(spares.ready.size()) < spares.wanted)
    handle.Completed([this, &key](const engine::AssetHandle& h) { BuildSpares(key, h); });
}

// Null unless the key's own record has succeeded. Spares load through a separate handle, and this
// null keeps TakeSpare from handing one out for a key the asset manager has not loaded. The
// pointer is not owned by the caller.
const engine::ObjectTemplate* ObjectsManager::PlayTemplate(std::string_view key) {
  engine::AssetHandle record = AssetsManager::Instance().Record(key);
  return record.valid() && record.succeeded() ? record.objectTemplate().get() : nullptr;
}

engine::Transform* ObjectsManager::TakeSpare(std::string_view key, const engine::ObjectTemplate* tpl,
                                             engine::Transform* parent) {
  if (key.empty() || !tpl) return nullptr;
  auto it = spares_.find(key);
  if (it == spares_.end()) return nullptr;
  Spares& spares = it->second;
  // A spare built from a template since replaced is not the model asked for.
  if (spares.handle.objectTemplate().get() != tpl) return nullptr;
  while (!spares.ready.empty()) {
    engine::GameObject* obj = spares.ready.back().get();
    spares.ready.pop_back();
    if (!obj) continue;  // destroyed behind the manager's back
    ++sparesTaken_;
    obj->transform()->SetParent(parent, false);
    // The template root's own active flag is restored only after the move, so the spare wakes
    // under its final parent.
    obj->SetActive(tpl->root().active);
    return obj->transform();
  }
  return nullptr;
}

engine::Transform* ObjectsManager::ModelCacheRoot() {
  Sync();
  if (!modelCacheRoot_) modelCacheRoot_.Reset(engine::GameObject::Create("ModelCacheRoot"));
  return modelCacheRoot_->transform();
}

ObjectsManager::Pool& ObjectsManager::PoolOf(std::string_view key) {
  // Model keys share their folders and end in ".prefab": the length and the two characters
  // before the extension tell most apart.
  const size_t n = key.size();
  // ".prefab" has 7 characters, so these are the last two of the name. "a/hero1.prefab" gives 14 +
  // '1' (49) * 7 + 'o' (111) = 468, and "a/hero2.prefab" gives 475.
  const size_t mix = n + (n >= 9 ? static_cast<unsigned char>(key[n - 8]) * 7u + static_cast<unsigned char>(key[n - 9]) : 0u);
  RecentPool& recent = recentPools_[mix % kRecentPools];
  // Two keys may share an entry, so the full key is compared. A collision costs only a map lookup,
  // after which the newer key takes the entry over.
  if (recent.pool && recent.key == key) return *recent.pool;
  auto it = modelCache.find(key);
  if (it == modelCache.end()) {
    // Made with room, so that releasing models later allocates nothing.
    it = modelCache.emplace(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple()).first;
    it->second.reserve(kPoolRoom);
  }
  recent = {it->first, &it->second};
  return it->second;
}

engine::GameObject* ObjectsManager::Dequeue(std::string_view key) {
  if (key.empty()) return nullptr;
  // The first model of a key makes its pool.
  return Dequeue(PoolOf(key));
}

engine::GameObject* ObjectsManager::Dequeue(Pool& pool) {
  // Instances destroyed behind the pool's back are skipped.
  while (!pool.empty()) {
    // The pointer is read before the entry is removed. Models come back in the order of their
    // release, oldest first.
    engine::GameObject* obj = pool.front().model.get();
    pool.pop_front();
    if (!obj) continue;
    // The next take of the key is near: what its activation reads is fetched now.
    if (!pool.empty()) pool.front().lines.Fetch();
    return obj;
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

ObjectsManager::Pool* ObjectsManager::PoolOf(ModelSlot& slot, std::string_view key) {
  if (key.empty()) return nullptr;
  // Pools stay where they are (map nodes) until the epoch ends.
  if (slot.poolEpoch != epoch_) {
    slot.pool = &PoolOf(key);
    slot.poolEpoch = epoch_;
  }
  return static_cast<Pool*>(slot.pool);
}

engine::Transform* ObjectsManager::GetModel(ModelSlot& slot, std::string_view key) {
  Sync();
  return TakeModel(key, PoolOf(slot, key));
}

engine::Transform* ObjectsManager::GetModel(ModelSlot& slot, std::string_view key, engine::Transform* parent) {
  Sync();
  return TakeModel(key, PoolOf(slot, key), parent);
}

engine::Transform* ObjectsManager::GetModel(std::string_view key) {
  Sync();
  return TakeModel(key, key.empty() ? nullptr : &PoolOf(key));
}

// Without a parent argument a pooled model keeps the parent and local transform it had when
// released. Only spares and new copies are put under the cache root.
engine::Transform* ObjectsManager::TakeModel(std::string_view key, Pool* pool) {
  if (engine::GameObject* obj = pool ? Dequeue(*pool) : nullptr) {
    obj->SetActive(true);
    return obj->transform();
  }
  engine::Transform* t = TakeSpare(key, PlayTemplate(key), ModelCacheRoot());
  if (!t) t = AssetsManager::Instance().InitAsset(key, ModelCacheRoot());
  if (!t) {
    engine::LogError("GetModel: '", key, "' is not loaded");
    return nullptr;
  }
  t->gameObject()->SetActive(true);
  return t;
}

engine::Transform* ObjectsManager::GetModel(std::string_view key, engine::Transform* parent) {
  Sync();
  return TakeModel(key, key.empty() ? nullptr : &PoolOf(key), parent);
}

engine::Transform* ObjectsManager::TakeModel(std::string_view key, Pool* pool, engine::Transform* parent) {
  if (engine::GameObject* obj = pool ? Dequeue(*pool) : nullptr) {
    // Parent and local transform are set before activation, so a pooled model wakes in its final
    // place and not where it was last used.
    obj->transform()->SetParent(parent);
    ResetLocal(obj->transform());
    obj->SetActive(true);
    return obj->transform();
  }
  engine::Transform* t = TakeSpare(key, PlayTemplate(key), parent);
  if (!t) t = AssetsManager::Instance().InitAsset(key, parent);
  if (!t) {
    engine::LogError("GetModel: '", key, "' is not loaded");
    return nullptr;
  }
  ResetLocal(t);
  t->gameObject()->SetActive(true);
  return t;
}

// The caller brings the template, so the key needs no record in the asset manager. A spare is used
// only if it was built from this same template object.
engine::Transform* ObjectsManager::GetModel(std::string_view key, const TemplatePtr& templateObject) {
  Sync();
  if (engine::GameObject* obj = Dequeue(key)) {
    obj->SetActive(true);
    return obj->transform();
  }
  if (engine::Transform* t = TakeSpare(key, templateObject.get(), ModelCacheRoot())) {
    t->gameObject()->SetActive(true);
    return t;
  }
  return Instantiate(templateObject, ModelCacheRoot(), key);
}

engine::Transform* ObjectsManager::GetModel(std::string_view key, const TemplatePtr& templateObject,
                                            engine::Transform* parent) {
  Sync();
  // An empty key bypasses the pool, and TakeSpare refuses it too, so each such call makes a fresh
  // copy. The template is checked only after the pool, so a pooled model is returned even when the
  // template is null.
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
  engine::Transform* spare = TakeSpare(key, templateObject.get(), parent);
  engine::GameObject* obj = spare ? spare->gameObject() : templateObject->Instantiate(parent);
  if (!obj) return nullptr;
  ResetLocal(obj->transform());
  obj->SetActive(true);
  return obj->transform();
}

void ObjectsManager::ReleaseModel(std::string_view key, engine::Transform* model) {
  engine::ActivationLines lines;
  // Gathered before the other overload deactivates the model; a null model is passed on and
  // ignored there.
  lines.Gather(model ? model->gameObject() : nullptr);
  ReleaseModel(key, model, lines);
}

void ObjectsManager::ReleaseModel(std::string_view key, engine::Transform* model, const engine::ActivationLines& lines) {
  Sync();
  if (!model || !model->gameObject()) return;
  model->gameObject()->SetActive(false);
  // The model keeps its parent while pooled. It must be released once per take and under the key
  // it was taken with, because the pool checks neither.
  PoolOf(key).emplace_back(model->gameObject(), lines);
}

// Destroys only the models waiting in the pool; those in use are untouched. The emptied pool stays
// in the map, so recent entries and slots that point to it remain valid and no new epoch is
// needed.
void ObjectsManager::ReleaseModel(std::string_view key) {
  Sync();
  auto it = modelCache.find(key);
  if (it == modelCache.end()) return;
  for (auto& pooled : it->second)
    if (engine::GameObject* obj = pooled.model.get()) engine::GameObject::Destroy(obj);
  it->second.clear();
}

size_t ObjectsManager::pooledCount(std::string_view key) {
  Sync();
  auto it = modelCache.find(key);
  // Entries whose object was destroyed elsewhere are still counted until a take skips them,
  // whereas spareCount leaves such objects out.
  return it == modelCache.end() ? 0 : it->second.size();
}
