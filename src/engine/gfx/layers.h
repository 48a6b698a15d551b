// Named object layers (camera culling) and sorting layers (draw order of renderers).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The 32 object layers. Layers 0-5 carry the built-in names; the game names its own with
// SetLayerName (or a project settings file).
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kEverything = ~0;

  // The layer index of `name`, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Bit mask of the named layers; unknown names are ignored.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
  static void SetLayerName(int layer, std::string name);
  // Restores the built-in names only.
  static void ResetNames();
};

// Sorting layers, drawn in the order they are listed ("Default" unless configured).
class SortingLayer {
 public:
  static void SetLayers(std::vector<std::string> names);
  // Position of the layer in the draw order; 0 ("Default" position) for an unknown name.
  static int GetLayerValueFromName(std::string_view name);
  static const std::vector<std::string>& layers();
};

}  // namespace engine
