// Simple particle effects: bursts and a steady rate from a point or a cone, particles that fly,
// fall, fade out and die, drawn as sprites.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/renderer.h"

namespace engine {

class FieldReader;

class ParticleSystem : public Renderer {
 public:
  struct MainModule {
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    float endSize = -1;   // the size a particle grows or shrinks to over its lifetime; < 0 keeps startSize
    Color startColor = Color::white();
    float gravityModifier = 0;
    int maxParticles = 200;
    bool fadeOut = true;  // alpha falls to 0 over the lifetime
  };
  struct Burst {
    float time = 0;
    int count = 10;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
  };
  struct ShapeModule {
    float radius = 0;   // spawn radius around the centre
    float angle = 25;   // spread (degrees) around the object's up direction; 180 all around
  };
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
  };

  ParticleSystem();
  ~ParticleSystem() override;
  const char* typeName() const override { return "ParticleSystem"; }
  void ReadFields(const FieldReader& in);

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  SpritePtr sprite;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by `dt` scaled seconds (the frame does this for every active system).
  void Advance(float dt);
  void Collect(std::vector<WorldDraw>& out) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class GfxWorld;
  // Advance of a system known to be playing, active and enabled.
  void Step(float dt);
  // Starts fetching the system's own fields, then (once those are in) what Step and the
  // activity check read beyond them.
  void PrefetchSelf() const {
    for (size_t at = 0; at < sizeof(ParticleSystem); at += 64)
      __builtin_prefetch(reinterpret_cast<const char*>(this) + at);
  }
  void PrefetchParts() const {
    __builtin_prefetch(gameObject());
    __builtin_prefetch(particles_.data());
    __builtin_prefetch(burst_done_.data());
    __builtin_prefetch(emission.bursts.data());
  }
  // Sets the playing flag, keeping the world's list of playing systems.
  void SetPlaying(bool playing);
  void Emit(int count);
  float Random01();
  template <typename F>
  void ForSelfAndChildren(bool withChildren, F&& f);

  GfxWorld* world_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  int playing_slot_ = -1;  // position in the world's list of playing systems
  bool emitting_ = false;
  float time_ = 0;
  float emit_accumulator_ = 0;
  std::vector<std::uint8_t> burst_done_;
  uint32_t rng_;
};

}  // namespace engine
