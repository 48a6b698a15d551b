// The sprite keys that the content's records and object templates name, and the ones among them
// that no file serves.
#pragma once

#include <map>
#include <string>
#include <vector>

// Every string value ending in ".png" or ".svg" of the "*.asset" and "*.prefab" files under
// `root`, mapped to the files that name it. A key with the language placeholder "{0}" stands
// for one key per language of `languages`.
std::map<std::string, std::vector<std::string>> SpriteKeysNamed(const std::string& root,
                                                                const std::vector<std::string>& languages);

// One line per key that resolves to no file under `root` (a ".png" key may be served by its
// ".svg"), naming the files that name it.
std::vector<std::string> UnservedSpriteKeys(const std::string& root, const std::vector<std::string>& languages);
