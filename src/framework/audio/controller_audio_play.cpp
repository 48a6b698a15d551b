/*
 * PlayAudio only records a request, and a later one replaces it; Update starts it through
 * BeginRequest once the source is idle or the position last read reaches m_end.
 */
#include "framework/audio/controller_audio_play.h"

void Controller_AudioPlay::Awake() { m_audio = GetComponent<engine::AudioSource>(); }

void Controller_AudioPlay::AudioEnable(bool on) {
  if (engine::AudioSource* source = m_audio.get()) source->SetEnabled(on);
}

void Controller_AudioPlay::PlayAudio(engine::AudioClipPtr clip, float start, float end) {
  if (!m_audio) return;
  m_clip = std::move(clip);
  m_start = start;
  m_end = end;
  invoke = true;
}

void Controller_AudioPlay::StopAudio() {
  if (engine::AudioSource* source = m_audio.get()) source->Stop();
}

void Controller_AudioPlay::Update() {
  engine::AudioSource* source = m_audio.get();
  if (source == nullptr) return;
  bool pending = invoke && m_clip != nullptr;
  if (source->isPlaying()) {
    if (now >= m_end) {
      if (pending) {
        BeginRequest();
      } else {
        source->Stop();
      }
    } else {
      now = source->time();
    }
    return;
  }
  if (pending) BeginRequest();
}

void Controller_AudioPlay::BeginRequest() {
  engine::AudioSource* source = m_audio.get();
  source->SetClip(m_clip);
  source->Play();
  source->SetTime(m_start);
  // Left at the old segment's last position, now could already be past m_end, and the next Update
  // would stop the new segment at once.
  now = 0;
  invoke = false;
}
