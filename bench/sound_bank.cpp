#include <benchmark/benchmark.h>

#include "content/SoundBank.h"
#include "content/Tunables.h"
#include "support/BenchMain.h"

namespace {
Tunables::SoundLevels Levels() { return Tunables::Load(Tunables::DefaultPath()).value->sound; }

// What a run pays for its sound before anything plays: the bank with every clip still a recipe.
// A headless run pays only this; a windowed one makes the clips on a worker thread.
void BM_SoundBankStart(benchmark::State& state) {
  const Tunables::SoundLevels levels = Levels();
  for (auto _ : state) {
    SoundBank bank(levels);
    benchmark::DoNotOptimize(bank.effects().data());
  }
  state.SetLabel("no clip made");
}
BENCHMARK(BM_SoundBankStart)->Unit(benchmark::kMicrosecond);

// Making one clip (or all the effects), as the worker thread does.
void BM_SoundBankMake(benchmark::State& state) {
  const Tunables::SoundLevels levels = Levels();
  const int which = static_cast<int>(state.range(0));
  std::size_t samples = 0;
  for (auto _ : state) {
    SoundBank bank(levels);
    if (which == 0) {
      for (const SoundBank::Effect& effect : bank.effects()) samples = effect.clip->samples().size();
    } else {
      const ClipRef& track = which == 1 ? bank.menuMusic() : which == 2 ? bank.battleMusic() : bank.bossMusic();
      samples = track->samples().size();
    }
    benchmark::DoNotOptimize(samples);
  }
  const char* labels[] = {"every effect", "menu music", "battle music", "boss music"};
  state.SetLabel(labels[which]);
}
BENCHMARK(BM_SoundBankMake)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
