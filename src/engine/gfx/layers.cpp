/*
 * Keeps two process-wide name tables, 32 fixed slots for object layers and an ordered list for
 * sorting layers, and translates between names and indices. Both are function-local statics built
 * on first use and shared by the methods through references. Lookups scan from the front, so the
 * lowest index wins when a name is repeated.
 */
#include "engine/gfx/layers.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

std::vector<std::string>& SortingNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match layer 3.
  if (name.empty()) return -1;
  auto& names = LayerNames();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return LayerNames()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // "Default" and "UI" give 1 | 32 = 33.
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (auto& n : names) {
    int l = NameToLayer(n);
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    LogError("Layer index out of range: ", layer);
    return;
  }
  LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() {
  auto& n = LayerNames();
  // Drops the game's names too. The names set below must stay the same as those in LayerNames.
  n.fill({});
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
}

void SortingLayer::SetLayers(std::vector<std::string> names) {
  // Keeps the list non-empty, so that index 0 exists.
  if (names.empty()) names.push_back("Default");
  SortingNames() = std::move(names);
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  auto& names = SortingNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  // In {"Back", "Default", "UI"} an unknown name gives 1; 0 is returned only when "Default" is
  // first or absent.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == "Default") return static_cast<int>(i);
  return 0;
}

const std::vector<std::string>& SortingLayer::layers() { return SortingNames(); }

}  // namespace engine
