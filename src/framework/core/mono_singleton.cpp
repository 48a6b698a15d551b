/*
 * Searches the running engine's scene objects depth first, parents before children, for an exact
 * name; without an engine or a match the result is null.
 */
#include "framework/core/mono_singleton.h"

namespace qo_detail {
namespace {

engine::GameObject* FindIn(engine::GameObject* obj, const std::string& name) {
  // Returning here skips the whole subtree, including active children of an inactive parent.
  if (obj->destroyRequested() || !obj->activeSelf()) return nullptr;
  if (obj->name() == name) return obj;
  for (auto& child : obj->children())
    if (engine::GameObject* hit = FindIn(child.get(), name)) return hit;
  return nullptr;
}

}  // namespace

engine::GameObject* FindActiveObjectByName(const std::string& name) {
  engine::Engine* eng = engine::Engine::TryCurrent();
  if (!eng) return nullptr;
  for (auto& root : eng->roots())
    if (engine::GameObject* hit = FindIn(root.get(), name)) return hit;
  return nullptr;
}

}  // namespace qo_detail
