/*
 * Parses WAV headers into cached clips and tracks each source's playback as a small state machine
 * that sends commands to the world's audio device. Sources address the device only by voice number
 * and never ask it for a position: Advance moves the position, and it alone notices that a clip
 * has ended. The clip cache, master volume and pause flag live in one state object obtained from
 * the current engine, so all sources share them.
 */
#include "engine/gfx/audio.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/world.h"

namespace engine {
namespace {

struct AudioState {
  std::map<std::string, AudioClipPtr> clips;
  float master = 1;
  bool paused = false;
};

AudioState& State() { return Engine::Current().Service<AudioState>(); }

std::atomic<int> g_next_voice{1};

uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

// Walks the RIFF chunks until "data", whose size gives the length. "fmt " has to come first,
// because format is still 0 otherwise and the check fails. Example: 176400 data bytes, stereo, 16
// bit at 44100 Hz make 4-byte frames, so 44100 samples and 1 second.
bool ReadWavInfo(const std::string& path, AudioClip& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12)) return false;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return false;
  int channels = 0, rate = 0, bits = 0, format = 0;
  // Bounds the walk, so a file with 64 chunks and no "data" among them fails.
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return false;
    uint32_t size = Le32(ch + 4);
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      if (size < 16 || size > 1024) return false;
      unsigned char f[1024];
      if (!in.read(reinterpret_cast<char*>(f), size)) return false;
      format = Le16(f);
      channels = Le16(f + 2);
      rate = static_cast<int>(Le32(f + 4));
      bits = Le16(f + 14);
      if (size & 1) in.ignore(1);
    } else if (std::memcmp(ch, "data", 4) == 0) {
      if (format != 1 || channels <= 0 || channels > 8 || rate <= 0 || rate > 384000 || (bits != 8 && bits != 16))
        return false;
      uint32_t frame = static_cast<uint32_t>(channels * (bits / 8));
      out.channels = channels;
      out.frequency = rate;
      out.samples = static_cast<int>(size / frame);
      out.length = static_cast<float>(out.samples) / static_cast<float>(rate);
      return true;
    } else {
      // Chunks are padded to an even size: one of 5 bytes takes up 6.
      in.ignore(static_cast<std::streamsize>(size + (size & 1)));
    }
  }
  return false;
}

AudioClipPtr AudioClip::Load(const std::string& key) {
  auto& clips = State().clips;
  auto it = clips.find(key);
  if (it != clips.end()) return it->second;
  AudioClipPtr clip;
  std::string path = ResolveContentPath(key);
  auto c = std::make_shared<AudioClip>();
  if (!path.empty() && ReadWavInfo(path, *c)) {
    c->key = key;
    size_t slash = key.find_last_of('/');
    c->name = key.substr(slash == std::string::npos ? 0 : slash + 1);
    // The key "sfx/hit.wav" gives the name "hit".
    if (size_t dot = c->name.find_last_of('.'); dot != std::string::npos) c->name.resize(dot);
    c->device_handle = GfxWorld::Get().audio().Load(*c, path);
    clip = c;
  } else {
    LogError("Audio clip not found or not a PCM WAV: '", key, "'");
  }
  // A failed load is cached as null too, so later calls with that key neither read the file nor
  // log again.
  clips[key] = clip;
  return clip;
}

// ---- AudioSource --------------------------------------------------------------------------

AudioSource::AudioSource() : world_(&GfxWorld::Get()), voice_(g_next_voice++) { world_->audio_sources.Add(this, registry_slot_); }

AudioSource::~AudioSource() {
  if (playing_) world_->audio().Stop(voice_);
  world_->audio_sources.Remove(this, registry_slot_);
}

float AudioSource::EffectiveVolume() const { return mute_ ? 0.0f : Clamp01(volume_); }

// Setting the clip already held changes nothing, so its playback goes on. Another clip stops the
// voice first and starts from zero.
void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
  time_ = 0;
}

void AudioSource::SetVolume(float v) {
  if (std::isnan(v)) v = 0;
  volume_ = Clamp01(v);
  // The device hears of a change only while the source plays and only if the audible value differs
  // from the last one sent. Play sends the current value itself.
  if (playing_ && EffectiveVolume() != sent_volume_) {
    sent_volume_ = EffectiveVolume();
    world_->audio().SetVolume(voice_, sent_volume_);
  }
}

void AudioSource::SetMute(bool on) {
  mute_ = on;
  // Passing the unchanged volume sends the new audible level: at volume 0.8, muting sends 0 and
  // unmuting sends 0.8 again.
  SetVolume(volume_);
}

void AudioSource::Play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  // A playing source restarts; a stopped or paused one starts at its position.
  if (playing_ && !paused_) time_ = 0;
  // Written as a negated range test so that NaN also resets to the start, as does a position at
  // the very end.
  if (!(time_ >= 0 && time_ < clip_->length)) time_ = 0;
  playing_ = true;
  paused_ = false;
  sent_volume_ = EffectiveVolume();
  world_->audio().Play(voice_, *clip_, time_, loop_, sent_volume_);
}

void AudioSource::Stop() {
  if (playing_) world_->audio().Stop(voice_);
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

// playing_ stays set during a pause; UnPause and Play rely on it to tell a paused source from a
// stopped one.
void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  world_->audio().Pause(voice_, true);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  world_->audio().Pause(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  // Each shot takes a fresh voice number, so shots can overlap. The number isn't kept, so Stop and
  // Pause on this source don't reach it. The product is clamped, not the scale: 0.5 times 1.5
  // plays at 0.75.
  world_->audio().Play(g_next_voice++, *clip, 0, false, mute_ ? 0 : Clamp01(volume_ * volumeScale));
}

void AudioSource::SetTime(float t) {
  if (!clip_ || std::isnan(t)) return;
  time_ = Clamp(t, 0, clip_->length);
  // A running voice is started again at the new offset, as the device has no seek call. A stopped
  // source just keeps the position for the next Play.
  if (playing_ && !paused_) world_->audio().Play(voice_, *clip_, time_, loop_, EffectiveVolume());
}

void AudioSource::Advance(float dt) {
  if (!playing_ || paused_ || !clip_ || AudioListener::pause()) return;
  time_ += dt;
  if (time_ >= clip_->length) {
    if (loop_ && clip_->length > 0) {
      // Keeps the overshoot, so a 2 second loop that reaches 2.2 continues at 0.2. A zero-length
      // clip takes the other branch, since fmod by zero would give NaN.
      time_ = std::fmod(time_, clip_->length);
    } else {
      playing_ = false;
      time_ = 0;
    }
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// Unlike Stop, this keeps the position, so a Play after enabling again continues from there.
void AudioSource::OnDisable() {
  if (playing_) world_->audio().Stop(voice_);
  playing_ = false;
  paused_ = false;
}

float AudioListener::volume() { return State().master; }
void AudioListener::SetVolume(float v) {
  if (std::isnan(v)) v = 0;
  State().master = Clamp01(v);
  GfxWorld::Get().audio().SetMasterVolume(State().master);
}
bool AudioListener::pause() { return State().paused; }
void AudioListener::SetPause(bool paused) {
  State().paused = paused;
  GfxWorld::Get().audio().PauseAll(paused);
}

}  // namespace engine
