#include <gtest/gtest.h>

#include <map>
#include <string>

#include "services/AudioManager.h"
#include "services/ButtonAudio.h"
#include "gameplay/GameplayManager.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"

namespace {

ClipRef Clip(const std::string& name) { return std::make_shared<const AudioClip>(name, std::vector<float>(64, 0.1f)); }

// A manager over the recording device, with a small clip list and settings the test controls.
struct AudioManagerTest : ::testing::Test {
  RecordingAudioDevice device;
  AudioSettings settings;
  std::unique_ptr<World> world;
  AudioManager* audio = nullptr;

  AudioManagerTest() {
    AudioDevice::SetCurrent(&device);
    Clock::SetTicks(638'000'000'000'000'000);  // the variant picks repeat run after run
    world = std::make_unique<World>();
    AudioManager::SettingsSource = [this] { return settings; };
    audio = &world->CreateObject("Audio").AddComponent<AudioManager>();
    std::vector<std::string> names = {"bow", "button click", "win", "grunt", "grunt 3"};
    for (int v = 1; v <= 5; ++v) names.push_back("grunt " + std::to_string(v));
    for (int v = 1; v <= 3; ++v) names.push_back("hit " + std::to_string(v));
    for (int v = 1; v <= 2; ++v) names.push_back("gremlins " + std::to_string(v));
    for (const auto& n : names) audio->sounds.push_back(Sound{.name = n, .clip = Clip(n)});
    audio->MenuMusicSource->SetClip(Clip("menu music"));
    audio->GameplayMusicSource->SetClip(Clip("battle music"));
  }
  ~AudioManagerTest() override {
    world.reset();
    AudioDevice::SetCurrent(nullptr);
    Clock::FollowSystem();
  }

  // As at start-up: the stored settings are applied and the music waits for the Play button.
  void Apply(bool sound, bool music, float soundLevel = 1.0f, float musicLevel = 1.0f) {
    settings = {sound, music, soundLevel, musicLevel};
    audio->SetSoundSettings();
    audio->PauseMusic();
    device.Clear();
  }
  std::vector<AudioRecord> OneShots() const {
    std::vector<AudioRecord> shots;
    for (const auto& r : device.records())
      if (r.action == AudioAction::PlayOneShot) shots.push_back(r);
    return shots;
  }
};

TEST_F(AudioManagerTest, EffectsPlayOneShotAtTheSoundLevelAndOverlap) {
  Apply(true, true, 0.4f);
  audio->Play("bow");
  audio->Play("bow");
  const auto shots = OneShots();
  ASSERT_EQ(shots.size(), 2u);
  for (const auto& shot : shots) {
    EXPECT_EQ(shot.channel, "SFX");
    EXPECT_EQ(shot.clip, "bow");
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);       // the channel's own volume
    EXPECT_FLOAT_EQ(shot.volumeScale, 0.4f);  // and the one-shot's scale
  }
}

TEST_F(AudioManagerTest, WithEffectsOffOnlyForcePlaySoundsAtFullScale) {
  Apply(false, true, 0.3f);
  audio->Play("bow");
  audio->Play("grunt");
  EXPECT_TRUE(OneShots().empty());
  audio->ForcePlay("win");
  audio->ForcePlay("grunt");  // exactly that name, not a variant
  const auto shots = OneShots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].clip, "win");
  EXPECT_FLOAT_EQ(shots[0].volumeScale, 1.0f);
  EXPECT_EQ(shots[1].clip, "grunt");
}

TEST_F(AudioManagerTest, VariantNamesSpreadEvenlyOverTheirClips) {
  struct Case {
    std::string name;
    int variants;
  };
  const Case cases[] = {{"grunt", 5}, {"hit", 3}, {"gremlins", 2}};
  constexpr int kCalls = 6000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device.Clear();
    for (int i = 0; i < kCalls; ++i) audio->Play(c.name);
    std::map<std::string, int> counts;
    for (const auto& shot : OneShots()) ++counts[shot.clip];
    ASSERT_EQ(static_cast<int>(counts.size()), c.variants);
    for (int v = 1; v <= c.variants; ++v) {
      const int n = counts[c.name + " " + std::to_string(v)];
      EXPECT_NEAR(n, kCalls / c.variants, kCalls / c.variants / 10) << "variant " << v;
    }
  }
  device.Clear();
  audio->Play("grunt 3");  // a full variant name plays as it is
  ASSERT_EQ(OneShots().size(), 1u);
  EXPECT_EQ(OneShots()[0].clip, "grunt 3");
}

TEST_F(AudioManagerTest, AMissingNamePlaysNothingAndSaysNothingLoud) {
  Log::SetEcho(false);
  Log::ClearLines();
  audio->Play("no such sound");
  audio->ForcePlay("no such sound");
  EXPECT_TRUE(device.records().empty());
  for (const auto& line : Log::Lines()) EXPECT_EQ(line.level, Log::Level::Info) << line.text;
  Log::SetEcho(true);
}

TEST_F(AudioManagerTest, DimmingHalvesTheMusicLevelUnlessTheTrackIsAlreadyNearSilent) {
  struct Case {
    float musicLevel, trackVolume, dimmed;
  };
  const Case cases[] = {{1.0f, 1.0f, 0.5f}, {0.8f, 0.8f, 0.4f}, {1.0f, 0.1f, 0.1f}, {1.0f, 0.05f, 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trackVolume);
    settings.MusicLevel = c.musicLevel;
    audio->MenuMusicSource->SetVolume(c.trackVolume);
    audio->DimmMusic();
    EXPECT_FLOAT_EQ(audio->MenuMusicSource->volume(), c.dimmed);
    audio->UndimmMusic();
    EXPECT_FLOAT_EQ(audio->MenuMusicSource->volume(), c.musicLevel);
  }
  audio->PlayGameplayMusic();  // dimming follows the current track
  settings.MusicLevel = 1.0f;
  audio->GameplayMusicSource->SetVolume(1.0f);
  audio->MenuMusicSource->SetVolume(1.0f);
  audio->DimmMusic();
  EXPECT_FLOAT_EQ(audio->GameplayMusicSource->volume(), 0.5f);
  EXPECT_FLOAT_EQ(audio->MenuMusicSource->volume(), 1.0f);
}

TEST_F(AudioManagerTest, TrackSwitchesStartEachTrackOnceAndPauseTheOther) {
  Apply(true, true);
  audio->PlayMenuMusic();
  audio->PlayMenuMusic();
  EXPECT_EQ(device.Count(AudioAction::Play, "MenuMusic"), 1);
  EXPECT_TRUE(audio->MenuMusicSource->isPlaying());

  audio->PlayGameplayMusic();
  EXPECT_TRUE(audio->isInGame);
  EXPECT_TRUE(audio->gameplayMusicPlaying);
  EXPECT_FALSE(audio->menuMusicPlaying);
  EXPECT_FALSE(audio->MenuMusicSource->isPlaying());
  EXPECT_TRUE(audio->GameplayMusicSource->isPlaying());

  audio->PlayMenuMusic();  // back again: the menu track starts anew
  EXPECT_EQ(device.Count(AudioAction::Play, "MenuMusic"), 2);
  EXPECT_FALSE(audio->GameplayMusicSource->isPlaying());

  audio->PauseMusic();
  EXPECT_FALSE(audio->MenuMusicSource->isPlaying());
  audio->PlayMusic();
  audio->PlayMusic();
  EXPECT_EQ(device.Count(AudioAction::Play, "MenuMusic"), 3);
}

TEST_F(AudioManagerTest, WithMusicOffASwitchOnlyChangesTheCurrentTrack) {
  Apply(true, false);
  audio->PlayGameplayMusic();
  EXPECT_TRUE(audio->isInGame);
  EXPECT_FALSE(audio->MenuMusicSource->isPlaying());
  EXPECT_FALSE(audio->GameplayMusicSource->isPlaying());
  EXPECT_EQ(device.Count(AudioAction::Play, "GameplayMusic"), 0);

  // Turning music on in the settings starts the track that became current meanwhile.
  settings.Music = true;
  audio->SetSoundSettings();
  EXPECT_TRUE(audio->GameplayMusicSource->isPlaying());
  EXPECT_FALSE(audio->MenuMusicSource->isPlaying());
}

TEST_F(AudioManagerTest, SettingsReachTheChannels) {
  Apply(true, true, 0.25f, 0.75f);
  EXPECT_FLOAT_EQ(audio->SFXSource->volume(), 0.25f);
  EXPECT_FLOAT_EQ(audio->MenuMusicSource->volume(), 0.75f);
  EXPECT_FLOAT_EQ(audio->GameplayMusicSource->volume(), 0.75f);
  settings.MusicLevel = 0.5f;
  settings.SoundLevel = 0.6f;
  audio->SetMusicVol();
  EXPECT_FLOAT_EQ(audio->MenuMusicSource->volume(), 0.5f);
  EXPECT_FLOAT_EQ(audio->GameplayMusicSource->volume(), 0.5f);
  EXPECT_FLOAT_EQ(audio->SFXSource->volume(), 0.25f);
  audio->SetSfxVol();
  EXPECT_FLOAT_EQ(audio->SFXSource->volume(), 0.6f);
}

TEST_F(AudioManagerTest, StopSfxStopsTheEffectsChannelOnly) {
  Apply(true, true);
  audio->PlayMenuMusic();
  audio->Play("win");
  audio->StopSfx();
  EXPECT_EQ(device.Count(AudioAction::Stop, "SFX"), 1);
  EXPECT_TRUE(audio->MenuMusicSource->isPlaying());
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
  auto& second = world->CreateObject("Audio 2").AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance, audio);
  EXPECT_FALSE(second.SFXSource);
  world->Step(1.0f / 30.0f);
  EXPECT_EQ(world->Find("Audio 2")->GetComponent<AudioManager>(), nullptr);
  EXPECT_EQ(AudioManager::Instance, audio);
}

TEST_F(AudioManagerTest, ButtonAudioClicksWithItsButtonUntilItIsGone) {
  Apply(true, true, 0.5f);
  GameObject& object = world->CreateObject("Button");
  auto& button = object.AddComponent<Button>();
  auto& click = object.AddComponent<ButtonAudio>();
  world->Step(1.0f / 30.0f);
  button.onClick.Invoke();
  ASSERT_EQ(OneShots().size(), 1u);
  EXPECT_EQ(OneShots()[0].clip, "button click");
  world->Destroy(&click);
  world->Step(1.0f / 30.0f);
  button.onClick.Invoke();
  EXPECT_EQ(OneShots().size(), 1u);
}

// The battle channel plays the boss track under a level tagged "Boss level" and the battle track
// under any other level or none; a change of level changes the track, the same level leaves it be.
TEST_F(AudioManagerTest, TheBattleTrackFollowsTheLevelInPlace) {
  audio->battleTrack = Clip("battle music");
  audio->bossTrack = Clip("boss music");
  audio->GameplayMusicSource->SetClip(audio->battleTrack);
  Apply(true, true);
  auto& battle = world->CreateObject("Gameplay").AddComponent<GameplayManager>();
  GameObject& level = world->CreateObject("Level");
  auto lastStarted = [this] {
    std::string clip;
    for (const auto& r : device.records())
      if (r.channel == "GameplayMusic" && r.action == AudioAction::Play) clip = r.clip;
    return clip;
  };
  struct Case {
    const char* tag;
    const char* track;
    int starts;  // of the battle channel, by this call
  };
  const Case cases[] = {{"Boss level", "boss music", 1},     {"Boss level", "boss music", 0},
                        {"Standard level", "battle music", 1}, {"Boss level", "boss music", 1},
                        {nullptr, "battle music", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag ? c.tag : "no level");
    level.tag = c.tag ? c.tag : "";
    battle.levelInst = c.tag ? &level : nullptr;
    const int before = device.Count(AudioAction::Play, "GameplayMusic");
    audio->PlayGameplayMusic();
    EXPECT_EQ(device.Count(AudioAction::Play, "GameplayMusic") - before, c.starts);
    EXPECT_EQ(lastStarted(), c.track);
    EXPECT_TRUE(audio->gameplayMusicPlaying);
  }
}

}  // namespace
