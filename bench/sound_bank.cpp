#include <benchmark/benchmark.h>

#include "content/SoundBank.h"
#include "support/BenchMain.h"

// Start-up cost of synthesising every effect and both music tracks (the run builds it once).
static void BM_SoundBankBuild(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    SoundBank bank = SoundBank::Build();
    samples = bank.menuMusic()->samples().size() + bank.battleMusic()->samples().size();
    for (const auto& clip : bank.effects()) samples += clip->samples().size();
    benchmark::DoNotOptimize(samples);
  }
  state.counters["samples"] = static_cast<double>(samples);
  state.SetLabel("whole bank, all recipes in parallel");
}
BENCHMARK(BM_SoundBankBuild)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
