// Scene-component singletons: found in the loaded scene, else added to a scene object named
// after the type (created when missing), which is then kept across scene loads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/core/type_name.h"

namespace qo_detail {

// The first active scene object named `name`, searched through every loaded scene object.
engine::GameObject* FindActiveObjectByName(const std::string& name);

template <typename T>
std::vector<T*> FindSceneComponents() {
  std::vector<T*> found;
  engine::Engine* eng = engine::Engine::TryCurrent();
  if (!eng) return found;
  for (auto& root : eng->roots()) {
    if (root->destroyRequested()) continue;
    for (T* c : root->template GetComponentsInChildren<T>(false)) found.push_back(c);
  }
  return found;
}

}  // namespace qo_detail

template <typename T>
class MonoSingleton : public engine::Component {
 public:
  // The cached component, else the one in the scene, else a new one on the object named after
  // the type. Null only while no engine runs.
  static T* Instance() {
    if (T* cached = mInstance.get()) return cached;
    auto found = qo_detail::FindSceneComponents<T>();
    mInstance.Reset(found.empty() ? nullptr : found.front());
    if (found.size() > 1) {
      engine::LogError(TypeShortName<T>(), "More than 1!");
    } else if (!mInstance && engine::Engine::TryCurrent()) {
      const std::string name = TypeShortName<T>();
      engine::GameObject* obj = qo_detail::FindActiveObjectByName(name);
      if (!obj) obj = engine::GameObject::Create(name);
      mInstance.Reset(obj->AddComponent<T>());
      engine::GameObject::DontDestroyOnLoad(obj);
    }
    return mInstance.get();
  }

  // Whether a component is up (the cached one or one in the scene); never creates one.
  static bool HasInstance() {
    if (!mInstance.get()) {
      auto found = qo_detail::FindSceneComponents<T>();
      mInstance.Reset(found.empty() ? nullptr : found.front());
    }
    return mInstance.get() != nullptr;
  }

 protected:
  MonoSingleton() = default;
  // Deriving classes that override this call the base.
  void OnDestroy() override { mInstance.Reset(); }

 private:
  static inline engine::Ref<T> mInstance;
};
