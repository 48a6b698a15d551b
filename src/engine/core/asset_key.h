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

}  // namespace engine
