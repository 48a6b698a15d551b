// Spares are built once the template load their entry holds completes.
#pragma once

#include <memory>

#include "engine/core/assets.h"
#include "engine/core/templates.h"

// The template to build the spares of `key` from, when `handle` is still the load that
// `spares[key].handle` holds; a failed load is released and its entry dropped. Null otherwise.
template <typename Map, typename Key>
std::shared_ptr<const engine::ObjectTemplate> SpareTemplate(Map& spares, const Key& key,
                                                            const engine::AssetHandle& handle) {
  auto it = spares.find(key);
  if (it == spares.end() || !(it->second.handle == handle)) return nullptr;
  auto tpl = handle.objectTemplate();
  if (!tpl) {
    engine::Assets::Get().Release(handle);
    spares.erase(it);
  }
  return tpl;
}
