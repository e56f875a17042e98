/*
 * Checks audio channels against a recording device that lists calls, the SDL mixer on SDL's dummy
 * and disk drivers, and the silent device used when no card opens. The tests build short
 * square-wave clips in memory, hand them to channels made by a device, then read back the play
 * state, the records, the raw output file or the log. SDL picks its driver from environment
 * variables, so these have to be set before the device is opened. The current device and the log
 * are shared by the whole process, so one test's use of them can reach the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"

namespace {

ClipRef Clip(std::string name, float seconds = 0.5f, float level = 0.3f) {
  // The cast drops a fraction of a sample. Seconds must not be negative, because converting a
  // negative float to size_t is undefined.
  const auto n = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
  std::vector<float> samples(n);
  // The sign flips every 50 samples: i = 0 to 49 gives -level, 50 to 99 gives +level. Every sample
  // has the magnitude level, so the peak of a mix is easy to predict.
  for (std::size_t i = 0; i < n; ++i) samples[i] = (i / 50) % 2 ? level : -level;
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

// Sets an environment variable for the length of a test.
struct ScopedEnv {
  // An owned copy, since the destructor still needs the name at the end of the scope.
  std::string name;
  // The final 1 replaces a value that is already set. setenv copies the string, so value need only
  // live for this call.
  ScopedEnv(std::string n, const char* value) : name(std::move(n)) { setenv(name.c_str(), value, 1); }
  ~ScopedEnv() { unsetenv(name.c_str()); }
};

TEST(RecordingAudioChannel, ListsEveryCallWithTheVolumeOfTheMoment) {
  RecordingAudioDevice device;
  auto music = device.CreateChannel("music");
  auto sfx = device.CreateChannel("sfx");
  music->Play();  // no clip yet: nothing to hear, nothing listed
  EXPECT_FALSE(music->isPlaying());
  music->SetClip(Clip("menu"));
  music->SetVolume(0.4f);
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  sfx->SetVolume(2.0f);  // clamped
  // The scale is recorded beside the channel volume, not multiplied into it: this entry holds 1.0
  // and 0.5.
  sfx->PlayOneShot(Clip("bow"), 0.5f);
  // A null clip adds no record, so the expected list has a single one-shot.
  sfx->PlayOneShot(nullptr, 1.0f);
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  music->Play();
  music->Stop();
  EXPECT_FALSE(music->isPlaying());

  struct Expected {
    std::string channel;
    AudioAction action;
    std::string clip;
    float volume, scale;
  };
  const Expected expected[] = {{"music", AudioAction::Play, "menu", 0.4f, 1.0f},
                               {"sfx", AudioAction::PlayOneShot, "bow", 1.0f, 0.5f},
                               {"music", AudioAction::Pause, "", 0.4f, 1.0f},
                               {"music", AudioAction::Play, "menu", 0.4f, 1.0f},
                               {"music", AudioAction::Stop, "", 0.4f, 1.0f}};
  // Fatal on a mismatch, because the loop below indexes the records by position in the expected
  // list.
  ASSERT_EQ(device.records().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const AudioRecord& r = device.records()[i];
    EXPECT_EQ(r.channel, expected[i].channel);
    EXPECT_EQ(r.action, expected[i].action);
    EXPECT_EQ(r.clip, expected[i].clip);
    EXPECT_FLOAT_EQ(r.volume, expected[i].volume);
    EXPECT_FLOAT_EQ(r.volumeScale, expected[i].scale);
  }
  EXPECT_EQ(device.OneShotClips(), std::vector<std::string>{"bow"});
  EXPECT_EQ(device.Count(AudioAction::Play, "music"), 2);
}

TEST(RecordingAudioChannel, OutlivesItsDevice) {
  std::unique_ptr<AudioChannel> channel;
  {
    RecordingAudioDevice device;
    channel = device.CreateChannel("late");
  }
  channel->SetClip(Clip("x"));
  channel->Play();
  EXPECT_TRUE(channel->isPlaying());
}

TEST(AudioDevice, CurrentFallsBackToSilenceAndForgetsADestroyedDevice) {
  EXPECT_FALSE(AudioDevice::Current().audible());
  AudioDevice* fallback = &AudioDevice::Current();
  {
    RecordingAudioDevice mine;
    // The device is registered by plain pointer, so its destruction has to unregister it;
    // otherwise Current() would return a dangling reference after the block.
    AudioDevice::SetCurrent(&mine);
    EXPECT_EQ(&AudioDevice::Current(), &mine);
  }
  EXPECT_EQ(&AudioDevice::Current(), fallback);
}

// The real SDL_mixer path, mixing into SDL's dummy output since the machine has no sound card.
TEST(SdlAudioChannel, PlaysPausesResumesAndStopsThroughTheMixer) {
  // Declared before the device, so it is destroyed after it and the variable stays set for the
  // device's whole life.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::string error;
  auto device = SdlAudioDevice::Open(error);
  ASSERT_TRUE(device) << error;
  EXPECT_TRUE(device->audible());
  std::string again;
  EXPECT_TRUE(SdlAudioDevice::Open(again)) << "a second open shares the card: " << again;

  auto music = device->CreateChannel("music");
  auto sfx = device->CreateChannel("sfx");
  // The clip lasts only 0.2 s; looping keeps it playing however long the next steps take.
  music->SetClip(Clip("loop", 0.2f));
  music->SetLoop(true);
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  sfx->PlayOneShot(Clip("bow"), 0.5f);
  sfx->PlayOneShot(Clip("bow"), 0.5f);  // overlaps the first
  EXPECT_FALSE(sfx->isPlaying()) << "one-shots are not the channel's own clip";
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  music->SetVolume(0.3f);
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  sfx->Stop();
  EXPECT_FALSE(music->isPlaying());
  music->Play();  // a stopped clip starts again
  EXPECT_TRUE(music->isPlaying());
}

// SDL's disk driver writes what a sound card would get. Three loud effects at once sum to nearly three
// times full scale; the limiter at the end of the mix keeps every sample of the output under it.
TEST(SdlAudioChannel, TheMixOfLoudOverlapsStaysUnderFullScale) {
  // The process id keeps test runs at the same time from writing to one file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("towerhold-mix-" + std::to_string(::getpid()) + ".raw");
  {
    // The enclosing block destroys the device before the file is read, so nothing is still writing
    // to it.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
    std::string error;
    auto device = SdlAudioDevice::Open(error);
    ASSERT_TRUE(device) << error;
    auto sfx = device->CreateChannel("sfx");
    const ClipRef loud = Clip("loud", 0.3f, 0.9f);
    for (int i = 0; i < 3; ++i) sfx->PlayOneShot(loud, 1.0f);
    // Twice the clip's 0.3 s, which leaves time for the start of the device and the whole clip.
    SDL_Delay(600);  // the disk driver writes at the card's pace
  }
  // Reads the file as native floats. A tail shorter than one float fails the read and is left out.
  std::ifstream in(file, std::ios::binary);
  std::vector<float> mixed;
  float v = 0.0f;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) mixed.push_back(v);
  std::filesystem::remove(file);
  ASSERT_FALSE(mixed.empty());
  float peak = 0.0f;
  for (float x : mixed) peak = std::max(peak, std::abs(x));
  // Without this lower bound, a silent file would pass the full-scale check below.
  EXPECT_GT(peak, 0.8f) << "the effects never reached the output";
  EXPECT_LT(peak, 1.0f);
}

TEST(AudioDevice, MissingSoundCardIsReportedOnceAndTheGameGoesOnSilent) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Log::SetEcho(false);
  // Starts from an empty log, so the count of one below covers just this test: the failed open is
  // logged, and the calls on the silent channel add nothing.
  Log::ClearLines();
  auto device = AudioDevice::Create(AudioBackend::Sdl);
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->audible());
  auto channel = device->CreateChannel("music");
  channel->SetClip(Clip("menu"));
  channel->Play();
  channel->PlayOneShot(Clip("bow"), 1.0f);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, Log::Level::Error);
  EXPECT_NE(Log::Lines()[0].text.find("No audio device"), std::string::npos) << Log::Lines()[0].text;
  Log::SetEcho(true);
}

}  // namespace
