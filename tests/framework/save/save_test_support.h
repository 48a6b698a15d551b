// Temporary save folders and a small record for the save container tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/nrbf/codec.h"
#include "support/temp_folder.h"

namespace save_test {

// A fresh temporary folder, removed with everything in it.
class TempDir : public qo_test::TempFolder {
 public:
  // The folder as a save container takes it: with a trailing slash.
  std::string slashed() const { return path().string() + "/"; }
};

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Progress {
  static constexpr std::string_view kNrbfName = "Progress";
  std::int32_t counter = 0;
  std::string name;
  std::vector<std::int32_t> places;
  engine::nrbf::OrderedMap<std::int32_t, std::int32_t> kills;
  bool operator==(const Progress&) const = default;
  template <typename V>
  void NrbfMembers(V& v) {
    v("counter", counter);
    v("name", name);
    v("places", places);
    v("kills", kills);
  }
};

inline Progress MakeProgress(std::int32_t counter, int entries = 10) {
  Progress p;
  p.counter = counter;
  p.name = "pilot " + std::to_string(counter);
  for (int i = 0; i < entries; ++i) {
    p.places.push_back(i);
    p.kills.insert(1000 + i, i * counter);
  }
  return p;
}

}  // namespace save_test
