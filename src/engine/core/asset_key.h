// The one rule for asset keys from authored data, shared by the asset catalogue, the sprite,
// sound and font loaders and the config record reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The canonical form of an asset key: '\\' becomes '/', "." and empty segments go. Nullopt
// for a key that is empty or holds a NUL, a ':' (a drive, a scheme), starts at the root, or has
// a ".." segment (keys must stay inside the content root).
std::optional<std::string> NormalizeAssetKey(std::string_view key);

// Whether `key` is already canonical: NormalizeAssetKey would answer it unchanged.
bool IsNormalAssetKey(std::string_view key);

// The canonical form of `key` without a copy when it is canonical already: `key` itself, else
// the form written into `scratch`. Nullopt for a key NormalizeAssetKey refuses.
std::optional<std::string_view> NormalAssetKeyView(std::string_view key, std::string& scratch);

}  // namespace engine
