#include "engine/gfx/world.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/audio.h"
#include "engine/gfx/events.h"
#include "engine/gfx/gfx_components.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/text_layout.h"

namespace engine {

GfxWorld::GfxWorld()
    : events_(std::make_unique<EventSystem>()),
      headless_fonts_(std::make_unique<HeadlessFontMetrics>()),
      silent_audio_(std::make_unique<AudioDevice>()) {
  RegisterGfxComponents();
  Engine& eng = Engine::Current();
  engine_ = &eng;
  hooks_.push_back(eng.AddFrameHook(FramePhase::Input, [this] { InputPhase(); }));
  hooks_.push_back(eng.AddFrameHook(FramePhase::PostUpdate, [this] { PostUpdatePhase(); }));
}

GfxWorld::~GfxWorld() {
  for (int id : hooks_) engine_->RemoveFrameHook(id);
}

GfxWorld& GfxWorld::Get() { return Engine::Current().Service<GfxWorld>(); }

FontMetrics& GfxWorld::fonts() { return fonts_ ? *fonts_ : *headless_fonts_; }
AudioDevice& GfxWorld::audio() { return audio_ ? *audio_ : *silent_audio_; }

void GfxWorld::InputPhase() {
  input.BeginFrame(Time::unscaledDeltaTime());
  UpdateLayout();
  events_->Process();
}

void GfxWorld::PostUpdatePhase() {
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  animators.ForEach([&](Animator* a) {
    if (a->isActiveAndEnabled()) a->Advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? real : scaled);
  });
  // Backwards: a system that stops leaves the list, and the one moved into its place has been
  // advanced already.
  // The systems lie apart in memory: each is fetched some steps ahead, what it points to a few
  // steps later.
  constexpr size_t kAhead = 8;
  // A listed system is on an active object (see ParticleSystem::SetPlaying): its own flags say
  // the rest of isActiveAndEnabled. A listed system is disabled only after a destroy request
  // (which keeps OnDisable for the safe point), so while none waits no flags need reading.
  const bool doomed = engine_->destroysPending();
  ParticleSystem* const* list = playing_particles_.data();
  for (size_t i = playing_particles_.size(); i-- > 0;) {
    if (i >= 2 * kAhead) list[i - 2 * kAhead]->PrefetchSelf(doomed);
    if (i >= kAhead) list[i - kAhead]->PrefetchParts();
    ParticleSystem* p = list[i];
    if ((!doomed || (p->enabled() && !p->destroyRequested())) && !p->Step(scaled)) {
      // As SetPlaying(false) on a listed system.
      p->playing_ = false;
      RemovePlaying(p);
    }
  }
  audio_sources.ForEach([&](AudioSource* s) { s->Advance(real); });
}

void GfxWorld::AddPlaying(ParticleSystem* p) {
  p->playing_slot_ = static_cast<int>(playing_particles_.size());
  playing_particles_.push_back(p);
}

void GfxWorld::RemovePlaying(ParticleSystem* p) {
  const auto at = static_cast<size_t>(p->playing_slot_);
  ParticleSystem* last = playing_particles_.back();
  playing_particles_[at] = last;
  last->playing_slot_ = static_cast<int>(at);
  playing_particles_.pop_back();
  p->playing_slot_ = -1;
}

}  // namespace engine
