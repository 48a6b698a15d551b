/*
 * Simulates particles in the object's local space and turns them into camera-independent quads for
 * the world to draw. Play and Stop switch emission, while SetPlaying keeps the world's list of
 * playing systems in line with the play flag and the enabled state. Each Step ages and moves the
 * live particles, removes the dead, then emits bursts and the steady rate for the time covered. A
 * stopped system goes on playing until its last particle dies, when Step returns false and the
 * caller ends the play.
 */
#include "engine/gfx/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/world.h"

namespace engine {

ParticleSystem::ParticleSystem() : world_(&GfxWorld::Get()) {
  static uint32_t seed = 0x2545F491u;
  seed = seed * 1664525u + 1013904223u;
  // The generator in Random01 needs a non-zero state: from 0 it would yield 0 forever.
  rng_ = seed | 1u;
  world_->particles.Add(this, particle_slot_);
}

ParticleSystem::~ParticleSystem() {
  // Leaves the playing list first, so that it holds no pointer to a destroyed system.
  SetPlaying(false);
  world_->particles.Remove(this, particle_slot_);
}

// The world lists a system while it plays and its OnEnable has run without an OnDisable, so that
// the frame need not look at its object to know that it is active.
void ParticleSystem::SetPlaying(bool playing) {
  playing_ = playing;
  const bool listed = playing && enabledCalled();
  if (listed == (playing_slot_ >= 0)) return;
  if (listed)
    world_->AddPlaying(this);
  else
    world_->RemovePlaying(this);
}

float ParticleSystem::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // 24 bits fit a float exactly, so the result is at least 0 and strictly below 1.
  return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren || !gameObject()) {
    f(this);
    return;
  }
  for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem* ps) {
    // A system still emitting is left alone. One that was stopped but has live particles starts a
    // new cycle and keeps them.
    if (ps->playing_ && ps->emitting_) return;
    ps->SetPlaying(true);
    ps->emitting_ = true;
    ps->time_ = 0;
    ps->emit_accumulator_ = 0;
    ps->ResetBursts();
  });
}

void ParticleSystem::ResetBursts() {
  // Sized to the bursts present now; one added later in the cycle has no mark, and Step ignores it
  // until the next reset.
  burst_done_.assign(emission.bursts.size(), false);
  bursts_left_ = static_cast<int>(burst_done_.size());
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem* ps) {
    ps->emitting_ = false;
    if (clear) {
      ps->particles_.clear();
      ps->SetPlaying(false);
    } else if (ps->particles_.empty()) {
      ps->SetPlaying(false);
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem* ps) { ps->particles_.clear(); });
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) {
    // Clears the play flag first, because Play returns early for a system that is already playing
    // and emitting.
    SetPlaying(false);
    particles_.clear();
    Play(false);
  } else {
    SetPlaying(playing_);  // played while inactive: listed from now on
  }
}

void ParticleSystem::OnDisable() {
  particles_.clear();
  SetPlaying(false);
  emitting_ = false;
}

// The first range runs in memory from world_ through emitting_, so it depends on the order in
// which the class declares its fields.
void ParticleSystem::GatherActivationLines(ActivationLines& out) const {
  // The play state, the main settings and the burst marks that a play resets.
  out.Add(&world_, static_cast<std::size_t>(reinterpret_cast<const char*>(&emitting_ + 1) -
                                            reinterpret_cast<const char*>(&world_)));
  out.Add(&main, sizeof(main));
  out.Add(burst_done_.data(), burst_done_.size());
  out.Add(emission.bursts.data(), emission.bursts.size() * sizeof(Burst));
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
    Particle p;
    float spread = Clamp(shape.angle, 0, 180) * kDeg2Rad;
    // Angles are centred on local up: a spread of 25 gives directions from 65 to 115 degrees.
    float a = (Random01() * 2 - 1) * spread + kPi / 2;
    Vector3 dir{std::cos(a), std::sin(a), 0};
    float r = shape.radius * Random01();
    p.position = dir * r;
    p.velocity = dir * main.startSpeed;
    // A positive lifetime is required, since Collect divides by it.
    p.lifetime = main.startLifetime > 0 ? main.startLifetime : 0.001f;
    p.size = main.startSize;
    particles_.push_back(p);
  }
}

void ParticleSystem::Advance(float dt) {
  if (playing_ && isActiveAndEnabled() && !Step(dt)) SetPlaying(false);
}

bool ParticleSystem::Step(float dt) {
  // A negative, infinite or NaN step counts as 0.
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  // The list is searched for the dead only on a step in which some died.
  bool died = false;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= main.gravityModifier * 9.81f * dt;
    p.position += p.velocity * dt;
    died |= p.age >= p.lifetime;
  }
  if (died) std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    float before = time_;
    time_ += dt;
    const float dur = main.duration > 0 ? main.duration : 0.001f;
    int guard = 0;
    // Each pass covers one cycle's share of the step. With duration 1, time 0.9 and dt 0.3 the
    // first pass handles 0.9 to 1.0, the second 0 to 0.2.
    while (true) {
      float end = std::min(time_, dur);
      // Both ends of the window are inclusive, so a burst at exactly 0.5 lies in the step ending
      // there and in the next; its mark makes it fire once. Bursts are marked even while emission
      // is off, so they do not fire late.
      for (size_t i = 0; bursts_left_ > 0 && i < emission.bursts.size() && i < burst_done_.size(); ++i)
        if (!burst_done_[i] && emission.bursts[i].time >= before && emission.bursts[i].time <= end) {
          burst_done_[i] = true;
          --bursts_left_;
          if (emission.enabled) Emit(emission.bursts[i].count);
        }
      if (emission.enabled && emission.rateOverTime > 0) {
        emit_accumulator_ += (end - before) * emission.rateOverTime;
        int n = static_cast<int>(emit_accumulator_);
        // The fraction carries over: rate 10 at 0.016 s adds 0.16 a step, giving the first
        // particle on the seventh.
        emit_accumulator_ -= static_cast<float>(n);
        Emit(n);
      }
      if (time_ < dur) break;
      if (!main.loop) {
        emitting_ = false;
        break;
      }
      time_ -= dur;
      before = 0;
      ResetBursts();
      // Bounds the work of a long step over a tiny duration: 0.1 s over 0.001 s would be 100
      // cycles. After the seventeenth the remaining time is dropped.
      if (++guard > 16) {
        time_ = 0;
        break;
      }
    }
  }
  return emitting_ || !particles_.empty();
}

void ParticleSystem::Collect(std::vector<WorldDraw>& out) {
  if (particles_.empty()) return;
  Matrix4x4 m = transform()->localToWorldMatrix();
  WorldDraw d;
  if (sprite) d.texture.key = sprite->texture_key;
  d.color = Color::white();
  for (auto& p : particles_) {
    const float t = p.age / p.lifetime;
    // Half the current size: from 0.2 to 1 at mid-life is 0.6, so h is 0.3. It is applied after
    // the transform, so the object's scale and rotation move the centre but not the quad's shape.
    float h = (main.endSize >= 0 ? p.size + (main.endSize - p.size) * t : p.size) / 2;
    Vector3 c = m.MultiplyPoint(p.position);
    float alpha = main.startColor.a * (main.fadeOut ? 1 - t : 1);
    if (alpha <= 0) continue;
    WorldDraw q = d;
    q.color = main.startColor;
    q.color.a = alpha;
    Vector3 bl{c.x - h, c.y - h, c.z}, tl{c.x - h, c.y + h, c.z}, tr{c.x + h, c.y + h, c.z}, br{c.x + h, c.y - h, c.z};
    q.tris = {{bl, {0, 1}}, {tl, {0, 0}}, {tr, {1, 0}}, {bl, {0, 1}}, {tr, {1, 0}}, {br, {1, 1}}};
    out.push_back(std::move(q));
  }
}

}  // namespace engine
