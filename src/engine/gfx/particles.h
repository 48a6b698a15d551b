// Simple particle effects: bursts and a steady rate from a point or a cone, particles that fly,
// fall, fade out and die, drawn as sprites.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/gfx/renderer.h"

namespace engine {

class FieldReader;

class ParticleSystem : public Renderer {
 public:
  // What every step reads comes first.
  struct MainModule {
    float gravityModifier = 0;
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    bool fadeOut = true;  // alpha falls to 0 over the lifetime
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    float endSize = -1;   // the size a particle grows or shrinks to over its lifetime; < 0 keeps startSize
    Color startColor = Color::white();
    int maxParticles = 200;
  };
  struct Burst {
    float time = 0;
    int count = 10;
  };
  // The system's lists take the object room's blocks, as the system does.
  template <typename T>
  using RoomList = std::vector<T, object_room::Allocator<T>>;
  using Bursts = RoomList<Burst>;
  // The bursts first: what every emitting step reads closes the module.
  struct EmissionModule {
    Bursts bursts;
    float rateOverTime = 10;
    bool enabled = true;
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

 private:
  // What a frame's step of a playing system reads lies on one cache line: the emission's rate
  // and switch (its bursts, read only while some are due, end the line before, with the rest of
  // the burst state), the system's own state and the main settings' first fields. The line
  // before starts with world_, so that the emission's scalars open the hot line.
  alignas(64) GfxWorld* world_;
  RoomList<std::uint8_t> burst_done_;
  uint32_t rng_;
  int particle_slot_ = -1;  // place in the world's list of particle systems

 public:
  EmissionModule emission;

 private:
  RoomList<Particle> particles_;
  float time_ = 0;
  float emit_accumulator_ = 0;
  int bursts_left_ = 0;    // entries of burst_done_ not done yet
  int playing_slot_ = -1;  // position in the world's list of playing systems
  bool playing_ = false;
  bool emitting_ = false;

 public:
  const char* typeName() const override { return "ParticleSystem"; }
  void ReadFields(const FieldReader& in);

  MainModule main;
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
  const RoomList<Particle>& particles() const { return particles_; }

  // Advances by `dt` scaled seconds (the frame does this for every active system).
  void Advance(float dt);
  void Collect(std::vector<WorldDraw>& out) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void GatherActivationLines(ActivationLines& out) const override;

 private:
  friend class GfxWorld;
  // Advance of a system known to be playing, active and enabled. False once it has stopped:
  // the caller then ends its play (the frame's own pass does so without reading world_).
  bool Step(float dt);
  // Starts fetching the lines of the system that Step reads (and the component's flags for the
  // frame's check when `flags`), then (once those are in) the particles and, while bursts are
  // due, the burst lists.
  void PrefetchSelf(bool flags) const {
    if (flags) __builtin_prefetch(reinterpret_cast<const char*>(this));
    __builtin_prefetch(&particles_);
  }
  void PrefetchParts() const {
    // The particles' first lines: a hit's burst spans a few.
    constexpr std::uintptr_t kLine = 64, kMostBytes = 4 * kLine;
    const auto first = reinterpret_cast<std::uintptr_t>(particles_.data());
    const std::uintptr_t bytes = std::min<std::uintptr_t>(particles_.size() * sizeof(Particle), kMostBytes);
    __builtin_prefetch(particles_.data());
    for (std::uintptr_t line = (first & ~(kLine - 1)) + kLine; line < first + bytes; line += kLine)
      __builtin_prefetch(reinterpret_cast<const void*>(line));
    if (bursts_left_ > 0) {
      __builtin_prefetch(burst_done_.data());
      __builtin_prefetch(emission.bursts.data());
    }
  }
  // Marks every burst of the cycle not done.
  void ResetBursts();
  // Sets the playing flag, keeping the world's list of playing systems.
  void SetPlaying(bool playing);
  void Emit(int count);
  float Random01();
  template <typename F>
  void ForSelfAndChildren(bool withChildren, F&& f);

};

}  // namespace engine
