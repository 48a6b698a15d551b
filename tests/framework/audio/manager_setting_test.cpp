/*
 * Runs the ManagerSetting singleton against a live engine, with silent WAV files and stored
 * preferences kept in a temporary folder. The fixture builds one music source and nine effect
 * channels under a common parent; the tests then call the singleton and step frames, because loads
 * and channel requests take effect as frames run. Settings are checked on the singleton, in the
 * stored preferences and on the audio sources they switch. Tests that preset preferences do so
 * before OnSingletonInit, which reads them.
 */
#include "framework/audio/manager_setting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/gfx/sprite.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The order fixes the index that channel(i) and source(i) take: 0 is MainWeapon, 8 is Effects. The
// tests hard-code these numbers, so reordering the names breaks them.
const char* const kChannelPaths[] = {"MainWeapon", "SecondWeapon", "WingmanWeapon", "Enemy_1", "Enemy_2",
                                     "Enemy_3",    "Boss_1",       "Boss_2",        "Effects"};

// A mono 8-bit PCM WAV of `seconds` at 1000 Hz.
void WriteWav(const fs::path& path, float seconds) {
  // An ofstream doesn't create missing folders, and the scene music lies several levels deep.
  fs::create_directories(path.parent_path());
  auto samples = static_cast<std::uint32_t>(seconds * 1000);
  std::ofstream out(path, std::ios::binary);
  // Writes the low byte first, as WAV requires, whatever the byte order of the host: 1000 (0x3E8)
  // goes out as E8 03 00 00.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.put(static_cast<char>(v));
    out.put(static_cast<char>(v >> 8));
  };
  out.write("RIFF", 4);
  // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of format chunk, 8 of
  // data header, then the samples. Half a second gives 500 samples, so 536 here and a file of 544
  // bytes.
  u32(36 + samples);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(1000);
  // Bytes per second. It equals the sample rate only because a frame is one channel of one byte;
  // another format must change this and the block size below.
  u32(1000);
  u16(1);
  u16(8);
  out.write("data", 4);
  u32(samples);
  // Unsigned 8-bit PCM is centred on 128, so these samples are silence.
  for (std::uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(128));
}

// Stands for the map's post-processing volume.
class Volume : public engine::Component {
 public:
  // The class is local to this file, so outside code can't name its type; this string is what it
  // can be recognised by.
  const char* typeName() const override { return "Volume"; }
};

class ManagerSettingTest : public ::testing::Test {
 protected:
  // Runs after root_ and eng_ are built and before SetUp, so the preferences go to the temporary
  // folder before a test touches them. The 3 s clips leave room for segments that start at 2 s,
  // and Scene_3.wav is the file that PlayAudioBG(3) must find.
  ManagerSettingTest() {
    engine::Application::SetPersistentDataPath((root_ / "data").string());
    for (const char* name : {"long.wav", "short.wav", "music.wav"})
      WriteWav(root_ / "content" / "Sounds" / name, std::string_view(name) == "short.wav" ? 0.5f : 3.0f);
    WriteWav(root_ / "content" / "Assets/Resource/Resource/Sounds/BG/Scene_3.wav", 3.0f);
  }
  ~ManagerSettingTest() override { engine::Application::SetPersistentDataPath(""); }
  // Rebuilds the object tree for each test. Each channel object carries both an AudioSource and
  // its controller, since source(i) reaches the one through the other.
  void SetUp() override {
    engine::SetContentRoot((root_ / "content").string());
    engine::Assets::Get().UseContentRoot(root_ / "content");
    engine::GameObject* audios = engine::GameObject::Create("Audios");
    bg_ = engine::GameObject::Create("BG", audios)->AddComponent<engine::AudioSource>();
    for (const char* name : kChannelPaths) {
      engine::GameObject* obj = engine::GameObject::Create(name, audios);
      obj->AddComponent<engine::AudioSource>();
      channels_.push_back(obj->AddComponent<Controller_AudioPlay>());
    }
    eng_.StepFrames(1);
    // The clip cache lives in the shared singleton. Tests that expect a first request to wait for
    // its load need it empty.
    settings().clips.clear();
  }
  void TearDown() override { engine::SetContentRoot(""); }

  static ManagerSetting& settings() { return ManagerSetting::Instance(); }
  Controller_AudioPlay* channel(int i) { return channels_[static_cast<std::size_t>(i)]; }
  engine::AudioSource* source(int i) { return channel(i)->GetComponent<engine::AudioSource>(); }

  // Declared first, so destroyed last: the engine goes down while its folder still exists.
  qo_test::TempFolder root_;
  engine::Engine eng_;
  engine::AudioSource* bg_ = nullptr;
  std::vector<Controller_AudioPlay*> channels_;
};

TEST_F(ManagerSettingTest, DefaultsAreWrittenAtStart) {
  settings().OnSingletonInit();
  EXPECT_TRUE(settings().MusicSettingState());
  EXPECT_TRUE(settings().SoundSettingState());
  EXPECT_TRUE(settings().VibrateSettingState());
  EXPECT_FLOAT_EQ(settings().ControllerSenseState(), 0.25f);
  EXPECT_FLOAT_EQ(settings().TranspareValueState(), 1.0f);
  // The fallback of -1 is neither on nor off, so a key that was never written fails the check.
  EXPECT_EQ(engine::Prefs::GetInt("MusicSetting", -1), 1);
  EXPECT_EQ(engine::Prefs::GetInt("SoundSetting", -1), 1);
  EXPECT_EQ(engine::Prefs::GetInt("VibrateSetting", -1), 1);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("ControllerSense", -1), 0.25f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("TranspareValue", -1), 1.0f);
  EXPECT_FALSE(engine::Prefs::Store().dirty());  // saved
  EXPECT_TRUE(fs::exists(engine::Prefs::Store().path()));
}

TEST_F(ManagerSettingTest, StoredValuesAreReadAndWrittenBack) {
  // Neither 0 nor 1: it has to read as off and be written back as 0.
  engine::Prefs::SetInt("MusicSetting", 2);
  engine::Prefs::SetInt("SoundSetting", 0);
  engine::Prefs::SetInt("VibrateSetting", 1);
  engine::Prefs::SetFloat("ControllerSense", 0.75f);
  engine::Prefs::SetFloat("TranspareValue", 0.4f);
  settings().OnSingletonInit();
  EXPECT_FALSE(settings().MusicSetting);
  EXPECT_EQ(engine::Prefs::GetInt("MusicSetting", -1), 0);
  EXPECT_FALSE(bg_->enabled());
  EXPECT_FALSE(settings().SoundSetting);
  // Turning sound off disables the sources themselves, on all nine channels.
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(source(i)->enabled()) << i;
  EXPECT_TRUE(settings().VibrateSetting);
  EXPECT_FLOAT_EQ(settings().ControllerSense, 0.75f);
  EXPECT_FLOAT_EQ(settings().TranspareValue, 0.4f);

  settings().SetMusicSetting(true);
  settings().SetSoundSetting(true);
  EXPECT_TRUE(bg_->enabled());
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(source(i)->enabled()) << i;
  settings().SetVibrateSetting(false);
  settings().SetControllerSense(0.5f);
  settings().SetTranspareValue(0.9f);
  EXPECT_EQ(engine::Prefs::GetInt("VibrateSetting", -1), 0);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("ControllerSense", -1), 0.5f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("TranspareValue", -1), 0.9f);
  EXPECT_FALSE(engine::Prefs::Store().dirty());
}

TEST_F(ManagerSettingTest, MusicLoadsOncePlaysAndFollowsVolume) {
  settings().OnSingletonInit();
  settings().PlayAudioBG("Sounds/music.wav");
  settings().PlayAudioBG("Sounds/music.wav");  // still loading: nothing
  EXPECT_FALSE(bg_->isPlaying());
  eng_.StepFrames(2);
  ASSERT_TRUE(bg_->isPlaying());
  EXPECT_EQ(bg_->clip()->key, "Sounds/music.wav");
  EXPECT_EQ(settings().clips.at("Sounds/music.wav"), bg_->clip());
  settings().SetMusicVolumn(0.2f);
  EXPECT_FLOAT_EQ(bg_->volume(), 0.2f);

  settings().PlayAudioBG(3);  // the scene music of map 3
  eng_.StepFrames(2);
  EXPECT_EQ(bg_->clip()->key, "Assets/Resource/Resource/Sounds/BG/Scene_3.wav");
  settings().PlayAudioBG("Sounds/music.wav");  // loaded: switches at once
  EXPECT_EQ(bg_->clip()->key, "Sounds/music.wav");
  EXPECT_TRUE(bg_->isPlaying());

  // A clip that fails to load is never asked for again.
  settings().PlayAudioBG("Sounds/missing.wav");
  eng_.StepFrames(2);
  // Checked first because at() throws on a key that isn't there. A failed load leaves an entry
  // holding null, which differs from no entry at all.
  ASSERT_TRUE(settings().clips.count("Sounds/missing.wav"));
  EXPECT_EQ(settings().clips.at("Sounds/missing.wav"), nullptr);
  settings().PlayAudioBG("Sounds/missing.wav");
  // The failed request leaves the current music in place.
  EXPECT_EQ(bg_->clip()->key, "Sounds/music.wav");
}

TEST_F(ManagerSettingTest, SecondRequestForALoadingClipDoesNothing) {
  settings().OnSingletonInit();
  settings().PlayAudioSound("Sounds/long.wav", 0.5f, 1.0f);
  settings().PlayAudioSound("Sounds/long.wav", 2.0f, 2.5f);
  EXPECT_FALSE(channel(8)->invoke);
  eng_.StepFrames(1);  // the load completes at the start of this frame, the request starts in it
  // The first request's range of 0.5 to 1.0 s won; the second one's 2.0 to 2.5 s was dropped, not
  // queued.
  EXPECT_FLOAT_EQ(channel(8)->m_start, 0.5f);
  EXPECT_TRUE(source(8)->isPlaying());
  EXPECT_GE(source(8)->time(), 0.5f);
  EXPECT_LT(source(8)->time(), 1.0f);
}

TEST_F(ManagerSettingTest, ChannelPlaysItsSegmentThenTheWaitingRequest) {
  settings().OnSingletonInit();
  auto clip = engine::AudioClip::Load("Sounds/long.wav");
  ASSERT_NE(clip, nullptr);
  Controller_AudioPlay* ch = channel(0);
  ch->PlayAudio(clip, 0.0f, 0.5f);
  eng_.StepFrames(1);
  ASSERT_TRUE(source(0)->isPlaying());
  // Made inside the window: the new end applies to the running segment; once the position
  // passes it the channel restarts at the request's own start.
  ch->PlayAudio(clip, 2.0f, 2.2f);
  // At 60 frames a second the position is near 0.1 s, inside the first segment, so the second
  // request is still waiting (invoke is true).
  eng_.StepFrames(6);  // 0.1 s
  EXPECT_TRUE(ch->invoke);
  EXPECT_LT(source(0)->time(), 0.5f);
  eng_.StepFrames(60);  // past the old end of 0.5 s: still the first segment
  EXPECT_TRUE(ch->invoke);
  EXPECT_TRUE(source(0)->isPlaying());
  EXPECT_GT(source(0)->time(), 1.0f);
  // 136 frames since the first request began come to about 2.27 s, past the new end of 2.2 s, so
  // the channel has jumped back to 2.0 s.
  eng_.StepFrames(70);  // past 2.2 s: restarted at 2.0
  EXPECT_FALSE(ch->invoke);
  EXPECT_TRUE(source(0)->isPlaying());
  EXPECT_GE(source(0)->time(), 2.0f);
  EXPECT_LT(source(0)->time(), 2.2f);
  eng_.StepFrames(30);  // past the window again: stopped
  EXPECT_FALSE(source(0)->isPlaying());
}

TEST_F(ManagerSettingTest, EffectsCutTheGrazeChannelAndSlotsPickTheirChannel) {
  settings().OnSingletonInit();
  settings().PlayAudioSound("Sounds/long.wav", 0.0f, 3.0f);
  eng_.StepFrames(3);
  ASSERT_TRUE(source(8)->isPlaying());
  settings().PlayAudioSound("Sounds/long.wav", 1.0f, 1.5f);  // loaded: stops the channel, restarts
  // The stop takes effect within the call, but the restart waits for the next frame.
  EXPECT_FALSE(source(8)->isPlaying());
  eng_.StepFrames(1);
  EXPECT_TRUE(source(8)->isPlaying());
  EXPECT_GE(source(8)->time(), 1.0f);

  struct Case {
    int from;
    int channel;
  };
  // The slot number picks the channel: 1, 2 and 3 map to indexes 0, 1 and 2, 4 shares index 2, and
  // the other values tried, 0 and 7, fall back to 0.
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{0, 0}, Case{7, 0}}) {
    // Silences what the previous case started, so that exactly one source should play after the
    // step.
    for (int i = 0; i < 9; ++i) source(i)->Stop();
    settings().PlayAudioSound("Sounds/short.wav", c.from, 0.0f, 0.2f);
    eng_.StepFrames(1);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(source(i)->isPlaying(), i == c.channel) << c.from << " " << i;
  }
}

TEST_F(ManagerSettingTest, SoundOffSilencesNineChannelsAndStopLeavesTheGrazeChannel) {
  settings().OnSingletonInit();
  auto clip = engine::AudioClip::Load("Sounds/long.wav");
  for (Controller_AudioPlay* ch : channels_) ch->PlayAudio(clip, 0.0f, 3.0f);
  eng_.StepFrames(1);
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(source(i)->isPlaying()) << i;
  // Takes no level despite its name: it stops channels 0 to 7 and leaves index 8 playing.
  settings().SetSoundVolumn();
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(source(i)->isPlaying()) << i;
  EXPECT_TRUE(source(8)->isPlaying());

  settings().SetSoundSetting(false);
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(source(i)->enabled()) << i;
    EXPECT_FALSE(source(i)->isPlaying()) << i;
  }
  EXPECT_EQ(engine::Prefs::GetInt("SoundSetting", -1), 0);
}

TEST_F(ManagerSettingTest, SetVolumeSwitchesTheMapsPostProcessing) {
  engine::GameObject* map = engine::GameObject::Create("Map");
  Volume* volume = engine::GameObject::Create("PostProcess", map)->AddComponent<Volume>();
  settings().SetVolume(true);  // no map known: nothing
  EXPECT_TRUE(volume->enabled());
  settings().currentMapObject = [map] { return map; };
  // The flag works in reverse: true disables the map's Volume component, false enables it.
  settings().SetVolume(true);
  EXPECT_FALSE(volume->enabled());
  settings().SetVolume(false);
  EXPECT_TRUE(volume->enabled());
  // The function captures an object of this test's engine, while the singleton is shared with
  // other tests.
  settings().currentMapObject = nullptr;
}

}  // namespace
