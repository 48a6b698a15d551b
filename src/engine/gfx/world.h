// Per-engine state of the presentation layer: input, screen, the live cameras, canvases,
// renderers, animators, particle systems and audio sources, and the frame hooks that drive them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/input.h"
#include "engine/gfx/screen.h"

namespace engine {

class Animator;
class AudioDevice;
class AudioSource;
class Camera;
class Canvas;
class ContentSizeFitter;
class EventSystem;
class FontMetrics;
class GameObject;
class LayoutGroup;
class ParticleSystem;
class RectTransform;
class Renderer;
class SafeArea;
class Text;

// Live objects of one kind, in creation order. Removal during iteration is safe. Each object
// keeps its place in the list in a slot of its own (given to Add and Remove), so a removal
// leaves a hole instead of searching and shifting the list; holes are closed, in order, once
// they are half the list, so tearing a large scene down stays linear.
template <typename T>
class Registry {
 public:
  void Add(T* p, int& slot) {
    slot = static_cast<int>(items_.size());
    items_.push_back(p);
    slots_.push_back(&slot);
  }
  void Remove(T* p, int& slot) {
    const auto at = static_cast<size_t>(slot);
    if (slot < 0 || at >= items_.size() || items_[at] != p) return;
    items_[at] = nullptr;
    slots_[at] = nullptr;
    slot = -1;
    ++holes_;
    if (iterating_ == 0 && holes_ * 2 > items_.size()) Close();
  }
  template <typename F>
  void ForEach(F&& f) {
    ++iterating_;
    for (size_t i = 0; i < items_.size(); ++i)
      if (T* p = items_[i]) f(p);
    if (--iterating_ == 0 && holes_ * 2 > items_.size()) Close();
  }
  std::vector<T*> Snapshot() const {
    std::vector<T*> out;
    out.reserve(size());
    for (T* p : items_)
      if (p) out.push_back(p);
    return out;
  }
  size_t size() const { return items_.size() - holes_; }

 private:
  // Moves the live objects up over the holes, keeping their order and telling each its place.
  void Close() {
    size_t to = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i]) continue;
      items_[to] = items_[i];
      slots_[to] = slots_[i];
      *slots_[to] = static_cast<int>(to);
      ++to;
    }
    items_.resize(to);
    slots_.resize(to);
    holes_ = 0;
  }

  std::vector<T*> items_;
  std::vector<int*> slots_;
  size_t holes_ = 0;
  int iterating_ = 0;
};

class GfxWorld {
 public:
  GfxWorld();
  ~GfxWorld();
  GfxWorld(const GfxWorld&) = delete;
  GfxWorld& operator=(const GfxWorld&) = delete;

  // The world of the current engine (created, with its frame hooks, on first use).
  static GfxWorld& Get();

  InputState input;
  ScreenState screen;
  Registry<Camera> cameras;
  Registry<Canvas> canvases;
  Registry<Renderer> renderers;
  Registry<Animator> animators;
  Registry<ParticleSystem> particles;
  Registry<AudioSource> audio_sources;

  EventSystem& events() { return *events_; }

  // Text measurement: the headless metric unless a back end installed its fonts.
  FontMetrics& fonts();
  void SetFonts(FontMetrics* metrics) {
    if (fonts_ != metrics) MarkAllLayoutDirty();
    fonts_ = metrics;
  }

  // Audio output: silent unless a back end installed a device.
  AudioDevice& audio();
  void SetAudioDevice(AudioDevice* device) { audio_ = device; }

  // Lays out the root canvases whose trees changed since their last pass (rect transforms
  // follow their parents' size and the screen); see GameObject::MarkLayoutDirty. A pass that
  // moves anything marks its tree again, so passes repeat until the layout settles.
  void UpdateLayout();
  // Lays every canvas out on the next pass (the screen or the fonts changed).
  void MarkAllLayoutDirty() { layout_all_dirty_ = true; }
  // Objects visited by the last UpdateLayout (0 when no tree had changed).
  size_t layoutNodesVisited() const { return layout_nodes_; }

 private:
  void InputPhase();
  void PostUpdatePhase();
  friend class ParticleSystem;
  void AddPlaying(ParticleSystem* p);
  void RemovePlaying(ParticleSystem* p);

  // The layout pass's component lookups per object, valid while its component list is unchanged.
  struct LayoutParts {
    SafeArea* safeArea = nullptr;
    RectTransform* rect = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Text* text = nullptr;
  };
  LayoutParts PartsOf(GameObject* obj);
  void LayoutNode(GameObject* obj);

  class Engine* engine_ = nullptr;
  size_t layout_nodes_ = 0;  // objects visited by the last UpdateLayout
  bool layout_all_dirty_ = true;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<FontMetrics> headless_fonts_;
  std::unique_ptr<AudioDevice> silent_audio_;
  FontMetrics* fonts_ = nullptr;
  AudioDevice* audio_ = nullptr;
  std::vector<int> hooks_;
  // The particle systems that are playing, in no set order: advancing one touches nothing but
  // its own state, so the frame visits only these, pooled and idle systems not at all.
  std::vector<ParticleSystem*> playing_particles_;
};

}  // namespace engine
