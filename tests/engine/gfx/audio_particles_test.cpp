#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gfx/audio.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/world.h"

using namespace engine;

namespace {

// Records what the device was asked to do.
class RecordingDevice : public AudioDevice {
 public:
  std::vector<std::string> calls;
  void Play(int, const AudioClip& clip, float offset, bool loop, float volume) override {
    char buf[128];
    std::snprintf(buf, sizeof buf, "play %s at %.2f%s vol %.2f", clip.name.c_str(), offset, loop ? " loop" : "", volume);
    calls.push_back(buf);
  }
  void Stop(int) override { calls.push_back("stop"); }
};

AudioClipPtr Clip(float length) {
  auto c = std::make_shared<AudioClip>();
  c->name = "beep";
  c->length = length;
  return c;
}

}  // namespace

TEST(Audio, SourcesKeepTheirPositionByRealTime) {
  Engine eng;
  RecordingDevice dev;
  GfxWorld::Get().SetAudioDevice(&dev);
  auto* src = GameObject::Create("Audios")->AddComponent<AudioSource>();
  src->SetClip(Clip(1.0f));
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  eng.StepSeconds(0.5f);
  EXPECT_NEAR(src->time(), 0.5f, 0.02f);
  Time::SetTimeScale(0);  // audio does not stop with the game's clock
  eng.StepSeconds(0.6f);
  EXPECT_FALSE(src->isPlaying());
  Time::SetTimeScale(1);
  src->SetLoop(true);
  src->Play();
  src->SetTime(0.9f);  // a segment from 0.9 s
  eng.StepSeconds(0.2f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.1f, 0.02f);
  ASSERT_GE(dev.calls.size(), 3u);
  EXPECT_EQ(dev.calls[0], "play beep at 0.00 vol 1.00");
  EXPECT_EQ(dev.calls.back(), "play beep at 0.90 loop vol 1.00");
  src->SetEnabled(false);  // a disabled source is silent and keeps its clip
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(src->clip());
  GfxWorld::Get().SetAudioDevice(nullptr);
}

TEST(Audio, ListenerPauseFreezesPositionsAndVolumeIsClamped) {
  Engine eng;
  auto* src = GameObject::Create("Music")->AddComponent<AudioSource>();
  src->SetClip(Clip(10));
  src->SetVolume(3);
  EXPECT_EQ(src->volume(), 1.0f);
  src->Play();
  AudioListener::SetPause(true);
  eng.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(src->time(), 0);
  AudioListener::SetPause(false);
  AudioListener::SetVolume(-1);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST(Audio, WavClipsLoadByKeyAndBadFilesAreLogged) {
  Engine eng;
  auto clip = AudioClip::Load("Assets/Resource/Demo/Audio/click.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "click");
  EXPECT_EQ(clip->frequency, 22050);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_NEAR(clip->length, 0.25f, 1e-3);
  LogCapture logs;
  EXPECT_FALSE(AudioClip::Load("Assets/Resource/Demo/Sprites/ship.svg"));
  EXPECT_FALSE(AudioClip::Load("../outside.wav"));
  EXPECT_TRUE(logs.Contains("not a PCM WAV"));
  auto path = std::filesystem::temp_directory_path() / "qo_truncated.wav";
  std::ofstream(path, std::ios::binary) << "RIFF\x10\0\0\0WAVEfmt ";
  AudioClip info;
  EXPECT_FALSE(ReadWavInfo(path.string(), info));
  std::filesystem::remove(path);
}

TEST(Particles, BurstsOnceAStreamAtItsRateAndStopsWhenDone) {
  Engine eng;
  auto* ps = GameObject::Create("Boom")->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->main.startLifetime = 0.3f;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, 12}};
  ps->Stop(false, true);
  ps->Play();
  eng.StepFrames(2);
  EXPECT_EQ(ps->particleCount(), 12);
  eng.StepSeconds(0.4f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // emission runs its duration
  eng.StepSeconds(0.2f);
  EXPECT_FALSE(ps->isPlaying());

  auto* stream = GameObject::Create("Trail")->AddComponent<ParticleSystem>();
  stream->main.startLifetime = 10;
  stream->emission.rateOverTime = 30;
  eng.StepSeconds(1.0f);
  EXPECT_NEAR(stream->particleCount(), 30, 2);
  stream->main.startColor.a = 0.5f;  // alpha of the player's shots
  std::vector<WorldDraw> draws;
  stream->Collect(draws);
  ASSERT_FALSE(draws.empty());
  EXPECT_LE(draws[0].color.a, 0.5f);
  stream->Stop();
  int n = stream->particleCount();
  eng.StepFrames(5);
  EXPECT_EQ(stream->particleCount(), n);  // no new ones, the old ones live on
}

TEST(Particles, SizeMovesFromStartToEndOverTheLifetime) {
  Engine eng;
  auto width = [](ParticleSystem* ps) {
    std::vector<WorldDraw> draws;
    ps->Collect(draws);
    if (draws.empty()) return -1.0f;
    float lo = 1e9f, hi = -1e9f;
    for (auto& [p, uv] : draws[0].tris) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    return hi - lo;
  };
  struct Case {
    float endSize;
    float early, late;  // widths near the start and at 3/4 of the lifetime
  };
  for (const Case& c : {Case{-1, 1, 1}, Case{3, 1.2f, 2.5f}, Case{0, 0.95f, 0.25f}}) {
    auto* ps = GameObject::Create("Ring")->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.startSpeed = 0;
    ps->main.startSize = 1;
    ps->main.endSize = c.endSize;
    ps->main.startLifetime = 1;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 1}};
    ps->Stop(false, true);
    ps->Play();
    eng.StepSeconds(0.05f);
    EXPECT_NEAR(width(ps), c.early, 0.15f) << c.endSize;
    eng.StepSeconds(0.7f);
    EXPECT_NEAR(width(ps), c.late, 0.15f) << c.endSize;
  }
}

// The frame advances exactly the playing systems on active objects, once each, also when
// several stop in the same frame or one is played again after stopping.
TEST(Particles, EachPlayingActiveSystemAdvancesOncePerFrame) {
  Engine eng;
  auto make = [](const char* name, float duration) {
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = duration;
    ps->main.startLifetime = 0.01f;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {};
    ps->Stop(false, true);
    return ps;
  };
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 12; ++i) systems.push_back(make("ps", i % 3 == 0 ? 0.05f : 10.0f));
  ParticleSystem* hidden = make("hidden", 10);
  hidden->gameObject()->SetActive(false);
  ParticleSystem* off = make("off", 10);
  ParticleSystem* gone = make("gone", 10);
  for (ParticleSystem* ps : systems) ps->Play();
  hidden->Play();
  off->Play();
  off->SetEnabled(false);  // disabling stops it
  gone->Play();
  GameObject::Destroy(gone->gameObject());
  eng.StepFrames(10);
  const float dt = Time::deltaTime();
  for (size_t i = 0; i < systems.size(); ++i) {
    if (i % 3 == 0) {
      EXPECT_FALSE(systems[i]->isPlaying()) << i;
    } else {
      EXPECT_TRUE(systems[i]->isPlaying()) << i;
      EXPECT_NEAR(systems[i]->time(), 10 * dt, 1e-4f) << i;
    }
  }
  EXPECT_TRUE(hidden->isPlaying());
  EXPECT_EQ(hidden->time(), 0);
  EXPECT_FALSE(off->isPlaying());
  systems[0]->Play();
  hidden->gameObject()->SetActive(true);  // plays on awake: starts again from zero
  eng.StepFrames(1);
  EXPECT_NEAR(systems[0]->time(), dt, 1e-5f);
  EXPECT_NEAR(hidden->time(), dt, 1e-5f);
}

// A system played while it cannot run (its object or a parent inactive, or itself disabled)
// waits, and advances from the frame on which it can.
TEST(Particles, APlayedSystemAdvancesOnlyWhileItsObjectIsActiveAndItIsEnabled) {
  enum class Hold { Object, Parent, Component };
  for (Hold hold : {Hold::Object, Hold::Parent, Hold::Component}) {
    Engine eng;
    GameObject* parent = GameObject::Create("Parent");
    auto* ps = GameObject::Create("Sparks", parent)->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 10;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {};
    auto release = [&](bool on) {
      switch (hold) {
        case Hold::Object: ps->gameObject()->SetActive(on); break;
        case Hold::Parent: parent->SetActive(on); break;
        case Hold::Component: ps->SetEnabled(on); break;
      }
    };
    release(false);
    ps->Play();
    eng.StepFrames(3);
    EXPECT_TRUE(ps->isPlaying()) << static_cast<int>(hold);
    EXPECT_EQ(ps->time(), 0) << static_cast<int>(hold);
    release(true);
    eng.StepFrames(4);
    const float dt = Time::deltaTime();
    EXPECT_NEAR(ps->time(), 4 * dt, 1e-4f) << static_cast<int>(hold);
    release(false);  // stops it
    eng.StepFrames(2);
    EXPECT_FALSE(ps->isPlaying()) << static_cast<int>(hold);
    release(true);
    eng.StepFrames(2);
    EXPECT_FALSE(ps->isPlaying()) << static_cast<int>(hold);
  }
}

namespace {
// Runs `act` in the Update of one chosen frame.
class DoomOnUpdate : public Component {
 public:
  std::function<void()> act;

 private:
  void Update() override {
    if (act) std::exchange(act, nullptr)();
  }
};
}  // namespace

// A system whose destruction was requested earlier in the frame (its object's, a parent's or
// its own, also when it was disabled after that) is not advanced by the frame's step; the
// engine says a destroy waits exactly while one does.
TEST(Particles, ASystemDoomedEarlierInTheFrameIsNotAdvanced) {
  enum class Doom { None, Object, Parent, Component, DisabledAfterwards, Later };
  for (Doom doom : {Doom::None, Doom::Object, Doom::Parent, Doom::Component, Doom::DisabledAfterwards, Doom::Later}) {
    Engine eng;
    GameObject* parent = GameObject::Create("Parent");
    auto* ps = GameObject::Create("Sparks", parent)->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 10;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {};
    ps->Play();
    auto* doomer = GameObject::Create("Doomer")->AddComponent<DoomOnUpdate>();
    eng.StepFrames(3);
    const float before = ps->time();
    ASSERT_GT(before, 0) << static_cast<int>(doom);
    doomer->act = [&] {
      switch (doom) {
        case Doom::None: break;
        case Doom::Object: GameObject::Destroy(ps->gameObject()); break;
        case Doom::Parent: GameObject::Destroy(parent); break;
        case Doom::Component: GameObject::Destroy(ps); break;
        case Doom::DisabledAfterwards:
          GameObject::Destroy(ps->gameObject());
          ps->SetEnabled(false);
          break;
        case Doom::Later: GameObject::Destroy(ps->gameObject(), 5); break;
      }
    };
    // Frame hooks run in the order they were added: this one after the world's step, before the
    // frame frees what was requested.
    bool seen = false, pending = false;
    float after = -1;
    const int hook = eng.AddFrameHook(FramePhase::PostUpdate, [&] {
      if (seen) return;
      seen = true;
      pending = eng.destroysPending();
      after = ps->time();
    });
    eng.StepFrames(1);
    eng.RemoveFrameHook(hook);
    const bool doomed = doom != Doom::None && doom != Doom::Later;
    EXPECT_EQ(pending, doomed) << static_cast<int>(doom);
    if (doomed)
      EXPECT_EQ(after, before) << static_cast<int>(doom);
    else
      EXPECT_GT(after, before) << static_cast<int>(doom);
    EXPECT_FALSE(eng.destroysPending()) << static_cast<int>(doom);
  }
}

// Every burst of a cycle fires once when its time comes, also after others fired, and a looping
// system fires them all again in each cycle.
TEST(Particles, EachBurstFiresOnceACycle) {
  struct Step {
    float seconds;  // stepped before the count is checked
    int emitted;    // particles made so far
  };
  struct Case {
    const char* name;
    ParticleSystem::Bursts bursts;
    bool loop;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"one at the start", {{0, 3}}, false, {{0.1f, 3}, {0.5f, 3}}},
      {"later ones after the first", {{0, 1}, {0.3f, 2}, {0.6f, 4}}, false, {{0.1f, 1}, {0.3f, 3}, {0.3f, 7}, {0.5f, 7}}},
      {"out of order", {{0.6f, 4}, {0, 1}}, false, {{0.1f, 1}, {0.6f, 5}}},
      {"past the duration never", {{0, 1}, {2.0f, 5}}, false, {{0.1f, 1}, {0.5f, 1}}},
      {"again each cycle", {{0, 1}, {0.5f, 2}}, true, {{0.1f, 1}, {0.5f, 3}, {0.5f, 4}, {0.5f, 6}}},
  };
  for (const Case& c : cases) {
    Engine eng;
    auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ps->main.loop = c.loop;
    ps->main.duration = 1;
    ps->main.startLifetime = 100;
    ps->main.maxParticles = 1000;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = c.bursts;
    ps->Stop(false, true);
    ps->Play();
    for (const Step& s : c.steps) {
      eng.StepSeconds(s.seconds);
      EXPECT_EQ(ps->particleCount(), s.emitted) << c.name << " after " << s.seconds;
    }
  }
}
