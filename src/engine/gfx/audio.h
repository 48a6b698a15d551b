// Audio: clips (WAV), sources that play a clip or a segment of it with a volume, and a global
// listener volume and pause. Playback positions are kept here, by real time, so headless runs
// behave as the window does; the device (SDL_mixer, or silence) only makes the sound.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace engine {

class FieldReader;

class GfxWorld;

class AudioClip {
 public:
  std::string name;
  std::string key;
  float length = 0;  // seconds
  int frequency = 0;
  int channels = 0;
  int samples = 0;
  int device_handle = -1;  // the device's loaded sound, -1 when none

  // Loads a WAV clip by asset key (cached); null (logged once) when missing or not a WAV.
  static std::shared_ptr<AudioClip> Load(const std::string& key);
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// Reads the format and length of a PCM WAV file.
bool ReadWavInfo(const std::string& path, AudioClip& out);

// Sound output. The default device is silent.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Loads the clip's sound; a handle, or -1.
  virtual int Load(const AudioClip& clip, const std::string& path) { return -1; }
  // Starts `clip` on the voice at `offset` seconds (stopping what the voice played).
  virtual void Play(int voice, const AudioClip& clip, float offset, bool loop, float volume) {}
  virtual void Stop(int voice) {}
  virtual void Pause(int voice, bool paused) {}
  virtual void SetVolume(int voice, float volume) {}
  virtual void SetMasterVolume(float volume) {}
  virtual void PauseAll(bool paused) {}
};

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;
  const char* typeName() const override { return "AudioSource"; }
  void ReadFields(const FieldReader& in);

  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip);
  float volume() const { return volume_; }
  void SetVolume(float v);
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  bool mute() const { return mute_; }
  void SetMute(bool on);
  bool playOnAwake = false;

  // Plays the clip from the start (or from the position set while stopped). Nothing while the
  // source is disabled or inactive.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays another clip once on its own voice; the source's own playback is untouched.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  bool isPlaying() const { return playing_ && !paused_; }
  // Playback position in seconds; setting it seeks.
  float time() const { return time_; }
  void SetTime(float t);

  // Advances the position by `dt` real seconds (the frame does this).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float EffectiveVolume() const;
  GfxWorld* world_;
  int registry_slot_ = -1;  // place in the world's list of its kind
  AudioClipPtr clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  int voice_;
  float sent_volume_ = -1;
};

class AudioListener {
 public:
  // Master volume (0 mutes everything).
  static float volume();
  static void SetVolume(float v);
  // Pauses every source (positions stop moving).
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
