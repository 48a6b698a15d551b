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

// Live objects of one kind, in creation order. Removal during iteration is safe.
template <typename T>
class Registry {
 public:
  void Add(T* p) { items_.push_back(p); }
  void Remove(T* p) {
    auto it = std::find(items_.begin(), items_.end(), p);
    if (it == items_.end()) return;
    if (iterating_ > 0) {
      *it = nullptr;
      dirty_ = true;
    } else {
      items_.erase(it);
    }
  }
  template <typename F>
  void ForEach(F&& f) {
    ++iterating_;
    for (size_t i = 0; i < items_.size(); ++i)
      if (T* p = items_[i]) f(p);
    if (--iterating_ == 0 && dirty_) {
      std::erase(items_, nullptr);
      dirty_ = false;
    }
  }
  std::vector<T*> Snapshot() const {
    std::vector<T*> out;
    for (T* p : items_)
      if (p) out.push_back(p);
    return out;
  }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  int iterating_ = 0;
  bool dirty_ = false;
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
