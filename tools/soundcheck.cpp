// Sound check: how loud every clip of the game comes across, how much of it a phone speaker plays,
// and how much headroom the worst overlaps leave, as one table.
//
//   soundcheck                        the game's own bank
//   soundcheck --wav DIR              the same, and every clip written to DIR as a WAV file
//   soundcheck FILE.wav ...           clips from files instead (mono or stereo, 16-bit or float)
//   soundcheck --play FILE            every worst overlap played through the game's own mixer over
//                                     its music at default volumes, SDL's disk driver writing the
//                                     output to FILE (in real time, about half a minute), then
//                                     checked as --capture does
//   soundcheck --capture FILE         the game's mixed output from SDL's disk audio driver
//                                     (32-bit float, one channel, as the mixer makes it): peak,
//                                     samples at full scale and the longest run of flat tops
//
// Loudness follows ITU-R BS.1770-4 (K-weighting, 400 ms blocks, see platform/audio/Loudness):
// "loudest" is the loudest 400 ms block, "integr." the gated programme loudness. "<250 Hz" is the
// share of the energy below 250 Hz; "phone" is the loudness lost through a 300 Hz high-pass, about
// what a small phone speaker gives back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "content/SoundBank.h"
#include "content/SoundOverlaps.h"
#include "platform/audio/Loudness.h"
#include "platform/audio/SdlAudioDevice.h"

namespace {

struct Clip {
  std::string name;
  std::string role;
  std::vector<float> samples;
  int rate = 0;
};

double Db(double x) { return x > 0.0 ? 20.0 * std::log10(x) : -120.0; }

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

void PrintClip(const Clip& c) {
  const double loudest = Loudness::LoudestBlock(c.samples, c.rate);
  const double phone = Loudness::LoudestBlock(Loudness::PhoneSpeaker(c.samples, c.rate), c.rate);
  std::printf("| %-26s | %-8s | %7.1f | %7.1f | %6.1f | %5.0f %% | %5.1f | %5.2f |\n", c.name.c_str(), c.role.c_str(),
              loudest, Loudness::Integrated(c.samples, c.rate), Db(Peak(c.samples)),
              100.0 * Loudness::LowShare(c.samples, c.rate), loudest - phone,
              static_cast<double>(c.samples.size()) / c.rate);
}

void WriteWav(const std::filesystem::path& path, const Clip& c) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(c.samples.size() * 4);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(3);  // IEEE float
  u16(1);
  u32(static_cast<std::uint32_t>(c.rate));
  u32(static_cast<std::uint32_t>(c.rate) * 4);
  u16(4);
  u16(32);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(c.samples.data()), bytes);
}

// A plain WAV reader: PCM 16-bit or float 32-bit, channels averaged to mono.
bool ReadWav(const std::string& file, Clip& clip) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0)
    return false;
  int format = 0, channels = 0, bits = 0;
  for (std::size_t at = 12; at + 8 <= data.size();) {
    std::uint32_t size = 0;
    std::memcpy(&size, data.data() + at + 4, 4);
    const char* body = data.data() + at + 8;
    if (at + 8 + size > data.size()) return false;
    if (std::memcmp(data.data() + at, "fmt ", 4) == 0 && size >= 16) {
      std::uint16_t f, ch, b;
      std::uint32_t rate;
      std::memcpy(&f, body, 2);
      std::memcpy(&ch, body + 2, 2);
      std::memcpy(&rate, body + 4, 4);
      std::memcpy(&b, body + 14, 2);
      format = f, channels = ch, bits = b, clip.rate = static_cast<int>(rate);
    } else if (std::memcmp(data.data() + at, "data", 4) == 0 && channels > 0) {
      const int width = bits / 8;
      if (!((format == 1 && bits == 16) || (format == 3 && bits == 32))) return false;
      const std::size_t frames = size / static_cast<std::size_t>(width * channels);
      for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
          const char* p = body + (i * channels + c) * width;
          if (format == 3) {
            float v;
            std::memcpy(&v, p, 4);
            sum += v;
          } else {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            sum += v / 32768.0f;
          }
        }
        clip.samples.push_back(sum / channels);
      }
      return clip.rate > 0;
    }
    at += 8 + size + (size & 1);
  }
  return false;
}

int Capture(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> s;
  float v;
  while (in.read(reinterpret_cast<char*>(&v), 4)) s.push_back(v);
  if (s.empty()) {
    std::fprintf(stderr, "%s: no samples\n", file.c_str());
    return 1;
  }
  // Flat tops: neighbours equal and loud, as a clipped wave has them.
  std::size_t atFull = 0, longest = 0, run = 1;
  for (std::size_t i = 1; i < s.size(); ++i) {
    run = std::abs(s[i]) > 0.5f && s[i] == s[i - 1] ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  for (float x : s) atFull += std::abs(x) >= 1.0f;
  std::printf("%s: %zu samples, peak %.2f dBFS, %zu samples at full scale, longest flat top %zu samples\n",
              file.c_str(), s.size(), Db(Peak(s)), atFull, longest);
  return 0;
}

// Each overlap in turn, the cues at their times over the track, as the game's channels play them.
int Play(const std::string& file) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::string error;
  auto device = SdlAudioDevice::Open(error);
  if (!device) {
    std::fprintf(stderr, "no disk audio output: %s\n", error.c_str());
    return 1;
  }
  const SoundBank& bank = SoundBank::Get();
  auto music = device->CreateChannel("music");
  auto sfx = device->CreateChannel("sfx");
  music->SetLoop(true);
  using Clock = std::chrono::steady_clock;
  for (const SoundOverlaps::Overlap& o : SoundOverlaps::Worst()) {
    const ClipRef& track = o.track == SoundOverlaps::Track::Menu   ? bank.menuMusic()
                           : o.track == SoundOverlaps::Track::Boss ? bank.bossMusic()
                                                                   : bank.battleMusic();
    music->SetClip(track);
    music->SetVolume(o.musicLevel);
    music->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto start = Clock::now();
    float end = 0.0f;
    for (const SoundOverlaps::Cue& cue : o.cues) {
      std::this_thread::sleep_until(start + std::chrono::duration<float>(cue.at));
      const ClipRef clip = bank.Find(cue.effect);
      sfx->PlayOneShot(clip, 1.0f);
      end = std::max(end, cue.at + clip->length());
    }
    std::this_thread::sleep_until(start + std::chrono::duration<float>(end + 0.2f));
    std::printf("played %s\n", o.label.c_str());
  }
  music->Stop();
  device.reset();
  return Capture(file);
}

const char* RoleName(SoundBank::Role role) {
  switch (role) {
    case SoundBank::Role::Feedback: return "feedback";
    case SoundBank::Role::Event: return "event";
    case SoundBank::Role::Fanfare: break;
  }
  return "fanfare";
}

void PrintHeader() {
  std::printf("| %-26s | %-8s | %7s | %7s | %6s | %7s | %5s | %5s |\n", "clip", "role", "loudest", "integr.", "peak",
              "<250 Hz", "phone", "s");
  std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(28, '-').c_str(), std::string(10, '-').c_str(),
              std::string(9, '-').c_str(), std::string(9, '-').c_str(), std::string(8, '-').c_str(),
              std::string(9, '-').c_str(), std::string(7, '-').c_str(), std::string(7, '-').c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  std::string wavDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--capture" && i + 1 < argc) return Capture(argv[++i]);
    if (arg == "--play" && i + 1 < argc) return Play(argv[++i]);
    if (arg == "--wav" && i + 1 < argc) {
      wavDir = argv[++i];
    } else if (arg.starts_with("--")) {
      std::fprintf(stderr, "usage: soundcheck [--wav DIR] [FILE.wav ...] | --play FILE | --capture FILE\n");
      return 2;
    } else {
      files.push_back(arg);
    }
  }

  PrintHeader();
  if (!files.empty()) {
    for (const std::string& f : files) {
      Clip c{std::filesystem::path(f).stem().string(), "file", {}, 0};
      if (!ReadWav(f, c)) {
        std::fprintf(stderr, "%s: not a 16-bit or float WAV file\n", f.c_str());
        return 1;
      }
      PrintClip(c);
    }
    return 0;
  }

  const SoundBank& bank = SoundBank::Get();
  std::vector<Clip> clips;
  for (const SoundBank::Effect& e : bank.effects())
    clips.push_back({e.clip->name(), RoleName(e.role), e.clip->samples(), e.clip->sampleRate()});
  for (const ClipRef& track : {bank.menuMusic(), bank.battleMusic(), bank.bossMusic()})
    clips.push_back({track->name(), "music", track->samples(), track->sampleRate()});
  for (const Clip& c : clips) {
    PrintClip(c);
    if (!wavDir.empty()) {
      std::filesystem::create_directories(wavDir);
      WriteWav(std::filesystem::path(wavDir) / (c.name + ".wav"), c);
    }
  }

  std::printf("\nTargets (LUFS): feedback %.1f, event %.1f, fanfare %.1f, music %.1f (integrated)\n\n",
              bank.levels().feedback, bank.levels().event, bank.levels().fanfare, bank.levels().music);
  std::printf("| %-40s | %12s | %12s | %8s |\n", "worst overlap, over its music", "peak (dBFS)", "limited", "at (s)");
  std::printf("|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(14, '-').c_str(),
              std::string(14, '-').c_str(), std::string(10, '-').c_str());
  for (const SoundOverlaps::Overlap& o : SoundOverlaps::Worst()) {
    const SoundOverlaps::Peak p = SoundOverlaps::WorstPeak(bank, o, 0.05f);
    std::printf("| %-40s | %12.1f | %12.1f | %8.1f |\n", o.label.c_str(), Db(p.raw), Db(p.limited), p.musicOffset);
  }
  return 0;
}
