// The player's settings (music, sound effects, screen shake, drag sensitivity, opacity of the
// player's shots), kept in the preference store, and the audio they drive: one music source
// and nine effect channels found in the scene under "Audios".
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/object.h"
#include "engine/gfx/audio.h"
#include "framework/audio/controller_audio_play.h"
#include "framework/core/singleton.h"

class ManagerSetting : public Singleton<ManagerSetting> {
 public:
  // Reads the five settings from the preference store (defaults: on, on, on, 0.25, 1) and
  // applies them through the setters, which write them back.
  void OnSingletonInit() override;

  void SetMusicSetting(bool on);
  void SetSoundSetting(bool on);
  void SetVibrateSetting(bool on);
  void SetControllerSense(float value);
  void SetTranspareValue(float value);
  bool MusicSettingState() const { return MusicSetting; }
  bool SoundSettingState() const { return SoundSetting; }
  bool VibrateSettingState() const { return VibrateSetting; }
  float ControllerSenseState() const { return ControllerSense; }
  float TranspareValueState() const { return TranspareValue; }

  // The music source's volume.
  void SetMusicVolumn(float value);
  // Stops the weapon, enemy and boss channels (not the graze channel).
  void SetSoundVolumn();
  // Switches the post-processing volume under the current map object off (true) or on.
  void SetVolume(bool on);

  // Plays the music clip at `path` (loaded once; a clip still loading or that failed to load
  // is not played).
  void PlayAudioBG(const std::string& path);
  // The same with the scene music of number `random`.
  void PlayAudioBG(int random);
  // Plays [start, end] of the clip at `path` on the graze channel, cutting off its sound.
  void PlayAudioSound(const std::string& path, float start, float end);
  // The same on the channel of firing slot `from` (2 second weapon, 3 and 4 wingman, else the
  // main weapon), after the segment it plays.
  void PlayAudioSound(const std::string& path, int from, float start, float end);

  // Channels, found by their scene path on first use (null, logged once, when missing).
  engine::AudioSource* BG();
  Controller_AudioPlay* Main();
  Controller_AudioPlay* Second();
  Controller_AudioPlay* Wingman();
  Controller_AudioPlay* Enemy_1();
  Controller_AudioPlay* Enemy_2();
  Controller_AudioPlay* Enemy_3();
  Controller_AudioPlay* Boss_1();
  Controller_AudioPlay* Boss_2();
  Controller_AudioPlay* CaDan();

  // The scene music of a map: the number replaces "{0}".
  static constexpr const char* kGameMapAudio = "Assets/Resource/Resource/Sounds/BG/Scene_{0}.wav";

  bool MusicSetting = true;
  bool SoundSetting = true;
  bool VibrateSetting = true;
  float ControllerSense = 0.25f;
  float TranspareValue = 1.0f;
  // Asset path -> clip; an entry without a clip is still loading or failed to load.
  std::map<std::string, engine::AudioClipPtr> clips;
  // The map director's current map object, or null; set by the battle flow.
  std::function<engine::GameObject*()> currentMapObject;

 private:
  friend class Singleton<ManagerSetting>;
  ManagerSetting() = default;

  Controller_AudioPlay* Channel(engine::Ref<Controller_AudioPlay>& slot, const char* path);
  void Missing(const char* path);
  // Loads a clip through the asset manager; `done` gets the clip, or null when it failed.
  void LoadClip(const std::string& path, std::function<void(engine::AudioClipPtr)> done);
  void PlayOn(Controller_AudioPlay* channel, const std::string& path, float start, float end, bool cut);

  engine::Ref<Controller_AudioPlay> m_main, m_second, m_wingman, m_enemy_1, m_enemy_2, m_enemy_3, m_boss_1,
      m_boss_2, m_cadan;
  engine::Ref<engine::AudioSource> m_bg;
  std::set<std::string> missing_;
};
