// One effect channel: plays a segment [start, end] of a clip on the audio source of its scene
// object. A request made while a segment plays waits for the segment's end.
#pragma once

#include "engine/core/object.h"
#include "engine/gfx/audio.h"

class Controller_AudioPlay : public engine::Component {
 public:
  const char* typeName() const override { return "Controller_AudioPlay"; }

  // Enables or disables the channel's audio source (a disabled source is silent).
  void AudioEnable(bool on);
  // Records a request; the next frame step starts it (or the end of the running segment).
  void PlayAudio(engine::AudioClipPtr clip, float start, float end);
  // Stops the source; a pending request stays pending.
  void StopAudio();

  engine::Ref<engine::AudioSource> m_audio;
  engine::AudioClipPtr m_clip;
  float m_start = 0;
  float m_end = 0;
  float now = 0;
  bool invoke = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void BeginRequest();
};
