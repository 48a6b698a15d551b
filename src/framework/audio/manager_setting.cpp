/*
 * Keeps five settings in step with the preference store and routes music and effect clips to audio
 * components in the scene. A setter updates its field and saves it; the music and sound ones then
 * switch their sources. Play requests look the path up in clips, which music and effects share,
 * and a path without an entry is loaded through LoadClip, whose callback fills the entry and
 * plays. Sources are searched for when first needed, so a request may find none.
 */
#include "framework/audio/manager_setting.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "framework/assets/assets_manager.h"

namespace {

// The strings name the stored values: under a changed one the old value is no longer found, and
// the setting falls back to its default.
constexpr const char* kMusicKey = "MusicSetting";
constexpr const char* kSoundKey = "SoundSetting";
constexpr const char* kVibrateKey = "VibrateSetting";
constexpr const char* kSenseKey = "ControllerSense";
constexpr const char* kTransparencyKey = "TranspareValue";

}  // namespace

void ManagerSetting::OnSingletonInit() {
  // Only a stored 1 reads as on; the setters write 1 or 0.
  bool music = engine::Prefs::GetInt(kMusicKey, 1) == 1;
  bool sound = engine::Prefs::GetInt(kSoundKey, 1) == 1;
  bool vibrate = engine::Prefs::GetInt(kVibrateKey, 1) == 1;
  float sense = engine::Prefs::GetFloat(kSenseKey, 0.25f);
  float transparency = engine::Prefs::GetFloat(kTransparencyKey, 1.0f);
  SetMusicSetting(music);
  SetSoundSetting(sound);
  SetVibrateSetting(vibrate);
  SetControllerSense(sense);
  SetTranspareValue(transparency);
}

void ManagerSetting::SetMusicSetting(bool on) {
  MusicSetting = on;
  engine::Prefs::SetInt(kMusicKey, on ? 1 : 0);
  engine::Prefs::Save();
  if (engine::AudioSource* bg = BG()) bg->SetEnabled(on);
}

void ManagerSetting::SetSoundSetting(bool on) {
  SoundSetting = on;
  engine::Prefs::SetInt(kSoundKey, on ? 1 : 0);
  engine::Prefs::Save();
  for (Controller_AudioPlay* channel :
       {Main(), Second(), Wingman(), Enemy_1(), Enemy_2(), Enemy_3(), Boss_1(), Boss_2(), CaDan()}) {
    if (channel != nullptr) channel->AudioEnable(on);
  }
}

void ManagerSetting::SetVibrateSetting(bool on) {
  VibrateSetting = on;
  engine::Prefs::SetInt(kVibrateKey, on ? 1 : 0);
  engine::Prefs::Save();
}

void ManagerSetting::SetControllerSense(float value) {
  ControllerSense = value;
  engine::Prefs::SetFloat(kSenseKey, value);
  engine::Prefs::Save();
}

void ManagerSetting::SetTranspareValue(float value) {
  TranspareValue = value;
  engine::Prefs::SetFloat(kTransparencyKey, value);
  engine::Prefs::Save();
}

void ManagerSetting::SetMusicVolumn(float value) {
  if (engine::AudioSource* bg = BG()) bg->SetVolume(value);
}

void ManagerSetting::SetSoundVolumn() {
  for (Controller_AudioPlay* channel : {Main(), Second(), Wingman(), Enemy_1(), Enemy_2(), Enemy_3(), Boss_1(), Boss_2()}) {
    if (channel != nullptr) channel->StopAudio();
  }
}

void ManagerSetting::SetVolume(bool on) {
  // currentMapObject may be unset, and calling an empty std::function throws.
  engine::GameObject* map = currentMapObject ? currentMapObject() : nullptr;
  if (map == nullptr) return;
  for (engine::Component* c : map->GetComponentsInChildren<engine::Component>(true)) {
    // Matched by type name; the first match is switched and later ones are left as they are.
    if (std::string_view(c->typeName()) == "Volume") {
      c->SetEnabled(!on);
      return;
    }
  }
}

void ManagerSetting::PlayAudioBG(const std::string& path) {
  auto it = clips.find(path);
  if (it != clips.end()) {
    // An entry without a clip ends the request: it is neither queued nor loaded again, even after
    // a failed load.
    if (!it->second) return;
    if (engine::AudioSource* bg = BG()) {
      bg->SetClip(it->second);
      if (!bg->isPlaying()) bg->Play();
    }
    return;
  }
  // Set before the load starts, so that a second request for the path meanwhile starts no load of
  // its own.
  clips[path] = nullptr;
  // path is captured by value: PlayAudioBG(int) passes a local string that is gone when a later
  // completion runs.
  LoadClip(path, [this, path](engine::AudioClipPtr clip) {
    clips[path] = clip;
    if (!clip) return;
    if (engine::AudioSource* bg = BG()) {
      bg->SetClip(clip);
      if (!bg->isPlaying()) bg->Play();
    }
  });
}

void ManagerSetting::PlayAudioBG(int random) {
  std::string path = kGameMapAudio;
  // 3 is the length of "{0}": for random 7 the file name becomes Scene_7.wav. Without the
  // placeholder find gives npos and replace throws.
  path.replace(path.find("{0}"), 3, std::to_string(random));
  PlayAudioBG(path);
}

void ManagerSetting::PlayAudioSound(const std::string& path, float start, float end) {
  PlayOn(CaDan(), path, start, end, true);
}

void ManagerSetting::PlayAudioSound(const std::string& path, int from, float start, float end) {
  Controller_AudioPlay* channel = from == 2 ? Second() : (from == 3 || from == 4) ? Wingman() : Main();
  PlayOn(channel, path, start, end, false);
}

void ManagerSetting::PlayOn(Controller_AudioPlay* channel, const std::string& path, float start, float end,
                            bool cut) {
  // The load may outlast the channel, so the reference is tested when the clip arrives. A null
  // channel does not prevent the load: the clip is still cached for later requests.
  engine::Ref<Controller_AudioPlay> target(channel);
  auto play = [target, start, end, cut](const engine::AudioClipPtr& clip) {
    Controller_AudioPlay* c = target.get();
    if (c == nullptr) return;
    // With the source stopped, the channel's next Update starts the request instead of waiting for
    // m_end.
    if (cut) c->StopAudio();
    c->PlayAudio(clip, start, end);
  };
  auto it = clips.find(path);
  if (it != clips.end()) {
    if (it->second) play(it->second);
    return;
  }
  clips[path] = nullptr;
  LoadClip(path, [this, path, play](engine::AudioClipPtr clip) {
    clips[path] = clip;
    if (clip) play(clip);
  });
}

void ManagerSetting::LoadClip(const std::string& path, std::function<void(engine::AudioClipPtr)> done) {
  engine::AssetHandle handle = AssetsManager::Instance().LoadAsset<engine::AudioClip>(path);
  if (!handle.valid()) {
    engine::LogError("Audio clip ", path, " could not be requested");
    done(nullptr);
    return;
  }
  handle.Completed([path, done = std::move(done)](const engine::AssetHandle& h) {
    done(h.succeeded() ? engine::AudioClip::Load(path) : nullptr);
  });
}

void ManagerSetting::Missing(const char* path) {
  // insert reports true only for a path not yet in the set, so a channel asked for again and again
  // logs one line.
  if (missing_.insert(path).second) engine::LogError("Audio channel ", path, " is missing from the scene");
}

engine::AudioSource* ManagerSetting::BG() {
  if (!m_bg) {
    engine::GameObject* obj = engine::GameObject::Find("Audios/BG");
    m_bg = obj != nullptr ? obj->GetComponent<engine::AudioSource>() : nullptr;
    if (!m_bg) Missing("Audios/BG");
  }
  return m_bg.get();
}

Controller_AudioPlay* ManagerSetting::Channel(engine::Ref<Controller_AudioPlay>& slot, const char* path) {
  // slot is the caller's member, so a found channel is kept for the next call. A failed search
  // leaves it empty and the next call searches again; an object without the component counts as
  // missing too.
  if (!slot) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    slot = obj != nullptr ? obj->GetComponent<Controller_AudioPlay>() : nullptr;
    if (!slot) Missing(path);
  }
  return slot.get();
}

Controller_AudioPlay* ManagerSetting::Main() { return Channel(m_main, "Audios/MainWeapon"); }
Controller_AudioPlay* ManagerSetting::Second() { return Channel(m_second, "Audios/SecondWeapon"); }
Controller_AudioPlay* ManagerSetting::Wingman() { return Channel(m_wingman, "Audios/WingmanWeapon"); }
Controller_AudioPlay* ManagerSetting::Enemy_1() { return Channel(m_enemy_1, "Audios/Enemy_1"); }
Controller_AudioPlay* ManagerSetting::Enemy_2() { return Channel(m_enemy_2, "Audios/Enemy_2"); }
Controller_AudioPlay* ManagerSetting::Enemy_3() { return Channel(m_enemy_3, "Audios/Enemy_3"); }
Controller_AudioPlay* ManagerSetting::Boss_1() { return Channel(m_boss_1, "Audios/Boss_1"); }
Controller_AudioPlay* ManagerSetting::Boss_2() { return Channel(m_boss_2, "Audios/Boss_2"); }
Controller_AudioPlay* ManagerSetting::CaDan() { return Channel(m_cadan, "Audios/Effects"); }
