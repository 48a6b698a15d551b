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
  // Pooled systems are stopped (disabling stops them): their flag is asked before the walk up
  // their objects.
  particles.ForEach([&](ParticleSystem* p) {
    if (p->isPlaying() && p->isActiveAndEnabled()) p->Advance(scaled);
  });
  audio_sources.ForEach([&](AudioSource* s) { s->Advance(real); });
}

}  // namespace engine
